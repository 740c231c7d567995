// keyboard.cpp: the menu library's keyboards and the accelerator step.
#include "platform/maker/qmid/keyboard.h"

#include "platform/maker/qmid/internal.h"
#include "platform/maker/qmid/resources.h"
#include "platform/maker/wres/reskeys.h"
#include "platform/maker/wres/wres.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <new>
#include <string>
#include <vector>

// Holds shortcut tables as heap records and searches them both ways: from a command to its key,
// for menu texts, and from a key press to its command, for the accelerator step. Both searches run
// in table order, so the first match wins. Loading makes a keyboard current, creating one does
// not, and the lookups that take no handle use the current one. The caller owns each handle until
// QmidKeyboardDestroy.
struct QMIDKEYBOARD {
    WORD wStore;
    WORD wResource;
    std::vector<QMIDKEY> keys;
};

namespace {

// The keyboard the menus' shortcut texts and the keyboard lookups answer from: the last one
// loaded that is still alive.
HQMIDKEYBOARD g_hQmidCurrentKeyboard = nullptr;

bool KeyDown(int nVirtualKey)
{
    // The high bit means the key is down; the low bit is the toggle state and must not count.
    return (GetKeyState(nVirtualKey) & 0x8000) != 0;
}

}  // namespace

HQMIDKEYBOARD QmidKeyboardLoad(WORD wStore, WORD wResource, DWORD /*dwReserved*/, WORD /*wContext*/)
{
    std::vector<BYTE> data;
    if (!QmidResourceData(wStore, kQmidResKeyboard, wResource, data))
        return nullptr;
    std::vector<RESKEY> keys;
    std::string strError;
    if (!ResDecodeKeyboard(data.data(), data.size(), keys, strError)) {
        std::fprintf(stderr, "quillmark: keyboard resource %u of store %u refused: %s\n", unsigned(wResource),
                     unsigned(wStore), strError.c_str());
        return nullptr;
    }
    auto* p = new (std::nothrow) QMIDKEYBOARD{wStore, wResource, {}};
    if (p == nullptr)
        return nullptr;
    for (const RESKEY& k : keys)
        p->keys.push_back(QMIDKEY{k.bVirtualKey, k.bShift, k.wCommand});
    // Reached only after a full decode, so a refused resource leaves the previous keyboard
    // current.
    g_hQmidCurrentKeyboard = p;
    return p;
}

HQMIDKEYBOARD QmidKeyboardCreate(const QMIDKEY* pKeys, UINT cKeys)
{
    auto* p = new (std::nothrow) QMIDKEYBOARD{0, 0, {}};
    if (p == nullptr)
        return nullptr;
    if (pKeys != nullptr)
        p->keys.assign(pKeys, pKeys + cKeys);
    return p;
}

void QmidKeyboardDestroy(HQMIDKEYBOARD hKeyboard)
{
    if (hKeyboard == g_hQmidCurrentKeyboard)
        g_hQmidCurrentKeyboard = nullptr;
    // Must come before the delete, or menus would keep a pointer to a freed record.
    QmidMenusForgetKeyboard(hKeyboard);
    delete hKeyboard;
}

HQMIDKEYBOARD QmidKeyboardCurrent()
{
    return g_hQmidCurrentKeyboard;
}

int QmidKeyboardFindCommand(HQMIDKEYBOARD hKeyboard, WORD wCommand)
{
    if (hKeyboard == nullptr || wCommand == 0)
        return -1;
    for (size_t i = 0; i < hKeyboard->keys.size(); ++i) {
        if (hKeyboard->keys[i].wCommand == wCommand)
            return int(i);
    }
    return -1;
}

std::string QmidKeyboardKeyText(HQMIDKEYBOARD hKeyboard, int iKey)
{
    // A -1 from QmidKeyboardFindCommand may be passed straight in and gives an empty text.
    if (hKeyboard == nullptr || iKey < 0 || size_t(iKey) >= hKeyboard->keys.size())
        return {};
    const QMIDKEY& k = hKeyboard->keys[size_t(iKey)];
    return ResKeyName(k.bVirtualKey, k.bShift);
}

int QmidKeyboardMenuIndexFind(WORD wNumber)
{
    return QmidKeyboardFindCommand(g_hQmidCurrentKeyboard, wNumber);
}

int QmidKeyboardAccelBuildText(int iKey, char* pszBuffer, int cchMax)
{
    if (pszBuffer == nullptr || cchMax <= 0)
        return 0;
    const std::string str = QmidKeyboardKeyText(g_hQmidCurrentKeyboard, iKey);
    // One place is kept for the terminator: with cchMax 5, "Ctrl+S" is cut to "Ctrl" and 4 is
    // returned.
    const size_t cch = std::min(str.size(), size_t(cchMax - 1));
    std::memcpy(pszBuffer, str.data(), cch);
    pszBuffer[cch] = '\0';
    return int(cch);
}

WORD QmidKeyboardCommandOf(HQMIDKEYBOARD hKeyboard, BYTE bVirtualKey, BYTE bShift)
{
    if (hKeyboard == nullptr)
        return 0;
    for (const QMIDKEY& k : hKeyboard->keys) {
        // The shift state must match exactly: with Ctrl and Shift down (0x03), a key bound with
        // Ctrl alone (0x02) is passed over.
        if (k.bVirtualKey == bVirtualKey && k.bShift == bShift)
            return k.wCommand;
    }
    return 0;
}

BOOL QmidTranslateAccelerator(HWND hWnd, HQMIDKEYBOARD hKeyboard, const MSG* pMsg)
{
    if (hWnd == nullptr || hKeyboard == nullptr || pMsg == nullptr)
        return FALSE;
    if (pMsg->message != WM_KEYDOWN && pMsg->message != WM_SYSKEYDOWN)
        return FALSE;
    // The key is narrowed to a BYTE below; without this test 0x153 would pass for 0x53.
    if (pMsg->wParam > 0xFF)
        return FALSE;
    BYTE bShift = 0;
    if (KeyDown(VK_SHIFT))
        bShift |= kQmidKeyShift;
    if (KeyDown(VK_CONTROL))
        bShift |= kQmidKeyCtrl;
    if (KeyDown(VK_MENU))
        bShift |= kQmidKeyAlt;
    const WORD wCommand = QmidKeyboardCommandOf(hKeyboard, BYTE(pMsg->wParam), bShift);
    if (wCommand == 0)
        return FALSE;
    // SendMessageA returns only after the window has handled the command, so hKeyboard is not used
    // again afterwards.
    SendMessageA(hWnd, WM_COMMAND, MAKEWPARAM(wCommand, 1), 0);
    return TRUE;
}
