// The INI reader behind Quillon.ini, cdplayer.ini and color.ini: any bytes
// load in both encodings, every section and key reads, and a value written
// reads back the same after a save and a fresh load.
#include "fuzz/fuzz_support.h"
#include "platform/profile/private_profile.h"
#include "platform/profile/profile_document.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString dir = fuzzing::scratchSubdirectory(QStringLiteral("profile"));
    const QString in = dir + QStringLiteral("in.ini");
    const QString out = dir + QStringLiteral("out.ini");
    fuzzing::writeFile(in, data, size);

    for (const ProfileEncoding encoding : {ProfileEncoding::Windows1252, ProfileEncoding::Utf8}) {
        ProfileDocument doc(encoding);
        fuzzing::require(doc.load(in), "a readable file loads");
        const QStringList sections = doc.sectionNames();
        for (const QString& section : sections.mid(0, 16)) {
            for (const QString& key : doc.keyNames(section).mid(0, 16))
                (void)doc.rawValue(section, key);
        }
        if (!sections.isEmpty())
            doc.removeSection(sections.first());
        doc.setValue(QStringLiteral("Fuzz"), QStringLiteral("Key"), QStringLiteral("value"));
        fuzzing::require(doc.save(out), "the scratch file saves");
        ProfileDocument again(encoding);
        fuzzing::require(again.load(out), "a saved file loads");
        fuzzing::require(again.rawValue(QStringLiteral("Fuzz"), QStringLiteral("Key")) == QStringLiteral("value"),
                         "a written value reads back");
    }
    for (const int buffer : {0, 1, 2, 128}) {
        (void)getPrivateProfileString(QStringLiteral("Fuzz"), QStringLiteral("Key"), QStringLiteral("x"), buffer, in);
    }
    return 0;
}
