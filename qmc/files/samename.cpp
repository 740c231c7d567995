// samename.cpp: the one comparison of two file names.
#include "files/samename.h"

#include "platform/maker/wio/wio.h"
#include "platform/path.h"

#include <string>

namespace {
constexpr int kMaxPathBytes = 4096;
}  // namespace

BOOL FilSameFileName(const QMFNAME* pA, const QMFNAME* pB)
{
    char szA[kMaxPathBytes];
    char szB[kMaxPathBytes];
    if (pA == nullptr || pB == nullptr)
        return FALSE;
    if (WioQMFNameToAnsi(pA, szA, sizeof szA) == 0 || WioQMFNameToAnsi(pB, szB, sizeof szB) == 0)
        return FALSE;
    // Both completed against the current folder, "." and ".." worked out; then the file system's
    // own rule: names differing in anything, letter case included, name different files.
    const std::string strA = PathAbsolute(szA);
    const std::string strB = PathAbsolute(szB);
    if (strA.empty() || strB.empty())
        return FALSE;
    return strA == strB ? TRUE : FALSE;
}
