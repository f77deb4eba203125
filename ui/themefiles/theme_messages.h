#pragma once
// The theme messages, shared by the window's load and the theme chooser.
#include "ui/themefiles/maker_links.h"

#include <QString>

inline QString someThemeColoursMissingMessage()
{
    return QStringLiteral("Some theme color information is not available. Please download themes from ")
           + themesPageAddress();
}

inline QString themeColoursMissingMessage()
{
    return QStringLiteral("Theme color information not available. Please download themes from ") + themesPageAddress();
}

// The chooser's own wording: no blank before the address, and the other page.
inline QString chooserColoursMissingMessage()
{
    return QStringLiteral("Some theme color information is not available. Please download themes from")
           + themePageAddress();
}

inline QString incompleteThemeMessage()
{
    return QStringLiteral("This directory does not contain a complete theme for Quillon, please make sure that "
                          "all 10 BMP files are present. If not, download them from ")
           + themesPageAddress();
}

inline QString whatIsThisMessage()
{
    return QStringLiteral("This is the major feature of Quillon.  You can change the backgound texture of Quillon "
                          "by downloading FREE Themes from ")
           + themesPageAddress() + QStringLiteral("\r\nYou will know how to use them at that homepage.");
}

inline QString themeInfoMissingNote()
{
    return QStringLiteral(
        "Theme info is missing or not up to date! You can still use the theme.  Please update your themes.");
}

inline const QString kNotAvailable = QStringLiteral("N/A");

// A picture that is there but is no picture the program can read.
inline QString unreadableThemePictureMessage(const QString& file)
{
    return QStringLiteral("The theme picture ") + file
           + QStringLiteral(" cannot be read. Please make sure it is a BMP or GIF picture.");
}
