// itemcmds.cpp: keyboard and menu choice by name, the reset of a document's choices, and the
// toolbar item commands.
#include "bars/itemcmds.h"

#include "bars/bartable.h"
#include "bars/keyboards.h"
#include "bars/menus.h"
#include "cmdnumbers.h"
#include "core/app.h"
#include "core/catalogue.h"
#include "core/token.h"
#include "core/tokdispatch.h"
#include "engine/docslots.h"
#include "files/templatestores.h"
#include "format/cmdseams.h"
#include "frame/appbar/statusarea.h"
#include "frame/seams.h"
#include "platform/maker/qmid/barwnd/barwnd.h"
#include "platform/maker/qmid/qmid.h"
#include "platform/maker/qmid/qmidmenu.h"
#include "platform/maker/qmid/resources.h"
#include "platform/maker/qmid/usertheta.h"
#include "platform/maker/wds/datastore.h"
#include "platform/maker/wmac/wmacimport.h"
#include "platform/maker/whlp/whlp.h"
#include "platform/maker/wres/wres.h"
#include "platform/win/atom.h"
#include "platform/win/menu.h"
#include "platform/win/winuser.h"

#include <new>
#include <optional>
#include <vector>
#include <string>

namespace {

// ResetKeyboardMenu stores this in place of a resource identifier to clear a context's choice
// before it looks for same-named resources.
constexpr WORD kNoAssociation = 0xFFFE;
constexpr WORD kContexts = 5;
constexpr WORD kDocumentMenu = 24;
constexpr WORD kEquationMenu = 3;
constexpr WORD kDefaultKeyboard = 262;
constexpr int kStatusBoxKeyboardKind = 11;
// The end-of-bar offset and the gap share one value but do not collide: ButtonBarAddItem sends the
// offset in the high word of lParam and the gap as the command in wParam.
constexpr WORD kEndOfBar = 0xFFFF;
constexpr WORD kGap = 0xFFFF;
constexpr DWORD kHiddenBarStyle = 0x407;
constexpr DWORD kToolbarKind = 0xE8;
// These two tell DeleteItem how to read its first argument: 5 takes it as a position on the bar, 6
// as a command number.
constexpr int kDeleteByPlace = 5;
constexpr int kDeleteByItemId = 6;
constexpr size_t kNameChars = 64;

WORD SlotStore(int iSlot)
{
    // The index is not checked here, so a caller passes a slot constant or an index it has already
    // compared with kEngDocSlots.
    return EngDocSlotTable()[iSlot].wDataStore;
}

WORD ActiveDocumentStore()
{
    const DWORD iSlot = FmtCurrentWindowDocSlot();
    // The slot is compared as an unsigned number, so a negative one turns into a large value and
    // fails the same test as one past the table. Both answer store 0.
    return iSlot < DWORD(kEngDocSlots) ? SlotStore(int(iSlot)) : 0;
}

// The store a change of the current menu is saved to: the menu's own template, the active
// document's for the program's own menu.
WORD CurrentMenuStore()
{
    return g_barMenu.wStore != kQmidProgramResources ? g_barMenu.wStore : ActiveDocumentStore();
}

// Template: 1 the personal template, 2 the shared one, anything else the active document's.
WORD TemplateStore(const CQMToken& tok, UINT i)
{
    // A missing or unset cell reads as 0 and so falls through to the active document's store.
    const LONG l = tok.HasParam(i) && tok.Param(i).IsSet() ? tok.ParamValue(i) : 0;
    if (l == 1)
        return SlotStore(kEngSlotDefault);
    if (l == 2)
        return SlotStore(kEngSlotAdditional);
    return ActiveDocumentStore();
}

const WCHAR16* StringCell(const CQMToken& tok, UINT i)
{
    // Null covers both a missing cell and one that is not a string. Callers that must tell the two
    // apart pair this with Present: present but null here means the wrong type.
    if (!tok.HasParam(i) || !tok.ParamIsString(i))
        return nullptr;
    return static_cast<const WCHAR16*>(tok.ParamPointer(i));
}

bool Present(const CQMToken& tok, UINT i)
{
    return tok.HasParam(i) && tok.Param(i).IsSet();
}

bool SameName(const WCHAR16* a, const WCHAR16* b)
{
    // Stops at the first difference or at the end of a, so the final comparison is true only when
    // both strings ended together. "AB" against "ABC" stops at 0 against C and is different. Case
    // counts, and neither pointer may be null.
    for (; *a != 0 && *a == *b; ++a, ++b) {
    }
    return *a == *b;
}

// The choice commands: one name and an optional integer.
int SelectByNameCommand(CQMToken* pToken, WORD wType)
{
    CQMToken& tok = *pToken;
    const WCHAR16* pwzName = StringCell(tok, 0);
    if (tok.m_cParams > 2 || pwzName == nullptr)
        return kTokBadParam;
    // The status box is refreshed before the keyboard is looked up, so this happens even when the
    // name turns out not to exist.
    if (wType == kQmidResKeyboard)
        (void)DspRefreshStatusBox(kStatusBoxKeyboardKind);
    // Only an explicit 0 in the second cell picks the personal template. A one-cell call, an unset
    // cell or any other number uses the active document's store.
    const bool bPersonal = tok.m_cParams == 2 && Present(tok, 1) && tok.ParamValue(1) == 0;
    const WORD wSource = bPersonal ? SlotStore(kEngSlotDefault) : ActiveDocumentStore();
    return BarSelectByName(wSource, pwzName, wType);
}

// Associates every resource of the document's store named as the program's resource wProgram
// with the context.
void AssociateSameName(WORD wDoc, WORD wType, WORD wProgram, int nKind, WORD wContext)
{
    WCHAR16 awProgram[kNameChars] = {};
    if (!QmidResourceName(0, wType, wProgram, awProgram, int(kNameChars)))
        return;
    WCHAR16 awName[kNameChars] = {};
    // The walk goes on after a match, so several resources of the same name in the store are each
    // associated with the context. The name buffer is refilled by each step and compared with the
    // program's name, which was fetched once above.
    for (WORD wId = QmidResFindFirst(wDoc, wType, awName, int(kNameChars)); wId != kQmidResNone;
         wId = QmidResFindNext(wDoc, wType, wId, awName, int(kNameChars))) {
        if (SameName(awName, awProgram))
            (void)FilSetAssociation(wDoc, nKind, wId, wContext);
    }
}

// The bar a toolbar item command works on: the open toolbar of that name when the store is the
// active document's, else a hidden bar made for the store's bar of that name.
class CItemBar {
public:
    CItemBar(WORD wStore, const WCHAR16* pwzName) : m_wStore(wStore), m_pwzName(pwzName)
    {
        // Open toolbars are searched only for the active document's store, so a change to another
        // template's bar does not touch a bar on screen even if the names agree. A slot counts
        // when its bar was created, not released and still has a window.
        if (wStore == ActiveDocumentStore()) {
            for (int i = 0; i < kBarToolbarSlots; ++i) {
                BARINFO& b = BarTable().aBars[i];
                if (b.fCreated != 0 && b.fReleased == 0 && b.hWnd != nullptr && b.wStore == wStore &&
                    SameName(b.szName, pwzName)) {
                    m_pBar = BarWindowObject(&b);
                    m_hWnd = b.hWnd;
                    // A matching slot without a window object does not end the search. If no later
                    // slot matches either, a hidden bar is made instead.
                    m_bOpen = m_pBar != nullptr;
                    if (m_bOpen)
                        return;
                }
            }
        }
        CreateHidden();
    }
    ~CItemBar()
    {
        // An open bar is borrowed and must outlive this object, so nothing is released for it. For
        // a hidden bar m_pBar is the same pointer as m_hidden.pBar, which is why it is released
        // once, through m_hidden.
        if (m_bOpen)
            return;
        if (m_hidden.pInit != nullptr)
            m_hidden.pInit->Release();
        if (m_hidden.pBar != nullptr)
            m_hidden.pBar->Release();
    }
    // Copying is ruled out because two copies would release the same hidden bar twice.
    CItemBar(const CItemBar&) = delete;
    CItemBar& operator=(const CItemBar&) = delete;

