// floatcell.h: floating cells, calculated fields in running text between a begin code 0xD4/0x44
// and an end code 0xD4/0x45: their creation, the moves to their bounds, and their closing when a
// table or another floating cell begins inside one.
#pragma once

#include "platform/win/wintypes.h"

#include <vector>

class CQMToken;

inline constexpr WORD kTblFloatBegin = 0x44D4;
inline constexpr WORD kTblFloatEnd = 0x45D4;
// Notice of a floating cell asked for inside a table or another floating cell.
inline constexpr WORD kTblNoticeFloatInTable = 20586;

// The command FloatingCellCreate (0x02FA): an empty floating cell after the insertion point, its
// begin code (its packet of type 103 and its name packet with an automatic name, six zero data
// bytes) directly followed by its end code; the insertion point stays before the begin code.
// Inside a table or a floating cell notice 20586 is queued and nothing is inserted. Answers 0.
int FloatingCellCreate(CQMToken* pToken);
// FloatingCellBegin (0x02FD) and FloatingCellEnd (0x02FC): inside a floating cell, the insertion
// point goes before its begin code, or after its end code. Answer 0.
int FloatingCellBegin(CQMToken* pToken);
int FloatingCellEnd(CQMToken* pToken);

// Closes the floating cell the formatter has open right after its begin code: an end code is put
// there, the formatter's floating-cell bit is cleared (the cell now ends before the insertion
// point; its old end code, met later with no cell open, goes), and an edited floating cell is no
// longer tracked. The insertion point stays where it was. Nothing when no begin code lies back.
void TblCloseFloatingCell();

// The packets of the floating cell the insertion point is in, from its begin code: its own packet
// (type 103) and its name packet. FALSE outside a floating cell or when no begin code lies back.
BOOL TblFloatingCellIds(WORD* pwPacket, WORD* pwNames);
// The floating cell the insertion point is in takes the name packet wNames: its begin code is
// written anew with it (the old code kept for undo, as a table definition's rewrite keeps its
// own) and its names registered. FALSE when there is no begin code.
BOOL TblFloatingCellTakeNames(WORD wNames);
// The number type of the floating cell the insertion point is in: the word and extra byte of its
// begin code. FALSE (both 0) outside a floating cell or when no begin code lies back.
BOOL TblFloatingCellNumberType(WORD* pwType, BYTE* pbExtra);
// The writer of the floating-cell number-type commands (pending kind 0x500): the staged number
// type applied to the word and extra byte of the begin code, which is written anew (the old code
// kept for undo); the insertion point keeps its place and the stage is reset. Nothing but the
// reset when no number-type setting is staged or no begin code lies back.
void TblCommitFloatingNumberType();

// What a floating cell's begin code holds after its number type, extra byte and error code: the
// held value (content flag 0x01, 8 bytes) and the formula in compiled form (flag 0x02, a 16-bit
// length and the bytes).
struct TBLFLOATCONTENT {
    bool fValue = false;
    double dValue = 0.0;
    std::vector<BYTE> formula;
};
inline constexpr BYTE kTblFloatHasValue = 0x01;
inline constexpr BYTE kTblFloatHasFormula = 0x02;
// Answer of TblWriteFloatingCellCode when no begin code lies back.
inline constexpr int kTblFloatNoBegin = 1;

// The value and formula of the floating cell the insertion point is in. FALSE (empty) outside a
// floating cell or when no begin code lies back.
BOOL TblFloatingCellContent(TBLFLOATCONTENT* pContent);
// Writes the begin code of the floating cell the insertion point is in anew with this value and
// formula (its number type, error code and packets kept; the old code kept for undo); the
// insertion point keeps its place. 0, or kTblFloatNoBegin with nothing written.
int TblWriteFloatingCellCode(const TBLFLOATCONTENT& content);
// A calculated result for the floating cell: marker -2 holds dValue as its value, any other
// marker drops the held value; then the begin code is written anew. 0 or kTblFloatNoBegin.
int TblSetFloatingValue(int nMarker, double dValue);
inline constexpr int kTblFloatHoldValue = -2;

// FloatingCellFormula (0x02FE): the floating cell's held value is dropped, the formula of the
// token's text is given to the cell as TableFormula gives it (compiled, calculated, its result
// written as the cell's text) and the insertion point goes after the cell's end. Nothing outside
// a floating cell. Answers 0.
int FloatingCellFormula(CQMToken* pToken);
