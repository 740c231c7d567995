// presentinput.cpp: the desktop's events turned into the window system's input: keys with
// their virtual keys, scan codes and the characters the desktop's layout and input method made;
// the pointer, its buttons and the wheel; and the window changes the user made on the desktop
// (moves, resizes, minimising, maximising, closing, activation).
#include "platform/win/codepage.h"
#include "platform/win/imm.h"
#include "platform/win/input.h"
#include "platform/win/present/internal.h"
#include "platform/win/rect.h"
#include "platform/win/shellapi.h"

#include <cmath>
#include <string>

namespace {

// Virtual keys by key position, as a US keyboard names them; letters and digits are taken
// from the desktop's layout instead (see PresVirtualKey).
struct KEYPOS {
    SDL_Scancode sc;
    BYTE vk;
};

constexpr KEYPOS kKeyPos[] = {
    {SDL_SCANCODE_RETURN, VK_RETURN},       {SDL_SCANCODE_ESCAPE, VK_ESCAPE},     {SDL_SCANCODE_BACKSPACE, VK_BACK},
    {SDL_SCANCODE_TAB, VK_TAB},             {SDL_SCANCODE_SPACE, VK_SPACE},       {SDL_SCANCODE_MINUS, VK_OEM_MINUS},
    {SDL_SCANCODE_EQUALS, VK_OEM_PLUS},     {SDL_SCANCODE_LEFTBRACKET, VK_OEM_4}, {SDL_SCANCODE_RIGHTBRACKET, VK_OEM_6},
    {SDL_SCANCODE_BACKSLASH, VK_OEM_5},     {SDL_SCANCODE_NONUSHASH, VK_OEM_5},   {SDL_SCANCODE_SEMICOLON, VK_OEM_1},
    {SDL_SCANCODE_APOSTROPHE, VK_OEM_7},    {SDL_SCANCODE_GRAVE, VK_OEM_3},       {SDL_SCANCODE_COMMA, VK_OEM_COMMA},
    {SDL_SCANCODE_PERIOD, VK_OEM_PERIOD},   {SDL_SCANCODE_SLASH, VK_OEM_2},       {SDL_SCANCODE_CAPSLOCK, VK_CAPITAL},
    {SDL_SCANCODE_F1, VK_F1},               {SDL_SCANCODE_F2, VK_F2},             {SDL_SCANCODE_F3, VK_F3},
    {SDL_SCANCODE_F4, VK_F4},               {SDL_SCANCODE_F5, VK_F5},             {SDL_SCANCODE_F6, VK_F6},
    {SDL_SCANCODE_F7, VK_F7},               {SDL_SCANCODE_F8, VK_F8},             {SDL_SCANCODE_F9, VK_F9},
    {SDL_SCANCODE_F10, VK_F10},             {SDL_SCANCODE_F11, VK_F11},           {SDL_SCANCODE_F12, VK_F12},
    {SDL_SCANCODE_PRINTSCREEN, VK_SNAPSHOT}, {SDL_SCANCODE_SCROLLLOCK, VK_SCROLL}, {SDL_SCANCODE_PAUSE, VK_PAUSE},
    {SDL_SCANCODE_INSERT, VK_INSERT},       {SDL_SCANCODE_HOME, VK_HOME},         {SDL_SCANCODE_PAGEUP, VK_PRIOR},
    {SDL_SCANCODE_DELETE, VK_DELETE},       {SDL_SCANCODE_END, VK_END},           {SDL_SCANCODE_PAGEDOWN, VK_NEXT},
    {SDL_SCANCODE_RIGHT, VK_RIGHT},         {SDL_SCANCODE_LEFT, VK_LEFT},         {SDL_SCANCODE_DOWN, VK_DOWN},
    {SDL_SCANCODE_UP, VK_UP},               {SDL_SCANCODE_NUMLOCKCLEAR, VK_NUMLOCK}, {SDL_SCANCODE_KP_DIVIDE, VK_DIVIDE},
    {SDL_SCANCODE_KP_MULTIPLY, VK_MULTIPLY}, {SDL_SCANCODE_KP_MINUS, VK_SUBTRACT}, {SDL_SCANCODE_KP_PLUS, VK_ADD},
    {SDL_SCANCODE_KP_ENTER, VK_RETURN},     {SDL_SCANCODE_KP_1, VK_NUMPAD1},      {SDL_SCANCODE_KP_2, VK_NUMPAD2},
    {SDL_SCANCODE_KP_3, VK_NUMPAD3},        {SDL_SCANCODE_KP_4, VK_NUMPAD4},      {SDL_SCANCODE_KP_5, VK_NUMPAD5},
    {SDL_SCANCODE_KP_6, VK_NUMPAD6},        {SDL_SCANCODE_KP_7, VK_NUMPAD7},      {SDL_SCANCODE_KP_8, VK_NUMPAD8},
    {SDL_SCANCODE_KP_9, VK_NUMPAD9},        {SDL_SCANCODE_KP_0, VK_NUMPAD0},      {SDL_SCANCODE_KP_PERIOD, VK_DECIMAL},
    {SDL_SCANCODE_NONUSBACKSLASH, VK_OEM_102}, {SDL_SCANCODE_APPLICATION, VK_APPS}, {SDL_SCANCODE_LCTRL, VK_LCONTROL},
    {SDL_SCANCODE_LSHIFT, VK_LSHIFT},       {SDL_SCANCODE_LALT, VK_LMENU},        {SDL_SCANCODE_LGUI, VK_LWIN},
    {SDL_SCANCODE_RCTRL, VK_RCONTROL},      {SDL_SCANCODE_RSHIFT, VK_RSHIFT},     {SDL_SCANCODE_RALT, VK_RMENU},
    {SDL_SCANCODE_RGUI, VK_RWIN},
};

// The key at a position on a US keyboard: also what gives its scan code.
UINT PresPositionVk(SDL_Scancode sc)
{
    if (sc >= SDL_SCANCODE_A && sc <= SDL_SCANCODE_Z)
        return 'A' + (sc - SDL_SCANCODE_A);
    if (sc >= SDL_SCANCODE_1 && sc <= SDL_SCANCODE_9)
        return '1' + (sc - SDL_SCANCODE_1);
    if (sc == SDL_SCANCODE_0)
        return '0';
    for (const KEYPOS& k : kKeyPos)
        if (k.sc == sc)
            return k.vk;
    return 0;
}

// The keypad's keys without Num Lock are the movement keys they are labelled with.
UINT PresKeypadWithoutNumLock(UINT vk)
{
    switch (vk) {
    case VK_NUMPAD0: return VK_INSERT;
    case VK_NUMPAD1: return VK_END;
    case VK_NUMPAD2: return VK_DOWN;
    case VK_NUMPAD3: return VK_NEXT;
    case VK_NUMPAD4: return VK_LEFT;
    case VK_NUMPAD5: return VK_CLEAR;
    case VK_NUMPAD6: return VK_RIGHT;
    case VK_NUMPAD7: return VK_HOME;
    case VK_NUMPAD8: return VK_UP;
    case VK_NUMPAD9: return VK_PRIOR;
    case VK_DECIMAL: return VK_DELETE;
    default: return vk;
    }
}

// Letters and digits follow the layout (the key that types "a" is VK 'A' wherever it lies);
// the other keys are named by position.
UINT PresVirtualKey(const SDL_Keysym& ks)
{
    const SDL_Keycode kc = ks.sym;
    if (kc >= 'a' && kc <= 'z')
        return static_cast<UINT>(kc - 'a' + 'A');
    if (kc >= '0' && kc <= '9' && !(ks.scancode >= SDL_SCANCODE_KP_1 && ks.scancode <= SDL_SCANCODE_KP_0))
        return static_cast<UINT>(kc);
    const UINT vk = PresPositionVk(ks.scancode);
    if ((SDL_GetModState() & KMOD_NUM) == 0)
        return PresKeypadWithoutNumLock(vk);
    return vk;
}

// Keys that make a control character of their own, which the desktop does not send as text:
// the layout's rule in TranslateMessage makes it.
bool PresMakesControlChar(UINT vk, Uint16 mod)
{
    if (vk == VK_RETURN || vk == VK_BACK || vk == VK_TAB || vk == VK_ESCAPE || vk == VK_CANCEL)
        return true;
    const bool bCtrl = (mod & KMOD_CTRL) != 0 && (mod & KMOD_ALT) == 0;
    return bCtrl && ((vk >= 'A' && vk <= 'Z') || vk == VK_OEM_4 || vk == VK_OEM_5 || vk == VK_OEM_6 || vk == VK_SPACE);
}

// The UTF-16 units of the desktop's UTF-8 text; a byte that is not UTF-8 counts as Latin-1.
std::u16string PresUtf16(const char* psz)
{
    std::u16string s;
    const size_t cb = SDL_strlen(psz);
    for (size_t i = 0; i < cb;) {
        const PLATUTF8CHAR c = PlatDecodeUtf8(psz + i, cb - i);
        char32_t cp = c.cp;
        size_t n = c.cb;
        if (!c.bOk) {
            cp = static_cast<unsigned char>(psz[i]);
            n = 1;
        }
        WCHAR aw[2];
        const size_t cw = PlatEncodeUtf16(cp, aw);
        s.append(reinterpret_cast<const char16_t*>(aw), cw);
        i += n == 0 ? 1 : n;
    }
    return s;
}

// Bytes of the first nChars characters of a UTF-8 text.
size_t PresUtf8Prefix(const char* psz, Sint32 nChars)
{
    const size_t cb = SDL_strlen(psz);
    size_t i = 0;
    for (Sint32 n = 0; n < nChars && i < cb; ++n) {
        const PLATUTF8CHAR c = PlatDecodeUtf8(psz + i, cb - i);
        i += (c.bOk && c.cb != 0) ? c.cb : 1;
    }
    return i;
}

// Characters that came without a key of their own (an input method's result, the rest of a
// composed sequence) arrive as the packet key, whose WM_CHAR carries them.
void PresTypePackets(const char16_t* p, size_t n)
{
    for (size_t i = 0; i < n; ++i) {
        InputKeyDown(VK_PACKET, 0, static_cast<WCHAR>(p[i]));
        InputKeyUp(VK_PACKET, 0);
    }
}

bool PresIsEditing(const SDL_Event& ev)
{
    return (ev.type == SDL_TEXTEDITING && ev.edit.text[0] != '\0') ||
           (ev.type == SDL_TEXTEDITING_EXT && ev.editExt.text != nullptr && ev.editExt.text[0] != '\0');
}

// The input method's composition changed: the text it shows now with its cursor (in
// characters). An empty text ends the composition: with the result when the desktop sends it
// next, otherwise as cancelled.
void PresEditing(const char* pszText, Sint32 nStart)
{
    PRESENTER& p = Pres();
    const std::u16string s = PresUtf16(pszText);
    if (s.empty()) {
        if (!InputImeComposing())
            return;
        // Keys may come between (the key that confirmed); they go to the input method.
        for (const SDL_Event& next : p.events) {
            if (next.type == SDL_TEXTINPUT)
                return;
            if (next.type != SDL_KEYDOWN && next.type != SDL_KEYUP)
                break;
        }
        InputImeCancel();
        return;
    }
    // The cursor counts characters; the window counts UTF-16 units.
    const std::u16string sBefore = PresUtf16(std::string(pszText).substr(0, PresUtf8Prefix(pszText, nStart)).c_str());
    InputImeCompose(reinterpret_cast<const WCHAR*>(s.c_str()), static_cast<int>(sBefore.size()));
}

// Text from the desktop: the result of a composition in progress (with any further pieces
// of it queued right behind), otherwise characters typed without a key.
void PresTextInput(const char* pszText)
{
    PRESENTER& p = Pres();
    std::u16string s = PresUtf16(pszText);
    if (!InputImeComposing()) {
        PresTypePackets(s.data(), s.size());
        return;
    }
    while (!p.events.empty() && p.events.front().type == SDL_TEXTINPUT) {
        s += PresUtf16(p.events.front().text.text);
        p.events.pop_front();
    }
    InputImeCommit(reinterpret_cast<const WCHAR*>(s.c_str()));
}

bool PresIsAltGr(const SDL_Keysym& ks)
{
    return ks.scancode == SDL_SCANCODE_RALT && ks.sym == SDLK_MODE;
}

void PresKeyDown(const SDL_KeyboardEvent& e)
{
    PRESENTER& p = Pres();
    const UINT uPosVk = PresPositionVk(e.keysym.scancode);
    const UINT nScan = uPosVk != 0 ? MapVirtualKeyA(uPosVk, MAPVK_VK_TO_VSC) : 0;
    if (PresIsAltGr(e.keysym)) {
        // AltGr is Ctrl and the right Alt together, as the program expects it.
        InputKeyDown(VK_LCONTROL, 0, kInputNoChar);
        InputKeyDown(VK_RMENU, nScan, kInputNoChar);
        return;
    }
    const UINT vk = PresVirtualKey(e.keysym);
    if (vk == 0)
        return;
    // A key the input method takes (it composes, or starts composing with it) is the
    // process key to the program; the text it makes comes as the composition's messages.
    if (InputImeComposing() || (!p.events.empty() && PresIsEditing(p.events.front()))) {
        InputKeyDown(VK_PROCESSKEY, nScan, kInputNoChar);
        return;
    }
    // The desktop sends the text a key typed right after the key itself.
    if (!p.events.empty() && p.events.front().type == SDL_TEXTINPUT) {
        const std::u16string s = PresUtf16(p.events.front().text.text);
        p.events.pop_front();
        InputKeyDown(vk, nScan, s.empty() ? kInputNoChar : static_cast<WCHAR>(s[0]));
        if (s.size() > 1)
            PresTypePackets(s.data() + 1, s.size() - 1);
        return;
    }
    InputKeyDown(vk, nScan, PresMakesControlChar(vk, e.keysym.mod) ? 0 : kInputNoChar);
}

// SDL lets go of every held key when the desktop's focus leaves a window, and presses the held
// modifiers again when the focus reaches the next one (a desktop without a window manager hands
// the focus to every window shown, menus included). Between two of our own windows the
// program's keyboard does not change: a modifier's release, followed by the focus moving from its
// window to another of ours and the same modifier pressed again there, is dropped together with
// that press. A modifier really let go before the move is not pressed again, so its release
// stays; other keys are never pressed again by SDL, so a press of theirs after a move is the
// user's.
bool PresFocusMoveRelease(const SDL_KeyboardEvent& e)
{
    switch (e.keysym.scancode) {
    case SDL_SCANCODE_LCTRL:
    case SDL_SCANCODE_RCTRL:
    case SDL_SCANCODE_LSHIFT:
    case SDL_SCANCODE_RSHIFT:
    case SDL_SCANCODE_LALT:
    case SDL_SCANCODE_RALT:
    case SDL_SCANCODE_LGUI:
    case SDL_SCANCODE_RGUI:
        break;
    default:
        return false;
    }
    PRESENTER& p = Pres();
    bool bLost = false;
    bool bGained = false;
    for (auto it = p.events.begin(); it != p.events.end(); ++it) {
        const SDL_Event& n = *it;
        if (!bGained) {
            if (n.type == SDL_KEYUP && !bLost)
                continue;   // the other keys the same move let go
            if (n.type != SDL_WINDOWEVENT)
                return false;
            if (n.window.event == SDL_WINDOWEVENT_FOCUS_LOST && n.window.windowID == e.windowID &&
                PresFromSdlId(n.window.windowID) != nullptr)
                bLost = true;
            else if (n.window.event == SDL_WINDOWEVENT_FOCUS_GAINED && bLost && PresFromSdlId(n.window.windowID) != nullptr)
                bGained = true;
            continue;
        }
        if (n.type != SDL_KEYDOWN)
            return false;
        if (n.key.keysym.scancode == e.keysym.scancode) {
            p.events.erase(it);
            return true;
        }
    }
    return false;
}

void PresKeyUp(const SDL_KeyboardEvent& e)
{
    if (PresFocusMoveRelease(e))
        return;
    const UINT uPosVk = PresPositionVk(e.keysym.scancode);
    const UINT nScan = uPosVk != 0 ? MapVirtualKeyA(uPosVk, MAPVK_VK_TO_VSC) : 0;
    if (PresIsAltGr(e.keysym)) {
        InputKeyUp(VK_RMENU, nScan);
        InputKeyUp(VK_LCONTROL, 0);
        return;
    }
    const UINT vk = PresVirtualKey(e.keysym);
    if (vk != 0)
        InputKeyUp(vk, nScan);
}

// The desktop dropped a text or a file on one of our windows: it arrives where the pointer is, a
// text as a drag from another program, a file as WM_DROPFILES to the window under the pointer.
void PresDrop(const SDL_DropEvent& e)
{
    const PRESWND* pw = PresFromSdlId(e.windowID);
    if (pw != nullptr && e.file != nullptr) {
        int gx = 0;
        int gy = 0;
        int wx = 0;
        int wy = 0;
        (void)SDL_GetGlobalMouseState(&gx, &gy);
        SDL_GetWindowPosition(pw->pWin, &wx, &wy);
        const POINT o = PresOrigin(*pw);
        const POINT pt{o.x + gx - wx, o.y + gy - wy};
        if (e.type == SDL_DROPTEXT) {
            (void)PlatDropText(pt, e.file);
        } else if (const HWND hUnder = WindowFromPoint(pt); hUnder != nullptr) {
            POINT ptClient = pt;
            ScreenToClient(hUnder, &ptClient);
            (void)PlatDropFiles(hUnder, {std::string(e.file)}, ptClient);
        }
    }
    SDL_free(e.file);
}

void PresMouseTo(const PRESWND& w, int x, int y)
{
    const POINT o = PresOrigin(w);
    const POINT pt{o.x + x, o.y + y};
    const POINT ptNow = InputCursorPos();
    if (pt.x != ptNow.x || pt.y != ptNow.y)
        InputMouseMove(pt.x, pt.y);
}

UINT PresButtonVk(Uint8 button)
{
    switch (button) {
    case SDL_BUTTON_LEFT: return VK_LBUTTON;
    case SDL_BUTTON_RIGHT: return VK_RBUTTON;
    case SDL_BUTTON_MIDDLE: return VK_MBUTTON;
    default: return 0;
    }
}

// Wheel turns in 120ths of a notch; fractions of a notch from smooth wheels add up.
void PresWheel(const SDL_MouseWheelEvent& e)
{
    static float s_fCarry = 0;
    float f = e.preciseY * WHEEL_DELTA;
    if (e.direction == SDL_MOUSEWHEEL_FLIPPED)
        f = -f;
    f += s_fCarry;
    const int n = static_cast<int>(std::trunc(f));
    s_fCarry = f - static_cast<float>(n);
    if (n != 0)
        InputMouseWheel(n);
}

// The desktop moved or resized its window: the program's window follows.
void PresFollowDesktop(PRESWND& w, int x, int y, int cx, int cy, UINT uFlags)
{
    RECT rcNow{};
    if (!GetWindowRect(w.hWnd, &rcNow))
        return;
    const int xWin = x - w.rcInset.left;
    const int yWin = y - w.rcInset.top;
    const int cxWin = cx + w.rcInset.left + w.rcInset.right;
    const int cyWin = cy + w.rcInset.top + w.rcInset.bottom;
    if ((uFlags & SWP_NOMOVE) == 0 && xWin == rcNow.left && yWin == rcNow.top)
        uFlags |= SWP_NOMOVE;
    if ((uFlags & SWP_NOSIZE) == 0 && cxWin == rcNow.right - rcNow.left && cyWin == rcNow.bottom - rcNow.top)
        uFlags |= SWP_NOSIZE;
    if ((uFlags & SWP_NOMOVE) != 0 && (uFlags & SWP_NOSIZE) != 0)
        return;
    SetWindowPos(w.hWnd, nullptr, xWin, yWin, cxWin, cyWin, uFlags | SWP_NOZORDER | SWP_NOACTIVATE);
}

void PresWindowEvent(const SDL_WindowEvent& e)
{
    PRESENTER& p = Pres();
    PRESWND* pw = PresFromSdlId(e.windowID);
    if (pw == nullptr)
        return;
    HWND hWnd = pw->hWnd;
    switch (e.event) {
    case SDL_WINDOWEVENT_SHOWN:
    case SDL_WINDOWEVENT_EXPOSED:
        pw->bNeedsFull = true;
        return;
    case SDL_WINDOWEVENT_MOVED:
        OffsetRect(&pw->rcShown, e.data1 - pw->rcShown.left, e.data2 - pw->rcShown.top);
        if (pw->nShowState != 1)
            PresFollowDesktop(*pw, e.data1, e.data2, 0, 0, SWP_NOSIZE);
        return;
    case SDL_WINDOWEVENT_SIZE_CHANGED:
        pw->rcShown.right = pw->rcShown.left + e.data1;
        pw->rcShown.bottom = pw->rcShown.top + e.data2;
        pw->bNeedsFull = true;
        if (pw->nShowState != 1)
            PresFollowDesktop(*pw, 0, 0, e.data1, e.data2, SWP_NOMOVE);
        return;
    // Minimising, maximising, restoring and closing on the desktop are the window's system
    // commands, posted so that the program's own loop runs them.
    case SDL_WINDOWEVENT_MINIMIZED:
        pw->nShowState = 1;
        if (!IsIconic(hWnd))
            PostMessageA(hWnd, WM_SYSCOMMAND, SC_MINIMIZE, 0);
        return;
    case SDL_WINDOWEVENT_MAXIMIZED:
        pw->nShowState = 2;
        if (!IsZoomed(hWnd))
            PostMessageA(hWnd, WM_SYSCOMMAND, SC_MAXIMIZE, 0);
        return;
    case SDL_WINDOWEVENT_RESTORED:
        pw->nShowState = 0;
        pw->bNeedsFull = true;
        if (IsIconic(hWnd) || IsZoomed(hWnd))
            PostMessageA(hWnd, WM_SYSCOMMAND, SC_RESTORE, 0);
        return;
    case SDL_WINDOWEVENT_CLOSE:
        PostMessageA(hWnd, WM_SYSCOMMAND, SC_CLOSE, 0);
        return;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
        PresSyncLockKeys();
        if (pw->bPopup || GetActiveWindow() == hWnd)
            return;
        p.hLastActive = hWnd;
        SetForegroundWindow(hWnd);
        return;
    case SDL_WINDOWEVENT_FOCUS_LOST:
        // Focus moving to another of our windows comes as its own gain right after.
        for (const SDL_Event& next : p.events)
            if (next.type == SDL_WINDOWEVENT && next.window.event == SDL_WINDOWEVENT_FOCUS_GAINED &&
                PresFromSdlId(next.window.windowID) != nullptr)
                return;
        if (GetActiveWindow() != hWnd)
            return;
        p.hLastActive = nullptr;
        SetActiveWindow(nullptr);
        return;
    default:
        return;
    }
}

}  // namespace

