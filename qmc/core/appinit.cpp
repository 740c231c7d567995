// appinit.cpp: the small record initialisers and accessors of the application core.
#include "core/appinit.h"

#include "cmdnumbers.h"

#include "core/errreport.h"
#include "docwnd/shadowcursor.h"
#include "frame/draw3d.h"

#include <cstring>

// Sets the starting state of small records, runs the status box that mirrors the shadow cursor,
// lowers two shared hold counts and rebuilds a document list. The box works in two steps: Refresh
// samples the setting and marks the box for formatting, then Format turns the sampled state into a
// frame style. A click only sends the command, so the frame changes once Refresh has seen the new
// setting.
CGrammarError::CGrammarError() : CLexwellError(kGrammarMessageSize), m_wFirst(0), m_wSecond(0), m_abDetail{}
{
    m_nKind = kGrammarErrorKind;
}

namespace {
constexpr UINT kIdsCasperBoxText = 5493;
}  // namespace

CCasperBox::CCasperBox() : CStatusBox(kStatusBoxIconMode), m_lState(0) {}

int CCasperBox::Place(int x, int y, int nFixedWidth, int nHeight, HDC hdc)
{
    LoadText(kIdsCasperBoxText);
    return CStatusBox::Place(x, y, nFixedWidth, nHeight, hdc);
}

int CCasperBox::Refresh()
{
    // Any non-zero setting is folded to 1, so a change from 1 to 5 does not count as a new state.
    const LONG lState = g_vwShadow.dwOn != 0 ? 1 : 0;
    if (lState == m_lState && !m_bNeedsFormat)
        return 0;
    m_lState = lState;
    m_bNeedsFormat = TRUE;
    return 1;
}

int CCasperBox::Format()
{
    m_bNeedsFormat = FALSE;
    m_wFrameStyle = m_lState == 1 ? kFrm3DLatched : 1;
    return 1;
}

void CCasperBox::Click(int /*nMouseFlag*/)
{
    FrmSendBoxCommand(kCmdShadowCursorShow);
}

BOOL CCasperBox::UpdateEnabled(int /*nIgnored*/)
{
    UpdateFromCommand(kCmdShadowCursorShow);
    return m_bEnabled;
}

int CCasperBox::Kind()
{
    return kStatusBoxCasper;
}

int CCasperBox::Measure(HDC hdc)
{
    return MeasureString(hdc, kIdsCasperBoxText);
}

void AppInitBulletsDefault(CODBULLETLIST* pList)
{
    *pList = CODBULLETLIST{};
    for (DWORD i = 0; i < DWORD(kStyBulletPages); ++i)
        pList->aPages[i] = STYBULLETPAGE{i, kStyBulletPickerList, kStyBulletNameList, nullptr};
}

void AppInitProofSession(PRFSESSION* pSession)
{
    *pSession = PRFSESSION{};
}

void AppInitEquationRecord(EQNEDITREC* pRec)
{
    std::memset(pRec->ab, 0, sizeof pRec->ab);
}

void AppInitPeerLock(OBJPEERLOCK* pLock)
{
    InitializeCriticalSection(&pLock->cs);
}

namespace {

void AppReleaseHold(LONG& lCount)
{
    // A release without a matching hold leaves 0, so the next hold still raises the count to 1.
    if (lCount > 0)
        --lCount;
}

} // namespace

void AppReleaseBoxCaptionHold()
{
    AppReleaseHold(g_lBoxCaptionHold);
}

void AppReleaseFileFormatHold()
{
    AppReleaseHold(g_lFilFormatHold);
}

BOOL AppRebuildDocList(FILDOCLISTREC* pRec, const void* pSource)
{
    // The old pointer is overwritten straight after the free, so a failed build leaves null here
    // and not a freed list.
    FilFreeDocList(pRec->pList);
    pRec->pList = FilBuildDocList(pSource);
    if (pRec->pList != nullptr)
        return TRUE;
    AppErrorSet(g_pAppErrorReport, kErrClassStartup, kIdsErrDocList, 0);
    return FALSE;
}
