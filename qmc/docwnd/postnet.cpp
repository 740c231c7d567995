// postnet.cpp: the POSTNET bar code: ZIP validation, the bar-code code and its merge form, the
// command with its state function, and the ZIP field's key filter and check.
#include "docwnd/postnet.h"

#include "cmdnumbers.h"
#include "core/token.h"
#include "docwnd/uphooks.h"
#include "engine/enghooks.h"
#include "engine/engstate.h"
#include "engine/fmtsupport.h"
#include "engine/insertion.h"
#include "engine/tokenparam.h"
#include "platform/maker/wds/wds.h"
#include "platform/maker/wres/wres.h"
#include "platform/win/cursor.h"
#include "platform/win/msgbox.h"
#include "platform/win/winuser.h"

#include <array>
#include <cstring>
#include <utility>

namespace {

inline constexpr BYTE kGroupBarCode = 0xD4;
inline constexpr BYTE kSubBarCode = 0x30;
inline constexpr BYTE kGroupMergeCode = 0xDE;
inline constexpr BYTE kSubMergeBarCodeOpen = 0x94;
inline constexpr BYTE kSubMergeField = 0x4C;
inline constexpr WORD kCodeMergeBarCodeClose = 0x95DE;
// The bar code's size: 280 document units a digit and 356 for the frame bars; 152 high.
inline constexpr UINT kBarDigitWidth = 280;
inline constexpr UINT kBarFrameWidth = 356;
inline constexpr UINT kBarHeight = 152;
inline constexpr size_t kZipDigitsMax = 11;
// A variable-length code's size argument: its data with the flags byte, and 7 more bytes
// (group, subgroup, total size, data size, trailing size and group, less 2).
inline constexpr UINT kCodeSizeExtra = 7;

bool ZipDigit(WCHAR16 w) { return w >= '0' && w <= '9'; }

size_t ZipLength(LPCWSTR16 pwz)
{
    size_t n = 0;
    while (pwz != nullptr && pwz[n] != 0)
        ++n;
    return n;
}

// n digits from i on; i moves past them.
bool ZipTakeDigits(LPCWSTR16 pwz, size_t cch, size_t& i, size_t n)
{
    if (cch - i < n)
        return false;
    for (size_t k = 0; k < n; ++k) {
        if (!ZipDigit(pwz[i + k]))
            return false;
    }
    i += n;
    return true;
}

// The selection's text as its second cell when the query answers two cells; the caller frees
// the array. Null without a selection or another answer.
TOKENPARAM* PostnetSelectedText(LPCWSTR16* ppwzText)
{
    *ppwzText = nullptr;
    if (g_eng.doc.wSelection == 0)
        return nullptr;
    int cCells = 0;
    TOKENPARAM* pCells = EngCallHook(g_engHooks.pfnTokEnvQuery, nullptr, kCmdEnvSelectedText, nullptr, 0, &cCells);
    if (pCells != nullptr && cCells == 2 && pCells[1].dwType == kTpString)
        *ppwzText = static_cast<LPCWSTR16>(pCells[1].GetPointer());
    return pCells;
}

// Puts the selection's text into the token as its one parameter; false when there is none.
bool PostnetTakeSelection(CQMToken* pToken)
{
    LPCWSTR16 pwzText = nullptr;
    TOKENPARAM* pCells = PostnetSelectedText(&pwzText);
    const bool bTaken = pwzText != nullptr && pToken->SetParamCount(1) != 0 && pToken->SetParamString(0, pwzText) != 0;
    (void)EngParamArrayFree(pCells);
    return bTaken;
}

int PostnetInsertMergeCode(BYTE bSubgroup)
{
    std::array<BYTE, 3> data = {0, 1, 1};   // flags, then the data bytes 1, 1
    return EngInsertCode(kGroupMergeCode, bSubgroup, UINT(data.size()) + kCodeSizeExtra, data.data(), nullptr, nullptr);
}

// The merge form: the bar-code merge pair, the field-code marker and the named field, the
// cursor then after the pair's closing code.
void PostnetInsertMergeForm(LPCWSTR16 pwzField)
{
    (void)PostnetInsertMergeCode(kSubMergeBarCodeOpen);
    (void)PostnetInsertMergeCode(kSubMergeField);
    (void)EngCallHook(g_wndUpHooks.pfnMrgInsertFieldCode, 0, pwzField);
    for (;;) {
        const WORD w = EngStepCodeQuick();
        if (w == 0 || w == kCodeMergeBarCodeClose)
            return;
    }
}

// The one-parameter availability: a wide ZIP text.
int PostnetStateOne(const CQMToken* pToken)
{
    if (!pToken->ParamIsString(0))
        return 1;
    return VwIsValidZip(static_cast<LPCWSTR16>(pToken->ParamPointer(0))) ? 0 : 1;
}

// The ZIP field's own window procedures, by field.
std::array<std::pair<HWND, WNDPROC>, 4> s_aZipFields{};

LRESULT CALLBACK VwZipFieldProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    WNDPROC pfnOld = nullptr;
    for (const auto& [h, pfn] : s_aZipFields) {
        if (h == hWnd)
            pfnOld = pfn;
    }
    if (pfnOld == nullptr)
        return DefWindowProcA(hWnd, uMsg, wParam, lParam);
    if (uMsg == WM_CHAR && wParam >= 0x20 && wParam != '-' && !(wParam >= '0' && wParam <= '9')) {
        (void)MessageBeep(0);
        return 0;
    }
    return CallWindowProcA(pfnOld, hWnd, uMsg, wParam, lParam);
}

}  // namespace

