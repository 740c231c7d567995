// wiofind.cpp: what the file layer finds out about a file by its name without opening it.
#include "platform/maker/wio/wiofind.h"

#include "platform/win/filefind.h"

int WioFindFirst(const QMFNAME* pName, FILETIME* pftModified)
{
    char szPath[MAX_PATH];
    if (pName == nullptr || WioQMFNameToAnsi(pName, szPath, int(sizeof szPath)) == 0)
        return -1;
    WIN32_FIND_DATAA found{};
    const HANDLE h = FindFirstFileA(szPath, &found);
    if (h == INVALID_HANDLE_VALUE)
        return -1;
    FindClose(h);
    *pftModified = found.ftLastWriteTime;
    return 0;
}

int WioFindClose(void* /*pFindRecord*/)
{
    return 0;
}
