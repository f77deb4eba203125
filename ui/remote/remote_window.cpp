/*
 * Builds the remote control window: picture keys from kPictures, a numbered keypad, tens keys, a
 * mode key, a track display and mode letters, all placed in twips converted to pixels. The window
 * only emits request signals. Clicks, digit keys and mapped player keys become signals that other
 * code acts on, and showKeypad applies the enabled state that a RemoteKeypad decides. load sizes,
 * places and resets the window on the first showRemote, and again after the close box has cleared
 * loaded_.
 */
#include "ui/remote/remote_window.h"

#include "display/segment_lcd.h"
#include "state/deck.h"
#include "state/setting_values.h"
#include "state/settings.h"
#include "state/settings_keys.h"
#include "ui/common/control_names.h"
#include "ui/common/dialog_titles.h"
#include "ui/common/player_keys.h"
#include "ui/common/screen_place.h"
#include "ui/common/show_in_front.h"
#include "ui/common/twips.h"
#include "ui/remote/remote_pictures.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScreen>
#include <QWindow>

#include <optional>

namespace {

using twips::Place;

// The window's outer size, in twips. The client height used by load is 2630 − 330 = 2300 twips.
constexpr int kWidth = 1305;
constexpr int kHeight = 2630;
// The part of the window's height that its small caption bar and frame
// take; the rest is the client area the controls are laid out in.
constexpr int kFrameHeight = 330;
// The gap passed to screen_place::bottomRight when no saved position is used.
constexpr int kBottomMargin = 400;
// The side of a square key, in twips. Keys step on a 240-twip grid, so neighbouring keys overlap
// by 15 twips.
constexpr int kKey = 255;

const QString kModeCaption = QStringLiteral("PM");
const QString kNormalLetters = QStringLiteral("N");

// What a screen reader calls the keys whose faces are pictures or bare
// numbers, and the two displays.
const QString kExitName = QStringLiteral("Exit");
const QString kMinimiseName = QStringLiteral("Minimize");
const QString kVolumeUpName = QStringLiteral("Volume Up");
const QString kVolumeDownName = QStringLiteral("Volume Down");
const QString kModeName = QStringLiteral("Play Mode");
const QString kTensPrefix = QStringLiteral("+");
const QString kTrackDisplayDescription = QStringLiteral("Track");
const QString kModeLettersDescription = QStringLiteral("Play mode");

struct PicPlace {
    RemoteWindow::PictureKey pic;
    RemoteGlyph glyph;
    Place place;
    const QString& name;
};

// One entry per picture key. build stores each button in pics_ at its PictureKey's index, which is
// where button() reads it from.
const std::array<PicPlace, 12> kPictures{{
    {RemoteWindow::PictureKey::Exit, RemoteGlyph::Exit, {0, 0, kKey, kKey}, kExitName},
    {RemoteWindow::PictureKey::Minimise, RemoteGlyph::Minimise, {240, 0, kKey, kKey}, kMinimiseName},
    {RemoteWindow::PictureKey::VolumeUp, RemoteGlyph::VolumeUp, {0, 240, 615, 135}, kVolumeUpName},
    {RemoteWindow::PictureKey::VolumeDown, RemoteGlyph::VolumeDown, {600, 240, 615, 135}, kVolumeDownName},
    {RemoteWindow::PictureKey::Previous, RemoteGlyph::Prev, {0, 1800, 375, kKey}, control_names::kPrevious},
    {RemoteWindow::PictureKey::Rewind, RemoteGlyph::Rewind, {360, 1800, kKey, kKey}, control_names::kRewind},
    {RemoteWindow::PictureKey::FastForward,
     RemoteGlyph::FastForward,
     {600, 1800, kKey, kKey},
     control_names::kFastForward},
    {RemoteWindow::PictureKey::Next, RemoteGlyph::Next, {840, 1800, 375, kKey}, control_names::kNext},
    {RemoteWindow::PictureKey::Eject, RemoteGlyph::Eject, {0, 2040, kKey, kKey}, control_names::kEject},
    {RemoteWindow::PictureKey::Stop, RemoteGlyph::Stop, {240, 2040, kKey, kKey}, control_names::kStop},
    {RemoteWindow::PictureKey::Pause, RemoteGlyph::Pause, {480, 2040, kKey, kKey}, control_names::kPause},
    {RemoteWindow::PictureKey::Play, RemoteGlyph::Play, {720, 2040, 495, kKey}, control_names::kPlay},
}};

QFont keypadFont()
{
    QFont font(QStringLiteral("Arial"));
    font.setPointSizeF(6);
    return font;
}

// The picture keys wear the keypad's dark face: their glyphs are drawn light
// for it.
const QString kKeyStyle =
    QStringLiteral("QPushButton, PictureButton { background: #2a2f38; color: #e1e6ec; border: 1px solid #4a505c; }"
                   "QPushButton:pressed, PictureButton:pressed { background: #3d4452; }"
                   "QPushButton:disabled, PictureButton:disabled { color: #5a606c; border-color: #353a44; }");

} // namespace