    [[nodiscard]] IBarWindow* Bar() const { return m_pBar; }
    [[nodiscard]] HWND Window() const { return m_hWnd; }
    [[nodiscard]] bool Open() const { return m_bOpen; }
    // Saves the bar to the store; a hidden bar's style is set again so that it stays hidden.
    bool Save()
    {
        WORD wResource = 0;
        // The answer to the caller rests on this call alone; the style or layout calls that follow
        // do not change it.
        const bool bSaved = m_pBar->SaveBar(m_wStore, m_pwzName, &wResource) == S_OK;
        if (!m_bOpen) {
            DWORD dwStyle = 0;
            (void)m_pBar->GetStyle(&dwStyle);
            (void)m_pBar->SetStyle(dwStyle, 0);
        } else {
            (void)m_pBar->Recalc();
        }
        return bSaved;
    }

private:
    void CreateHidden()
    {
        BARCREATE c;
        c.wStore = m_wStore;
        c.hWndNotify = g_hWndMain;
        c.hWndParent = g_hWndMain;
        c.pwszCaption = m_pwzName;
        c.dwKind = kToolbarKind;
        // The bar is made with the hidden style and then hidden again through Show below, because
        // it exists just to be changed and saved, not to be seen.
        c.dwStyle = kHiddenBarStyle;
        c.pszClass = "Invisible";
        c.adwConstants[0] = 2;
        c.adwConstants[1] = 2;
        c.adwConstants[2] = 1;
        c.adwConstants[3] = 1;
        HWND hWnd = nullptr;
        // On failure m_pBar stays null, which is what the commands test through Bar(). Whatever
        // was put into m_hidden before the failure is still released by the destructor.
        if (BarObjectCreate(&m_hidden, &c, &hWnd) != S_OK || hWnd == nullptr)
            return;
        m_pBar = m_hidden.pBar;
        (void)m_pBar->Show(SW_HIDE, 0);
        (void)m_pBar->GetWindow(&m_hWnd);
    }

    WORD m_wStore;
    // The pointer is kept without copying the text, and Save uses it again, so the string has to
    // live as long as this object.
    const WCHAR16* m_pwzName;
    IBarWindow* m_pBar = nullptr;
    HWND m_hWnd = nullptr;
    bool m_bOpen = false;
    BAROBJECT m_hidden;
};

// Keeps the token's result and the return value in step: 1 with 0 when done, 0 with kTokFailed
// when not. Bad-parameter returns go around it and leave the result cell alone.
int Finish(CQMToken* pToken, bool bDone)
{
    pToken->SetResult(kTokResultTypeA, bDone ? 1 : 0);
    return bDone ? 0 : kTokFailed;
}

// The pop-up a command names in its first cell: 0 with *puSubMenu, -95 or -96.
int SubMenuOf(const CQMToken& tok, UINT* puSubMenu)
{
    const WCHAR16* pwzMenu = StringCell(tok, 0);
    if (pwzMenu == nullptr)
        return kTokBadParam;
    WORD w = 0;
    const int n = BarItemCommandFromName(pwzMenu, &w);
    // Only kTokFailed, a well-formed name that is no command, leads on to the user's own pop-ups.
    // A malformed name such as "#12x" comes back as kTokBadParam and is passed on by the last
    // branch.
    if (n == kTokFailed) {
        // A pop-up the user made is named by its user item, as given or by its internal name.
        const WORD wStore = CurrentMenuStore();
        WORD wId = WdsGetID(wStore, kQmidResUserItem, pwzMenu, -1);
        if (wId == kWdsNoId) {
            const std::u16string name = QmidThetaInternalName(pwzMenu);
            if (!name.empty())
                wId = WdsGetID(wStore, kQmidResUserItem, reinterpret_cast<const WCHAR16*>(name.c_str()), -1);
        }
        // The user item's identifier is turned into its command number, which is how a pop-up made
        // by MenuAddSubMenu can be named as the target of a later command.
        w = QmidUserThetaCommandOf(wStore, wId);
        if (w == kQmidNoUserCommand)
            return kTokFailed;
    } else if (n != 0) {
        return n;
    }
    *puSubMenu = w;
    return 0;
}

// An editable copy of the current menu, changed by the caller, then saved to the menu's
// template (the active document's when the menu is the program's own), associated there with
// the context and put in force again.
class CMenuEdit {
public:
    // Without a menu in force, or when loading fails, Copy() stays null, and callers must test it
    // before they change or save anything. Since the work is done on a copy, leaving without Save
    // discards the changes and the menu in force is untouched.
    CMenuEdit()
    {
        if (g_barMenu.hMenu != nullptr)
            m_hCopy = QmidMenuLoad(g_barMenu.wStore, g_barMenu.wResource, kQmidMenuEditable, nullptr,
                                   g_barMenu.wContext);
    }
    ~CMenuEdit()
    {
        if (m_hCopy != nullptr)
            (void)QmidMenuDestroy(m_hCopy);
    }
    CMenuEdit(const CMenuEdit&) = delete;
    CMenuEdit& operator=(const CMenuEdit&) = delete;

