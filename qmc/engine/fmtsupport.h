// fmtsupport.h: routines of the engine base that the formatter, the display and the editing
// commands share: code scans and style codes, small state tests, measurement arithmetic, the
// work buffer, and the refresh requests after a command.
#pragma once

#include "platform/win/wintypes.h"

class CQMToken;

// ---- Parameter ranges, kinds and partners -----------------------------------------------------

// Checks a token's parameters where given: parameter 1 in 0-0xFFFF, 2 in 0-15, 3 and 4 in
// 0-254 (2 to 5 name the first that is not), parameter 7 in 0-14 or one of 36, 83, 130, 165
// (else 8). 0 when all pass.
[[nodiscard]] int TokCheckParamRanges(const CQMToken& tok);
// The low three bits of byte 6 of a record: 0 gives 2, 1 gives 1, 2 gives 0. Any other value
// throws CQuillmarkException(3).
[[nodiscard]] int EngKindBitsToIndex(const BYTE* pRecord);
// Turns a paired code into its partner in place: lead byte 0xF2 and 0xF3 swap, 0xFB and 0xFC
// swap; for a variable-length code kind 1 flips bit 0x01 and kind 2 bit 0x02 of the subgroup.
void EngCodePartner(BYTE* pCode, BYTE* pSubgroup, int iKind);
// 0 for the codes 0xD8, 0xD9, 0xF2, 0xFB and 0xFC and for the 0xD4 words of kEngPairedD4Words
// (codes that come in pairs); 1 otherwise.
[[nodiscard]] int EngHasNoPartner(WORD wCode);
// The 0xD4 words that come in pairs, ended by 0.
extern const WORD kEngPairedD4Words[];
// Argument 0 raises the engine's nesting counter by one, any other lowers it, never below 0.
// Answers the counter.
int EngNestCounter(int iArgument);

// ---- Font records ------------------------------------------------------------------------------
// The formatter's font list is g_fmt.fonts; a record's number is its index there.
struct FMTFONTREC;
struct FMTFONTOBJECT;
struct DAMLIST;
inline constexpr WORD kFmtNoFont = 0xFFFF;

// Loads a font record: with bChain set and wIndex not kFmtNoFont, the list's chain is first
// loaded up to that record when it lies beyond the loaded ones; then the record's font data is
// loaded (when not yet) and its two width blocks are locked in pWidthList (EngListLockCounted),
// unless they are held already. 0, or 1 when the font data cannot be loaded or a width block
// cannot be locked (nothing stays locked then).
int FmtFontRecordLoad(FMTFONTREC* pRec, int bChain, DAMLIST* pWidthList, WORD wIndex);
// The number of the record for font code wCode when the list is not empty and the formatter's
// check accepts it; kFmtNoFont otherwise.
[[nodiscard]] WORD FmtFontRecordFind(WORD wCode);
// Makes the record for the current font code (g_fmt.wFontCode) current: finds it (record 0 when
// none is found or it cannot be locked; CQuillmarkException(1) when even record 0 cannot), stores
// its number, loads it when needed, sets both current-font pointers, the fixed-pitch and the
// wide-width flags, requests a redraw when its attribute word differs from the previous one,
// forgets a cached record of the same number and has its metrics copied into the engine state.
// Answers the record's number.
WORD FmtSelectFontRecord(DAMLIST* pWidthList);
// Makes record wNumber the object's current font (locked and loaded, its first width block
// kept). 1 when wNumber is the object's default (nothing else changes), 0 when done, 2 when the
// record does not exist or cannot be loaded.
int FmtObjectFontSet(FMTFONTOBJECT* pObject, WORD wNumber, DAMLIST* pWidthList);
// The record for an attribute byte of the object's font: 1 with the object's default record when
// bAttr is the default attribute (0); the object's current record when bAttr is the attribute it
// was found for; otherwise the record made for bAttr and the default record's font code
// (kFmtNoFont when there is none), and the object keeps bAttr. 0 except for the default.
int FmtObjectFontForAttr(FMTFONTOBJECT* pObject, BYTE bAttr, WORD* piRecord, DAMLIST* pWidthList);

