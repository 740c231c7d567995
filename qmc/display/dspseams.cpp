// dspseams.cpp: stand-ins of display services the command frame calls. The pending-error
// stack is whole (a plain vector); the update driver only records its call.
#include "display/dspseams.h"

#include "display/driver/drawreq.h"
#include "engine/engstate.h"
#include "engine/seamlog.h"

#include <algorithm>
#include <cstring>
#include <utility>
#include <vector>

namespace {

struct DSPERROR {
    WORD wCode;
    std::vector<WCHAR16> text;   // without its terminator
};

std::vector<DSPERROR>& DspErrors()
{
    static std::vector<DSPERROR> s_errors;
    return s_errors;
}

}  // namespace

// SEAM: the value a scroll sets; the display's scrolling will set and clear it.
WORD g_wDspScrollHold = 0;

WORD DspErrorCount()
{
    return static_cast<WORD>(DspErrors().size());
}

// SEAM: a plain stack; the display work keeps it in the engine's own lists.
void DspPushError(WORD wCode, LPCWSTR16 pwzText)
{
    DSPERROR e{wCode, {}};
    for (LPCWSTR16 p = pwzText; p != nullptr && *p != 0; ++p)
        e.text.push_back(*p);
    DspErrors().push_back(std::move(e));
}

WORD DspPopError(LPWSTR16 pwzText, size_t cbText)
{
    const size_t cchRoom = cbText / sizeof(WCHAR16);
    if (pwzText != nullptr && cchRoom != 0)
        pwzText[0] = 0;
    if (DspErrors().empty())
        return 0;
    const DSPERROR e = DspErrors().back();
    DspErrors().pop_back();
    if (pwzText != nullptr && cchRoom != 0) {
        const size_t cch = std::min(e.text.size(), cchRoom - 1);
        std::memcpy(pwzText, e.text.data(), cch * sizeof(WCHAR16));
        pwzText[cch] = 0;
    }
    return e.wCode;
}

// SEAM: records the call and clears the request; the driver will reformat and redraw.
// SEAM: see dspseams.h.
void DspScrollCursorToPercent(int nPercent)
{
    EngSeamRecord("DspScrollCursorToPercent", nPercent);
}

// SEAM: see dspseams.h.
void DspResetPageDefaults(int nOption)
{
    EngSeamRecord("DspResetPageDefaults", nOption);
}

void DspUpdateDisplay()
{
    EngSeamRecord("DspUpdateDisplay", g_eng.redraw.flags);
    g_eng.redraw.flags = 0;
}

int DspTakeRecordData(const BYTE* /*pData*/, DWORD cbData)
{
    EngSeamRecord("DspTakeRecordData", long(cbData));
    return 0;
}

DRAWREQ g_dspLastDrawReq{};

// SEAM: see dspseams.h.
void DspDrawPages(const DRAWREQ* pReq)
{
    EngSeamRecord("DspDrawPages", pReq->mode);
    g_dspLastDrawReq = *pReq;
}

// SEAM: records the bits; the display keeps its flag word and clears them.
void DspClearDisplayFlags(DWORD dwBits)
{
    EngSeamRecord("DspClearDisplayFlags", static_cast<LONG>(dwBits));
}

// SEAM: see dspseams.h.
void DspSubDocStateRestore()
{
    EngSeamRecord("DspSubDocStateRestore");
}
