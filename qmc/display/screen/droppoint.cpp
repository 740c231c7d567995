// droppoint.cpp: the drop position tracked over the text and the move to a point of the page.
#include "display/screen/droppoint.h"

#include "cmdnumbers.h"
#include "core/token.h"
#include "display/lines/dsplists.h"
#include "display/viewops.h"
#include "display/viewstate.h"
#include "display/driver/drawformat.h"
#include "engine/engstate.h"
#include "engine/reformat.h"
#include "display/viewcaret.h"
#include "format/breaks/linemeasure.h"
#include "format/cmdseams.h"
#include "format/fmtstate.h"
#include "display/dspstate.h"

namespace {

constexpr WORD kDropCmdFormatDown = 0;

// What the last tracked call left: the insertion point's line and position.
struct DROPTRACK {
    // Both fields start at the largest DWORD, so the first tracked call counts as a move unless
    // the formatter reports exactly these values.
    DWORD iLine = 0xFFFFFFFF;
    DWORD dwPosition = 0xFFFFFFFF;
};
DROPTRACK s_drop;

int DropSend(WORD wNumber, const LONG* plValue)
{
    // A parameter is stored only when a value is given. If the token refuses the count or the
    // integer, nothing is sent and the answer is 1.
    CQMToken tok(wNumber);
    if (plValue != nullptr && (tok.SetParamCount(1) == 0 || tok.SetParamInteger(0, *plValue) == 0))
        return 1;
    return tok.Send();
}

// The formatter's current line.
bool DropCurrentLine(DSPLINE* pLine)
{
    return DAMcopy(&g_eng.doc.aLists[kDspListLines], FmtLineIndex(), pLine);
}

}  // namespace

int DspTrackDropPoint(CQMToken* pToken, BOOL fShow)
{
    VIEWSTATE* v = g_dsp.pView;
    if (v == nullptr || v->ops == nullptr || pToken == nullptr || !pToken->HasParam(0) || !pToken->HasParam(1))
        return 1;
    const LONG x = pToken->ParamValue(0);
    const LONG y = pToken->ParamValue(1);
    // Line and column count only as a pair. If either is missing, EngGotoDocPoint gets -1 for
    // both.
    const bool bPlace = pToken->HasParam(2) && pToken->HasParam(3);
    // Below what is formatted the formatting goes down to the point first.
    if (y > EngFormattedDepth()) {
        const LONG lValue = kDspDropFormatDown;
        (void)DropSend(kDropCmdFormatDown, &lValue);
    }
    const int nResult =
        EngGotoDocPoint(x, y, bPlace ? pToken->ParamValue(2) : -1, bPlace ? pToken->ParamValue(3) : -1);
    // Without a line under the point, the bar and the remembered position stay as the previous
    // call left them.
    if (nResult != 0)
        return nResult;
    if (fShow) {
        FmtRepeatUpdate();
        DSPLINE line{};
        if (DropCurrentLine(&line)) {
            const bool bPageView = (v->wViewMode & 3) == kVwViewPage;
            DSPPAGE page{};
            const LONG lPageTop = !DAMcopy(&g_eng.doc.aLists[kDspListPages], line.page, &page)
                                      ? 0
                                      : LONG(bPageView ? page.absTopPage : page.absTopNormal);
            // The line's top is relative to its page, so the page's top is added: a page at 30000
            // and a line at 1200 give 31200. A page that cannot be read counts as top 0.
            const LONG lTop = lPageTop + (bPageView ? line.topPage : line.topNormal);
            const LONG lHeight = bPageView ? line.heightPage : line.heightNormal;
            v->ops->DrawDropBar(v, line.left, lTop, line.width, lHeight / kDspDropBarDivisor);
        }
    } else {
        (void)DropSend(kCmdPosSelectTop, nullptr);
        v->ops->DrawDropBar(v, 0, 0, 0, 0);
    }
    // A new line or position is brought into view.
    const DWORD iLine = FmtLineIndex();
    const DWORD dwPosition = g_fmt.docCharCount;
    // Line and position are read after the update or the select command, so the comparison sees
    // where the insertion point finally stands.
    if (iLine != s_drop.iLine || dwPosition != s_drop.dwPosition) {
        s_drop = DROPTRACK{iLine, dwPosition};
        VwScrollCaretIntoView(FALSE);
    }
    return 0;
}

int DspMoveToPoint(LONG x, LONG y)
{
    DSPLINE line{};
    DSPPAGE page{};
    // The page is that of the line current before the move, so its offsets must be read before
    // EngGotoDocPoint changes that line. If either lookup fails, the point is used as given.
    if (DropCurrentLine(&line) && DAMcopy(&g_eng.doc.aLists[kDspListPages], line.page, &page)) {
        x += page.leftOffset;
        y += page.topOffset;
    }
    const int nResult = EngGotoDocPoint(x, y, -1, -1);
    // The edit is finished even when the move failed, and the move's answer is still the one
    // returned.
    EngFinishEdit();
    return nResult;
}