    [[nodiscard]] HQMIDMENU Copy() const { return m_hCopy; }
    bool Save()
    {
        // The store and context are read before the menu in force is reset below. CurrentMenuStore
        // looks at g_barMenu.wStore, so asking it after the reset would give the active document's
        // store instead of the menu's own template.
        const WORD wStore = CurrentMenuStore();
        const WORD wContext = g_barMenu.wContext;
        WORD wId = kQmidResNone;
        // The program's own resources are refused as a target. The copy keeps the name of the menu
        // in force, and wId receives the identifier that the association needs.
        if (wStore == kQmidProgramResources || !QmidMenuSave(m_hCopy, wStore, g_barMenu.awName, &wId))
            return false;
        (void)FilSetAssociation(wStore, kQmidAssocMenu, wId, wContext);
        // The menu in force is forgotten so that the choice loads the saved one.
        g_barMenu.wStore = kQmidProgramResources;
        g_barMenu.wResource = kQmidResNone;
        (void)BarSelectMenu(wContext);
        if (g_hWndMain != nullptr)
            DrawMenuBar(g_hWndMain);
        return true;
    }

private:
    HQMIDMENU m_hCopy = nullptr;
};

// Inserts the item on the pop-up the first cell names, at the place of cell iOffsetCell, in a
// copy of the current menu that is then saved. A new pop-up (kQmidItemPopup) is made here.
int AddToMenu(CQMToken* pToken, DWORD dwFlags, UINT uCommand, const char* pszText, UINT iOffsetCell)
{
    CQMToken& tok = *pToken;
    UINT uSubMenu = 0;
    // A bad parameter is returned as it is, while every other failure is reported through Finish
    // with result 0.
    if (const int n = SubMenuOf(tok, &uSubMenu); n != 0)
        return n == kTokBadParam ? n : Finish(pToken, false);
    // 0xFFFF stands for no place given and is handed to the insert as the position.
    const UINT uPlace = Present(tok, iOffsetCell) ? UINT(tok.ParamValue(iOffsetCell)) : 0xFFFFu;
    CMenuEdit edit;
    // A negative count is taken to mean that the copy has no such pop-up, so the insert is not
    // tried.
    if (edit.Copy() == nullptr || QmidMenuGetCount(edit.Copy(), uSubMenu) < 0)
        return Finish(pToken, false);
    HMENU hPopup = (dwFlags & kQmidItemPopup) != 0 ? QmidMenuCreatePopup(edit.Copy()) : nullptr;
    if ((dwFlags & kQmidItemPopup) != 0 && hPopup == nullptr)
        return Finish(pToken, false);
    if (!QmidMenuItemInsert(edit.Copy(), uSubMenu, dwFlags | kQmidItemByPosition, uPlace, uCommand, 0, pszText,
                            hPopup)) {
        // Until the insert succeeds the new pop-up belongs to this function and has to be
        // destroyed here. Afterwards it is part of the copy and is left alone.
        if (hPopup != nullptr)
            DestroyMenu(hPopup);
        return Finish(pToken, false);
    }
    return Finish(pToken, edit.Save());
}

// Declared ahead because CNewUserItem's constructor calls it before its definition.
std::string Narrow(const WCHAR16* pwz);

// A user item kept in wStore for the time of a change: dropped again unless the change is kept.
// A macro item (kind 2) plays the macro file its data names, which is first imported into the
// store; an item whose macro cannot be imported is not made.
class CNewUserItem {
public:
    CNewUserItem(WORD wStore, WORD wKind, const WCHAR16* pwzText, const WCHAR16* pwzHint, const WCHAR16* pwzData)
        : m_wStore(wStore)
    {
        if (QMIDTHETAITEM* pItem = QmidThetaCreate(wKind, pwzText, pwzHint, pwzData); pItem != nullptr) {
            // The import is tried for macros alone and has to succeed before the item is added to
            // the store. A failure leaves m_wCommand at kQmidNoUserCommand, which Made() reports.
            if (wKind != kQmidThetaMacro ||
                WmacMacroImport(wStore, Narrow(pwzData).c_str(), kWmacImportForItem, pItem) != kWmacImportFailed)
                m_wCommand = QmidUserThetaAdd(wStore, pItem);
            // The item built in memory is a working object and is destroyed whether or not it was
            // added. What remains is the command number.
            QmidThetaDestroy(pItem);
        }
    }
    ~CNewUserItem()
    {
        WORD wStore = 0;
        WORD wId = 0;
        // This is the undo for a change that did not go through: the command number is traced back
        // to its store and identifier, and that entry is deleted. Callers therefore call Keep only
        // once the menu or bar holding the item has been saved.
        if (!m_bKept && QmidUserThetaWhere(m_wCommand, &wStore, &wId))
            (void)WdsDelete(wStore, wId);
    }
    CNewUserItem(const CNewUserItem&) = delete;
    CNewUserItem& operator=(const CNewUserItem&) = delete;

