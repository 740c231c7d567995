// subdocseams.cpp: the stand-ins of the subdocument expansion and of leaving a sub-document state.
#include "commands/subdocseams.h"

#include "engine/codeat.h"
#include "engine/seamlog.h"
#include "frame/docwndinfo.h"
#include "frame/paneseams.h"
#include "platform/maker/wds/wds.h"

EDTSUBDOCSEAMS g_edtSubdocSeams{};

// SEAM: see subdocseams.h.
int EdtExpandSubdoc(int /*nLevel*/)
{
    VARCODEVIEW v{};
    const LONG lId = EngVarCodeAtCursor(&v) && v.nIds != 0 ? WdsGetU16(v.pIds) : 0;
    EngSeamRecord("EdtExpandSubdoc", lId);
    return g_edtSubdocSeams.nExpandAnswer;
}

// SEAM: see subdocseams.h.
int CmdLeaveSubdocState(HWND hWnd, int /*nArgument*/)
{
    const DOCWNDINFO* pInfo = FrmGetDocWndInfo(hWnd);
    EngSeamRecord("CmdLeaveSubdocState", pInfo != nullptr ? pInfo->subdocKind : -1);
    return pInfo != nullptr ? 1 : 0;
}
