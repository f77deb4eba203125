#pragma once
// The volume serial number an audio CD reports, derived from its table of
// contents the way the Windows CD file system derives it, so disc databases
// written there keep matching.
#include "platform/cdaudio/disc_toc.h"

#include <cstdint>

std::uint32_t audioDiscSerial(const DiscToc& toc);
