#pragma once
// The two time formats of the device and the texts positions and lengths take
// in them: "tmsf" (tt:mm:ss:ff for a position, mm:ss:ff for a length) and
// "ms" (milliseconds from the start of the disc, lead-in included).
#include "platform/cdaudio/disc_toc.h"

#include <string>
#include <string_view>

enum class TimeFormat { Tmsf, Milliseconds };

namespace timetext {

std::string position(const DiscToc& toc, long frame, TimeFormat format);
std::string length(long frames, TimeFormat format);
// A position argument ("from 3", "to 2:01:30:00", "to 65000"); returns an
// error code, and the absolute frame on success.
int parsePosition(std::string_view text, const DiscToc& toc, TimeFormat format, long& frame);
// A plain decimal number; false unless the whole text is one.
bool parseNumber(std::string_view text, long& value);

} // namespace timetext
