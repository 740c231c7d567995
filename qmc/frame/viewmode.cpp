// viewmode.cpp: the view-mode query of a document window.
#include "frame/viewmode.h"

#include "display/screen/zoom.h"
#include "display/viewstate.h"
#include "engine/docoptions.h"
#include "frame/docchildren.h"
#include "frame/docwndinfo.h"
#include "frame/seams.h"

// Maps a window's view mode to the integer a query answers; the handler only passes the current
// window's record and view to the mapping.
TOKENPARAM* DspEnvViewModeCode(WORD /*wNumber*/, TOKENPARAM* /*pArgs*/, int /*nArgs*/, int* pnCount)
{
    return EngParamCellInt(DspViewModeCode(FrmCurDocWndInfo(), DspCurrentWindowView()), pnCount);
}

LONG DspViewModeCode(const DOCWNDINFO* pInfo, const VIEWSTATE* pView)
{
    // The view's mode wins over the record's; with neither, mode 1 gives code 2.
    const WORD wMode = pView != nullptr ? pView->wViewMode : (pInfo != nullptr ? pInfo->viewMode : 1);
    LONG lCode = 2;
    if (wMode == 0) {
        lCode = 4;
    } else if (wMode == 2) {
        const FRMWNDEXTRA* pExtra = pInfo != nullptr ? FrmWndExtra(pInfo->frameWnd) : nullptr;
        // Without a record or its extra data, mode 2 gives 3.
        lCode = pExtra != nullptr && pExtra->nPaneLayout != 0 ? 5 : 3;
    }
    return lCode;
}
