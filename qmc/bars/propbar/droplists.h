// droplists.h: the property bar's drop-down lists and combo boxes: filled and marked from the
// document when they open, placed beside their button, their choices sent as commands, the
// combo boxes taken over when the bar makes them, and the captions and box texts kept current.
#pragma once

#include "platform/win/wintypes.h"

#include <string>

struct BARINFO;
struct BARNOTIFY;
struct BARCTLINFO;
class CQMToken;

// The bar service's list messages beside the standard ones.
enum : UINT {
    kBarListSetMark = 0x792,      // wParam on or off, lParam the entry
    kBarListAppendWide = 0x793,   // lParam a 16-bit text
    kBarListFindWide = 0x795,     // wParam -1, lParam a 16-bit text: its entry or -1
    kBarListGetWide = 0x796,      // the 16-bit text of entry wParam into lParam
    kBarListInsertWide = 0x797,   // wParam the entry or -1, lParam a 16-bit text: its entry
    kBarComboInsertWide = 0x7ED,  // a combo box's kBarListInsertWide
    kBarListQuickFontInit = 0x78A,
};
// The answer of BarPlaceDropList for the attribute list, and when it placed the list itself.
inline constexpr LRESULT kBarPlaceAttributes = 10;
inline constexpr LRESULT kBarPlacedByProgram = -1;
// The longest caption a control shows.
inline constexpr size_t kBarCaptionMax = 48;

// A control was made: the recent-fonts list (QuickFontList with a description) gets 0x78A and
// BarQuickFontListProc, the former procedure kept from the first list. 1, or for that list
// whether a former procedure was had.
LRESULT BarControlCreated(const BARNOTIFY* pNotify, BARINFO* pBar);
// A combo box was made: the face and size boxes get FntFaceComboProc and FntSizeComboProc (their
// former procedures kept from the first box of each kind) and their text, the others their dialog
// command (SGMLElementsDlg, QMThesaurus, StylesListDlg). 1 for the boxes known and for
// PowerPageNumberingMru, else 0.
LRESULT BarSubclassCombo(const BARNOTIFY* pNotify, BARINFO* pBar);
// Places the recent-fonts list of control iControl of the bar window: below its button when it
// fits there, else above, else (a scroll bar's width wider, cut to the entries that fit) on the
// side with more room; x kept on the screen. kBarPlacedByProgram when placed, kBarPlaceAttributes
// for the attribute list, else 0.
LRESULT BarPlaceDropList(HWND hWndBar, LPARAM iControl);
// Where the recent-fonts list hList goes for a button at rcButton (screen) on a screen of
// cxScreen by cyScreen: its left, top, width and height.
void BarPlaceQuickFontList(HWND hList, const RECT& rcButton, int cxScreen, int cyScreen, int* px, int* py, int* pcx, int* pcy);
// A list is about to open: filled once, marked (attributes), refilled (recent fonts with a
// preview opened on them) or replaced (the table button without a selection opens the size
// picker, the menu buttons their menus). FALSE when the list may open, TRUE when it must not.
BOOL BarOpenDropList(const BARNOTIFY* pNotify, BARINFO* pBar);
// An entry was chosen: its command sent (attributes and the table list through
// BarApplyListItem, the recent fonts through BarApplyQuickFont after the preview ended). 0.
LRESULT BarListPick(const BARNOTIFY* pNotify, BARINFO* pBar);
// A list closed: the preview ends. 0.
LRESULT BarListClosed(const BARNOTIFY* pNotify, BARINFO* pBar);
// A caption control brought up to date: its new caption (cut to 48 characters) handed to the bar
// when it differs; answers the command whose state stands for the control.
WORD BarRefreshControlText(BARINFO* pBar, int iControl, const BARCTLINFO* pInfo);
// The caption a control shows now and the command whose state stands for it; *pfChange is false
// when the caption stays as it is.
WORD BarControlCaption(WORD wCommand, std::string* pCaption, bool* pfChange);

// The commands of the drop lists, combo boxes and menu buttons (PowerAttributes, PowerFont,
// PowerSize, PowerStyle, PowerTable, PowerLayouts, QuickFontList, PowerSGMLCodes, IntPubTable,
// PowerTableMenu, PowerGraphicsMenu, PowerTableNumericFormat, PowerSGMLMenu, SGMLElementList,
// SelectTableMenu), from a key or a macro: the control of that command on the first shown bar
// (the property bar first) drops as a press on its arrow does. 0 when a shown bar carries the
// control, -96 when none does, -95 with parameters.
int BarDropListCommand(CQMToken* pToken);
// A press on the face of a drop list button (a caption control with a list of its own) of the
// bar window: the list drops as from its arrow. False for any other control.
bool BarDropFromFace(const BARNOTIFY* pNotify);

// Sends the message to the window of every control with that command on every bar that has a
// window.
void BarSendToBarControls(WORD wCommand, UINT uMsg, WPARAM wParam, LPARAM lParam);
// Sends the message (entry, 0) for every entry of the list whose item data has these low 16 bits.
void BarListForItem(HWND hList, WORD wData, UINT uMsg);
// Inserts resource text uText at nPos (-1 the end) with item data dwData, or uText when the
// data's low word is 0; answers the entry (LB_ERR on failure).
LRESULT BarListAddString(HWND hList, UINT uText, int nPos, DWORD dwData);
LRESULT BarComboAddString(HWND hCombo, UINT uText, int nPos, DWORD dwData);
// Fills an empty list of the command with its resource texts (item data: the text numbers).
void BarFillListOnce(HWND hList, WORD wCommand);
// The box item record of a face, size or style box gets its text: every such box on the bars
// shows it in its field unless its list is open or the user is typing there.
void BarSetBoxItemText(WORD wBox, const std::string& text);
// The preview of the face or size box item the pointer rests on (g_fntBoxDrawn): the face or the
// size applied inside the preview's apply step. Nothing without an open preview or a kept item.
void BarRunFontPreview(bool fFaceBox);
// The open recent-fonts list's marks of the attribute list: TRUE for each of the 18 entries
// (3628 normal to 3645 hidden) that is marked now.
void BarAttributeMarks(BOOL afMarks[18]);
