#pragma once
// Captions, tips and message texts of the main window, defined once.
#include <QString>

#include "state/deck.h"
#include "state/maker.h"

#include <array>

namespace main_texts {

inline const std::array<QString, deck::kStripButtons> kStripCaptions{
    QStringLiteral("EXIT"), QStringLiteral("EDIT"), QStringLiteral("PROG"), QStringLiteral("TRAY"),
    QStringLiteral("RM"),   QStringLiteral("MIN"),  QStringLiteral("TOP"),  kMakerName,
};
// buttons(6) reads "TOP" while the window is normal, "NOR" while it is top-most.
inline const QString kTopCaption = QStringLiteral("TOP");
inline const QString kNormalCaption = QStringLiteral("NOR");

inline const QString kTreble = QStringLiteral("TREBLE");
inline const QString kBass = QStringLiteral("BASS");
inline const QString kVol = QStringLiteral("VOL");
inline const QString kLevelPlaceholder = QStringLiteral("888");
inline const QString kVolumePlaceholder = QStringLiteral("1");

inline const std::array<QString, deck::kLabelCount> kIndicators{
    QStringLiteral("Title"),      QStringLiteral("Track"),  QStringLiteral("Elapsed"), QStringLiteral("Remaining"),
    QStringLiteral("From Start"), QStringLiteral("To End"), QStringLiteral("Repeat"),  QStringLiteral("One"),
    QStringLiteral("Shuffle"),    QStringLiteral("Stop"),   QStringLiteral("Pause"),   QStringLiteral("Program"),
};

inline const QString kDriveTipPrefix = QStringLiteral("CD Drive");

// Names of the strip's four arrow buttons, by ArrowButton, and what the two
// displays are; a screen reader reads a display's text as its name.
inline const std::array<QString, 4> kArrowNames{
    QStringLiteral("Treble Up"),
    QStringLiteral("Treble Down"),
    QStringLiteral("Bass Up"),
    QStringLiteral("Bass Down"),
};
inline const QString kTimeDisplayDescription = QStringLiteral("Time display");
inline const QString kBoardDescription = QStringLiteral("Message board");

} // namespace main_texts
