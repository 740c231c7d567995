// seams_g39.h: the tab, justification, hyphenation, endnote, drop-cap, advance, line, font,
// generated-text, span, protect, overstrike, float-cell and comment handlers that the group-code
// rows of the interpreter call, under the signatures their own headers give them.
#pragma once

#include "platform/win/wintypes.h"

// SEAM: the code handlers; each records its call and answers 0 (move over the code). The full
// handlers apply the tab set, justification, hyphenation, the endnote area, drop caps, the
// horizontal and vertical advances, line codes, font sizes and second fonts, dates, file names,
// named characters, page-number formats, spans, bookmarks, packet marks, block protection,
// overstrikes, floating cells and comments.
int FmtTabSetCode(int replay, BYTE* pFlags, BYTE* pData);
int FmtJustificationCode(int replay, BYTE* pData);
int FmtHyphenationCode(BYTE* pData);
int FmtEndnoteAreaCode(int replay, BYTE* pData);
int FmtEndnoteAreaEndCode(int replay, BYTE* pData);
int FmtDropCapCode(int replay, BYTE* pData);
int FmtDropCapStartMarker(int replay);
int FmtDropCapEndMarkerCode(int replay);
int FmtHAdvanceCode(int replay, BYTE* pFlags, BYTE* pData);
int FmtVAdvanceCode(int replay, BYTE* pData);
int FmtLineCode(int replay, BYTE* pData);
int FmtFontSizeCode(int replay);
int FmtFont2SizeCode(int replay);
int FmtFont2FaceCode(int replay);
int FmtDateCode(int replay);
int FmtDateFormatCode(int replay, BYTE* pFlags, BYTE* pData);
int FmtFileNameCode(int replay);
int FmtNamedCharCode(int replay);
int FmtPageNumberFormatCode(int replay);
int FmtSpanABegin(int replay);
int FmtSpanAEnd(int replay);
int FmtSpanBBegin(int replay);
int FmtSpanBEnd(int replay);
int FmtGenerateOnlyCode();
int FmtBookmarkCode(int replay, BYTE* pFlags, BYTE* pData);
int FmtPacketMarkCode(int replay);
int FmtBlockProtectBegin(int replay);
int FmtBlockProtectEnd(int replay);
int FmtOverstrikeCode(int replay, BYTE* pData);
int FmtFloatCellBegin(int replay, BYTE* pData);
int FmtFloatCellEnd(int replay, BYTE* pData);
int FmtCommentCode(int replay, BYTE* pFlags, BYTE* pData);
// SEAM: the recorded style becomes the top of the open-style stack; records its call, answers 0.
WORD FmtStylePop();
// SEAM: the keep test of a conditional end of page: 1 when wHeight more fits on the page; the
// stand-in records the height and answers 1.
[[nodiscard]] int FmtLinesFit(WORD wHeight);
// SEAM: the advance codes between text offset dwEnd and the cursor move by sDelta; records the
// delta.
void FmtShiftAdvanceCodes(SHORT sDelta, DWORD dwEnd);
