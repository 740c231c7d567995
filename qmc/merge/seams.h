// seams.h: stand-ins for the merge engine's state and routines whose own work is not built yet.
#pragma once

#include "platform/maker/qstr/qstrtypes.h"
#include "platform/win/wintypes.h"

// Bits of the merge state word.
enum : WORD {
    kMrgWithholdExtended = 0x02,   // no extended command runs
    kMrgUserCommands = 0x04,       // user commands run while a macro plays
};

// What the stand-ins answer from; tests set it.
struct MRGSEAMS {
    WORD wState;               // the merge state word: non-zero during a merge
    BOOL fClipboardObject;     // the clipboard holds an object the window can paste
    BOOL fEnvelopeDefinition;  // between the envelope definition's begin and end commands
    BOOL fAddressBook;         // the address book is available
    const WCHAR16* pwzCodeName;  // what EngMergeCodeName answers; null: no names
    BYTE bRunPhase;            // what envMergeDone answers: 0 idle, 1 paused for the keyboard
    BOOL fRefuseClose;         // what MrgRefuseClose answers
    BOOL fFilesDialogPending;  // the merge's files dialog waits to open
};
extern MRGSEAMS g_mrgSeams;

[[nodiscard]] WORD MrgState();
struct TOKENPARAM;
// SEAM: query 0x4113: the merge run phase as one 'C' cell (1 paused for the keyboard, 2 running,
// 4 paused for a macro, 8 finishing after a chained macro, else 0). The merge engine will read
// its run state; the stand-in answers g_mrgSeams.bRunPhase.
TOKENPARAM* envMergeDone(WORD wNumber, TOKENPARAM* pArgs, int nArgs, int* pnCount);
// SEAM: whether the clipboard holds something the window can paste. The stand-in answers the
// program's own clip (what a copy or a cut of this run left, which the engine's paste reads) or
// g_mrgSeams.fClipboardObject; the full routine also asks the system clipboard for the formats
// of the object layer's paste-format list.
[[nodiscard]] BOOL MrgClipboardHasObject(HWND hWnd);
[[nodiscard]] BOOL MrgEnvelopeDefinitionOpen();
[[nodiscard]] BOOL MrgAddressBookAvailable();
// SEAM: keeps the cursor inside the merge's current field: the full merge engine moves it back
// to its mark when it left it. Records its call.
void MrgClampCursorToMark();
// SEAM: inserts the merge field code named by the text at the cursor; the full merge engine
// looks the name up in the form's field list and builds the field code. Records its call and
// answers 0.
int MrgInsertFieldCode(LPCWSTR16 pwzName);
// SEAM: the display name of merge code subgroup bSubgroup, 0-terminated, or null when the code
// has none; the merge engine will keep the names of its codes. Answers g_mrgSeams.pwzCodeName.
[[nodiscard]] LPCWSTR16 EngMergeCodeName(BYTE bSubgroup);
// SEAM: the merge hook that a 0x4E merge code runs after a 0x0D code was met; the merge engine
// will run the user's merge routine. Records its call.
void MrgRunMergeHook();
// SEAM: the merge's own check of a close while an input mode runs: TRUE when it refuses (it then
// posts 0x801 to hClient itself). Answers g_mrgSeams.fRefuseClose and records the call.
[[nodiscard]] BOOL MrgRefuseClose(HWND hClient);
// SEAM: whether the merge engine's files dialog waits to open; answers
// g_mrgSeams.fFilesDialogPending. The merge engine will set it when a merge needs its files.
[[nodiscard]] BOOL MrgFilesDialogPending();
