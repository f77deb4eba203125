/*
 * Exercises the AxSlider widget directly, without the dispatch layer. It covers the built-in
 * pictures and scale, relative moves that pin at both ends, and mouse drags synthesized through
 * sendEvent. It also covers picture and maximum changes under the property gate, and the
 * stored-properties round trip. EventLog subscribes to the three signals and snapshots the knob
 * top and position at each move event, so tests can check the order of updates against the events.
 * The scale is kept in twips, fifteen per pixel here; twipsPerUnit comes from the track and knob
 * heights and the maximum when properties are initialised or read, and later picture or maximum
 * changes keep it.
 */
#include "slider/ax_slider.h"
#include "slider/default_pictures.h"

#include <QApplication>
#include <QMouseEvent>
#include <QSignalSpy>
#include <gtest/gtest.h>

#include <tuple>
#include <vector>

using glissor::AxSlider;

namespace {

// Every event of one control, in order, as text: "move 500,20,0", "start 0".
class EventLog : public QObject {
public:
    explicit EventLog(AxSlider& slider)
    {
        // The knob top and position are read inside the handler, so they show the state at the
        // moment the signal fires, not after it.
        connect(&slider, &AxSlider::sliderIsMoving, this, [this, &slider](short v, short d, short s) {
            entries.push_back(QString("move %1,%2,%3").arg(v).arg(d).arg(s).toStdString());
            knobTopAtEvent.push_back(slider.knobTopTwips());
            positionAtEvent.push_back(slider.position());
        });
        connect(&slider, &AxSlider::startOfMove, this,
                [this](short v) { entries.push_back(QString("start %1").arg(v).toStdString()); });
        connect(&slider, &AxSlider::endOfMove, this,
                [this](short v) { entries.push_back(QString("end %1").arg(v).toStdString()); });
    }
    std::vector<std::string> entries;
    std::vector<double> knobTopAtEvent;
    std::vector<int> positionAtEvent;
};

void sendMouse(QWidget& w, QEvent::Type type, QPoint pos, Qt::MouseButton button, Qt::MouseButtons buttons,
               Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QMouseEvent event(type, QPointF(pos), w.mapToGlobal(QPointF(pos)), button, buttons, modifiers);
    QApplication::sendEvent(&w, &event);
}

void press(QWidget& w, QPoint pos, Qt::MouseButton button = Qt::LeftButton)
{
    sendMouse(w, QEvent::MouseButtonPress, pos, button, button);
}

void drag(QWidget& w, QPoint pos, Qt::MouseButtons buttons = Qt::LeftButton,
          Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    // A move carries no button of its own: the held buttons and modifiers go in their own fields,
    // and the slider uses them to decide whether to drag.
    sendMouse(w, QEvent::MouseMove, pos, Qt::NoButton, buttons, modifiers);
}

void release(QWidget& w, QPoint pos, Qt::MouseButton button = Qt::LeftButton)
{
    // After a release, no button is held.
    sendMouse(w, QEvent::MouseButtonRelease, pos, button, Qt::NoButton);
}

// A slider read from stored properties with the given maximum, so its
// scale is known.
void loadWithMax(AxSlider& slider, int maxValue)
{
    // Only MaxValue is given, so both pictures come from the built-ins.
    slider.readProperties({{"MaxValue", maxValue}});
}

TEST(AxSlider, FreshControlHasBuiltInPicturesAndSitsAtZero)
{
    AxSlider slider;
    // The control takes the track picture's size, and the knob is centred horizontally: (29 - 19)
    // / 2 = 5.
    EXPECT_EQ(slider.size(), QSize(29, 193));
    EXPECT_EQ(slider.linePicture().size(), QSize(29, 193));
    EXPECT_EQ(slider.knobPicture().size(), QSize(19, 31));
    EXPECT_EQ(slider.linePicture().depth(), 24);
    EXPECT_EQ(slider.maxValue(), 500);
    EXPECT_EQ(slider.position(), 0);
    EXPECT_EQ(slider.knobPixelRect(), QRect(5, 0, 19, 31));
    ASSERT_DOUBLE_EQ(slider.twipsPerPixel(), 15.0);
    // (193 - 31) pixels of travel x 15 twips, over 500 units, gives 4.86 twips per unit.
    EXPECT_FLOAT_EQ(slider.twipsPerUnit(), (193 - 31) * 15.0f / 500);
}

struct RemoteCase {
    const char* name;
    int start; // reached by RemoteIt before the log starts
    int move;
    std::vector<std::string> events;
    int end;
};

TEST(AxSlider, RemoteItMovesRelativelyAndPinsAtTheEnds)
{
    // Each case starts from a fresh control at c.start. The reported distance is the one actually
    // moved, so 480 + 50 pins at 500 and reports 20. A move that changes nothing raises no event.
    const std::vector<RemoteCase> cases = {
        {"zero raises nothing", 200, 0, {}, 200},
        {"past the bottom pins with the distance really moved", 480, 50, {"move 500,20,0"}, 500},
        {"up at the top raises nothing", 0, -5, {}, 0},
        {"down at the bottom raises nothing", 500, 1, {}, 500},
        {"in range reports the asked distance", 100, -40, {"move 60,-40,0"}, 60},
        {"far past the end does not wrap round", 480, 32767, {"move 500,20,0"}, 500},
        {"far above the top pins at zero", 20, -32768, {"move 0,-20,0"}, 0},
    };
    for (const RemoteCase& c : cases) {
        SCOPED_TRACE(c.name);
        AxSlider slider;
        slider.initProperties();
        // This starting move happens before the log connects, so its event is not recorded.
        slider.moveKnobBy(static_cast<int16_t>(c.start));
        EventLog log(slider);
        slider.moveKnobBy(static_cast<int16_t>(c.move));
        EXPECT_EQ(log.entries, c.events);
        EXPECT_EQ(slider.position(), c.end);
        // The knob's top always sits at position x twips per unit, whatever path led there.
        EXPECT_DOUBLE_EQ(slider.knobTopTwips(), c.end * static_cast<double>(slider.twipsPerUnit()));
    }
}

TEST(AxSlider, KnobMovesBeforeTheEventInRangeButAfterItWhenPinned)
{
    AxSlider slider;
    slider.initProperties();
    EventLog log(slider);
    const double unit = slider.twipsPerUnit();

    slider.moveKnobBy(100);  // in range
    slider.moveKnobBy(1000); // pinned at 500
    // The second move asks for 1000 but reports 400, the distance left to the bottom.
    ASSERT_EQ(log.entries, (std::vector<std::string>{"move 100,100,0", "move 500,400,0"}));
    EXPECT_DOUBLE_EQ(log.knobTopAtEvent[0], 100 * unit);
    // When pinned, the knob is still at 100 during the event and moves only afterwards, unlike the
    // in-range move.
    EXPECT_DOUBLE_EQ(log.knobTopAtEvent[1], 100 * unit);
    // Position itself changes only once the handler has returned.
    EXPECT_EQ(log.positionAtEvent, (std::vector<int>{0, 100}));
    EXPECT_DOUBLE_EQ(slider.knobTopTwips(), 500 * unit);
}

TEST(AxSlider, PressOffTheKnobOnlyFramesTheMove)
{
    AxSlider slider;
    slider.initProperties();
    EventLog log(slider);
    // y = 120 is below the 31-pixel knob at the top, so the press does not grab it.
    press(slider, QPoint(14, 120)); // on the track, well below the knob
    drag(slider, QPoint(14, 150));
    drag(slider, QPoint(14, 10));
    release(slider, QPoint(14, 10));
    // The press still raises start and the release raises end, both at the unchanged value, but
    // the drags move nothing.
    EXPECT_EQ(log.entries, (std::vector<std::string>{"start 0", "end 0"}));
    EXPECT_EQ(slider.position(), 0);
}

TEST(AxSlider, DragFollowsTheGrabPointAndRoundsHalvesToEven)
{
    AxSlider slider;
    // 162 pixels of travel = 2430 twips over 1215 units: two twips a unit.
    loadWithMax(slider, 1215);
    ASSERT_FLOAT_EQ(slider.twipsPerUnit(), 2.0f);
    EventLog log(slider);
    // The knob top is at 0, so a press at y = 2 grabs it 2 x 15 = 30 twips down; later drag
    // positions subtract this offset.
    press(slider, QPoint(14, 2)); // grabbed 30 twips below the knob's top
    drag(slider, QPoint(14, 3));  // 15 twips: 7.5 units -> 8
    drag(slider, QPoint(14, 5));  // 45 twips: 22.5 units -> 22
    drag(slider, QPoint(14, 5));  // no change, no event
    // Shift plus Alt are reported as 5 in the third argument; the second argument is the change
    // from 22, which is -7.
    drag(slider, QPoint(14, 4), Qt::LeftButton, Qt::ShiftModifier | Qt::AltModifier); // 30 twips: 15
    release(slider, QPoint(14, 4));
    EXPECT_EQ(log.entries,
              (std::vector<std::string>{"start 0", "move 8,8,0", "move 22,14,0", "move 15,-7,5", "end 15"}));
    EXPECT_EQ(slider.knobPixelRect().top(), 2); // 15 units x 2 twips = 30 twips
}

TEST(AxSlider, DragBeyondTheEndsRaisesOneEventThenNone)
{
    AxSlider slider;
    slider.initProperties();
    slider.moveKnobBy(100);
    EventLog log(slider);
    // Pressing 3 pixels below the knob's top grabs the knob.
    const int knobTop = slider.knobPixelRect().top();
    press(slider, QPoint(14, knobTop + 3));
    // The first drag past the top pins at 0 and reports -100; further drags upward raise nothing
    // because the value does not change.
    drag(slider, QPoint(14, -40));
    drag(slider, QPoint(14, -400));
    drag(slider, QPoint(14, -100000)); // far outside: no overflow, still pinned
    // Dragging to the bottom pins at 500 and reports the whole 500 in a single event.
    drag(slider, QPoint(14, 100000));
    drag(slider, QPoint(14, 5000));
    release(slider, QPoint(14, 5000));
    EXPECT_EQ(log.entries, (std::vector<std::string>{"start 100", "move 0,-100,0", "move 500,500,0", "end 500"}));
}

TEST(AxSlider, OnlyTheLeftButtonAloneDrags)
{
    AxSlider slider;
    slider.initProperties();
    EventLog log(slider);
    // A right-button press raises start as well.
    press(slider, QPoint(14, 3), Qt::RightButton);
    drag(slider, QPoint(14, 80), Qt::RightButton);
    // Drags are ignored unless the left button alone is held.
    drag(slider, QPoint(14, 80), Qt::LeftButton | Qt::RightButton);
    drag(slider, QPoint(14, 80), Qt::NoButton);
    EXPECT_EQ(log.entries, (std::vector<std::string>{"start 0"}));
    // The right-button press still grabbed the knob: a later left drag moves it.
    drag(slider, QPoint(14, 80));
    ASSERT_EQ(log.entries.size(), 2u);
    EXPECT_NE(slider.position(), 0);
}

TEST(AxSlider, NewTrackPictureResizesTheControlAndKeepsTheScale)
{
    AxSlider slider;
    slider.initProperties();
    const float unit = slider.twipsPerUnit();
    QImage track(13, 60, QImage::Format_RGB888);
    track.fill(Qt::darkGray);
    ASSERT_TRUE(slider.setLinePicture(track));
    EXPECT_EQ(slider.size(), QSize(13, 60));
    // The scale keeps its old value even though the travel is now only 60 - 31 pixels.
    EXPECT_FLOAT_EQ(slider.twipsPerUnit(), unit);
    EXPECT_TRUE(slider.isDirty());

    slider.resize(100, 300); // the host cannot change the size
    EXPECT_EQ(slider.size(), QSize(13, 60));
}

TEST(AxSlider, MaxValueLetNeitherRescalesNorMovesAndRefusesZero)
{
    AxSlider slider;
    slider.initProperties();
    slider.moveKnobBy(50);
    const float unit = slider.twipsPerUnit();
    // Raising the maximum leaves both the knob and the twips per unit as they were.
    EXPECT_TRUE(slider.setMaxValue(655));
    EXPECT_EQ(slider.maxValue(), 655);
    EXPECT_FLOAT_EQ(slider.twipsPerUnit(), unit);
    EXPECT_EQ(slider.position(), 50);
    // Zero and negative maximums are refused and leave 655 in place.
    EXPECT_FALSE(slider.setMaxValue(0));
    EXPECT_FALSE(slider.setMaxValue(-3));
    EXPECT_EQ(slider.maxValue(), 655);
}

TEST(AxSlider, RefusedPictureChangeKeepsTheOldPicture)
{
    AxSlider slider;
    // A gate that answers false for every id refuses both pictures, on a fresh control that still
    // shows its built-ins.
    slider.setPropertyGate([](int32_t) { return false; });
    QImage track(13, 60, QImage::Format_RGB888);
    EXPECT_FALSE(slider.setLinePicture(track));
    EXPECT_FALSE(slider.setKnobPicture(track));
    EXPECT_EQ(slider.size(), QSize(29, 193));
    EXPECT_EQ(slider.knobPicture().size(), QSize(19, 31));
    // A refused change does not mark the control dirty.
    EXPECT_FALSE(slider.isDirty());
}

TEST(AxSlider, SavedPropertiesLoadBackAndPlaceTheKnobAtTheTop)
{
    QImage track(13, 60, QImage::Format_RGB888);
    track.fill(QColor(10, 20, 30));
    QImage knob(10, 6, QImage::Format_RGB888);
    knob.fill(QColor(200, 100, 50));

    QVariantMap bag;
    {
        AxSlider designer;
        designer.initProperties();
        designer.setLinePicture(track);
        designer.setKnobPicture(knob);
        designer.setMaxValue(655);
        // The designer goes out of scope after writing, so only the bag carries its values
        // forward.
        designer.writeProperties(bag);
    }
    // Pictures are stored as byte arrays that begin with "BM".
    EXPECT_EQ(bag.value("LinePicture").toByteArray().left(2), "BM");
    EXPECT_EQ(bag.value("MaxValue").toInt(), 655);

    AxSlider slider;
    // Moving before loading checks that reading properties puts the knob back at the top.
    slider.moveKnobBy(30);
    slider.readProperties(bag);
    EXPECT_EQ(slider.size(), QSize(13, 60));
    EXPECT_EQ(slider.linePicture().pixelColor(5, 5), QColor(10, 20, 30));
    EXPECT_EQ(slider.knobPicture().size(), QSize(10, 6));
    EXPECT_EQ(slider.maxValue(), 655);
    EXPECT_EQ(slider.position(), 0);
    // (60 - 6) x 15 / 655 = 810 / 655, about 1.237 twips per unit, taken from the loaded pictures
    // and maximum.
    EXPECT_FLOAT_EQ(slider.twipsPerUnit(), (60 - 6) * 15.0f / 655);
    // The knob is centred: 13 x 15 / 2 - 10 x 15 / 2 = 97.5 - 75 = 22.5 twips.
    EXPECT_DOUBLE_EQ(slider.knobLeftTwips(), 13 * 15 / 2.0 - 10 * 15 / 2.0);
    // Loading clears the dirty state.
    EXPECT_FALSE(slider.isDirty());

    // The default maximum is not written at all.
    QVariantMap defaults;
    AxSlider plain;
    plain.initProperties();
    plain.writeProperties(defaults);
    EXPECT_FALSE(defaults.contains("MaxValue"));
    // Pictures are written even when they are the built-ins.
    EXPECT_TRUE(defaults.contains("KnobPicture"));
}

TEST(AxSlider, MissingOrDamagedStoredPropertiesFallBackToTheBuiltIns)
{
    AxSlider slider;
    // Each entry is unusable in a different way: bytes that do not decode, a string instead of
    // bytes, and a maximum of zero.
    slider.readProperties(
        {{"LinePicture", QByteArray("BM not really a bitmap")}, {"KnobPicture", QString("text")}, {"MaxValue", 0}});
    EXPECT_EQ(slider.size(), QSize(29, 193));
    // The knob falls back to exactly the built-in image.
    EXPECT_EQ(slider.knobPicture(), glissor::defaultKnobPicture());
    EXPECT_EQ(slider.maxValue(), 500);
}

} // namespace
