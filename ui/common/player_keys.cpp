/*
 * Turns key events into player actions from one ordered table, and prints the same table as help.
 * bindingFor() walks the bindings and their chords in table order, and the first chord that
 * matches decides. keyFor() adds the rule that auto-repeated presses count only for volume.
 * helpText() lays each binding's key names and meaning into two columns, then adds two lines for
 * keys the table does not hold.
 */
#include "ui/common/player_keys.h"

#include <QKeyEvent>

#include <array>

namespace {

// A key of 0 marks an unused slot in a binding's chord array.
struct Chord {
    int key = 0;
    Qt::KeyboardModifiers modifiers = Qt::NoModifier;
};

// Letters and +/- answer with or without Shift, since layouts differ on
// which of them need it; arrows do not, as Shift turns a skip into a seek.
struct Binding {
    PlayerKey action;
    const char* keys;
    const char* meaning;
    // Slots a binding leaves unfilled are value-initialised, with key 0 and no modifiers.
    std::array<Chord, 4> chords;
    bool anyShift = false;
};

// Order matters: the first match wins. Shift+Right skips Next, whose Right chord compares Shift
// and wants none, and lands on FastForward.
const std::array<Binding, 17> kBindings{{
    {PlayerKey::PlayPause, "Space", "play, or pause and resume",
     {{{Qt::Key_Space}, {Qt::Key_MediaTogglePlayPause}}}},
    {PlayerKey::Play, "Enter", "play", {{{Qt::Key_Return}, {Qt::Key_Enter, Qt::KeypadModifier}, {Qt::Key_MediaPlay}}}},
    {PlayerKey::Pause, "P", "pause and resume", {{{Qt::Key_P}, {Qt::Key_MediaPause}}}, true},
    {PlayerKey::Stop, "S", "stop", {{{Qt::Key_S}, {Qt::Key_MediaStop}}}, true},
    {PlayerKey::Next, "Right, N", "next track", {{{Qt::Key_Right}, {Qt::Key_N}, {Qt::Key_MediaNext}}}},
    {PlayerKey::Previous, "Left, B", "previous track", {{{Qt::Key_Left}, {Qt::Key_B}, {Qt::Key_MediaPrevious}}}},
    {PlayerKey::FastForward, "Shift+Right", "fast-forward while held", {{{Qt::Key_Right, Qt::ShiftModifier}}}},
    {PlayerKey::Rewind, "Shift+Left", "rewind while held", {{{Qt::Key_Left, Qt::ShiftModifier}}}},
    {PlayerKey::VolumeUp, "Up, +", "CD volume up",
     {{{Qt::Key_Up}, {Qt::Key_Plus}, {Qt::Key_Equal}, {Qt::Key_Plus, Qt::KeypadModifier}}},
     true},
    {PlayerKey::VolumeDown, "Down, -", "CD volume down",
     {{{Qt::Key_Down}, {Qt::Key_Minus}, {Qt::Key_Minus, Qt::KeypadModifier}}},
     true},
    {PlayerKey::Edit, "E", "edit the disc's names", {{{Qt::Key_E}}}, true},
    {PlayerKey::Program, "G", "program the play order", {{{Qt::Key_G}}}, true},
    {PlayerKey::About, "F1", "about the player", {{{Qt::Key_F1}}}},
    {PlayerKey::Minimise, "M", "minimise", {{{Qt::Key_M}}}, true},
    {PlayerKey::Tray, "T", "to the tray", {{{Qt::Key_T}}}, true},
    {PlayerKey::Remote, "R", "to the tray, with the remote control", {{{Qt::Key_R}}}, true},
    {PlayerKey::Quit, "Ctrl+Q", "quit", {{{Qt::Key_Q, Qt::ControlModifier}}}},
}};

// Keypad keys keep their flag, so a chord names it where it matters.
constexpr Qt::KeyboardModifiers kChordModifiers =
    Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier | Qt::KeypadModifier;

bool matches(const Binding& binding, const Chord& chord, int key, Qt::KeyboardModifiers modifiers)
{
    // Empty slots never match, even for an event whose key is 0.
    if (chord.key == 0 || chord.key != key)
        return false;
    Qt::KeyboardModifiers mask = kChordModifiers;
    if (binding.anyShift)
        mask &= ~Qt::KeyboardModifiers(Qt::ShiftModifier);
    // Media keys come from remote controls and keyboards' extra rows, with
    // whatever modifiers happen to be held.
    if (key >= Qt::Key_MediaPlay && key <= Qt::Key_MediaLast)
        mask = Qt::NoModifier;
    // Only the masked modifiers must agree. Ctrl+S does not stop, because Ctrl stays in the mask;
    // keypad Enter matches through its own chord, which carries KeypadModifier.
    return (modifiers & mask) == (chord.modifiers & mask);
}

std::optional<PlayerKey> bindingFor(int key, Qt::KeyboardModifiers modifiers)
{
    for (const Binding& binding : kBindings)
        for (const Chord& chord : binding.chords)
            if (matches(binding, chord, key, modifiers))
                return binding.action;
    return std::nullopt;
}

} // namespace

namespace player_keys {

std::optional<PlayerKey> keyFor(const QKeyEvent& event)
{
    const std::optional<PlayerKey> action = bindingFor(event.key(), event.modifiers());
    // A held Space or Right would otherwise repeat its action. Rewind and fast-forward run from
    // the press to the release, so they need no repeats.
    if (action && event.isAutoRepeat() && *action != PlayerKey::VolumeUp && *action != PlayerKey::VolumeDown)
        return std::nullopt;
    return action;
}

QString helpText()
{
    const auto line = [](const char* keys, const char* meaning) {
        // A width of -23 left-aligns the keys in 23 characters: "Space" is followed by 18 spaces,
        // then the meaning.
        return QStringLiteral("  %1%2\n").arg(QString::fromLatin1(keys), -23).arg(QString::fromLatin1(meaning));
    };
    QString text;
    for (const Binding& binding : kBindings)
        text += line(binding.keys, binding.meaning);
    // Keys handled outside the table still get a help line.
    text += line("Tab", "the next control; Space or Enter presses it");
    text += line("0-9", "the remote control's track keys");
    return text;
}

} // namespace player_keys
