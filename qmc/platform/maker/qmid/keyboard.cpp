// keyboard.cpp: the menu library's keyboards and the accelerator step.
#include "platform/maker/qmid/keyboard.h"

#include <iterator>
#include <new>
#include <vector>

struct QMIDKEYBOARD {
    WORD wStore;
    WORD wResource;
    std::vector<QMIDKEY> keys;
};

namespace {

// Command numbers the default keyboard binds (the command table's names in the comments).
enum : WORD {
    kKbUndo = 0x00F3,                  // Undo
    kKbRedo = 0x037A,                  // Redo
    kKbDeleteWord = 0x0048,            // DeleteWord
    kKbDeleteToEndOfLine = 0x0049,     // DeleteToEndOfLine
    kKbFileOpenDlg = 0x80DF,
    kKbEditCut = 0x8106,
    kKbEditCopy = 0x8107,
    kKbEditPaste = 0x8108,
    kKbBackTab = 0x810A,
    kKbDeleteCharNext = 0x811B,
    kKbDeleteCharPrevious = 0x8126,
    kKbSelectAll = 0x8138,
    kKbFileNew = 0x814D,
    kKbFileSave = 0x814E,
    kKbPosScreenUp = 0x815E,
    kKbPosScreenDown = 0x815F,
    kKbTabKey = 0x8195,
    kKbEnterKey = 0x8199,
    kKbSelectScreenDown = 0x819A,
    kKbSelectDocBottom = 0x81A0,
    kKbPosCharPrevious = 0x81A5,
    kKbSelectCharPrevious = 0x81A6,
    kKbSelectWordPrevious = 0x81A8,
    kKbSelectLineUp = 0x81A9,
    kKbSelectParagraphPrevious = 0x81AB,
    kKbPosCharNext = 0x81AC,
    kKbSelectCharNext = 0x81AD,
    kKbSelectWordNext = 0x81AF,
    kKbSelectLineDown = 0x81B0,
    kKbSelectParagraphNext = 0x81B2,
    kKbPosLineUp = 0x81B8,
    kKbSelectScreenUp = 0x81B9,
    kKbPosLineDown = 0x81C4,
    kKbPosDocBottom = 0x81D4,
    kKbPosParagraphNext = 0x81D9,
    kKbPosParagraphPrevious = 0x81DD,
    kKbPosWordNext = 0x81E2,
    kKbPosWordPrevious = 0x81F2,
    kKbBoldKey = 0x821F,
    kKbFontUnderlineToggle = 0x8220,
    kKbFontItalicToggle = 0x8222,
    kKbPosLineBeg = 0x822C,
    kKbSelectLineBegin = 0x822D,
    kKbPosLineEnd = 0x822E,
    kKbSelectLineEnd = 0x822F,
    kKbPosDocTop = 0x8230,
    kKbSelectDocTop = 0x8231,
    kKbPrintDlg = 0x84D6,
};

constexpr BYTE kS = kQmidKeyShift;
constexpr BYTE kC = kQmidKeyCtrl;

// The default keyboard: the editing keys, moves and their selecting forms with Shift, and the
// usual Ctrl shortcuts of a desktop word processor.
constexpr QMIDKEY kDefaultKeys[] = {
    {VK_RETURN, 0, kKbEnterKey},
    {VK_TAB, 0, kKbTabKey},
    {VK_TAB, kS, kKbBackTab},
    {VK_BACK, 0, kKbDeleteCharPrevious},
    {VK_BACK, kC, kKbDeleteWord},
    {VK_DELETE, 0, kKbDeleteCharNext},
    {VK_DELETE, kC, kKbDeleteToEndOfLine},
    {VK_DELETE, kS, kKbEditCut},
    {VK_INSERT, kC, kKbEditCopy},
    {VK_INSERT, kS, kKbEditPaste},
    {VK_LEFT, 0, kKbPosCharPrevious},
    {VK_RIGHT, 0, kKbPosCharNext},
    {VK_UP, 0, kKbPosLineUp},
    {VK_DOWN, 0, kKbPosLineDown},
    {VK_LEFT, kS, kKbSelectCharPrevious},
    {VK_RIGHT, kS, kKbSelectCharNext},
    {VK_UP, kS, kKbSelectLineUp},
    {VK_DOWN, kS, kKbSelectLineDown},
    {VK_LEFT, kC, kKbPosWordPrevious},
    {VK_RIGHT, kC, kKbPosWordNext},
    {VK_UP, kC, kKbPosParagraphPrevious},
    {VK_DOWN, kC, kKbPosParagraphNext},
    {VK_LEFT, kC | kS, kKbSelectWordPrevious},
    {VK_RIGHT, kC | kS, kKbSelectWordNext},
    {VK_UP, kC | kS, kKbSelectParagraphPrevious},
    {VK_DOWN, kC | kS, kKbSelectParagraphNext},
    {VK_HOME, 0, kKbPosLineBeg},
    {VK_END, 0, kKbPosLineEnd},
    {VK_HOME, kS, kKbSelectLineBegin},
    {VK_END, kS, kKbSelectLineEnd},
    {VK_HOME, kC, kKbPosDocTop},
    {VK_END, kC, kKbPosDocBottom},
    {VK_HOME, kC | kS, kKbSelectDocTop},
    {VK_END, kC | kS, kKbSelectDocBottom},
    {VK_PRIOR, 0, kKbPosScreenUp},
    {VK_NEXT, 0, kKbPosScreenDown},
    {VK_PRIOR, kS, kKbSelectScreenUp},
    {VK_NEXT, kS, kKbSelectScreenDown},
    {'Z', kC, kKbUndo},
    {'Y', kC, kKbRedo},
    {'B', kC, kKbBoldKey},
    {'I', kC, kKbFontItalicToggle},
    {'U', kC, kKbFontUnderlineToggle},
    {'C', kC, kKbEditCopy},
    {'X', kC, kKbEditCut},
    {'V', kC, kKbEditPaste},
    {'A', kC, kKbSelectAll},
    {'N', kC, kKbFileNew},
    {'O', kC, kKbFileOpenDlg},
    {'S', kC, kKbFileSave},
    {'P', kC, kKbPrintDlg},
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