// Fills the record's table of the characters 0x01-0x7F from the character map: while
// g_fmt.fCharTableBuilding is set, abCharBits gets a bit for each code whose character's set (the
// high byte, below 15) the font supports; otherwise awCharEntries gets each code's entry from
// its set's table (8 or 16 bits by the record's fWideWidths), 0 for a character outside the
// tables. Entry 0 stays 0.
struct CHARMAP;
void FmtCharTableBuild(FMTFONTREC* pRec, const CHARMAP* pMap);

// ---- Code scans -------------------------------------------------------------------------------

// 1 at the end of the text; else 0 with the code after the cursor (its lead byte) and, for codes
// 0xD0 and above, its subgroup (0 otherwise).
int EngPeekCodePair(BYTE* pCode, BYTE* pSubgroup);
// Carries the code after the cursor across the gap without width bookkeeping: a byte below
// 0xD0 as one byte; a variable-length code that EngCodeKindHook claims goes to the box
// engine's code handler, whose answer is returned; otherwise the code's size. Then a dirty
// request: with bit 0x04 of the change notices notice 738 (EngQueueNoticeCode) and
// EngMarkDirty(10), else EngDirtyCoverCursor. Answers the code word; 0 at the end (nothing
// moves).
WORD EngStepCodeQuick();
// Steps forward (EngSkipForwardToBreak, then over each code that does not stop it) and answers
// the first single-byte code other than 0x87, a 0xDF code, a code that the string library's
// code table lists, or one of the words of the table list; 0 at the end.
WORD EngNextTableCode();

// While edit option 0x100 is on (bit 0x01 of the second option byte, read again before every
// step), steps with formatting in the current direction (the paired-region direction bit
// kEngPairBack: backwards when set): forwards it stops before the word 0x08E2, and either way at
// the end or the top of the text. *pwLast (when given) gets the word of the last code passed, 0
// when none. Answers the number of codes passed.
int EngWalkWhileOption(WORD* pwLast);
// Steps forward with formatting over the codes that may stand before an insertion (the neutral
// codes of the current context, EngCodeAllowedHere), stopping at 0x02DD and at the end. When
// the code reached is not text (its permission class is not 1) the cursor stays before it and
// the insertion's walk-stop rule is asked about it (EngInsertWalkStop, at the cursor's level):
// its answer is returned. Otherwise (text, or the end) the cursor returns to where it started
// and the answer is 0. Nothing (0) while it already runs.
int EngSkipPermitted();
// Fills the 69-byte object record (kEngObjectRecordSize) as the data of a 0x0ED3 code (flags
// 0x80, or 0x87 while SGML editing is on; a list of 10 packet ids of which the first is wNumber;
// last byte 1) and inserts it at the cursor through EngInsertCode; with bMark set the engine's
// insertion marker is kept at the cursor first (EngKeepInsertionMark). Refreshes at the cursor.
// Answers EngInsertCode's answer.
inline constexpr UINT kEngObjectRecordSize = 69;
int EngInsertObjectRecord(WORD wNumber, BYTE* pRecord, int bMark);

// ---- Style codes ------------------------------------------------------------------------------
// A style code lists the style's packet id w (first id of its list) and holds in its data the
// checksum the style's text had when it was expanded (16 bits) and, in the third data byte, the
// style's number k: 0 to 15 an outline level (above 8 counts as 8), 16 and above a system style
// number, 0xFF none. ppData and ppContent point at the flags byte and the data of the code
// after the cursor, as EngCodeDecode gives them.

