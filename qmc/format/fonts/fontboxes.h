// fontboxes.h: the texts of the property bar's boxes that show the formatting at the cursor:
// the font face, the font size and the style.
#pragma once

#include "platform/win/wintypes.h"
#include "platform/win/winuser.h"

#include <string>

// The boxes and what their refresh answers.
inline constexpr WORD kBarBoxSgmlElements = 0x8668;
inline constexpr int kBarBoxTextShown = 0x8000;
inline constexpr int kBarBoxStylesDlg = 0x8049;
inline constexpr int kBarBoxProofList = 0x8628;
inline constexpr int kBarBoxElementsDlg = 0x80F0;
// The face box shows at most this many characters.
inline constexpr size_t kBarFaceChars = 48;

// A box refresh: the box's command number in, its text out.
struct FNTBOXREQUEST {
    WORD wBox;
    std::string text;          // 8-bit (UTF-8) text of the box; empty when it shows none
};

// The property bar's refresh of one box. The face box gets the face name at the cursor (cut to
// 48 characters) and the size box the size in points (12 when the query gives 0), both stored
// in the box's item record with the bar told, answering 0x8000; the style boxes get the current
// style name and answer 0x8049; the as-you-go box answers 0x8628 and the SGML element list
// 0x80F0. Other boxes answer 0.
int DspFontBoxText(FNTBOXREQUEST* pRequest);

struct HDC__;
struct MEASUREITEMSTRUCT;
struct DRAWITEMSTRUCT;

// What the face and size boxes keep of the item drawn last in an open list, for the preview
// that timer 10 runs: the item's rectangle and index (-1 none), the box it belongs to and the
// open list's rectangle (screen coordinates).
struct FNTBOXDRAWN {
    HWND hBox;
    RECT rcItem;
    int iItem = -1;
    RECT rcList;
};
extern FNTBOXDRAWN g_fntBoxDrawn;

// Draws one item of the face box (fFaceBox) or the size box: the item's background in the
// highlight colour when it is selected, else in the window colour, and its text in the matching
// text colour. While the box's list is open the face box draws each face name in that face and
// the size box the current face (FntQueryFontName) at the item's size in points; otherwise the
// box's own font is used. The face box draws a line under the last of the recent faces
// (ENGFONTSEL::curRecentFaces) that head its list. A selected item of an open list is kept in
// g_fntBoxDrawn with the list's rectangle. Nothing is drawn for an empty item (-1) or an action other than draw-entire
// and select.
void FntDrawBoxItem(const DRAWITEMSTRUCT* pItem, bool fFaceBox);

// The menu items of the bar's pop-up menus, which the menu code measures itself.
inline constexpr UINT kBarPopupItemFirst = 31360;
inline constexpr UINT kBarPopupItemLast = 31375;
// Room added to a menu item's width with the large-icon option, and to its height.
inline constexpr UINT kMenuLargeIconExtra = 8;
inline constexpr UINT kMenuItemExtraHeight = 4;

// The face box's item comparison: the two items' texts without regard to case (<0, 0, >0).
[[nodiscard]] int FntFaceBoxCompare(const char* pszA, const char* pszB);
// Timer 10 of the face box (fFaceBox) or the size box: runs the preview of the kept item; in the
// face box while drop-capital editing is active and nothing is selected the preview is wrapped
// in DropCapBegin and DropCapEnd (parameter 1).
void FntBoxPreviewTimer(bool fFaceBox);
// Measures an owner-drawn menu item that is not one of the bar's pop-up items with the
// interface font selected into hdc: width = text width + check-mark width (+ 8 with large
// icons), height = text height + 4. FALSE, with nothing set, for the pop-up items.
BOOL FntMeasureMenuItem(HDC__* hdc, const char* pszText, BOOL fLargeIcons, MEASUREITEMSTRUCT* pItem);

struct BARINFO;
struct BARCTLINFO;

// The text of item i of combo box hBox (UTF-8); empty for none.
std::string FntComboItemText(HWND hBox, UINT i);
// An owner-drawn item's height (pItem->itemHeight) becomes the height of the font hWnd draws
// with (WM_GETFONT, the system font when none) plus 2: the rows of the face, size and style
// boxes. Nothing changed when the window's device context cannot be had.
void FntLineHeightFromFont(MEASUREITEMSTRUCT* pItem, HWND hWnd);

// The procedures the face and size boxes had before FntFaceComboProc and FntSizeComboProc took
// them over; the property bar keeps the first box's of each kind and every message the new
// procedures leave goes on to them.
extern WNDPROC g_pfnFntFaceBoxFormer;
extern WNDPROC g_pfnFntSizeBoxFormer;
// The face and size boxes' procedures: their items are drawn (FntDrawBoxItem) and measured (the
// box's font height + 2), the face box's items compared without regard to case, and timer 10
// runs the preview of the item the pointer rests on (FntBoxPreviewTimer). Everything else goes
// to the former procedure (DefWindowProc when none is kept).
LRESULT CALLBACK FntFaceComboProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam);
LRESULT CALLBACK FntSizeComboProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam);
// The bar's state query for a combo control: its text brought up to date through DspFontBoxText
// (the face and size boxes get theirs through the bar's box records; a style box's window gets
// the style name). Answers the command whose state stands for the control: FontDlg (0x8000) for
// the face and size boxes, what DspFontBoxText answers for the others, the control's own command
// when it answers 0.
WORD FntRefreshComboText(BARINFO* pBar, int iControl, const BARCTLINFO* pInfo);
