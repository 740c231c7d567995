// aligncmd.cpp: the align and distribute command.
#include "boxes/align/aligncmd.h"

#include "boxes/align/aligndistr.h"
#include "boxes/apphooks.h"
#include "boxes/edit/editcycle.h"
#include "boxes/groups/groups.h"
#include "boxes/model/boxlist.h"
#include "boxes/model/boxstate.h"
#include "boxes/queries/boxqueries.h"
#include "cmdnumbers.h"
#include "core/regkey.h"
#include "core/token.h"
#include "engine/boxlists.h"
#include "engine/docoptions.h"
#include "engine/engstate.h"
#include "engine/reformat.h"
#include "engine/tokenparam.h"
#include "display/driver/update.h"
#include "display/lines/dsplists.h"
#include "display/lines/dsppage.h"
#include "docwnd/screen.h"
#include "format/breaks/pagestate.h"
#include "format/editsupport.h"
#include "format/fmtstate.h"
#include "format/handlers/columndef.h"
#include "graphics/gfxseams.h"
#include "graphics/lineseams.h"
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

int SendInts(WORD wNumber, std::initializer_list<LONG> params)
{
    CQMToken tok(wNumber);
    (void)tok.SetParamCount(UINT(params.size()));
    UINT i = 0;
    for (LONG l : params)
        (void)tok.SetParamInteger(i++, l);
    return tok.Send();
}
// A position command sent the way the box dialog sends its commands (its result kept there).
void SendAsBoxDialog(WORD wNumber, const LONG* plMeasure)
{
    CQMToken tok(wNumber);
    if (plMeasure != nullptr) {
        (void)tok.SetParamCount(1);
        (void)tok.SetParamTypeX(0, *plMeasure);
    }
    (void)GfxSendTokenRecordResult(&tok);
}

BOXSELITEM Entry(BOXINST* pBox, WORD wGroup, BYTE bFlags)
{
    const BOXPOSITIONATTR& pos = pBox->working.position;
    return BOXSELITEM{pBox, wGroup, bFlags,
                      BOXAREA{LONG(pos.wHorzOffset), LONG(pos.wVertOffset), LONG(pos.wWidth), LONG(pos.wHeight)}};
}

