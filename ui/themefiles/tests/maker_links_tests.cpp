// The maker's links lead only to what ships with the player or to a
// reserved example domain.
#include "ui/themefiles/maker_links.h"
#include "ui/themefiles/theme_messages.h"

#include <QFileInfo>
#include <gtest/gtest.h>

// Checks that the site URL is a local file that exists and that the site name is that file's name.
// It also checks that each of the five theme messages contains the URL and no "http", and that the
// maker's mail address ends in the example.org domain.
TEST(MakerLinks, WebLinksOpenShippedDocumentationAndMailGoesToAnExampleDomain)
{
    const QUrl site = makerSiteUrl();
    ASSERT_TRUE(site.isLocalFile()) << site.toString().toStdString();
    EXPECT_TRUE(QFileInfo(site.toLocalFile()).isFile()) << site.toString().toStdString();
    EXPECT_EQ(makerSiteName(), QFileInfo(site.toLocalFile()).fileName());

    for (const QString& message : {someThemeColoursMissingMessage(), themeColoursMissingMessage(),
                                   chooserColoursMissingMessage(), incompleteThemeMessage(), whatIsThisMessage()}) {
        EXPECT_TRUE(message.contains(site.toString())) << message.toStdString();
        EXPECT_FALSE(message.contains("http")) << message.toStdString();
    }
    EXPECT_TRUE(kMakerEmail.endsWith("@example.org"));
}
