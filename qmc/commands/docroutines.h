// docroutines.h: small whole-document and editing routines other commands call: the default
// level strings of the numbering styles.
#pragma once

#include "platform/maker/qstr/qstrtypes.h"
#include "platform/win/wintypes.h"

#include <vector>

// The nine level strings of the user-defined numbering (one terminated string per level, one
// after another), which EdtGetLevelStrings answers for a style it has no strings of its own for.
extern std::vector<WCHAR16> g_edtUserLevelStrings;

// The nine level strings of numbering style nStyle (one per outline level), written into *pOut
// one after another, each with its 0 terminator; characters of the program's character sets as
// set << 8 | number. With bit 0x01 of the document's mode byte set the numbered styles give "1."
// nine times and the bullet styles a plain bullet list. A style without strings of its own gives
// g_edtUserLevelStrings as it stands.
void EdtGetLevelStrings(int nStyle, std::vector<WCHAR16>* pOut);
