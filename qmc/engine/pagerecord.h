// pagerecord.h: the record of a page the formatter begins (its start values, its areas and its
// text area), the space its headers and footers take, the drawing context of a page, and the
// formatter's step at a sub-document anchor.
#pragma once

#include "platform/maker/dam/dam.h"
#include "platform/win/wintypes.h"

struct FMTPAGEREC;
struct DOCSTATE;

// Bits of the flags of FmtBeginPageRecord.
inline constexpr WORD kFmtBeginOverHold2 = 0x20;   // the second page hold yields
// Bit of its mode: list 13's position is recorded one less.
inline constexpr WORD kFmtBeginListBack = 0x01;

// The space the headers and footers of the page take out of wHeight (1/1200 inch): the heights
// of its two header areas and of its two footer areas as placed (an area not placed counts 0),
// each space at least the record's least space when it is not 0 and kept only while it fits in
// what is left; both 0 in the formatter's states 0, 2 and 14 (sub-documents). Stores them in the
// record and answers the height left for text.
LONG FmtHeaderFooterSpace(FMTPAGEREC* pPage, LONG lHeight);

// Fills a page record for a new page. A record other than the page list's current record
// becomes a copy of the current one; the current record is cleared but for its position fields,
// its area heights kFmtAreaUnplaced. The running values continue from the page before (0 on the
// first page); page length, margins, spacing defaults and the least space come from the page
// format. The areas are then placed in their order (FmtPlacePageArea): every area for a copy,
// only those whose settings changed (g_fmt.bAreaChanged) for the current record. The text area
// runs from the top margin and the header space (with the header gap, at least its least value,
// when there is header space and the height left exceeds the gap) to the page length less the
// bottom margin and the footer space (with the footer gap the same way). A page that begins
// inside a table continued from an earlier page whose flags have 0x20 reserves the table's header
// at the top of the text area (kFmtPageTableHeader) when it is below the height left.
void FmtPreparePageRecord(FMTPAGEREC* pPage);

// Begins the record of the page being formatted, the page list's current record, and answers the
// text offset where it starts. While a page hold covers the page (g_fmt.bPageHolds: the first,
// or the second unless wFlags has kFmtBeginOverHold2) nothing is recorded and the record's offset
// is answered. Otherwise the formatter's page flags lose 0x0A, the record is prepared
// (FmtPreparePageRecord) and takes the page's start values: the cursor's text offset, the
// current positions of text-store lists 0, 2, 4 to 7, 12 to 16, 18, 20, 21 and 24 to 26 (list 13
// one less with kFmtBeginListBack in wMode), the formatter's running values and its page
// counter as the page base, both noted in the engine state too. 0 without a current record.
DWORD FmtBeginPageRecord(WORD wFlags, WORD wMode);

// The drawing context of a page: a stack of affine transforms (16.16 fixed point; the first one
// takes document positions to the page's own) and the page's draw records, 96 to a block.
inline constexpr UINT kFmtDrawBlockEntries = 96;
inline constexpr UINT kFmtDrawTransforms = 8;
inline constexpr LONG kFmtFixedOne = 0x10000;
struct FMTXFORM {
    LONG m11, m12, m21, m22;   // 16.16 fixed point
    LONG dx, dy;               // 1/1200 inch
};
struct FMTDRAWITEM {
    WORD wKind;                // what is drawn
    LONG x, y, cx, cy;         // where, in the page's positions
    DWORD dwData;
};
struct FMTDRAWCONTEXT {
    FMTXFORM aXforms[kFmtDrawTransforms];
    UINT cXforms;              // transforms on the stack; the first is the page's
    DAMLIST* pItems;           // the draw records (block memory); null when none is made
    WORD wPage;                // the page's number
    LONG cyPage;               // its height
};
// Prepares a drawing context for the page: one transform (identity scale, moved up by the page's
// top) and an empty list of draw records in blocks of kFmtDrawBlockEntries. 0, or 1 with the
// context cleared when the list cannot be made.
int FmtDrawContextInit(FMTDRAWCONTEXT* pContext, const FMTPAGEREC& page);
// Frees the context's draw records.
void FmtDrawContextFree(FMTDRAWCONTEXT* pContext);

// A sub-document anchor as the formatter passes it.
struct FMTANCHOR {
    DOCSTATE* hSub;            // the sub-document
    WORD wPacketId;            // the packet of its text
    WORD wSecondId;            // a second packet with a use of the anchor's, 0 none
    BYTE fNew;                 // the anchor was not met before
};
// The formatter's step at a sub-document anchor (the cursor at it, dwPosition its offset in the
// page's text). With a reformat pending or a new anchor: the SGML tree is positioned on the
// sub-document, the second packet's use is given up when the style tree is off or answers 2 for
// it, and the table layer places the anchor. Then the current page counts the anchor (a page with
// no text before it is flagged kFmtPageSkip), the anchor joins the current document's
// sub-document list at the cursor's offset, the formatter's line list steps on, and the style
// tree, when on, hears of it (code 215, flag 256 with a second packet). 0, or 1 when the list
// cannot take the anchor.
int FmtSubDocStep(const FMTANCHOR& anchor, DWORD dwPosition);
