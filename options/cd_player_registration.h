#pragma once
// Which program plays audio CDs and CD track files, and whether an inserted
// audio CD starts anything at all. The classes tree holds the record; the
// desktop's own default for audio CDs follows it: Quillon is the desktop's
// handler exactly while the tree names Quillon's command for an inserted CD
// and the AutoPlay verb is not switched off.
#include <QString>

namespace cd_player {

inline const QString kAudioCdShell = QStringLiteral("AudioCD\\shell");
inline const QString kAudioCdCommand = QStringLiteral("AudioCD\\shell\\play\\command");
inline const QString kTrackFileCommand = QStringLiteral("cdafile\\shell\\play\\command");
// The default verb of kAudioCdShell while AutoPlay is on; "" switches it off.
inline const QString kPlayVerb = QStringLiteral("play");

// The values of the "Defaultplayer" setting: the last choice of player.
inline const QString kThisPlayerChoice = QStringLiteral("Quillon");
inline const QString kOtherPlayerChoice = QStringLiteral("MS");

// The other player, in the data directory like the files it shares with us.
inline const QString kOtherPlayerName = QStringLiteral("Cdplayer");

// A program as a command line names it: in double quotes when the path holds
// a blank, so no program at a prefix of the path can run in its place.
QString commandProgram(const QString& program);
// "<program> /play" and "<program> /play %1".
QString playCommand(const QString& program);
QString trackFileCommand(const QString& program);

// The executable of this running player.
QString thisProgram();
// The other player's executable: the data directory followed by "Cdplayer".
QString otherProgram();

// Writes program's two command lines to the tree, then brings the desktop
// in line. No result: a write the system refuses is skipped.
void registerPlayer(const QString& program, const QString& player = thisProgram());
// "play" or "" as the AutoPlay verb, then the desktop in line.
void setAutoPlay(bool on, const QString& player = thisProgram());

// Installs the desktop entry for player and makes it the default for
// audio CDs, or takes it out as that default, as the tree says now.
void syncDesktopHandler(const QString& player = thisProgram());

} // namespace cd_player
