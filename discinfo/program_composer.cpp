/*
 * Edits a DiscRecord's program list in place through a held reference, with entries counted from
 * slot 1. count scans up to the first zero entry, append writes after that point, and removeAt
 * moves later entries forward and zeroes the last slot, so filled entries stay together. Playing
 * times are sums over the trackSeconds callback.
 */
#include "discinfo/program_composer.h"

#include <algorithm>

ProgramComposer::ProgramComposer(DiscRecord& record, TrackSeconds trackSeconds)
    : record_(record), trackSeconds_(std::move(trackSeconds))
{}

int ProgramComposer::count() const
{
    int count = 0;
    // A zero entry ends the program, so count stops at the first one.
    while (count < kProgramSlots && record_.programList[count + 1] != 0)
        ++count;
    return count;
}

int ProgramComposer::append(std::span<const int> tracks)
{
    int filled = count();
    int appended = 0;
    for (const int track : tracks) {
        if (filled >= kProgramSlots)
            break;
        // A program entry is one byte; the disc never has more tracks than that.
        if (track < 1 || track > 255)
            continue;
        record_.programList[++filled] = static_cast<uint8_t>(track);
        ++appended;
    }
    return appended;
}

void ProgramComposer::remove(std::vector<int> positions)
{
    // From the bottom up, so that each position still names the entry it
    // named before the first removal.
    std::sort(positions.begin(), positions.end(), std::greater<>());
    // Duplicates are dropped, since removing one position twice would also remove the entry that
    // moved into it.
    positions.erase(std::unique(positions.begin(), positions.end()), positions.end());
    for (const int position : positions)
        removeAt(position);
}

void ProgramComposer::removeAt(int position)
{
    const int filled = count();
    // position counts from 0, so position 0 removes slot 1 and moves slot 2 into it.
    if (position < 0 || position >= filled)
        return;
    for (int entry = position + 1; entry < kProgramSlots; ++entry)
        record_.programList[entry] = record_.programList[entry + 1];
    record_.programList[kProgramSlots] = 0;
}

void ProgramComposer::clear()
{
    for (uint8_t& entry : record_.programList)
        entry = 0;
}

long ProgramComposer::programSeconds() const
{
    long sum = 0;
    for (int slot = 1, filled = count(); slot <= filled; ++slot)
        sum += trackSeconds_(entry(slot));
    return sum;
}

long ProgramComposer::discSeconds(int trackCount) const
{
    long sum = 0;
    for (int track = 1; track <= trackCount; ++track)
        sum += trackSeconds_(track);
    return sum;
}

QString totalTimeText(long seconds)
{
    return QString::number(seconds / 60) + QLatin1Char(':') + QString::number(seconds % 60);
}
