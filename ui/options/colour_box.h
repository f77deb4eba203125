#pragma once
// A colour box of the options pages: a framed swatch of its colour that
// reports a click. Disabled, it neither reacts nor shows its colour at full
// strength.
#include <QFrame>

#include <cstdint>

class ColourBox : public QFrame {
    Q_OBJECT
public:
    explicit ColourBox(QWidget* parent = nullptr);

    int32_t colour() const { return colour_; }
    void setColour(int32_t colour);

    QSize sizeHint() const override;

signals:
    void clicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    int32_t colour_ = 0;
};
