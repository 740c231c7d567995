// borders.h: the page, paragraph and column border and fill codes: which kinds are in force, the
// five extents by which each pushes text inwards, the border records of the pass (list 17) that
// hold their styles and fills, and the vertical offsets of paragraph and column borders.
#pragma once

#include "platform/win/wintypes.h"

struct BOXBORDERSTYLE;
struct BOXFILL;

// The three border codes.
inline constexpr WORD kFmtCodePageBorder = 0x10D1;
inline constexpr WORD kFmtCodeParagraphBorder = 0x0FD3;
inline constexpr WORD kFmtCodeColumnBorder = 0x03D2;
// The saved area of a border code: kinds, offset flags, vPos, vPos2, five extents, record number.
inline constexpr UINT kFmtBorderSavedBytes = 20;
// A border code's data: the override mask word and where the override records start.
inline constexpr UINT kFmtBorderMaskAt = 16;
inline constexpr UINT kFmtBorderOverridesAt = 18;
inline constexpr WORD kFmtBorderMaskStyle = 0x8000;
inline constexpr WORD kFmtBorderMaskFill = 0x4000;
// The extents of a page border in the main text of the web view (top and inside).
inline constexpr WORD kFmtWebBorderExtent = 220;
// The column set's border record number when no column border is in force.
inline constexpr DWORD kFmtNoBorderRecord = 0xFFFFFFFF;

// The insets of the borders in force for the line-height steps, 1/1200 inch.
struct FMTBORDERINSETS {
    WORD spacing;              // the column border's top extent
    WORD first;                // the paragraph border's top extent, above its first line
    WORD second;               // at a break of the border: the paragraph border's inside extent
    WORD last;                 // the paragraph border's bottom extent, below its last line
};
// The insets of the paragraph and column borders from their extents (0 for a kind not in force).
void FmtBorderInsetValues(FMTBORDERINSETS* pOut);
// The left and right edges of the current paragraph border (its record's left and right): the
// smaller of the line's left limit (less the room the border's left side takes) and the limit a
// temporary indent returns to (the line's own while none is set), and the column's right limit
// (the text area's without columns).
void FmtParagraphBorderEdges(WORD* pwLeft, WORD* pwRight);
// The room the paragraph border in force takes from its lines on the left and on the right: its
// left and right extents (outside spacing, line, inside spacing), both 0 without a paragraph
// border, or when together they would leave less than kFmtBorderMinText of the column's width
// (the frame then stands at the edges and the text keeps the full width).
inline constexpr WORD kFmtBorderMinText = 600;
void FmtParagraphBorderSideRoom(WORD* pwLeft, WORD* pwRight);
// Moves the paragraph's and the line's limits, the line's start and its running widths in or out
// by the change of that room from (wOldLeft, wOldRight) to what it is now: after a paragraph border
// code, and after stepping back over one. Nothing when the room did not change.
void FmtParagraphBorderNarrow(WORD wOldLeft, WORD wOldRight);
// Adds to *plValue the depth the paragraph border takes below the current line (the formatter's
// line record): its bottom extent when the line closes the bordered paragraph (kDxBorderLast) and
// its inside extent when the border breaks off after it (kDxBorderBroken). Nothing without a
// paragraph border in force.
void FmtParagraphBorderDepth(LONG* plValue);

// Forward handlers of the three codes after the cursor (replay 1 outside the reformat range):
// 0, 3 when the border list cannot be had, 1 when a style or fill could not be built, or what
// the break before a paragraph border or the column break before a column border answered. The
// page border also asks for the page re-layout (fmtMode 0x08).
int FmtPageBorderCode(int replay, BYTE* pFlags, BYTE* pData);
int FmtParagraphBorderCode(int replay, BYTE* pFlags, BYTE* pData);
int FmtColumnBorderCode(int replay, BYTE* pFlags, BYTE* pData);
// Backward handlers: the state before the code comes back from its saved area
// (FmtBorderCodeRestore).
void FmtPageBorderBack(BYTE* pData, BYTE* pFlags);
void FmtParagraphBorderBack(BYTE* pData, BYTE* pFlags);
void FmtColumnBorderBack(BYTE* pData, BYTE* pFlags);

// The common worker of the code after the cursor, of kind bit bKind (kFmtBorderPage, ...): outside
// replay builds the code's style and fill into the border record at the list cursor (freeing what
// that record held) and saves the state before the code; then puts the kind in force with the
// style's extents, or switches it off when the code names neither a style nor a fill (no record is
// used then); a code that names one takes record borderSerial as the kind's current record, raises
// borderSerial and moves the list cursor on. Results as the handlers'.
int FmtBorderCodeApply(BYTE bKind, WORD wCode, WORD* pExtents, DWORD* pdwCurrent, int replay);
// Restores from the code after the cursor's saved area the kinds, the offset flags 0x10 and 0x20,
// vPos, vPos2, the kind's extents and current record; a code that names a style or a fill gives
// its record back (borderSerial lowered, the list cursor one record back).
void FmtBorderCodeRestore(WORD* pExtents, DWORD* pdwCurrent);

// A new border style read from packet wId: 0, or 1 for id 0, no record to be had or a packet that
// does not load (nothing is left built then).
[[nodiscard]] int FmtBorderStyleLoad(WORD wId, BOXBORDERSTYLE** ppStyle);
[[nodiscard]] int FmtBorderFillLoad(WORD wId, BOXFILL** ppFill);
// Apply the overrides at pOverrides (cb bytes) when fApply: 1 without a record or overrides, else 0.
// A border's present lines take the code's line ids (pLineIds, nLineIds words after the style and
// fill ids); a fill's overrides follow the border's block when the code has one.
int FmtBorderStyleOverrides(BOXBORDERSTYLE* pStyle, const BYTE* pOverrides, UINT cb, bool fApply,
                            const BYTE* pLineIds = nullptr, UINT nLineIds = 0);
int FmtBorderFillOverrides(BOXFILL* pFill, const BYTE* pOverrides, UINT cb, bool fApply);

// Places the separators of the current column set from its border record: nothing for no record;
// insets 0 without a style; the style's insets when it gives them; else, with a left and a right
// line, centred in the first and last gutters, every column of the set moved by half a changed
// separator width.
void FmtColumnSeparatorPlace();
