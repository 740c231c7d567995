// wiofind.cpp: what the file layer finds out about a file by its name without opening it.
#include "platform/maker/wio/wiofind.h"

#include "platform/path.h"
#include "platform/win/filefind.h"

#include <cstring>
#include <ctime>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

// Finds out about a file from its name record by turning the record into an 8-bit path and asking
// the system about that path. One lookup yields just the modification time; the other fills a
// whole find record from stat and access, with PackDosTime packing the time. No handle outlives a
// call, so WioFindClose has nothing to undo.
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

namespace {

// A moment as DOS packs it, in local time: years from 1980 (earlier moments give 1 January
// 1980), two-second steps.
void PackDosTime(std::time_t t, WORD* pwTime, WORD* pwDate)
{
    std::tm tm{};
    if (localtime_r(&t, &tm) == nullptr || tm.tm_year < 80) {
        *pwTime = 0;
        *pwDate = WORD(1 << 5 | 1);
        return;
    }
    // Seven bits hold the year, so moments after 2107 keep 127 rather than spill out of the word.
    // 15 March 2024 packs as 44 << 9 | 3 << 5 | 15 = 22639.
    const int nYears = tm.tm_year - 80 > 127 ? 127 : tm.tm_year - 80;
    *pwTime = WORD(tm.tm_hour << 11 | tm.tm_min << 5 | tm.tm_sec / 2);
    *pwDate = WORD(nYears << 9 | (tm.tm_mon + 1) << 5 | tm.tm_mday);
}

}  // namespace

int WioFindFirst(const QMFNAME* pName, DWORD dwAttributes, WIOFINDDATA* pFind)
{
    if (pFind == nullptr)
        return -1;
    std::memset(pFind, 0, sizeof *pFind);
    char szPath[MAX_PATH];
    if (pName == nullptr || WioQMFNameToAnsi(pName, szPath, int(sizeof szPath)) == 0)
        return -1;
    struct stat st {};
    if (stat(szPath, &st) != 0)
        return -1;
    const bool fFolder = S_ISDIR(st.st_mode);
    if (fFolder && (dwAttributes & kWioFindFolder) == 0)
        return -1;
    pFind->bAttributes = BYTE(fFolder ? kWioFindFolder : kWioFindArchive);
    if (access(szPath, W_OK) != 0)
        pFind->bAttributes |= kWioFindReadOnly;
    PackDosTime(st.st_mtime, &pFind->wTime, &pFind->wDate);
    pFind->dwSize = st.st_size >= 0xFFFFFFFFLL ? 0xFFFFFFFFu : DWORD(st.st_size);
    const std::string strName = PathFileName(szPath);
    // The copy stops one byte short of the array, and the memset above left that byte zero, so a
    // cut name is still terminated.
    std::strncpy(pFind->szName, strName.c_str(), sizeof pFind->szName - 1);
    return 0;
}

int WioFindClose(WIOFINDDATA* /*pFind*/)
{
    return 0;
}
