// viewcmds.cpp: DisplayMode, the switch between the web, draft and page views.
#include "codes/viewcmds.h"

#include "commands/cmdframe.h"
#include "core/token.h"
#include "engine/redrawflags.h"
#include "display/screen/viewcmds.h"
#include "display/viewops.h"
#include "display/viewstate.h"
#include "display/viewturn.h"
#include "engine/engstate.h"
#include "format/fmtstate.h"
#include "display/dspstate.h"

namespace display_mode_cmd {

constexpr LONG kParamFullPage = 3;
constexpr LONG kParamWebPage = 4;
constexpr LONG kParamPageAlias = 5;
// FMTSTATE::bViewFlags: set while the document shows as a web page, as every reader in the
// formatter takes it (no page margins, full justification laid out as left, web tables). The page
// view lays its pages out with it clear, as a new document's first page view does: set there too,
// leaving print preview (which goes back through this command) laid the text out as a web page.
constexpr BYTE kViewFlagWeb = 0x01;

// Tells the view its mode through its operations table (the mode alone without one).
void SetViewMode(VIEWSTATE* pView, WORD wMode)
{
    if (const VIEWOPS* pOps = VwCurrentOps(); pOps != nullptr && pOps->SetViewMode != nullptr)
        (void)pOps->SetViewMode(pView, wMode);
    else
        pView->wViewMode = wMode;
}

}  // namespace display_mode_cmd

WORD StyDisplayModeView(LONG lParam)
{
    using namespace display_mode_cmd;
    if (lParam == kParamFullPage || lParam == kParamPageAlias)
        return kVwViewPage;
    if (lParam == kParamWebPage)
        return kVwViewWeb;
    return kVwViewDraft;
}

int DisplayMode(CQMToken* pToken)
{
    using namespace display_mode_cmd;
    const LONG lParam = pToken != nullptr && pToken->HasParam(0) ? pToken->ParamValue(0) : 0;
    const WORD wNew = StyDisplayModeView(lParam);
    VIEWSTATE* pView = g_dsp.pView;
    EdtRefreshHold();
    if (pView != nullptr) {
        const WORD wOld = pView->wViewMode;
        SetViewMode(pView, wNew);
        if (wOld == kVwViewWeb || wNew == kVwViewWeb) {
            DspSetWebView(wNew == kVwViewWeb ? TRUE : FALSE);
            // Leaving the web view brings back the window's remembered mode; the one asked for
            // is what the view keeps.
            if (wNew != kVwViewWeb && g_dsp.pView == pView && pView->wViewMode != wNew)
                SetViewMode(pView, wNew);
        }
    }
    if (wNew == kVwViewWeb)
        g_fmt.bViewFlags |= kViewFlagWeb;
    else
        g_fmt.bViewFlags &= BYTE(~kViewFlagWeb);
    if (pView != nullptr)
        DspReformatAfterResize(pView);
    g_eng.redraw.flags = DSPREDRAWFLAGS(kRedrawReposition | kRedrawWhole);
    // Without a text (no document open) there is nothing to refresh at.
    EdtRefreshRelease(g_eng.pText != nullptr ? 1 : 0);
    return 0;
}
