// insertseams.h: the code writer's entry, the selection bracket of code-inserting commands and
// the document unit factor, as their callers use them until the engine's code-insertion and
// document-window glue work lands. The stand-ins keep what they receive, so a caller's codes
// can be read field by field.
#pragma once

#include "platform/win/wintypes.h"

#include <string>
#include <vector>

class CQMToken;

// What the stand-ins answer and keep; tests set and read it.
struct ENGINSERTSEAMS {
    int nSelectStart;                     // what EngSelectStart answers: 1 a bracket was opened
    int nInsertResult;                    // what EngInsertCode answers
    LONG lDocUnitFactor = 1;              // the vertical document unit factor of EngMulDocUnit
    std::vector<std::vector<BYTE>> codes; // every code EngInsertCode wrote, whole, oldest first
    std::vector<std::string> browsed;     // every address WebLaunchWebBrowser was given
};
extern ENGINSERTSEAMS g_engInsertSeams;

// Opens the selection bracket of a command that inserts codes: 1 when a selection was started
// (AppEndModalState closes it), 0 when selection is locked or has no anchor.
int EngSelectStart(int nFlags, int nDirection = 0);

// Inserts a variable-length code at the cursor. cbSizeArg is the code's total size minus 2;
// pData begins with the flags byte, then (with flag 0x80) the count byte and the 16-bit packet
// ids, then the data, cbSizeArg - 7 bytes in all. Each listed non-zero packet gains a use in
// the current document's prefix area, as the code now refers to it. 0 on success.
int EngInsertCode(BYTE bGroup, BYTE bSubgroup, UINT cbSizeArg, BYTE* pData, void* pHook, void* pHookArg);

// SEAM: the stop rule of an insertion's backward walk for a code of word wCode with insertion
// properties bPropFlags and level bLevel: 1 stop, 0 walk on over the code before the cursor.
// The stand-in records its call and answers stop; the code insertion replaces it.
int EngInsertWalkStop(WORD wCode, BYTE bPropFlags, BYTE bLevel);

// n vertical document units at the current view's scale.
[[nodiscard]] LONG EngMulDocUnit(LONG n);

// The handler of WebLaunchWebBrowser: opens the browser on the address in the token's 8-bit
// text parameter 0. 0 on success.
int WebLaunchWebBrowser(CQMToken* pToken);
