#pragma once
// The black control strip along the deck's bottom edge (Picture4): the text
// buttons buttons(0..7), the treble and bass boxes with their arrow buttons,
// the frames btnshape(0..13) and the arrow strokes Line1(0..7), and the hover
// and press highlighting among them.
#include "ui/main/hot_label.h"

#include <QWidget>

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

struct PlayerState;

enum class StripButton { Exit = 0, Edit, Prog, Tray, Remote, Min, Top, Logo };

enum class ArrowButton { TrebleUp = 0, TrebleDown, BassUp, BassDown };

class ControlStrip : public QWidget {
    Q_OBJECT
public:
    static constexpr int kCaptions = 8;
    static constexpr int kFrames = 14;
    static constexpr int kLines = 8;

    // The colours come from state's DarkColor and BrightColor.
    ControlStrip(const PlayerState& state, QWidget* parent = nullptr);

    // Every caption, frame and stroke back to DarkColor; LastHoveredButton stays.
    void darkenButtons();

    // The hover reactions.
    void captionHovered(int index);
    void trebleBoxHovered();
    void bassBoxHovered();
    void arrowHovered(int k);

    void setCaptionColour(int index, int32_t colour);
    void setFrameColour(int index, int32_t colour);
    void setLineColour(int index, int32_t colour);
    int32_t captionColour(int index) const { return captions_[index]->textColour(); }
    int32_t frameColour(int index) const { return frameColours_[index]; }
    int32_t lineColour(int index) const { return lineColours_[index]; }
    // Frames in drawing order, the last one on top.
    const std::vector<int>& frameOrder() const { return frameOrder_; }
    int lastHoveredButton() const { return lastHovered_; }

    HotLabel& caption(int index) { return *captions_[index]; }
    HotLabel& bassCaption() { return *label2_; }
    HotLabel& trebleCaption() { return *label4_; }
    HotLabel& bassLevel() { return *lblbass_; }
    HotLabel& trebleLevel() { return *lbltreble_; }
    QWidget& arrow(int k) { return *arrows_[k]; }

signals:
    void captionClicked(int index);
    void arrowClicked(int k);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    int32_t dark() const;
    int32_t bright() const;
    void darkenArrows();
    void setArrowColour(int k, int32_t colour);

    const PlayerState& state_;
    std::array<HotLabel*, kCaptions> captions_{};
    HotLabel* label2_ = nullptr;
    HotLabel* label4_ = nullptr;
    HotLabel* lblbass_ = nullptr;
    HotLabel* lbltreble_ = nullptr;
    std::array<QWidget*, 4> arrows_{};
    std::array<int32_t, kFrames> frameColours_{};
    std::array<int32_t, kLines> lineColours_{};
    std::vector<int> frameOrder_;
    int lastHovered_ = 0;
};
