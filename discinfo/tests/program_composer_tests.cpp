/*
 * Tests ProgramComposer over a DiscRecord's program list. Parameterised cases append track numbers
 * after the filled entries or remove entries by list position, then compare every slot with the
 * expected entries padded with zeros. Each composer is built over a record already filled by
 * setProgram, with lengthOf giving each track's seconds, so the time totals can be checked against
 * known sums. totalTimeText is also checked on its own.
 */
#include "discinfo/program_composer.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Entries = std::vector<int>;

void setProgram(DiscRecord& record, const Entries& entries)
{
    // Every slot from 1 to kProgramSlots is written, so slots past the given entries become 0 and
    // nothing from a default record leaks into a case.
    for (int i = 1; i <= kProgramSlots; ++i)
        record.programList[i] = i <= static_cast<int>(entries.size()) ? uint8_t(entries[i - 1]) : uint8_t(0);
}

// All 100 entries, so that a stray write past the filled ones shows.
Entries allEntries(const DiscRecord& record)
{
    return Entries(record.programList.begin(), record.programList.end());
}

Entries padded(Entries entries)
{
    // Padding matches what allEntries returns, so whole lists compare: {5, 6, 1} becomes 5, 6, 1
    // followed by zeros up to slot 100.
    entries.resize(kProgramSlots, 0);
    return entries;
}

Entries repeated(int count, int track)
{
    return Entries(count, track);
}

long lengthOf(int track)
{
    // Track 1 plays 3:00, track 2 2:05, track 3 4:59; the disc has no others.
    switch (track) {
    case 1:
        return 180;
    case 2:
        return 125;
    case 3:
        return 299;
    default:
        // Any other track, such as 9 or 0 used below, plays no time.
        return 0;
    }
}

struct AppendCase {
    const char* name;
    Entries before;
    Entries added;
    // This is less than the size of added when the program fills up.
    int appended;
    Entries after;
};

class ProgramAppend : public ::testing::TestWithParam<AppendCase> {};

TEST_P(ProgramAppend, AppendsAfterTheLastFilledEntryUpToOneHundred)
{
    const AppendCase& c = GetParam();
    DiscRecord record;
    setProgram(record, c.before);
    ProgramComposer composer(record, lengthOf);

    EXPECT_EQ(composer.append(c.added), c.appended);
    EXPECT_EQ(allEntries(record), padded(c.after));
    EXPECT_EQ(composer.count(), static_cast<int>(c.after.size()));
}

// 98 filled slots leave room for two, so of five added tracks only 1 and 2 go in and append
// returns 2.
Entries ninetyEightThen(Entries tail)
{
    Entries entries = repeated(98, 7);
    entries.insert(entries.end(), tail.begin(), tail.end());
    return entries;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ProgramAppend,
    ::testing::Values(
        AppendCase{"IntoAnEmptyProgram", {}, {3, 1, 2}, 3, {3, 1, 2}},
        AppendCase{"AfterTheFilledEntries", {5, 6}, {1}, 1, {5, 6, 1}},
        AppendCase{"TheSameTrackTwice", {2}, {2, 2}, 2, {2, 2, 2}},
        AppendCase{"FiveAtNinetyEightTakesTheFirstTwo", repeated(98, 7), {1, 2, 3, 4, 5}, 2, ninetyEightThen({1, 2})},
        AppendCase{"NothingOnceFull", repeated(100, 4), {1, 2}, 0, repeated(100, 4)}),
    [](const auto& info) { return std::string(info.param.name); });

struct RemoveCase {
    const char* name;
    Entries before;
    std::vector<int> positions; // from 0, as the list shows them
    Entries after;
};

class ProgramRemove : public ::testing::TestWithParam<RemoveCase> {};

TEST_P(ProgramRemove, MovesTheLaterEntriesForwardAndEmptiesTheEnd)
{
    const RemoveCase& c = GetParam();
    DiscRecord record;
    setProgram(record, c.before);
    ProgramComposer composer(record, lengthOf);

    composer.remove(c.positions);
    EXPECT_EQ(allEntries(record), padded(c.after));
}

// For example, removing positions 1 and 2 of 1..5 leaves 1, 4, 5. Positions given bottom-up as {4,
// 0} remove the first and last entries. Positions 2, 7 and -1 of a two-entry list are ignored.
INSTANTIATE_TEST_SUITE_P(Cases, ProgramRemove,
                         ::testing::Values(RemoveCase{"EntryThreeOfFive", {1, 2, 3, 4, 5}, {2}, {1, 2, 4, 5}},
                                           RemoveCase{"EntriesTwoAndThreeTogether", {1, 2, 3, 4, 5}, {1, 2}, {1, 4, 5}},
                                           RemoveCase{"SelectionGivenBottomUp", {1, 2, 3, 4, 5}, {4, 0}, {2, 3, 4}},
                                           RemoveCase{"OneOfTwoEqualEntries", {2, 3, 2}, {2}, {2, 3}},
                                           RemoveCase{"TheLastOfAFullProgram", repeated(100, 9), {99}, repeated(99, 9)},
                                           RemoveCase{"PositionsPastTheEndChangeNothing", {1, 2}, {2, 7, -1}, {1, 2}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ProgramComposerTest, ClearEmptiesEveryEntry)
{
    DiscRecord record;
    setProgram(record, repeated(100, 3));
    ProgramComposer composer(record, lengthOf);

    composer.clear();
    EXPECT_EQ(allEntries(record), padded({}));
    EXPECT_EQ(composer.count(), 0);
    // After clear, appending starts again at the first slot.
    EXPECT_EQ(composer.append(Entries{1}), 1);
}

TEST(ProgramComposerTest, TotalsCountEveryEntryAndEveryTrack)
{
    DiscRecord record;
    setProgram(record, {1, 2});
    ProgramComposer composer(record, lengthOf);
    // Tracks 1 and 2 give 180 + 125 = 305 seconds, shown as 5:5.
    EXPECT_EQ(totalTimeText(composer.programSeconds()), QStringLiteral("5:5"));

    composer.append(Entries{3, 3, 9}); // a track the disc lacks plays no time
    // Track 3 added twice counts twice; track 9 adds nothing.
    EXPECT_EQ(composer.programSeconds(), 180 + 125 + 299 + 299);
    // Each track of the disc counts once, whatever the program repeats.
    EXPECT_EQ(composer.discSeconds(3), 180 + 125 + 299);
    EXPECT_EQ(composer.discSeconds(0), 0);
}

TEST(ProgramComposerTest, TotalTimeTextHasNoLeadingZeros)
{
    // 6000 seconds gives 100 minutes, so minutes are never capped or turned into hours.
    const std::pair<long, const char*> cases[] = {{0, "0:0"},   {5, "0:5"},      {60, "1:0"},
                                                  {305, "5:5"}, {3599, "59:59"}, {6000, "100:0"}};
    for (const auto& [seconds, text] : cases)
        EXPECT_EQ(totalTimeText(seconds), QString::fromLatin1(text)) << seconds;
}

} // namespace
