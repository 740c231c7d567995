// tablectxseams.h: stand-in for the engine's editing-context values that the application bar's
// table and column box follows.
#pragma once

#include "platform/win/wintypes.h"

struct ENGTABLECONTEXT {
    WORD wVarKey;              // the variable key word; non-zero while a variable is current
    WORD wModeWord;            // bit 0x02: a mode is shown (0x01, 0x10, 0x40 pick its label)
    WORD wItem;                // the merge field number; 0 none
    BYTE bStateFlags;          // bit 0 selects the second fallback label
    WORD wCellRow;             // the cell's row + 1
    WORD wCellColumn;          // the cell's column (low 14 bits)
    BYTE bTableState;          // 0x01 and 0x40 while the insertion point is in a cell
    BYTE bTableFormat;         // 0x40 a quotation mark; 0x80 an absolute cell reference
    WORD wCellWord;
    WORD wTableFlagWord;       // bit 0x04: the cell is marked ("*")
    BYTE bTextColumn;          // the current text column, 0 the first
    BYTE cTextColumns;         // the number of text columns
    BOOL fFormulaCached;       // a formula of the cell is cached
    BYTE bFormulaFlags;        // bit 0x02: the cached formula is out of date
    WORD wStyleValue;          // the recorded style value; 0 none
    BYTE bColumnFlag;          // the engine's column flag
};

// SEAM: the current values. The engine will answer its context words, the cursor's cell and the
// columns in force; the stand-in copies g_engTableContextSeam.
void EngTableContextForStatus(ENGTABLECONTEXT* pCtx);
extern ENGTABLECONTEXT g_engTableContextSeam;
