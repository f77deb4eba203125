#pragma once
// What the engine needs of the main window and its three displays. The
// window layer implements these over real widgets; tests implement them with
// recorders. The engine never sees a widget.
#include "state/deck.h"

#include <QString>
#include <QStringList>

#include <cstdint>

// Coloured parts of the main window. The indexed ones are numbered as the
// deck's own arrays of controls are.
enum class Painted {
    Indicator,      // the display panel's indicators, 0..11
    TrackNumber,    // the track grid, 0..24
    DriveIndicator, // 1..4, together with its frame
    StripButton,    // the strip's captions 0..7, together with their frames
    Frame,          // the strip's remaining frames, 8..13
    ArrowStroke,    // the strokes of the bass and treble arrows, 0..7
    BassCaption,    // "BASS"
    VolumeCaption,  // "VOL"
    TrebleCaption,  // "TREBLE"
    VolumeReadout,
    ArtistLine,
    BassLevel,
    TrebleLevel,
};

// The tray menu's mode items that carry check marks.
enum class ModeMenuItem { Repeat, RepeatOne, Shuffle, Program };

enum class MessageIcon { Information, Exclamation, Critical };

class PlayerWindow {
public:
    virtual ~PlayerWindow() = default;

    virtual void setColour(Painted part, int index, int32_t colour) = 0;
    virtual void setCaption(const QString& caption) = 0;
    virtual bool isMinimised() const = 0;
    virtual void setArtistLine(const QString& text) = 0;

    // The track pop-up menu, item 0 first.
    virtual int trackMenuItemCount() const = 0;
    virtual void setTrackMenuItems(const QStringList& captions) = 0;

    // The remote window: its enabled keys follow PlayMode and the track count.
    virtual void updateRemoteButtons() = 0;
    virtual void setRemoteModeLetters(const QString& letters) = 0;
    virtual void setModeChecked(ModeMenuItem item, bool checked) = 0;

    // Modal; returns when the user has closed the box.
    virtual void showMessageBox(const QString& text, MessageIcon icon) = 0;
    // The colour dialog; 0 when the user cancelled (or chose black).
    virtual int32_t chooseColour() = 0;
    // Ends the program the orderly way (Shutdown). The engine does nothing
    // after it, but it is still on the stack: destroy it later, not here.
    virtual void endProgram() = 0;
};

// A seven-segment display (the time display and the remote's track display).
class SegmentDisplay {
public:
    virtual ~SegmentDisplay() = default;
    virtual void setCaption(const QString& caption) = 0;
    virtual void setForeColor(int32_t colour) = 0;
};

// The dot-matrix message board.
class MessageBoardDisplay {
public:
    virtual ~MessageBoardDisplay() = default;
    virtual void setCaption(const QString& caption) = 0;
    virtual void setEffect(deck::BoardEffect effect) = 0;
    virtual void setInterval(int milliseconds) = 0;
    virtual void setForeColor(int32_t colour) = 0;
    // Hands the board its container again, which re-fits the box and
    // rebuilds the coloured dot sheet.
    virtual void refit() = 0;
};
