// input.cpp: keyboard and mouse input: injection into the queues, the keyboard layout and
// state, and how a waiting input event becomes a message when it is taken (target window,
// hit test, double clicks, activation by click, the cursor message and the input hooks).
#include "platform/win/input.h"

#include "platform/win/clock.h"
#include "platform/win/imm.h"
#include "platform/win/msgqueue.h"
#include "platform/win/sysinfo.h"
#include "platform/win/winerror.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace {

// ---- The layout ----

struct KEYDEF {
    BYTE vk;
    BYTE scan;
    bool bExtended;
    char chNormal;
    char chShifted;
};

// A US keyboard: scan codes of scan-code set 1 and the characters of each key.
constexpr KEYDEF kKeys[] = {
    {VK_ESCAPE, 0x01, false, 27, 27},   {'1', 0x02, false, '1', '!'},      {'2', 0x03, false, '2', '@'},
    {'3', 0x04, false, '3', '#'},       {'4', 0x05, false, '4', '$'},      {'5', 0x06, false, '5', '%'},
    {'6', 0x07, false, '6', '^'},       {'7', 0x08, false, '7', '&'},      {'8', 0x09, false, '8', '*'},
    {'9', 0x0A, false, '9', '('},       {'0', 0x0B, false, '0', ')'},      {VK_OEM_MINUS, 0x0C, false, '-', '_'},
    {VK_OEM_PLUS, 0x0D, false, '=', '+'}, {VK_BACK, 0x0E, false, 8, 8},    {VK_TAB, 0x0F, false, 9, 9},
    {'Q', 0x10, false, 'q', 'Q'},       {'W', 0x11, false, 'w', 'W'},      {'E', 0x12, false, 'e', 'E'},
    {'R', 0x13, false, 'r', 'R'},       {'T', 0x14, false, 't', 'T'},      {'Y', 0x15, false, 'y', 'Y'},
    {'U', 0x16, false, 'u', 'U'},       {'I', 0x17, false, 'i', 'I'},      {'O', 0x18, false, 'o', 'O'},
    {'P', 0x19, false, 'p', 'P'},       {VK_OEM_4, 0x1A, false, '[', '{'}, {VK_OEM_6, 0x1B, false, ']', '}'},
    {VK_RETURN, 0x1C, false, 13, 13},   {VK_CONTROL, 0x1D, false, 0, 0},   {VK_LCONTROL, 0x1D, false, 0, 0},
    {'A', 0x1E, false, 'a', 'A'},       {'S', 0x1F, false, 's', 'S'},      {'D', 0x20, false, 'd', 'D'},
    {'F', 0x21, false, 'f', 'F'},       {'G', 0x22, false, 'g', 'G'},      {'H', 0x23, false, 'h', 'H'},
    {'J', 0x24, false, 'j', 'J'},       {'K', 0x25, false, 'k', 'K'},      {'L', 0x26, false, 'l', 'L'},
    {VK_OEM_1, 0x27, false, ';', ':'},  {VK_OEM_7, 0x28, false, '\'', '"'}, {VK_OEM_3, 0x29, false, '`', '~'},
    {VK_SHIFT, 0x2A, false, 0, 0},      {VK_LSHIFT, 0x2A, false, 0, 0},    {VK_OEM_5, 0x2B, false, '\\', '|'},
    {'Z', 0x2C, false, 'z', 'Z'},       {'X', 0x2D, false, 'x', 'X'},      {'C', 0x2E, false, 'c', 'C'},
    {'V', 0x2F, false, 'v', 'V'},       {'B', 0x30, false, 'b', 'B'},      {'N', 0x31, false, 'n', 'N'},
    {'M', 0x32, false, 'm', 'M'},       {VK_OEM_COMMA, 0x33, false, ',', '<'}, {VK_OEM_PERIOD, 0x34, false, '.', '>'},
    {VK_OEM_2, 0x35, false, '/', '?'},  {VK_RSHIFT, 0x36, false, 0, 0},    {VK_MULTIPLY, 0x37, false, '*', '*'},
    {VK_MENU, 0x38, false, 0, 0},       {VK_LMENU, 0x38, false, 0, 0},     {VK_SPACE, 0x39, false, ' ', ' '},
    {VK_CAPITAL, 0x3A, false, 0, 0},    {VK_F1, 0x3B, false, 0, 0},        {VK_F2, 0x3C, false, 0, 0},
    {VK_F3, 0x3D, false, 0, 0},         {VK_F4, 0x3E, false, 0, 0},        {VK_F5, 0x3F, false, 0, 0},
    {VK_F6, 0x40, false, 0, 0},         {VK_F7, 0x41, false, 0, 0},        {VK_F8, 0x42, false, 0, 0},
    {VK_F9, 0x43, false, 0, 0},         {VK_F10, 0x44, false, 0, 0},       {VK_NUMLOCK, 0x45, true, 0, 0},
    {VK_SCROLL, 0x46, false, 0, 0},     {VK_NUMPAD7, 0x47, false, '7', '7'}, {VK_NUMPAD8, 0x48, false, '8', '8'},
    {VK_NUMPAD9, 0x49, false, '9', '9'}, {VK_SUBTRACT, 0x4A, false, '-', '-'}, {VK_NUMPAD4, 0x4B, false, '4', '4'},
    {VK_NUMPAD5, 0x4C, false, '5', '5'}, {VK_NUMPAD6, 0x4D, false, '6', '6'}, {VK_ADD, 0x4E, false, '+', '+'},
    {VK_NUMPAD1, 0x4F, false, '1', '1'}, {VK_NUMPAD2, 0x50, false, '2', '2'}, {VK_NUMPAD3, 0x51, false, '3', '3'},
    {VK_NUMPAD0, 0x52, false, '0', '0'}, {VK_DECIMAL, 0x53, false, '.', '.'}, {VK_F11, 0x57, false, 0, 0},
    {VK_F12, 0x58, false, 0, 0},        {VK_RCONTROL, 0x1D, true, 0, 0},   {VK_DIVIDE, 0x35, true, '/', '/'},
    {VK_RMENU, 0x38, true, 0, 0},       {VK_HOME, 0x47, true, 0, 0},       {VK_UP, 0x48, true, 0, 0},
    {VK_PRIOR, 0x49, true, 0, 0},       {VK_LEFT, 0x4B, true, 0, 0},       {VK_RIGHT, 0x4D, true, 0, 0},
    {VK_END, 0x4F, true, 0, 0},         {VK_DOWN, 0x50, true, 0, 0},       {VK_NEXT, 0x51, true, 0, 0},
    {VK_INSERT, 0x52, true, 0, 0},      {VK_DELETE, 0x53, true, 0, 0},     {VK_LWIN, 0x5B, true, 0, 0},
    {VK_RWIN, 0x5C, true, 0, 0},        {VK_APPS, 0x5D, true, 0, 0},
};

