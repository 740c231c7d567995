// dropcap.h: drop caps: the drop cap code of a paragraph (group 0xD3, subgroup 0x17), its reading
// for the formatter, the drop cap edit with its commands, state function and queries, and the
// removal of a paragraph's drop cap codes.
#pragma once

#include "boxes/attrs/borderdata.h"
#include "boxes/styles/fillstyle.h"
#include "platform/win/wintypes.h"

#include <vector>

class CQMToken;
struct FMTDROPCAPREC;
struct TOKENPARAM;

inline constexpr BYTE kDropCapGroup = 0xD3;
inline constexpr BYTE kDropCapSubgroup = 0x17;
inline constexpr WORD kDropCapCode = 0x17D3;   // code identifier 6099
// DROPCAP::bFlags.
inline constexpr BYTE kDropCapContourWrap = 0x80;
inline constexpr BYTE kDropCapUseColour = 0x40;
inline constexpr BYTE kDropCapDescender = 0x10;
inline constexpr BYTE kDropCapNoWrap = 0x08;
inline constexpr BYTE kDropCapDiacritic = 0x04;
// DROPCAP::wOverride.
inline constexpr WORD kDropCapBorderOverride = 0x8000;
inline constexpr WORD kDropCapFillOverride = 0x4000;
// The code data after the data-size word: characters, four words, colour, size, vertical
// adjustment, kerning, horizontal adjustment, flags, override size (28 bytes), then the override
// flags and blocks the override size counts.
inline constexpr UINT kDropCapFixedBytes = 28;
inline constexpr UINT kDropCapFixedIds = 3;   // own packet, border style, fill style
inline constexpr LONG kDropCapFixedOne = 0x10000;
inline constexpr LONG kDropCapMaxLines = 50 * kDropCapFixedOne;
inline constexpr WORD kDropCapAllInMargin = 0xFFFF;

// The drop cap being edited (one at a time).
struct DROPCAP {
    WORD wFirstLow;            // with wFirstHigh: a 32-bit value kept from the code (query 0x41C3)
    WORD wSecondLow;           // with wSecondHigh: the second (query 0x41C2)
    WORD wFirstHigh;
    WORD wSecondHigh;
    WORD wOwnId;               // the code's first packet (its font); its use stays with the code
    LONG lCharSize;            // 16.16 lines (default 3.0)
    BYTE bChars;               // characters in the cap (default 1)
    BYTE abColour[4];          // red, green, blue, shading (default shading 100)
    WORD wHAdjust;             // part in the margin x 65536; kDropCapAllInMargin all of it
    LONG lVAdjust;             // 16.16 blank lines between the cap and the text after it
    WORD wKerning;             // spacing between the cap's characters
    BYTE bFlags;               // kDropCap* flag bits
    WORD wOverride;            // kDropCapBorderOverride, kDropCapFillOverride
    WORD wFillId;              // fill style ('C'); 0 none
    FILLEDIT fill;             // the cap's fill
    WORD wBorderId;            // border style ('D'); 0 none
    BORDEREDIT border;         // the cap's border
};

// What the fixed part of a drop cap code holds, read with its bounds checked.
struct DROPCAPCODE {
    DROPCAP values;            // every scalar field and the three ids; fill and border empty
    std::vector<WORD> lineIds; // the line styles of the touched and present border sides
    const BYTE* pBorderBlock;  // the border override block (from its size word); null without
    UINT cbBorderBlock;
    const BYTE* pFillBlock;    // the fill override block (from its size word); null without
    UINT cbFillBlock;
};
// Reads a drop cap code's id list (nIds little-endian words at pIds) and data (cbData bytes after
// the data-size word). false for an id count of 2 or less, data shorter than the fixed part and
// what the override size counts, an override size of 1 or less, or an override block whose own
// size runs past the data.
[[nodiscard]] bool BoxDropCapReadCode(const BYTE* pIds, UINT nIds, const BYTE* pData, UINT cbData, DROPCAPCODE* pOut);
// The code body as EngInsertCode takes it (flags 0x80, the ids, the data), the override flags as
// the edit holds them.
[[nodiscard]] std::vector<BYTE> BoxDropCapCodeBody(const DROPCAP& dc);

// Fills the formatter's drop-cap record from a drop cap code's ids and data. FALSE for a code
// BoxDropCapReadCode rejects; the record then stays as it was.
[[nodiscard]] BOOL BoxDropCapDefRead(const BYTE* pIds, UINT nIds, const BYTE* pDef, UINT cbDef, FMTDROPCAPREC* pRec);

// Whether a drop cap edit is open, and the edit (null when none).
[[nodiscard]] BOOL BoxDropCapEditing();
[[nodiscard]] const DROPCAP* BoxDropCapCurrent();
// Deletes every drop cap code of the cursor's paragraph; the cursor comes back.
void BoxRemoveDropCapCodes();
// 1 when the cursor's paragraph holds a drop cap code, else 0.
[[nodiscard]] int BoxParagraphHasDropCap();

// The commands (DropCapBegin to DropCapNoWrap, DropCapIncludeDiacritic), the state function of
// all but DropCapBegin and DropCapOff, and the queries 0x41B7 to 0x41C4, 0x41E5 and 0x41EE.
int BoxDropCapCommand(CQMToken* pToken);
int BoxDropCapState(CQMToken* pToken);
TOKENPARAM* BoxDropCapQuery(WORD wNumber, TOKENPARAM* pArgs, int nArgs, int* pnCount);
// The drop cap context on the attribute handler stack: the border and fill command family and
// their queries applied to the open edit.
int BoxDropCapAttrCommand(CQMToken* pToken);
int BoxDropCapAttrState(CQMToken* pToken);
TOKENPARAM* BoxDropCapAttrQuery(WORD wNumber, TOKENPARAM* pArgs, int nArgs, int* pnCount);
