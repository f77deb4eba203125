/*
 * Builds the strip's captions, its treble and bass boxes and four arrow hit areas as HotLabels,
 * and paints its fourteen frames and eight arrow strokes itself. The colour of every caption,
 * frame and stroke is kept here and set from the state's dark and bright colours. Hovering a
 * control brightens it and darkens what an earlier hover lit. Frames are painted in frameOrder_,
 * so the arrow frame hovered last lies on top of any frame it overlaps. Arrow k owns strokes 2k
 * and 2k+1 and frame 10+k.
 */
#include "ui/main/control_strip.h"

#include "display/colour.h"
#include "state/player_state.h"
#include "ui/common/deck_fonts.h"
#include "ui/main/main_layout.h"
#include "ui/main/main_texts.h"

#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

namespace {

QFont stripFont(double points)
{
    QFont font(deck_fonts::kStripFont);
    font.setPointSizeF(points);
    return font;
}

QRect placeOf(const main_layout::Place& place)
{
    return twips::toPixels(place);
}

} // namespace

ControlStrip::ControlStrip(const PlayerState& state, QWidget* parent) : QWidget(parent), state_(state)
{
    setMouseTracking(true);
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::black);
    setPalette(p);

    using namespace main_layout;
    for (int i = 0; i < kCaptions; ++i) {
        auto* label = new HotLabel(main_texts::kStripCaptions[i], this);
        const bool logo = i == static_cast<int>(StripButton::Logo);
        // The logo caption gets a larger font, centred text and a height of 240 twips instead of
        // kCaptionHeight.
        label->setFont(stripFont(logo ? 9 : 6.75));
        if (logo)
            label->setAlignment(Qt::AlignCenter);
        const Caption& c = kStripCaptions[i];
        label->setGeometry(placeOf({c.left, c.top, c.width, logo ? 240 : kCaptionHeight}));
        label->setAccess(HotLabel::Access::Button);
        connect(label, &HotLabel::hovered, this, [this, i] { captionHovered(i); });
        // Pressing a caption lights its frame and releasing darkens it again; the frame index
        // equals the caption index.
        connect(label, &HotLabel::pressed, this, [this, i] { setFrameColour(i, bright()); });
        connect(label, &HotLabel::released, this, [this, i] { setFrameColour(i, dark()); });
        connect(label, &HotLabel::clicked, this, [this, i] { emit captionClicked(i); });
        captions_[i] = label;
    }

    // The treble and bass captions and level labels have no click; hovering either label of a box
    // runs that box's hover reaction.
    auto boxLabel = [this](const QString& text, const Place& place, void (ControlStrip::*onHover)()) {
        auto* label = new HotLabel(text, this);
        label->setFont(stripFont(6.75));
        label->setGeometry(placeOf(place));
        connect(label, &HotLabel::hovered, this, onHover);
        return label;
    };
    label4_ = boxLabel(main_texts::kTreble, main_layout::kTrebleCaption, &ControlStrip::trebleBoxHovered);
    lbltreble_ = boxLabel(main_texts::kLevelPlaceholder, main_layout::kTrebleLevel, &ControlStrip::trebleBoxHovered);
    label2_ = boxLabel(main_texts::kBass, main_layout::kBassCaption, &ControlStrip::bassBoxHovered);
    lblbass_ = boxLabel(main_texts::kLevelPlaceholder, main_layout::kBassLevel, &ControlStrip::bassBoxHovered);

    // The arrow hit areas are empty labels; what they look like comes from the frames and strokes
    // drawn in paintEvent.
    for (int k = 0; k < 4; ++k) {
        auto* hit = new HotLabel(QString(), this);
        hit->setGeometry(placeOf(kArrowButtons[k]));
        hit->setAccess(HotLabel::Access::Button);
        hit->setAccessibleName(main_texts::kArrowNames[k]);
        connect(hit, &HotLabel::hovered, this, [this, k] { arrowHovered(k); });
        connect(hit, &HotLabel::clicked, this, [this, k] { emit arrowClicked(k); });
        arrows_[k] = hit;
    }

    // The drawing order starts as 0..13, and only arrowHovered changes it.
    for (int i = 0; i < kFrames; ++i)
        frameOrder_.push_back(i);
    // Frame and stroke colours start at zero; this gives every caption, frame and stroke the dark
    // colour before the first paint.
    darkenButtons();
}

