// The icon's layers written out as SVG: each path with its fill (a plain
// colour or a linear or radial gradient, in the drawing's own coordinates)
// and its outline.
#include "ui/icon/app_icon.h"

#include <QGradient>
#include <QTextStream>

namespace {

// Formats with two decimals, then strips trailing zeros and a bare point: 1.50 becomes "1.5" and
// 3.00 becomes "3", while -0.001 rounds to "-0.00", trims to "-0" and is written as "0".
QString number(double value)
{
    QString text = QString::number(value, 'f', 2);
    while (text.contains('.') && (text.endsWith('0') || text.endsWith('.')))
        text.chop(1);
    return text == QStringLiteral("-0") ? QStringLiteral("0") : text;
}

QString point(double x, double y)
{
    return number(x) + ' ' + number(y);
}

QString colourText(const QColor& colour)
{
    return colour.name(QColor::HexRgb);
}

QString opacityText(const QColor& colour)
{
    return number(colour.alphaF());
}

// Turns a QPainterPath into SVG path data made of moves, lines and cubic curves; a subpath is
// closed with Z only when its last point is back on its start.
QString pathData(const QPainterPath& path)
{
    QString data;
    QPointF subpathStart;
    QPointF last;
    // Runs before each new move and once at the end, so each subpath's Z follows it; nothing is
    // added while the data is still empty.
    auto closeIfBack = [&] {
        if (!data.isEmpty() && last == subpathStart)
            data += QStringLiteral(" Z");
    };
    for (int i = 0; i < path.elementCount(); ++i) {
        const QPainterPath::Element e = path.elementAt(i);
        switch (e.type) {
        case QPainterPath::MoveToElement:
            closeIfBack();
            data += (data.isEmpty() ? QString() : QStringLiteral(" ")) + 'M' + point(e.x, e.y);
            subpathStart = last = e;
            break;
        case QPainterPath::LineToElement:
            data += " L" + point(e.x, e.y);
            last = e;
            break;
        // A cubic curve spans three elements: this one is the first control point, and the next
        // two are the second control point and the end point, so i skips past them.
        case QPainterPath::CurveToElement: {
            const QPainterPath::Element c2 = path.elementAt(i + 1);
            const QPainterPath::Element end = path.elementAt(i + 2);
            data += " C" + point(e.x, e.y) + ' ' + point(c2.x, c2.y) + ' ' + point(end.x, end.y);
            last = end;
            i += 2;
            break;
        }
        // Data elements are consumed by the curve case above; one reached here adds nothing.
        case QPainterPath::CurveToDataElement:
            break;
        }
    }
    closeIfBack();
    return data;
}

// Stop opacity is written only for a colour that is not fully opaque, as alphaF in the same
// two-decimal form.
void writeStops(QTextStream& out, const QGradient& gradient)
{
    for (const QGradientStop& stop : gradient.stops()) {
        out << "    <stop offset=\"" << number(stop.first) << "\" stop-color=\"" << colourText(stop.second) << '"';
        if (stop.second.alpha() != 255)
            out << " stop-opacity=\"" << opacityText(stop.second) << '"';
        out << "/>\n";
    }
}

// The fill attribute of a layer; a gradient is defined just before it.
QString writeFill(QTextStream& out, const QBrush& brush, int index)
{
    // The caller passes a running index, so each layer gets its own id; for example, layer 3 gets
    // "fill3", and the returned url(#fill3) refers to it.
    const QString id = QStringLiteral("fill%1").arg(index);
    if (const QGradient* gradient = brush.gradient()) {
        if (gradient->type() == QGradient::LinearGradient) {
            const auto* linear = static_cast<const QLinearGradient*>(gradient);
            out << "  <linearGradient id=\"" << id << "\" gradientUnits=\"userSpaceOnUse\" x1=\""
                << number(linear->start().x()) << "\" y1=\"" << number(linear->start().y()) << "\" x2=\""
                << number(linear->finalStop().x()) << "\" y2=\"" << number(linear->finalStop().y()) << "\">\n";
            writeStops(out, *gradient);
            out << "  </linearGradient>\n";
        } else {
            // The centre, radius and focal point go out in user space, like the linear gradient's
            // ends.
            const auto* radial = static_cast<const QRadialGradient*>(gradient);
            out << "  <radialGradient id=\"" << id << "\" gradientUnits=\"userSpaceOnUse\" cx=\""
                << number(radial->center().x()) << "\" cy=\"" << number(radial->center().y()) << "\" r=\""
                << number(radial->radius()) << "\" fx=\"" << number(radial->focalPoint().x()) << "\" fy=\""
                << number(radial->focalPoint().y()) << "\">\n";
            writeStops(out, *gradient);
            out << "  </radialGradient>\n";
        }
        return QStringLiteral(" fill=\"url(#%1)\"").arg(id);
    }
    // A plain brush gives its colour as #rrggbb, with fill-opacity added only when its alpha is
    // below 255.
    QString fill = " fill=\"" + colourText(brush.color()) + '"';
    if (brush.color().alpha() != 255)
        fill += " fill-opacity=\"" + opacityText(brush.color()) + '"';
    return fill;
}

} // namespace

// Builds the whole document on a square canvas of kAppIconCanvas, with one path per layer of
// appIconLayers(true) and each gradient defined just before the path that uses it.
QString appIconSvg()
{
    QString svg;
    QTextStream out(&svg);
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << kAppIconCanvas << "\" height=\"" << kAppIconCanvas
        << "\" viewBox=\"0 0 " << kAppIconCanvas << ' ' << kAppIconCanvas << "\">\n";
    int index = 0;
    // The index counts layers, not gradients, so gradient ids skip the numbers of layers with a
    // plain fill.
    for (const IconLayer& layer : appIconLayers(true)) {
        const QString fill = writeFill(out, layer.fill, index++);
        out << "  <path d=\"" << pathData(layer.path) << '"' << fill;
        // Only odd-even fill needs an attribute, since SVG's default nonzero rule matches Qt's
        // winding fill.
        if (layer.path.fillRule() == Qt::OddEvenFill)
            out << " fill-rule=\"evenodd\"";
        // Outlines are stroked with round joins; a layer whose pen is NoPen gets no stroke
        // attributes.
        if (layer.outline.style() != Qt::NoPen) {
            out << " stroke=\"" << colourText(layer.outline.color()) << "\" stroke-width=\""
                << number(layer.outline.widthF()) << "\" stroke-linejoin=\"round\"";
        }
        out << "/>\n";
    }
    out << "</svg>\n";
    return svg;
}
