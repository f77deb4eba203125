/*
 * Builds the borderless deck window from fixed twip layouts, turns clicks, drags and keys on its
 * controls into the signals declared for it, and keeps a few pieces of chrome itself. The
 * constructor builds the panel, track grid and transport images, adds the control strip, then
 * wires each control to a signal, sets the Tab chain and creates the focus mark. chainFocus and
 * connectControls dereference every control pointer, so they must run after all the builders. An
 * application-wide event filter sees every key meant for this window first: Space or Enter presses
 * the focused control, Escape hands focus back to the deck, and other keys go through player_keys
 * to keyPressed. The two volume sliders are made separately by createSliders, held in unique
 * pointers and dropped by the destructor.
 */
#include "ui/main/main_window.h"

#include "slider/host/ax_slider_host.h"
#include "slider/host/glissor_registration.h"
#include "slider/host/slider_loader.h"
#include "state/player_state.h"
#include "ui/common/control_names.h"
#include "ui/common/deck_fonts.h"
#include "ui/common/window_ability_tips.h"
#include "ui/main/deck_access.h"
#include "ui/main/focus_mark.h"
#include "ui/main/main_layout.h"
#include "ui/main/main_texts.h"
#include "ui/main/slider_pictures.h"
#include "ui/main/volume_slider_access.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWindow>

#include <array>
#include <cmath>
#include <utility>
#include <optional>
#include <vector>