    [[nodiscard]] WORD Command() const { return m_wCommand; }
    [[nodiscard]] bool Made() const { return m_wCommand != kQmidNoUserCommand; }
    void Keep() { m_bKept = true; }

private:
    WORD m_wStore;
    WORD m_wCommand = kQmidNoUserCommand;
    bool m_bKept = false;
};

std::string Narrow(const WCHAR16* pwz)
{
    std::string str;
    // Each character from 0x80 up becomes a question mark, so the length in code units stays the
    // same. A null pointer gives an empty string.
    for (; pwz != nullptr && *pwz != 0; ++pwz)
        str += *pwz < 0x80 ? static_cast<char>(*pwz) : '?';
    return str;
}

// The file name of a path (after its last slash or backslash) in lower case.
std::u16string LowerFileName(const WCHAR16* pwzPath)
{
    std::u16string name;
    for (const WCHAR16* p = pwzPath; p != nullptr && *p != 0; ++p) {
        // Clearing at each separator leaves just the last part: "C:\Macros\Hello.WCM" ends as
        // "hello.wcm". A path ending in a separator, or a null pointer, gives an empty name.
        // Letters outside A to Z keep their case.
        if (*p == '/' || *p == '\\')
            name.clear();
        else
            name += char16_t(*p >= 'A' && *p <= 'Z' ? *p + ('a' - 'A') : *p);
    }
    return name;
}

// MenuAddScript, MenuAddMacro and MenuAddProgram: Menu, Name, the script, macro file or program
// (cell 2), Hint, Offset.
// The user item goes to the store the menu is saved to, and is dropped when the menu is not.
// MenuAddSubMenu: Menu, Name, Hint, Offset: a submenu item (kind 4) whose command is the new
// pop-up's identifier.
int AddUserItemToMenu(CQMToken* pToken, WORD wKind)
{
    CQMToken& tok = *pToken;
    const bool bSubMenu = wKind == kQmidThetaSubMenu;
    // A submenu has no data cell, so its hint is cell 2 and its offset cell 3; for the other kinds
    // they are cells 3 and 4. The offset is passed on below as iHint + 1.
    const UINT iHint = bSubMenu ? 2 : 3;
    const WCHAR16* pwzName = StringCell(tok, 1);
    const WCHAR16* pwzData = bSubMenu ? nullptr : StringCell(tok, 2);
    if (StringCell(tok, 0) == nullptr || pwzName == nullptr || (!bSubMenu && pwzData == nullptr) ||
        (Present(tok, iHint) && StringCell(tok, iHint) == nullptr))
        return kTokBadParam;
    // Tested before the user item is made, so that nothing is written to the store when there is
    // no menu to add it to.
    if (g_barMenu.hMenu == nullptr)
        return Finish(pToken, false);
    // The item comes first because the menu entry carries its command number. If AddToMenu then
    // fails, the destructor takes the item out of the store again.
    CNewUserItem item(CurrentMenuStore(), wKind, pwzName, StringCell(tok, iHint), pwzData);
    if (!item.Made())
        return Finish(pToken, false);
    const int n = AddToMenu(pToken, bSubMenu ? kQmidItemPopup : kQmidItemCommand, item.Command(),
                            Narrow(pwzName).c_str(), iHint + 1);
    if (n == 0)
        item.Keep();
    return n;
}

}  // namespace

// Accepts "#" with a decimal command number, or a command's name. *pwCommand is written only when
// 0 is answered, so callers that start it at 0 can read 0 as not found. kTokBadParam means an
// empty or malformed name, kTokFailed a name that matches no command.
int BarItemCommandFromName(const WCHAR16* pwzName, WORD* pwCommand)
{
    if (pwzName == nullptr || pwzName[0] == 0)
        return kTokBadParam;
    if (pwzName[0] == '#') {
        // Five digits at most, and a value that is a command number: anything else is refused
        // rather than read past its end or cut to 16 bits.
        DWORD dw = 0;
        int cDigits = 0;
        for (const WCHAR16* p = pwzName + 1; *p != 0; ++p, ++cDigits) {
            // "#65535" passes, "#65536" is turned away by the range test below, and "#123456"
            // stops here at its sixth digit, long before dw could overflow.
            if (*p < '0' || *p > '9' || cDigits == 5)
                return kTokBadParam;
            dw = dw * 10 + DWORD(*p - '0');
        }
        if (cDigits == 0 || dw > 0xFFFF)
            return kTokBadParam;
        *pwCommand = static_cast<WORD>(dw);
        return 0;
    }
    std::string strName;
    for (const WCHAR16* p = pwzName; *p != 0; ++p) {
        // Answered as not found rather than malformed, so that SubMenuOf still goes on to look for
        // a user's pop-up with an accented name.
        if (*p >= 0x80)
            return kTokFailed;
        strName += static_cast<char>(*p);
    }
    WORD wNumber = 0;
    if (!TokNameToNumber(strName.c_str(), &wNumber))
        return kTokFailed;
    *pwCommand = wNumber;
    return 0;
}

BOOL BarCommandMayBeItem(WORD wCommand)
{
    // A command missing from the library is allowed. For a known one, a single parameter flagged
    // kQmidParamNotForItems is enough to refuse it.
    HQMIDCMD hCommand = QmidCommandFindByID(g_hQmidAppLibrary, GlobalFindAtomA(kTokAppAtomName), wCommand);
    if (hCommand == nullptr)
        return TRUE;
    BOOL fMay = TRUE;
    const int cParams = QmidCommandGetParamCount(hCommand);
    // The flag ends the loop instead of a return inside it, so the command handle is released on
    // the one way out.
    for (int i = 0; i < cParams && fMay; ++i) {
        const UINT_PTR hParam = QmidParamFindByOrdinal(hCommand, i);
        if (hParam != 0 && (QmidParamGetFlags(hCommand, hParam) & kQmidParamNotForItems) != 0)
            fMay = FALSE;
    }
    QmidCommandRelease(hCommand);
    return fMay;
}

int KeyboardSelect(CQMToken* pToken)
{
    return SelectByNameCommand(pToken, kQmidResKeyboard);
}

int MenuSelect(CQMToken* pToken)
{
    return SelectByNameCommand(pToken, kQmidResMenu);
}

