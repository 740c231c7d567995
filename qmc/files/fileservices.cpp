// fileservices.cpp: the embedded-part update gate, the proofing tools' key names and the
// scrapbook window's callback.
#include "files/fileservices.h"

#include "cmdnumbers.h"
#include "core/itemstate.h"
#include "core/online.h"
#include "format/fmtstate.h"
#include "platform/win/shellapi.h"
#include "platform/win/winuser.h"

#include <cstring>
#include <string>

int CmdPartUpdateMustWait()
{
    if (g_fmt.interpDepth != 0)
        return 1;
    return (TokQueryCommandState(kCmdFileSave) & kTokStateUnavailable) != 0 ? 1 : 0;
}

namespace {

// The key names' fixed positions: "Tool " then four digits, a blank and four digits.
constexpr size_t kPrfFirstNumberAt = 5;
constexpr size_t kPrfSecondNumberAt = 10;

WORD PrfHexAt(LPCSTR pszName, size_t cch, size_t iAt)
{
    WORD w = 0;
    for (size_t i = iAt; i < cch; ++i) {
        const char c = pszName[i];
        int nDigit = -1;
        if (c >= '0' && c <= '9')
            nDigit = c - '0';
        else if (c >= 'A' && c <= 'F')
            nDigit = c - 'A' + 10;
        else if (c >= 'a' && c <= 'f')
            nDigit = c - 'a' + 10;
        if (nDigit < 0)
            break;
        w = WORD((w << 4) | nDigit);
    }
    return w;
}

}  // namespace

void PrfParseToolKeyName(LPCSTR pszName, WORD* pwFirst, WORD* pwSecond)
{
    const size_t cch = pszName != nullptr ? std::strlen(pszName) : 0;
    if (pwFirst != nullptr)
        *pwFirst = PrfHexAt(pszName, cch, kPrfFirstNumberAt);
    if (pwSecond != nullptr)
        *pwSecond = PrfHexAt(pszName, cch, kPrfSecondNumberAt);
}

LRESULT FilScrapbookWindowCallback(HWND /*hWnd*/, UINT uMsg, WPARAM wParam, LPARAM /*lParam*/)
{
    if (uMsg == WM_DESTROY) {
        AppScrapbookClosed();
        return 0;
    }
    if (uMsg != WM_DROPFILES || wParam == 0)
        return 0;
    const auto hDrop = reinterpret_cast<HDROP>(wParam);
    const UINT cFiles = DragQueryFileA(hDrop, 0xFFFFFFFF, nullptr, 0);
    for (UINT i = 0; i < cFiles; ++i) {
        // Sized from the name's own length: a name cut to a buffer would name another file.
        const UINT cch = DragQueryFileA(hDrop, i, nullptr, 0);
        if (cch == 0)
            continue;
        std::string strFile(cch + 1, '\0');
        if (DragQueryFileA(hDrop, i, strFile.data(), cch + 1) != cch)
            continue;
        strFile.resize(cch);
        (void)AppScrapbookInsertFile(strFile.c_str());
    }
    return 0;
}