// Brings the style code after the cursor up to date. (1) k = 0xFF, w not 0 and outline state
// bit 0x04 clear: k becomes the outline level whose table entry is w (or whose empty entry
// stands for w's system number), when there is one. (2) k below 16 while outline state bit 0x04
// is set: the formatter's outline hook gets k; answer 2. (3) k from 33 to 44 with anything but
// passable codes before the code: k becomes 0xFF. (4) Otherwise k is resolved to a style id (an
// outline level through the outline table, a system number through the document's system
// styles; a missing one is created); when it cannot be, k becomes 0xFF, and when the id differs
// from w the code lists the new id. The code is decoded again and both pointers follow. Answers
// 1 when w is not 0, else 0; 0 and nothing changed for a damaged code.
int EngStyleCodeResolve(BYTE** ppData, BYTE** ppContent);
// The formatter's decision for the style code after the cursor. Formatter style state bit 0x01:
// action 1. Otherwise by EngStyleCodeResolve: 2 gives action 5, 0 action 1; 1 asks
// EngStyleCodeChanged: 0 is answered as it is (no action); 1 answers 1 (no action) unless the
// code's subgroup is 2 and the kind is not 2 (action 2); 2 gives action 1 for kind 5, else
// action 2. Every action comes with the answer 2.
int EngStyleCodeAction(BYTE** ppData, BYTE** ppContent, int* piAction);

// ---- Small state tests and records --------------------------------------------------------------

// When the table option is on and the current column record has flag 0x80: 1 when bit 0x02 of
// the table state byte is set, else 0. Otherwise 1.
[[nodiscard]] int EngTableStateBit2();

// The work buffer: one 7,168-byte block of the engine heap, made on first demand. 0, or 1 when
// out of memory (EngAllocWorkBuffer keeps a buffer it made before).
inline constexpr DWORD kEngWorkBufferSize = 7168;
int EngAllocWorkBuffer();
void EngFreeWorkBuffer();

// The change test of a column box: when the global change value differs from the copy kept in
// the object, the copy takes it, the owner's refresh flag is set and the answer is 1; else 0.
// The 32-bit twin also answers 1 when the owner's flag is already set.
[[nodiscard]] int EngBoxChangeTest16(WORD wGlobal, WORD* pwKept, BYTE* pbOwnerRefresh);
[[nodiscard]] int EngBoxChangeTest32(DWORD dwGlobal, DWORD* pdwKept, BYTE* pbOwnerRefresh);

// With the table option on: the current row number plus the row breaks (TblIsNotRowBreak) from
// the cursor up to the code that ends the table (TblIsNotTableEnd) or the end of the text,
// read through a code reader; runs between an opening bracket (0xF1 kind 0) and the closing
// bracket of its serial, and codes whose flags byte has 0x40, are passed over. A damaged code
// ends the count. Without the table option: 0. The cursor does not move.
[[nodiscard]] WORD EngCountTableRows();
// The count of EngCountTableRows whatever the table option: cRows plus the row breaks from the
// cursor to the end of the table (the formatter's row count of a table it enters).
[[nodiscard]] WORD EngRowBreaksToTableEnd(WORD cRows);

// Bit 0x01 of the current box record's flags (an object is current); 0 without a record.
[[nodiscard]] int EngCurrentObjectFlag();
// Step back (or forward) with formatting over the attribute codes next to the cursor: 0xF2 and
// 0xF3, and the words 0x20E1 and 0x2AD4, which go with them. When the paired-region depth
// changed on the way the cursor stays where the walk stopped (0); otherwise it returns to where
// it started (1).
int EngSkipBackOverAttrs();
int EngSkipForwardOverAttrs();

// Whether the cursor is on a hypertext link. While a graphics box is open for editing: whether
// it carries a link target. Otherwise the cursor goes to the saved insertion marker
// (FmtGotoSavedMark) and stays there: 1 when the formatter's in-link bit is set, or when the
// first code after the skip codes is a box code 0xDF of subgroup 0, 1 or 2 whose box carries a
// link target; else 1 when the first link-code count is at least 999, or when bBothCounts is
// set, link counting is on and both link-code counts are above 0; else 0.
[[nodiscard]] int EngAtHypertext(int bBothCounts);

