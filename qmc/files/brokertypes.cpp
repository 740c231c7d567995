// brokertypes.cpp: the type lists, masks and folder listings of the broker's file dialog.
#include "files/brokertypes.h"

#include <algorithm>
#include <dirent.h>
#include <sys/stat.h>

namespace {

// Folds only A to Z, so the result does not depend on the locale; bytes outside that range, such
// as those of UTF-8 letters, compare exactly. The glob and the sort order both rely on it.
char FdlLower(char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; }

// Strips spaces and tabs only. Text made of nothing else comes back empty, which the splitters
// below use to drop blank pieces.
std::string FdlTrim(const std::string& str)
{
    const size_t iFirst = str.find_first_not_of(" \t");
    if (iFirst == std::string::npos)
        return {};
    const size_t iLast = str.find_last_not_of(" \t");
    return str.substr(iFirst, iLast - iFirst + 1);
}

// The pattern in the entry's last parentheses, empty without one.
std::string FdlPatternOf(const std::string& strEntry)
{
    const size_t iClose = strEntry.rfind(')');
    if (iClose == std::string::npos)
        return {};
    // Searching backwards from the closing parenthesis skips earlier pairs: "Text (old)
    // (*.txt;*.doc)" gives "*.txt;*.doc".
    const size_t iOpen = strEntry.rfind('(', iClose);
    if (iOpen == std::string::npos)
        return {};
    return strEntry.substr(iOpen + 1, iClose - iOpen - 1);
}

// Glob matching with backtracking to the last '*': linear in practice, never recursive.
bool FdlGlob(const std::string& strName, const std::string& strMask)
{
    size_t iName = 0;
    size_t iMask = 0;
    size_t iStar = std::string::npos;
    size_t iNameAtStar = 0;
    while (iName < strName.size()) {
        // The star is tested before the literal comparison, otherwise a '*' in the name would use
        // it up as an ordinary character. It first matches nothing; iNameAtStar remembers where
        // its run began.
        if (iMask < strMask.size() && strMask[iMask] == '*') {
            iStar = iMask++;
            iNameAtStar = iName;
            continue;
        }
        if (iMask < strMask.size() && (strMask[iMask] == '?' || FdlLower(strMask[iMask]) == FdlLower(strName[iName]))) {
            ++iMask;
            ++iName;
            continue;
        }
        // With no star passed yet there is nothing to stretch, so the mismatch is final.
        if (iStar == std::string::npos)
            return false;
        // For "abab" against "*ab", the first "ab" uses up the mask with name left over. The star
        // then takes "a", fails on "b", takes that too, and the second "ab" ends name and mask
        // together.
        iMask = iStar + 1;                   // let the last '*' take one more character
        iName = ++iNameAtStar;
    }
    // Stars left over match the empty rest, so "a*" accepts "a"; any other remaining mask
    // character means the name was too short.
    while (iMask < strMask.size() && strMask[iMask] == '*')
        ++iMask;
    return iMask == strMask.size();
}

// Orders without regard to case, then by exact bytes, so "README" and "readme" keep a fixed order
// although std::sort is not stable.
bool FdlNameLess(const FILDLGENTRY& a, const FILDLGENTRY& b)
{
    const auto lessNoCase = [](char x, char y) { return FdlLower(x) < FdlLower(y); };
    if (std::lexicographical_compare(a.strName.begin(), a.strName.end(), b.strName.begin(), b.strName.end(), lessNoCase))
        return true;
    if (std::lexicographical_compare(b.strName.begin(), b.strName.end(), a.strName.begin(), a.strName.end(), lessNoCase))
        return false;
    return a.strName < b.strName;
}

}  // namespace

