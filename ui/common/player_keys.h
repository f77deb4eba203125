#pragma once
// The player's keyboard: which key asks for what in the deck and the remote,
// and the list the help text shows. One table serves all of them, so a key
// documented is a key that works.
#include <QString>

#include <optional>

class QKeyEvent;

enum class PlayerKey {
    PlayPause,
    Play,
    Pause,
    Stop,
    Next,
    Previous,
    // Held: the press starts stepping, the release of the key ends it.
    Rewind,
    FastForward,
    VolumeUp,
    VolumeDown,
    Edit,
    Program,
    About,
    Minimise,
    Tray,
    Remote,
    Quit,
};

namespace player_keys {

// Auto-repeated presses count only for the volume, which may keep moving.
std::optional<PlayerKey> keyFor(const QKeyEvent& event);

// One line per action: the keys, padded to a column, then what they do.
QString helpText();

} // namespace player_keys