const KEYDEF* InputKeyDef(UINT uVk)
{
    for (const KEYDEF& k : kKeys)
        if (k.vk == uVk)
            return &k;
    return nullptr;
}

// The message form of a key: left and right variants arrive as the plain key.
UINT InputGenericVk(UINT uVk)
{
    switch (uVk) {
    case VK_LSHIFT:
    case VK_RSHIFT: return VK_SHIFT;
    case VK_LCONTROL:
    case VK_RCONTROL: return VK_CONTROL;
    case VK_LMENU:
    case VK_RMENU: return VK_MENU;
    default: return uVk;
    }
}

// The side-specific key a plain modifier stands for (the left one).
UINT InputSidedVk(UINT uVk)
{
    switch (uVk) {
    case VK_SHIFT: return VK_LSHIFT;
    case VK_CONTROL: return VK_LCONTROL;
    case VK_MENU: return VK_LMENU;
    default: return uVk;
    }
}

// ---- The state ----

struct KBDSTATE {
    BYTE abSync[256] = {};     // GetKeyState: follows the input messages as they are taken
    BYTE abAsync[256] = {};    // GetAsyncKeyState: follows the input as it is injected
    bool bAltAlone = false;    // Alt is down and no other key went down since
};

KBDSTATE& Kbd()
{
    static auto* s_p = new KBDSTATE;
    return *s_p;
}

// Sets a key down or up in a state table; each press flips the key's toggle bit.
void InputSetKey(BYTE* ab, UINT uVk, bool bDown)
{
    const auto set = [ab, bDown](UINT vk) {
        vk &= 0xFF;
        if (bDown && (ab[vk] & 0x80) == 0)
            ab[vk] ^= 0x01;
        ab[vk] = static_cast<BYTE>(bDown ? (ab[vk] | 0x80) : (ab[vk] & ~0x80));
    };
    set(uVk);
    const UINT uGeneric = InputGenericVk(uVk);
    if (uGeneric != uVk) {
        set(uGeneric);
        // The plain key is down while either side is.
        const UINT l = uGeneric == VK_SHIFT ? VK_LSHIFT : uGeneric == VK_CONTROL ? VK_LCONTROL : VK_LMENU;
        if (!bDown && ((ab[l] | ab[l + 1]) & 0x80) != 0)
            ab[uGeneric] |= 0x80;
    } else if (InputSidedVk(uVk) != uVk) {
        set(InputSidedVk(uVk));
    }
}