std::vector<std::string> FilDlgSplitMasks(const std::string& strPattern)
{
    std::vector<std::string> masks;
    size_t iStart = 0;
    // The bound includes size() so that an empty string or a trailing ';' gives one last empty
    // piece, which is dropped. The final piece sets iStart to size() + 1, which ends the loop.
    while (iStart <= strPattern.size()) {
        size_t iEnd = strPattern.find(';', iStart);
        if (iEnd == std::string::npos)
            iEnd = strPattern.size();
        std::string strMask = FdlTrim(strPattern.substr(iStart, iEnd - iStart));
        if (!strMask.empty())
            masks.push_back(std::move(strMask));
        iStart = iEnd + 1;
    }
    return masks;
}

std::vector<FILDLGTYPE> FilDlgParseTypes(const std::string& strList)
{
    std::vector<FILDLGTYPE> types;
    size_t iStart = 0;
    while (iStart <= strList.size()) {
        size_t iEnd = strList.find('|', iStart);
        if (iEnd == std::string::npos)
            iEnd = strList.size();
        FILDLGTYPE type;
        type.strText = FdlTrim(strList.substr(iStart, iEnd - iStart));
        if (!type.strText.empty()) {
            type.masks = FilDlgSplitMasks(FdlPatternOf(type.strText));
            // An entry without a usable pattern gets "*", because FilDlgMatchAny accepts nothing
            // for an empty list and the type would show no files.
            if (type.masks.empty())
                type.masks.push_back("*");
            types.push_back(std::move(type));
        }
        iStart = iEnd + 1;
    }
    return types;
}

int FilDlgFindType(const std::vector<FILDLGTYPE>& types, const std::string& strSel)
{
    // An empty selection is a prefix of every text and would pick the first type.
    if (strSel.empty())
        return -1;
    // The prefix pass runs over the whole list before patterns are tried, so "Text" finds "Text
    // (*.txt)" and a later prefix match beats an earlier pattern match. Both passes are
    // case-sensitive.
    for (size_t i = 0; i < types.size(); ++i)
        if (types[i].strText.compare(0, strSel.size(), strSel) == 0)
            return int(i);
    // Here the selection must carry its parentheses, as in "(*.txt)".
    for (size_t i = 0; i < types.size(); ++i)
        if ("(" + FdlPatternOf(types[i].strText) + ")" == strSel)
            return int(i);
    return -1;
}

bool FilDlgIsPattern(const std::string& str) { return str.find_first_of("*?") != std::string::npos; }

bool FilDlgMatchMask(const std::string& strName, const std::string& strMask)
{
    // "*.*" stands for every name, as users expect of it, including names without a dot.
    if (strMask == "*.*" || strMask == "*")
        return true;
    return FdlGlob(strName, strMask);
}

bool FilDlgMatchAny(const std::string& strName, const std::vector<std::string>& masks)
{
    return std::any_of(masks.begin(), masks.end(), [&](const std::string& m) { return FilDlgMatchMask(strName, m); });
}

std::vector<FILDLGENTRY> FilDlgListFolder(const std::string& strFolder, const std::vector<std::string>& masks,
                                          bool fFoldersOnly)
{
    std::vector<FILDLGENTRY> folders;
    std::vector<FILDLGENTRY> files;
    // A folder that cannot be opened is not reported: the result then holds at most the ".."
    // entry.
    if (DIR* pDir = ::opendir(strFolder.c_str())) {
        while (const dirent* pEnt = ::readdir(pDir)) {
            const std::string strName = pEnt->d_name;
            // Drops hidden names along with "." and ".."; the parent entry is added by hand below.
            if (strName.empty() || strName[0] == '.')
                continue;
            // stat follows links, so a link to a folder lists as a folder.
            struct stat st {};
            // A link whose target is gone fails here and is left out.
            if (::stat(FilDlgJoin(strFolder, strName).c_str(), &st) != 0)
                continue;
            // Folders bypass the masks so that the user can still move through them; devices,
            // sockets and pipes are never listed.
            if (S_ISDIR(st.st_mode))
                folders.push_back({strName, true});
            else if (!fFoldersOnly && S_ISREG(st.st_mode) && FilDlgMatchAny(strName, masks))
                files.push_back({strName, false});
        }
        ::closedir(pDir);
    }
    // Sorting the two lists apart keeps folders ahead of files, with ".." on top except at the
    // root.
    std::sort(folders.begin(), folders.end(), FdlNameLess);
    std::sort(files.begin(), files.end(), FdlNameLess);
    std::vector<FILDLGENTRY> entries;
    if (strFolder != "/")
        entries.push_back({"..", true});
    entries.insert(entries.end(), folders.begin(), folders.end());
    entries.insert(entries.end(), files.begin(), files.end());
    return entries;
}

