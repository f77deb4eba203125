#pragma once
// Quillon's own icon: a silver disc with a quill laid across it. It is drawn
// here from shapes, so the pictures at every size and the scalable version
// all come from one drawing.
#include <QBrush>
#include <QIcon>
#include <QImage>
#include <QPainterPath>
#include <QPen>
#include <QString>

#include <array>
#include <vector>

// The sizes the desktop asks for, smallest first.
inline constexpr std::array<int, 8> kAppIconSizes = {16, 22, 24, 32, 48, 64, 128, 256};

// The drawing's own square, in which every shape is given.
inline constexpr int kAppIconCanvas = 256;

// Below this size the drawing leaves out its fine lines and thickens the
// rest, so that the disc and the quill still read at a glance.
inline constexpr int kAppIconDetailSize = 32;

// One filled (and perhaps outlined) shape; painted in order, first at the back.
struct IconLayer {
    QPainterPath path;
    QBrush fill;
    QPen outline = Qt::NoPen;
};

// The shapes of the drawing on the kAppIconCanvas square; detailed is the
// full drawing, otherwise the simplified one for small sizes.
std::vector<IconLayer> appIconLayers(bool detailed);

// The icon drawn at size x size pixels, with a transparent background.
QImage drawAppIcon(int size);

// The full drawing as an SVG document.
QString appIconSvg();

// An icon holding a picture at every size of kAppIconSizes, each drawn when
// first asked for; the windows and the tray icons show it. Needs the
// application object.
QIcon appIcon();