namespace {

// Builds a font of the deck's panel family at a fractional point size; sizes such as 6.75 need
// setPointSizeF, since an integer size would round them.
QFont panelFont(double points, bool bold = false)
{
    QFont font(deck_fonts::kPanelFont);
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

// The indicators 0..5 choose what the displays show, one of a group; the
// mode indicators switch a mode on and off; Stop and Pause only show state.
HotLabel::Access indicatorAccess(int index)
{
    switch (index) {
    case deck::kRepeatLabel:
    case deck::kOneLabel:
    case deck::kShuffleLabel:
    case deck::kProgramLabel:
        return HotLabel::Access::CheckBox;
    case deck::kStopLabel:
    case deck::kPauseLabel:
        return HotLabel::Access::Lamp;
    default:
        return HotLabel::Access::Option;
    }
}

// By Transport, left to right.
const std::array<QString, 8> kTransportNames{
    control_names::kEject,    control_names::kStop,   control_names::kPlay,        control_names::kPause,
    control_names::kPrevious, control_names::kRewind, control_names::kFastForward, control_names::kNext,
};

} // namespace

MainWindow::MainWindow(PlayerState& state, WindowAbilities abilities, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint), state_(state), abilities_(abilities)
{
    installDeckAccess();
    setWindowTitle(QStringLiteral("Quillon"));
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Only the size of the layout rectangle is used, and the window can never be resized; at 15
    // twips to the pixel this comes to 418 x 143, as the tests expect.
    const QRect size = twips::toPixels(main_layout::kWindow);
    setFixedSize(size.size());

    // The builders fill the label, grid and transport arrays, which start out null, so they must
    // run before the strip is wired and before connectControls and chainFocus read those arrays.
    buildPanel();
    buildTrackGrid();
    buildTransport();

    strip_ = new ControlStrip(state_, this);
    strip_->setGeometry(twips::toPixels(main_layout::kControlStrip));
    connect(strip_, &ControlStrip::captionClicked, this, &MainWindow::stripClicked);
    // Without keep-above support the TOP caption is disabled and given a tip, and stripClicked
    // also ignores Top in that case, so even a click that still arrives changes nothing.
    if (!abilities_.keepAbove) {
        HotLabel& top = strip_->caption(static_cast<int>(StripButton::Top));
        top.setEnabled(false);
        top.setToolTip(window_ability_tips::kNoKeepAbove);
    }
    connectControls();
    chainFocus();
    // The focus mark is made before the filter is installed, because eventFilter reads focusMark_
    // for Escape without checking it for null.
    focusMark_ = new FocusMark(state_, this);
    // The deck itself holds the focus to begin with, so Space plays rather
    // than pressing the first control Tab would reach; a click on the
    // background takes it back there.
    setFocusPolicy(Qt::ClickFocus);
    setFocus();

    // Keys typed anywhere in the window reach its handler first.
    qApp->installEventFilter(this);
}

MainWindow::~MainWindow()
{
    // The filter sits on the application object, which outlives this window, so it has to be
    // removed here or key events would still be routed to a destroyed object.
    qApp->removeEventFilter(this);
    // The slider controls belong to this window and go with it.
    mvolSlider_.reset();
    volSlider_.reset();
}

void MainWindow::buildPanel()
{
    pmain_ = new QWidget(this);
    pmain_->setGeometry(twips::toPixels(main_layout::kDisplayPanel));

    boardBox_ = new PictureBox(this);
    boardBox_->setGeometry(twips::toPixels(main_layout::kBoardBox));
    boardBox_->setAccessibleDescription(main_texts::kBoardDescription);
    pld_ = new PictureBox(this);
    pld_->setGeometry(twips::toPixels(main_layout::kTimeDisplay));
    pld_->setAccessibleDescription(main_texts::kTimeDisplayDescription);

    // kIndicators and main_layout::kIndicators share the label index, so index i gives the
    // caption, the place and the role (through indicatorAccess) together.
    for (int i = 0; i < deck::kLabelCount; ++i) {
        auto* label = new HotLabel(main_texts::kIndicators[i], this);
        label->setFont(panelFont(6));
        label->setGeometry(twips::toPixels(main_layout::kIndicators[i]));
        label->setAccess(indicatorAccess(i));
        labels_[i] = label;
    }
    // Drives are numbered 1..kDriveIndicators and stored under that same number, so drives_ has
    // one slot more than there are drives and slot 0 stays null; kDriveIndicatorPlaces is read
    // from index 1 in the same way.
    for (int i = 1; i <= deck::kDriveIndicators; ++i) {
        auto* label = new HotLabel(QString::number(i), this);
        label->setFont(panelFont(6, true));
        label->setAlignment(Qt::AlignCenter);
        label->setGeometry(twips::toPixels(main_layout::kDriveIndicatorPlaces[i]));
        label->setAccess(HotLabel::Access::Button);
        label->setAccessibleName(main_texts::kDriveTipPrefix + QString::number(i));
        // The tip is set again on each hover, with the same text as the accessible name: drive 3
        // gives "CD Drive3", with no space.
        connect(label, &HotLabel::hovered, this,
                [label, i] { label->setToolTip(main_texts::kDriveTipPrefix + QString::number(i)); });
        drives_[i] = label;
    }

    artist_ = new HotLabel(QString(), this);
    artist_->setFont(panelFont(6.75));
    artist_->setGeometry(twips::toPixels(main_layout::kArtistLine));
    artist_->setAccess(HotLabel::Access::Button);
    // The VOL caption is right-aligned so that it ends next to the readout, which starts with its
    // placeholder text.
    label3_ = new HotLabel(main_texts::kVol, this);
    label3_->setFont(panelFont(6.75));
    label3_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label3_->setGeometry(twips::toPixels(main_layout::kVolumeCaption));
    lvol_ = new HotLabel(main_texts::kVolumePlaceholder, this);
    lvol_->setFont(panelFont(6.75));
    lvol_->setGeometry(twips::toPixels(main_layout::kVolumeReadout));
}

void MainWindow::buildTrackGrid()
{
    picture1_ = new QWidget(this);
    picture1_->setGeometry(twips::toPixels(main_layout::kLogoBox));
    // Auto-fill with a black window colour paints the grid area solid, instead of letting the
    // window's back picture show through behind the numbers.
    picture1_->setAutoFillBackground(true);
    QPalette p = picture1_->palette();
    p.setColor(QPalette::Window, Qt::black);
    picture1_->setPalette(p);

    // The logo box is split five cells across, each a fifth of the box in twips; cell k goes to
    // column k % 5 and row k / 5, so k = 7 lands in column 2, row 1 and shows "8". Positions are
    // relative to picture1_, which is each label's parent.
    const int width = main_layout::kLogoBox.width / 5;
    const int height = main_layout::kLogoBox.height / 5;
    for (int k = 0; k < deck::kGridSize; ++k) {
        auto* label = new HotLabel(QString::number(k + 1), picture1_);
        label->setFont(panelFont(7, true));
        label->setAlignment(Qt::AlignCenter);
        label->setGeometry(twips::toPixels({(k % 5) * width, (k / 5) * height, width, height}));
        label->setAccess(HotLabel::Access::Button);
        label->setAccessibleName(control_names::track(k + 1));
        trackNumbers_[k] = label;
    }
}

void MainWindow::buildTransport()
{
    for (int i = 0; i < 8; ++i) {
        auto* image = new TransportImage(this);
        // All the images share one top, width and height; only the left edge changes, read from
        // kTransportLefts in Transport order.
        image->setGeometry(twips::toPixels({main_layout::kTransportLefts[i], main_layout::kTransportTop,
                                            main_layout::kTransportWidth, main_layout::kTransportHeight}));
        image->setAccessibleName(kTransportNames[i]);
        // Hovering any transport image darkens the strip's highlights.
        connect(image, &TransportImage::hovered, this, &MainWindow::darkenButtons);
        transports_[i] = image;
    }
}

bool MainWindow::createSliders(QString* error)
{
    // The library registers itself the first time; the controls then come
    // from what the classes tree names (the loader still falls back to the
    // library beside the program should registration fail).
    glissor::ensureRegistered(glissor::SliderLoader::defaultFallbackDirectories());
    glissor::SliderLoader loader;
    // The second slider is tried only if the first was made, so loader.error() always describes
    // the first failure.
    mvolSlider_ = loader.create(this, storedSliderProperties());
    if (mvolSlider_)
        volSlider_ = loader.create(this, storedSliderProperties());
    // On any failure both pointers are cleared, so the window never keeps just one slider and both
    // accessors return null.
    if (!mvolSlider_ || !volSlider_) {
        if (error)
            *error = loader.error();
        mvolSlider_.reset();
        volSlider_.reset();
        return false;
    }
    // Only the top-left corner of each layout rectangle is used; each slider widget keeps its own
    // size.
    mvolSlider_->widget()->move(twips::toPixels(main_layout::kMasterVolumeSlider).topLeft());
    volSlider_->widget()->move(twips::toPixels(main_layout::kCdVolumeSlider).topLeft());
    for (const glissor::AxSliderHost* host : {mvolSlider_.get(), volSlider_.get()})
        connect(host, &glissor::AxSliderHost::sliderIsMoving, this, [host] { reportSliderLevel(*host); });
    return true;
}

void MainWindow::connectControls()
{
    for (int i = 0; i < deck::kLabelCount; ++i)
        connect(labels_[i], &HotLabel::clicked, this, [this, i] { emit labelCommandRequested(i); });
    for (int k = 0; k < deck::kGridSize; ++k)
        connect(trackNumbers_[k], &HotLabel::clicked, this, [this, k] { emit trackNumberClicked(k); });
    for (int i = 1; i <= deck::kDriveIndicators; ++i)
        connect(drives_[i], &HotLabel::clicked, this, [this, i] { emit driveChosen(i); });
    connect(artist_, &HotLabel::clicked, this, &MainWindow::artistLineClicked);
    // A press on the board emits only for the right button, while a double click emits whichever
    // button made it.
    connect(boardBox_, &PictureBox::mousePressed, this, [this](Qt::MouseButton button, QPoint) {
        if (button == Qt::RightButton)
            emit messageBoardRightClicked();
    });
    connect(boardBox_, &PictureBox::doubleClicked, this,
            [this](Qt::MouseButton, QPoint) { emit messageBoardDoubleClicked(); });
    connect(pld_, &PictureBox::doubleClicked, this,
            [this](Qt::MouseButton, QPoint) { emit timeDisplayDoubleClicked(); });

    // Helper that forwards one transport image's click straight to an argument-less signal of this
    // window, given as a member pointer.
    auto onClick = [this](Transport which, void (MainWindow::*request)()) {
        connect(&transport(which), &TransportImage::clicked, this, request);
    };
    onClick(Transport::BEject, &MainWindow::ejectRequested);
    onClick(Transport::BPlay, &MainWindow::playRequested);
    onClick(Transport::BPause, &MainWindow::pauseRequested);
    onClick(Transport::BPrev, &MainWindow::previousRequested);
    onClick(Transport::BNext, &MainWindow::nextRequested);
    onClick(Transport::BStop, &MainWindow::stopRequested);
    // Fast-forward and rewind react to press and release instead of click, so they step for as
    // long as the image is held down; releasing either one emits holdReleased.
    connect(&transport(Transport::BFF), &TransportImage::pressed, this, &MainWindow::fastForwardHeld);
    connect(&transport(Transport::BRR), &TransportImage::pressed, this, &MainWindow::rewindHeld);
    for (Transport held : {Transport::BFF, Transport::BRR})
        connect(&transport(held), &TransportImage::released, this, &MainWindow::holdReleased);
}

// Tab walks the transport first, then the panel's indicators, the track
// grid, the drives and the strip, as a hand moves over a deck.
void MainWindow::chainFocus()
{
    std::vector<QWidget*> chain;
    for (TransportImage* image : transports_)
        chain.push_back(image);
    // Stop and Pause only show the state: nothing to press.
    for (int i = 0; i < deck::kLabelCount; ++i)
        if (i != deck::kStopLabel && i != deck::kPauseLabel)
            chain.push_back(labels_[i]);
    for (HotLabel* number : trackNumbers_)
        chain.push_back(number);
    for (int i = 1; i <= deck::kDriveIndicators; ++i)
        chain.push_back(drives_[i]);
    chain.push_back(artist_);
    for (int i = 0; i < ControlStrip::kCaptions; ++i)
        chain.push_back(&strip_->caption(i));
    for (int k = 0; k < 4; ++k)
        chain.push_back(&strip_->arrow(k));
    // TabFocus lets these controls take focus from Tab but not from a click, so clicking them
    // leaves the focus with the deck.
    for (QWidget* control : chain)
        control->setFocusPolicy(Qt::TabFocus);
    // setTabOrder links neighbours pair by pair, so Tab runs from the last transport image to the
    // first indicator and so on to the fourth arrow.
    for (std::size_t i = 1; i < chain.size(); ++i)
        setTabOrder(chain[i - 1], chain[i]);
}

void MainWindow::setIndicatorColour(int index, int32_t colour)
{
    HotLabel& label = *labels_[index];
    label.setTextColour(colour);
    // Lit only when the colour equals state_.brightColor exactly; any other colour reads as unlit.
    label.setLit(colour == state_.brightColor);
}

void MainWindow::setBackPicture(const QImage& picture)
{
    back_ = picture;
    update();
}

void MainWindow::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // WA_OpaquePaintEvent is set, so this handler must cover every pixel; the black fill covers
    // whatever a smaller or null picture leaves.
    painter.fillRect(rect(), Qt::black);
    // Drawn unscaled from the top-left corner, as themes are made for it.
    if (!back_.isNull())
        painter.drawImage(0, 0, back_);
}

