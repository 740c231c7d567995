// seams.cpp: stand-ins for the merge engine's state and routines whose own work is not built yet.
// SEAM: every answer comes from g_mrgSeams. The full merge engine keeps its state word through a
// merge and the envelope definition, asks the clipboard for pastable objects and loads the
// address-book bridge.
#include "merge/seams.h"

#include "engine/seamlog.h"

MRGSEAMS g_mrgSeams{};

WORD MrgState() { return g_mrgSeams.wState; }
BOOL MrgClipboardHasObject(HWND /*hWnd*/) { return g_mrgSeams.fClipboardObject; }
BOOL MrgEnvelopeDefinitionOpen() { return g_mrgSeams.fEnvelopeDefinition; }
BOOL MrgAddressBookAvailable() { return g_mrgSeams.fAddressBook; }

void MrgClampCursorToMark()
{
    EngSeamRecord("MrgClampCursorToMark");
}

int MrgInsertFieldCode(LPCWSTR16 pwzName)
{
    LONG cch = 0;
    while (pwzName != nullptr && pwzName[cch] != 0)
        ++cch;
    EngSeamRecord("MrgInsertFieldCode", cch);
    return 0;
}

// SEAM: see seams.h.
LPCWSTR16 EngMergeCodeName(BYTE bSubgroup)
{
    EngSeamRecord("EngMergeCodeName", bSubgroup);
    return g_mrgSeams.pwzCodeName;
}

// SEAM: see seams.h.
void MrgRunMergeHook()
{
    EngSeamRecord("MrgRunMergeHook");
}