// 1 unless the editing state is 0 or 16, or the table editor runs in its second mode.
[[nodiscard]] int EngIsEditableState();

// Text offset (from the top) of a marker of the current text: -1 for a handle not in use, and
// for EngMarkOffset also for a marker that lies in another text (EngMarkOffsetAlt reads such a
// marker's distance against the current text's length all the same).
[[nodiscard]] LONG EngMarkOffset(BYTE hMark);
[[nodiscard]] LONG EngMarkOffsetAlt(BYTE hMark);
// While text is selected, tells the formatter's selection hook whether the anchor marker lies at
// or after the insertion marker. Nothing without a selection or without both markers.
void EngReportSelectionOrder();
// Keeps the engine's insertion marker at the cursor: the SGML layer's hook while SGML editing
// is on, the line re-established (EngReformatLine) when iArgument has 0x04, then the marker
// moved to the cursor, or made before the cursor when there is none.
void EngKeepInsertionMark(int iArgument);

// The code-to-index tables of the string library: 0 with the index of a code word, 1 when the
// tables do not hold it; the word 0x0CE2 is index 1.
int FmtSubCodeLookup(BYTE bCode, BYTE bSubgroup, int* piIndex);

// A box's text line state as the typing test reads it.
struct BOXLINESTATE {
    BYTE bPending;         // bit 0x80: a change is pending
    BYTE bMode;            // low two bits: the box's text mode
    WORD wContent;         // the 16-bit field of the box's content record the test compares
};
// After typing in a box's text: 0 unless the editing state is 10; then 1 when the pending bit is
// clear, the mode is 2 or 3 and wOld (read before the edit) still equals the content field;
// otherwise the pending bit is cleared and the answer is 0.
int BoxTextLineTest(BOXLINESTATE* pBox, WORD wEditState, WORD wOld);

// ---- Measurement arithmetic -------------------------------------------------------------------

// Totals that line measurement adds up, named by the flag bits of a measure record.
enum : WORD {
    kFmtMeasureSpacing = 0x01,
    kFmtMeasureLeading = 0x02,
    kFmtMeasureHeight = 0x04,
    kFmtMeasureWidths = 0x08,
    kFmtMeasureCount1 = 0x10,
    kFmtMeasureCount2 = 0x20,
};
struct FMTMEASURETOTALS {
    LONG lSpacing, lLeading, lHeight;   // document units
    LONG lWidth, lWidthShown;           // both widths, document units
    LONG c1, c2;                        // the two counters
};
// Adds n to each total that a bit of wFlags names.
void FmtLineMeasureAdd(FMTMEASURETOTALS* pTotals, WORD wFlags, LONG n);
// A box-like record as the centring reads it.
struct FMTBOXREC {
    LONG xLeft;            // left position, document units
    LONG lRoom;            // width available to the content
    LONG lUsed;            // width the content takes
    BYTE bFlags;           // kFmtBoxCentred
};
inline constexpr BYTE kFmtBoxCentred = 0x01;
// The record's left position plus, when it is centred, half of its free space (room - used).
[[nodiscard]] LONG FmtCenterOffset(const FMTBOXREC& rec);
// The horizontal offset of a box-like record: FmtCenterOffset, plus lNoteExtra while the cursor
// is in a note (sub-document kinds 1, 2 and 14).
[[nodiscard]] LONG FmtBoxOffset(const FMTBOXREC& rec, LONG lNoteExtra);
// The right edge the current line reaches: its running width (a position on the page, from the
// line's start, the spaces passed included) and a spread line's shares up to the cursor
// (FmtCurrentLineSpreadShare), never beyond the right margin (wColRight; while no margins are
// set, lRightLimit). Document units.
[[nodiscard]] LONG FmtLineRightEdge();

