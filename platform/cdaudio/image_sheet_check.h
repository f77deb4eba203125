#pragma once
// A look at an image's sheet before libcdio parses it. libcdio's .cue and
// .toc parsers keep one entry per TRACK command in an array sized for the
// 99 tracks a disc can hold, and write past its end when a sheet lists more:
// such a sheet must never reach them.
#include <QString>

#include <optional>

// The sheet libcdio reads for an image path: the .cue or .toc itself, or the
// sheet beside a .bin, named as libcdio names it (disc.bin: disc.cue,
// DISC.BIN: DISC.CUE). Empty for any other kind of file.
QString sheetLibcdioReads(const QString& imagePath);

// Why the sheet must not be handed to libcdio, or nothing when it may be.
// A sheet that does not exist is for libcdio to refuse.
std::optional<QString> sheetRefusal(const QString& sheetPath);
