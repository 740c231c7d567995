// codes.h: the document code space: classes of lead bytes, the byte layout of variable-length
// and fixed-length codes, code words, a writer that builds codes in a buffer, the walks over
// raw copies of codes, and the small services that find a code's data and sub-codes.
#pragma once

#include "platform/win/wintypes.h"

#include <cstddef>
#include <vector>

// ---- Lead bytes and classes ------------------------------------------------------------------

inline constexpr BYTE kCodeEmpty = 0x00;
inline constexpr BYTE kCodeCharFirst = 0x01;      // characters of the document's character map
inline constexpr BYTE kCodeCharLast = 0x7F;
inline constexpr BYTE kCodeSingleFirst = 0x80;    // single-byte function codes
inline constexpr BYTE kCodeSingleLast = 0xCF;
inline constexpr BYTE kCodeVarFirst = 0xD0;       // variable-length codes (groups)
inline constexpr BYTE kCodeVarLast = 0xEF;
inline constexpr BYTE kCodeFixedFirst = 0xF0;     // fixed-length codes
inline constexpr BYTE kCodeFixedLast = 0xFF;
inline constexpr BYTE kCodeFixedLone = 0xFF;      // the fixed-length code that is one byte

// The class numbers of EngCodeClass. Only a variable-length code has class & 6 == 0; a test for
// function codes alone compares the class itself, since characters (3) share bit 2.
enum : int {
    kCodeClassSingle = 2,   // 0x80-0xCF
    kCodeClassChar = 3,     // 0x00-0x7F: a character or the empty code
    kCodeClassFixed = 4,    // 0xF0-0xFF
    kCodeClassVar = 8,      // 0xD0-0xEF
};

// Single-byte codes with a role of their own.
inline constexpr BYTE kCodeSoftSpace = 0x80;        // the space between words; reads as 0x20
inline constexpr BYTE kCodeHardSpace = 0x81;
inline constexpr BYTE kCodeSoftHyphen = 0x82;
inline constexpr BYTE kCodeHyphenChar = 0x84;       // reads as "-"
inline constexpr BYTE kCodeHyphenSoftReturn = 0x86;
inline constexpr BYTE kCodeSkip88 = 0x88;
inline constexpr BYTE kCodeEndCenter = 0x89;
inline constexpr BYTE kCodeSkip8C = 0x8C;
inline constexpr BYTE kCodeSubcodeMark = 0x8D;      // found only as a sub-code of a 0xD0 code
inline constexpr BYTE kCodeHyphenIgnore = 0x90;
inline constexpr BYTE kCodeBreakFirst = 0xAE;       // single-byte line and page breaks
inline constexpr BYTE kCodeHardReturn = 0xCC;

// Fixed-length codes with a role of their own.
inline constexpr BYTE kCodeExtChar = 0xF0;          // a 16-bit character the map cannot hold
inline constexpr BYTE kCodeBracket = 0xF1;          // deletion bracket: kind byte, 16-bit value
inline constexpr BYTE kCodeAttrOn = 0xF2;
inline constexpr BYTE kCodeAttrOff = 0xF3;
inline constexpr WORD kCodeAttrWordMask = 0x3FFF;   // an attribute code's word keeps six bits

// Groups with a role fixed by the engine.
inline constexpr BYTE kGroupBreak = 0xD0;           // variable-length breaks; data holds sub-codes
inline constexpr BYTE kGroupFormat = 0xD4;
inline constexpr BYTE kGroupTab = 0xE0;
inline constexpr BYTE kGroupSkip = 0xE2;            // every code of the group is a skip code

// ---- Code words ----------------------------------------------------------------------------

// A code's name: lead byte low, subgroup (or a fixed code's second byte) high.
constexpr WORD EngMakeCodeWord(BYTE bLead, BYTE bSubgroup)
{
    return static_cast<WORD>(bLead | (bSubgroup << 8));
}
inline constexpr WORD kCodeWordToolsState = EngMakeCodeWord(kGroupFormat, 0x5F);
inline constexpr WORD kCodeWordSkip54 = EngMakeCodeWord(kGroupFormat, 0x54);
inline constexpr WORD kCodeWordSkip55 = EngMakeCodeWord(kGroupFormat, 0x55);

