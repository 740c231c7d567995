// wintitle.cpp: adding and removing the mode texts of a document window's title suffix.
#include "commands/wintitle.h"

#include "commands/apphooks.h"
#include "commands/cmdframe.h"
#include "engine/engstate.h"
#include "frame/docwndinfo.h"
#include "objects/appobjseams.h"
#include "platform/maker/wres/wres.h"
#include "platform/win/winuser.h"

#include <algorithm>

#include <vector>

namespace {

// Edits the bracketed mode texts at the end of a document window's title. Each change reads the
// live title, splits it at the record's titleLength, edits the suffix as a plain string and writes
// base and suffix back joined. The base is never altered, so titleLength still marks the boundary
// afterwards. A null record or frame window is caught in the split, which lets the wrappers pass
// the current record unchecked.
constexpr char kWtTitleSeparator[] = " - ";
constexpr size_t kWtTitleSeparatorChars = 3;

// The document's part of the title and the suffix after it.
bool WtTitleSplit(const DOCWNDINFO* pInfo, std::string* pBase, std::string* pSuffix)
{
    if (pInfo == nullptr || pInfo->frameWnd == nullptr)
        return false;
    const std::string title = EdtWindowTitle(pInfo);
    // Clamped because the window's title can be shorter than the recorded length; substr would
    // throw on a start past the end. The suffix is then empty.
    const size_t cBase = std::min<size_t>(pInfo->titleLength, title.size());
    *pBase = title.substr(0, cBase);
    *pSuffix = title.substr(cBase);
    return true;
}

}  // namespace

int EdtTitleSuffixAdd(std::string& suffix, const std::string& text)
{
    if (suffix.empty()) {
        suffix = " (" + text + ")";
        return 1;
    }
    if (suffix.find(text) != std::string::npos)
        return 0;
    const size_t iClose = suffix.find(')');
    if (iClose != std::string::npos) {
        // Only the bracket is replaced, so the new text goes last: " (A)" with "B" becomes " (A -
        // B)".
        suffix.replace(iClose, 1, kWtTitleSeparator + text + ")");
        return 1;
    }
    // Without a closing bracket, " (A" with "B" becomes " (A - B)".
    suffix += suffix.find('(') != std::string::npos ? kWtTitleSeparator : " (";
    suffix += text + ")";
    return 1;
}

int EdtTitleSuffixRemove(std::string& suffix, const std::string& text)
{
    // An empty text would be found at position 0 and count as removed.
    const size_t iText = text.empty() ? std::string::npos : suffix.find(text);
    if (iText == std::string::npos)
        return 0;
    // Taking B from " (A - B - C)" leaves " (A -  - C)", and the doubled separator shrinks to give
    // " (A - C)".
    suffix.erase(iText, text.size());
    const size_t iEmpty = suffix.find(" ()");
    if (iEmpty != std::string::npos) {
        // Erases to the end, so a suffix that held one text becomes empty and the next add starts
        // a new bracket.
        suffix.erase(iEmpty);
        return 1;
    }
    // The separator the text leaves: after the bracket, before it, or doubled between two texts.
    if (const size_t i = suffix.find("( - "); i != std::string::npos)
        suffix.erase(i + 1, kWtTitleSeparatorChars);
    else if (const size_t j = suffix.find(" - )"); j != std::string::npos)
        suffix.erase(j, kWtTitleSeparatorChars);
    else if (const size_t k = suffix.find(" -  - "); k != std::string::npos)
        suffix.erase(k, kWtTitleSeparatorChars);
    return 1;
}

int EdtTitleAddMode(UINT uText, std::string& suffix)
{
    return EdtTitleSuffixAdd(suffix, WresLoadText(kWresModuleLanguage, uText));
}

int EdtTitleRemoveMode(UINT uText, std::string& suffix)
{
    return EdtTitleSuffixRemove(suffix, WresLoadText(kWresModuleLanguage, uText));
}

void EdtTitleUpdateMode(UINT uText, BOOL fApply)
{
    EdtTitleRemoveFrom(CmdAppCurDocWndInfo(), uText, fApply);
}

int CmdSetTitleSuffix(UINT uText, BOOL fSet)
{
    return EdtTitleAddTo(CmdAppCurDocWndInfo(), uText, fSet);
}

int EdtDropUnchangedModeText()
{
    if ((g_eng.doc.bModified & kEdtDocChangedBits) == 0)
        return 0;
    const DOCWNDINFO* pInfo = CmdAppCurDocWndInfo();
    std::string base;
    std::string suffix;
    // Once the text is gone the removal answers 0, so later calls neither set the title nor
    // refresh.
    if (!WtTitleSplit(pInfo, &base, &suffix) || EdtTitleRemoveMode(kEdtTitleMainText, suffix) == 0)
        return 0;
    EdtSetWindowTitle(pInfo, base + suffix);
    if (g_eng.bSubstructEdit == 0)
        CmdRefreshAfterChange();
    return 1;
}

void EdtTitleRemoveFrom(const DOCWNDINFO* pInfo, UINT uText, BOOL fApply)
{
    std::string base;
    std::string suffix;
    if (!WtTitleSplit(pInfo, &base, &suffix) || suffix.empty())
        return;
    if (EdtTitleRemoveMode(uText, suffix) != 0 && fApply)
        EdtSetWindowTitle(pInfo, base + suffix);
}

int EdtTitleAddTo(const DOCWNDINFO* pInfo, UINT uText, BOOL fSet)
{
    std::string base;
    std::string suffix;
    if (!WtTitleSplit(pInfo, &base, &suffix))
        return 0;
    if (EdtTitleAddMode(uText, suffix) == 0)
        return 0;
    // With fSet FALSE the window stays as it is, but the answer still tells whether the text was
    // absent.
    if (fSet)
        EdtSetWindowTitle(pInfo, base + suffix);
    return 1;
}

std::string EdtWindowTitle(const DOCWNDINFO* pInfo)
{
    if (pInfo == nullptr || pInfo->frameWnd == nullptr)
        return {};
    const int cch = GetWindowTextLengthA(pInfo->frameWnd);
    // The length excludes the terminating null, hence the extra byte; the zero fill yields an
    // empty string if the read fails.
    std::vector<char> buf(size_t(std::max(cch, 0)) + 1, 0);
    GetWindowTextA(pInfo->frameWnd, buf.data(), int(buf.size()));
    return std::string(buf.data());
}

void EdtSetWindowTitle(const DOCWNDINFO* pInfo, const std::string& title)
{
    if (pInfo != nullptr && pInfo->frameWnd != nullptr)
        AppSetWindowTitle(pInfo->frameWnd, title.c_str());
}
