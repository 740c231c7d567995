// msgbox.cpp: message boxes: each box is recorded and answered from the test's queue, its
// handler, the user (a modal dialog, while the desktop shows the program's windows), or the
// style's default button (headless).
#include "platform/win/msgbox.h"

#include "platform/maker/wres/wres.h"

#include "platform/win/cursor.h"
#include "platform/win/dialog.h"
#include "platform/win/dlgwrite.h"
#include "platform/win/present/present.h"
#include "platform/win/winerror.h"
#include "platform/win/winuser.h"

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

// ---- The box on the desktop ----------------------------------------------------------------

// Layout in dialog units (an 8-point face makes a unit about a quarter of an average character).
constexpr short kBoxMargin = 10;
constexpr short kBoxIconSize = 20;
constexpr short kBoxButtonCx = 50;
constexpr short kBoxButtonCy = 14;
constexpr short kBoxButtonGap = 6;
constexpr short kBoxTextMinCx = 120;
constexpr short kBoxTextMaxCx = 260;
constexpr short kBoxLineCy = 9;
constexpr short kBoxCharCx = 4;
constexpr WORD kBoxIconId = 20;
constexpr WORD kBoxTextId = 0xFFFF;
constexpr WORD kButtonAtom = 0x80;
constexpr WORD kStaticAtom = 0x82;

const char* MsgBoxButtonText(int nButton)
{
    switch (nButton) {
    case IDOK: return "OK";
    case IDCANCEL: return "Cancel";
    case IDABORT: return "&Abort";
    case IDRETRY: return "&Retry";
    case IDIGNORE: return "&Ignore";
    case IDYES: return "&Yes";
    case IDNO: return "&No";
    case IDTRYAGAIN: return "&Try Again";
    case IDCONTINUE: return "&Continue";
    case IDHELP: return "Help";
    default: return "";
    }
}

LPCSTR MsgBoxIconName(UINT uType)
{
    switch (uType & MB_ICONMASK) {
    case MB_ICONHAND: return IDI_HAND;
    case MB_ICONQUESTION: return IDI_QUESTION;
    case MB_ICONEXCLAMATION: return IDI_EXCLAMATION;
    case MB_ICONASTERISK: return IDI_ASTERISK;
    default: return nullptr;
    }
}

struct MSGBOXDLG {
    UINT uType;
};

// Esc and the close box answer Cancel when the box has it, OK when OK is its only button, and
// nothing otherwise (the user must choose).
int MsgBoxEscapeAnswer(UINT uType)
{
    const std::vector<int> buttons = PlatMsgBoxButtons(uType);
    if (std::find(buttons.begin(), buttons.end(), IDCANCEL) != buttons.end())
        return IDCANCEL;
    if (buttons.size() == 1 || (buttons.size() == 2 && buttons[1] == IDHELP))
        return buttons[0];
    return 0;
}

