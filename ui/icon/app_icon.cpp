#include "ui/icon/app_icon.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPixmap>
#include <QRadialGradient>

#include <cmath>
#include <numbers>

namespace {

// The disc sits up and to the left; the quill runs from its nib at the
// bottom left to its tip at the top right, crossing the disc beside the hole.
const QPointF kDiscCentre(104, 120);
constexpr double kDiscRadius = 100;
const QPointF kNib(60, 240);
const QPointF kTip(240, 16);

// How far the vanes reach on either side of the shaft: the wide one away
// from the hole, the narrow one towards it.
constexpr double kVaneStart = 0.30; // along the quill, nib 0 to tip 1
constexpr int kEdgeSamples = 48;

// A place on the quill: u along it from nib to tip, v across it (positive
// away from the disc's centre). The quill bows gently towards the disc.
QPointF onQuill(double u, double v)
{
    const QPointF along = kTip - kNib;
    const double length = std::hypot(along.x(), along.y());
    const QPointF unit = along / length;
    const QPointF across(-unit.y(), unit.x());
    const double bow = -10.0 * std::sin(std::numbers::pi * u);
    return kNib + along * u + across * (v + bow);
}

// Half-width of a vane at t (0 where it leaves the shaft, 1 at the tip):
// full soon after the base, tapering to a point.
double vaneWidth(double t, double widest)
{
    return widest * std::pow(std::sin(std::numbers::pi * std::pow(t, 0.75)), 0.6);
}

double quillAt(double t)
{
    return kVaneStart + (1.0 - kVaneStart) * t;
}

// Splits in the vanes, where barbs have parted: each runs from the edge
// back towards the base.
struct Split {
    double at;
    double depth;
};

// One vane's edge from base to tip; side is +1 or -1.
void addVaneEdge(QPainterPath& path, double widest, int side, const std::vector<Split>& splits)
{
    std::size_t nextSplit = 0;
    for (int i = 1; i <= kEdgeSamples; ++i) {
        const double t = double(i) / kEdgeSamples;
        if (nextSplit < splits.size() && t >= splits[nextSplit].at) {
            const Split& split = splits[nextSplit++];
            path.lineTo(onQuill(quillAt(split.at), side * vaneWidth(split.at, widest)));
            path.lineTo(onQuill(quillAt(split.at - 0.07), side * split.depth * vaneWidth(split.at, widest)));
            const double after = split.at + 0.006;
            path.lineTo(onQuill(quillAt(after), side * vaneWidth(after, widest)));
        }
        path.lineTo(onQuill(quillAt(t), side * vaneWidth(t, widest)));
    }
}

QPainterPath vanes(double wide, double narrow, bool split)
{
    QPainterPath path;
    path.moveTo(onQuill(kVaneStart, 0));
    addVaneEdge(path, wide, 1, split ? std::vector<Split>{{0.36, 0.45}, {0.64, 0.5}} : std::vector<Split>{});
    // Back down the other side: the same edge, walked from the tip.
    QPainterPath other;
    other.moveTo(onQuill(kVaneStart, 0));
    addVaneEdge(other, narrow, -1, split ? std::vector<Split>{{0.52, 0.4}} : std::vector<Split>{});
    for (int i = other.elementCount() - 2; i >= 0; --i)
        path.lineTo(other.elementAt(i).x, other.elementAt(i).y);
    path.closeSubpath();
    return path;
}

// A strip along the quill from u0 to u1, its half-width going from w0 to w1.
QPainterPath strip(double u0, double u1, double w0, double w1)
{
    constexpr int kSteps = 24;
    QPainterPath path;
    for (int i = 0; i <= kSteps; ++i) {
        const double k = double(i) / kSteps;
        const QPointF p = onQuill(u0 + (u1 - u0) * k, w0 + (w1 - w0) * k);
        i == 0 ? path.moveTo(p) : path.lineTo(p);
    }
    for (int i = kSteps; i >= 0; --i) {
        const double k = double(i) / kSteps;
        path.lineTo(onQuill(u0 + (u1 - u0) * k, -(w0 + (w1 - w0) * k)));
    }
    path.closeSubpath();
    return path;
}

// The hollow barrel below the vanes, cut at the bottom to a writing point.
QPainterPath barrel(double halfWidth)
{
    QPainterPath path;
    path.moveTo(onQuill(kVaneStart + 0.02, halfWidth * 0.7));
    path.lineTo(onQuill(0.10, halfWidth));
    path.quadTo(onQuill(0.04, halfWidth * 0.9), onQuill(0.0, 0.5));
    path.quadTo(onQuill(0.07, -halfWidth * 0.2), onQuill(0.13, -halfWidth));
    path.lineTo(onQuill(kVaneStart + 0.02, -halfWidth * 0.7));
    path.closeSubpath();
    return path;
}

QPainterPath ring(double outer, double inner)
{
    QPainterPath path;
    path.setFillRule(Qt::OddEvenFill);
    path.addEllipse(kDiscCentre, outer, outer);
    path.addEllipse(kDiscCentre, inner, inner);
    return path;
}

QPen outline(QColor colour, double width)
{
    QPen pen(colour, width);
    pen.setJoinStyle(Qt::RoundJoin);
    return pen;
}

QBrush discSilver()
{
    QRadialGradient gradient(kDiscCentre - QPointF(30, 34), kDiscRadius * 1.25);
    gradient.setColorAt(0.0, QColor(0xff, 0xff, 0xff));
    gradient.setColorAt(0.55, QColor(0xdc, 0xe3, 0xec));
    gradient.setColorAt(1.0, QColor(0x9a, 0xa6, 0xb8));
    return gradient;
}

// The rainbow a pressed disc throws back, as bands across it.
QBrush discSheen()
{
    QLinearGradient gradient(kDiscCentre + QPointF(-80, -90), kDiscCentre + QPointF(80, 90));
    gradient.setColorAt(0.00, QColor(120, 190, 255, 0));
    gradient.setColorAt(0.25, QColor(110, 190, 255, 120));
    gradient.setColorAt(0.42, QColor(180, 130, 255, 95));
    gradient.setColorAt(0.58, QColor(255, 140, 200, 95));
    gradient.setColorAt(0.74, QColor(255, 225, 120, 110));
    gradient.setColorAt(1.00, QColor(255, 225, 120, 0));
    return gradient;
}

QBrush featherInk()
{
    QLinearGradient gradient(onQuill(kVaneStart, 0), onQuill(1.0, 0));
    gradient.setColorAt(0.0, QColor(0x1a, 0x27, 0x5e));
    gradient.setColorAt(0.5, QColor(0x24, 0x5f, 0xa8));
    gradient.setColorAt(1.0, QColor(0x4f, 0xb6, 0xdb));
    return gradient;
}

const QColor kRim(0x4a, 0x55, 0x68);
const QColor kFeatherEdge(0x10, 0x1a, 0x42);
const QColor kQuillCream(0xf4, 0xea, 0xd0);
const QColor kBarrelEdge(0x7a, 0x68, 0x44);

} // namespace

