#pragma once
// What the player needs of a CD audio device: the command-string service, the
// structured track-position query, and whether its sound has been lost. The
// real device (CdAudioDevice) and the scripted device of the tests both
// implement it.
#include <string>
#include <string_view>

class CommandDevice {
public:
    virtual ~CommandDevice() = default;

    // Carries out one command string. Returns 0 and the reply on success, a
    // non-zero error code and an empty reply on failure.
    virtual int sendString(std::string_view command, std::string& reply) = 0;

    // Start of a track in milliseconds from the start of the disc (lead-in
    // included), on the device opened under alias. Returns an error code.
    virtual int trackPositionMs(std::string_view alias, int track, long& milliseconds) = 0;

    // True while the device plays in silence because its sound output went
    // away; false again once the output is back.
    virtual bool soundLost() const { return false; }
};
