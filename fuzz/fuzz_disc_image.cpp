// A disc image from outside: the input is a .cue sheet (or, when its first
// byte is odd, a .toc file) beside a short .bin. Opening either gives a
// drive with a sound table of contents or a clear error.
#include "fuzz/fuzz_support.h"
#include "platform/cdaudio/image_cd_drive.h"

#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString dir = fuzzing::scratchSubdirectory(QStringLiteral("image"));
    static const bool kBinReady = [&] {
        const std::vector<uint8_t> sectors(std::size_t{2352} * 20, 0);
        fuzzing::writeFile(dir + QStringLiteral("disc.bin"), sectors.data(), sectors.size());
        return true;
    }();
    (void)kBinReady;

    const QString sheet = dir + (size > 0 && (data[0] & 1) ? QStringLiteral("disc.toc") : QStringLiteral("disc.cue"));
    QFile::remove(dir + QStringLiteral("disc.toc"));
    QFile::remove(dir + QStringLiteral("disc.cue"));
    fuzzing::writeFile(sheet, data, size);

    QString error;
    const auto drive = ImageCdDrive::open(sheet, &error);
    fuzzing::require(drive || !error.isEmpty(), "a failed open says why");
    if (drive) {
        const auto toc = drive->toc();
        fuzzing::require(toc.has_value() && toc->isConsistent(), "an opened image has a sound table of contents");
        std::vector<uint8_t> frame(2352);
        (void)drive->readAudio(0, 1, frame.data(), toc ? toc->generation : 0);
    }
    return 0;
}
