// aligncmd.cpp: the align and distribute command.
#include "boxes/align/aligncmd.h"

#include "boxes/align/aligndistr.h"
#include "boxes/apphooks.h"
#include "boxes/edit/editcycle.h"
#include "boxes/model/boxlist.h"
#include "boxes/queries/boxqueries.h"
#include "cmdnumbers.h"
#include "core/regkey.h"
#include "core/token.h"
#include "engine/boxlists.h"
#include "engine/docoptions.h"
#include "engine/engstate.h"
#include "engine/tokenparam.h"
#include "display/lines/dsplists.h"
#include "display/lines/dsppage.h"
#include "format/editsupport.h"
#include "format/fmtstate.h"
#include "platform/win/msgbox.h"
#include "platform/win/registry.h"

#include <algorithm>
#include <vector>

namespace {

constexpr WORD kCmdBoxEditNumber = 0x011B;   // opens box n (1-based) for editing
constexpr WORD kCmdBoxEditEnd = 0x0121;      // ends the edit: 1 save
constexpr LONG kAttachToPage = 2;
constexpr LONG kPageWidthDefault = 10200;    // letter paper when no page is laid out
constexpr LONG kPageHeightDefault = 13200;

struct ALIGNBOX {
    BOXINST* pBox;
};

int SendInts(WORD wNumber, std::initializer_list<LONG> params)
{
    CQMToken tok(wNumber);
    (void)tok.SetParamCount(UINT(params.size()));
    UINT i = 0;
    for (LONG l : params)
        (void)tok.SetParamInteger(i++, l);
    return tok.Send();
}
int SendMeasure(WORD wNumber, LONG l)
{
    CQMToken tok(wNumber);
    (void)tok.SetParamCount(1);
    (void)tok.SetParamTypeX(0, l);
    return tok.Send();
}

// The boxes the command works on: the selection, else the current box.
std::vector<ALIGNBOX> Boxes()
{
    std::vector<ALIGNBOX> v;
    BOXPOS pos{};
    for (BOXSELNODE* p = BoxLists().pSelection; p != nullptr; p = p->pNext)
        if (p->pBox != nullptr && BoxFindNodeByBox(p->pBox, &pos) != 0)
            v.push_back({p->pBox});
    if (v.empty() && BoxCurrent() != nullptr && BoxFindNodeByBox(BoxCurrent(), &pos) != 0)
        v.push_back({BoxCurrent()});
    return v;
}

// The page margins' area from the current settings and the page the text is laid out on.
BOXREFAREA Margins()
{
    const FMTSETTINGS& s = g_fmt.settings;
    LONG lWidth = kPageWidthDefault;
    LONG lHeight = kPageHeightDefault;
    DAMLIST* pPages = &g_eng.doc.aLists[kDspListPages];
    if (pPages->cRecords != 0) {
        const DWORD i = std::min<DWORD>(FmtPageCounter(), pPages->cRecords - 1);
        if (const auto* pPage = static_cast<const DSPPAGE*>(DAMlock(pPages, i)); pPage != nullptr && pPage->pageWidth != 0) {
            lWidth = pPage->pageWidth;
            lHeight = pPage->pageHeightPage;
        }
    }
    return BOXREFAREA{LONG(s.wMarginLeft), lWidth - LONG(s.wMarginRight), LONG(s.wMarginTop),
                      lHeight - LONG(s.wMarginBottom)};
}

// Moves one box to (x, y) on the page inside its own edit; the answer of a step that failed.
int MoveBox(WORD wNumber, LONG x, LONG y)
{
    int r = SendInts(kCmdBoxEditNumber, {LONG(wNumber) + 1});
    if (r != 0)
        return r;
    (void)SendInts(kCmdBoxAttachTo, {kAttachToPage});
    int cCells = 0;
    TOKENPARAM* p = BoxQueryValue(kCmdEnvBoxOverlap, nullptr, 0, &cCells);
    const bool bOverlaps = p != nullptr && cCells > 0 && p[0].GetValue() != 0;
    (void)EngParamArrayFree(p);
    if (!bOverlaps)
        (void)SendInts(kCmdBoxOverlap, {1});
    (void)SendMeasure(kCmdBoxHorizontalPosition, x);
    (void)SendMeasure(kCmdBoxVerticalPosition, y);
    (void)SendInts(kCmdBoxUpdateDisplay, {});
    return SendInts(kCmdBoxEditEnd, {1});
}

BOXREFAREA DistributionSpan(WORD wFlags, const std::vector<BOXALIGNGROUP>& groups)
{
    if ((wFlags & kDistrRefMargins) != 0)
        return Margins();
    return BoxAlignSelectionArea(groups);
}

} // namespace

bool BoxAlignConfirmAnchors()
{
    {
        CSysRegKey key(kBoxHideDialogsKey);
        DWORD dw = 0;
        if (key.IsOpen() && SysRegReadDword(key, kBoxChangeAnchorsValue, 0, &dw, FALSE) && dw != 0)
            return true;
    }
    if (g_boxAppHooks.pfnAlignDistrWarning == nullptr)
        return false;
    BOOL fDontShow = FALSE;
    if (g_boxAppHooks.pfnAlignDistrWarning(&fDontShow) != IDOK)
        return false;
    if (fDontShow) {
        CSysRegKey key(kBoxHideDialogsKey);
        const DWORD dwOne = 1;
        if (key.IsOpen())
            (void)SysRegWriteValue(key, kBoxChangeAnchorsValue, REG_DWORD, &dwOne, sizeof dwOne);
    }
    return true;
}

int BoxAlignDistrDlgProc(CQMToken* /*pToken*/)
{
    const std::vector<ALIGNBOX> boxes = Boxes();
    if (boxes.empty() || g_boxAppHooks.pfnAlignDistrSheet == nullptr)
        return 0;
    WORD wAlign = 0;
    WORD wDistribute = 0;
    if (g_boxAppHooks.pfnAlignDistrSheet(int(boxes.size()), FALSE, &wAlign, &wDistribute) != IDOK ||
        (wAlign == 0 && wDistribute == 0))
        return 0;
    if (!BoxAlignConfirmAnchors())
        return 0;
    // Every box its own group: the selection keeps no group numbers of its entries yet.
    std::vector<BOXSELITEM> entries;
    for (const ALIGNBOX& b : boxes) {
        const BOXPOSITIONATTR& pos = b.pBox->working.position;
        entries.push_back(BOXSELITEM{b.pBox, 0, kBoxSelSelected,
                                     BOXAREA{LONG(pos.wHorzOffset), LONG(pos.wVertOffset), LONG(pos.wWidth),
                                             LONG(pos.wHeight)}});
    }
    std::vector<BOXALIGNGROUP> groups = BoxAlignBuildGroups(entries);
    if (wAlign != 0) {
        const BOXREFAREA ref = BoxAlignReference(wAlign, Margins(), groups);
        for (BOXALIGNGROUP& g : groups)
            BoxAlignGroup(&g, wAlign, ref);
    } else {
        BoxDistributeGroups(&groups, wDistribute, DistributionSpan(wDistribute, groups));
    }
    int nResult = 0;
    for (const BOXALIGNGROUP& g : groups) {
        if (g.dx == 0 && g.dy == 0)
            continue;
        for (const BOXSELITEM& m : g.members) {
            nResult = MoveBox(BoxGetNumber(static_cast<const BOXINST*>(m.pBox)), m.area.x + g.dx, m.area.y + g.dy);
            if (nResult != 0)
                return nResult;
        }
    }
    return nResult;
}
