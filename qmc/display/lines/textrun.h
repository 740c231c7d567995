// textrun.h: the line drawer's pending text run: characters collected in the engine state
// (DSPSTATE::runText, runLen, runWidths) and handed to the view's text output a run at a time,
// the character mapping that picks what the output font can show, and the font and text state
// the run is drawn with.
#pragma once

#include "platform/maker/qstr/qstrtypes.h"
#include "platform/win/wintypes.h"

struct DRAWCTX;
struct WIDTHREC;
struct AFONTSCREEN;
struct VIEWOPS;

inline constexpr UINT kDspRunMax = 256;          // bytes in a run before it is flushed
inline constexpr WORD kDspViewModePrint = 6;     // the view mode of printing
inline constexpr DWORD kDspNoWidthTable = 0xFFFFFFFF;
inline constexpr WCHAR16 kDspSpace = 0x20;
inline constexpr BYTE kDspSetWideFirst = 36;     // character sets from here are wide (double-byte)

// Bits of the attribute word that the text state and the drawer use by name.
inline constexpr WORD kDspAttrSuperscript = 0x0020;
inline constexpr WORD kDspAttrSubscript = 0x0040;
inline constexpr WORD kDspAttrShaded = 0x0400;
inline constexpr WORD kDspAttrStrikeOut = 0x2000;
inline constexpr WORD kDspAttrUpperCase = 0x8000;

// Whether width table pTable covers character (bSet, bCode): 0 with its width in *pwWidth when
// the table holds a nonzero width for it, else 1. Sets 0 to 14 are looked up as they are and
// sets 36, 37 and 38 as the table's ranges 15, 16 and 17 (entry 128 plus the earlier ranges'
// counts plus the code less the range's first code); a code outside its range, any other set and
// a null table are not covered.
[[nodiscard]] int DspCharInFont(const WIDTHREC* pTable, BYTE bSet, BYTE bCode, WORD* pwWidth);

// The display font record of actual font wSlot of the current document (its screen list), or
// null when there is none.
[[nodiscard]] const AFONTSCREEN* DspFontSlotRecord(WORD wSlot);

// Makes wSlot the context's font: its display font goes to the view (slot 17) and its space
// width, wide width and width table become the context's. A slot without a display record is
// remembered and nothing is sent.
void DspSelectFontSlot(DRAWCTX* pCtx, WORD wSlot);
// Sends the font slot that DspMapChar chose for a character: the context's own font
// (DspSelectFontSlot), or a substitute, which goes to the view alone while the context keeps its
// font, width table and widths for the characters after it.
void DspSendCharSlot(DRAWCTX* pCtx, WORD wSlot);

// Maps document character wChar (set high, code low) to what the context's font shows: *pwOut
// is the character to put into the run (a double-byte character lead byte high) and *pwSlot the
// font slot. For a font of kind 1 the character 1036 becomes the backslash and for kind 2 the
// character 1110; a kind-1 font shows set 11 in its code page (TpiGetAnsi) outside printing. A
// character the font covers is drawn as it is; one it lacks is drawn in the next font of the
// library's substitute chain that has it (*pwSlot that font's slot; not with substitution off).
// Else a character of sets 0 to 10 and 12 to 14 (11 when the kind has bit 0x01) is drawn as it
// is. A character of a set above 35 that the font does not cover is converted to
// the code page of the font's kind outside printing, and when that fails becomes the kind's
// replacement character: 0x81A0 (kind 1), 0xA1E0 (2), 0xA1F5 (4), 0xA1BC (8); a converted or
// replacement double-byte character has its lead byte high. Answers 0, or 1 when nothing maps it
// (the caller draws a space).
[[nodiscard]] int DspMapChar(const DRAWCTX* pCtx, WCHAR16 wChar, WCHAR16* pwOut, WORD* pwSlot);

// Appends one document character to the run: mapped (a failed mapping draws a space), the font
// changed first (flush, DspSendCharSlot) when the mapping chose another slot; with explicit
// widths (kVwTextWidths) and a width table its width is appended as well (see the file). The
// run is flushed when it reaches 256 bytes.
void DspRunPutChar(DRAWCTX* pCtx, WCHAR16 wChar);
// Sends the pending run: nothing when it is empty. On a two-byte view the count is in
// characters. With explicit widths and a width table the run goes to slot 30 with its widths and
// uFinal, and the width count is cleared; otherwise to slot 29. The run is empty afterwards.
void DspRunFlush(DRAWCTX* pCtx, UINT uFinal);
// Empties the pending run (DSPSTATE::runText and runWidths): the widths counted are cleared,
// and the count and the text length become 0. The formatter runs it when it restarts after a
// setting changed (FmtRestartAfterSetting, through g_engHooks.pfnClearRunTable).
void FmtClearRunTable();
// Appends every character of the zero-terminated 16-bit string (DspRunPutChar).
void DspDrawString(DRAWCTX* pCtx, const WCHAR16* pwz);
// The width of the zero-terminated string in actual font wFont (document units): a space takes
// the font's space width, another character its width-table entry (DspCharInFont), a character
// the table does not cover the font's wide width for sets of 36 and above and its average width
// otherwise. 0 for a font without a display record. Nothing of the formatter's state changes.
[[nodiscard]] WORD DspMeasureString(WORD wFont, const WCHAR16* pwz);

// The operations of the current view (DSPSTATE::pView), or null without a view.
[[nodiscard]] const VIEWOPS* DspDrawOps();
// Whether the current view prints (view mode 6).
[[nodiscard]] bool DspPrinting();
// The program character of document character byte b through the current document's
// character map (the byte itself without one).
[[nodiscard]] WCHAR16 DspDocumentChar(BYTE b);
