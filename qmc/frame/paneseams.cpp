// paneseams.cpp: the feature-bar control's command for the suite's link request.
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

// SEAM: the feature bars run the control's command and answer its state word (0x10000
// available, 0x20000 greyed, 0x10000000 checked); the stand-in records the call and answers 0.
DWORD FrmRunFeatureBarCommand(LPARAM /*lRequest*/)
{
    EngSeamRecord("FrmRunFeatureBarCommand");
    return 0;
}
