// seams_g39.h: the tab, justification, drop-cap, character, span and generated-text handlers
// that the group-code rows of the interpreter call.
#pragma once

#include "platform/maker/qstr/qstrtypes.h"
#include "platform/win/wintypes.h"

// Every code handler here takes the code after the cursor as the interpreter's row hands it over
// (its flags byte and its data) and answers a continuation action (FMTACTION).

// SEAM: paragraph-level handlers (tabs, justification, hyphenation, endnote areas, drop caps);
// each records its call and answers 0.
int FmtTabSetCode(int replay, BYTE* pFlags, BYTE* pData);
int FmtJustificationCode(int replay, BYTE* pFlags, BYTE* pData);
int FmtHyphenationCode(int replay, BYTE* pFlags, BYTE* pData);
int FmtEndnoteAreaCode(int replay, BYTE* pFlags, BYTE* pData);
int FmtEndnoteAreaEndCode(int replay, BYTE* pFlags, BYTE* pData);
int FmtDropCapCode(int replay, BYTE* pFlags, BYTE* pData);
int FmtDropCapEndMarkerCode(int replay, BYTE* pFlags, BYTE* pData);
int FmtDropCapStartMarker(int replay, BYTE* pFlags, BYTE* pData);
// SEAM: the recorded style becomes the top of the open-style stack; records the style.
void FmtStylePop(WORD wStyle);

// SEAM: character and span handlers and generated text; each records its call and answers 0.
int FmtHAdvanceCode(int replay, BYTE* pFlags, BYTE* pData);
int FmtVAdvanceCode(int replay, BYTE* pFlags, BYTE* pData);
int FmtLineCode(int replay, BYTE* pFlags, BYTE* pData);
int FmtGenerateOnlyCode(int replay, BYTE* pFlags, BYTE* pData);
int FmtFontSizeCode(int replay, BYTE* pFlags, BYTE* pData);
int FmtCommentCode(int replay, BYTE* pFlags, BYTE* pData);
int FmtBookmarkCode(int replay, BYTE* pFlags, BYTE* pData);
int FmtBlockProtectBegin(int replay, BYTE* pFlags, BYTE* pData);
int FmtBlockProtectEnd(int replay, BYTE* pFlags, BYTE* pData);
int FmtOverstrikeCode(int replay, BYTE* pFlags, BYTE* pData);
int FmtFloatCellBegin(int replay, BYTE* pFlags, BYTE* pData);
int FmtFloatCellEnd(int replay, BYTE* pFlags, BYTE* pData);
int FmtPacketMarkCode(int replay, BYTE* pFlags, BYTE* pData);
int FmtFont2FaceCode(int replay, BYTE* pFlags, BYTE* pData);
int FmtFont2SizeCode(int replay, BYTE* pFlags, BYTE* pData);
int FmtSpanABegin(int replay, BYTE* pFlags, BYTE* pData);
int FmtSpanBBegin(int replay, BYTE* pFlags, BYTE* pData);
int FmtSpanAEnd(int replay, BYTE* pFlags, BYTE* pData);
int FmtSpanBEnd(int replay, BYTE* pFlags, BYTE* pData);
int FmtDateCode(int replay, BYTE* pFlags, BYTE* pData);
int FmtDateFormatCode(int replay, BYTE* pFlags, BYTE* pData);
int FmtFileNameCode(int replay, BYTE* pFlags, BYTE* pData);
int FmtPageNumberFormatCode(int replay, BYTE* pFlags, BYTE* pData);
// SEAM: the keep test of a conditional end of page: 1 when wHeight more fits on the page; the
// stand-in records the height and answers 1.
int FmtLinesFit(WORD wHeight);
// SEAM: the advance codes after an aligned run move by sDelta; records the delta.
void FmtShiftAdvanceCodes(SHORT sDelta);
// SEAM: the character-name converters of the special-character ranges (from 0xFB00, 0xFA00,
// 0xF920 and below): the stand-ins answer the character unchanged.
WCHAR16 FmtCharNameConverterA(WCHAR16 ch);
WCHAR16 FmtCharNameConverterB(WCHAR16 ch);
WCHAR16 FmtCharNameConverterC(WCHAR16 ch);
WCHAR16 FmtCharNameConverterD(WCHAR16 ch);
