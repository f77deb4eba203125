// quillon-discgen: writes an audio CD image (.cue and .bin side by side) with
// tracks of the lengths asked for, each filled with synthesized music.
//
//   quillon-discgen --out DIR/NAME.cue --seconds 34,52,23
//   quillon-discgen --out DIR/NAME.cue --frames 750,1537,300
#include "tools/quillon-discgen/disc_music.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QStringList>

#include <cmath>
#include <cstdio>
#include <vector>

namespace {

// Audio CDs run at 75 frames (sectors) a second, so both the --seconds conversion and the MM:SS:FF
// cue addresses divide by this.
constexpr long kFramesPerSecond = 75;
// 44100 Hz / 75 = 588 stereo sample frames per CD frame, so each sector holds 588 × 2 channels × 2
// bytes = 2352 bytes.
constexpr long kSampleFramesPerSector = 588;
constexpr int kMaxTracks = 99;
// 80 × 60 × 75 = 360000 frames, the largest length accepted for any single track.
constexpr long kMaxDiscFrames = 80L * 60 * kFramesPerSecond;

int usage()
{
    std::fputs("usage: quillon-discgen --out NAME.cue (--seconds S1,S2,... | --frames F1,F2,...)\n", stderr);
    return 2;
}

// Turns a frame count into the MM:SS:FF form of a cue INDEX line. For example, 4530 frames gives
// 4530 / 4500 = 1 minute, 4530 / 75 % 60 = 0 seconds and 4530 % 75 = 30 frames, so "01:00:30".
// Each field is zero-padded to at least two digits.
QString msf(long frames)
{
    return QStringLiteral("%1:%2:%3")
        .arg(frames / (60 * kFramesPerSecond), 2, 10, QLatin1Char('0'))
        .arg(frames / kFramesPerSecond % 60, 2, 10, QLatin1Char('0'))
        .arg(frames % kFramesPerSecond, 2, 10, QLatin1Char('0'));
}

} // namespace

int main(int argc, char** argv)
{
    QString out;
    std::vector<long> lengths; // in CD frames
    // Arguments are read in option/value pairs. A trailing option with no value is left unread
    // here and caught by the argc check below. Each --seconds or --frames appends to the same
    // list, so several lists join up in order, and a repeated --out keeps the last value.
    for (int i = 1; i + 1 < argc; i += 2) {
        const QString option = QString::fromLocal8Bit(argv[i]);
        const QString value = QString::fromLocal8Bit(argv[i + 1]);
        if (option == QLatin1String("--out")) {
            out = value;
            continue;
        }
        const bool seconds = option == QLatin1String("--seconds");
        if (!seconds && option != QLatin1String("--frames"))
            return usage();
        for (const QString& item : value.split(QLatin1Char(','))) {
            bool ok = false;
            const double number = item.toDouble(&ok);
            // Seconds are scaled before rounding, so 34 seconds becomes 2550 frames. Frame counts
            // are only rounded, so 1537.4 becomes 1537.
            const long frames = std::lround(seconds ? number * kFramesPerSecond : number);
            // The range is checked after rounding. A non-number, or a value that rounds to 0, such
            // as --seconds 0.001, is refused.
            if (!ok || frames < 1 || frames > kMaxDiscFrames) {
                std::fprintf(stderr, "quillon-discgen: bad track length \"%s\"\n", qPrintable(item));
                return 2;
            }
            lengths.push_back(frames);
        }
    }
    // An even argc means one argument was left without a value.
    if (argc % 2 == 0 || out.isEmpty() || !out.endsWith(QLatin1String(".cue")) || lengths.empty())
        return usage();
    if (lengths.size() > kMaxTracks) {
        std::fputs("quillon-discgen: at most 99 tracks\n", stderr);
        return 2;
    }

    const QFileInfo cueInfo(out);
    // The result of mkpath is not checked here; a directory that cannot be made shows up as the
    // .bin failing to open.
    QDir().mkpath(cueInfo.absolutePath());
    // libcdio reads the .bin named after the .cue, whatever the FILE line says.
    const QString binName = cueInfo.completeBaseName() + QLatin1String(".bin");
    QFile bin(cueInfo.absoluteDir().filePath(binName));
    if (!bin.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        std::fprintf(stderr, "quillon-discgen: cannot write %s\n", qPrintable(bin.fileName()));
        return 1;
    }
    QString cue = QStringLiteral("FILE \"%1\" BINARY\n").arg(binName);
    // The running offset, in CD frames, where the next track begins. The first track starts at
    // 00:00:00.
    long start = 0;
    for (std::size_t t = 0; t < lengths.size(); ++t) {
        cue +=
            QStringLiteral("  TRACK %1 AUDIO\n    INDEX 01 %2\n").arg(t + 1, 2, 10, QLatin1Char('0')).arg(msf(start));
        // Asking for lengths[t] × 588 sample frames makes each track a whole number of sectors.
        // For example, 2550 frames gives 1499400 sample frames, which is 2550 × 2352 = 5997600
        // bytes.
        const std::vector<std::int16_t> pcm = synthesizeTrack(static_cast<int>(t), lengths[t] * kSampleFramesPerSector);
        const auto bytes = static_cast<qint64>(pcm.size()) * qint64{sizeof(std::int16_t)};
        // A short write counts as failure, the same as an error.
        if (bin.write(reinterpret_cast<const char*>(pcm.data()), bytes) != bytes) {
            std::fprintf(stderr, "quillon-discgen: cannot write %s\n", qPrintable(bin.fileName()));
            return 1;
        }
        start += lengths[t];
    }
    // The cue text is written only after every track has gone into the .bin and the .bin has been
    // flushed. A failure with the audio therefore ends this run before it writes any cue file.
    QFile cueFile(out);
    if (!bin.flush() || !cueFile.open(QIODevice::WriteOnly | QIODevice::Truncate) || cueFile.write(cue.toUtf8()) < 0) {
        std::fprintf(stderr, "quillon-discgen: cannot write %s\n", qPrintable(out));
        return 1;
    }
    return 0;
}
