// Command strings for the CD audio device, one a line, sent in order to a
// device over a three-track fake disc. Every string gets an answer.
#include "platform/cdaudio/command_words.h"
#include "platform/cdaudio/testing/test_cd_device.h"

#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::string_view rest(reinterpret_cast<const char*>(data), size);
    TestCdDevice cd(std::vector<double>{10.0, 20.5, 4.0});
    for (int line = 0; line < 64 && !rest.empty(); ++line) {
        const size_t end = rest.find('\n');
        const std::string_view command = rest.substr(0, end);
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);

        CommandWords words(command);
        std::string value;
        while (!words.done() && words.takeAny(value)) {
        }
        cd.send(command);
        cd.advance(250);
    }
    return 0;
}
