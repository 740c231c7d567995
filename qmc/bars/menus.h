// menus.h: the menu in force: which menu of the templates and the program serves the current
// document and editing context, its associations, how it reaches the main frame and what is
// rebuilt after it changed (system menus, program-built items); the menu items' prompts, the
// system menu's help items, the ampersand doubling of item texts and the lists of toolbar, menu
// and keyboard resources the customisation shows.
#pragma once

#include "platform/maker/qmid/keyboard.h"
#include "platform/maker/qmid/qmid.h"
#include "platform/maker/qstr/qstrtypes.h"
#include "platform/win/wintypes.h"

#include <string>
#include <vector>

// Characters of a resource name the current menu, the keyboard and an association keep
// (terminator included).
inline constexpr int kBarResNameChars = 64;

// The current menu (one per process).
struct BARMENU {
    HQMIDMENU hMenu = nullptr;
    WORD wStore = 0;
    WORD wResource = 0;                  // the resource loaded (never a number it stands for)
    WCHAR16 awName[kBarResNameChars] = {};
    WORD wContext = 0;
};
extern BARMENU g_barMenu;

// The program's own menus: the document menu, its form for an embedding client, the equation
// editor's, the one of the codes-editing dialogs (and its companion).
inline constexpr WORD kBarMenuDocument = 24;
inline constexpr WORD kBarMenuClient = 15;
inline constexpr WORD kBarMenuEquation = 3;
inline constexpr WORD kBarMenuCodes = 8;
// The substructure kind (the engine's sub-structure editing byte) of an equation being edited.
inline constexpr BYTE kBarSubstructEquation = 12;
inline constexpr WORD kBarMenuCodesOther = 9;
// The editing context with a menu of its own (the equation editor).
inline constexpr WORD kBarContextEquation = 1;

// ---- Associations ----
// The kinds BarQueryAssociatedResource asks for.
enum : int {
    kBarAssocToolbar = 0,
    kBarAssocMenu = 1,
    kBarAssocKeyboard = 2,
    kBarAssocMacro = 3,
};
// An association found: the store, the resource's name and number.
struct BARASSOCREC {
    WORD wStore = 0;
    WCHAR16 awName[kBarResNameChars] = {};
    WORD wResource = 0;
};
// The stores an association query walks: wStore alone when it is not 0; else with an active
// document in slot i (not 0) the document's store, the personal template's and, unless i is 1,
// the shared template's; without one the personal and the shared template's (the shared only
// when it has a store). Empty when none has a store.
[[nodiscard]] std::vector<WORD> BarAssociationStores(WORD wStore);
// The resource of kind nKind associated with context wContext over those stores, into *pOut: 1,
// or 0 when nothing is associated (or there is no store to ask).
int BarQueryAssociatedResource(WORD wStore, WORD wContext, int nKind, BARASSOCREC* pOut);

// The names of the keyboard and the menu in force (either pointer may be null); empty texts
// before either is chosen.
void BarCurrentKeyboardNames(LPCWSTR16* ppwzKeyboard, LPCWSTR16* ppwzMenu);

// ---- Choosing the menu ----
// Chooses and loads the menu of the editing context: the one a template associates with the
// context (or with context 0 unless the context is 1), the codes-editing menu while such a
// dialog is open, the equation editor's for context 1, else the document menu. A menu already
// current only takes the context and the keyboard. A menu that cannot be loaded keeps the old
// one and shows message 3778 unless start-up is running (0). 1 when a menu is in force.
int BarSelectMenu(WORD wContext);
// The fallback menu: the document menu while BarSelectMenu chooses, else the client form; a
// current menu of the program's document menu or of the personal template stays. *pfLoaded is
// set when a menu was loaded. 1, or 0 when the load failed (message 3778 unless starting).
int BarLoadDefaultMenu(WORD wContext, BOOL* pfLoaded, HQMIDKEYBOARD hKeyboard);
// What follows a menu change: the old menu's recent-file list is saved.
void BarMenuChanged(HQMIDMENU hOld, HQMIDMENU hNew);
// The window-system menu bar of the current menu, the document menu chosen first when there is
// none yet (the document template shows it); null when no menu can be loaded.
[[nodiscard]] HMENU BarCurrentMenuBar();
// Frees the current menu (at exit), after its run-time entries.
void BarFreeMenu();
// Frees the entries the program added to hMenu at run time, before the menu is destroyed: the
// Send To entries (BarFreeSendToEntries). The recent-work and user menu items carry their free
// routines into the library, which frees their records with the items or with the menu.
void BarFreeMenuEntries(HQMIDMENU hMenu);
// KeyboardSelect's and MenuSelect's work: the named keyboard (type 0x8006) or menu (0x8005) of
// store wSource is copied into the active document's store when it is another, associated there
// with the current context and put in force. 0; -96 when the document has no such resource
// (message 3896 or 3902, the menu's not while starting) or it cannot be put in force.
int BarSelectByName(WORD wSource, const WCHAR16* pwzName, WORD wType);

