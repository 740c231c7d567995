// seams.cpp: stand-ins for the merge engine's state and routines whose own work is not built yet.
// SEAM: every answer comes from g_mrgSeams. The full merge engine keeps its state word through a
// merge and the envelope definition, asks the clipboard for pastable objects and loads the
// address-book bridge.
#include "merge/seams.h"

#include "commands/clipboard.h"
#include "docwnd/clipfile.h"
#include "engine/docoptions.h"
#include "engine/seamlog.h"
#include "engine/tokenparam.h"

MRGSEAMS g_mrgSeams{};

WORD MrgState() { return g_mrgSeams.wState; }
BOOL MrgClipboardHasObject(HWND /*hWnd*/)
{
    if (g_mrgSeams.fClipboardObject)
        return TRUE;
    return g_edtClip.bKind != 0 && g_vwClip.pCurrentClip != nullptr;
}
BOOL MrgEnvelopeDefinitionOpen() { return g_mrgSeams.fEnvelopeDefinition; }
BOOL MrgAddressBookAvailable() { return g_mrgSeams.fAddressBook; }

// SEAM: see seams.h.
TOKENPARAM* envMergeDone(WORD /*wNumber*/, TOKENPARAM* /*pArgs*/, int /*nArgs*/, int* pnCount)
{
    TOKENPARAM* pCells = EngParamCells(1, pnCount);
    if (pCells == nullptr)
        return nullptr;
    const BYTE b = g_mrgSeams.bRunPhase;
    (void)pCells[0].SetEnum(b == 1 || b == 2 || b == 4 || b == 8 ? b : 0, 0);
    return pCells;
}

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

// SEAM: see seams.h.
BOOL MrgRefuseClose(HWND /*hClient*/)
{
    EngSeamRecord("MrgRefuseClose", g_mrgSeams.fRefuseClose);
    return g_mrgSeams.fRefuseClose;
}

// SEAM: see seams.h.
BOOL MrgFilesDialogPending() { return g_mrgSeams.fFilesDialogPending; }
