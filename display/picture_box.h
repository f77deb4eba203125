#pragma once
// A picture box: a widget that owns a persistent image of its inner area and
// paints it inside an optional border. Everything is in pixels. The outer size
// is the widget's size; the inner size is that less the border on each side
// (1 pixel for a flat single border, 2 for a 3D one).
//
// On a screen whose device pixel ratio is not 1 the image is enlarged as the
// painter enlarges anything, unless its drawer hands the box a device
// renderer that draws the inner area at device pixels itself.
#include <QImage>
#include <QWidget>

#include <cstdint>
#include <functional>

class PictureBox : public QWidget {
    Q_OBJECT
public:
    explicit PictureBox(QWidget* parent = nullptr);

    // 0 none, 1 single.
    int borderStyle() const { return borderStyle_; }
    void setBorderStyle(int style);
    // 0 flat, 1 3D; matters only with a single border.
    int appearance() const { return appearance_; }
    void setAppearance(int appearance);

    bool hasBorder() const { return borderStyle_ == 1; }
    bool has3DBorder() const { return borderStyle_ == 1 && appearance_ == 1; }
    bool hasFlatBorder() const { return borderStyle_ == 1 && appearance_ != 1; }
    int borderWidth() const;

    int outerWidth() const { return width(); }
    int outerHeight() const { return height(); }
    void setOuterSize(int width, int height);
    void setOuterWidth(int width) { setOuterSize(width, outerHeight()); }
    void setOuterHeight(int height) { setOuterSize(outerWidth(), height); }
    int innerWidth() const;
    int innerHeight() const;

    // The drawing surface: RGB32, inner size, (0, 0) at the inner top left.
    QImage& image();
    const QImage& image() const;

    int32_t backColor() const { return backColor_; }
    // Also clears the image to the new colour.
    void setBackColor(int32_t colour);
    // Fills the image with the background colour.
    void clear();
    // Shows what was drawn into the image.
    void refresh();

    // The whole box as it appears on screen: border and image. At a ratio
    // other than 1 it is what a screen of that device pixel ratio shows:
    // device-sized, with the ratio set.
    QImage outerImage(qreal ratio = 1.0) const;

    // Handed a device pixel ratio, returns the inner area's picture at that
    // ratio (device-sized, the ratio set). Never called at ratio 1.
    using DeviceRenderer = std::function<QImage(qreal ratio)>;
    void setDeviceRenderer(DeviceRenderer renderer);

    // The text drawn into the image, as words: the box's accessible name, so
    // a screen reader reads what the pixels say and hears when it changes.
    void setShownText(const QString& text);

signals:
    // Positions are in inner coordinates.
    void mousePressed(Qt::MouseButton button, QPoint position);
    void mouseReleased(Qt::MouseButton button, QPoint position);
    void doubleClicked(Qt::MouseButton button, QPoint position);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    // The image follows the inner size, keeping what it holds; new area gets
    // the background colour. Called lazily because a hidden widget gets its
    // resize event only when shown.
    void fitImage() const;
    void paintBox(class QPainter& painter, qreal ratio) const;
    QPoint innerPosition(const QPointF& widgetPosition) const;

    int borderStyle_ = 0;
    int appearance_ = 1;
    int32_t backColor_ = 0;
    mutable QImage image_;
    DeviceRenderer deviceRenderer_;
};
