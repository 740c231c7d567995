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
// OutlineStyleSelect (parameter 1: Style; parameter 2: nonzero to insert the definition without
// its start flag): looks the outline style up by name, fetching it from the style library when
// it is missing (a style given by number is looked up again by its packed number); a style not
// found queues the lookup's code, and 0x5002 as well when the library fetch failed for a name
// given as text, and inserts nothing. Else the definition code of the style is inserted.
int OutlineStyleSelect(CQMToken* pToken);
