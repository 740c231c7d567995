// clientseams.cpp: the stand-in of the print server's client.
#include "print/clientseams.h"

#include "engine/seamlog.h"

PRNCLIENTSEAMS g_prnClientSeams;

// SEAM: the print work will create the server's job object and its status thread; the stand-in
// records the start and answers the test's result.
CPrintJobClient::CPrintJobClient() = default;
CPrintJobClient::~CPrintJobClient() = default;

int CPrintJobClient::Start(DWORD dwTag, LPCSTR /*pszAppName*/, BOOL /*fStatusThread*/)
{
    EngSeamRecord("CPrintJobClient::Start", static_cast<LONG>(dwTag));
    if (m_fStarted)
        return 0;
    m_dwTag = dwTag;
    m_fStarted = g_prnClientSeams.nStartResult == 1;
    return g_prnClientSeams.nStartResult;
}
