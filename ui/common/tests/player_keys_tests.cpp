// Every key the player answers is listed where users look for it: the help
// text is made from the same table, and the manual and the README must keep up.
#include "ui/common/player_keys.h"

#include <QFile>
#include <QStringList>
#include <gtest/gtest.h>

namespace {

QString readSource(const char* path)
{
    QFile file(QStringLiteral(QUILLON_SOURCE_DIR "/") + QString::fromLatin1(path));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path;
    return QString::fromUtf8(file.readAll());
}

TEST(PlayerKeys, TheManualAndTheReadmeListEveryKeyOfTheHelp)
{
    const QString manual = readSource("dist/quillon.1");
    const QString readme = readSource("README.md");
    const QStringList lines = player_keys::helpText().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_GE(lines.size(), 17);
    for (const QString& line : lines) {
        const QString keys = line.left(25).trimmed();
        SCOPED_TRACE(keys.toStdString());
        QString roff = keys;
        roff.replace(QLatin1Char('-'), QLatin1String("\\-"));
        EXPECT_TRUE(manual.contains(QStringLiteral(".B ") + roff + QLatin1Char('\n')));
        EXPECT_TRUE(readme.contains(QStringLiteral("| ") + keys + QStringLiteral(" |")));
    }
}

} // namespace