// The code word of the code at p, of which cbAvail bytes are present: the byte alone for
// characters, the empty code, single-byte codes and 0xFF (and for a longer code whose second
// byte is not present); masked with kCodeAttrWordMask for 0xF2 and 0xF3.
WORD EngCodeWordAt(const BYTE* p, size_t cbAvail);

// ---- Variable-length code layout -------------------------------------------------------------
// group, subgroup, u16 total size S, flags, [u8 count n, n u16 packet ids], u16 data size D,
// D data bytes, E extra bytes, u16 S again, group again. Little-endian, unaligned.

enum : UINT {
    kVarOffSubgroup = 1,
    kVarOffSize = 2,
    kVarOffFlags = 4,
    kVarOffIdCount = 5,         // only with kVarFlagHasIds
    kVarOffIds = 6,             // only with kVarFlagHasIds
    kVarOffDataSizeNoIds = 5,
    kVarTrailerSize = 3,        // the size word and the group byte at the end
    kVarCodeMinSize = 10,       // no list, no data, no extra area
    kVarCodeMaxSize = 0xFFFF,
    kVarMaxIds = 0xFF,
};

// Bits of the flags byte.
inline constexpr BYTE kVarFlagKindMask = 0x07;   // the code's kind, 0 to 7
inline constexpr BYTE kVarFlagDisabled = 0x40;   // passed over where it would act
inline constexpr BYTE kVarFlagHasIds = 0x80;     // a packet-id list follows the flags byte
// Kinds of paired codes: an opening member (even subgroup) and its closing one (subgroup + 1).
inline constexpr BYTE kVarKindPairOpen = 2;
inline constexpr BYTE kVarKindPairClose = 3;

// What the code writer builds: ids are written only when bFlags has kVarFlagHasIds (an empty
// list is allowed); nIds must then be at most kVarMaxIds, else 0. The extra area is zero-filled.
struct VARCODEDEF {
    BYTE bGroup;
    BYTE bSubgroup;
    BYTE bFlags;
    const WORD* pIds = nullptr;
    UINT nIds = 0;
    const BYTE* pData = nullptr;
    UINT cbData = 0;
    UINT cbExtra = 0;
};

// The offset of the data-size word and of the data from the start of a code with these flags
// and n ids.
constexpr UINT EngVarDataSizeOffset(BYTE bFlags, UINT nIds)
{
    return (bFlags & kVarFlagHasIds) != 0 ? kVarOffIds + 2 * nIds : kVarOffDataSizeNoIds;
}
constexpr UINT EngVarDataOffset(BYTE bFlags, UINT nIds)
{
    return EngVarDataSizeOffset(bFlags, nIds) + 2;
}

// The total size S of the code the definition describes, or 0 when it cannot be built (a group
// outside 0xD0-0xEF, ids without kVarFlagHasIds or more than kVarMaxIds, S above 0xFFFF).
UINT EngVarCodeSize(const VARCODEDEF& def);
// Writes the code into pOut; its size, or 0 (nothing written) when it cannot be built or
// cbOut is too small.
UINT EngVarCodeWrite(const VARCODEDEF& def, BYTE* pOut, size_t cbOut);
// The code as a byte vector; empty when it cannot be built.
std::vector<BYTE> EngVarCodeMake(const VARCODEDEF& def);

// A variable-length code seen in place.
struct VARCODEVIEW {
    BYTE bGroup;
    BYTE bSubgroup;
    UINT cbTotal;               // S
    BYTE bFlags;
    UINT nIds;                  // 0 without a list
    const BYTE* pIds;           // n little-endian u16 ids; null without a list
    UINT cbData;                // D
    const BYTE* pData;
    UINT cbExtra;               // E
    const BYTE* pExtra;
};
// Reads the variable-length code at p, of which cbAvail bytes are present. TRUE when it is
// whole and consistent: a group lead byte, S from kVarCodeMinSize (one more with a list) to
// cbAvail, the list, the data-size word and the data inside S before the trailer, and the
// trailing size and group equal to the leading ones. Reads nothing outside [p, p + cbAvail).
BOOL EngVarCodeParse(const BYTE* p, size_t cbAvail, VARCODEVIEW* pView);