WPARAM InputMouseKeysLocked()
{
    const BYTE* ab = Kbd().abAsync;
    WPARAM w = 0;
    if (ab[VK_LBUTTON] & 0x80) w |= MK_LBUTTON;
    if (ab[VK_RBUTTON] & 0x80) w |= MK_RBUTTON;
    if (ab[VK_MBUTTON] & 0x80) w |= MK_MBUTTON;
    if (ab[VK_SHIFT] & 0x80) w |= MK_SHIFT;
    if (ab[VK_CONTROL] & 0x80) w |= MK_CONTROL;
    return w;
}

DWORD InputDoubleClickTime()
{
    return GetDoubleClickTime();
}

// The queue that input for a window goes to: its thread's.
std::shared_ptr<MSGQUEUE> InputQueueForLocked(HWND hWnd)
{
    const WNDOBJ* p = WndFromHandleLocked(hWnd);
    if (p == nullptr)
        return nullptr;
    return MsgQueueForThreadLocked(p->dwThreadId);
}

void InputPushLocked(MSGQUEUE& q, const INPUTEVT& e, UINT wBits)
{
    q.input.push_back(e);
    MsgAddBitsLocked(q, wBits);
    WndNotifyLocked();
}

void InputKey(UINT uVk, UINT nScan, WCHAR ch, bool bDown)
{
    {
        std::lock_guard<std::mutex> guard(Wm().lock);
        WNDMGR& m = Wm();
        KBDSTATE& k = Kbd();
        const UINT vk = InputGenericVk(uVk & 0xFF);
        const KEYDEF* pDef = InputKeyDef(uVk & 0xFF);
        if (nScan == 0 && pDef != nullptr)
            nScan = pDef->scan;
        const bool bWasDown = (k.abAsync[uVk & 0xFF] & 0x80) != 0;
        InputSetKey(k.abAsync, uVk, bDown);
        const bool bAlt = (k.abAsync[VK_MENU] & 0x80) != 0;
        const bool bCtrl = (k.abAsync[VK_CONTROL] & 0x80) != 0;
        // Keys typed with Alt (but not AltGr, which is Ctrl+Alt), F10 and Alt itself are
        // system keys.
        // Alt released with no other key pressed since it went down is a system key too
        // (that release enters keyboard menu mode).
        const bool bAltAloneUp = vk == VK_MENU && !bDown && k.bAltAlone;
        if (bDown)
            k.bAltAlone = vk == VK_MENU && (k.bAltAlone || !bWasDown);
        const bool bSys = ((bAlt || bAltAloneUp) && !bCtrl) || vk == VK_F10;
        LPARAM l = 1 | (static_cast<LPARAM>(nScan & 0xFF) << 16);
        if (pDef != nullptr && pDef->bExtended)
            l |= 1 << 24;
        if (bAlt && !bCtrl)
            l |= 1 << 29;
        if (bWasDown || !bDown)
            l |= 1 << 30;
        if (!bDown)
            l |= static_cast<LPARAM>(1u << 31);
        // A key goes to the thread of the focus window, or of the active window.
        HWND hTo = m.hFocus != nullptr ? m.hFocus : m.hActive;
        auto q = InputQueueForLocked(hTo);
        if (q == nullptr)
            return;
        INPUTEVT e;
        e.kind = INPUTKIND::Key;
        e.uMsg = bDown ? (bSys ? WM_SYSKEYDOWN : WM_KEYDOWN) : (bSys ? WM_SYSKEYUP : WM_KEYUP);
        e.wParam = vk;
        e.lParam = l;
        e.pt = m.ptCursor;
        e.dwTime = GetTickCount();
        e.ch = bDown ? ch : 0;
        InputPushLocked(*q, e, QS_KEY);
    }
    WndWakeOthers();
}

void InputMouse(UINT uMsg, WPARAM wExtra)
{
    {
        std::lock_guard<std::mutex> guard(Wm().lock);
        WNDMGR& m = Wm();
        INPUTEVT e;
        e.kind = INPUTKIND::Mouse;
        e.uMsg = uMsg;
        e.pt = m.ptCursor;
        e.dwTime = GetTickCount();
        e.wParam = InputMouseKeysLocked() | wExtra;
        // The wheel turns for the focus window; everything else goes to the capture or to
        // the window under the pointer.
        if (uMsg == WM_MOUSEWHEEL)
            e.hTarget = m.hFocus != nullptr ? m.hFocus : m.hActive;
        else
            e.hTarget = m.hCapture != nullptr ? m.hCapture : WndFromPointLocked(e.pt);
        auto q = InputQueueForLocked(e.hTarget);
        if (q == nullptr)
            return;
        // Moves coalesce: a move still waiting at the end of the queue takes the new place.
        if (uMsg == WM_MOUSEMOVE && !q->input.empty()) {
            INPUTEVT& last = q->input.back();
            if (last.kind == INPUTKIND::Mouse && last.uMsg == WM_MOUSEMOVE && !last.bCooked) {
                last = e;
                WndNotifyLocked();
                return;
            }
        }
        InputPushLocked(*q, e, uMsg == WM_MOUSEMOVE ? QS_MOUSEMOVE : QS_MOUSEBUTTON);
    }
    WndWakeOthers();
}

}  // namespace