INT_PTR CALLBACK MsgBoxDlgProc(HWND hDlg, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    switch (uMsg) {
    case WM_INITDIALOG: {
        const auto* pBox = reinterpret_cast<const MSGBOXDLG*>(lParam);
        SetWindowLongPtrA(hDlg, DWLP_USER, lParam);
        if (LPCSTR pszIcon = MsgBoxIconName(pBox->uType); pszIcon != nullptr)
            SendDlgItemMessageA(hDlg, kBoxIconId, STM_SETICON, reinterpret_cast<WPARAM>(LoadIconA(nullptr, pszIcon)), 0);
        // A box without an owner disables none of the program's windows: a click on one of them
        // would raise it over the box, and with no desktop around to bring the box back the
        // program would sit in the box's loop, out of sight. It stays above them instead.
        if (GetWindow(hDlg, GW_OWNER) == nullptr)
            SetWindowPos(hDlg, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        const int nDefault = PlatMsgBoxDefaultAnswer(pBox->uType);
        if (HWND hDefault = GetDlgItem(hDlg, nDefault); hDefault != nullptr)
            SetFocus(hDefault);
        return FALSE;   // the focus is set
    }
    case WM_COMMAND: {
        const auto* pBox = reinterpret_cast<const MSGBOXDLG*>(GetWindowLongPtrA(hDlg, DWLP_USER));
        if (pBox == nullptr)
            return FALSE;
        int nId = LOWORD(wParam);
        if (nId == IDHELP)
            return TRUE;
        const std::vector<int> buttons = PlatMsgBoxButtons(pBox->uType);
        if (nId == IDCANCEL && std::find(buttons.begin(), buttons.end(), IDCANCEL) == buttons.end())
            nId = MsgBoxEscapeAnswer(pBox->uType);
        if (nId != 0 && std::find(buttons.begin(), buttons.end(), nId) != buttons.end())
            EndDialog(hDlg, nId);
        return TRUE;
    }
    case WM_CLOSE:
        PostMessageA(hDlg, WM_COMMAND, IDCANCEL, 0);
        return TRUE;
    default:
        return FALSE;
    }
}

// The template of a box: its icon, its text and its buttons right-aligned below them.
std::vector<uint8_t> MsgBoxTemplate(const std::string& strText, const std::string& strCaption, UINT uType)
{
    // The text's width from its longest line, its height from the lines it wraps into.
    size_t cchLongest = 0;
    size_t cLines = 0;
    size_t cchLine = 0;
    for (size_t i = 0; i <= strText.size(); ++i) {
        if (i == strText.size() || strText[i] == '\n') {
            cchLongest = std::max(cchLongest, cchLine);
            cLines += 1 + cchLine * kBoxCharCx / kBoxTextMaxCx;
            cchLine = 0;
            continue;
        }
        ++cchLine;
    }
    const short cxText = short(std::clamp<size_t>(cchLongest * kBoxCharCx, kBoxTextMinCx, kBoxTextMaxCx));
    const short cyText = short(std::max<size_t>(cLines, 1) * kBoxLineCy);
    const bool bIcon = MsgBoxIconName(uType) != nullptr;
    const short xText = short(kBoxMargin + (bIcon ? kBoxIconSize + kBoxMargin : 0));
    const std::vector<int> buttons = PlatMsgBoxButtons(uType);
    const short cButtons = short(buttons.size());
    const short cxButtons = short(cButtons * kBoxButtonCx + (cButtons - 1) * kBoxButtonGap);
    const short cxBox = short(std::max<short>(xText + cxText, kBoxMargin + cxButtons) + kBoxMargin);
    const short yButtons = short(kBoxMargin + std::max<short>(cyText, bIcon ? kBoxIconSize : 0) + kBoxMargin);
    const short cyBox = short(yButtons + kBoxButtonCy + kBoxMargin);

    DLGWRITER w;
    w.Put32(WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_CENTER | DS_SETFONT);
    w.Put32(0);
    w.Put16(WORD((bIcon ? 2 : 1) + cButtons));
    for (short n : {short(0), short(0), cxBox, cyBox})
        w.Put16(WORD(n));
    w.Put16(0);   // no menu
    w.Put16(0);   // the dialog class
    w.PutText(strCaption);
    w.Put16(8);
    w.PutText("Liberation Sans");
    if (bIcon)
        w.Item(WS_CHILD | WS_VISIBLE | SS_ICON, 0, kBoxMargin, kBoxMargin, kBoxIconSize, kBoxIconSize, kBoxIconId,
               kStaticAtom, "", "");
    w.Item(WS_CHILD | WS_VISIBLE | SS_LEFT | SS_NOPREFIX, 0, xText, kBoxMargin, cxText, cyText, kBoxTextId,
           kStaticAtom, "", strText);
    const int nDefault = PlatMsgBoxDefaultAnswer(uType);
    short x = short(cxBox - kBoxMargin - cxButtons);
    for (int nButton : buttons) {
        const DWORD dwKind = nButton == nDefault ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON;
        w.Item(WS_CHILD | WS_VISIBLE | WS_TABSTOP | dwKind | (nButton == buttons.front() ? WS_GROUP : 0), 0, x,
               yButtons, kBoxButtonCx, kBoxButtonCy, WORD(nButton), kButtonAtom, "", MsgBoxButtonText(nButton));
        x = short(x + kBoxButtonCx + kBoxButtonGap);
    }
    return std::move(w.v);
}

}  // namespace

int PlatMsgBoxRunDialog(HWND hWnd, const MSGBOXRECORD& box)
{
    const std::vector<uint8_t> bytes = MsgBoxTemplate(box.strText, box.strCaption, box.uType);
    MSGBOXDLG dlg{box.uType};
    const INT_PTR nResult = DialogBoxIndirectParamA(nullptr, reinterpret_cast<LPCDLGTEMPLATEA>(bytes.data()), hWnd,
                                                    MsgBoxDlgProc, reinterpret_cast<LPARAM>(&dlg));
    return nResult > 0 ? int(nResult) : 0;
}

namespace {

// Records the box and picks its answer: the queue first, then the handler, then the user on the
// desktop when it is shown, then the default button.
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
    if (nAnswer == 0 && PresentIsActive())
        nAnswer = PlatMsgBoxRunDialog(hWnd, box);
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
