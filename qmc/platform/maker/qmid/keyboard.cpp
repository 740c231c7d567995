// keyboard.cpp: the menu library's keyboards and the accelerator step.
#include "platform/maker/qmid/keyboard.h"

#include "cmdnumbers.h"

#include <iterator>
#include <new>
#include <vector>

struct QMIDKEYBOARD {
    WORD wStore;
    WORD wResource;
    std::vector<QMIDKEY> keys;
};

namespace {

constexpr BYTE kS = kQmidKeyShift;
constexpr BYTE kC = kQmidKeyCtrl;

// The default keyboard: the editing keys, moves and their selecting forms with Shift, and the
// usual Ctrl shortcuts of a desktop word processor.
constexpr QMIDKEY kDefaultKeys[] = {
    {VK_RETURN, 0, kCmdEnterKey},
    {VK_TAB, 0, kCmdTabKey},
    {VK_TAB, kS, kCmdBackTab},
    {VK_BACK, 0, kCmdDeleteCharPrevious},
    {VK_BACK, kC, kCmdDeleteWord},
    {VK_DELETE, 0, kCmdDeleteCharNext},
    {VK_DELETE, kC, kCmdDeleteToEndOfLine},
    {VK_DELETE, kS, kCmdEditCut},
    {VK_INSERT, kC, kCmdEditCopy},
    {VK_INSERT, kS, kCmdEditPaste},
    {VK_LEFT, 0, kCmdPosCharPrevious},
    {VK_RIGHT, 0, kCmdPosCharNext},
    {VK_UP, 0, kCmdPosLineUp},
    {VK_DOWN, 0, kCmdPosLineDown},
    {VK_LEFT, kS, kCmdSelectCharPrevious},
    {VK_RIGHT, kS, kCmdSelectCharNext},
    {VK_UP, kS, kCmdSelectLineUp},
    {VK_DOWN, kS, kCmdSelectLineDown},
    {VK_LEFT, kC, kCmdPosWordPrevious},
    {VK_RIGHT, kC, kCmdPosWordNext},
    {VK_UP, kC, kCmdPosParagraphPrevious},
    {VK_DOWN, kC, kCmdPosParagraphNext},
    {VK_LEFT, kC | kS, kCmdSelectWordPrevious},
    {VK_RIGHT, kC | kS, kCmdSelectWordNext},
    {VK_UP, kC | kS, kCmdSelectParagraphPrevious},
    {VK_DOWN, kC | kS, kCmdSelectParagraphNext},
    {VK_HOME, 0, kCmdPosLineBeg},
    {VK_END, 0, kCmdPosLineEnd},
    {VK_HOME, kS, kCmdSelectLineBegin},
    {VK_END, kS, kCmdSelectLineEnd},
    {VK_HOME, kC, kCmdPosDocTop},
    {VK_END, kC, kCmdPosDocBottom},
    {VK_HOME, kC | kS, kCmdSelectDocTop},
    {VK_END, kC | kS, kCmdSelectDocBottom},
    {VK_PRIOR, 0, kCmdPosScreenUp},
    {VK_NEXT, 0, kCmdPosScreenDown},
    {VK_PRIOR, kS, kCmdSelectScreenUp},
    {VK_NEXT, kS, kCmdSelectScreenDown},
    {'Z', kC, kCmdUndo},
    {'Y', kC, kCmdRedo},
    {'B', kC, kCmdBoldKey},
    {'I', kC, kCmdFontItalicToggle},
    {'U', kC, kCmdFontUnderlineToggle},
    {'C', kC, kCmdEditCopy},
    {'X', kC, kCmdEditCut},
    {'V', kC, kCmdEditPaste},
    {'A', kC, kCmdSelectAll},
    {'N', kC, kCmdFileNew},
    {'O', kC, kCmdFileOpenDlg},
    {'S', kC, kCmdFileSave},
    {'P', kC, kCmdPrintDlg},
};

bool KeyDown(int nVirtualKey)
{
    return (GetKeyState(nVirtualKey) & 0x8000) != 0;
}

}  // namespace

HQMIDKEYBOARD QmidKeyboardLoad(WORD wStore, WORD wResource, DWORD /*dwReserved*/, WORD /*wContext*/)
{
    // FIXME: keyboards kept in templates come with the templates' data stores.
    if (wStore != 0 || wResource != kQmidDefaultKeyboard)
        return nullptr;
    auto* p = new (std::nothrow) QMIDKEYBOARD{wStore, wResource, {}};
    if (p == nullptr)
        return nullptr;
    p->keys.assign(std::begin(kDefaultKeys), std::end(kDefaultKeys));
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
    delete hKeyboard;
}

WORD QmidKeyboardCommandOf(HQMIDKEYBOARD hKeyboard, BYTE bVirtualKey, BYTE bShift)
{
    if (hKeyboard == nullptr)
        return 0;
    for (const QMIDKEY& k : hKeyboard->keys) {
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
    SendMessageA(hWnd, WM_COMMAND, MAKEWPARAM(wCommand, 1), 0);
    return TRUE;
}
