#include "discinfo/program_composer.h"

#include <algorithm>

ProgramComposer::ProgramComposer(DiscRecord& record, TrackSeconds trackSeconds)
    : record_(record), trackSeconds_(std::move(trackSeconds))
{}

int ProgramComposer::Count() const
{
    int count = 0;
    while (count < kProgramSlots && record_.ProgramList[count + 1] != 0)
        ++count;
    return count;
}

int ProgramComposer::Append(std::span<const int> tracks)
{
    int count = Count();
    int appended = 0;
    for (const int track : tracks) {
        if (count >= kProgramSlots)
            break;
        // A program entry is one byte; the disc never has more tracks than that.
        if (track < 1 || track > 255)
            continue;
        record_.ProgramList[++count] = static_cast<uint8_t>(track);
        ++appended;
    }
    return appended;
}

void ProgramComposer::Remove(std::vector<int> positions)
{
    // From the bottom up, so that each position still names the entry it
    // named before the first removal.
    std::sort(positions.begin(), positions.end(), std::greater<>());
    positions.erase(std::unique(positions.begin(), positions.end()), positions.end());
    for (const int position : positions)
        removeAt(position);
}

void ProgramComposer::removeAt(int position)
{
    const int count = Count();
    if (position < 0 || position >= count)
        return;
    for (int entry = position + 1; entry < kProgramSlots; ++entry)
        record_.ProgramList[entry] = record_.ProgramList[entry + 1];
    record_.ProgramList[kProgramSlots] = 0;
}

void ProgramComposer::Clear()
{
    for (uint8_t& entry : record_.ProgramList)
        entry = 0;
}

long ProgramComposer::ProgramSeconds() const
{
    long sum = 0;
    for (int entry = 1, count = Count(); entry <= count; ++entry)
        sum += trackSeconds_(Entry(entry));
    return sum;
}

long ProgramComposer::DiscSeconds(int trackCount) const
{
    long sum = 0;
    for (int track = 1; track <= trackCount; ++track)
        sum += trackSeconds_(track);
    return sum;
}

QString TotalTimeText(long seconds)
{
    return QString::number(seconds / 60) + QLatin1Char(':') + QString::number(seconds % 60);
}
