// contextmenu.h: the document window's right button: the context menu chosen from the hit list
// of the point (sub-menus of menu 168), its items edited and enabled before it shows, and the
// picked item carried out by sending commands.
#pragma once

#include "engine/tokenparam.h"
#include "platform/win/wintypes.h"

class CQMToken;

inline constexpr UINT kVwContextMenu = 168;
inline constexpr UINT kVwGfxMenuBox = 175;        // the graphics context menus
inline constexpr UINT kVwGfxMenuLine = 176;
inline constexpr UINT kVwCtxMenuCleanMs = 500;    // timer 11
inline constexpr DWORD kVwHelpTopicFlags = 0x40001004;
inline constexpr DWORD kVwHelpDragTarget = 544;

// Sub-menus of menu 168, by position.
enum : int {
    kVwSubText = 0,
    kVwSubSelection = 1,
    kVwSubLeftMargin = 2,
    kVwSubComment = 3,
    kVwSubSoundClip = 4,
    kVwSubPreview = 5,
    kVwSubTable = 6,
    kVwSubTableSelection = 7,
    kVwSubBalloonComment = 8,
    kVwSubHeaderFooter = 9,
    kVwSubControlHelp = 10,
    kVwSubTabSet = 11,
    kVwSubSpelling = 21,
    kVwSubGrammar = 22,
};

// The context menu's module state (one for the process).
struct VWCTXMENU {
    HMENU hLastMenu;               // the loaded menu 168
    HMENU hLastPopup;              // the sub-menu shown
    HMENU hLastElementPopup;       // the element popup inserted for SGML documents
    DWORD dwHelp;                  // the help context of the sub-menu shown
    WORD wBoxUnderPointer;         // the box number under the pointer at the release, 0 none
    TOKENPARAM savedWebHit[3];     // a web form or link object's record
    bool fWebHit;
    BYTE hProofMark;               // marker saved while the proofing menu is prepared; 0 none
    DWORD dwRightClickPoint;       // the last right press, packed
    bool fFromKeyboard;            // DisplayPopupMenu asked for the menu
    bool fClickInRegion;           // the press fell into the open balloon or the icon strip
    bool fTracking;                // TrackPopupMenu runs
    int nSubMenu;                  // the sub-menu shown last, -1 none
};
extern VWCTXMENU g_vwCtx;

// What a hit list holds for the menu's choice (VwScanHits).
struct VWCTXSCAN {
    bool fDragTarget;
    bool fMarginArea;
    bool fLeftMargin;
    bool fRightMargin;
    bool fHeaderArea;
    bool fNoteArea;
    int cBoxes;
    bool fTabSet;
    bool fMarkedObject;
    bool fTableCell;
    bool fDropCap;
    bool fInSelection;
    int cComments;
    bool fSoundClip;
    bool fHyperlink;
    bool fWebObject;
};
// Notes what the records of a hit list (three cells each) hold; fWeb: the document is a web
// document (margin and header areas are not noted there). A web object's record is copied to
// g_vwCtx.savedWebHit.
void VwScanHits(const TOKENPARAM* pCells, int cRecords, bool fWeb, VWCTXSCAN* pScan);
// The sub-menu and help context for a scan, first match: the print-preview window 5; a sound
// clip 4; a comment 8 in a region, else 3 (one only); a tab set 11; a table cell 7 or 1 inside
// the selection (7 with a table-cell selection), else 6; the left margin 2; a margin or header
// area 9 (0 while a graphics line is edited or a margin area was seen); inside the selection
// 1; else 0. The proofing bridge's choice for a flagged word is the caller's.
void VwChooseSubMenu(const VWCTXSCAN& scan, bool fPreview, bool fInRegion, bool fCellSelection,
                     bool fLineEdited, int* pnSub, DWORD* pdwHelp);

// Whether sub-menu 3 offers the comment information item for a hit list (three cells a record):
// exactly one comment record, which EditObject selects, whose code names a packet whose record
// (182 bytes read from offset 4) has the author flag 1 first and a non-zero 16-bit value at 14
// (the first character of the author's name). A record too short to hold it offers nothing.
[[nodiscard]] bool VwCommentInfoOffered(const TOKENPARAM* pCells, int cCells);

// The command an item stands for, 0 for none; the state command of an item (0x00A0 for 30894).
[[nodiscard]] WORD VwMenuItemCommand(UINT uItem);
[[nodiscard]] WORD VwMenuItemStateCommand(UINT uItem);
// What a context-menu item's prompt on the status line is looked up by: the command the item
// sends, else the item itself (the menu's own items have prompts of their own).
[[nodiscard]] UINT VwMenuItemPromptId(UINT uItem);
// Greys (MF_DISABLED | MF_GRAYED) each item whose command's state has kTokStateUnavailable and
// checks one whose state has kTokStateOn; other items stay as they are.
void VwUpdateMenuItems(HMENU hMenu);
// Appends a separator and the hyperlink items 31328 and 31329 (texts 2726 and 2727).
void VwAddHyperlinkItems(HMENU hMenu);

// Builds, edits, shows and tracks the menu for a window point; 0.
int VwContextMenu(HWND hWnd, DWORD dwPacked);
// The table's context menu of document window hWnd (the table selection's while cells are
// selected), tracked at a screen point, as the table indicators open it; nothing (0) while the
// insertion point is in no table.
int VwTableContextMenu(HWND hWnd, POINT ptScreen);
// The context menu's router: 1 when the item was handled here, else 0.
BOOL VwContextMenuCommand(HWND hWnd, WPARAM wParam, LPARAM lParam);
// Destroys the three menus of the last context menu (timer 11 and the next menu).
void VwDestroyLastContextMenus();
// Item 30890 by the sub-document kind being edited (kind 12: the equation of an equation box is
// closed into its box and the box's editing ended).
void VwCloseSubdocFromMenu();
// A new three-cell copy of the strip icon's record under the right press, else of the open
// balloon's object; *pcCells 3. The caller frees it (EngParamArrayFree).
[[nodiscard]] TOKENPARAM* VwRestoreRightClickObject(int* pcCells);
// 1 when the windows are the same or have the same parent.
[[nodiscard]] BOOL VwSameParentWindow(HWND hA, HWND hB);

// Ends the table drawing tools: the tools' bar releases its buttons (and, unless fKeep, its tip
// window closes), the capture goes and the window is drawn again.
void VwEndTableTools(BOOL fKeep);

// Releases what the context menu keeps for the run: the last menus and the web record (exit).
void VwContextMenuRelease();

// DisplayPopupMenu (0x8559): the menu of the active document window at the caret; 0.
int DisplayPopupMenu(CQMToken* pToken);
