/*
 * Tests of the classes tree against a file in a per-test temporary directory. They check that
 * saved values come back after a fresh load, that key paths and value names match without regard
 * to case, and that removing a key spares a neighbour with a shared prefix. They also check that
 * editTree keeps earlier writers' values and drops an edit that returns false, and that a
 * hand-written file with stray lines still loads.
 */
#include "platform/classes/classes_tree.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace classes;

namespace {

class ClassesTreeTest : public ::testing::Test {
protected:
    // Each test gets its own directory, removed with the fixture; path() only names the file, and
    // nothing creates it until a test saves or writes it.
    QTemporaryDir dir_;
    QString path() const { return dir_.filePath("classes.ini"); }
};

TEST_F(ClassesTreeTest, ValuesRoundTripThroughTheFile)
{
    ClassesTree tree(path());
    ASSERT_TRUE(tree.load()); // missing file: empty tree
    // Holds a newline, '=', '%', brackets, quotes and backslashes, a trailing one included, so the
    // round trip covers characters that ini-style syntax uses.
    const QString awkward = "line1\nline2 = 100% ]raw[ \"quoted\" C:\\dir\\";
    tree.setValue("AudioCD\\shell\\play\\command", "", "\"/usr/bin/player\" /play");
    // '@' is an ordinary value name here, kept apart from the default value set below under the
    // empty name.
    tree.setValue("Some\\Key", "@", "literal at");
    tree.setValue("Some\\Key", "odd=name;", awkward);
    tree.setValue("Some\\Key", "", "default");
    // A key with no values: after reloading, keyExists must still report it while its default
    // value stays absent.
    tree.createKey("Empty\\Key");
    ASSERT_TRUE(tree.save());

    ClassesTree again(path());
    ASSERT_TRUE(again.load());
    EXPECT_EQ(again.value("audiocd\\SHELL\\play\\command"), "\"/usr/bin/player\" /play");
    EXPECT_EQ(again.value("Some\\Key", "@"), "literal at");
    EXPECT_EQ(again.value("Some\\Key", "ODD=NAME;"), awkward);
    EXPECT_EQ(again.value("Some\\Key"), "default");
    EXPECT_TRUE(again.keyExists("empty\\key"));
    EXPECT_FALSE(again.value("Empty\\Key").has_value());
    EXPECT_FALSE(again.value("Some\\Key", "missing").has_value());
}

TEST_F(ClassesTreeTest, KeyPathsIgnoreCaseAndStraySeparators)
{
    ClassesTree tree(path());
    // Leading, doubled and trailing separators are expected to fall away, so this names the same
    // key as clsid\{abc}.
    tree.setValue("\\CLSID\\\\{ABC}\\", "x", "1");
    EXPECT_EQ(tree.value("clsid\\{abc}", "X"), "1");
    // Differently cased key and name replace the value rather than adding a second one, and the
    // name keeps the case it was first written with.
    tree.setValue("CLSID\\{abc}", "X", "2");
    EXPECT_EQ(tree.valueNames("CLSID\\{ABC}"), QStringList{"x"});
    EXPECT_EQ(tree.value("CLSID\\{ABC}", "x"), "2");
}

TEST_F(ClassesTreeTest, RemovingAKeyTakesEverythingBelowButNotItsNeighbours)
{
    ClassesTree tree(path());
    tree.setValue("CLSID\\{A}", "", "a");
    tree.setValue("CLSID\\{A}\\InprocServer32", "", "lib");
    // {AB} starts with the text {A} of the key removed below, so removal has to match whole path
    // parts, not a string prefix.
    tree.setValue("CLSID\\{AB}", "", "neighbour sharing a prefix");
    // CLSID was never set itself; it counts as existing only because values lie below it.
    EXPECT_TRUE(tree.keyExists("CLSID"));
    EXPECT_EQ(tree.subkeys("clsid"), (QStringList{"{A}", "{AB}"}));

    tree.removeKey("clsid\\{a}");
    EXPECT_FALSE(tree.keyExists("CLSID\\{A}"));
    EXPECT_FALSE(tree.keyExists("CLSID\\{A}\\InprocServer32"));
    EXPECT_EQ(tree.value("CLSID\\{AB}"), "neighbour sharing a prefix");

    tree.removeValue("CLSID\\{AB}");
    EXPECT_FALSE(tree.value("CLSID\\{AB}").has_value());
    EXPECT_TRUE(tree.keyExists("CLSID\\{AB}"));
}

TEST_F(ClassesTreeTest, EditTreeKeepsOtherWritersValues)
{
    ASSERT_TRUE(editTree(
        [](ClassesTree& t) {
            t.setValue("A", "", "first");
            return true;
        },
        path()));
    ASSERT_TRUE(editTree(
        [](ClassesTree& t) {
            t.setValue("B", "", "second");
            return true;
        },
        path()));
    // This edit returns false, so its change must not reach the file.
    ASSERT_TRUE(editTree(
        [](ClassesTree& t) {
            t.setValue("A", "", "ignored");
            return false;
        },
        path()));
    EXPECT_EQ(readValue("A", {}, path()), "first");
    EXPECT_EQ(readValue("B", {}, path()), "second");
}

TEST_F(ClassesTreeTest, HandWrittenFileWithJunkStillLoads)
{
    QFile f(path());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // A value before any key, a comment, a line without '=', a nameless '=' line and the same
    // section twice, all with CRLF ends; both good values are expected under the single key Key.
    f.write("orphan=before any key\r\n; comment\r\n[Key]\r\nname=value\r\nno equals "
            "sign\r\n=nameless\r\n[Key]\r\nother=2\r\n");
    f.close();
    ClassesTree tree(path());
    ASSERT_TRUE(tree.load());
    EXPECT_EQ(tree.value("Key", "name"), "value");
    EXPECT_EQ(tree.value("Key", "other"), "2");
    EXPECT_EQ(tree.subkeys({}), QStringList{"Key"});
}

TEST(ClassesTreePath, FollowsTheConfigDirectory)
{
    EXPECT_EQ(defaultTreePath(), qEnvironmentVariable("XDG_CONFIG_HOME") + "/Quillon/classes.ini");
}

} // namespace
