// codesize.h: the sizes of document codes as the code library answers them: the size of the
// code that starts at a byte (ufsize), of the code that ends before a byte (ubsize), and the
// table of fixed-length code sizes (crbct) that the code readers look lead bytes up in.
#pragma once

#include "platform/win/wintypes.h"

// The fixed-code size table: byte 0 is the first fixed-length lead byte it covers, byte 1 the
// last, then one size byte for each covered lead byte in order. A lead byte outside the range
// (a variable-length group) has its size in the 16-bit value after its subgroup byte.
inline constexpr int kCrbctFirst = 0;
inline constexpr int kCrbctLast = 1;
inline constexpr int kCrbctSizes = 2;
extern const BYTE crbct[kCrbctSizes + 16];

// The size of the fixed-length code with lead byte bLead, from crbct; 0 for a byte outside its
// range.
BYTE CrbctSize(BYTE bLead);

// The total size in bytes of the code that starts at p: 1 for a single-byte function code
// (0x80-0xCF), the 16-bit total stored at p + 2 for a variable-length code (0xD0-0xEF; p[2] and
// p[3] are read), the fixed size for 0xF0-0xFF. Bytes below 0x80 are one byte here; callers
// that know the character size take it themselves. Reads at most p[0..3].
WORD ufsize(const BYTE* p);

// The total size of the code that ends just before p (p points after its last byte), read
// from its trailing bytes: before a byte 0xD0-0xEF the 16-bit total in front of it (p[-3],
// p[-2]), before 0xF0-0xFE the fixed size of that lead byte, before anything else one byte.
// Callers take the character size themselves for a byte 0x01-0x7F. Reads at most p[-3..-1].
WORD ubsize(const BYTE* p);