int32_t ControlStrip::dark() const
{
    return state_.darkColor;
}

int32_t ControlStrip::bright() const
{
    return state_.brightColor;
}

void ControlStrip::setCaptionColour(int index, int32_t colour)
{
    captions_[index]->setTextColour(colour);
}

void ControlStrip::setFrameColour(int index, int32_t colour)
{
    frameColours_[index] = colour;
    update();
}

void ControlStrip::setLineColour(int index, int32_t colour)
{
    lineColours_[index] = colour;
    update();
}

// For example, k = 2 (bass up) sets strokes 4 and 5 and frame 12.
void ControlStrip::setArrowColour(int k, int32_t colour)
{
    setLineColour(2 * k, colour);
    setLineColour(2 * k + 1, colour);
    setFrameColour(10 + k, colour);
}

void ControlStrip::darkenArrows()
{
    for (int k = 0; k < 4; ++k)
        setArrowColour(k, dark());
}

void ControlStrip::darkenButtons()
{
    darkenArrows();
    for (int i = 0; i < kCaptions; ++i) {
        setCaptionColour(i, dark());
        setFrameColour(i, dark());
    }
    // Frames 8 and 9 are the treble and bass boxes, which have no caption index of their own.
    setFrameColour(8, dark());
    setFrameColour(9, dark());
}

void ControlStrip::captionHovered(int index)
{
    darkenArrows();
    setFrameColour(8, dark());
    setFrameColour(9, dark());
    setCaptionColour(index, bright());
    // The previous caption is darkened only when it differs, so moving within one caption keeps it
    // bright; caption frames are not touched here.
    if (index != lastHovered_)
        setCaptionColour(lastHovered_, dark());
    lastHovered_ = index;
}

void ControlStrip::trebleBoxHovered()
{
    // darkenButtons leaves lastHovered_ as it is, so a later caption hover still darkens the
    // caption it names.
    darkenButtons();
    setFrameColour(8, bright());
}

void ControlStrip::bassBoxHovered()
{
    darkenButtons();
    setFrameColour(9, bright());
}

void ControlStrip::arrowHovered(int k)
{
    // The constructor and this method keep frameOrder_ holding each of 0..13 once, so for k in
    // 0..3 find hits; moving the frame to the back draws it last, on top.
    const int frame = 10 + k;
    frameOrder_.erase(std::find(frameOrder_.begin(), frameOrder_.end(), frame));
    frameOrder_.push_back(frame);
    setFrameColour(8, dark());
    setFrameColour(9, dark());
    setArrowColour(k, bright());
    // k ^ 1 is the other arrow of the same box (0 with 1, 2 with 3); the other box's arrows keep
    // their colours.
    setArrowColour(k ^ 1, dark());
}

void ControlStrip::mouseMoveEvent(QMouseEvent* event)
{
    // The strip's own background leaves every highlight as it is.
    event->accept();
}

void ControlStrip::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    for (int i : frameOrder_) {
        painter.setPen(qColorFromColour(frameColours_[i]));
        // Each frame is shrunk by one pixel on the right and bottom so that the one-pixel outline
        // lies inside its place.
        painter.drawRect(placeOf(main_layout::kStripFrames[i]).adjusted(0, 0, -1, -1));
    }
    for (int i = 0; i < kLines; ++i) {
        const main_layout::Stroke& s = main_layout::kArrowStrokes[i];
        painter.setPen(qColorFromColour(lineColours_[i]));
        // The strokes use strip twips like the frames and are drawn after them, so they lie over
        // the frames.
        painter.drawLine(twips::toPixels(s.x1), twips::toPixels(s.y1), twips::toPixels(s.x2), twips::toPixels(s.y2));
    }
}
