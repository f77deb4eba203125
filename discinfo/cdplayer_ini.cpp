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
    return GetPrivateProfileString(section, key, QString(), kReadBufferSize, database.cdPlayerIniPath());
}

bool writeValue(const DiscDatabase& database, const QString& section, const QString& key, const QString& value)
{
    return WritePrivateProfileString(section, key, value, database.cdPlayerIniPath());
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
        return DefaultTrackName(track);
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
        if (record.ProgramList[i] != 0)
            order += QString::number(record.ProgramList[i]) + QLatin1Char(' ');
    }
    return order;
}

} // namespace

QString CdPlayerSectionName(int32_t discSerial)
{
    return QString::number(uint32_t(discSerial), 16).toUpper();
}

CdPlayerImport ImportCdPlayerEntry(const LoadedDisc& disc, DiscRecord& record, const DiscDatabase& database)
{
    const QString section = CdPlayerSectionName(disc.serial);
    if (readValue(database, section, QStringLiteral("EntryType")).isEmpty())
        return {};

    record.Title = readValue(database, section, QStringLiteral("title"));
    record.Artist = readValue(database, section, QStringLiteral("artist"));

    const double n = LeadingNumber(readValue(database, section, QStringLiteral("numtracks")));
    if (n > disc.trackCount || n < 1)
        database.notify(UserNoticeIcon::Warning, discinfo_messages::kInvalidTrackCount);

    const int count = namesToRead(n);
    for (int i = 0; i < count; ++i)
        record.TrackNames[i + 1] = importedTrackName(readValue(database, section, QString::number(i)), i + 1);

    return {true, record.Title, record.Artist, record.TrackNames[1]};
}

bool ExportCdPlayerEntry(const LoadedDisc& disc, const DiscRecord& record, const DiscDatabase& database, QString* error)
{
    const QString section = CdPlayerSectionName(disc.serial);
    std::vector<std::pair<QString, QString>> values = {
        {QStringLiteral("EntryType"), QStringLiteral("1")},
        {QStringLiteral("artist"), record.Artist},
        {QStringLiteral("title"), record.Title},
        {QStringLiteral("numtracks"), QString::number(disc.trackCount)},
    };
    for (int track = 1; track <= disc.trackCount; ++track)
        values.emplace_back(QString::number(track - 1), TrackNameOf(record, track));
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
