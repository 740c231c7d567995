// outlinecmds.h: the commands that insert paragraph-numbering codes.
#pragma once

#include "platform/maker/qstr/qstrtypes.h"
#include "platform/win/wintypes.h"

class CQMToken;

// Notice of OutlineSetParagraphNumber when the word string gives no level.
inline constexpr WORD kFmtNoticeNoLevels = 0x15;

// Parses a word string of level numbers separated by '.' (spaces ignored; an empty place is a
// level not given, 0xFFFF) into up to nine levels; answers how many places it held.
UINT FmtParseLevelNumbers(const WCHAR16* pwz, WORD* pwLevels);
// OutlineSetParagraphNumber (parameter 1: WordString): inserts one number-set code 0xD8/0x06
// holding the levels from the first one given to the last nonzero one after it; queues notice
// 0x15 and inserts nothing when the string gives no level.
int OutlineSetParagraphNumber(CQMToken* pToken);
