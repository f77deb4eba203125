#pragma once
// An INI file held as its lines, so that a write changes only the one line it
// concerns and keeps comments, unknown sections and unknown keys as they were.
// Sections and keys match without regard to case or surrounding blanks.
#include <QString>
#include <QStringList>

#include <optional>

enum class ProfileEncoding { Windows1252, Utf8 };

class ProfileDocument {
public:
    explicit ProfileDocument(ProfileEncoding encoding = ProfileEncoding::Windows1252);

    // A missing file loads as empty and succeeds; an unreadable one fails.
    bool load(const QString& path);
    // False when the file last loaded held bytes that are not text in its
    // encoding (invalid UTF-8): a save writes U+FFFD in their place.
    bool decodedCleanly() const { return decodedCleanly_; }
    // Writes a temporary file beside the target and renames it over.
    bool save(const QString& path) const;

    // Everything after the first '=' of the key's line, exactly as stored.
    std::optional<QString> rawValue(const QString& section, const QString& key) const;
    // Replaces the key's line, or adds it at the end of its section, or adds
    // the section at the end of the file.
    void setValue(const QString& section, const QString& key, const QString& value);
    void removeKey(const QString& section, const QString& key);
    void removeSection(const QString& section);

    QStringList sectionNames() const;
    QStringList keyNames(const QString& section) const;

    const QStringList& lines() const { return lines_; }

private:
    struct SectionSpan {
        qsizetype header = -1; // line of "[name]"
        qsizetype end = 0;     // one past its last line
    };
    std::optional<SectionSpan> findSection(const QString& section) const;
    qsizetype findKey(const SectionSpan& span, const QString& key) const;

    ProfileEncoding encoding_;
    QStringList lines_;
    bool decodedCleanly_ = true;
    // The decoder drops a leading byte-order mark; it is written back so a
    // second mark after it stays part of the first line, as it was read.
    bool startsWithBom_ = false;
};
