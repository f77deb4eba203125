#include "display/dot_lattice.h"

#include <QtMath>

#include <algorithm>
#include <array>
#include <vector>

namespace {

constexpr int kLogicalPitch = 3;
// A ratio a hair under a whole step (3 x 1.3333) still reaches it.
constexpr qreal kRatioSlack = 1e-6;

// For each device pixel along one axis, the image pixel it shows, or -1 in
// the margin. Each image pixel covers the device pixels of its place in the
// lattice step: the dot's first half, its second half, or the gap.
std::vector<int> axisMap(int length, int phase, qreal ratio)
{
    const int pitch = latticePitch(ratio);
    const int dot = latticeDotSize(ratio);
    const std::array<int, kLogicalPitch> spans = {(dot + 1) / 2, dot / 2, pitch - dot};
    std::vector<int> shown;
    for (int i = 0; i < length; ++i) {
        const int place = ((i - phase) % kLogicalPitch + kLogicalPitch) % kLogicalPitch;
        shown.insert(shown.end(), std::size_t(spans[std::size_t(place)]), i);
    }
    const int deviceLength = std::max(int(shown.size()), qCeil(length * ratio - kRatioSlack));
    const int margin = (deviceLength - int(shown.size())) / 2;
    std::vector<int> map(std::size_t(deviceLength), -1);
    std::copy(shown.begin(), shown.end(), map.begin() + margin);
    return map;
}

} // namespace

int latticePitch(qreal ratio)
{
    // Below a pitch of 2 a dot would have no gap left.
    return std::max(2, qFloor(kLogicalPitch * ratio + kRatioSlack));
}

int latticeDotSize(qreal ratio)
{
    // Two thirds of the pitch, as at 1:1, to the nearest pixel.
    return (2 * latticePitch(ratio) + 1) / kLogicalPitch;
}

QImage latticePicture(const QImage& image, QPoint phase, qreal ratio, QRgb background)
{
    const QImage source = image.convertToFormat(QImage::Format_RGB32);
    const std::vector<int> columns = axisMap(source.width(), phase.x(), ratio);
    const std::vector<int> rows = axisMap(source.height(), phase.y(), ratio);
    QImage picture(int(columns.size()), int(rows.size()), QImage::Format_RGB32);
    picture.setDevicePixelRatio(ratio);
    for (int y = 0; y < picture.height(); ++y) {
        auto* to = reinterpret_cast<QRgb*>(picture.scanLine(y));
        const int sy = rows[std::size_t(y)];
        if (sy < 0) {
            std::fill(to, to + picture.width(), background);
            continue;
        }
        const auto* from = reinterpret_cast<const QRgb*>(source.constScanLine(sy));
        for (int x = 0; x < picture.width(); ++x) {
            const int sx = columns[std::size_t(x)];
            to[x] = sx < 0 ? background : from[sx];
        }
    }
    return picture;
}
