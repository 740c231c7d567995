// floatcell.h: the floating cell codes 0xD4/0x44 (begin) and 0xD4/0x45 (end): a table cell's
// value standing in the text outside a table.
#pragma once

#include "platform/win/wintypes.h"

inline constexpr WORD kFmtFloatCellBegin = 0x44D4;
inline constexpr WORD kFmtFloatCellEnd = 0x45D4;
// Bits of the begin code's content flags (its sixth data byte).
enum : BYTE {
    kFmtFloatHasFormat = 0x01,     // the 8 bytes of the calculated value follow
    kFmtFloatHasFormula = 0x02,    // a counted formula block follows
};
// The saved area: the table state as it was (ids, cell word and byte, number-format word and
// bytes, number kind, formula length).
inline constexpr UINT kFmtFloatCellSaved = 20;

// Begin: outside replay, inside a table the floating cell is removed with everything up to its
// end code (1); an open floating cell is closed first (TblCloseFloatingCell); the table state goes
// into the saved area. Both modes take the state from the code (data: number-type word
// (wNumberFormat), extra byte (bCell), calculation error code (wCell), content flags, then with
// flag 0x01 the 8 value bytes, with flag 0x02 the counted formula; number kind 1 with a formula,
// else 3) and open the floating cell
// (kEngTableFloatingCell). Data too short for its parts moves on without effect.
int FmtFloatCellBegin(int replay, BYTE* pFlags, BYTE* pData);
// End: without an open floating cell it is deleted (1); outside replay the state goes into the
// saved area; the floating cell closes.
int FmtFloatCellEnd(int replay, BYTE* pFlags, BYTE* pData);
// Backward: the begin closes the floating cell and takes the saved state back; the end opens it
// again and takes its saved state back.
int FmtFloatCellBeginBack(BYTE* pData);
int FmtFloatCellEndBack(BYTE* pData);