// ---- Injection ----

void InputKeyDown(UINT uVk, UINT nScanCode, WCHAR ch)
{
    InputKey(uVk, nScanCode, ch, true);
}

void InputKeyUp(UINT uVk, UINT nScanCode)
{
    InputKey(uVk, nScanCode, 0, false);
}

void InputKeyPress(UINT uVk, WCHAR ch)
{
    InputKeyDown(uVk, 0, ch);
    InputKeyUp(uVk, 0);
}

void InputTypeText(const char* pszText)
{
    for (const char* p = pszText; p != nullptr && *p != '\0'; ++p) {
        const SHORT s = VkKeyScanA(*p);
        if (s == -1)
            continue;
        const bool bShift = (s & 0x100) != 0;
        if (bShift)
            InputKeyDown(VK_SHIFT);
        InputKeyPress(LOBYTE(s), static_cast<WCHAR>(static_cast<unsigned char>(*p)));
        if (bShift)
            InputKeyUp(VK_SHIFT);
    }
}

namespace {

// Input-method text goes where keys go: the focus window, else the active window.
HWND InputImeTarget()
{
    std::lock_guard<std::mutex> guard(Wm().lock);
    return Wm().hFocus != nullptr ? Wm().hFocus : Wm().hActive;
}

size_t InputWcsLen(const WCHAR* psz)
{
    size_t n = 0;
    while (psz != nullptr && psz[n] != 0)
        ++n;
    return n;
}

}  // namespace

void InputImeCompose(const WCHAR* pszComp, int nCursor, const BYTE* pAttr)
{
    HWND hWnd = InputImeTarget();
    if (hWnd == nullptr)
        return;
    const std::u16string s(reinterpret_cast<const char16_t*>(pszComp), InputWcsLen(pszComp));
    ImmInputCompose(hWnd, s, nCursor, pAttr);
}

void InputImeCommit(const WCHAR* pszResult)
{
    const std::u16string s(reinterpret_cast<const char16_t*>(pszResult), InputWcsLen(pszResult));
    HWND hWnd = InputImeTarget();
    if (hWnd != nullptr && ImmInputCommit(hWnd, s))
        return;
    for (char16_t c : s) {
        InputKeyDown(VK_PACKET, 0, static_cast<WCHAR>(c));
        InputKeyUp(VK_PACKET, 0);
    }
}

void InputImeCancel()
{
    HWND hWnd = ImmComposingWindow();
    if (hWnd != nullptr)
        ImmInputCancel(hWnd);
}

bool InputImeComposing()
{
    return ImmComposingWindow() != nullptr;
}

void InputMouseMove(int x, int y)
{
    {
        std::lock_guard<std::mutex> guard(Wm().lock);
        const RECT rc = WndScreenRect();
        Wm().ptCursor = POINT{std::clamp<LONG>(x, rc.left, rc.right - 1), std::clamp<LONG>(y, rc.top, rc.bottom - 1)};
    }
    InputMouse(WM_MOUSEMOVE, 0);
}

void InputMouseButton(UINT uButtonVk, bool bDown)
{
    UINT uMsg = 0;
    switch (uButtonVk) {
    case VK_LBUTTON: uMsg = bDown ? WM_LBUTTONDOWN : WM_LBUTTONUP; break;
    case VK_RBUTTON: uMsg = bDown ? WM_RBUTTONDOWN : WM_RBUTTONUP; break;
    case VK_MBUTTON: uMsg = bDown ? WM_MBUTTONDOWN : WM_MBUTTONUP; break;
    default: return;
    }
    {
        std::lock_guard<std::mutex> guard(Wm().lock);
        InputSetKey(Kbd().abAsync, uButtonVk, bDown);
    }
    InputMouse(uMsg, 0);
}

void InputMouseClick(int x, int y, UINT uButtonVk)
{
    InputMouseMove(x, y);
    InputMouseButton(uButtonVk, true);
    InputMouseButton(uButtonVk, false);
}

void InputMouseWheel(int nDelta)
{
    InputMouse(WM_MOUSEWHEEL, static_cast<WPARAM>(static_cast<WORD>(static_cast<SHORT>(nDelta))) << 16);
}

RECT InputScreenRect()
{
    return WndScreenRect();
}

void InputSetScreenSize(int cx, int cy)
{
    PlatSetSystemMetric(SM_CXSCREEN, std::max(1, cx));
    PlatSetSystemMetric(SM_CYSCREEN, std::max(1, cy));
}

