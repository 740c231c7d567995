// respicture.h: pictures drawn as rows of colour letters in a resource source, compiled into
// the packed device-independent bitmaps the bitmap module keeps (what LoadBitmapA reads).
#pragma once

#include "platform/maker/wres/resformat.h"

#include <string>
#include <string_view>
#include <vector>

// The bitmap number of a command's own picture: a command's button, and a palette's face that
// shows the command's choice, use the picture numbered this much less the command's number.
inline constexpr uint32_t kResButtonPictureBase = 0xC000;
// The colour a picture leaves transparent (light grey), as the bars and palettes draw them.
inline constexpr uint32_t kResPictureTransparent = 0xC0C0C0;
// Pictures are at most this many pixels wide and high.
inline constexpr size_t kResPictureMaxSide = 64;

// Reads a picture source:
//   COLOUR k RRGGBB        a letter (any printable character but '#') and its colour
//   PICTURE n              a picture numbered n, or
//   BUTTON c               the picture of command c (number kResButtonPictureBase - c)
//   ....kk....             its rows, top first, one letter a pixel, all of one width
//   END
// Blank lines and lines starting with '#' are comments. Each picture becomes a 24-bit bitmap
// written as hexadecimal byte pairs under its number, in number order. False with
// "name:line: what" messages in strErrors for an unknown letter, rows of unequal width, a
// picture without rows or larger than kResPictureMaxSide, a letter given twice or a bad number.
bool ResParsePictureSource(std::string_view source, std::string_view name, std::vector<RESTEXT>& texts,
                           std::string& strErrors);

// The packed bitmap of a picture: cx by cy colours (0xRRGGBB), top row first.
std::vector<uint8_t> ResEncodePicture(size_t cx, size_t cy, const std::vector<uint32_t>& pixels);