int VwIsValidZip(LPCWSTR16 pwzText)
{
    const size_t cch = ZipLength(pwzText);
    size_t i = 0;
    if (!ZipTakeDigits(pwzText, cch, i, 5))
        return 0;
    if (i == cch)
        return 1;
    if (pwzText[i] == '-')
        ++i;
    if (!ZipTakeDigits(pwzText, cch, i, 4))
        return 0;
    if (i == cch)
        return 1;
    if (pwzText[i] == '-')
        ++i;
    if (!ZipTakeDigits(pwzText, cch, i, 2))
        return 0;
    return i == cch ? 1 : 0;
}

int VwInsertPostnetCode(LPCWSTR16 pwzText)
{
    std::array<char, kZipDigitsMax + 1> digits{};
    size_t c = 0;
    for (size_t i = 0, n = ZipLength(pwzText); i < n && c < kZipDigitsMax; ++i) {
        if (ZipDigit(pwzText[i]))
            digits[c++] = char(pwzText[i]);
    }
    // Flags byte, then the data: two zero bytes, c + 5, the width, the height, the digits, 0.
    std::array<BYTE, 1 + 8 + kZipDigitsMax + 1> data{};
    BYTE* p = data.data() + 1;
    const UINT wInner = UINT(c) + 5;
    const UINT wWidth = UINT(c) * kBarDigitWidth + kBarFrameWidth;
    WdsPutU16(p + 2, WORD(wInner));
    WdsPutU16(p + 4, WORD(wWidth));
    WdsPutU16(p + 6, WORD(kBarHeight));
    std::memcpy(p + 8, digits.data(), c);
    const UINT cbData = 1 + 8 + UINT(c) + 1;
    return EngInsertCode(kGroupBarCode, kSubBarCode, cbData + kCodeSizeExtra, data.data(), nullptr, nullptr);
}

int VwBarcodePOSTNET(CQMToken* pToken)
{
    if (pToken->m_cParams > 2)
        return int(pToken->m_cParams) - 2;
    if (pToken->m_cParams == 0 && !PostnetTakeSelection(pToken))
        return 0;
    if (!pToken->ParamIsString(0))
        return 0;
    const auto pwzText = static_cast<LPCWSTR16>(pToken->ParamPointer(0));
    if (pToken->m_cParams == 2 && pToken->HasParam(1) && pToken->ParamValue(1) == 1 && !VwIsValidZip(pwzText)) {
        PostnetInsertMergeForm(pwzText);
        return 0;
    }
    (void)VwInsertPostnetCode(pwzText);
    return 0;
}

int VwBarcodePOSTNETState(CQMToken* pToken)
{
    switch (pToken->m_cParams) {
    case 0:
        return PostnetTakeSelection(pToken) ? PostnetStateOne(pToken) : 1;
    case 1:
        return PostnetStateOne(pToken);
    case 2:
        if (!pToken->ParamIsString(0))
            return 1;
        if (pToken->HasParam(1) && pToken->ParamValue(1) == 1)
            return 0;
        return PostnetStateOne(pToken);
    default:
        return 1;
    }
}

int VwZipDigitsOnly(char* pszText, int cch)
{
    int cDigits = 0;
    for (int i = 0; i < cch; ++i) {
        const char ch = pszText[i];
        if (ch == '-')
            continue;
        if (ch < '0' || ch > '9')
            return int(kStrZipBadCharacter);
        pszText[cDigits++] = ch;
    }
    if (cDigits < cch)
        pszText[cDigits] = 0;
    return cDigits == 5 || cDigits == 9 || cDigits == 11 ? 1 : int(kStrZipDigitCount);
}

int VwZipFieldCheck(HWND hDlg, int nItem, WCHAR16* pwzBuffer, BOOL fShow)
{
    char sz[kZipFieldReadMax + 1] = {};
    const int cch = int(GetDlgItemTextA(hDlg, nItem, sz, int(sizeof sz)));
    if (cch <= 0)
        return 0;
    const int nResult = VwZipDigitsOnly(sz, cch);
    if (nResult == 1) {
        int i = 0;
        for (; sz[i] != 0; ++i)
            pwzBuffer[i] = WCHAR16(BYTE(sz[i]));
        pwzBuffer[i] = 0;
        return 1;
    }
    if (fShow) {
        LPSTR pszText = WresLoadString(0, UINT(nResult));
        LPSTR pszCaption = WresLoadString(0, kStrZipCaption);
        (void)MessageBoxA(hDlg, pszText != nullptr ? pszText : "", pszCaption, MB_OK | MB_ICONINFORMATION);
        WresFreeString(pszText);
        WresFreeString(pszCaption);
    }
    return nResult;
}

void VwZipFieldSubclass(HWND hDlg, int nItem)
{
    HWND hField = GetDlgItem(hDlg, nItem);
    if (hField == nullptr)
        return;
    (void)SendMessageA(hField, EM_LIMITTEXT, kZipFieldLimit, 0);
    for (auto& entry : s_aZipFields) {
        if (entry.first == hField)
            return;   // already filtered
    }
    for (auto& entry : s_aZipFields) {
        if (entry.first != nullptr)
            continue;
        entry.first = hField;
        entry.second = reinterpret_cast<WNDPROC>(
            SetWindowLongPtrA(hField, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&VwZipFieldProc)));
        return;
    }
}

void VwZipFieldRestore(HWND hDlg, int nItem)
{
    HWND hField = GetDlgItem(hDlg, nItem);
    for (auto& entry : s_aZipFields) {
        if (hField == nullptr || entry.first != hField)
            continue;
        (void)SetWindowLongPtrA(hField, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(entry.second));
        entry = {};
    }
}

int VwBarCodeDlgLaunch(CQMToken* /*pToken*/)
{
    (void)EngCallHook(g_wndUpHooks.pfnBarCodeDialog, 0);
    return 1;
}