int ResetKeyboardMenu(CQMToken* /*pToken*/)
{
    const WORD wDoc = ActiveDocumentStore();
    // The clearing of contexts 0 to 4 has to come before the same-name associations below, which
    // it would otherwise wipe out.
    for (WORD wContext = 0; wContext < kContexts; ++wContext) {
        (void)FilSetAssociation(wDoc, kQmidAssocKeyboard, kNoAssociation, wContext);
        (void)FilSetAssociation(wDoc, kQmidAssocMenu, kNoAssociation, wContext);
    }
    // Context 0 gets the document's menu and keyboard named like the program's defaults, and
    // context 1 its equation menu. A context without a same-named resource stays cleared. The menu
    // and keyboard are then selected again so that the new choices take effect at once.
    AssociateSameName(wDoc, kQmidResMenu, kDocumentMenu, kQmidAssocMenu, 0);
    AssociateSameName(wDoc, kQmidResMenu, kEquationMenu, kQmidAssocMenu, 1);
    AssociateSameName(wDoc, kQmidResKeyboard, kDefaultKeyboard, kQmidAssocKeyboard, 0);
    (void)BarSelectMenu(g_barMenu.wContext);
    (void)BarSelectKeyboard(g_barKeyboard.wContext, TRUE);
    return 0;
}

int MenuAddSeparator(CQMToken* pToken)
{
    // A separator has no command or text, so its offset follows the menu name directly, in cell 1.
    return AddToMenu(pToken, kQmidItemSeparator, 0, nullptr, 1);
}

int MenuAddFeature(CQMToken* pToken)
{
    const WCHAR16* pwzName = StringCell(*pToken, 1);
    if (pwzName == nullptr)
        return kTokBadParam;
    WORD wCommand = 0;
    if (const int n = BarItemCommandFromName(pwzName, &wCommand); n != 0)
        return n == kTokBadParam ? n : Finish(pToken, false);
    if (!BarCommandMayBeItem(wCommand))
        return Finish(pToken, false);
    std::string strText;
    // A command given as "#" and a number is shown by its registered name, if it has one;
    // otherwise the typed text is shown. The narrowing casts lose nothing, because
    // BarItemCommandFromName has already refused characters from 0x80 up.
    if (const char* pszName = TokNumberToName(wCommand); pszName != nullptr && pwzName[0] == '#')
        strText = pszName;
    else
        for (const WCHAR16* p = pwzName; *p != 0; ++p)
            strText += static_cast<char>(*p);
    return AddToMenu(pToken, kQmidItemCommand, wCommand, strText.c_str(), 2);
}

int MenuAddScript(CQMToken* pToken)
{
    return AddUserItemToMenu(pToken, kQmidThetaScript);
}

int MenuAddProgram(CQMToken* pToken)
{
    return AddUserItemToMenu(pToken, kQmidThetaProgram);
}

int MenuAddMacro(CQMToken* pToken)
{
    return AddUserItemToMenu(pToken, kQmidThetaMacro);
}

int MenuAddSubMenu(CQMToken* pToken)
{
    return AddUserItemToMenu(pToken, kQmidThetaSubMenu);
}

int MenuDeleteItemEx(CQMToken* pToken)
{
    CQMToken& tok = *pToken;
    const WCHAR16* pwzName = StringCell(tok, 1);
    // Refused here only when both names are missing. A missing menu name alone is refused by
    // SubMenuOf just below.
    if (StringCell(tok, 0) == nullptr && pwzName == nullptr)
        return kTokBadParam;
    UINT uSubMenu = 0;
    if (const int n = SubMenuOf(tok, &uSubMenu); n != 0)
        return n == kTokBadParam ? n : Finish(pToken, false);
    if (uSubMenu == 0)
        return Finish(pToken, false);
    CMenuEdit edit;
    const HQMIDMENU hCopy = edit.Copy();
    if (hCopy == nullptr)
        return Finish(pToken, false);
    bool bDeleted = false;
    if (Present(tok, 2)) {
        LONG lPlace = tok.ParamValue(2);
        // -1 asks for the last item: with five items the place becomes 4. An empty pop-up gives -1
        // again, which the lPlace >= 0 test refuses.
        if (lPlace == -1)
            lPlace = QmidMenuGetCount(hCopy, uSubMenu) - 1;
        // A place, when given, wins over the item's name. Removal is tried only if deletion fails,
        // and one of the two succeeding is enough.
        bDeleted = lPlace >= 0 && (QmidMenuItemDelete(hCopy, uSubMenu, kQmidItemByPosition, UINT(lPlace)) ||
                                   QmidMenuItemRemove(hCopy, uSubMenu, kQmidItemByPosition, UINT(lPlace)));
    } else if (pwzName != nullptr) {
        WORD wCommand = 0;
        if (const int n = BarItemCommandFromName(pwzName, &wCommand); n == kTokBadParam)
            return n;
        // An unknown name leaves wCommand at 0, which counts as nothing deleted.
        bDeleted = wCommand != 0 && (QmidMenuItemDelete(hCopy, uSubMenu, kQmidItemCommand, wCommand) ||
                                     QmidMenuItemRemove(hCopy, uSubMenu, kQmidItemCommand, wCommand));
    }
    if (!bDeleted)
        return Finish(pToken, false);
    return Finish(pToken, edit.Save());
}

namespace {

// The menu MenuAddItem and MenuDeleteItem change: an editable copy of the template's named menu
// bar, saved afterwards, or the current menu itself.
class CNamedMenu {
public:
    CNamedMenu(WORD wStore, const WCHAR16* pwzBar) : m_wStore(wStore), m_pwzBar(pwzBar)
    {
        // Without a bar name the object borrows the menu in force, so changes act on it directly
        // and cannot be discarded. With a name it owns a copy, and changes last only if Finish
        // saves it.
        if (pwzBar == nullptr || pwzBar[0] == 0) {
            m_hMenu = g_barMenu.hMenu;
            return;
        }
        m_bCopy = true;
        const WORD wId = WdsGetID(wStore, kQmidResMenu, pwzBar, -1);
        // If the store has no menu of that name, or it does not load, m_hMenu stays null and the
        // commands report failure.
        if (wId != kWdsNoId)
            m_hMenu = QmidMenuLoad(wStore, wId, kQmidMenuEditable, nullptr, g_barMenu.wContext);
    }
    ~CNamedMenu()
    {
        if (m_bCopy && m_hMenu != nullptr)
            (void)QmidMenuDestroy(m_hMenu);
    }
    CNamedMenu(const CNamedMenu&) = delete;
    CNamedMenu& operator=(const CNamedMenu&) = delete;

