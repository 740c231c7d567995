// bordersheet.cpp: the border and fill sheet command (see bordersheet.h).
#include "graphics/bordersheet.h"

#include "boxes/attrs/attrhandlers.h"
#include "boxes/styles/textborder.h"
#include "cmdnumbers.h"
#include "core/token.h"
#include "engine/tokenparam.h"
#include "dialogs/21/qmdialog.h"
#include "dialogs/22/borderpages.h"
#include "graphics/stylelistseams.h"
#include "platform/afx/afxstr.h"
#include "platform/afx/propsheet.h"
#include "platform/win/winuser.h"

#include <algorithm>
#include <cstring>

BORDERSHEETSTATE g_gfxBorderSheet;

namespace {

constexpr UINT kTitleParagraph = 3528;
constexpr UINT kTitlePage = 3529;
constexpr UINT kTitleColumn = 3530;
constexpr UINT kTitleDropCap = 3531;
constexpr UINT kTitleBox = 3532;

// The first cell a query answers: its number; kStyleNamed for a name (a style the lists do not
// number); lNone without an answer.
constexpr LONG kStyleNamed = -1;
LONG QueryStyleCell(TOKENPARAM* (*pfnQuery)(WORD, TOKENPARAM*, int, int*), WORD wQuery, LONG lNone)
{
    int c = 0;
    TOKENPARAM* p = pfnQuery(wQuery, nullptr, 0, &c);
    LONG l = lNone;
    if (p != nullptr && c > 0)
        l = p[0].IsString() ? kStyleNamed : p[0].GetValue();
    if (p != nullptr)
        (void)EngParamArrayFree(p);
    return l;
}

// The query that says whether the target's border is in effect at the cursor.
WORD InEffectQuery(int nKind)
{
    switch (nKind) {
    case kGfxBorderTargetPage: return kCmdEnvPageBorder;
    case kGfxBorderTargetColumn: return kCmdEnvColumnBorder;
    default: return kCmdEnvParagraphBorder;
    }
}

}  // namespace

UINT GfxBorderSheetTitle(LPSTR pszBuffer, UINT cch, WORD wCommand)
{
    BORDERSHEETSTATE& s = g_gfxBorderSheet;
    UINT uTitle = kTitleBox;
    s.fDropCap = 0;
    switch (wCommand) {
    case kCmdParagraphBorderDlg: s.nKind = kGfxBorderTargetParagraph; uTitle = kTitleParagraph; break;
    case kCmdPageBorderDlg: s.nKind = kGfxBorderTargetPage; uTitle = kTitlePage; break;
    case kCmdColumnBorderDlg: s.nKind = kGfxBorderTargetColumn; uTitle = kTitleColumn; break;
    case kCmdDropCapBorderFillDlg:
        s.nKind = kGfxBorderTargetBox;
        s.fDropCap = 1;
        uTitle = kTitleDropCap;
        break;
    default: s.nKind = kGfxBorderTargetBox; break;
    }
    s.fCornersHidden = s.nKind == kGfxBorderTargetParagraph || s.nKind == kGfxBorderTargetColumn ? 1 : 0;
    if (pszBuffer == nullptr)
        return uTitle;
    if (cch != 0) {
        CString str;
        (void)str.LoadString(uTitle);
        const char* psz = static_cast<LPCTSTR>(str);
        const size_t n = std::min<size_t>(std::strlen(psz), cch - 1);
        std::memcpy(pszBuffer, psz, n);
        pszBuffer[n] = '\0';
    }
    return 0;
}

void GfxLoadBorderFillSettings()
{
    BORDERSHEETSTATE& s = g_gfxBorderSheet;
    s.fEditingExisting = 0;
    s.nBorderType = kGfxBorderTypeLines;
    s.lBorderId = s.lFillId = 127;
    s.iBorderIndex = s.iFillIndex = 0;
    if (s.nKind == kGfxBorderTargetBox)
        return;
    // A page, paragraph or column without a border opens nothing: the sheet starts from none.
    if (QueryStyleCell(BoxTextBorderInEffectQuery, InEffectQuery(s.nKind), 0) != 1)
        return;
    // The border in effect is opened to read its styles, and closed again unsaved; Apply opens it
    // again to change it.
    if (TokSendIntegers(kCmdTextBorderEdit, {LONG(s.nKind)}) != 0)
        return;
    s.lBorderId = QueryStyleCell(BoxForwardAttrQuery, kCmdEnvBorder, kGfxStyleNone);
    s.lFillId = QueryStyleCell(BoxForwardAttrQuery, kCmdEnvFill, kGfxStyleNone);
    s.fEditingExisting = 1;
    (void)TokSendIntegers(kCmdTextBorderEnd, {0});
}

BOOL GfxPrepareBorderSheet()
{
    BORDERSHEETSTATE& s = g_gfxBorderSheet;
    s.wChange = s.wTouched = 0;
    if (s.nKind == kGfxBorderTargetBox)
        return FALSE;
    GfxLoadBorderFillSettings();
    return TRUE;
}

void GfxResetBorderSheet()
{
    BORDERSHEETSTATE& s = g_gfxBorderSheet;
    s.nKind = kGfxBorderTargetBox;
    s.fEditingExisting = 0;
    s.fCornersHidden = 0;
    s.wChange = s.wTouched = 0;
}

int GfxBorderFillSheetCommand(CQMToken* pToken)
{
    if (pToken == nullptr)
        return 0;
    char szTitle[128] = {};
    (void)GfxBorderSheetTitle(szTitle, UINT(sizeof szTitle), pToken->m_wNumber);
    const HWND hActive = ::GetActiveWindow();
    // Counted in the modal depth, so the keys typed in the pages' fields stay in the sheet.
    CQMPropSheet sheet(szTitle, hActive != nullptr ? CWnd::FromHandle(hActive) : nullptr);
    sheet.m_dwFlags |= PSH_HASHELP;
    CBoxBorderPP border;
    CBoxFillPP fill;
    if (GfxPrepareBorderSheet() != FALSE) {
        sheet.AddPage(&border);
        if (g_gfxBorderSheet.nBorderType != kGfxBorderTypeGraphic)
            sheet.AddPage(&fill);
        (void)sheet.DoModal();
    }
    GfxResetBorderSheet();
    return 0;
}
