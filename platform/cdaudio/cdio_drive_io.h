#pragma once
// The drive calls bound to the kernel's CD-ROM ioctls, libcdio and paranoia.
#include "platform/cdaudio/drive_io.h"

#include <QString>

#include <memory>

std::unique_ptr<DriveIo> makeCdioDriveIo(const QString& device);
