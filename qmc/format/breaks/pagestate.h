// pagestate.h: the formatter's running page and column state beside FMTSTATE: the page
// counters, the page-end values a page record takes, the column definition in force with its
// balancing values, the page-number position, the page packet and the delayed-code table.
#pragma once

#include "engine/fmtsettings.h"
#include "platform/win/wintypes.h"

#include <cstddef>

// The most columns a column definition may switch on.
inline constexpr BYTE kFmtMaxColumns = 24;
// Bytes of a column definition's entries for the most columns: (2n - 1) entries of 3 bytes.
inline constexpr UINT kFmtColumnSpecBytes = (2 * kFmtMaxColumns - 1) * 3;
// A balance depth or word that says the set is not balanced.
inline constexpr WORD kFmtNoBalance = 0xFFFF;

// The column types of a column definition.
enum : BYTE {
    kFmtColNewspaper = 0,
    kFmtColNewspaperBalanced = 1,
    kFmtColParallel = 2,
    kFmtColParallelBlockProtect = 3,
    kFmtColParallelBit = 0x02,       // both parallel types have it
};

// The delay code and the two markers around the delayed codes that came due.
inline constexpr WORD kFmtCodeDelay = 0x15D1;
inline constexpr WORD kFmtCodeDueMarker = 0x16D1;
inline constexpr WORD kFmtCodeDueEnd = 0x17D1;

// Bits of FMTPAGESTATE::noteContinuation.
enum : BYTE {
    kFmtNoteContinues = 0x01,        // a note continues onto this page
    kFmtNoteContinuesDepth = 0x04,   // the next line's depth is taken without the column set
};

// Bit of FMTSTATE::breakState beside kFmtBsBalancing (format/breaks/lineend.h): the balancing
// reformat's second pass.
inline constexpr BYTE kFmtBsBalanceSecond = 0x10;

// Bits of FMTPAGESTATE::layoutFlags.
enum : BYTE {
    kFmtLayoutNoGap = 0x01,          // the pages of a reformat follow each other with no gap
    kFmtLayoutFrozen = 0x20,         // the page layout is frozen: column heights stay
};

// Bits of FMTPAGESTATE::borderOffsetFlags.
enum : BYTE {
    kFmtBorderOffsetPara = 0x10,     // the paragraph border's top extent is taken out of vPos
    kFmtBorderOffsetColumn = 0x20,   // the column border's
};

// The page-number position record in force (22 bytes in a code's data and saved area).
inline constexpr UINT kFmtPageNumPosBytes = 22;
struct FMTPAGENUMPOS {
    BYTE position;            // position code
    WORD fontId;
    WORD fontId2;             // the code's first packet id
    BYTE kind;                // position kind (9 is kept as 4, 10 as 8)
    WORD fontSize;
    WORD fontRecord;
    WORD words[2];
    WORD word3;
    BYTE attrs[3];
    BYTE color;
    WORD lineHeightSum;
    BYTE written;             // the position value as written (9 or 10; 0 otherwise)
};

// One pending delayed code: the packet of codes it puts off, its change toggle and the value of
// pageCount at which its codes take effect.
struct FMTDELAYENTRY {
    WORD key;
    WORD state;
    WORD duePage;
};
inline constexpr UINT kFmtDelayEntryBytes = 6;
// The table never grows past what its byte counters can count.
inline constexpr UINT kFmtDelayMaxEntries = 255;

