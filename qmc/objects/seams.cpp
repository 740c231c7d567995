// seams.cpp: stand-ins for the macro and object layers' state and routines not built yet.
// SEAM: every answer below comes from g_objSeams. The full macro layer keeps its state word,
// recorder and pause flag as macros record and play; the full object layer asks the OLE
// container, the active objects and the registry of installed components.
#include "objects/seams.h"

#include "engine/seamlog.h"

OBJSEAMS g_objSeams{};

WORD MacState() { return g_objSeams.wMacState; }
const MACRECORDER* MacRecorder() { return g_objSeams.fRecorderExists ? &g_objSeams.recorder : nullptr; }
BOOL MacPaused() { return g_objSeams.fPaused; }
BOOL MacWindowInUse(HWND hWnd) { return hWnd != nullptr && hWnd == g_objSeams.hWndInUse; }
BOOL MacHasQuickMacro() { return g_objSeams.recorder.fHasQuickMacro; }
BOOL MacCommandEnabled(const CQMToken& /*tok*/) { return g_objSeams.fMacCommandEnabled; }
BOOL MacRecordsWindow(HWND hWnd)
{
    return g_objSeams.fRecorderExists && (g_objSeams.wMacState & kMacRecording) != 0 && hWnd != nullptr &&
           hWnd == g_objSeams.recorder.hWndRecorded;
}
BOOL VbaHostReady() { return g_objSeams.fVbaReady; }
BOOL ObjAcceptsCommand(const CQMToken& /*tok*/) { return g_objSeams.fObjAccepts; }
BOOL ObjVerbAvailable(const CQMToken& /*tok*/) { return g_objSeams.fVerbAvailable; }
BOOL ObjDocHasLinks(HWND /*hWnd*/) { return g_objSeams.fDocHasLinks; }
BOOL ObjDrawAvailable() { return g_objSeams.fDrawAvailable; }
BOOL ObjCanPasteLink() { return g_objSeams.fCanPasteLink; }
BOOL ObjSpreadsheetAvailable() { return g_objSeams.fSpreadsheet; }
BOOL ObjCanDeactivate() { return g_objSeams.fCanDeactivate; }
void* ObjFindBoxObject(int nIndex) { return nIndex == 0 && g_objSeams.fBoxHasObject ? &g_objSeams : nullptr; }
DWORD ObjContainerFlags() { return g_objSeams.dwContainerFlags; }
BYTE ObjContainerState() { return g_objSeams.bContainerState; }
LONG MacRecordedBox() { return g_objSeams.lRecordedBox; }
BOOL MacCompatMode() { return g_objSeams.fMacCompatMode; }

OBJINPLACE* ObjActiveInPlace(HWND /*hWnd*/) { return g_objSeams.pInPlace; }

void ObjInPlaceRects(const OBJINPLACE* pObj, RECT* pPos, RECT* pClip)
{
    *pPos = pObj->rcPos;
    *pClip = pObj->rcClip;
}

// SEAM: records the flag; the object layer will set the changed bit of the window's document.
void ObjSetDocChanged(HWND /*hWnd*/, int nFlag)
{
    EngSeamRecord("ObjSetDocChanged", nFlag);
}
