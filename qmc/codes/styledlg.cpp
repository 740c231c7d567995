// styledlg.cpp: routines the style dialogs share (see styledlg.h).
#include "codes/styledlg.h"

#include "codes/levelstyles.h"
#include "engine/engstate.h"
#include "engine/nametable.h"
#include "engine/namedpackets.h"
#include "engine/pfxcache.h"
#include "engine/pfxcontext.h"
#include "platform/maker/wds/wds.h"
#include "engine/stylepackets.h"
#include "codes/docvars.h"
#include "platform/maker/qstr/wstr.h"
#include "platform/win/codepage.h"
#include "platform/win/winuser.h"

#include <algorithm>
#include <string>

namespace {

// The system styles whose names the dialogs show as names (below 98 a system style's name is its
// packed number).
constexpr UINT kNamedFirst = 98;
constexpr UINT kNamedLast = 126;
constexpr UINT kNamedExtra[] = {236, 237};

// A number the table has no name for leaves the zeroed buffer empty and never matches, whatever
// pwzName holds.
bool HasName(UINT uNumber, LPCWSTR16 pwzName)
{
    WCHAR16 wz[kPfxNameBuffer] = {};
    PfxSystemNameText(uNumber, wz);
    return wz[0] != 0 && wwstricmp(wz, pwzName) == 0;
}

// The outline definitions selected when no style is in force: the alternative defaults' first,
// else the numbered outline's; failing both, the item at kNoStyleItem.
constexpr DWORD kAltDefaultOutline = 51;
constexpr DWORD kDefaultOutline = 45;
constexpr int kNoStyleItem = 6;

std::string Utf8(const std::u16string& s)
{
    return PlatUtf16ToUtf8(s.data(), s.size());
}

// A failed CB_GETCOUNT answers -1, so the loop does not run and the result is CB_ERR.
int FindItemData(HWND hCombo, DWORD dwData)
{
    const LRESULT c = SendMessageA(hCombo, CB_GETCOUNT, 0, 0);
    for (LRESULT i = 0; i < c; ++i) {
        // Item data comes back pointer-sized; the cast compares just the 32 bits AddItem stored.
        if (DWORD(SendMessageA(hCombo, CB_GETITEMDATA, WPARAM(i), 0)) == dwData)
            return int(i);
    }
    return CB_ERR;
}

int AddItem(HWND hCombo, const std::u16string& text, DWORD dwData)
{
    const std::string utf8 = Utf8(text);
    const LRESULT i = SendMessageA(hCombo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(utf8.c_str()));
    // CB_ERR and CB_ERRSPACE are both negative: no item exists then to take the data, and the code
    // goes back to the caller.
    if (i >= 0)
        (void)SendMessageA(hCombo, CB_SETITEMDATA, WPARAM(i), LPARAM(dwData));
    return int(i);
}

int Select(HWND hCombo, int i)
{
    // Sending -1 to CB_SETCURSEL would clear the present selection, so a failed AddItem ends here
    // and leaves it alone.
    if (i < 0)
        return CB_ERR;
    return SendMessageA(hCombo, CB_SETCURSEL, WPARAM(i), 0) == CB_ERR ? CB_ERR : i;
}

}  // namespace

std::vector<WORD> StyDocumentStyleIds()
{
    std::vector<WORD> ids;
    PFXAREA* pArea = PfxBoundArea();
    if (pArea == nullptr)
        return ids;
    // Each search resumes one past the last id found (after 7 it asks from 8); 0 ends the walk,
    // and so does an id too large for a WORD.
    for (DWORD id = getPrefix(pArea, kPfxStyleType, 1); id != 0 && id <= 0xFFFF;
         id = getPrefix(pArea, kPfxStyleType, id + 1))
        ids.push_back(WORD(id));
    return ids;
}

std::vector<std::u16string> StyDocumentStyleNames()
{
    std::vector<std::u16string> names;
    for (const WORD id : StyDocumentStyleIds()) {
        const PFXCACHEENTRY* e = PfxCacheGet(id);
        UINT uNumber = 0;
        // Left out are packets without a cache entry or a name, system styles, whose name unpacks
        // to a number, and document variables.
        if (e == nullptr || e->szName[0] == 0 || PfxPackedSystemNumber(e->szName, &uNumber) != 0 ||
            StyVarIsVariable(id))
            continue;
        names.push_back(StyText(e->szName, kPfxNameBuffer));
    }
    // Names that differ only in case compare equal: both stay in the list, in no fixed order
    // between them.
    std::sort(names.begin(), names.end(), [](const std::u16string& a, const std::u16string& b) {
        return wwstricmp(reinterpret_cast<LPCWSTR16>(a.c_str()), reinterpret_cast<LPCWSTR16>(b.c_str())) < 0;
    });
    return names;
}

std::u16string StySystemStyleListText(UINT uNumber)
{
    std::u16string text;
    // Each byte becomes one character. Going through unsigned char keeps 0xE9 as U+00E9; a signed
    // char would be widened to 0xFFE9.
    for (const char* psz = EngGetCachedString(uNumber); psz != nullptr && *psz != 0; ++psz)
        text.push_back(char16_t(static_cast<unsigned char>(*psz)));
    if (text.empty())
        for (const char c : std::to_string(uNumber))
            text.push_back(char16_t(c));
    return text;
}

