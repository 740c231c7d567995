// measurecodes.h: the margin, spacing and note-distance commands (one routine builds their codes
// from the token's parameters) and the column definitions.
#pragma once

#include "platform/win/wintypes.h"

class CQMToken;
struct TOKENPARAM;

// The data area a measure code is built in: fields that would pass it are left out.
inline constexpr UINT kEdtMeasureDataMax = 128;

// Builds the data of a measure code from the token's parameters, the flags byte 0 first: per
// parameter an enumeration 1 byte, 'U' 2, 'J' 4 (16.16), a number or measure 2 (1/1200 inch), a
// 16-bit text with its 2-byte terminator, an 8-bit text with its 1-byte terminator, nothing for
// any other; a field that would pass kEdtMeasureDataMax bytes is not written. Answers the bytes.
UINT EdtMeasureCodeData(const CQMToken& tok, BYTE ab[kEdtMeasureDataMax]);

// The handler of the measure commands (MarginTop ... TextShade): the command number gives the
// code; those that report the value in effect set the token's result to it (kind 140) first and,
// without parameter 0, insert nothing. TextShade in a format-collection context changes that
// record; otherwise it works over the word at the insertion point when automatic selection
// applies. Answers EngInsertCode's answer; 1 for a number without a code.
int CmdInsertFormatMeasureCode(CQMToken* pToken);
// State function of LineSpacing: refused (1) without parameter 0 or with a spacing that is not
// above 0 (lines would have no height); else 0. The handler applies it too, so a direct caller
// inserts nothing either.
int EdtLineSpacingState(CQMToken* pToken);
// State function of ParagraphSpacing: refused (1) when parameter 0 is a real number below
// 120/65536; else 0.
int EdtParagraphSpacingState(CQMToken* pToken);

// ColumnsDefinition (ColumnsType, VerticalSpacing, then pairs of a width and its kind): the
// column definition code 0xD2/0x02, placed at the insertion point with a selection, with
// automatic code placement off, when no definition stands before it or one follows it; else over
// the text from the definition in effect onwards. Fewer than three parameters insert nothing.
// Answers 0.
int CmdColumnsDefinition(CQMToken* pToken);
// ColumnsOff: the selection switched off, then the definition without columns at the insertion
// point (placement flag 0x01 raised for the insert). Answers EngInsertCode's answer.
int CmdColumnsOff(CQMToken* pToken);
// State function of ColumnsOff: available (0) only with columns in effect at the insertion point
// or the engine in mode 0x10 or 0x12; else 1.
int EdtColumnsOffState(CQMToken* pToken);
// Value function of envColumnDefine (0x402C): column type, vertical spacing (16.16), then per
// entry of the definition in effect its width (a proportional entry's share of the room the
// fixed entries leave) and kind; null with count 0 without columns or for a type above 3.
TOKENPARAM* EnvColumnDefine(WORD wNumber, TOKENPARAM* pArgs, int nArgs, int* pnCount);