std::vector<IconLayer> appIconLayers(bool detailed)
{
    std::vector<IconLayer> layers;
    if (detailed) {
        QPainterPath shadow;
        shadow.addEllipse(kDiscCentre + QPointF(3, 5), kDiscRadius, kDiscRadius);
        layers.push_back({shadow, QColor(0, 0, 0, 50)});
        layers.push_back({ring(kDiscRadius, 15), discSilver(), outline(kRim, 3)});
        layers.push_back({ring(kDiscRadius, 15), discSheen()});
        // The clear hub around the hole, and the edge of the recorded area.
        layers.push_back({ring(36, 15), QColor(0xf2, 0xf5, 0xf9, 235), outline(QColor(0x80, 0x8b, 0x9c), 1.5)});
        QPainterPath dataEdge = ring(kDiscRadius - 6, kDiscRadius - 7.5);
        layers.push_back({dataEdge, QColor(255, 255, 255, 140)});
        layers.push_back({vanes(40, 17, true), featherInk(), outline(kFeatherEdge, 2.5)});
        layers.push_back({barrel(7), kQuillCream, outline(kBarrelEdge, 2)});
        layers.push_back({strip(kVaneStart, 0.97, 2.4, 0.6), kQuillCream});
    } else {
        // Small: bolder outlines, a wider hole and quill, no fine lines.
        layers.push_back({ring(kDiscRadius + 4, 26), discSilver(), outline(kRim, 12)});
        layers.push_back({ring(kDiscRadius + 4, 26), discSheen()});
        layers.push_back({vanes(50, 12, false), featherInk(), outline(kFeatherEdge, 10)});
        layers.push_back({barrel(13), kQuillCream, outline(kBarrelEdge, 8)});
    }
    return layers;
}

QImage drawAppIcon(int size)
{
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(double(size) / kAppIconCanvas, double(size) / kAppIconCanvas);
    for (const IconLayer& layer : appIconLayers(size >= kAppIconDetailSize)) {
        painter.setPen(layer.outline);
        painter.setBrush(layer.fill);
        painter.drawPath(layer.path);
    }
    painter.end();
    return image.convertToFormat(QImage::Format_ARGB32);
}