std::u16string StyStyleInEffectName()
{
    if (PfxBoundArea() == nullptr)
        return {};
    const WORD wStyle = StyStyleInEffect();
    const PFXCACHEENTRY* e = wStyle != 0 ? PfxCacheGet(wStyle) : nullptr;
    if (e == nullptr)
        return {};
    // The system number is tried before the cached name, because that name can be a packed number
    // and not readable text.
    if (const BYTE bNumber = EngStyleSystemNumber(wStyle); bNumber != 0)
        return StySystemStyleListText(bNumber);
    return StyText(e->szName, kPfxNameBuffer);
}

int StySelectCurrentStyle(HWND hCombo)
{
    const WORD wStyle = StyStyleInEffect();
    const PFXCACHEENTRY* e = wStyle != 0 ? PfxCacheGet(wStyle) : nullptr;
    if (e == nullptr) {
        // If neither the definition nor item 6 is in the list, CB_SETCURSEL fails and the result
        // is CB_ERR.
        const int i = FindItemData(hCombo, (g_eng.fAltDefaults & 1) != 0 ? kAltDefaultOutline : kDefaultOutline);
        return Select(hCombo, i != CB_ERR ? i : kNoStyleItem);
    }
    if (const BYTE bNumber = EngStyleSystemNumber(wStyle); bNumber != 0) {
        const int i = FindItemData(hCombo, bNumber);
        // AddItem's own answer is selected, so the index is right even where a sorted combo box
        // places the text elsewhere.
        return Select(hCombo, i != CB_ERR ? i : AddItem(hCombo, StySystemStyleListText(bNumber), bNumber));
    }
    const std::u16string name = StyText(e->szName, kPfxNameBuffer);
    const std::string utf8 = Utf8(name);
    // Starting at -1 searches the whole list for the full text, ignoring case. A named style added
    // by an earlier call is found here, so it is not added twice.
    const LRESULT i = SendMessageA(hCombo, CB_FINDSTRINGEXACT, WPARAM(-1), reinterpret_cast<LPARAM>(utf8.c_str()));
    return Select(hCombo, i != CB_ERR ? int(i) : AddItem(hCombo, name, kStyComboNamedItem));
}

BYTE StySystemStyleNumber(LPCWSTR16 pwzName)
{
    if (pwzName == nullptr || pwzName[0] == 0)
        return kStyNoSystemStyle;
    // The numbers rise through both loops, so the first match is the lowest, and the largest, 237,
    // still fits a BYTE and stays clear of the 255 for no match.
    for (UINT u = kNamedFirst; u <= kNamedLast; ++u) {
        if (HasName(u, pwzName))
            return BYTE(u);
    }
    for (const UINT u : kNamedExtra) {
        if (HasName(u, pwzName))
            return BYTE(u);
    }
    return kStyNoSystemStyle;
}

BOOL StyWaitForEditorClose(HWND hWnd)
{
    MSG msg{};
    // The window is tested again after each dispatched message, since handling one may destroy it.
    // The null filter below takes messages for all windows of the thread, so the others keep
    // working meanwhile.
    while (IsWindow(hWnd)) {
        const BOOL fGot = GetMessageA(&msg, nullptr, 0, 0);
        if (fGot == 0) {
            // GetMessageA has taken WM_QUIT off the queue; it is posted again with the same exit
            // code.
            PostQuitMessage(int(msg.wParam));
            return FALSE;
        }
        // On an error msg holds nothing to dispatch, and no quit is posted.
        if (fGot == -1)
            return FALSE;
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
    return TRUE;
}

int StyListBoxAdd(HWND hList, const std::u16string& text, DWORD dwData)
{
    const std::string utf8 = PlatUtf16ToUtf8(text.data(), text.size());
    const LRESULT i = SendMessageA(hList, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(utf8.c_str()));
    if (i >= 0)
        (void)SendMessageA(hList, LB_SETITEMDATA, WPARAM(i), LPARAM(dwData));
    return int(i);
}

std::u16string StyListBoxText(HWND hList, int i)
{
    // LB_ERR for a bad index and 0 for an empty text both end here.
    const LRESULT cb = SendMessageA(hList, LB_GETTEXTLEN, WPARAM(i), 0);
    if (cb <= 0)
        return {};
    // The extra byte holds the terminator LB_GETTEXT writes, which the length leaves out.
    std::string utf8(size_t(cb) + 1, '\0');
    (void)SendMessageA(hList, LB_GETTEXT, WPARAM(i), reinterpret_cast<LPARAM>(utf8.data()));
    // The reported length may exceed the real one, so the text is cut at its first 0.
    utf8.resize(std::char_traits<char>::length(utf8.c_str()));
    // The first call only counts UTF-16 units. With an explicit length no terminator is counted,
    // so cch is exactly the size of the result; text that cannot be converted gives 0 and an empty
    // string.
    const int cch = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), int(utf8.size()), nullptr, 0);
    std::u16string s(size_t(std::max(cch, 0)), u'\0');
    if (cch > 0)
        (void)MultiByteToWideChar(CP_UTF8, 0, utf8.data(), int(utf8.size()), s.data(), cch);
    return s;
}

std::u16string StyText(const WCHAR16* pwz, size_t cchMax)
{
    std::u16string s;
    // The bound is tested before the character is read, so a full buffer without a terminator is
    // not read past its end.
    for (size_t i = 0; pwz != nullptr && i < cchMax && pwz[i] != 0; ++i)
        s.push_back(char16_t(pwz[i]));
    return s;
}
