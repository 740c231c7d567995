// ctxchange.cpp: the idle job that follows a change of editing context.
#include "core/ctxchange.h"

#include "bars/bartable.h"
#include "bars/barrefresh.h"
#include "codes/seams.h"
#include "core/idleseams.h"
#include "core/token.h"
#include "dialogs/21/barswitch.h"
#include "engine/cursorstate.h"
#include "engine/engstate.h"
#include "format/fonts/editcontext.h"
#include "format/interp/services.h"
#include "format/fmtstate.h"
#include "frame/seams.h"
#include "frame/assistant/vantelmgr.h"
#include "graphics/seams.h"
#include "platform/maker/wds/wds.h"
#include "sgml/seams.h"

APPCONTEXTSTATE g_appContext{kAppBarKindNone, 0, 0, 0, nullptr, 0, FALSE, FALSE};

namespace {

constexpr int kReportTextMax = 256;
constexpr WORD kNoBoxDetail = 0xFFFF;
// The box kinds whose report carries the edited box's kind byte.
constexpr WORD kBoxKinds[] = {0xDF, 0x1DF, 0x2DF};

// The document's class for the assistant: a web document, else packet 86's first word.
int CtxDocumentClass()
{
    if (g_eng.pDocCur != nullptr && (g_eng.doc.bDocMode & kEngDocModeWeb) != 0)
        return kAppDocClassWeb;
    PFXAREA* pArea = g_eng.pfx.context.pArea;
    if (pArea == nullptr)
        return kAppDocClassOther;
    const DWORD dwId = getPrefix(pArea, kAppPacketDocClass, 1);
    BYTE ab[2] = {};
    if (dwId == 0 || readPrefixData(pArea, dwId, 0, ab, sizeof ab) != sizeof ab)
        return kAppDocClassOther;
    switch (ab[0] | (ab[1] << 8)) {
    case 1: return kAppDocClassLetter;
    case 2: return kAppDocClassMemo;
    case 4: return kAppDocClassReport;
    default: return kAppDocClassOther;
    }
}

bool CtxIsBoxKind(WORD wKind)
{
    for (WORD w : kBoxKinds)
        if (w == wKind)
            return true;
    return false;
}

// Step 5: the context number, the document class and the kind, told to the manager.
void CtxTellKind(CUAManager& m, const DOCWNDINFO& info, WORD wKind, WORD wPrevBarKind)
{
    if (info.assistantDoc != m.dwContextNumber)
        m.Notice(kAppNoticeContext);
    const int nClass = CtxDocumentClass();
    if (nClass != g_appContext.nDocClass && !m.fReportsHeld) {
        (void)m.ContextChanged(nClass);
        g_appContext.nDocClass = nClass;
    }
    int nReport = wKind == kAppKindNone ? 0 : wKind;
    if ((wKind != wPrevBarKind || wPrevBarKind == 0 || g_appContext.fForceReport) && !m.fReportsHeld) {
        if (g_appContext.fForceReport)
            m.nKind = -1;
        if (nReport == kAppKindTableText && g_eng.pDocCur != nullptr
            && (g_eng.doc.bTableState & kEngTableFloatingCell) != 0)
            nReport = kAppKindFloatingCell;
        if (nReport != m.nKind) {
            (void)m.ContextChanged(nReport);
            m.nKind = nReport;
        }
        g_appContext.fForceReport = FALSE;
    }
}

// Step 6: the style at the cursor, reported when it or the window changed.
void CtxReportStyle(CUAManager& m, HWND hWnd, WORD wKind)
{
    FmtGotoSavedMark();
    const WORD wStyle = g_engCursorState.wStyleId;
    char szText[kReportTextMax] = {};
    bool fReport = false;
    bool fWithStyle = wStyle != 0;
    int nKind = wKind;
    if (hWnd != g_appContext.hWndReported)
        fReport = fWithStyle || wKind != 0;
    else if (wStyle == g_appContext.wStyle)
        fReport = !fWithStyle && static_cast<int>(wKind) != m.nKind;
    else {
        fReport = true;
        if (!fWithStyle)
            nKind = 0;
    }
    if (fReport) {
        if (fWithStyle) {
            const int nNodeKind = StyTreeFindNode(wStyle, szText, sizeof szText);
            if (nNodeKind >= 0)
                nKind = nNodeKind;
        }
        int nMode = kAppReportStyle;
        int nDetail = 0;
        if (CtxIsBoxKind(static_cast<WORD>(nKind))) {
            nDetail = g_eng.pEditedBox != nullptr ? g_eng.pEditedBox->bKind : kNoBoxDetail;
            if (AppGraphicEditMode() != 0)
                nMode = kAppReportGraphic;
        }
        if (nDetail != kNoBoxDetail)
            (void)m.NotifyContext(nMode, nKind, nDetail, szText);
    }
    g_appContext.wStyle = wStyle;
    g_appContext.hWndReported = hWnd;
    m.fPositionNotice = FALSE;
}

}   // namespace

void AppContextChanged()
{
    // 1. The styles editor keeps its own context bar.
    if (StyEditorWindow() != nullptr) {
        (void)BarShowContextBar(g_appContext.wBarKind, FALSE);
        g_appIdleRequests.fContextChanged = FALSE;
        return;
    }
    // 2. A window with a document slot and its record.
    DOCWNDINFO* pInfo = FrmCurDocWndInfo();
    if (pInfo == nullptr || pInfo->binding == nullptr)
        return;
    EngStatusNotifyA();
    const HWND hWnd = FrmCurDocWnd();
    // 3. An SGML document whose SGML editing has not begun.
    if (g_sgcSeams.fSgmlDocument && !g_sgcSeams.fEditingActive) {
        CQMToken tok(kCmdSgmlEnter);
        tok.Send();
    }
    // 4. The context at the cursor; the bars follow a new context or slot.
    g_appIdleRequests.fContextChanged = FALSE;
    WORD wOwnerCode = 0;
    const WORD wKind = FmtGetEditContext(&wOwnerCode);
    pInfo->binding->featureContext = (pInfo->binding->featureContext & 0xFFFF0000) | wKind;
    const WORD wPrevBarKind = g_appContext.wBarKind;
    if (wKind != g_appContext.wBarKind || pInfo->binding->slot != g_appContext.dwSlot) {
        g_appContext.wBarKind = wKind;
        g_appContext.dwSlot = pInfo->binding->slot;
        DlgSwitchBarsToContext(wKind);
    }
    // 5. and 6. The assistant, when there is one.
    if (CUAManager* pManager = FrmAssistantManager(); pManager != nullptr) {
        CtxTellKind(*pManager, *pInfo, wKind, wPrevBarKind);
        if (g_eng.bDragSelect == 0)
            CtxReportStyle(*pManager, hWnd, wKind);
    }
    // 7. The end of the run: the context number is the one told.
    g_appContext.dwContextNumber = pInfo->assistantDoc;
    if (CUAManager* pManager = FrmAssistantManager(); pManager != nullptr)
        pManager->dwContextNumber = pInfo->assistantDoc;
    EngStatusNotifyB();
    if (g_appContext.fBarRefreshPending) {
        BarRefreshCommandStates();
        g_appContext.fBarRefreshPending = FALSE;
    }
}