void MainWindow::setTopMost(int insertAfter)
{
    // Only kTopMost turns the flag on, and only with keep-above ability; kNotTopMost or any other
    // value turns it off.
    const bool on = insertAfter == kTopMost && abilities_.keepAbove;
    topMost_ = on;
    // Once the native window exists its flag is changed there, which avoids QWidget::setWindowFlag
    // hiding a shown widget; before that, the widget flag is stored for when the window is
    // created.
    if (QWindow* window = windowHandle()) {
        window->setFlag(Qt::WindowStaysOnTopHint, on);
        return;
    }
    setWindowFlag(Qt::WindowStaysOnTopHint, on);
}

QString MainWindow::topCaption() const
{
    return const_cast<MainWindow*>(this)->strip_->caption(static_cast<int>(StripButton::Top)).text();
}

void MainWindow::setTopCaption(const QString& caption)
{
    strip_->caption(static_cast<int>(StripButton::Top)).setText(caption);
}

void MainWindow::stripClicked(int index)
{
    switch (static_cast<StripButton>(index)) {
    case StripButton::Exit:
        emit exitRequested();
        break;
    case StripButton::Edit:
        emit editRequested();
        break;
    case StripButton::Prog:
        emit programRequested();
        break;
    case StripButton::Tray:
        emit trayRequested();
        break;
    case StripButton::Remote:
        emit remoteRequested();
        break;
    case StripButton::Min:
        // Minimising is done here without a signal; changeEvent then emits minimised.
        showMinimized();
        break;
    case StripButton::Top:
        // The caption would claim a state the window system does not give.
        if (!abilities_.keepAbove)
            break;
        // The caption, not topMost_, drives the toggle: "TOP" turns it on and shows "NOR", "NOR"
        // turns it off and shows "TOP", and any other text does nothing.
        if (topCaption() == main_texts::kTopCaption) {
            setTopMost(kTopMost);
            setTopCaption(main_texts::kNormalCaption);
        } else if (topCaption() == main_texts::kNormalCaption) {
            setTopMost(kNotTopMost);
            setTopCaption(main_texts::kTopCaption);
        }
        break;
    case StripButton::Logo:
        emit aboutRequested();
        break;
    }
}