// fraction x free width / 256, the free width being the formatter's right limit less its left
// margin; when justifying and width is below four space widths, at least four space widths -
// width; never more than the free width (0 when that is negative). Document units.
[[nodiscard]] LONG FmtSpaceShare(LONG lFraction, int bJustify, LONG lWidth);

// A graphics box as the content-width routines read it.
struct BOXSIZEREC {
    LONG lOwnWidth;        // the box's own stored width; 0 when it has none
    LONG lFirstSize;       // first size field
    LONG lSecondSize;      // second size field
    BYTE fUseSecond;       // the second size field applies (kinds 0 and 3)
    BYTE bAnchor;          // anchor bits; 0x0C the mask of the kind-1 test
};
// The width a graphics box's content may take: its own width when not 0 (answer 1); else by
// the context kind: 0 and 3 the second size field when its flag is set, else the first
// (answer 0); 1 with anchor bits 0x04 or 0x0C the second size field (answer 0); 1 otherwise and
// 4 the formatter's available width (answer 1); any other kind the second size field (answer 0).
int BoxContentWidth(BYTE bContextKind, const BOXSIZEREC& box, LONG* plWidth);
// Spacing of a box border: four first values (one per side) and four second values.
struct BOXSPACING {
    LONG alFirst[4];
    LONG alSecond[4];
};
// With bAutomatic not 0: the second values become 200, the first values 100 for context kinds
// 1, 2 and 4 and 0 for the others. Nothing otherwise.
void BoxAutoSpacing(BOXSPACING* pSpacing, int bAutomatic, BYTE bContextKind);

// ---- Page records ------------------------------------------------------------------------------

struct DSPPAGE;
// The page of the document's page list holding vertical position y (document units from the
// document's top, in the view's measure), found by interpolation search over the pages the
// formatter has laid out (up to the list's current record), and the line of that page holding
// it (the last line whose top is at or above y; the page's first line above its first line). A
// position above the first page gives the first page, one below the last page the last page. 0
// with *piPage and *piLine; 1 while no page is laid out. Throws CQuillmarkException(1) when a
// page record cannot be locked.
int FmtPageForPosition(LONG y, DWORD* piPage, DWORD* piLine);
// Formats forward line by line (EngForwardToLineEnd) until the formatter's page number
// (FmtPageNumber) reaches wPage: 0 when it does, 1 when the text ended first, 2 when bStopOnKey
// is set and a key waits.
int FmtFormatToPage(WORD wPage, int bStopOnKey);
// The locked page record for vertical position y: formats until the formatter's current page
// reaches below y (or the text ends) and finds the page (FmtPageForPosition). Null when there is
// none.
const DSPPAGE* FmtPageRecordAt(LONG y);
// Copies the page record for y of the main document into *pRecord: a sub-document selects its
// main document for the lookup and is selected again afterwards. 0, or 1 on failure (no record,
// or a selection that failed; *pRecord is then unchanged).
int FmtCopyPageRecordAt(LONG y, DSPPAGE* pRecord);

// Unless the document's line list has no current record (or its first is current) or the step
// already runs (formatter state bit 0x40): when the line record before the current one has
// kDxBorderBroken (its paragraph border broken by a column or page end), backs up to the line
// start, steps back one code, widens the changed range over the cursor (EdtNoteChangedRange),
// returns to where it started and decodes the code after the cursor into *pCode (answer 1). 0
// when nothing was done (*pCode cleared).
struct ENGCODEAT;
int EngPrevLineFlagStep(ENGCODEAT* pCode);

// ---- Column areas, table bounds, line-break sub-codes and the refresh back-up -------------------