RemoteWindow::RemoteWindow(WindowAbilities abilities, QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::WindowStaysOnTopHint | Qt::WindowCloseButtonHint | Qt::WindowTitleHint
                          | Qt::CustomizeWindowHint),
      abilities_(abilities)
{
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::black);
    setPalette(p);
    // Mouse tracking delivers moves with no button pressed, which backgroundMouseMove relies on.
    setMouseTracking(true);
    build();
}

// The keys' look is a style sheet, for which the toolkit keeps a set of rules
// on every key. It is applied when the remote is first shown, so a player
// whose remote stays hidden holds none of them.
void RemoteWindow::setVisible(bool visible)
{
    // The style sheet is set only while it is empty, so later showings do not apply it again.
    if (visible && styleSheet().isEmpty())
        setStyleSheet(kKeyStyle);
    QWidget::setVisible(visible);
}

void RemoteWindow::build()
{
    // pled_ holds the track number and lmode_ holds the play-mode letters. Both sit on the top
    // row, between the Minimise key and the right edge.
    pled_ = new PictureBox(this);
    // The sunken frame also keeps the two digits inside the box.
    pled_->setBorderStyle(1);
    pled_->setGeometry(twips::toPixels(Place{840, 0, 375, 260}));
    pled_->setAccessibleDescription(kTrackDisplayDescription);
    lmode_ = new QLabel(this);
    lmode_->setGeometry(twips::toPixels(Place{480, 0, 345, 255}));
    lmode_->setFont(keypadFont());
    lmode_->setAlignment(Qt::AlignCenter);
    lmode_->setAccessibleDescription(kModeLettersDescription);
    QPalette modePalette = lmode_->palette();
    modePalette.setColor(QPalette::WindowText, QColor(250, 180, 60));
    lmode_->setPalette(modePalette);

    for (const PicPlace& entry : kPictures) {
        const QRect rect = twips::toPixels(entry.place);
        // The glyph is drawn 4 pixels smaller each way than its key, which leaves a margin inside
        // the key's border.
        auto* button = new PictureButton(remotePicture(entry.glyph, rect.size() - QSize(4, 4)), QString(), this);
        button->setGeometry(rect);
        // The keys never take focus, so key presses keep reaching this window's keyPressEvent.
        button->setFocusPolicy(Qt::NoFocus);
        button->setAccessibleName(entry.name);
        pics_[static_cast<int>(entry.pic)] = button;
    }

    auto keypadButton = [this](const QString& caption, const Place& place) {
        auto* button = new QPushButton(caption, this);
        button->setFont(keypadFont());
        button->setGeometry(twips::toPixels(place));
        button->setFocusPolicy(Qt::NoFocus);
        return button;
    };
    for (int n = 1; n < deck::kRemoteTrackKeys; ++n) {
        // Keys 1 onward fill rows of five starting at 360 twips down. Key 7 has column 1 and row
        // 1, so it lands at (240, 600).
        const int column = (n - 1) % 5;
        const int row = (n - 1) / 5;
        track_[n] = keypadButton(QString::number(n), {column * 240, 360 + row * 240, kKey, kKey});
        track_[n]->setAccessibleName(control_names::track(n));
    }
    track_[0] = keypadButton(QStringLiteral("0"), {390, 1560, 410, kKey});
    for (int i = 0; i < deck::kRemoteTensKeys; ++i) {
        const int n = 20 + 10 * i;
        // Tens keys show 20, 30, 40 and so on. The first three share the row at 1320. Any key from
        // index 3 on is placed at (0, 1560), to the left of the wide 0 key.
        const Place place = i < 3 ? Place{i * 390, 1320, 390, kKey} : Place{0, 1560, 390, kKey};
        tens_[i] = keypadButton(QString::number(n), place);
        tens_[i]->setAccessibleName(kTensPrefix + QString::number(n));
        connect(tens_[i], &QPushButton::clicked, this, [this, n] { tensKeyClicked(n); });
    }
    // The clicks are connected only after key 0 has been created, since track_[0] is set after the
    // numbered loop.
    for (int k = 0; k < deck::kRemoteTrackKeys; ++k)
        connect(track_[k], &QPushButton::clicked, this, [this, k] { trackKeyClicked(k); });
    mode_ = keypadButton(kModeCaption, {780, 1560, 430, kKey});
    mode_->setAccessibleName(kModeName);
    connectKeys();
}

