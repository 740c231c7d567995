// clientseams.h: the print server's client as start-up makes it, until the print work lands.
#pragma once

#include "platform/win/wintypes.h"

// What the stand-in answers; tests set it.
struct PRNCLIENTSEAMS {
    int nStartResult = 1;      // CPrintJobClient::Start's answer
};
extern PRNCLIENTSEAMS g_prnClientSeams;

// The client of the print server: jobs go to the server through it and their status comes back
// on its status thread.
class CPrintJobClient {
public:
    CPrintJobClient();
    ~CPrintJobClient();
    CPrintJobClient(const CPrintJobClient&) = delete;
    CPrintJobClient& operator=(const CPrintJobClient&) = delete;
    // Connects to the server under the client tag and the application's name, with a status
    // thread when fStatusThread is set; 1 when started, 0 when started already or the server
    // cannot be reached.
    int Start(DWORD dwTag, LPCSTR pszAppName, BOOL fStatusThread);

    DWORD m_dwTag = 0;
    BOOL m_fStarted = FALSE;
};
