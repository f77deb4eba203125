#pragma once
// A push button that shows a picture and, optionally, a caption under it.
// Raises Click once per completed left click while enabled.
#include <QAbstractButton>
#include <QImage>

class PictureButton : public QAbstractButton {
    Q_OBJECT
public:
    explicit PictureButton(QWidget* parent = nullptr);
    PictureButton(const QImage& picture, const QString& caption, QWidget* parent = nullptr);

    void setPicture(const QImage& picture);
    const QImage& picture() const { return picture_; }
    // The caption is the button's text(); empty means picture only.
    void setCaption(const QString& caption) { setText(caption); }
    QString caption() const { return text(); }

    QSize sizeHint() const override;

signals:
    void leftClicked();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage picture_;
};
