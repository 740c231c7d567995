// subcodeedit.h: changing the sub-codes of a break code already in the text.
#pragma once

#include "platform/win/wintypes.h"

// One edit of FmtBreakSubCodesEdit's list: fRemove non-zero removes the sub-code of type bType;
// else the sub-code of that type takes the payload (replaced where the break data has one,
// else inserted before the terminator). A fixed-size type's payload is its size less its two
// type bytes; a stored-size type (0x09, 0x81) starts its payload with the 16-bit sub-code size.
// The list is these entries one after another ({fRemove, bType, payload}), ended by 0xFF.
//
// Edits the sub-codes of the break code before the cursor (cbEdits bytes at pEdits, checked
// before reading): a single-byte break becomes the group 0xD0 first, and a break left with its
// terminator alone is stored as its single byte again; the code's size words follow. The
// document is marked changed (FmtMarkDocumentChanged: bits 0x01 and 0x04 of bModified; in a
// sub-document bits 0x01 and 0x02 of its own record and 0x01 and 0x04 of the family's top
// document) and the line noted for the redraw (EdtNoteChangedRange). The cursor ends after the code.
// Answers 0; 1 when an edit's type is not one this routine handles (the terminator, a type
// without a size, a stored type other than 0x09 and 0x81) or its payload is cut short (that edit
// and the rest are left out; the others are made); 2 with nothing changed when the code before
// the cursor is no break or its break data is damaged. fConvert is taken for the re-layout of
// the line, which the caller runs.
[[nodiscard]] int FmtBreakSubCodesEdit(int fConvert, const BYTE* pEdits, UINT cbEdits);
