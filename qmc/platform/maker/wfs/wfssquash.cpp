// wfssquash.cpp: splitting a path and shortening it to a given width for titles.
#include "platform/maker/wfs/wfs.h"

#include "platform/path.h"
#include "platform/win/wingdi.h"

#include <vector>

void WfsPathSplit(LPCSTR pszPath, std::string* pstrFolder, std::string* pstrName)
{
    PATHPARTS parts;
    if (pszPath != nullptr)
        parts = PathSplit(pszPath);
    if (pstrFolder != nullptr)
        *pstrFolder = parts.strFolder;
    if (pstrName != nullptr)
        *pstrName = parts.strName;
}

namespace {

constexpr char kEllipsis[] = "...";

// The text's width: pixels in hdc's font, or characters (UTF-8 lead bytes) without a DC.
int SquashWidth(HDC hdc, const std::string& str)
{
    if (hdc == nullptr) {
        int n = 0;
        for (char ch : str) {
            if ((static_cast<unsigned char>(ch) & 0xC0) != 0x80)
                ++n;
        }
        return n;
    }
    SIZE size{};
    GetTextExtentPoint32A(hdc, str.data(), static_cast<int>(str.size()), &size);
    return size.cx;
}

std::string SquashJoin(const std::vector<std::string>& parts)
{
    std::string str;
    for (size_t i = 0; i < parts.size(); ++i) {
        if (i != 0)
            str += kPathSep;
        str += parts[i];
    }
    return str;
}

} // namespace

std::string SquashFilename(LPCSTR pszPath, HDC hdc, int cxRoom)
{
    if (pszPath == nullptr)
        return {};
    std::string str = pszPath;
    if (SquashWidth(hdc, str) <= cxRoom)
        return str;
    // Components: a leading separator stays with the first one ("/home").
    std::vector<std::string> parts;
    size_t start = PathIsSep(str.empty() ? '\0' : str[0]) ? 1 : 0;
    for (size_t i = start; i <= str.size(); ++i) {
        if (i < str.size() && !PathIsSep(str[i]))
            continue;
        parts.push_back(str.substr(start, i - start));
        start = i + 1;
    }
    if (PathIsSep(str[0]) && !parts.empty())
        parts[0].insert(parts[0].begin(), kPathSep);
    // first/.../name once the middle is gone; the middle goes one component at a time.
    if (parts.size() > 2) {
        std::vector<std::string> squashed{parts.front(), kEllipsis};
        for (size_t keep = 2; keep < parts.size(); ++keep) {
            std::vector<std::string> trial = squashed;
            trial.insert(trial.end(), parts.begin() + static_cast<std::ptrdiff_t>(keep), parts.end());
            str = SquashJoin(trial);
            if (SquashWidth(hdc, str) <= cxRoom)
                return str;
        }
    }
    // Nothing else is left to take: the text is cut at its end.
    while (!str.empty() && SquashWidth(hdc, str + kEllipsis) > cxRoom) {
        str.pop_back();
        while (!str.empty() && (static_cast<unsigned char>(str.back()) & 0xC0) == 0x80)
            str.pop_back();
    }
    return str + kEllipsis;
}
