/*
 * Computes the CDDB disc identifier from track start frames and builds the query command from it.
 * discIdFromFrames fills a DiscIdentity, and queryLine reads that identity's id, starts and
 * lead-out second.
 */
#include "discinfo/cddb/disc_id.h"

#include "discinfo/cddb/cddb_texts.h"

namespace {

constexpr long kFramesPerSecond = 75;

// Sum of the decimal digits: 182 gives 1+8+2 = 11; zero or a negative value gives 0.
int digitSum(long value)
{
    int sum = 0;
    for (; value > 0; value /= 10)
        sum += static_cast<int>(value % 10);
    return sum;
}

// v in hexadecimal, left-padded with zeros to width digits or cut to its last
// width digits.
QString hex(unsigned long value, int width)
{
    const QString digits = QString::number(value, 16);
    return digits.size() >= width ? digits.right(width) : digits.rightJustified(width, QLatin1Char('0'));
}

} // namespace

DiscIdentity discIdFromFrames(std::span<const long> startFrames, long lastTrackLength)
{
    DiscIdentity identity;
    if (startFrames.empty())
        return identity;
    identity.startFrames.assign(startFrames.begin(), startFrames.end());
    // The +1 is there because the reported length stops one frame short of the lead-out.
    identity.leadOutFrame = startFrames.back() + lastTrackLength + 1;
    identity.leadOutSeconds = identity.leadOutFrame / kFramesPerSecond;
    identity.discSeconds = identity.leadOutSeconds - startFrames.front() / kFramesPerSecond;
    // Starts 150, 13650 and 27150 are 2, 182 and 362 s, with digit sums 2+11+11 = 24 (hex 18).
    // With 619 disc seconds (hex 026b) and 3 tracks (03), the id is 18026b03.
    int n = 0;
    for (long frame : startFrames)
        n += digitSum(frame / kFramesPerSecond);
    n %= 255;
    identity.id = hex(n, 2) + hex(static_cast<unsigned long>(identity.discSeconds), 4)
                  + hex(static_cast<unsigned long>(startFrames.size()), 2);
    return identity;
}

QString queryLine(const DiscIdentity& identity)
{
    QString line = cddb::kQueryCommand + identity.id + QLatin1Char(' ') + QString::number(identity.trackCount());
    for (long frame : identity.startFrames)
        line += QLatin1Char(' ') + QString::number(frame);
    // The lead-out second comes last, after every start frame.
    return line + QLatin1Char(' ') + QString::number(identity.leadOutSeconds) + cddb::kLineEnd;
}