POINT InputCursorPos()
{
    std::lock_guard<std::mutex> guard(Wm().lock);
    return Wm().ptCursor;
}

void InputResetKeyboard()
{
    std::lock_guard<std::mutex> guard(Wm().lock);
    Kbd() = KBDSTATE{};
}

// ---- Keyboard state ----

void InputNoteTakenLocked(const MSG& msg)
{
    BYTE* ab = Kbd().abSync;
    switch (msg.message) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
        InputSetKey(ab, static_cast<UINT>(msg.wParam), true);
        return;
    case WM_KEYUP:
    case WM_SYSKEYUP:
        InputSetKey(ab, static_cast<UINT>(msg.wParam), false);
        return;
    case WM_LBUTTONDOWN: case WM_LBUTTONDBLCLK: case WM_NCLBUTTONDOWN: case WM_NCLBUTTONDBLCLK:
        InputSetKey(ab, VK_LBUTTON, true);
        return;
    case WM_LBUTTONUP: case WM_NCLBUTTONUP:
        InputSetKey(ab, VK_LBUTTON, false);
        return;
    case WM_RBUTTONDOWN: case WM_RBUTTONDBLCLK: case WM_NCRBUTTONDOWN: case WM_NCRBUTTONDBLCLK:
        InputSetKey(ab, VK_RBUTTON, true);
        return;
    case WM_RBUTTONUP: case WM_NCRBUTTONUP:
        InputSetKey(ab, VK_RBUTTON, false);
        return;
    case WM_MBUTTONDOWN: case WM_MBUTTONDBLCLK: case WM_NCMBUTTONDOWN: case WM_NCMBUTTONDBLCLK:
        InputSetKey(ab, VK_MBUTTON, true);
        return;
    case WM_MBUTTONUP: case WM_NCMBUTTONUP:
        InputSetKey(ab, VK_MBUTTON, false);
        return;
    default:
        return;
    }
}

SHORT WINAPI GetKeyState(int nVirtKey)
{
    std::lock_guard<std::mutex> guard(Wm().lock);
    const BYTE b = Kbd().abSync[nVirtKey & 0xFF];
    return static_cast<SHORT>(((b & 0x80) != 0 ? 0xFF80 : 0) | (b & 0x01));
}

void WINAPI keybd_event(BYTE bVk, BYTE bScan, DWORD dwFlags, ULONG_PTR /*dwExtraInfo*/)
{
    if ((dwFlags & KEYEVENTF_KEYUP) != 0)
        InputKeyUp(bVk, bScan);
    else
        InputKeyDown(bVk, bScan);
}

SHORT WINAPI GetAsyncKeyState(int vKey)
{
    std::lock_guard<std::mutex> guard(Wm().lock);
    return static_cast<SHORT>((Kbd().abAsync[vKey & 0xFF] & 0x80) != 0 ? 0x8000 : 0);
}

