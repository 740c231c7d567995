// wordscan.h: character scanning around the cursor: the backward walk over breaks that the
// paragraph join uses, and the class of a character for the word-space clean-up.
#pragma once

#include "engine/engstate.h"
#include "platform/win/wintypes.h"

// The request kind the class callback is asked with.
inline constexpr DWORD kEngCharClassKind = 13;

// Steps back code by code (FmtCodeRetreat) over the codes before the cursor, each read after
// the skip codes before it (EngSkipBackWhile); stops at the top, at a hard page and at a table
// break. A hard break or column break stops at once while the count is non-zero; otherwise it
// is passed while reveal codes are shown, and with them hidden the limit decides: 1 passes the
// first such break and stops at the next, above 1 stops at the first, 0 or below passes every
// one. While the count is non-zero, runs of plain characters before the cursor are passed first
// (EngSkipBackChars). Each passed code that is not transparent (EngCodeIsTransparent), other
// than 0x21E1 and 0x23E1, raises the count. Afterwards the edit state is reset
// (FmtFinishEditReset), the line re-established when formatting flag 0x04 is set, and a
// following run of brackets stepped over (EngSkipBracketRun(0)).
void EngSkipBackOverBreaks(int iCount, int iLimit);
// The class bits of a character: a character whose high byte lies in 36 to 223 or is 11 goes to
// the language module (LngCharClass); any other to the installed class callback (kind 13, the
// registered buffer and the character; its out value when it cleared the kind, else 0); 0
// without a callback.
[[nodiscard]] DWORD EngCharCallback(WCHAR16 ch);
// Installs the class callback with its buffer (null: none).
void EngSetCharClassHook(void (*pfn)(ENGCHARCLASSREQ* pReq), void* pBuffer);
