// browseseams.cpp: stand-in of the browse-by control's kind (see browseseams.h).
#include "frame/browseseams.h"

#include "frame/docwndinfo.h"
#include "platform/win/winuser.h"

// Follows the window's record to its browse control and that control's user data, and answers -1
// at the first missing link; wKind is unsigned, so its upper bound alone needs checking.
int FrmBrowseKind(const DOCWNDINFO* pInfo)
{
    if (pInfo == nullptr || pInfo->browseControl == nullptr || !IsWindow(pInfo->browseControl))
        return -1;
    const auto* pCtl = reinterpret_cast<const FRMBROWSECTL*>(GetWindowLongPtrA(pInfo->browseControl, GWLP_USERDATA));
    if (pCtl == nullptr || pCtl->wKind >= kFrmBrowseKinds)
        return -1;
    return pCtl->wKind;
}
