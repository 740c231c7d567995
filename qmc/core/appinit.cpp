// appinit.cpp: the small record initialisers and accessors of the application core.
#include "core/appinit.h"

#include "core/errreport.h"

#include <cstring>

CGrammarError::CGrammarError() : CLexwellError(kGrammarMessageSize), m_wFirst(0), m_wSecond(0), m_abDetail{}
{
    m_nKind = kGrammarErrorKind;
}

int CCasperBox::UpdateState()
{
    m_bChanged = FALSE;
    m_nState = m_lValue == 1 ? 4 : 1;
    return 1;
}

void AppInitBulletsDefault(CODBULLETLIST* pList)
{
    *pList = CODBULLETLIST{};
    for (DWORD i = 0; i < 3; ++i) {
        pList->aadwEntries[i][0] = i;
        pList->aadwEntries[i][1] = 1005;
        pList->aadwEntries[i][2] = 1010;
        pList->aadwEntries[i][3] = 0;
    }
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
    FilFreeDocList(pRec->pList);
    pRec->pList = FilBuildDocList(pSource);
    if (pRec->pList != nullptr)
        return TRUE;
    AppErrorSet(g_pAppErrorReport, kErrClassStartup, kIdsErrDocList, 0);
    return FALSE;
}
