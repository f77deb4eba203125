#pragma once
// The block operations the displays are built from, on RGB32 images. Every
// copy clips to both images like a device-context blit: pixels whose source or
// destination falls outside an image are left alone.
#include <QImage>

#include <cstdint>

// SRCCOPY of a w x h block from (sx, sy) of src to (dx, dy) of dst. src may be
// dst itself; overlapping blocks move as a whole.
void blit(QImage& dst, int dx, int dy, int w, int h, const QImage& src, int sx, int sy);

// A block stretched to a dw x dh destination; a same-size copy stays exact.
void stretchBlit(QImage& dst, int dx, int dy, int dw, int dh, const QImage& src, int sx, int sy, int sw, int sh);

// The coloured copy of a three-tone master: per colour channel
// (back AND NOT master) OR (fore AND master), so black becomes back, white
// becomes fore and the grey marks a dim mix of the two.
QImage colourSheet(const QImage& master, int32_t foreColour, int32_t backColour);