BOOL WINAPI GetKeyboardState(PBYTE lpKeyState)
{
    if (lpKeyState == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    std::lock_guard<std::mutex> guard(Wm().lock);
    std::memcpy(lpKeyState, Kbd().abSync, 256);
    return TRUE;
}

BOOL WINAPI SetKeyboardState(LPBYTE lpKeyState)
{
    if (lpKeyState == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    std::lock_guard<std::mutex> guard(Wm().lock);
    std::memcpy(Kbd().abSync, lpKeyState, 256);
    return TRUE;
}

WCHAR InputCharForKey(UINT uVk, bool bShift, bool bCaps, bool bCtrl, bool bNumLock)
{
    const KEYDEF* pDef = InputKeyDef(uVk);
    if (pDef == nullptr || pDef->chNormal == 0)
        return 0;
    const bool bLetter = uVk >= 'A' && uVk <= 'Z';
    if (bCtrl) {
        // Control with a letter or a bracket gives the control characters 1..31.
        if (bLetter)
            return static_cast<WCHAR>(uVk - 'A' + 1);
        switch (uVk) {
        case VK_OEM_4: return 0x1B;
        case VK_OEM_5: return 0x1C;
        case VK_OEM_6: return 0x1D;
        case VK_BACK: return 0x7F;
        case VK_RETURN: return 0x0A;
        case VK_SPACE: return ' ';
        default: return 0;
        }
    }
    if (uVk >= VK_NUMPAD0 && uVk <= VK_DECIMAL && uVk != VK_MULTIPLY && uVk != VK_ADD && uVk != VK_SUBTRACT && !bNumLock)
        return 0;
    // Caps Lock shifts letters only.
    const bool bUpper = bLetter ? (bShift != bCaps) : bShift;
    return static_cast<WCHAR>(static_cast<unsigned char>(bUpper ? pDef->chShifted : pDef->chNormal));
}

UINT WINAPI MapVirtualKeyA(UINT uCode, UINT uMapType)
{
    switch (uMapType) {
    case MAPVK_VK_TO_VSC: {
        const KEYDEF* p = InputKeyDef(uCode & 0xFF);
        return p != nullptr ? p->scan : 0;
    }
    case MAPVK_VSC_TO_VK:
    case MAPVK_VSC_TO_VK_EX:
        for (const KEYDEF& k : kKeys) {
            if (k.scan != (uCode & 0xFF) || k.bExtended)
                continue;
            const UINT vk = k.vk;
            // The plain form gives the plain modifier, the _EX form the left or right one.
            if (uMapType == MAPVK_VSC_TO_VK)
                return InputGenericVk(vk);
            if (vk == VK_SHIFT || vk == VK_CONTROL || vk == VK_MENU)
                continue;
            return vk;
        }
        return 0;
    case MAPVK_VK_TO_CHAR: {
        const KEYDEF* p = InputKeyDef(uCode & 0xFF);
        if (p == nullptr || p->chNormal == 0)
            return 0;
        if (uCode >= 'A' && uCode <= 'Z')
            return uCode;
        return static_cast<unsigned char>(p->chNormal);
    }
    default:
        return 0;
    }
}

SHORT WINAPI VkKeyScanA(CHAR ch)
{
    const unsigned char c = static_cast<unsigned char>(ch);
    for (const KEYDEF& k : kKeys) {
        if (k.vk >= VK_NUMPAD0 && k.vk <= VK_DIVIDE)
            continue;   // the main block's keys first: they are what a typist uses
        if (static_cast<unsigned char>(k.chNormal) == c && k.chNormal != 0)
            return k.vk;
        if (static_cast<unsigned char>(k.chShifted) == c && k.chShifted != 0)
            return static_cast<SHORT>(0x100 | k.vk);
    }
    if (c >= 1 && c <= 26)
        return static_cast<SHORT>(0x200 | ('A' + c - 1));
    return -1;
}

// ---- Taking input from the queue ----

namespace {

UINT InputNcMessage(UINT uMsg)
{
    return uMsg - WM_MOUSEMOVE + WM_NCMOUSEMOVE;
}

bool InputIsButtonDown(UINT uMsg)
{
    return uMsg == WM_LBUTTONDOWN || uMsg == WM_RBUTTONDOWN || uMsg == WM_MBUTTONDOWN;
}

// A press on a child window tells its parents, each in turn up to the top-level window, with
// the point in that parent's client coordinates; a window with WS_EX_NOPARENTNOTIFY ends the
// walk. (An MDI client activates the child that was pressed this way.)
void InputParentNotifyPress(HWND hWnd, UINT uButtonMsg, POINT ptScreen)
{
    HWND hChild = hWnd;
    for (int nDepth = 0; nDepth < 1000; ++nDepth) {
        HWND hParent = nullptr;
        {
            std::lock_guard<std::mutex> guard(Wm().lock);
            const WNDOBJ* p = WndFromHandleLocked(hChild);
            if (p == nullptr || (p->dwStyle & WS_CHILD) == 0 || (p->dwExStyle & WS_EX_NOPARENTNOTIFY) != 0)
                return;
            hParent = p->hParent;
        }
        POINT pt = ptScreen;
        ScreenToClient(hParent, &pt);
        SendMessageA(hParent, WM_PARENTNOTIFY, MAKEWPARAM(uButtonMsg, 0),
                     MAKELPARAM(static_cast<SHORT>(pt.x), static_cast<SHORT>(pt.y)));
        hChild = hParent;
    }
}

// How many windows answering HTTRANSPARENT a mouse event passes through at most.
constexpr size_t kMaxTransparentLayers = 16;

// Works out the message a mouse event becomes. Runs window procedures (hit test, parent
// notices, mouse activation, cursor); false when the event comes to nothing and is dropped.
bool InputCookMouse(MSGQUEUE& q, INPUTEVT& e)
{
    HWND hWnd = nullptr;
    bool bCaptured = false;
    {
        std::lock_guard<std::mutex> guard(Wm().lock);
        WNDMGR& m = Wm();
        const WNDOBJ* pCap = WndFromHandleLocked(m.hCapture);
        if (e.uMsg == WM_MOUSEWHEEL) {
            hWnd = WndFromHandleLocked(e.hTarget) != nullptr ? e.hTarget : nullptr;
        } else if (pCap != nullptr && pCap->dwThreadId == q.dwThreadId) {
            hWnd = m.hCapture;
            bCaptured = true;
        } else {
            const WNDOBJ* p = WndFromHandleLocked(e.hTarget);
            hWnd = p != nullptr && p->dwThreadId == q.dwThreadId ? e.hTarget : nullptr;
        }
    }
    if (hWnd == nullptr)
        return false;
    const LPARAM lScreen = MAKELPARAM(static_cast<SHORT>(e.pt.x), static_cast<SHORT>(e.pt.y));
    int nHit = HTCLIENT;
    if (!bCaptured && e.uMsg != WM_MOUSEWHEEL) {
        nHit = static_cast<int>(SendMessageA(hWnd, WM_NCHITTEST, 0, lScreen));
        // A window that lets the pointer through (HTTRANSPARENT, as a tab strip's display area
        // does for the page lying under it) passes the event to a window of its thread under it
        // that is not one of its own ancestors; with none (a plain label on its dialog) it keeps
        // the event, as a window answering HTCLIENT would.
        std::vector<HWND> passed;
        while (nHit == HTTRANSPARENT && IsWindow(hWnd) && passed.size() < kMaxTransparentLayers) {
            passed.push_back(hWnd);
            HWND hUnder = nullptr;
            {
                std::lock_guard<std::mutex> guard(Wm().lock);
                hUnder = WndFromPointSkippingLocked(e.pt, passed);
                const WNDOBJ* p = WndFromHandleLocked(hUnder);
                if (p == nullptr || p->dwThreadId != q.dwThreadId || WndIsChildLocked(hUnder, hWnd))
                    hUnder = nullptr;
            }
            if (hUnder == nullptr)
                break;
            hWnd = hUnder;
            nHit = static_cast<int>(SendMessageA(hWnd, WM_NCHITTEST, 0, lScreen));
        }
    }
    if (!IsWindow(hWnd) || nHit == HTNOWHERE)
        return false;
    e.nHit = nHit;
    const bool bClient = nHit == HTCLIENT || nHit == HTTRANSPARENT || nHit == HTERROR;
    UINT uMsg = e.uMsg;
    if (uMsg != WM_MOUSEWHEEL && !bClient)
        uMsg = InputNcMessage(uMsg);

    // Double clicks: a second press of the same button on the same window soon enough and
    // near enough. The client form needs CS_DBLCLKS; the frame's form always counts.
    if (InputIsButtonDown(e.uMsg)) {
        std::lock_guard<std::mutex> guard(Wm().lock);
        const WNDOBJ* p = WndFromHandleLocked(hWnd);
        const bool bDblClass = p != nullptr && p->pClass != nullptr && (p->pClass->style & CS_DBLCLKS) != 0;
        LASTCLICK& lc = q.lastClick;
        const bool bDouble = lc.uMsg == e.uMsg && lc.hWnd == hWnd && e.dwTime - lc.dwTime <= InputDoubleClickTime() &&
                             std::abs(e.pt.x - lc.pt.x) <= WndMetric(kWmDoubleClickX) / 2 &&
                             std::abs(e.pt.y - lc.pt.y) <= WndMetric(kWmDoubleClickY) / 2;
        if (bDouble && (bDblClass || !bClient)) {
            uMsg += 2;    // WM_xBUTTONDOWN + 2 is WM_xBUTTONDBLCLK, in the frame's range too
            lc = LASTCLICK{};
        } else {
            lc = LASTCLICK{e.uMsg, hWnd, e.dwTime, e.pt};
        }
    }

    if (InputIsButtonDown(e.uMsg) && !bCaptured) {
        InputParentNotifyPress(hWnd, e.uMsg, e.pt);
        if (!IsWindow(hWnd))
            return false;
    }

    // A press on a window of an inactive top-level window activates it first, unless the
    // window says otherwise.
    if (InputIsButtonDown(e.uMsg) && !bCaptured) {
        HWND hTop = nullptr;
        {
            std::lock_guard<std::mutex> guard(Wm().lock);
            hTop = WndTopLevelLocked(hWnd);
        }
        if (hTop != nullptr && hTop != GetActiveWindow()) {
            const LRESULT lr = SendMessageA(hWnd, WM_MOUSEACTIVATE, reinterpret_cast<WPARAM>(hTop),
                                            MAKELPARAM(nHit, uMsg));
            if (lr == MA_ACTIVATE || lr == MA_ACTIVATEANDEAT || lr == 0)
                WndActivate(hTop, true);
            if (lr == MA_ACTIVATEANDEAT || lr == MA_NOACTIVATEANDEAT)
                return false;
        }
    }
    if (!bCaptured && e.uMsg != WM_MOUSEWHEEL && IsWindow(hWnd))
        SendMessageA(hWnd, WM_SETCURSOR, reinterpret_cast<WPARAM>(hWnd), MAKELPARAM(nHit, uMsg));
    if (!IsWindow(hWnd))
        return false;

    MSG& msg = e.cooked;
    msg.hwnd = hWnd;
    msg.message = uMsg;
    msg.time = e.dwTime;
    msg.pt = e.pt;
    if (uMsg == WM_MOUSEWHEEL) {
        msg.wParam = e.wParam;
        msg.lParam = lScreen;
    } else if (bClient) {
        POINT pt = e.pt;
        ScreenToClient(hWnd, &pt);
        msg.wParam = e.wParam;
        msg.lParam = MAKELPARAM(static_cast<SHORT>(pt.x), static_cast<SHORT>(pt.y));
    } else {
        msg.wParam = static_cast<WPARAM>(nHit);
        msg.lParam = lScreen;
    }
    e.bCooked = true;
    return true;
}

// Keys go to the focus window of the taking thread, or as system keys to its active window.
bool InputCookKey(MSGQUEUE& q, INPUTEVT& e)
{
    std::lock_guard<std::mutex> guard(Wm().lock);
    WNDMGR& m = Wm();
    const WNDOBJ* pFocus = WndFromHandleLocked(m.hFocus);
    const WNDOBJ* pActive = WndFromHandleLocked(m.hActive);
    HWND hWnd = nullptr;
    UINT uMsg = e.uMsg;
    if (pFocus != nullptr && pFocus->dwThreadId == q.dwThreadId) {
        hWnd = m.hFocus;
    } else if (pActive != nullptr && pActive->dwThreadId == q.dwThreadId) {
        hWnd = m.hActive;
        if (uMsg == WM_KEYDOWN)
            uMsg = WM_SYSKEYDOWN;
        else if (uMsg == WM_KEYUP)
            uMsg = WM_SYSKEYUP;
    } else {
        return false;
    }
    e.cooked = MSG{hWnd, uMsg, e.wParam, e.lParam, e.dwTime, e.pt};
    e.bCooked = true;
    return true;
}

}  // namespace

bool InputTake(MSGQUEUE& q, HWND hFilter, UINT uMin, UINT uMax, bool bRemove, MSG* pMsg)
{
    for (size_t i = 0;; ++i) {
        INPUTEVT e;
        {
            std::lock_guard<std::mutex> guard(Wm().lock);
            if (i >= q.input.size())
                return false;
            e = q.input[i];
        }
        if (!e.bCooked) {
            // Cooking a press sends WM_MOUSEACTIVATE and WM_SETCURSOR, whose handlers may peek
            // at the queue: the event they are cooked for is not ready yet, and nothing after it
            // may overtake it. Cooking it again there would send the same messages without end.
            if (e.bCooking)
                return false;
            {
                std::lock_guard<std::mutex> guard(Wm().lock);
                if (i >= q.input.size())
                    return false;
                q.input[i].bCooking = true;
            }
            const bool bOk = e.kind == INPUTKIND::Key ? InputCookKey(q, e) : InputCookMouse(q, e);
            std::lock_guard<std::mutex> guard(Wm().lock);
            if (i >= q.input.size())
                return false;
            q.input[i].bCooking = false;
            if (!bOk) {
                q.input.erase(q.input.begin() + static_cast<std::ptrdiff_t>(i));
                --i;
                continue;
            }
            q.input[i] = e;
        }
        {
            std::lock_guard<std::mutex> guard(Wm().lock);
            if (!MsgMatchesFilterLocked(e.cooked.hwnd, e.cooked.message, hFilter, uMin, uMax))
                continue;
        }
        // The input hooks see the message before the caller; a hook that answers non-zero
        // swallows it.
        LRESULT lrHook = 0;
        const int nCode = bRemove ? HC_ACTION : HC_NOREMOVE;
        if (e.kind == INPUTKIND::Key && MsgHasHooks(WH_KEYBOARD)) {
            lrHook = MsgCallHooks(WH_KEYBOARD, nCode, e.cooked.wParam, e.cooked.lParam);
        } else if (e.kind == INPUTKIND::Mouse && MsgHasHooks(WH_MOUSE)) {
            MOUSEHOOKSTRUCT mhs{e.pt, e.cooked.hwnd, static_cast<UINT>(e.nHit), 0};
            lrHook = MsgCallHooks(WH_MOUSE, nCode, e.cooked.message, reinterpret_cast<LPARAM>(&mhs));
        }
        std::lock_guard<std::mutex> guard(Wm().lock);
        if (i >= q.input.size())
            return false;
        if (lrHook != 0) {
            q.input.erase(q.input.begin() + static_cast<std::ptrdiff_t>(i));
            --i;
            continue;
        }
        *pMsg = e.cooked;
        if (bRemove) {
            q.input.erase(q.input.begin() + static_cast<std::ptrdiff_t>(i));
            InputNoteTakenLocked(*pMsg);
            if (e.kind == INPUTKIND::Key && (pMsg->message == WM_KEYDOWN || pMsg->message == WM_SYSKEYDOWN)) {
                q.uLastKeyVk = static_cast<UINT>(pMsg->wParam);
                q.chLastKey = e.ch;
            }
        }
        return true;
    }
}
