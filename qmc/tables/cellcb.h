// cellcb.h: the table engine's side of the formula engine: the cell callback it registers at
// start-up, the thin accessors of cell records in the key index, and the writing of a cell's
// record from the cell content the table engine holds.
#pragma once

#include "engine/keyindex.h"
#include "platform/win/wintypes.h"

#include <vector>

// Status a seek record takes when the callback could not build a missing record.
inline constexpr BYTE kTblSeekNotBuilt = 2;

// The cell content the table engine holds for the cell at the insertion point: the compiled
// formula (a plain number is 0x1E and its constant), the calculated value when bit 0x01 of the
// content flags is set, and the cell's number format and flags.
struct TBLHELDCELL {
    std::vector<BYTE> formula;
    double value = 0.0;
    BYTE bContent = 0;         // 0x01: a calculated value is held
    WORD wNumType = 0;
    BYTE bNumExtra = 0;
    BYTE bCellFlags = 0;       // 0x40: ignored when calculating
    bool fEmpty = true;        // the cell holds no text
};
inline constexpr BYTE kTblHeldValue = 0x01;
inline constexpr BYTE kTblCellIgnore = 0x40;
inline constexpr BYTE kTblPlainNumber = 0x1E;
inline constexpr BYTE kTblZeroFormula = 0x23;
extern TBLHELDCELL g_tblHeldCell;

// The formula engine's cell callback (CALCCELLCALLBACK): request 0x01 fills 4 bytes of number
// format data and answers 4; 0x02 answers 1 when it opened a text stream over the cell's text;
// 0x04 builds the cell's record and answers 1 when the cell exists (a covered position too),
// 0 when it does not.
int TblCellCallback(const WORD* pawKey, DWORD dwUnused, UINT uRequest, void* pOut);
// Seeks the key; when not found exactly, asks the callback to build the record and seeks again;
// status kTblSeekNotBuilt when it could not. Answers the seek's result.
int TblSeekCellRecord(KEYRESULT* pSeek);
// Seeks and, when found, copies the whole entry into the buffer (kCalcWorkSize bytes); the seek
// record's block and position are cleared. Answers 1 when the index is empty, else 0.
int TblGetCellRecord(KEYRESULT* pSeek, BYTE* pBuffer);
// An empty record (the key copied when given, flags 0, size 12).
void TblInitCellRecord(const WORD* pawKey, BYTE* pEntry);
// Writes the record of the cell at the insertion point from the held content and its format.
void TblStoreCellRecord(const WORD* pawKey);
// The cell's text is read from the document: its inline text goes and flag 0x0001 is set.
void TblMarkRecordTextInDocument(const WORD* pawKey);
// A floating cell's own record refreshed by the cell index pass (its key (document, 0, 0, packet)).
void TblUpdateCellKey(const WORD* pawKey);
