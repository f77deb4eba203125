#include "discinfo/cdplayer_ini.h"

#include "discinfo/discinfo_messages.h"
#include "platform/profile/private_profile.h"
#include "state/setting_values.h"

#include <cmath>
#include <utility>
#include <vector>

namespace {

// Values are read through a buffer of this many characters, as Microsoft
// CD Player's own readers do: at most 127 characters of a value arrive.
constexpr int kReadBufferSize = 128;

QString readValue(const DiscDatabase& database, const QString& section, const QString& key)
{
    return getPrivateProfileString(section, key, QString(), kReadBufferSize, database.cdPlayerIniPath());
}

bool writeValue(const DiscDatabase& database, const QString& section, const QString& key, const QString& value)
{
    return writePrivateProfileString(section, key, value, database.cdPlayerIniPath());
}

// A line break inside a name (CDDB texts may carry one) would end the
// value's line early and let the rest be read as other keys or sections.
QString asOneLine(QString value)
{
    value.replace(QLatin1Char('\r'), QLatin1Char(' '));
    value.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return value;
}

QString importedTrackName(const QString& value, int track)
{
    if (value.isEmpty())
        return defaultTrackName(track);
    // Microsoft CD Player's own defaults ("Track 1") in this player's style.
    if (value.left(5) == QLatin1String("Track"))
        return value.toUpper();
    return value;
}

// How many names the import reads for a "numtracks" of n: keys 0 up to
// n - 1, so a fraction counts its whole part, and never more than the
// record has slots for.
int namesToRead(double n)
{
    if (!(n >= 1))
        return 0;
    return int(std::min(std::floor(n), double(kTrackNameSlots)));
}

QString orderText(const DiscRecord& record, int trackCount)
{
    QString order;
    for (int i = 1; i <= std::min(trackCount, kProgramSlots); ++i) {
        if (record.programList[i] != 0)
            order += QString::number(record.programList[i]) + QLatin1Char(' ');
    }
    return order;
}

} // namespace

QString cdPlayerSectionName(int32_t discSerial)
{
    return QString::number(uint32_t(discSerial), 16).toUpper();
}

CdPlayerImport importCdPlayerEntry(const LoadedDisc& disc, DiscRecord& record, const DiscDatabase& database)
{
    const QString section = cdPlayerSectionName(disc.serial);
    if (readValue(database, section, QStringLiteral("EntryType")).isEmpty())
        return {};

    record.title = readValue(database, section, QStringLiteral("title"));
    record.artist = readValue(database, section, QStringLiteral("artist"));

    const double n = leadingNumber(readValue(database, section, QStringLiteral("numtracks")));
    if (n > disc.trackCount || n < 1)
        database.notify(UserNoticeIcon::Warning, discinfo_messages::kInvalidTrackCount);

    const int count = namesToRead(n);
    for (int i = 0; i < count; ++i)
        record.trackNames[i + 1] = importedTrackName(readValue(database, section, QString::number(i)), i + 1);

    return {true, record.title, record.artist, record.trackNames[1]};
}

bool exportCdPlayerEntry(const LoadedDisc& disc, const DiscRecord& record, const DiscDatabase& database, QString* error)
{
    const QString section = cdPlayerSectionName(disc.serial);
    std::vector<std::pair<QString, QString>> values = {
        {QStringLiteral("EntryType"), QStringLiteral("1")},
        {QStringLiteral("artist"), record.artist},
        {QStringLiteral("title"), record.title},
        {QStringLiteral("numtracks"), QString::number(disc.trackCount)},
    };
    for (int track = 1; track <= disc.trackCount; ++track)
        values.emplace_back(QString::number(track - 1), trackNameOf(record, track));
    values.emplace_back(QStringLiteral("order"), orderText(record, disc.trackCount));
    values.emplace_back(QStringLiteral("numplay"), QStringLiteral("1"));

    for (const auto& [key, value] : values) {
        if (!writeValue(database, section, key, asOneLine(value))) {
            if (error)
                *error = discinfo_messages::kCdPlayerIniWriteFailed.arg(database.cdPlayerIniPath());
            return false;
        }
    }
    return true;
}