void MainWindow::backgroundMouseMove(int code)
{
    switch (code) {
    case deck::kTrayLeftButtonDown:
        emit trackMenuRequested();
        break;
    case deck::kTrayRightButtonDown:
        emit popMenuRequested();
        break;
    case deck::kTrayLeftDoubleClick:
        emit restoreRequested();
        break;
    default:
        break;
    }
    // The strip is darkened on every call, whether or not the code was a tray code.
    darkenButtons();
}

void MainWindow::keyPressed(PlayerKey action)
{
    using Request = void (MainWindow::*)();
    // Keys that map to exactly one signal are looked up here; calling the member pointer emits
    // that signal, since a Qt signal is an ordinary member function.
    static const std::array<std::pair<PlayerKey, Request>, 13> kRequests{{
        {PlayerKey::PlayPause, &MainWindow::playPauseRequested},
        {PlayerKey::Play, &MainWindow::playRequested},
        {PlayerKey::Pause, &MainWindow::pauseRequested},
        {PlayerKey::Stop, &MainWindow::stopRequested},
        {PlayerKey::Next, &MainWindow::nextRequested},
        {PlayerKey::Previous, &MainWindow::previousRequested},
        {PlayerKey::VolumeUp, &MainWindow::volumeUpRequested},
        {PlayerKey::VolumeDown, &MainWindow::volumeDownRequested},
        {PlayerKey::Edit, &MainWindow::editRequested},
        {PlayerKey::Program, &MainWindow::programRequested},
        {PlayerKey::About, &MainWindow::aboutRequested},
        {PlayerKey::Tray, &MainWindow::trayRequested},
        {PlayerKey::Quit, &MainWindow::exitRequested},
    }};
    for (const auto& [key, request] : kRequests)
        if (key == action) {
            (this->*request)();
            return;
        }
    switch (action) {
    case PlayerKey::Rewind:
        // heldByKey_ marks this hold as started from the keyboard, so eventFilter ends it when the
        // arrow is released; a hold made with the mouse ends through the image's released signal
        // instead.
        heldByKey_ = true;
        emit rewindHeld();
        break;
    case PlayerKey::FastForward:
        heldByKey_ = true;
        emit fastForwardHeld();
        break;
    case PlayerKey::Minimise:
        showMinimized();
        break;
    case PlayerKey::Remote:
        // Remote emits trayRequested first and remoteRequested second, and connected receivers see
        // them in that order.
        emit trayRequested();
        emit remoteRequested();
        break;
    default:
        break;
    }
}

