// path.cpp: joining, splitting and normalising paths, and creating folders.
#include "platform/path.h"

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

// Cuts, joins and normalises paths as plain text, and separately asks the file system about them.
// The text functions resolve ".." by spelling alone, so symbolic links play no part there, while
// the folder and existence checks go through stat, which follows links. PathSplit underlies the
// file name and parent functions, one dot finder serves both extension functions, and PathAbsolute
// joins a relative path onto the current folder before normalising it. No state is kept between
// calls.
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
    // Anything already at the path settles the answer: a plain file there gives false.
    if (stat(strDir.c_str(), &st) == 0)
        return S_ISDIR(st.st_mode);
    // Create each missing level from the top down.
    for (size_t i = 1; i <= strDir.size(); ++i) {
        // Stops at each separator and at the end: "/a/b" makes "/a" at i = 2 and "/a/b" at i = 4.
        // Starting at 1 skips the root.
        if (i != strDir.size() && !PathIsSep(strDir[i]))
            continue;
        const std::string strLevel = strDir.substr(0, i);
        // EEXIST is normal for upper levels and also covers another process creating the folder
        // first. It is reported for plain files too, hence the final stat.
        if (mkdir(strLevel.c_str(), nMode) != 0 && errno != EEXIST)
            return false;
    }
    return stat(strDir.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

PATHPARTS PathSplit(std::string_view path)
{
    const size_t iSep = path.find_last_of(kPathSep);
    if (iSep == std::string_view::npos)
        return {std::string(), std::string(path)};
    PATHPARTS parts;
    parts.strName = std::string(path.substr(iSep + 1));
    // Drop the separators that end the folder, but never the one that is the root.
    size_t cchFolder = iSep;
    // For "a//b" iSep is 2 and the folder shrinks to "a"; for "//x" it shrinks to nothing and
    // becomes "/".
    while (cchFolder > 0 && PathIsSep(path[cchFolder - 1]))
        --cchFolder;
    parts.strFolder = cchFolder == 0 ? std::string(1, kPathSep) : std::string(path.substr(0, cchFolder));
    return parts;
}

std::string PathFileName(std::string_view path)
{
    return PathSplit(path).strName;
}

namespace {

// Where the extension's dot stands in the path, or npos when the name part has none.
size_t PathExtensionDot(std::string_view path)
{
    const size_t iNameStart = path.find_last_of(kPathSep) + 1;   // npos + 1 == 0
    const size_t iDot = path.find_last_of('.');
    // A dot before the name belongs to a folder: in "a.d/b" the dot is at 1 and the name starts at
    // 4.
    if (iDot == std::string_view::npos || iDot < iNameStart)
        return std::string_view::npos;
    if (iDot == iNameStart || iDot + 1 == path.size())
        return std::string_view::npos;       // ".profile" and "name." have no extension
    return iDot;
}

}  // namespace

std::string PathExtension(std::string_view path)
{
    const size_t iDot = PathExtensionDot(path);
    return iDot == std::string_view::npos ? std::string() : std::string(path.substr(iDot + 1));
}

std::string PathChangeExtension(std::string_view path, std::string_view ext)
{
    size_t iDot = PathExtensionDot(path);
    // A name that ends in a dot has an empty extension, which is replaced like any other.
    const size_t iNameStart = path.find_last_of(kPathSep) + 1;
    // For "name." iDot becomes 4, so the old dot is cut off before the new one is added.
    if (iDot == std::string_view::npos && path.size() > iNameStart + 1 && path.back() == '.')
        iDot = path.size() - 1;
    std::string s(iDot == std::string_view::npos ? path : path.substr(0, iDot));
    if (ext.empty())
        return s;
    s += '.';
    s += ext;
    return s;
}

bool PathIsAbsolute(std::string_view path)
{
    return !path.empty() && PathIsSep(path.front());
}

std::string PathNormalize(std::string_view path)
{
    if (path.empty())
        return std::string();
    const bool bAbsolute = PathIsAbsolute(path);
    // The parts are views into the caller's text, used as a stack and copied only when the result
    // is built.
    std::vector<std::string_view> parts;
    size_t i = 0;
    while (i < path.size()) {
        size_t j = i;
        while (j < path.size() && !PathIsSep(path[j]))
            ++j;
        const std::string_view part = path.substr(i, j - i);
        // Steps over the separator; after the last part i ends up past the size, which ends the
        // loop.
        i = j + 1;
        if (part.empty() || part == ".")
            continue;
        if (part != "..") {
            parts.push_back(part);
            continue;
        }
        // A kept ".." must not be taken away by the next one: "a/../../b" drops "a", keeps one
        // ".." and gives "../b".
        if (!parts.empty() && parts.back() != "..") {
            parts.pop_back();
            continue;
        }
        if (!bAbsolute)
            parts.push_back(part);           // a relative path may climb above its start
        // At the root ".." stays at the root.
    }
    std::string s = bAbsolute ? std::string(1, kPathSep) : std::string();
    for (size_t k = 0; k < parts.size(); ++k) {
        if (k > 0)
            s += kPathSep;
        s += parts[k];
    }
    // Only a relative path can be empty here, as an absolute one starts with its separator.
    if (s.empty())
        return ".";
    return s;
}

std::string PathParent(std::string_view path)
{
    const std::string strNorm = PathNormalize(path);
    if (strNorm == "." || strNorm.empty())
        return std::string();
    // Normalising first removes a trailing separator, so "/a/b/" gives "/a" where PathSplit alone
    // would give "/a/b".
    return PathSplit(strNorm).strFolder;
}

std::string PathAbsolute(std::string_view path)
{
    if (PathIsAbsolute(path))
        return PathNormalize(path);
    std::vector<char> buf(4096);
    // Also fails when the current folder does not fit in the 4096 bytes with its terminator.
    if (getcwd(buf.data(), buf.size()) == nullptr)
        return std::string();
    // An empty path yields the current folder itself, since PathJoin then returns its first part.
    return PathNormalize(PathJoin(buf.data(), path));
}

bool PathExists(const std::string& path)
{
    struct stat st {};
    // A link whose target is gone makes stat fail and counts as missing.
    return !path.empty() && stat(path.c_str(), &st) == 0;
}

bool PathIsFolder(const std::string& path)
{
    struct stat st {};
    return !path.empty() && stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}
