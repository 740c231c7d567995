// rebuildview.cpp: rebuilding the current document's print view after a change of printer.
#include "tools/rebuildview.h"

#include "core/token.h"
#include "core/tokdispatch.h"
#include "engine/redrawflags.h"
#include "display/driver/update.h"
#include "display/viewstate.h"
#include "engine/engstate.h"
#include "engine/linestate.h"
#include "engine/markers.h"
#include "engine/reformat.h"
#include "engine/stepping.h"
#include "format/breaks/linereset.h"
#include "format/codefind.h"
#include "print/fontdoc.h"

namespace {

constexpr UINT kRebuildRefreshParam = 1;

}  // namespace

int PrnRebuildPrintView(CQMToken* pToken)
{
    VIEWSTATE* pView = g_eng.doc.pPrinterView;
    if (g_eng.hDocCurrent == nullptr || pView == nullptr)
        return 0;
    // The whole document is formatted again: from the top, page defaults and line state anew.
    const BYTE hMark = EngMarkHere();
    (void)EngGotoTop();
    g_eng.doc.bFmtFlags |= kEngFmtReformat;
    if (!FntRebindPrintView(pView)) {
        EngMarkSeekFree(hMark);
        return kTokFailed;
    }
    (void)FntSelectViewFonts();
    FmtResetPageDefaults(1, 8);
    FmtResetLineState();
    FmtRunToEnd();
    EngMarkSeekFree(hMark);
    const bool fRefresh = pToken->HasParam(kRebuildRefreshParam) && pToken->ParamValue(kRebuildRefreshParam) != 0;
    if (fRefresh && EngDocIsBlank() == 0) {
        g_eng.redraw.flags = static_cast<DSPREDRAWFLAGS>((g_eng.redraw.flags & kRedrawReposition) | kRedrawWhole);
        DspUpdateDisplay();
    }
    return 0;
}
