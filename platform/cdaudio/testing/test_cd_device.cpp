/*
 * Puts a drive into the drive table as D, unless the table already has one, then makes a virtual
 * clock sink and a CdAudioDevice that owns it.
 */
#include "platform/cdaudio/testing/test_cd_device.h"

TestCdDevice::TestCdDevice(const std::vector<double>& trackSeconds)
    : TestCdDevice(FakeCdDrive::withTrackSeconds(trackSeconds))
{}

TestCdDevice::TestCdDevice(std::shared_ptr<FakeCdDrive> drive) : fake_(std::move(drive))
{
    build(fake_);
}

TestCdDevice::TestCdDevice(std::shared_ptr<CdDrive> drive)
{
    build(std::move(drive));
}

// When the image does not mount, build never runs: device_ stays null, ok() is false and error_
// holds the reason.
TestCdDevice::TestCdDevice(const QString& imagePath)
{
    if (drives_.mountImage(imagePath, &error_))
        build(drives_.drive(QLatin1Char('D')));
}

void TestCdDevice::build(std::shared_ptr<CdDrive> drive)
{
    // The image constructor has already mounted its drive, so only the other constructors add one
    // here.
    if (drives_.count() == 0)
        drives_.addDrive(std::move(drive));
    auto clock = std::make_unique<VirtualClockSink>();
    // Taken before the clock moves into the device, which keeps it alive while device_ lives.
    clock_ = clock.get();
    device_ = std::make_unique<CdAudioDevice>(drives_, std::move(clock));
}

int TestCdDevice::send(std::string_view command)
{
    return device_->sendString(command, reply_);
}

std::string TestCdDevice::ask(std::string_view command)
{
    send(command);
    return reply_;
}

int TestCdDevice::openCd1()
{
    // Stops at the first nonzero code and returns it, without setting the time format.
    if (const int code = send("open D: type cdaudio alias cd_1"))
        return code;
    return send("set cd_1 time format tmsf");
}
