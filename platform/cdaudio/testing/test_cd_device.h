#pragma once
// A CD audio device ready for tests: a fake drive (or a disc image) as drive
// D, a virtual clock for a sink, and the device already holding both. Time
// passes only through advance(); afterwards the device reports exactly what
// that much playing implies.
#include "platform/cdaudio/cd_audio_device.h"
#include "platform/cdaudio/drive_table.h"
#include "platform/cdaudio/fake_cd_drive.h"
#include "platform/cdaudio/virtual_clock_sink.h"

#include <memory>
#include <string>
#include <vector>

class TestCdDevice {
public:
    // A disc with tracks of these lengths in seconds, track 1 at 00:02:00.
    explicit TestCdDevice(const std::vector<double>& trackSeconds);
    explicit TestCdDevice(std::shared_ptr<FakeCdDrive> drive);
    explicit TestCdDevice(std::shared_ptr<CdDrive> drive);
    // Over a disc image; check ok() before use.
    explicit TestCdDevice(const QString& imagePath);

    bool ok() const { return device_ != nullptr; }
    const QString& error() const { return error_; }

    // Sends a command; the reply is kept in reply() and the code returned.
    int send(std::string_view command);
    // Sends a command and returns its reply ("" on failure).
    std::string ask(std::string_view command);
    const std::string& reply() const { return reply_; }

    // "open D: type cdaudio alias cd_1" and "set cd_1 time format tmsf".
    int openCd1();
    void advance(long milliseconds) { clock_->advance(milliseconds); }

    CdAudioDevice& device() { return *device_; }
    VirtualClockSink& clock() { return *clock_; }
    DriveTable& drives() { return drives_; }
    // Null for an image.
    FakeCdDrive* fakeDrive() { return fake_.get(); }

private:
    void build(std::shared_ptr<CdDrive> drive);

    DriveTable drives_;
    std::shared_ptr<FakeCdDrive> fake_;
    VirtualClockSink* clock_ = nullptr;
    std::unique_ptr<CdAudioDevice> device_;
    std::string reply_;
    QString error_;
};