void PresSyncLockKeys()
{
    BYTE ab[256];
    if (!GetKeyboardState(ab))
        return;
    const SDL_Keymod mod = SDL_GetModState();
    const auto setToggle = [&ab](UINT vk, bool bOn) { ab[vk] = static_cast<BYTE>((ab[vk] & ~0x01) | (bOn ? 0x01 : 0)); };
    setToggle(VK_CAPITAL, (mod & KMOD_CAPS) != 0);
    setToggle(VK_NUMLOCK, (mod & KMOD_NUM) != 0);
    setToggle(VK_SCROLL, (mod & KMOD_SCROLL) != 0);
    SetKeyboardState(ab);
}

void PresHandleEvent(const SDL_Event& ev)
{
    switch (ev.type) {
    case SDL_KEYDOWN:
        PresKeyDown(ev.key);
        return;
    case SDL_KEYUP:
        PresKeyUp(ev.key);
        return;
    case SDL_TEXTINPUT:
        PresTextInput(ev.text.text);
        return;
    case SDL_TEXTEDITING:
        PresEditing(ev.edit.text, ev.edit.start);
        return;
    case SDL_TEXTEDITING_EXT:
        if (ev.editExt.text != nullptr) {
            PresEditing(ev.editExt.text, ev.editExt.start);
            SDL_free(ev.editExt.text);
        }
        return;
    case SDL_MOUSEMOTION:
        if (const PRESWND* pw = PresFromSdlId(ev.motion.windowID))
            PresMouseTo(*pw, ev.motion.x, ev.motion.y);
        return;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        const PRESWND* pw = PresFromSdlId(ev.button.windowID);
        const UINT uVk = PresButtonVk(ev.button.button);
        if (pw == nullptr || uVk == 0)
            return;
        PresMouseTo(*pw, ev.button.x, ev.button.y);
        InputMouseButton(uVk, ev.type == SDL_MOUSEBUTTONDOWN);
        return;
    }
    case SDL_MOUSEWHEEL:
        PresWheel(ev.wheel);
        return;
    case SDL_DROPTEXT:
    case SDL_DROPFILE:
        PresDrop(ev.drop);
        return;
    case SDL_WINDOWEVENT:
        PresWindowEvent(ev.window);
        return;
    default:
        return;
    }
}