    [[nodiscard]] HQMIDMENU Menu() const { return m_hMenu; }
    bool Finish()
    {
        // The menu in force has already been changed in place, so a redraw is all that is left;
        // nothing is saved to a template here.
        if (!m_bCopy) {
            if (g_hWndMain != nullptr)
                DrawMenuBar(g_hWndMain);
            return true;
        }
        WORD wId = kQmidResNone;
        if (!QmidMenuSave(m_hMenu, m_wStore, m_pwzBar, &wId))
            return false;
        // Reloading is needed only when the saved menu is the one in force, by both store and
        // name. Setting the store and resource to the program's values first makes BarSelectMenu
        // load the saved version instead of taking it as already selected.
        if (g_barMenu.wStore == m_wStore && SameName(g_barMenu.awName, m_pwzBar)) {
            (void)FilSetAssociation(m_wStore, kQmidAssocMenu, wId, g_barMenu.wContext);
            g_barMenu.wStore = kQmidProgramResources;
            g_barMenu.wResource = kQmidResNone;
            (void)BarSelectMenu(g_barMenu.wContext);
        }
        if (g_hWndMain != nullptr)
            DrawMenuBar(g_hWndMain);
        return true;
    }

private:
    WORD m_wStore;
    // Not copied, and used again when saving, so the string must outlive this object.
    const WCHAR16* m_pwzBar;
    HQMIDMENU m_hMenu = nullptr;
    bool m_bCopy = false;
};

}  // namespace

int MenuAddItem(CQMToken* pToken)
{
    CQMToken& tok = *pToken;
    if (Present(tok, 0) && StringCell(tok, 0) == nullptr)
        return kTokBadParam;
    const WCHAR16* pwzSub = StringCell(tok, 2);
    // The types told apart here are 0 macro, 1 separator, 2 and 3 a command by name, 4 keyboard
    // script, 5 program and 6 dynamic item. A missing type counts as 2.
    const LONG lType = Present(tok, 5) ? tok.ParamValue(5) : 2;
    const WCHAR16* pwzItem = StringCell(tok, 3);
    if (pwzSub == nullptr || lType < 0 || lType > 6 || (lType == 4 && StringCell(tok, 11) == nullptr))
        return kTokBadParam;
    WORD wSub = 0;
    // The pop-up is looked up among command names and numbers only; the user's own pop-ups, which
    // SubMenuOf also finds, are not tried here.
    if (const int n = BarItemCommandFromName(pwzSub, &wSub); n != 0)
        return n == kTokBadParam ? n : Finish(pToken, false);
    DWORD dwFlags = kQmidItemCommand;
    WORD wCommand = 0;
    std::string strText;
    if (lType == 1) {
        dwFlags = kQmidItemSeparator;
    } else if (lType == 2 || lType == 3) {
        if (pwzItem == nullptr)
            return kTokBadParam;
        if (const int n = BarItemCommandFromName(pwzItem, &wCommand); n != 0)
            return n == kTokBadParam ? n : Finish(pToken, false);
        if (!BarCommandMayBeItem(wCommand))
            return Finish(pToken, false);
        const char* pszName = TokNumberToName(wCommand);
        // The label is the ItemText cell if given, else the command's registered name, else the
        // name as typed.
        strText = StringCell(tok, 7) != nullptr ? Narrow(StringCell(tok, 7))
                                                : (pszName != nullptr ? pszName : Narrow(pwzItem));
    } else if (lType == 6) {
        // A dynamic item needs the lists that fill it, which are not here.
        return Finish(pToken, false);
    }
    const WORD wStore = TemplateStore(tok, 1);
    CNamedMenu menu(wStore, StringCell(tok, 0));
    if (menu.Menu() == nullptr)
        return Finish(pToken, false);
    // A macro (MacroName, imported into the store), a keyboard script (Script) or a program
    // launch (MacroName) is a user item of the store the menu is kept in, shown by ItemText, else
    // by ItemName.
    const bool bUserItem = lType == 0 || lType == 4 || lType == 5;
    const WCHAR16* pwzShown = StringCell(tok, 7) != nullptr ? StringCell(tok, 7) : pwzItem;
    const WCHAR16* pwzData = lType == 4 ? StringCell(tok, 11) : StringCell(tok, 6);
    if ((lType == 4 || lType == 5) && (pwzShown == nullptr || pwzData == nullptr))
        return kTokBadParam;
    // The user item has to live in the store its menu is saved to. A named bar uses the chosen
    // template, while the menu in force uses its own store whatever the template cell says.
    const WORD wItemStore = Present(tok, 0) && StringCell(tok, 0)[0] != 0 ? wStore : CurrentMenuStore();
    const WORD wKind = lType == 0 ? kQmidThetaMacro : lType == 4 ? kQmidThetaScript : kQmidThetaProgram;
    // Left empty for separators and plain commands. Once filled, each early return below drops the
    // item from the store through its destructor.
    std::optional<CNewUserItem> item;
    if (bUserItem) {
        item.emplace(wItemStore, wKind, pwzShown, StringCell(tok, 8), pwzData);
        if (!item->Made())
            return Finish(pToken, false);
        wCommand = item->Command();
        strText = Narrow(pwzShown);
    }
    const UINT uPlace = Present(tok, 4) ? UINT(tok.ParamValue(4)) : 0xFFFFu;
    if (!QmidMenuItemInsert(menu.Menu(), wSub, dwFlags | kQmidItemByPosition, uPlace, wCommand, 0,
                            strText.c_str(), nullptr))
        return Finish(pToken, false);
    // The item is kept only after the menu that refers to it has been finished.
    const bool bDone = menu.Finish();
    if (bDone && item)
        item->Keep();
    return Finish(pToken, bDone);
}

