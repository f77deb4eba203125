#include "tools/quillon-themegen/builtin_theme.h"

#include "platform/profile/private_profile.h"
#include "tools/quillon-themegen/deck_art.h"
#include "tools/quillon-themegen/gif_writer.h"
#include "ui/themefiles/theme_files.h"

#include <QFile>

#include <cstdio>
#include <utility>

namespace {

// The built-in colours match the settings' defaults, so the deck looks the
// same whether or not the theme's colours are in use.
const std::pair<QString, QString> kColours[] = {
    {kThemeKeyName, QStringLiteral("Midnight Deck")},
    {kThemeKeyAuthor, QStringLiteral("The Quillon developers")},
    {kThemeKeyNote, QStringLiteral("The built-in theme: brushed dark metal with teal and cyan lights.")},
    {kThemeKeyDark, QStringLiteral("&H808000")},
    {kThemeKeyBright, QStringLiteral("&HFFFF00")},
    {kThemeKeyTimeColour, QStringLiteral("16744576")},
    {kThemeKeyBoardColour, QStringLiteral("16744576")},
};

bool fail(const QString& file)
{
    std::fprintf(stderr, "quillon-themegen: cannot write %s\n", qPrintable(file));
    return false;
}

} // namespace

bool writeBuiltInTheme(const QString& directory)
{
    ThemeExtensions gifs;
    gifs.fill(kGifExtension);
    for (int i = 0; i < kThemeImageCount; ++i) {
        const QImage picture = i == ThemeBack ? drawDeckBack() : drawTransportKey(i);
        const QString file = themeImagePath(directory, i, gifs);
        if (!writeGif(picture, file))
            return fail(file);
    }
    // Written afresh, so nothing of an older file lingers.
    const QString ini = themeFilePath(directory, kThemeColourFile);
    QFile::remove(ini);
    for (const auto& [key, value] : kColours) {
        if (!writePrivateProfileString(kThemeSection, key, value, ini))
            return fail(ini);
    }
    return true;
}