// Every key's click becomes the request it stands for.
void RemoteWindow::connectKeys()
{
    connect(&button(PictureKey::Exit), &PictureButton::leftClicked, this, &RemoteWindow::exitRequested);
    connect(&button(PictureKey::Minimise), &PictureButton::leftClicked, this, &RemoteWindow::minimiseRequested);
    connect(&button(PictureKey::VolumeUp), &PictureButton::leftClicked, this, &RemoteWindow::volumeUpRequested);
    connect(&button(PictureKey::VolumeDown), &PictureButton::leftClicked, this, &RemoteWindow::volumeDownRequested);

    connect(mode_, &QPushButton::clicked, this, &RemoteWindow::modeCycleRequested);
    auto onClick = [this](PictureKey which, void (RemoteWindow::*request)()) {
        connect(&button(which), &PictureButton::leftClicked, this, request);
    };
    onClick(PictureKey::Previous, &RemoteWindow::previousRequested);
    onClick(PictureKey::Rewind, &RemoteWindow::rewindRequested);
    onClick(PictureKey::FastForward, &RemoteWindow::fastForwardRequested);
    onClick(PictureKey::Next, &RemoteWindow::nextRequested);
    onClick(PictureKey::Eject, &RemoteWindow::ejectRequested);
    onClick(PictureKey::Pause, &RemoteWindow::pauseRequested);
    onClick(PictureKey::Play, &RemoteWindow::playRequested);
    onClick(PictureKey::Stop, &RemoteWindow::stopRequested);
}

// Every load repeats the full setup: fixed size, track display container, refresh, placement,
// top-most, mode letters reset to "N" and keypad reset. loaded_ is set only at the end.
void RemoteWindow::load()
{
    const int clientHeight = twips::toPixels(kHeight - kFrameHeight);
    setFixedSize(twips::toPixels(kWidth), clientHeight);
    setWindowTitle(dialog_titles::kRemote);
    if (remoteLcd_) {
        remoteLcd_->setContainer(pled_);
        remoteLcd_->setAutoSize(1);
    }
    refreshTrackDisplay();
    placeOnScreen();
    makeTopMost();
    lmode_->setText(kNormalLetters);
    updateRemoteButtons();
    loaded_ = true;
}

void RemoteWindow::placeOnScreen()
{
    using namespace setting_keys;
    // Without placement, the window stays where the window system puts it.
    if (!abilities_.placement)
        return;
    // The saved position is used only when its flag is true. The leading number of each setting is
    // taken as twips.
    if (flagOnlyIfTrue(getSetting(kSaveRemotePos, kFalse))) {
        move(twips::toPixels(static_cast<int>(leadingNumber(getSetting(kPositionRX)))),
             twips::toPixels(static_cast<int>(leadingNumber(getSetting(kPositionRY)))));
        return;
    }
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    // The default position fits the full window height, frame included, into the screen's
    // bottom-right corner.
    move(screen_place::bottomRight(screen->geometry(), QSize(twips::toPixels(kWidth), twips::toPixels(kHeight)),
                                   twips::toPixels(kBottomMargin)));
}

void RemoteWindow::makeTopMost()
{
    // windowHandle is null before the native window exists. Until then the WindowStaysOnTopHint
    // given in the constructor is what applies.
    if (QWindow* window = windowHandle())
        window->setFlag(Qt::WindowStaysOnTopHint, true);
}

void RemoteWindow::showRemote()
{
    if (!loaded_)
        load();
    showInFront(*this, abilities_);
}

void RemoteWindow::refreshTrackDisplay()
{
    emit trackDisplayRefreshRequested();
}

void RemoteWindow::updateRemoteButtons()
{
    // The keys return to their normal state, so a tens key pressed and left
    // alone is over: a stop, an eject or the next disc must not add it to
    // the next key.
    emit keypadResetRequested();
}

