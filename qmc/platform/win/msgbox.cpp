// msgbox.cpp: headless message boxes: each box is recorded and answered from the test's queue,
// its handler, or the style's default button.
#include "platform/win/msgbox.h"

#include "platform/maker/wres/wres.h"

#include "platform/win/winerror.h"

#include <algorithm>
#include <cassert>
#include <deque>
#include <mutex>

namespace {

constexpr DWORD kErrorInvalidMsgBoxStyle = 1438;   // ERROR_INVALID_MSGBOX_STYLE
constexpr size_t kMaxRecords = 256;

struct MSGBOXSTATE {
    std::mutex lock;
    std::deque<int> answers;
    PLATMSGBOXHANDLER fnHandler;
    std::deque<MSGBOXRECORD> records;
    size_t cShown = 0;
};

MSGBOXSTATE& Boxes()
{
    static MSGBOXSTATE* s_pState = new MSGBOXSTATE;
    return *s_pState;
}

// UTF-16 to UTF-8; a lone surrogate becomes U+FFFD.
std::string MsgBoxUtf8(LPCWSTR psz)
{
    std::string str;
    if (psz == nullptr)
        return str;
    for (size_t i = 0; psz[i] != 0; ++i) {
        char32_t c = psz[i];
        if (c >= 0xD800 && c <= 0xDBFF && psz[i + 1] >= 0xDC00 && psz[i + 1] <= 0xDFFF) {
            c = 0x10000 + ((c - 0xD800) << 10) + (psz[i + 1] - 0xDC00);
            ++i;
        } else if (c >= 0xD800 && c <= 0xDFFF) {
            c = 0xFFFD;
        }
        if (c < 0x80) {
            str += static_cast<char>(c);
        } else if (c < 0x800) {
            str += static_cast<char>(0xC0 | (c >> 6));
            str += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            str += static_cast<char>(0xE0 | (c >> 12));
            str += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            str += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            str += static_cast<char>(0xF0 | (c >> 18));
            str += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            str += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            str += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return str;
}

// A text given as a resource number instead of a pointer (its value below 0x10000).
bool MsgBoxIsResourceId(LPCSTR psz)
{
    return psz != nullptr && reinterpret_cast<uintptr_t>(psz) < 0x10000;
}

bool MsgBoxCanAnswer(UINT uType, int nAnswer)
{
    for (int nButton : PlatMsgBoxButtons(uType)) {
        if (nButton == nAnswer && nButton != IDHELP)   // Help asks the owner for help; it closes nothing
            return true;
    }
    return false;
}

// Records the box and picks its answer: the queue first, then the handler, then the default.
int MsgBoxShow(HWND hWnd, std::string strText, LPCSTR lpCaption, UINT uType)
{
    if (PlatMsgBoxButtons(uType).empty()) {
        SetLastError(kErrorInvalidMsgBoxStyle);
        return 0;
    }
    MSGBOXRECORD box;
    box.hWndOwner = hWnd;
    box.strText = std::move(strText);
    box.strCaption = lpCaption != nullptr ? lpCaption : "Error";
    box.uType = uType;

    MSGBOXSTATE& s = Boxes();
    int nAnswer = 0;
    PLATMSGBOXHANDLER fnHandler;
    {
        std::lock_guard<std::mutex> guard(s.lock);
        if (!s.answers.empty()) {
            nAnswer = s.answers.front();
            s.answers.pop_front();
        } else {
            fnHandler = s.fnHandler;
        }
    }
    // The handler runs outside the lock: it may queue answers or read the records.
    if (nAnswer == 0 && fnHandler)
        nAnswer = fnHandler(box);
    if (nAnswer == 0)
        nAnswer = PlatMsgBoxDefaultAnswer(uType);
    assert(MsgBoxCanAnswer(uType, nAnswer) && "the answer set for this box is not one of its buttons");
    if (!MsgBoxCanAnswer(uType, nAnswer))
        nAnswer = PlatMsgBoxDefaultAnswer(uType);
    box.nAnswer = nAnswer;

    std::lock_guard<std::mutex> guard(s.lock);
    s.records.push_back(std::move(box));
    if (s.records.size() > kMaxRecords)
        s.records.pop_front();
    ++s.cShown;
    return nAnswer;
}

}  // namespace

std::vector<int> PlatMsgBoxButtons(UINT uType)
{
    std::vector<int> buttons;
    switch (uType & MB_TYPEMASK) {
    case MB_OK: buttons = {IDOK}; break;
    case MB_OKCANCEL: buttons = {IDOK, IDCANCEL}; break;
    case MB_ABORTRETRYIGNORE: buttons = {IDABORT, IDRETRY, IDIGNORE}; break;
    case MB_YESNOCANCEL: buttons = {IDYES, IDNO, IDCANCEL}; break;
    case MB_YESNO: buttons = {IDYES, IDNO}; break;
    case MB_RETRYCANCEL: buttons = {IDRETRY, IDCANCEL}; break;
    case MB_CANCELTRYCONTINUE: buttons = {IDCANCEL, IDTRYAGAIN, IDCONTINUE}; break;
    default: return buttons;
    }
    if (uType & MB_HELP)
        buttons.push_back(IDHELP);
    return buttons;
}

int PlatMsgBoxDefaultAnswer(UINT uType)
{
    const std::vector<int> buttons = PlatMsgBoxButtons(uType);
    if (buttons.empty())
        return 0;
    // MB_DEFBUTTONn names the n-th button; past the last one (or on Help) the first is the default.
    const size_t iDefault = (uType & MB_DEFMASK) >> 8;
    if (iDefault < buttons.size() && buttons[iDefault] != IDHELP)
        return buttons[iDefault];
    return buttons[0];
}

int WINAPI MessageBoxA(HWND hWnd, LPCSTR lpText, LPCSTR lpCaption, UINT uType)
{
    return MsgBoxShow(hWnd, lpText != nullptr ? lpText : "", lpCaption, uType);
}

int WINAPI MessageBoxW(HWND hWnd, LPCWSTR lpText, LPCWSTR lpCaption, UINT uType)
{
    const std::string strCaption = MsgBoxUtf8(lpCaption);
    return MsgBoxShow(hWnd, MsgBoxUtf8(lpText), lpCaption != nullptr ? strCaption.c_str() : nullptr, uType);
}

int WINAPI MessageBoxExA(HWND hWnd, LPCSTR lpText, LPCSTR lpCaption, UINT uType, WORD wLanguageId)
{
    return MessageBoxA(hWnd, lpText, lpCaption, uType);
}

int WINAPI MessageBoxIndirectA(const MSGBOXPARAMSA* lpmbp)
{
    if (lpmbp == nullptr || lpmbp->cbSize != sizeof(MSGBOXPARAMSA)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    // Texts given as string numbers come from the language resource library, the program's
    // one resource module; a number it does not hold shows as "#number" so the box still says
    // which text is missing.
    auto text = [](LPCSTR psz) -> std::string {
        if (!MsgBoxIsResourceId(psz))
            return psz != nullptr ? psz : "";
        const auto uNumber = static_cast<UINT>(reinterpret_cast<uintptr_t>(psz));
        LPSTR pszLoaded = WresLoadString(kWresModuleLanguage, uNumber);
        if (pszLoaded == nullptr)
            return "#" + std::to_string(uNumber);
        std::string s = pszLoaded;
        WresFreeString(pszLoaded);
        return s;
    };
    const std::string strCaption = text(lpmbp->lpszCaption);
    return MsgBoxShow(lpmbp->hwndOwner, text(lpmbp->lpszText),
                      lpmbp->lpszCaption != nullptr ? strCaption.c_str() : nullptr, lpmbp->dwStyle);
}

void PlatMsgBoxQueueAnswer(int nAnswer)
{
    MSGBOXSTATE& s = Boxes();
    std::lock_guard<std::mutex> guard(s.lock);
    s.answers.push_back(nAnswer);
}

void PlatMsgBoxSetHandler(PLATMSGBOXHANDLER fn)
{
    MSGBOXSTATE& s = Boxes();
    std::lock_guard<std::mutex> guard(s.lock);
    s.fnHandler = std::move(fn);
}

std::vector<MSGBOXRECORD> PlatMsgBoxRecords(size_t cLast)
{
    MSGBOXSTATE& s = Boxes();
    std::lock_guard<std::mutex> guard(s.lock);
    const size_t cTake = std::min(cLast, s.records.size());
    return std::vector<MSGBOXRECORD>(s.records.end() - static_cast<std::ptrdiff_t>(cTake), s.records.end());
}

size_t PlatMsgBoxCount()
{
    MSGBOXSTATE& s = Boxes();
    std::lock_guard<std::mutex> guard(s.lock);
    return s.cShown;
}

void PlatMsgBoxReset()
{
    MSGBOXSTATE& s = Boxes();
    std::lock_guard<std::mutex> guard(s.lock);
    s.answers.clear();
    s.fnHandler = nullptr;
    s.records.clear();
    s.cShown = 0;
}
