#pragma once
// A caption of the deck: text in one colour, an optional frame around it,
// and every mouse action reported, since most of the window's behaviour
// hangs on labels.
#include <QLabel>

#include <cstdint>

class HotLabel : public QLabel {
    Q_OBJECT
public:
    // What the label is to a screen reader: words only, a button, a check
    // box or one option of a group (both checked while the label is lit),
    // or a lamp that only shows a state.
    enum class Access { Text, Button, CheckBox, Option, Lamp };

    explicit HotLabel(const QString& text, QWidget* parent = nullptr);

    Access access() const { return access_; }
    void setAccess(Access access) { access_ = access; }
    // Lit: shown in the colour that marks a mode or a choice as on.
    bool isLit() const { return lit_; }
    void setLit(bool lit);

    // What a left click does (press, release, click), for callers other
    // than the mouse.
    void click();

    int32_t textColour() const { return textColour_; }
    void setTextColour(int32_t colour);
    // A one-pixel frame drawn on the label's edge; unset by default.
    void setFrameColour(int32_t colour);
    int32_t frameColour() const { return frameColour_; }

signals:
    void hovered();
    void pressed(Qt::MouseButton button);
    // Goes to the pressed label wherever the button is let go.
    void released(Qt::MouseButton button);
    // A left press and release both over the label.
    void clicked();
    void doubleClicked();

protected:
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    int32_t textColour_ = 0;
    int32_t frameColour_ = -1;
    Access access_ = Access::Text;
    bool lit_ = false;
};