void RemoteWindow::keyPressEvent(QKeyEvent* event)
{
    const int key = event->key();
    // A digit is taken only with no modifier other than the keypad one. Key_7 and keypad 7 click
    // track_[7], while Shift+7 falls through to player_keys.
    if (key >= Qt::Key_0 && key <= Qt::Key_9 && !(event->modifiers() & ~Qt::KeypadModifier)) {
        // A disabled key ignores the click, as it ignores the mouse.
        track_[key - Qt::Key_0]->click();
        return;
    }
    const std::optional<PlayerKey> action = player_keys::keyFor(*event);
    if (!action) {
        QWidget::keyPressEvent(event);
        return;
    }
    const auto press = [this](PictureKey which) { button(which).click(); };
    switch (*action) {
    // PlayPause emits its own request, but only while Play is enabled. The other cases go through
    // click(), which a disabled key ignores.
    case PlayerKey::PlayPause:
        if (button(PictureKey::Play).isEnabled())
            emit playPauseRequested();
        break;
    case PlayerKey::Play:
        press(PictureKey::Play);
        break;
    case PlayerKey::Pause:
        press(PictureKey::Pause);
        break;
    case PlayerKey::Stop:
        press(PictureKey::Stop);
        break;
    case PlayerKey::Next:
        press(PictureKey::Next);
        break;
    case PlayerKey::Previous:
        press(PictureKey::Previous);
        break;
    case PlayerKey::FastForward:
        press(PictureKey::FastForward);
        break;
    case PlayerKey::Rewind:
        press(PictureKey::Rewind);
        break;
    case PlayerKey::VolumeUp:
        press(PictureKey::VolumeUp);
        break;
    case PlayerKey::VolumeDown:
        press(PictureKey::VolumeDown);
        break;
    case PlayerKey::Minimise:
        press(PictureKey::Minimise);
        break;
    case PlayerKey::Quit:
        press(PictureKey::Exit);
        break;
    case PlayerKey::Edit:
    case PlayerKey::Program:
    case PlayerKey::About:
    case PlayerKey::Tray:
    // Keys this window does not act on go to the base class unchanged.
    case PlayerKey::Remote:
        QWidget::keyPressEvent(event);
        break;
    }
}

void RemoteWindow::tensKeyClicked(int n)
{
    emit tensKeyPressed(n);
}

void RemoteWindow::trackKeyClicked(int k)
{
    emit trackKeyPressed(k);
}

// The transport flag enables or disables seven picture keys together. Exit, Minimise, the volume
// keys and Eject are left as they are.
void RemoteWindow::showKeypad(const RemoteKeypad& keypad)
{
    const RemoteKeys& keys = keypad.keys();
    for (PictureKey pic : {PictureKey::Next, PictureKey::Previous, PictureKey::FastForward, PictureKey::Rewind,
                           PictureKey::Stop, PictureKey::Pause, PictureKey::Play})
        button(pic).setEnabled(keys.transport);
    for (int n = 0; n < deck::kRemoteTrackKeys; ++n)
        track_[n]->setEnabled(keys.track[n]);
    for (QPushButton* key : tens_)
        key->setEnabled(keys.tens);
    tensOffset_ = keypad.tensOffset();
}

void RemoteWindow::backgroundMouseMove(double code)
{
    // The code compared is the x position of a mouse move over the bare background, as
    // mouseMoveEvent passes it.
    if (code == deck::kTrayLeftDoubleClick)
        emit restoreRequested();
}

void RemoteWindow::mouseMoveEvent(QMouseEvent* event)
{
    if (!childAt(event->position().toPoint()))
        backgroundMouseMove(event->position().x());
}

void RemoteWindow::mousePressEvent(QMouseEvent* event)
{
    // A press on the background starts a system move, so the remote is dragged by its face. A
    // press on a key is left to the key.
    if (childAt(event->position().toPoint()))
        return;
    if (QWindow* window = windowHandle())
        window->startSystemMove();
}

void RemoteWindow::closeEvent(QCloseEvent* event)
{
    // The close box unloads the window; it is loaded again when next shown.
    event->accept();
    // With loaded_ cleared, the next showRemote runs load again, placing the window anew and
    // resetting the keypad.
    loaded_ = false;
}

void RemoteWindow::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Each showing, and each activation below, re-asserts top-most and asks for the track display
    // to be redrawn.
    makeTopMost();
    refreshTrackDisplay();
}

void RemoteWindow::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) {
        makeTopMost();
        refreshTrackDisplay();
    }
}