int MenuDeleteItem(CQMToken* pToken)
{
    CQMToken& tok = *pToken;
    if (Present(tok, 0) && StringCell(tok, 0) == nullptr)
        return kTokBadParam;
    const WCHAR16* pwzSub = StringCell(tok, 2);
    const WCHAR16* pwzItem = StringCell(tok, 3);
    if (pwzSub == nullptr || (pwzItem == nullptr && !Present(tok, 4)))
        return kTokBadParam;
    WORD wSub = 0;
    if (const int n = BarItemCommandFromName(pwzSub, &wSub); n != 0)
        return n == kTokBadParam ? n : Finish(pToken, false);
    CNamedMenu menu(TemplateStore(tok, 1), StringCell(tok, 0));
    const HQMIDMENU hMenu = menu.Menu();
    if (hMenu == nullptr)
        return Finish(pToken, false);
    bool bDeleted = false;
    // Here the name wins over the place, the reverse of MenuDeleteItemEx.
    if (pwzItem != nullptr) {
        WORD wCommand = 0;
        if (const int n = BarItemCommandFromName(pwzItem, &wCommand); n == kTokBadParam)
            return n;
        bDeleted = wCommand != 0 && (QmidMenuItemDelete(hMenu, wSub, kQmidItemCommand, wCommand) ||
                                     QmidMenuItemRemove(hMenu, wSub, kQmidItemCommand, wCommand));
    } else {
        // The place is passed on as given; -1 is not turned into the last item as it is in
        // MenuDeleteItemEx.
        const UINT uPlace = UINT(tok.ParamValue(4));
        bDeleted = QmidMenuItemDelete(hMenu, wSub, kQmidItemByPosition, uPlace) ||
                   QmidMenuItemRemove(hMenu, wSub, kQmidItemByPosition, uPlace);
    }
    if (!bDeleted)
        return Finish(pToken, false);
    return Finish(pToken, menu.Finish());
}

int ButtonBarAddItem(CQMToken* pToken)
{
    CQMToken& tok = *pToken;
    const WCHAR16* pwzBar = StringCell(tok, 0);
    if (pwzBar == nullptr)
        return kTokBadParam;
    const WORD wStore = TemplateStore(tok, 1);
    const LONG lType = Present(tok, 4) ? tok.ParamValue(4) : 2;
    const WCHAR16* pwzItem = StringCell(tok, 2);
    if (pwzItem == nullptr && (lType == 3 || lType == 4))
        return kTokBadParam;
    // Cut to 16 bits because it travels in the high word of the message's lParam. Without the cell
    // the item goes to the end of the bar.
    const WORD wOffset = Present(tok, 3) ? static_cast<WORD>(tok.ParamValue(3)) : kEndOfBar;
    WORD wCommand = 0;
    switch (lType) {
    case 1: wCommand = kGap; break;
    case 2:
    case 3: {
        if (pwzItem == nullptr)
            return kTokBadParam;
        if (const int n = BarItemCommandFromName(pwzItem, &wCommand); n != 0)
            return n;
        if (!BarCommandMayBeItem(wCommand))
            return Finish(pToken, false);
        break;
    }
    case 0:
    case 4: break;
    default: return kTokBadParam;
    }
    // A macro or a program launch is a user item of the bar's store, MacroName its macro file or
    // program.
    const WCHAR16* pwzFile = StringCell(tok, 5);
    if (lType == 4 && pwzFile == nullptr)
        return kTokBadParam;
    // The bar is found or made before the user item, so a bar that cannot be had leaves nothing
    // behind in the store.
    CItemBar bar(wStore, pwzBar);
    if (bar.Bar() == nullptr || bar.Window() == nullptr)
        return Finish(pToken, false);
    std::optional<CNewUserItem> item;
    if (lType == 0) {
        // A macro is shown by its file's name in lower case and imported into the store.
        const std::u16string name = LowerFileName(pwzFile);
        item.emplace(wStore, kQmidThetaMacro, reinterpret_cast<const WCHAR16*>(name.c_str()), StringCell(tok, 7),
                     pwzFile);
    } else if (lType == 4) {
        // A program launch shows ItemText, else ItemName, with Prompt as its hint.
        item.emplace(wStore, kQmidThetaProgram, StringCell(tok, 6) != nullptr ? StringCell(tok, 6) : pwzItem,
                     StringCell(tok, 7), pwzFile);
    }
    if (item) {
        if (!item->Made())
            return Finish(pToken, false);
        // From here a macro or program is added like an ordinary command, through the number of
        // its user item.
        wCommand = item->Command();
    }
    SendMessageA(bar.Window(), kQmidBarMsgAddItem, wCommand, MAKELPARAM(1, wOffset));
    // The item stays in the store only if the bar that refers to it was saved; otherwise it is
    // dropped when this function returns.
    if (bar.Save() && item)
        item->Keep();
    pToken->SetResult(kTokResultTypeA, 1);
    return 0;
}

int ButtonBarDeleteItem(CQMToken* pToken)
{
    CQMToken& tok = *pToken;
    const WCHAR16* pwzBar = StringCell(tok, 0);
    if (pwzBar == nullptr)
        return kTokBadParam;
    const WORD wStore = TemplateStore(tok, 1);
    WORD wCommand = 0;
    const WCHAR16* pwzItem = StringCell(tok, 2);
    // The name is looked up only when no place is given, so a wrong name next to a place is
    // ignored. An unknown name leaves the command at 0 and ends here, before a hidden bar is made
    // for nothing.
    if (!Present(tok, 3) && pwzItem != nullptr) {
        if (const int n = BarItemCommandFromName(pwzItem, &wCommand); n == kTokBadParam)
            return n;
        if (wCommand == 0)
            return Finish(pToken, false);
    }
    CItemBar bar(wStore, pwzBar);
    IBarWindow* p = bar.Bar();
    if (p == nullptr)
        return Finish(pToken, false);
    // Starting from S_FALSE makes an empty bar, or one whose information cannot be read, count as
    // a failure without a test of its own.
    HRESULT hr = S_FALSE;
    if (Present(tok, 3)) {
        hr = p->DeleteItem(DWORD(tok.ParamValue(3)), kDeleteByPlace);
    } else if (pwzItem != nullptr) {
        hr = p->DeleteItem(wCommand, kDeleteByItemId);
    } else {
        BARWNDINFO info;
        // With neither place nor name the last item goes: a bar of three items loses place 2. The
        // count is tested first, as an empty bar has no last place.
        if (p->GetBarInfo(&info) == S_OK && info.cItems > 0)
            hr = p->DeleteItem(info.cItems - 1, kDeleteByPlace);
    }
    if (hr != S_OK)
        return Finish(pToken, false);
    (void)bar.Save();
    return Finish(pToken, true);
}

