#pragma once
// One transport image of the deck (EJECT, STOP, PLAY, ...): the theme's
// picture stretched to its box, with a thin border while a button is down.
#include <QImage>
#include <QWidget>

class TransportImage : public QWidget {
    Q_OBJECT
public:
    explicit TransportImage(QWidget* parent = nullptr);

    void setPicture(const QImage& picture);
    const QImage& picture() const { return picture_; }
    // 1 while a mouse button is held on the image, else 0.
    int borderStyle() const { return borderStyle_; }
    // What a quick left click does (press, release, click), for callers
    // other than the mouse.
    void click();

signals:
    void hovered();
    void pressed();
    void released();
    void clicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QImage picture_;
    int borderStyle_ = 0;
};
