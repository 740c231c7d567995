// codelist.h: forward searches for codes by a list of words.
#pragma once

#include "platform/win/wintypes.h"

// Searches forward from the cursor for the next code whose word is in the list of nCodes entries
// (lead byte low, second byte high): a character or single-byte code matches on its lead byte
// alone, other codes on both bytes; an entry whose lead byte is 0xFF matches any code, one whose
// second byte is 0xFF every code with its lead byte. Skip codes are passed before each try and
// never found. 0 with the cursor in front of the code found (the line re-established first when
// the reformat bit 0x04 is raised); 1 at the end of the text, and at once for an empty list.
int EngFindNextCodeInList(const WORD* pwCodes, UINT nCodes);
// The same matching for one word, each code stepped over before it is compared: 0 with the code
// found just before the cursor, 1 at the end of the text.
int EngFindNextCodeWord(BYTE bGroup, BYTE bSubgroup);
