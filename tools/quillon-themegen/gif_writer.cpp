/*
 * Turns a picture into GIF89a bytes. encodeGif first reduces the picture to an indexed image. It
 * then writes the header, a global colour table padded to a power of two, one image descriptor,
 * the LZW-compressed pixels and the trailer. compress walks the pixels row by row and passes table
 * codes to a CodeStream, which packs the variable-width codes into bytes and then into
 * length-prefixed sub-blocks. writeGif saves the finished bytes through QSaveFile.
 */
#include "tools/quillon-themegen/gif_writer.h"

#include "tools/quillon-themegen/palette_reduction.h"

#include <QFile>
#include <QSaveFile>

#include <unordered_map>

namespace {

// GIF codes are at most 12 bits wide, so 4095 is the last code the table may hold; handing it out
// forces a clear code.
constexpr int kMaxCode = 4095;

// Codes go out least significant bit first, packed into sub-blocks of at
// most 255 bytes.
class CodeStream {
public:
    void put(int code, int width)
    {
        // New bits go above the count_ bits already pending. Widths are 12 or less and fewer than
        // 8 bits are left after each put, so at most 19 bits are ever pending, which fits in 32.
        bits_ |= uint32_t(code) << count_;
        count_ += width;
        while (count_ >= 8) {
            bytes_.append(char(bits_ & 0xFF));
            bits_ >>= 8;
            count_ -= 8;
        }
    }
    QByteArray finishBlocks()
    {
        // A last partial byte goes out with its unused high bits zero.
        if (count_ > 0)
            bytes_.append(char(bits_ & 0xFF));
        QByteArray blocks;
        // Example: 600 code bytes become sub-blocks of 255, 255 and 90 bytes, each preceded by its
        // length byte, followed by the zero-length block that ends the data.
        for (qsizetype at = 0; at < bytes_.size(); at += 255) {
            const qsizetype length = std::min<qsizetype>(255, bytes_.size() - at);
            blocks.append(char(length));
            blocks.append(bytes_.mid(at, length));
        }
        blocks.append('\0');
        return blocks;
    }

private:
    QByteArray bytes_;
    uint32_t bits_ = 0;
    int count_ = 0;
};

QByteArray compress(const QImage& indexed, int minCodeSize)
{
    const int clearCode = 1 << minCodeSize;
    const int endCode = clearCode + 1;
    CodeStream out;
    std::unordered_map<uint32_t, int> table; // (prefix << 8 | byte) -> code
    int codeSize = minCodeSize + 1;
    int nextCode = endCode + 1;
    out.put(clearCode, codeSize);

    // prefix is the code of the longest run matched so far, or -1 before the first pixel. A run
    // grows while (prefix, pixel) is in the table. Otherwise prefix is written, the pair gets the
    // next code and the run restarts at the pixel.
    int prefix = -1;
    for (int y = 0; y < indexed.height(); ++y) {
        const uchar* line = indexed.constScanLine(y);
        for (int x = 0; x < indexed.width(); ++x) {
            const int pixel = line[x];
            if (prefix < 0) {
                prefix = pixel;
                continue;
            }
            const uint32_t key = (uint32_t(prefix) << 8) | uint32_t(pixel);
            if (auto found = table.find(key); found != table.end()) {
                prefix = found->second;
                continue;
            }
            out.put(prefix, codeSize);
            if (nextCode <= kMaxCode) {
                table.emplace(key, nextCode);
                // The reader widens its codes once the table reaches the
                // next power of two; it adds entries one code behind us.
                if (nextCode == (1 << codeSize) && codeSize < 12)
                    ++codeSize;
                ++nextCode;
            }
            // Once code 4095 has been handed out, nextCode is 4096. A clear code at the current
            // width tells the reader to drop its table and return to the narrow width, and the
            // writer does the same.
            if (nextCode > kMaxCode) {
                out.put(clearCode, codeSize);
                table.clear();
                codeSize = minCodeSize + 1;
                nextCode = endCode + 1;
            }
            prefix = pixel;
        }
    }
    // Flushes the run still pending; an image with no pixels has none and goes straight to the end
    // code.
    if (prefix >= 0)
        out.put(prefix, codeSize);
    out.put(endCode, codeSize);
    return out.finishBlocks();
}

void putWord(QByteArray& bytes, int value)
{
    bytes.append(char(value & 0xFF));
    bytes.append(char((value >> 8) & 0xFF));
}

} // namespace

QByteArray encodeGif(const QImage& image)
{
    const QImage indexed = reducePalette(image);
    const QList<QRgb> palette = indexed.colorTable();
    int tableBits = 1;
    // Finds the smallest power of two that holds the palette: 3 colours give 2 bits (4 entries)
    // and 256 give 8. The count starts at 1 because the header field describes at least 2 entries.
    while ((1 << tableBits) < palette.size())
        ++tableBits;
    // LZW needs a minimum code size of at least 2. With 2 colours tableBits is 1, so clearCode is
    // 4, endCode is 5 and the first codes are 3 bits wide.
    const int minCodeSize = std::max(2, tableBits);

    QByteArray gif("GIF89a");
    putWord(gif, indexed.width());
    putWord(gif, indexed.height());
    // Global table present, 8 bits of colour resolution, table size.
    gif.append(char(0x80 | 0x70 | (tableBits - 1)));
    gif.append('\0'); // background colour index
    gif.append('\0'); // pixel aspect ratio: unspecified
    // Slots beyond the palette are padded with black so the table has the size the header
    // declares.
    for (int i = 0; i < (1 << tableBits); ++i) {
        const QRgb colour = i < palette.size() ? palette[i] : qRgb(0, 0, 0);
        gif.append(char(qRed(colour)));
        gif.append(char(qGreen(colour)));
        gif.append(char(qBlue(colour)));
    }
    // The image descriptor places the one frame at the origin, the same size as the logical
    // screen.
    gif.append(',');
    putWord(gif, 0);
    putWord(gif, 0);
    putWord(gif, indexed.width());
    putWord(gif, indexed.height());
    gif.append('\0'); // no local table, not interlaced
    gif.append(char(minCodeSize));
    gif.append(compress(indexed, minCodeSize));
    gif.append(';');
    return gif;
}

bool writeGif(const QImage& image, const QString& fileName)
{
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    // If the write fails, QSaveFile's commit returns false and the target file is left as it was.
    file.write(encodeGif(image));
    return file.commit();
}
