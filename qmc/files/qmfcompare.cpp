// qmfcompare.cpp: comparing two file names by the file they lead to.
#include "files/qmfcompare.h"

#include <string>
#include <sys/stat.h>

namespace {

constexpr int kPathBytes = 4096;

std::string PathOf(const QMFNAME* pName)
{
    std::string path(kPathBytes, '\0');
    const int n = pName != nullptr ? WioQMFNameToAnsi(pName, path.data(), kPathBytes) : 0;
    path.resize(size_t(n > 0 ? n : 0));
    return path;
}

}  // namespace

int QMFileCompare(const QMFNAME* pA, const QMFNAME* pB)
{
    const std::string a = PathOf(pA);
    const std::string b = PathOf(pB);
    if (a.empty() || b.empty())
        return 1;
    if (a == b)
        return 0;
    // Two spellings of one file: the same device and node.
    struct stat sa{};
    struct stat sb{};
    if (stat(a.c_str(), &sa) != 0 || stat(b.c_str(), &sb) != 0)
        return 1;
    return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino ? 0 : 1;
}
