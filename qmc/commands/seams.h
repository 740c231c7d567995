// seams.h: stand-ins for editing-layer state and routines whose own work is not built yet:
// the window lock, the table-keys setting, the valid-character test, a running clipboard
// transfer.
#pragma once

#include "platform/maker/qstr/qstrtypes.h"
#include "platform/win/wintypes.h"

// What the stand-ins answer from; tests set it.
struct EDTSEAMS {
    int cWindowLock;           // nesting count of the window lock
    BYTE bWindowLock;          // the lock's byte flag
    DWORD dwTableKeys;         // the table-keys setting; bit 0x01 cell keys outside tables
    int nHyphenPromptAnswer;   // what EdtHyphenationPrompt answers
    BOOL fTransferRuns;        // a clipboard transfer is in progress
    int iReviewBracketCheck;   // EdtReviewBracketCheck's answer (commands/bracketseams.h)
    // Code insertion (commands/insseams.h).
    BOOL fValueOption;         // the value option of 0xFB/0xFC is on
    DWORD dwCurrentValue;      // the current value of 0xFB/0xFC (two words)
    BOOL fSwitch34D4;          // the switch bit of 0x34D4's state
    BOOL fAttrWriteRefused;    // the attribute writer's check refuses
    LONG xBlockAnchor;         // the horizontal positions of a block selection's anchor end
    LONG xBlockCursor;         // and of its cursor end, 1/1200 inch
};
extern EDTSEAMS g_edtSeams;

// Shows the hyphenation dialog modally and answers its result, the chosen split in *pnResult;
// -1 when the prompt cannot be shown in the current state.
int EdtHyphenationPrompt(void* pWord, void* pData, int* pnResult, char* pszBuffer);

// Whether a macro or long command holds the windows (the count or the flag is set).
[[nodiscard]] BOOL EdtWindowLocked();
// Whether the character may stand in the document's text.
[[nodiscard]] BOOL EdtIsValidChar(WCHAR16 ch);