// The boxes the command works on as selection entries: each selected box with the boxes of its
// innermost group, those of a group carrying its number and the grouped flag (the group
// selection list makes them, and is left empty); without a selection the current box alone.
// Boxes the box list does not hold are left out.
std::vector<BOXSELITEM> Entries()
{
    BOXPOS pos{};
    std::vector<BOXINST*> selected;
    for (BOXSELNODE* p = BoxLists().pSelection; p != nullptr; p = p->pNext)
        if (p->pBox != nullptr && BoxFindNodeByBox(p->pBox, &pos) != 0)
            selected.push_back(p->pBox);
    std::vector<BOXSELITEM> v;
    if (selected.empty()) {
        if (BoxCurrent() != nullptr && BoxFindNodeByBox(BoxCurrent(), &pos) != 0)
            v.push_back(Entry(BoxCurrent(), 0, kBoxSelSelected));
        return v;
    }
    BoxGroupListClear();
    for (BOXINST* pBox : selected)
        (void)BoxGroupListAdd(pBox);
    for (const BOXGROUPNODE* p = BoxGroupListHead(); p != nullptr; p = p->pNext)
        if (p->pBox != nullptr && BoxFindNodeByBox(p->pBox, &pos) != 0)
            v.push_back(Entry(p->pBox, p->wGroupId, BYTE(p->wFlags)));
    BoxGroupListClear();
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

// The page's columns over the margins, each as its left and right edge with the margins' top and
// bottom; empty when no columns are in force.
std::vector<BOXREFAREA> Columns(const BOXREFAREA& margins)
{
    std::vector<BOXREFAREA> v;
    const UINT n = g_fmtPg.colType != 0 ? g_fmtPg.colCount : 0;
    if (n == 0)
        return v;
    std::vector<WORD> edges(2 * size_t(n));
    FmtColumnEdges(edges.data(), margins.left, margins.right - margins.left);
    for (UINT i = 0; i < n; ++i)
        v.push_back(BOXREFAREA{LONG(edges[2 * i]), LONG(edges[2 * i + 1]), margins.top, margins.bottom});
    return v;
}

// The column a box stands in (its left column, counted from 1), or null for 0 or without columns;
// a number past the last column is the last.
const BOXREFAREA* ColumnOf(const BOXSELITEM& e, const std::vector<BOXREFAREA>& columns)
{
    const BYTE bColumn = static_cast<const BOXINST*>(e.pBox)->working.position.bLeftColumn;
    if (bColumn == 0 || columns.empty())
        return nullptr;
    return &columns[std::min<size_t>(bColumn, columns.size()) - 1];
}

// The align reference of a group: with a column reference its first member's column (its
// centre for 0x800), else the margins' or the selection's.
BOXREFAREA AlignReference(WORD wFlags, const BOXREFAREA& margins, const std::vector<BOXREFAREA>& columns,
                          const BOXALIGNGROUP& g, const std::vector<BOXALIGNGROUP>& groups)
{
    if ((wFlags & (kAlignRefColumn | kAlignRefColumnCentre)) == 0)
        return BoxAlignReference(wFlags, margins, groups);
    const BOXREFAREA* pCol = ColumnOf(g.members.front(), columns);
    const BOXREFAREA area = pCol != nullptr ? *pCol : margins;
    const WORD wPage = (wFlags & kAlignRefColumnCentre) != 0 ? kAlignRefMarginCentre : kAlignRefMargins;
    return BoxAlignReference(wPage, area, groups);
}

// While the boxes are moved, the position commands act on the box each move opens, not on every
// box of a multiple selection in turn (the executor replays per-box commands over the selection
// only while its pass flag is down).
class OneBoxAtATime {
public:
    OneBoxAtATime()
        : m_wWas(g_boxEdit.wSelPass)
    {
        g_boxEdit.wSelPass = 1;
    }
    ~OneBoxAtATime() { g_boxEdit.wSelPass = m_wWas; }
    OneBoxAtATime(const OneBoxAtATime&) = delete;
    OneBoxAtATime& operator=(const OneBoxAtATime&) = delete;

private:
    WORD m_wWas;
};

// Moves one box to (x, y) inside its own edit, attached to the page (overlap allowed) when
// bAttach; the answer of a step that failed.
int MoveBox(WORD wNumber, LONG x, LONG y, bool bAttach)
{
    int r = SendInts(kCmdBoxEditNumber, {LONG(wNumber) + 1});
    if (r != 0)
        return r;
    if (bAttach) {
        (void)SendInts(kCmdBoxAttachTo, {kAttachToPage});
        int cCells = 0;
        TOKENPARAM* p = BoxQueryValue(kCmdEnvBoxOverlap, nullptr, 0, &cCells);
        const bool bOverlaps = p != nullptr && cCells > 0 && p[0].GetValue() != 0;
        (void)EngParamArrayFree(p);
        if (!bOverlaps)
            (void)SendInts(kCmdBoxOverlap, {1});
    }
    SendAsBoxDialog(kCmdBoxHorizontalPosition, &x);
    SendAsBoxDialog(kCmdBoxVerticalPosition, &y);
    SendAsBoxDialog(kCmdBoxUpdateDisplay, nullptr);
    return SendInts(kCmdBoxEditEnd, {1});
}

// The span of a distribution. With the column reference only the groups in the first group's
// column take part (a group by its first member) and the span across is that column's; the span
// down is then the selection's.
BOXREFAREA DistributionSpan(WORD wFlags, const BOXREFAREA& margins, const std::vector<BOXREFAREA>& columns,
                            std::vector<BOXALIGNGROUP>* pGroups)
{
    if ((wFlags & kDistrRefMargins) != 0)
        return margins;
    BOXREFAREA span = BoxAlignSelectionArea(*pGroups);
    if ((wFlags & kDistrRefColumn) == 0 || pGroups->empty())
        return span;
    const BOXREFAREA* pFirst = ColumnOf(pGroups->front().members.front(), columns);
    for (BOXALIGNGROUP& g : *pGroups)
        g.bTakesPart = ColumnOf(g.members.front(), columns) == pFirst;
    const BOXREFAREA& across = pFirst != nullptr ? *pFirst : margins;
    span.left = across.left;
    span.right = across.right;
    return span;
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
    const std::vector<BOXSELITEM> entries = Entries();
    if (entries.empty() || g_boxAppHooks.pfnAlignDistrSheet == nullptr)
        return 0;
    if (GfxBeginBoxDialog() == FALSE)
        return -1;
    const BOXREFAREA margins = Margins();
    const std::vector<BOXREFAREA> columns = Columns(margins);
    std::vector<BOXALIGNGROUP> groups = BoxAlignBuildGroups(entries);
    WORD wAlign = 0;
    WORD wDistribute = 0;
    if (g_boxAppHooks.pfnAlignDistrSheet(int(entries.size()), columns.size() > 1 ? TRUE : FALSE, &wAlign,
                                         &wDistribute) != IDOK ||
        (wAlign == 0 && wDistribute == 0) || !BoxAlignConfirmAnchors()) {
        GfxEndBoxDialog();
        return 0;
    }
    bool bAttach = true;
    if (wAlign != 0) {
        constexpr WORD kPageRefs = kAlignRefMargins | kAlignRefColumn | kAlignRefMarginCentre | kAlignRefColumnCentre;
        bAttach = (wAlign & kPageRefs) != 0;
        for (BOXALIGNGROUP& g : groups)
            BoxAlignGroup(&g, wAlign, AlignReference(wAlign, margins, columns, g, groups));
    } else {
        const BOXREFAREA span = DistributionSpan(wDistribute, margins, columns, &groups);
        BoxDistributeGroups(&groups, wDistribute, span);
    }
    // The box being edited is selected again by its number once the boxes have moved.
    const WORD wSelected = EdtGetCurrentBoxNumber();
    int nResult = 0;
    {
        const CEngRefreshHold held;   // released however the moves end
        const OneBoxAtATime oneBox;
        for (const BOXALIGNGROUP& g : groups) {
            if (g.dx == 0 && g.dy == 0)
                continue;
            for (const BOXSELITEM& m : g.members) {
                nResult = MoveBox(BoxGetNumber(static_cast<const BOXINST*>(m.pBox)), m.area.x + g.dx,
                                  m.area.y + g.dy, bAttach);
                if (nResult != 0)
                    break;
            }
            if (nResult != 0)
                break;
        }
    }
    DspUpdateDisplay();
    GfxSelectBoxByNumber(wSelected);
    GfxHideSelectionHandles();
    GfxEndBoxDialog();
    (void)VwShowBoxFrame();
    return nResult;
}