void MainWindow::mouseMoveEvent(QMouseEvent* event)
{
    // Controls that do not react to hovering must not pass for background.
    const QPoint at = event->position().toPoint();
    if (childAt(at))
        return;
    // The x position, rounded to the nearest pixel, becomes the code; for example x = 12.6 gives
    // 13.
    backgroundMouseMove(static_cast<int>(std::lround(event->position().x())));
}

void MainWindow::mousePressEvent(QMouseEvent* event)
{
    if (childAt(event->position().toPoint()))
        return;
    // A press of any button on the background starts a system move, which is how the frameless
    // window is dragged; before a native window exists the press does nothing.
    if (QWindow* window = windowHandle())
        window->startSystemMove();
}

void MainWindow::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (!childAt(event->position().toPoint()))
        emit themeRequested();
}

void MainWindow::changeEvent(QEvent* event)
{
    // The base handler runs first. minimised is then emitted on every state change that leaves the
    // window minimised, whether the Min caption, a key or the window system caused it.
    QWidget::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange && isMinimized())
        emit minimised();
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    // Every close is accepted, and unloading is emitted afterwards while the window still exists.
    event->accept();
    emit unloading();
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event)
{
    // Only key presses and releases are handled here; every other event passes on untouched.
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease)
        return false;
    auto* widget = qobject_cast<QWidget*>(watched);
    // Keys aimed at widgets of other top-level windows, such as dialogs, are left to those
    // windows.
    if (!widget || widget->window() != this)
        return false;
    auto* key = static_cast<QKeyEvent*>(event);
    // Space and Enter on a marked control are consumed before any player shortcut, so they never
    // reach keyPressed.
    if (pressFocusedControl(key))
        return true;
    // Escape is taken only while a control is marked, and it hands focus back to the deck itself;
    // otherwise Escape goes on to be checked as a player key.
    if (key->key() == Qt::Key_Escape && focusMark_->target()) {
        setFocus(Qt::OtherFocusReason);
        return true;
    }
    if (event->type() == QEvent::KeyRelease) {
        // The arrow's release ends a hold, whether Shift is still down or not.
        const bool arrow = key->key() == Qt::Key_Left || key->key() == Qt::Key_Right;
        // A release ends the hold only if a key started it, the key is Left or Right, and the
        // release is not auto-repeat. Auto-repeat sends release and press pairs while the key
        // stays down, and those must not end the hold.
        if (!heldByKey_ || !arrow || key->isAutoRepeat())
            return false;
        heldByKey_ = false;
        emit holdReleased();
        return true;
    }
    // Presses that map to no player key pass through to the focused widget.
    const std::optional<PlayerKey> action = player_keys::keyFor(*key);
    if (!action)
        return false;
    keyPressed(*action);
    return true;
}

bool MainWindow::pressFocusedControl(QKeyEvent* event)
{
    QWidget* control = focusMark_ ? focusMark_->target() : nullptr;
    const int key = event->key();
    if (!control || (key != Qt::Key_Space && key != Qt::Key_Return && key != Qt::Key_Enter))
        return false;
    // Auto-repeats are swallowed, so a held key gives one press and one release instead of a
    // stream of clicks.
    if (event->isAutoRepeat())
        return true;
    const bool down = event->type() == QEvent::KeyPress;
    const QPointF centre = QRectF(control->rect()).center();
    // The press lists the left button as held and the release lists none, as a real mouse does.
    QMouseEvent click(down ? QEvent::MouseButtonPress : QEvent::MouseButtonRelease, centre,
                      control->mapToGlobal(centre), Qt::LeftButton, down ? Qt::LeftButton : Qt::NoButton,
                      Qt::NoModifier);
    // sendEvent delivers the event at once, so the control's own press and release handlers run as
    // they would for a click at its centre.
    QApplication::sendEvent(control, &click);
    return true;
}

bool MainWindow::boardFinished(DotMatrixBoard&, DisplayError*)
{
    // The board's effects need no follow-up here.
    return true;
}
