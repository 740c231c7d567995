// outlinepackets.h: outline definition packets (type '1'): the fix of over-long names at load.
#pragma once

#include "platform/win/wintypes.h"

// Where an outline definition keeps the offsets of its second name and its eight level names.
inline constexpr LONG kOutlineSecondNameAt = 29;
inline constexpr LONG kOutlineLevelNamesAt = 31;
inline constexpr int kOutlineLevelNames = 8;
// A name longer than this many bytes is cut to kOutlineShortChars characters at load.
inline constexpr LONG kOutlineLongNameBytes = 24;
inline constexpr size_t kOutlineShortChars = 12;
// Load failures.
inline constexpr int kPfxLoadErrMemory = 1;
inline constexpr int kPfxLoadErrRead = 25;
inline constexpr int kPfxLoadErrWrite = 26;

// Cuts the name of every outline definition longer than 24 bytes to 12 characters; while another
// definition has that name, characters 11 and 12 become "01", "02" ... "99" (when "99" still
// clashes the name stays as it was). The rest of the packet moves up behind the name, the
// second-name and level-name offsets that lie behind it drop by the bytes removed, and the cache
// is refreshed. A definition whose name has no terminator inside the packet is left alone.
// 0, or kPfxLoadErrMemory, kPfxLoadErrRead or kPfxLoadErrWrite at the first failure.
int PfxShortenOutlineNames();
