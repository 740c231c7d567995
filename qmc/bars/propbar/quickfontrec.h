// quickfontrec.h: one entry of the recent-fonts history, its fields and attribute bits, which
// the formatter's quick-font record fills.
#pragma once

#include "platform/win/wintypes.h"

#include <array>
#include <cstddef>

// One entry: 144 bytes, stored in the registry as they lie here.
inline constexpr size_t kQuickFontBytes = 144;
using QUICKFONT = std::array<BYTE, kQuickFontBytes>;
// The fields of an entry (byte offsets; 16-bit fields little-endian).
enum : size_t {
    kQfFace = 0,                 // face name, 8-bit, NUL-terminated within its 128 bytes
    kQfFaceBytes = 128,
    kQfSize = 128,               // 16-bit: 1/3600 inch
    kQfAttrs = 130,              // 16-bit attribute word (bits 7 to 15)
    kQfColor = 132,              // red, green, blue of the text
    kQfPitchFamily = 135,
    kQfCharSet = 136,
    kQfPrecision = 137,
    kQfFontType = 138,
    kQfUnderline = 139,          // the underline style (0 solid ... 6 thick)
    kQfUnderlineColor = 140,     // red, green, blue and 255 for "the text colour"
};
// Attribute bits of the attribute word.
enum : WORD {
    kQfAttrItalic = 0x0100,
    kQfAttrShadow = 0x0200,
    kQfAttrRedline = 0x0400,
    kQfAttrDoubleUnderline = 0x0800,
    kQfAttrBold = 0x1000,
    kQfAttrStrikeout = 0x2000,
    kQfAttrUnderline = 0x4000,
};
// The fourth underline colour byte that means "the text colour".
inline constexpr BYTE kQfUnderlineTextColor = 255;
