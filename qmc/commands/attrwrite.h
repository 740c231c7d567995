// attrwrite.h: the editing layer's attribute writer: switches one attribute of the 0xF2/0xF3
// codes on or off at the cursor unless the attributes in force already say so.
#pragma once

#include "platform/win/wintypes.h"

// Whether attribute bAttr (0 to 63) is on past the run of 0xF2/0xF3 codes right after the
// cursor, where the codes an edit writes at the cursor go in, given its state at the cursor:
// the last code of the attribute in the run decides, else the state at the cursor holds. The
// cursor comes back.
bool EdtAttrOnAhead(BYTE bAttr, bool bOnAtCursor);
// Whether that run holds bCode for bAttr behind a code of another attribute: the code that
// settles the attribute there does not stand at the cursor. The cursor comes back.
[[nodiscard]] bool EdtAttrCodeBehindOthers(BYTE bCode, BYTE bAttr);

// Applies the attribute code bCode (0xF2 on, 0xF3 off) for attribute bAttribute at the cursor.
// Nothing when the attribute's state already says what the code says (the mask at the cursor,
// as changed by the run of attribute codes right after the cursor, where the codes of the same
// edit went in before this one) or the editing layer's check refuses. Otherwise the opposite
// code right before the cursor is deleted when there is one (EdtCancelAttrCode); else the code
// goes in through the code image writer with marker hMark, bit 0x01 of the edit-mode byte
// raised for the write while revision marking is on. 1 when the state changed, else 0.
int EdtApplyAttrCode(BYTE bCode, BYTE bAttribute, BYTE hMark);
