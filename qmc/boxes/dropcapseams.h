// dropcapseams.h: the box engine's drop-cap services that the window layer's drop-cap commands
// use, until the box engine's drop-cap work lands.
#pragma once

#include "platform/win/wintypes.h"

// What the stand-ins answer from; tests set it.
struct BOXDROPCAPSEAMS {
    BOOL fEditing;             // a drop cap is being edited (between DropCapBegin and DropCapEnd)
    BYTE bCharCount;           // what BoxDropCapDefRead puts into the record's character count
    DWORD dwSizeLines;         // and into its height in lines (16.16)
};
extern BOXDROPCAPSEAMS g_boxDropCapSeams;

// SEAM: whether a drop cap is being edited; the box engine keeps it with its edit record.
[[nodiscard]] BOOL BoxDropCapEditing();
// SEAM: gives the box being edited the redraw kind; records the kind.
void BoxSetEditedRedrawKind(int nKind);
// SEAM: deletes every drop-cap code of the cursor's paragraph; records its call.
void BoxRemoveDropCapCodes();

struct FMTDROPCAPREC;
// SEAM: fills the drop-cap record from the DropCap code's definition (cbDef bytes at pDef): FALSE
// for a definition of two bytes or fewer. The box engine will read the stored layout; the
// stand-in takes the character count and the height in lines from the seams record and records
// cbDef.
[[nodiscard]] BOOL BoxDropCapDefRead(const BYTE* pDef, UINT cbDef, FMTDROPCAPREC* pRec);
// SEAM: frees what BoxDropCapDefRead took for the record; records the call.
void BoxDropCapDefFree(FMTDROPCAPREC* pRec);
