#pragma once
// A small GIF89a writer (Qt reads GIF but cannot write it): one frame, one
// global colour table, LZW-compressed pixels. Pictures with more than 256
// colours are reduced first.
#include <QByteArray>
#include <QImage>

// The image as GIF file bytes. Transparency is not kept: the pictures are
// opaque.
QByteArray encodeGif(const QImage& image);

// True when the file was written completely.
bool writeGif(const QImage& image, const QString& fileName);
