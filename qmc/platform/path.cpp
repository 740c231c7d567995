// path.cpp: joining paths and creating folders.
#include "platform/path.h"

#include <cerrno>
#include <sys/stat.h>

std::string PathJoin(std::string_view a, std::string_view b)
{
    if (b.empty())
        return std::string(a);
    if (a.empty() || PathIsSep(b.front()))
        return std::string(b);
    std::string s(a);
    if (!PathIsSep(s.back()))
        s += kPathSep;
    s += b;
    return s;
}

bool PathEnsureDir(const std::string& strDir, unsigned nMode)
{
    if (strDir.empty())
        return false;
    struct stat st {};
    if (stat(strDir.c_str(), &st) == 0)
        return S_ISDIR(st.st_mode);
    // Create each missing level from the top down.
    for (size_t i = 1; i <= strDir.size(); ++i) {
        if (i != strDir.size() && !PathIsSep(strDir[i]))
            continue;
        const std::string strLevel = strDir.substr(0, i);
        if (mkdir(strLevel.c_str(), nMode) != 0 && errno != EEXIST)
            return false;
    }
    return stat(strDir.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}