// ---- Fixed-length codes ----------------------------------------------------------------------

// Writes a fixed-length code: the lead byte, its body (size - 2 bytes from pBody), the lead
// byte again; 0xFF alone. Its size, or 0 for a lead byte below 0xF0 or a short buffer.
UINT EngFixedCodeWrite(BYTE bLead, const BYTE* pBody, BYTE* pOut, size_t cbOut);

// ---- Services ------------------------------------------------------------------------------

// 3 for a character or the empty code, 2 for a single-byte function code, 8 for a
// variable-length code, 4 for a fixed-length code.
int EngCodeClass(BYTE bLead);
// 0 for the paired kinds 2 and 3 (low three bits of a variable-length code's flags), else 1.
int EngIsPlainCodeKind(BYTE bFlags);

// What EngCodeDataOffset needs of a code reader: the byte nAhead bytes after the reader's
// position, loaded when it lies outside the reader's window, or -1 past the end of its text;
// the reader's position does not change. A CODEREADER provides it through a thunk that calls
// its own peek with pReader as the reader.
struct CODEPEEK {
    void* pReader;
    int (*pfnPeekAhead)(void* pReader, UINT nAhead);
};
// For a reader standing just after the group byte of a variable-length code: the offset of
// the code's data from the reader's position, 6 without a packet list and 7 + 2n with a list
// of n ids (the flags byte is 3 ahead, the count 4 ahead). 0 when either byte cannot be read.
UINT EngCodeDataOffset(const CODEPEEK& reader);

// The sub-code size table of 0xD0 codes: (sub-code byte, total size) pairs ended by 0xFF; a
// byte it does not hold has its total size in the u16 after it.
extern const BYTE kSubcodeSizes[];
// The answer of EngSubRecordSizes for a sub-code whose 16-bit total size follows its code byte.
inline constexpr BYTE kEngSubRecordSized = 255;
// The same sizes as a 256-entry table by sub-code byte, for the readers of a cell code's records
// (the cell index passes): the total size with the code byte, or kEngSubRecordSized for every
// sub-code the pairs do not hold (0x81, the cell's content description, among them).
[[nodiscard]] const BYTE* EngSubRecordSizes();
// For the cbCode bytes of a code at pCode: 1 when it is a whole 0xD0 code one of whose
// sub-codes is 0x8D, else 0. The data holds a u16 length L, L bytes, then sub-codes up to the
// end of the data; the walk stays inside the data, and a sub-code of size 0 or one that runs
// past the data ends it with 0 (a damaged code).
int EngVarCodeHasSubcode8DAt(const BYTE* pCode, size_t cbCode);

// ---- Raw copies of codes (packets, undo images) ------------------------------------------------

// The size of the code at p in a raw copy with cbAvail bytes from p on: 1 for every byte below
// 0xD0 (so each byte of a double-byte character is a code of its own), the stored size for a
// group, the fixed size for 0xF0-0xFF. 0 when the code is damaged: a group whose size word is
// not present, a size below kVarCodeMinSize, or a size past cbAvail.
UINT EngRawCodeSize(const BYTE* p, size_t cbAvail);
// The size of the code that ends at pEnd in a raw copy with cbBefore bytes before pEnd: cbChar
// (the character map's width) when the last byte is 0x01-0x7F, else from the trailing bytes
// (ubsize). 0 at the start of the copy or for a damaged code (a size below the smallest of its
// kind or past cbBefore).
UINT EngRawCodeSizeBack(const BYTE* pEnd, size_t cbBefore, UINT cbChar);

// Bit of the member byte of EngCodeKindAt (the formatter's, through g_engHooks.pfnCodeKindAt): the
// code is the second (closing) member of its pair.
inline constexpr BYTE kEngMemberSecond = 0x02;
