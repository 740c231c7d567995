// tpi.cpp: engine text to 8-bit text in a bounded buffer.
#include "platform/maker/tpi/tpi.h"

#include "platform/maker/qstr/charset.h"
#include "platform/maker/qstr/convert.h"
#include "platform/maker/qstr/wstr.h"
#include "platform/win/wingdi.h"

#include <string>

#include <algorithm>

UINT TpiQmToAnsiBuff(LPCWSTR16 pwzSrc, LPSTR pszDst, UINT cbDst)
{
    if (pszDst == nullptr || cbDst == 0)
        return 0;
    pszDst[0] = '\0';
    if (pwzSrc == nullptr)
        return 0;
    const UINT cbUse = std::min(cbDst, kTpiAnsiBuffMax);
    return Q6wzToazN(pszDst, pwzSrc, cbUse - 1);
}

namespace {

// The window layer's DrawTextA flags for TpiWzDrawText's drawing flags: a single line, with the
// prefix character left as it is.
UINT TpiDrawTextFormat(UINT uFlags)
{
    UINT format = (uFlags & kTpiDrawWordBreak) != 0 ? UINT(DT_WORDBREAK) : UINT(DT_SINGLELINE);
    format |= DT_NOPREFIX;
    if (uFlags & kTpiDrawVCenter)
        format |= DT_VCENTER;
    if (uFlags & kTpiDrawExpandTabs)
        format |= DT_EXPANDTABS;
    return format;
}

int TpiTextWidth(HDC hdc, const std::string& str, UINT format)
{
    RECT rc{0, 0, 0, 0};
    DrawTextA(hdc, str.data(), static_cast<int>(str.size()), &rc, format | DT_CALCRECT);
    return rc.right - rc.left;
}

// Drops whole UTF-8 characters from the end of str until it, followed by "...", is no wider
// than cx; a text that fits is left as it is.
void TpiEndEllipsis(HDC hdc, std::string& str, int cx, UINT format)
{
    if (TpiTextWidth(hdc, str, format) <= cx)
        return;
    while (!str.empty()) {
        str.pop_back();
        while (!str.empty() && (static_cast<BYTE>(str.back()) & 0xC0) == 0x80)
            str.pop_back();
        if (TpiTextWidth(hdc, str + "...", format) <= cx)
            break;
    }
    str += "...";
}

} // namespace

int TpiWzDrawText(HDC hdc, LPCWSTR16 pwzText, LPRECT lprc, UINT uFlags)
{
    if (hdc == nullptr || pwzText == nullptr || lprc == nullptr)
        return 0;
    // One engine character never needs more than 3 UTF-8 bytes.
    std::string str(static_cast<size_t>(wstrlen(pwzText)) * 3 + 1, '\0');
    str.resize(Q6wzToaz(str.data(), pwzText));
    const UINT format = TpiDrawTextFormat(uFlags);
    if (uFlags & (kTpiMeasureWidth | kTpiMeasureHeight)) {
        RECT rc = *lprc;
        const int cy = DrawTextA(hdc, str.data(), static_cast<int>(str.size()), &rc, format | DT_CALCRECT);
        if (uFlags & kTpiMeasureWidth)
            lprc->right = rc.right;
        if (uFlags & kTpiMeasureHeight)
            lprc->bottom = rc.bottom;
        return cy;
    }
    if (uFlags & kTpiDrawEndEllipsis)
        TpiEndEllipsis(hdc, str, lprc->right - lprc->left, format);
    return DrawTextA(hdc, str.data(), static_cast<int>(str.size()), lprc, format);
}

WCHAR16 TpiAnsiToQm(UINT uChar)
{
    if (uChar == 13)
        return kTpiEnterChar;
    return OFcharUnicodeToQM6x(uChar);
}

namespace {

// Whether an engine character is a code that stands for no character of the text: the code
// characters 0xF900 to 0xF9FF except the control codes 0xF901 to 0xF91F and the hard space.
bool TpiIsStrippedCode(WCHAR16 ch)
{
    if (ch < 0xF900 || ch > 0xF9FF)
        return false;
    return ch == 0xF900 || ch > kQChHardSpace;
}

DWORD TpiStrip(LPWSTR16 pwz, DWORD cch, UINT uMode)
{
    if (pwz == nullptr)
        return 0;
    DWORD iRead = 0;
    DWORD iWrite = 0;
    for (; iRead < cch && pwz[iRead] != 0; ++iRead) {
        if (uMode == kTpiStripCodes && TpiIsStrippedCode(pwz[iRead]))
            continue;
        pwz[iWrite++] = pwz[iRead];
    }
    if (iWrite < iRead || (iRead < cch && pwz[iRead] == 0))
        pwz[iWrite] = 0;
    return iWrite;
}

} // namespace

WORD TpiQmWordStripBuff(LPWSTR16 pwz, WORD cch, UINT uMode)
{
    return WORD(TpiStrip(pwz, cch, uMode));
}

DWORD TpiQmLongStripBuff(LPWSTR16 pwz, DWORD cch, UINT uMode)
{
    return TpiStrip(pwz, cch, uMode);
}
