// Shared main for every test program: private XDG directories, offscreen Qt.
#include <QApplication>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cstdlib>

int main(int argc, char** argv)
{
    // Removed with everything the tests wrote under it when main returns, after every test has
    // run, so each run starts from empty directories.
    QTemporaryDir home;
    if (!home.isValid())
        return 2;
    const QByteArray base = home.path().toLocal8Bit();
    setenv("XDG_CONFIG_HOME", (base + "/config").constData(), 1);
    setenv("XDG_DATA_HOME", (base + "/data").constData(), 1);
    setenv("XDG_RUNTIME_DIR", (base + "/runtime").constData(), 1);
    setenv("XDG_CACHE_HOME", (base + "/cache").constData(), 1);
    setenv("HOME", base.constData(), 1);
    setenv("QT_QPA_PLATFORM", "offscreen", 1);

    // Built only after the environment is set, because Qt reads the platform name and standard
    // paths from it.
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