// The left edge and width of the current column (when columns are in force) or page area: the
// left edge with the centring offset (FmtCenterOffset) and the left border allowance, the width
// less both allowances (never below 0). 1/1200 inch. *plPos (when given) gets the insertion
// point's line top in the view's measure, from the top of the document (as the caret stands).
void FmtColumnExtent(LONG* plLeft, LONG* plWidth, LONG* plPos = nullptr);
// A line's spacing (*pSpacing) takes the current spacing defaults, or the alternate ones while
// g_fmt.fAltSpacing is set.
struct FMTSPACING;
void FmtLineDefaults(FMTSPACING* pSpacing);
// The spacing defaults in force: the current ones, or the alternate ones while g_fmt.fAltSpacing
// is set.
struct FMTSPACING;
const FMTSPACING& FmtSpacingDefaults();
// A box or document context's settings as EngDocHasFlags24 reads them.
struct ENGCONTEXTSETTINGS {
    BYTE bFlags;               // 0x04 and 0x20: the context holds a drawing object
};
// The flags 0x24 of a context's settings; 0 without a context.
[[nodiscard]] BYTE EngDocHasFlags24(const ENGCONTEXTSETTINGS* pContext);
// The bounds of the current table cell, or of the cell selection (anchor and current cell, in
// order) while one is active; a whole-row selection (0x400 of the selection word, the table
// selection of rows) takes every column, a whole-column selection (0x200, of columns) every row.
// Each bound is at least 0.
void EngTableSelBounds(WORD* pwFirstRow, WORD* pwFirstColumn, WORD* pwLastRow, WORD* pwLastColumn);
inline constexpr WORD kEngSelWholeRows = 0x0400;
inline constexpr WORD kEngSelWholeColumns = 0x0200;
// Sub-codes of a line-break code's data, each its type byte, its payload and the type byte again
// (a one-byte sub-code is its type alone). Each appends its sub-code at pOut when the state
// differs from the default and answers the bytes written (0 otherwise):
// EngSubCodeJustify 0x1E at a column or page end (bFlags & 0x0F) while a note continues
// (g_fmt.bNoteState & 0x02); EngSubCodeSpacing 0x12 with the pending page byte and a reserved 0
// when that byte is not 0; EngSubCodeColumns 0x16 with the paragraph and line limits (four
// 16-bit values) when a paragraph limit differs from its column limit.
UINT EngSubCodeJustify(BYTE* pOut, BYTE bFlags);
UINT EngSubCodeSpacing(BYTE* pOut);
UINT EngSubCodeColumns(BYTE* pOut);
inline constexpr BYTE kSubCodeNoteCross = 0x1E;
inline constexpr BYTE kSubCodePendingPage = 0x12;
inline constexpr BYTE kSubCodeLimits = 0x16;
// Backs up to where re-formatting must start for a style refresh. Each round backs up to the
// line start (the line flags and the page counter kept as they were), then one line more while
// the formatter's line number exceeds wLineLimit or the current page record continues a page,
// unless back-stepping is blocked (line flags 0x04); it stops when dwOffsetLimit is at least the
// line's offset. Otherwise: in a table with rows it backs up to the row start, steps back one
// code and goes round again; with columns in force it backs up through balanced columns (column
// mode 0x02) and stops, or from the second column on backs up to the column start, steps back
// one code and goes round again; else it stops. It also stops once the top of the text is
// reached, where no further round could move.
void FmtBackUpForRefresh(DWORD dwOffsetLimit, DWORD dwLineLimit);

// When a font-document hook is set, hands it the current record of the document's page list.
// Throws CQuillmarkException(1) when the list has no current record.
void FmtFontDocHook();

// ---- After a command -------------------------------------------------------------------------

// After a change of document or window: the application's refresh (AppAfterCommandCodes,
// core/aftercommand.h: the bars' idle requests, the reveal-codes pane's notice, the blank-document
// flag, the merge's cursor clamp) through the engine's hooks record; nothing while it is empty.
void EngAfterCommandCodes();
