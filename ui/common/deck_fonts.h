#pragma once
// The fonts of the deck's captions, which its dialogs share; metric twins are
// installed where the originals are not.
#include <QString>

namespace deck_fonts {

inline const QString kStripFont = QStringLiteral("Times New Roman");
inline const QString kPanelFont = QStringLiteral("Arial");

} // namespace deck_fonts
