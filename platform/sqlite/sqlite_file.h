#pragma once
// One SQLite database file, opened for the length of one operation. Keeps the
// C interface out of the callers: statements are prepared, bound and stepped
// through SqliteStatement, and every failure leaves its text in
// errorString(). Writes are durable when their transaction commits (the
// rollback journal with full syncs), so a program killed mid-write leaves the
// file as it was before the transaction or after it.
#include <QByteArray>
#include <QString>

#include <cstdint>
#include <memory>

struct sqlite3;
struct sqlite3_stmt;

class SqliteStatement {
public:
    SqliteStatement() = default;
    ~SqliteStatement();
    SqliteStatement(const SqliteStatement&) = delete;
    SqliteStatement& operator=(const SqliteStatement&) = delete;
    SqliteStatement(SqliteStatement&& other) noexcept;
    SqliteStatement& operator=(SqliteStatement&& other) noexcept;

    bool isValid() const { return statement_ != nullptr; }

    // Parameters count from 1.
    bool bind(int index, int64_t value);
    bool bind(int index, const QString& text);
    bool bind(int index, const QByteArray& blob);

    enum class Step { Row, Done, Failed };
    Step step();
    // Ready to be bound and stepped again; bindings are kept.
    void reset();

    // Columns count from 0, for the row step() just returned.
    int64_t integerAt(int column) const;
    QString textAt(int column) const;
    QByteArray blobAt(int column) const;

private:
    friend class SqliteFile;
    explicit SqliteStatement(sqlite3_stmt* statement) : statement_(statement) {}
    sqlite3_stmt* statement_ = nullptr;
};

class SqliteFile {
public:
    enum class Open {
        Existing,     // read and write a file that is there; fails when it is not
        CreateIfMissing,
    };
    enum class Failure {
        None,
        Missing, // no such file (Open::Existing)
        NotADatabase, // the file is damaged or is something else
        Other,
    };

    SqliteFile() = default;
    ~SqliteFile();
    SqliteFile(const SqliteFile&) = delete;
    SqliteFile& operator=(const SqliteFile&) = delete;

    // A file that cannot be written is opened for reading only.
    bool open(const QString& path, Open how);
    void close();

    // Statements separated by ';', no results.
    bool exec(const char* sql);
    // An invalid statement on failure.
    SqliteStatement prepare(const char* sql);

    bool begin() { return exec("BEGIN IMMEDIATE"); }
    bool commit() { return exec("COMMIT"); }
    void rollback() { exec("ROLLBACK"); }

    Failure failure() const { return failure_; }
    const QString& errorString() const { return error_; }

    // The failure of a statement of this file, taken over by the file.
    bool noteFailure();

private:
    bool fail(int code);

    sqlite3* db_ = nullptr;
    Failure failure_ = Failure::None;
    QString error_;
};
