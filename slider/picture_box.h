#pragma once
// A child window that shows one picture at its own size over a plain
// background. It never handles the mouse: the slider above it does.
#include <QColor>
#include <QImage>
#include <QWidget>

namespace glissor {

class PictureBox : public QWidget {
public:
    PictureBox(QWidget* parent, const QColor& background);

    const QImage& picture() const { return picture_; }
    // A null picture keeps the current size and shows the background only.
    void setPicture(const QImage& picture);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage picture_;
    QColor background_;
};

} // namespace glissor
