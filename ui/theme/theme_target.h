#pragma once
// What the theme chooser changes on the main window when a theme is applied.
// The main window implements it; the chooser decides what to apply and when.
#include "ui/common/top_most_host.h"
#include "ui/themefiles/theme_files.h"

#include <cstdint>

class ThemeTarget : public TopMostHost {
public:
    // The time display and the remote's track display take the colour and
    // show "00:00" and "00" afresh.
    virtual void setTimeDisplayColour(int32_t colour) = 0;
    virtual void setBoardColour(int32_t colour) = 0;
    // The background into the window's picture, the other eight into the
    // transport images (indexed as kThemeImageNames).
    virtual void showThemePictures(const ThemePictures& pictures) = 0;
    // Recolours the whole window with the label colours the chooser has just
    // reported (the engine's ApplyColours).
    virtual void applyColours(int32_t boardColour, int32_t timeColour) = 0;
};
