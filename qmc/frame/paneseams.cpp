// paneseams.cpp: stand-ins for the frame's per-window values, and the index of every window
// record (a frame's record is also kept by the frame itself, which FrmGetDocWndInfo reads first).
// SEAM: the frame's document windows keep the per-window values in their own objects.
#include "frame/paneseams.h"

#include "core/wndhelpers.h"
#include "frame/docframe.h"
#include "frame/inplaceframe.h"
#include "frame/seams.h"
#include "engine/seamlog.h"
#include "platform/win/wingdi.h"
#include "platform/win/winuser.h"

#include <algorithm>
#include <vector>

namespace {

std::vector<DOCWNDINFO*>& Records()
{
    static std::vector<DOCWNDINFO*> s_records;
    return s_records;
}

} // namespace

void FrmListDocWndInfo(DOCWNDINFO* pInfo)
{
    if (pInfo == nullptr)
        return;
    if (std::find(Records().begin(), Records().end(), pInfo) == Records().end())
        Records().push_back(pInfo);
}

void FrmForgetDocWndInfo(const DOCWNDINFO* pInfo)
{
    std::erase(Records(), pInfo);
}

const std::vector<DOCWNDINFO*>& FrmDocWndInfoList() { return Records(); }

void FrmPaneSeamsReset()
{
    FrmWndExtraReset();
    Records().clear();
}



// SEAM: the feature bars run the control's command and answer its state word (0x10000
// available, 0x20000 greyed, 0x10000000 checked); the stand-in records the call and answers 0.
DWORD FrmRunFeatureBarCommand(LPARAM /*lRequest*/)
{
    EngSeamRecord("FrmRunFeatureBarCommand");
    return 0;
}