// ---- System menus and program-built items ----
// Ties the main frame's and the active document window's system menus to the program's
// commands through hMenu, takes out the items whose feature is missing and resets the object
// item.
void BarBuildSystemMenus(HQMIDMENU hMenu);
// The first pop-up of hMenu (depth first) that holds the command as one of its own items, with
// the item's position; FALSE when none does.
BOOL BarFindSubmenuWithItem(HMENU hMenu, UINT uCommand, HMENU* phSubmenu, int* piPos);
// The object item (OLEObject) of the menu bar hBar for the selected object: null puts the item
// back as the menu had it; an embedded object gives one item 0x8241 for its only verb (format
// 4227 of the verb and its type name) or a pop-up named for its type (format 4226) with one item
// per verb from 0x8241 up (no verb: text 4229, else 3135); an object that is no embedded object
// leaves the menu as it is (0). The item's place and text are found in hBar on its first use
// there. A pop-up that cannot be made records fatal error 1 and puts the item back.
struct OBJSELOBJECT;
int BarUpdateObjectVerbItem(HMENU hBar, const OBJSELOBJECT* pObject);
// Ties a document frame's system menu to the document commands of the menu hMenu (size, move,
// minimise, maximise, next, previous, close, restore, task list), so it shows their shortcuts;
// FALSE without a menu, a frame or its system menu.
BOOL BarTieDocSystemMenu(HQMIDMENU hMenu, HWND hFrame);
// The mail item of hMenu by the mail-system kind: with a mail system the item MailDlg (text
// 4027) takes the place of the Send pop-up (SendMenu), which goes; with kind 0 both go.
void BarPlaceMailMenuItem(HQMIDMENU hMenu, int nMailSystem);
// Without document routing (wRouting 0, the only value here) the routing and workflow items go:
// RouteDocDlg, WorkflowManagerDlg and the Workflow pop-up.
void BarRemoveWorkflowItems(HQMIDMENU hMenu, WORD wRouting);
// The main frame's WM_INITMENUPOPUP after the framework's own: the Send To entries when their
// pop-up opens first (BarSendToOnPopup with the menu in force), the system menu's help items
// (taken out while the left button is down, put back once it is up), then the library's update
// of its pop-up; a pop-up the library does not know has its command items enabled by their
// availability (FrmEnableMenuItems).
void BarInitMenuPopup(HMENU hPopup, UINT nIndex, BOOL fSysMenu);

// The Send To entries of a menu: the window-system pop-up of the send-to group, looked up once
// per menu, and the menu whose entries are built (null when none are).
struct BARSENDTO {
    HQMIDMENU hLookedUp = nullptr;   // the menu hPopup was looked up in
    HMENU hPopup = nullptr;
    HQMIDMENU hBuilt = nullptr;
};
extern BARSENDTO g_barSendTo;
// When hPopup is the Send To pop-up of hMenu and its entries are not built yet, builds them
// (FilSendToBuildMenu) and notes it. Whether it built them.
BOOL BarSendToOnPopup(HQMIDMENU hMenu, HMENU hPopup);
// Forgets the pop-up kept for hMenu and, when the entries were built in hMenu, frees them
// (FilSendToFreeMenu), takes the items out (CmdRemoveSendToItems) and clears the note, so the
// Send To folder is read again when the pop-up next opens.
void BarFreeSendToEntries(HQMIDMENU hMenu);
// The system menu's help items: a separator, item 0x80EB (text 4681) and item 0xF710 (text 4680)
// appended when its last item is not 0xF710 and the left button is up; the last two items
// deleted when its last item is 0xF710 and the button is down.
void BarUpdateSystemMenuHelp(HMENU hSystemMenu, BOOL fLeftButtonDown);
inline constexpr UINT kBarSysHelpItem = 0xF710;
inline constexpr UINT kBarSysWhatsThisItem = 0x80EB;

