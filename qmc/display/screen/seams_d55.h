// seams_d55.h: what the screen's text-with-widths output needs of the screen view operations
// until they are built.
#pragma once

#include "platform/win/wintypes.h"

// SEAM: whether bByte starts a double-byte character in a font of character set bCharSet
// (through the code page of sets 128, 129, 134 and 136; single bytes for any other set). The
// screen text output's shared lead-byte helper will take its place.
[[nodiscard]] bool DspIsLeadByte(BYTE bCharSet, BYTE bByte);
