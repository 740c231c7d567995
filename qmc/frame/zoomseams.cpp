// zoomseams.cpp: the frame's services for zoom by dragging and QuickFormat.
#include "frame/zoomseams.h"

#include "core/viewroutines.h"
#include "display/viewpos.h"
#include "frame/docwndinfo.h"
#include "frame/docwndrecord.h"
#include "objects/partseams.h"

#include <algorithm>

BOOL FrmDisplayMode(const DOCWNDINFO* pInfo, WORD* pwMode)
{
    *pwMode = pInfo != nullptr ? pInfo->toggleDisplayMode : 0;
    return pInfo != nullptr ? TRUE : FALSE;
}
BOOL FrmIsSpecialDocument(const DOCWNDINFO* pInfo)
{
    // The document's shared record holds the container, and the container a part edited here.
    const OBJCONTAINER* pContainer = FrmGetDocWndExtra(pInfo);
    return pContainer != nullptr && pContainer->pPart != nullptr ? TRUE : FALSE;
}

void FrmScrollRectIntoView(HWND hWnd, const RECT& rc, int nMode)
{
    const DOCWNDINFO* pInfo = hWnd != nullptr ? FrmGetDocWndInfo(hWnd) : nullptr;
    if (pInfo == nullptr || pInfo->view == nullptr)
        return;
    const POINT ptFirst = VwViewToDoc(POINT{std::min(rc.left, rc.right), std::min(rc.top, rc.bottom)});
    const POINT ptLast = VwViewToDoc(POINT{std::max(rc.left, rc.right), std::max(rc.top, rc.bottom)});
    VwScrollRectIntoView(pInfo->view, ptFirst.x, ptFirst.y, ptLast.x - ptFirst.x, ptLast.y - ptFirst.y, nMode);
}
