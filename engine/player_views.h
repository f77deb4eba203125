#pragma once
// What the engine needs of the main window and its three displays. The
// window layer implements these over real widgets; tests implement them with
// recorders. The engine never sees a widget.
#include "state/deck.h"

#include <QString>
#include <QStringList>

#include <cstdint>

// Coloured parts of the main window, by the control array they belong to.
enum class Painted {
    Label,          // Label(0..11): indicators
    TrackNumber,    // LTrackNumber(0..24): the track grid
    DriveIndicator, // lbldisc(1..4) together with its frame Shape2(1..4)
    StripButton,    // buttons(0..7) together with its frame btnshape(0..7)
    Frame,          // btnshape(8..13)
    Line,           // Line1(0..7)
    Label2,         // "BASS"
    Label3,         // "VOL"
    Label4,         // "TREBLE"
    Lvol,
    LArtist,
    lblbass,
    lbltreble,
};

// The tray menu's mode items that carry check marks.
enum class ModeMenuItem { Repeat, RepeatOne, Shuffle, Program };

enum class MessageIcon { Information, Exclamation, Critical };

class PlayerWindow {
public:
    virtual ~PlayerWindow() = default;

    virtual void SetColour(Painted part, int index, int32_t colour) = 0;
    virtual void SetCaption(const QString& caption) = 0;
    virtual bool IsMinimised() const = 0;
    virtual void SetArtistLine(const QString& text) = 0;

    // The track pop-up menu, item 0 first.
    virtual int TrackMenuItemCount() const = 0;
    virtual void SetTrackMenuItems(const QStringList& captions) = 0;

    // The remote window: its enabled keys follow PlayMode and the track count.
    virtual void UpdateRemoteButtons() = 0;
    virtual void SetRemoteModeLetters(const QString& letters) = 0;
    virtual void SetModeChecked(ModeMenuItem item, bool checked) = 0;

    // Modal; returns when the user has closed the box.
    virtual void ShowMessageBox(const QString& text, MessageIcon icon) = 0;
    // The colour dialog; 0 when the user cancelled (or chose black).
    virtual int32_t ChooseColour() = 0;
    // Ends the program the orderly way (Shutdown). The engine does nothing
    // after it, but it is still on the stack: destroy it later, not here.
    virtual void EndProgram() = 0;
};

// A seven-segment display (the time display and the remote's track display).
class SegmentDisplay {
public:
    virtual ~SegmentDisplay() = default;
    virtual void SetCaption(const QString& caption) = 0;
    virtual void SetForeColor(int32_t colour) = 0;
};

// The dot-matrix message board.
class MessageBoardDisplay {
public:
    virtual ~MessageBoardDisplay() = default;
    virtual void SetCaption(const QString& caption) = 0;
    virtual void SetEffect(deck::BoardEffect effect) = 0;
    virtual void SetInterval(int milliseconds) = 0;
    virtual void SetForeColor(int32_t colour) = 0;
    // Hands the board its container again, which re-fits the box and
    // rebuilds the coloured dot sheet.
    virtual void Refit() = 0;
};