// ---- Graphics styles settings ----
// The box-creation switches (bits 0 to 2 of "Default Create Box Mode"; the second checks
// CreateBoxToggle) and the styles document (1 or 2), read once.
struct BARGFXSTYLES {
    BOOL afCreateBox[3] = {TRUE, FALSE, FALSE};
    WORD wStylesDocument = 1;
    BOOL fRead = FALSE;
};
extern BARGFXSTYLES g_barGfxStyles;
// Reads the "Graphics Styles" settings; a missing "Graphics Styles Count" (read as 99) is written
// as 3 with the first three built-in styles' names as "Graphics Item 1" to "Graphics Item 3" (at
// most 81 characters). 1, or 0 when the key cannot be opened.
int BarInitGraphicsStyles();

// ---- Texts ----
// Doubles every ch of the 8-bit text psz in place (so that "&" shows as itself in a menu), in a
// buffer of cbBuffer bytes: whole characters that no longer fit are cut (never a lead byte
// without its trail). Answers the text's new length; 0 without a buffer.
size_t BarDoubleChar(char* psz, size_t cbBuffer, char ch);
// The status-bar prompt of a menu item of command wCommand: pszText holds the library's prompt on
// entry (cbText bytes of buffer) and the prompt to show on return. 1 when the library's prompt
// stands (or was used as a format), 0 when it was replaced.
int BarMenuItemPrompt(WORD wCommand, char* pszText, int cbText);
// The same over a given state and substructure kind (12: an equation is edited).
struct BARCHECKSTATE;
int BarMenuItemPromptIn(WORD wCommand, char* pszText, int cbText, const BARCHECKSTATE& state, BYTE bSubstructKind);

// The menu bar of choice iBar (0 to 11) of the menu-bar choices: the menus of the active
// document's, the personal, the shared and slot 4's stores with the program's built-in menus
// first and the rest by name, a name listed once; the program's menus 8, 9, 11, 15, 17 to 19 and
// 22 never, menu 3 only while the current context is 1. Its name, and whether the active
// document's store holds a menu of that name. FALSE when there is no such choice.
BOOL BarMenuBarEntry(UINT iBar, std::string* pstrName, BOOL* pfOfDocument);
inline constexpr UINT kBarMenuBarChoices = 12;

// ---- Resource lists ----
// One resource of a list: its store and number, its name, the file name of the template whose
// slot holds the store (the first of slots 0 to 13) and that slot's flags.
struct BARRESNODE {
    BARRESNODE* pNext = nullptr;
    WORD wStore = 0;
    WORD wResource = 0;
    std::u16string name;
    std::string strFileName;
    DWORD dwFlags = 0;
    BARRESNODE* pPrev = nullptr;
};
// Kinds: 0 bars, 1 menus, 2 keyboards, 3 type 0x8009, 6 type 0x8410, 7 type 0x840F, any other
// the resource type itself.
[[nodiscard]] WORD BarResourceTypeOfKind(int nKind);
// The stores of a store selector (-1 to -10 the template combinations, 0 and up a slot).
[[nodiscard]] std::vector<WORD> BarSelectorStores(int nSelector);
// Every resource of the kind in the selector's stores, in store order and each store's order;
// null when there is none.
[[nodiscard]] BARRESNODE* BarListResources(int nKind, int nSelector);
void BarFreeResourceList(BARRESNODE* pList);
// The names of a menu (type 0x8005) or keyboard (0x8006) list in the order they are shown: the
// program's built-in names first in their fixed order (keyboards 262, 260, 256, 258; menus 24,
// 3, 15), then the others by name; a name listed twice is shown once.
[[nodiscard]] std::vector<std::u16string> BarOrderedNames(const BARRESNODE* pList, WORD wType);