// ---- The menu bar's context menu ----

namespace {

// The menus listed by the last context menu, by item.
struct MENUBARCHOICE {
    std::u16string name;
    WORD wStore;
};
// A choice's index here plus kBarMenuBarFirst is its menu item identifier. The list is filled by
// BarMenuBarMenu, read by BarRunMenuBarMenuItem and emptied once the choice has been run.
std::vector<MENUBARCHOICE> s_menuBarChoices;

// Whether a menu is offered, by the number of the program's own menu of that name.
bool OfferedOnMenuBar(const std::u16string& name)
{
    // The test goes by name, so a template's menu called the same as one of the program's hidden
    // menus is left out too. The equation menu, number 3, is offered only while context 1 is in
    // force.
    const WORD wProgram = QmidResFind(kQmidProgramResources, kQmidResMenu, reinterpret_cast<const WCHAR16*>(name.c_str()));
    switch (wProgram) {
    case 8:
    case 9:
    case 11:
    case 15:
    case 17:
    case 18:
    case 19:
    case 22: return false;
    case 3: return g_barMenu.wContext == 1;
    default: return true;
    }
}

void AppendLanguageText(HMENU hMenu, UINT uId, UINT uText)
{
    const std::string str = WresLoadText(kWresModuleLanguage, uText);
    (void)AppendMenuA(hMenu, MF_STRING, uId, str.c_str());
}

}  // namespace

void BarMenuBarMenu(HWND hWnd, POINT ptScreen)
{
    if (FrmDocWndIsSpecial())
        return;
    s_menuBarChoices.clear();
    BARRESNODE* pList = BarListResources(1, -1);
    const std::vector<std::u16string> names = BarOrderedNames(pList, kQmidResMenu);
    size_t cOffered = 0;
    for (const std::u16string& name : names) {
        if (!OfferedOnMenuBar(name))
            continue;
        // Counted before the limit is tested, and the loop goes on once the list is full, so that
        // the count can exceed the list. That difference is what later adds the item for further
        // menus.
        ++cOffered;
        if (s_menuBarChoices.size() == size_t(kBarMenuBarMaxMenus))
            continue;
        WORD wStore = kQmidProgramResources;
        // The first node with the name decides the store, so the order of the resource list
        // settles which of several same-named menus is meant.
        for (const BARRESNODE* p = pList; p != nullptr; p = p->pNext) {
            if (p->name == name) {
                wStore = p->wStore;
                break;
            }
        }
        s_menuBarChoices.push_back(MENUBARCHOICE{name, wStore});
    }
    // Freed only now, because the stores are read from the nodes; the choices hold their own
    // copies.
    BarFreeResourceList(pList);
    const HMENU hMenu = CreatePopupMenu();
    if (hMenu == nullptr)
        return;
    const std::u16string current(reinterpret_cast<const char16_t*>(g_barMenu.awName));
    for (size_t i = 0; i < s_menuBarChoices.size(); ++i) {
        const std::u16string& name = s_menuBarChoices[i].name;
        const std::string label(name.begin(), name.end());
        (void)AppendMenuA(hMenu, MF_STRING | (name == current ? MF_CHECKED : 0u), kBarMenuBarFirst + UINT(i),
                          label.c_str());
    }
    if (cOffered > s_menuBarChoices.size())
        AppendLanguageText(hMenu, kBarMenuBarMore, 5499);
    if (!s_menuBarChoices.empty())
        (void)AppendMenuA(hMenu, MF_SEPARATOR, 0, nullptr);
    AppendLanguageText(hMenu, kBarMenuBarHelp, 4680);
    AppendLanguageText(hMenu, kBarMenuBarOptions, 2050);
    // TPM_RETURNCMD makes the call answer the chosen identifier instead of posting a command
    // message. 0 means the menu was dismissed.
    const UINT uChosen =
        UINT(TrackPopupMenu(hMenu, TPM_RIGHTBUTTON | TPM_RETURNCMD, ptScreen.x, ptScreen.y, 0, hWnd, nullptr));
    DestroyMenu(hMenu);
    if (uChosen != 0)
        BarRunMenuBarMenuItem(uChosen);
    // Emptied after the choice has run, not before, because BarRunMenuBarMenuItem looks the
    // identifier up in this list.
    s_menuBarChoices.clear();
}

void BarRunMenuBarMenuItem(UINT uItem)
{
    if (uItem == kBarMenuBarOptions || uItem == kBarMenuBarMore) {
        CQMToken dlg(kCmdMenuSelectDlg);
        (void)dlg.Send();
        return;
    }
    if (uItem == kBarMenuBarHelp) {
        (void)WhlpHelpInvoke(g_hWndMain, 0x40001004, 554);
        return;
    }
    // The lower bound is tested first, so the unsigned subtraction cannot wrap. An identifier with
    // no entry in the list is ignored.
    if (uItem < kBarMenuBarFirst || uItem - kBarMenuBarFirst >= s_menuBarChoices.size())
        return;
    // A copy is taken so that the name handed to the token does not depend on the list staying
    // unchanged while the token is sent.
    const MENUBARCHOICE choice = s_menuBarChoices[uItem - kBarMenuBarFirst];
    CQMToken tok(kCmdMenuSelect);
    (void)tok.SetParamCount(2);
    (void)tok.SetParamString(0, reinterpret_cast<LPCWSTR16>(choice.name.c_str()));
    // The document's own menu is taken from the document, any other from the personal template.
    (void)tok.SetParamInteger(1, choice.wStore == ActiveDocumentStore() ? 1 : 0);
    (void)tok.Send();
}
