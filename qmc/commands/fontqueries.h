// fontqueries.h: the system-variable queries of the font in effect and of the table guides.
#pragma once

#include "platform/maker/qstr/qstrtypes.h"
#include "platform/win/wintypes.h"

#include <vector>

struct TOKENPARAM;

// Stores a font's face and style names, each ending with its terminator and back to back as the
// font queries answer them, in a string cell that owns its copy of the whole block (a string's
// copy would stop at the first terminator and leave the reader of the second name past the
// block). 0, and the cell left as it was cleared, when the copy cannot be allocated.
int EngParamSetFontNames(TOKENPARAM* pCell, const std::vector<WCHAR16>& names);

// envFont (0x405A): six cells of the font in effect (g_eng.curFont in the current font lists):
// its face name (and an empty style name after it), then its header's word at 10 and bytes at 16, 15, 21 and 20. Null and count 0
// without a font in effect, or with notice 1 when memory runs out.
TOKENPARAM* EngQueryFont(WORD wNumber, TOKENPARAM* pArgs, int nArgs, int* pnCount);
// envFontSize (0x405B): one cell, the size of the font in effect divided by 3: a measure in
// document units, or an integer while macros run in compatibility mode. Null and count 0 without
// a font in effect.
TOKENPARAM* EngQueryFontSize(WORD wNumber, TOKENPARAM* pArgs, int nArgs, int* pnCount);
// envTableGuides (0x4197): one integer cell, bit 0x01 of the table-guides setting.
TOKENPARAM* EngQueryTableGuides(WORD wNumber, TOKENPARAM* pArgs, int nArgs, int* pnCount);

// The queries of the current box's content (the box being edited, or while its text or caption
// is current the box it belongs to), answered by its content family by the content's type: a
// text's rotation and default style, a text's file or an image's or equation's packet. Null and
// count 0 without a current box or when its content gives no answer.
// envBoxTextAngle (0x40D7): one integer cell, the text rotation (bits 0x0C of its rotation byte:
// 0 to 3).
TOKENPARAM* EngQueryBoxTextAngle(WORD wNumber, TOKENPARAM* pArgs, int nArgs, int* pnCount);
// envBoxTextDefaultStyle (0x40D8): one cell, the name of the text's default style, or its system
// number as an integer for a predefined one.
TOKENPARAM* EngQueryBoxTextDefaultStyle(WORD wNumber, TOKENPARAM* pArgs, int nArgs, int* pnCount);
// envBoxContentInternal (0x40BD): one integer cell, 1 when the content is held in the document,
// 0 when its packet names an outside file.
TOKENPARAM* EngQueryBoxContentInternal(WORD wNumber, TOKENPARAM* pArgs, int nArgs, int* pnCount);
// envBoxContentFilename (0x40BE): one file-name cell, the outside file the content names.
TOKENPARAM* EngQueryBoxContentFilename(WORD wNumber, TOKENPARAM* pArgs, int nArgs, int* pnCount);
