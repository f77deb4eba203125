// Names in any script: data.cd keeps its Windows-1252 form of every name and
// names.db beside it the full names, read back only while data.cd still holds
// the record they were saved with.
#include "discinfo/data_cd_layout.h"
#include "discinfo/discinfo_messages.h"
#include "discinfo/tests/disc_test_support.h"

#include <QDir>

#include <gtest/gtest.h>

namespace {

namespace msg = discinfo_messages;

constexpr int32_t kKey = 0x5151;

DiscRecord namedInEveryScript()
{
    DiscRecord record;
    setDefaultNames(record);
    setDefaultProgram(record, 5);
    record.key = kKey;
    record.artist = QStringLiteral("Борис Гребенщиков");
    record.title = QStringLiteral("Ελληνικά τραγούδια");
    record.trackNames[1] = QStringLiteral("夜明けのスキャット");
    record.trackNames[2] = QStringLiteral("Łódź nocą");
    record.trackNames[3] = QStringLiteral("Café");
    record.trackNames[4] = QStringLiteral("Ζ 𝄞 ж");
    return record;
}

DiscRecord readBack(DiscDirectory& d, int recordNo = 1)
{
    DiscRecord record;
    EXPECT_TRUE(d.database.readRecord(recordNo, record));
    return record;
}

// The names field of record 1 of data.cd, replaced in place as another
// program would.
void editStoredTitle(DiscDirectory& d, const QByteArray& title)
{
    QByteArray file = d.readFile(QStringLiteral("data.cd"));
    file.replace(datacd::kTitleOffset, 255, title.leftJustified(255, ' '));
    d.writeFile(QStringLiteral("data.cd"), file);
}

TEST(NameStoreTest, FullNamesSurviveARestartWhileDataCdKeepsItsOwnForm)
{
    DiscDirectory d;
    const DiscRecord saved = namedInEveryScript();
    ASSERT_EQ(d.database.writeRecord(0, saved), 1);

    const QByteArray file = d.readFile(QStringLiteral("data.cd"));
    ASSERT_EQ(file, datacd::encode(saved));
    EXPECT_EQ(file.mid(datacd::kTitleOffset, 18), QByteArray(8, '?') + ' ' + QByteArray(9, '?'));
    EXPECT_EQ(file.mid(datacd::kTrackNamesOffset + 255, 9), QByteArray("L\xf3" "dz noca"));

    DiscDirectory again; // a new run of the program over the same files
    again.writeFile(QStringLiteral("data.cd"), file);
    QFile::copy(d.path(QStringLiteral("names.db")), again.path(QStringLiteral("names.db")));
    EXPECT_EQ(readBack(again), saved);
    EXPECT_TRUE(again.notices.empty());
}

TEST(NameStoreTest, ADiscWhoseNamesAllFitTheCodePageNeverMakesTheNamesFile)
{
    DiscDirectory d;
    DiscRecord record;
    setDefaultNames(record);
    record.key = kKey;
    record.artist = QStringLiteral("Björk");
    record.title = QStringLiteral("Homogénic – ŠŽ €");
    ASSERT_EQ(d.database.writeRecord(0, record), 1);
    EXPECT_EQ(readBack(d), record);
    EXPECT_FALSE(QFile::exists(d.path(QStringLiteral("names.db"))));
}

TEST(NameStoreTest, ANameChangedByAnotherProgramWinsAndTheOthersKeepTheirFullForm)
{
    DiscDirectory d;
    const DiscRecord saved = namedInEveryScript();
    ASSERT_EQ(d.database.writeRecord(0, saved), 1);
    editStoredTitle(d, "Greek Songs");

    DiscRecord expected = saved;
    expected.title = QStringLiteral("Greek Songs");
    EXPECT_EQ(readBack(d), expected);

    // A change of the program list alone leaves every name as saved.
    ASSERT_EQ(d.database.writeRecord(1, saved), 1);
    QByteArray file = d.readFile(QStringLiteral("data.cd"));
    file[datacd::kProgramOffset] = char(4);
    d.writeFile(QStringLiteral("data.cd"), file);
    EXPECT_EQ(readBack(d).title, saved.title);
}

TEST(NameStoreTest, ASaveKilledBetweenTheTwoFilesLeavesTheRecordDataCdHoldsWhole)
{
    DiscDirectory d;
    DiscRecord first = namedInEveryScript();
    first.title = QStringLiteral("Ωmega");
    DiscRecord second = first;
    second.title = QStringLiteral("Ωmega II");
    second.trackNames[1] = QStringLiteral("夜");
    ASSERT_EQ(d.database.writeRecord(0, first), 1);

    // The second save's names are kept, then the program dies before data.cd
    // is written: the first record is still whole.
    const NameStore names(d.database.namesPath());
    ASSERT_EQ(names.keep(second, datacd::encode(second), nullptr), NameStore::Kept::Yes);
    EXPECT_EQ(readBack(d), first);

    ASSERT_EQ(d.database.writeRecord(1, second), 1);
    EXPECT_EQ(readBack(d), second);

    // A save whose data.cd write fails leaves the names of the record there.
    DiscRecord unsaved = second;
    unsaved.title = QStringLiteral("Ωmega III");
    {
        FullDisk full(datacd::kRecordSize);
        EXPECT_EQ(d.database.writeRecord(2, unsaved), std::nullopt);
    }
    EXPECT_EQ(readBack(d), second);

    // data.cd cannot tell two saves of the same form apart; the last one is
    // the disc's record.
    DiscRecord third = second;
    third.title = QStringLiteral("Ψmega II");
    ASSERT_EQ(d.database.writeRecord(1, third), 1);
    EXPECT_EQ(readBack(d), third);
}

TEST(NameStoreTest, ADamagedNamesFileIsReportedOnceThenKeptAsideWhenNamesAreSaved)
{
    DiscDirectory d;
    const DiscRecord saved = namedInEveryScript();
    ASSERT_EQ(d.database.writeRecord(0, saved), 1);
    const QByteArray garbage = QByteArray("not a database at all ").repeated(200);
    d.writeFile(QStringLiteral("names.db"), garbage);

    DiscRecord asDataCdHoldsIt;
    datacd::decode(datacd::encode(saved).constData(), asDataCdHoldsIt);
    EXPECT_EQ(readBack(d), asDataCdHoldsIt);
    ASSERT_EQ(d.notices.size(), 1u);
    EXPECT_TRUE(d.notices[0].text.startsWith(msg::kNamesReadFailed.section(QLatin1Char('%'), 0, 0)));
    readBack(d);
    EXPECT_EQ(d.notices.size(), 1u) << "reported again";

    ASSERT_EQ(d.database.writeRecord(1, saved), 1);
    ASSERT_EQ(d.notices.size(), 2u);
    const QStringList aside = QDir(d.dir.path()).entryList({QStringLiteral("names.db.damaged-*")});
    ASSERT_EQ(aside.size(), 1);
    EXPECT_EQ(d.readFile(aside[0]), garbage);
    EXPECT_EQ(d.notices[1].text, msg::kNamesMovedAside.arg(d.database.namesPath(), d.path(aside[0])));
    EXPECT_EQ(readBack(d), saved);
}

TEST(NameStoreTest, NamesThatCannotBeKeptFailTheSaveAndLeaveDataCdAsItWas)
{
    DiscDirectory d;
    DiscRecord record;
    setDefaultNames(record);
    record.key = kKey;
    ASSERT_EQ(d.database.writeRecord(0, record), 1);
    const QByteArray before = d.readFile(QStringLiteral("data.cd"));
    ASSERT_TRUE(QDir(d.dir.path()).mkdir(QStringLiteral("names.db")));

    QString error;
    EXPECT_EQ(d.database.writeRecord(1, namedInEveryScript(), &error), std::nullopt);
    EXPECT_TRUE(error.startsWith(msg::kNamesWriteFailed.section(QLatin1Char('%'), 0, 0))) << error.toStdString();
    EXPECT_EQ(d.readFile(QStringLiteral("data.cd")), before);
}

} // namespace
