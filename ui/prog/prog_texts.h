/*
 * Holds the fixed texts of the program dialog as inline constants, so the dialog and anything that
 * checks it share one copy. The two count captions end in a blank because the dialog appends a
 * number to them.
 */
#pragma once
// Captions and label texts of the program dialog.
#include <QString>

namespace prog_texts {

inline const QString kAvailableTracks = QStringLiteral("Available Tracks: ");
inline const QString kSelectedTracks = QStringLiteral("Selected Tracks: ");
inline const QString kTotalTime = QStringLiteral("Total Time");
// The arrow captions have no words, so the tips below also serve as the buttons' accessible names.
inline const QString kAdd = QStringLiteral(">");
inline const QString kRemove = QStringLiteral("<");
inline const QString kAddTip = QStringLiteral("Add the selected tracks to the program");
inline const QString kRemoveTip = QStringLiteral("Remove the selected entries from the program");
inline const QString kSelectAll = QStringLiteral("Select All");
inline const QString kUndoSelect = QStringLiteral("Undo Select");
inline const QString kClear = QStringLiteral("Clear");
// The underlined letters give Alt+O, Alt+S and Alt+C.
inline const QString kOk = QStringLiteral("&OK");
inline const QString kSave = QStringLiteral("&Save");
inline const QString kCancel = QStringLiteral("&Cancel");

} // namespace prog_texts