struct FMTPAGESTATE {
    // Running page counters, raised at every page start.
    WORD pageCount, pageCount2, pageNumberCount;
    WORD colPageHold;          // further column or page ends the current note or kept block spans
    WORD widestLine;           // widest line of the page, 1/1200 inch
    BYTE pageSuppress;         // the page-suppress byte
    BYTE pageNumberByte;       // bit 0x01: the page-number value is cleared at a main-text page start
    WORD pageNumberValue;
    BYTE changeCount2;         // the second byte of the fmtChangeCount pair
    WORD noteNumber, noteCount1, noteCount2;   // the note number and the two note counters
    WORD noteLineCount;        // note lines still to place in the main text
    WORD firstNoteOffset;      // offset of a note area after the first in a footnote
    BYTE noteContinuation;     // bit 0x01: a note continues onto this page; 0x04 see FmtNextLineDepth
    BYTE layoutFlags;          // kFmtLayout* bits
    BYTE relayoutRunning;      // a page re-layout runs
    WORD pagesOfOwn;           // pages that count as pages of their own (pageFlags 0xA0)
    DWORD runningDepth;        // the depth those pages add up to
    WORD pageNumberBase;       // what the page counter is compared with for delayed codes
    // The column definition in force (colCurrent is FMTSTATE::iColumn; 0: none).
    BYTE colType;              // kFmtCol*
    DWORD columnSpacing;       // 16.16 factor of the line advance
    BYTE colCount;
    BYTE columnSpec[kFmtColumnSpecBytes];   // {unit byte, 16-bit value} width, gutter, width ...
    BYTE borderOffsetFlags;    // kFmtBorderOffset*
    WORD colSetMaxPage;        // the last page index the current column set reaches
    DWORD cColSets;            // column sets opened since the top of the text
    WORD colBottom;            // the current column's bottom; 0xFFFF none
    LONG colRemaining;         // the height the columns still to come can take; -1 none
    // Balanced newspaper columns.
    WORD balanceDepth = kFmtNoBalance;   // where each column of the set ends
    DWORD balanceTotal;        // the set's columns added up, less its top
    DWORD spaceAfterFactor;    // 16.16 share of the line height added after each line
    LONG colGapBorder;         // border inset of the column gap
    // Page-level codes.
    FMTPAGENUMPOS pageNumberPos;
    WORD pagePacket;           // the page packet (0xD1/0x18); 0 none
    WORD labelOrigin[2];       // the page index labels are numbered from, and its second word
    WORD subdivOrigin;         // the page index the cells of a subdivided page count from
    SHORT webGutter = -1;      // the fixed gutter of columns in the web view; -1 none
    // The delayed codes (FmtDelayedCodeAdd): entries in descending order of due page.
    FMTDELAYENTRY* delayedCodes;
    BYTE delayedCount;
    BYTE delayedCapacity;
    WORD delayCodeCount;       // delay codes met
    BYTE dueCount, dueFirst;   // the entries due at the current page
    // Page balancing (FmtBalancePage).
    BYTE pageBalancing;        // a page balancing runs: a second one is refused
    BYTE pageBreakDepth;       // the interpreter depth whose next line end ends the page; 0 none
    BYTE pageBalanceCount;     // forced balancings of the current page (0 at a page start)
    BYTE loadDone;             // a loaded document was formatted through (FmtFinishLoad)
};

// What the text of a note takes from the main text when its formatting begins
// (FmtBeginNoteText), saved from the main text's state where the note's reference stands
// (FmtSaveNoteContext).
struct FMTNOTECONTEXT {
    WORD pageCount, pageCount2, pageNumberCount;   // the main text's page counters
    BYTE abPageDef[kFmtPageDefBytes];             // the page definition of the note's page
    BYTE abFormDesc[kFmtFormDescBytes];
    WORD wLineHeight, wLineHeight2;               // the line-height settings
    DWORD dwLineSpacing;
    BYTE pageNumberByte;                          // the page-number style byte
    BYTE pendingPage;                             // the pending page byte
    BYTE fColumns;                                // the main text is laid out in columns:
    BYTE colType, colCount;                       // its column definition
    BYTE columnSpec[kFmtColumnSpecBytes];
    LONG lNoteAreaTop;                            // where the note area stands (kind 14)
};
// The context of the note whose text is formatted next.
extern FMTNOTECONTEXT g_fmtNoteContext;

// The formatter's page and column state.
extern FMTPAGESTATE g_fmtPg;
// Whether the page layout lets a column set be balanced: not while it is frozen
// (kFmtLayoutFrozen: the column heights stay as they are).
[[nodiscard]] inline bool FmtPageLayoutAllowsBalance()
{
    return (g_fmtPg.layoutFlags & kFmtLayoutFrozen) == 0;
}
// Frees the delayed-code table and sets the state to a new engine's.
void FmtPageStateReset();
