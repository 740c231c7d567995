// breakdata.h: break data, the sub-code stream a stored break carries: building it from the
// running state at a line end, storing the break code in place (FmtStoreBreakCode), and walking
// it forward through the forward routines.
#pragma once

#include "platform/maker/qstr/bytetable.h"
#include "platform/win/wintypes.h"

#include <vector>

struct VARCODEVIEW;

// A sub-code routine: the first payload byte, the break kind, the break flags and the mode.
using FMTSUBCODEFN = void (*)(BYTE* pPayload, BYTE bKind, BYTE bFlags, WORD wMode);
// The forward routines of the sub-codes, and their backward routines (key 0xFF ends each table).
extern const UBVFPENTRY<FMTSUBCODEFN> kFmtSubcodeForward[];
extern const UBVFPENTRY<FMTSUBCODEFN> kFmtSubcodeBackward[];

// The longest break data (terminator included) a group without ids can carry: its total size
// word stays within 16 bits.
UINT FmtBreakDataMax();

// Appends the sub-code bType with its payload (type byte, payload, type byte) to the stream; a
// type whose size is stored in the stream gets the size word on both sides of the payload. The
// payload must be as long as the type's size says. Nothing is appended, and false answered, when
// the sub-code with the terminator still to come would pass FmtBreakDataMax.
bool FmtSubcodeAppend(std::vector<BYTE>& data, BYTE bType, const BYTE* pPayload, UINT cbPayload);
// Appends the sub-code 0x09 of a column layout block of cbBlock bytes (its 16-bit count and the
// bytes): cbBlock + 8 bytes; false, nothing appended, when it would not fit.
bool FmtSubcodeAppendBlock(std::vector<BYTE>& data, const BYTE* pBlock, UINT cbBlock);

// The break data of a line end of kind bKind with break flags bFlags, built from the running
// state in the order the stream is read back, ended by the terminator 0x20. Runs the cell-end,
// column-end and page-end bookkeeping the flags ask for.
std::vector<BYTE> FmtBuildBreakData(BYTE bKind, BYTE bFlags);

// Rewrites the break code after the cursor as break index iIndex carrying the n bytes of break
// data at pData (the terminator included): a single byte when the data is the terminator alone,
// else group 0xD0. A group that carries more than its break data (ids, or sub-codes after the
// break data) is kept, with only its subgroup and its break data replaced. The cursor stays
// before the code. 0, or 1 when the code after the cursor is no break or the group cannot be
// built (nothing changed).
int FmtStoreBreakData(UINT iIndex, const BYTE* pData, UINT n);

// Stores the break code after the cursor at the end of a line: the drop-cap step, the line
// record's close and the page-number step, the break data, the code itself; then sets the
// reformat flag (stepFlags 0x08).
void FmtStoreBreakCode(BYTE bKind, BYTE bFlags, UINT iIndex);

// Walks the break data of the group after the cursor forward: each sub-code's forward routine
// runs with its payload, bKind, bFlags and wMode, and the terminator begins the next line. Every
// step stays inside the counted data: damaged data (a size that runs past it, a stored size
// that is too small, no terminator) stops the walk, the next line is begun as after a break
// without data, and the reformat flag is set. 0, or 1 when the data was damaged.
int FmtWalkBreakDataForward(BYTE bKind, BYTE bFlags, WORD wMode);

// The row start before the cursor, its items changed in place while the formatter stands right
// after it: the row's own state and spacing go back to a row's defaults and are taken again from
// its items (0x80, 0x82, 0x83), as the line end's walk takes them; the cursor stays.
void FmtRetakeRowItems();

// Stepping back over a row end (bFlags has the row bit) enters the row before with a row's default
// spacing above and below its lines and a row's default state (FmtResetRowState): the row end's
// break data records the spacing (sub-code 0x0A) and the row state (0x0B) only when they differ,
// so those of the row the cursor came from must not stay in force.
void FmtRowSpaceBackDefault(BYTE bFlags);

// Walks the break data of the parsed break group v backward, from its last sub-code to its first,
// running each sub-code's backward routine with its payload, bKind, bFlags and the break's code
// word wCode as the mode: the terminator, met first, makes the previous line current, and the
// others copy back the state they saved. The sizes are all checked before any routine runs:
// damaged data (a sub-code that does not fit the counted length or whose type bytes differ, a
// last sub-code that is not the terminator, no break data) runs nothing and answers 1, so that
// the caller steps back as over a break without data; else 0.
int FmtWalkBreakDataBackward(const VARCODEVIEW& v, BYTE bKind, BYTE bFlags, WORD wCode);