std::string FilDlgEntryText(const FILDLGENTRY& entry)
{
    if (!entry.fFolder || entry.strName == "..")
        return entry.strName;
    return "[" + entry.strName + "]";
}

// Works on the text alone and never asks the disk, so links are not followed. "/a/b" with "../c"
// gives "/a/c"; a ".." at the root is ignored, and the result always starts with '/'.
std::string FilDlgResolvePath(const std::string& strBase, const std::string& strPath)
{
    const std::string strWhole = !strPath.empty() && strPath[0] == '/' ? strPath : strBase + "/" + strPath;
    std::vector<std::string> parts;
    size_t iStart = 0;
    while (iStart <= strWhole.size()) {
        size_t iEnd = strWhole.find('/', iStart);
        if (iEnd == std::string::npos)
            iEnd = strWhole.size();
        const std::string strPart = strWhole.substr(iStart, iEnd - iStart);
        if (strPart == "..") {
            if (!parts.empty())
                parts.pop_back();
        } else if (!strPart.empty() && strPart != ".") {
            parts.push_back(strPart);
        }
        iStart = iEnd + 1;
    }
    std::string strOut;
    for (const std::string& strPart : parts)
        strOut += "/" + strPart;
    return strOut.empty() ? "/" : strOut;
}

std::string FilDlgParentFolder(const std::string& strFolder) { return FilDlgResolvePath(strFolder, ".."); }

std::string FilDlgJoin(const std::string& strFolder, const std::string& strName)
{
    // Keeps the root from giving a doubled separator: "/" and "etc" make "/etc".
    if (!strFolder.empty() && strFolder.back() == '/')
        return strFolder + strName;
    return strFolder + "/" + strName;
}

std::string FilDlgWithDefaultExtension(const std::string& strName, const std::string& strPattern)
{
    const size_t iDot = strPattern.rfind('.');
    if (iDot == std::string::npos || iDot + 1 >= strPattern.size())
        return strName;
    const std::string strExt = strPattern.substr(iDot);
    if (FilDlgIsPattern(strExt))
        return strName;                      // "*.*" gives no extension
    // Only the last path component counts, so the dot in "/a.b/note" is no extension and "*.txt"
    // makes it "/a.b/note.txt".
    const size_t iSlash = strName.rfind('/');
    const std::string strLast = iSlash == std::string::npos ? strName : strName.substr(iSlash + 1);
    const size_t iLastDot = strLast.rfind('.');
    // A leading dot does not start an extension, so ".profile" becomes ".profile.txt"; a final dot
    // does not count either.
    if (iLastDot != std::string::npos && iLastDot > 0 && iLastDot + 1 < strLast.size())
        return strName;
    if (strLast.empty())
        return strName;
    // A name ending in a dot takes the extension after that dot.
    return !strLast.empty() && strLast.back() == '.' ? strName + strExt.substr(1) : strName + strExt;
}

// Returns the whole first mask, such as "*.txt", in the form FilDlgWithDefaultExtension takes as
// its pattern. Later masks are not tried; "*.*" or "*.t?t" gives an empty string.
std::string FilDlgTypeExtension(const FILDLGTYPE& type)
{
    if (type.masks.empty())
        return {};
    const std::string& strMask = type.masks.front();
    if (strMask.size() < 3 || strMask.compare(0, 2, "*.") != 0 || FilDlgIsPattern(strMask.substr(2)))
        return {};
    return strMask;
}
