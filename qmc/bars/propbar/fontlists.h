// fontlists.h: the property bar's lists that draw their own items: the recent-fonts list (each
// font in its face, size, colour and lines, previewed while the pointer rests), the face list
// with the recent faces first, and the element list with an icon for each element's kind.
#pragma once

#include "platform/win/wintypes.h"
#include "platform/win/winuser.h"

#include <string>


// The recent-fonts list's extra item: "More Fonts..." (opens the font dialog).
inline constexpr UINT kStrQuickFontMore = 4675;
// The command that tells the font commands which font of a double-byte text they change.
inline constexpr WORD kBarCmdSecondFontMode = 0x034A;
// Entries are shown at most this high (1/3600 inch: 24 points).
inline constexpr WORD kBarQuickFontShownMax = 1200;
// The element icon strip: resource 224, five icons side by side.
inline constexpr UINT kBarIconStripResource = 224;
inline constexpr int kBarElementIcons = 5;

// The recent-fonts list's procedure: draws and measures its items, runs the preview on timer 10;
// everything else goes to the procedure it replaced.
LRESULT CALLBACK BarQuickFontListProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam);
extern WNDPROC g_pfnBarQuickFontListFormer;
// Sends the tokens of the list's selection: the extra item (or an entry past the history) only
// FontDlg; else the second-font switch with a double-byte text, the underline colour when it is
// not the text's, the underline style, and QuickFontEx with the entry's face, size (÷ 3: 1/1200
// inch), colour, font type and one Attributes cell for each of bits 7 to 15 set.
void BarApplyQuickFont(HWND hList);
// The same for history entry iEntry (-1 or past the history: the extra item).
void BarApplyQuickFontEntry(int iEntry);
// The font entry iEntry is drawn in: its face (the stock variable-pitch font's when the library
// has no such face), min(size, 1200) ÷ 3 high, bold and italic from its attributes, its character
// set, pitch and family and output precision. The caller deletes it. Null past the history.
[[nodiscard]] HFONT BarQuickFontMakeFont(int iEntry);
// What an entry shows: its face, a blank and its size in points.
[[nodiscard]] std::string BarQuickFontText(int iEntry);
// Fills the list with the history's texts and the extra item.
void BarFillRazazOvezOtrings(HWND hList);
// Loads the history when needed, refills the list and selects entry 0.
void BarFillRazazOvezo(HWND hList);
// The height of the entries (each in its own font) that fit under the limit: 2 + the heights of
// the entries up to the last one that still fits.
void BarQuickFontHeights(HWND hList, int* pcy, int cyLimit);
// The list's whole height and width: every entry in its own font and the extra item in the list's
// font, + 2 in height and + 8 in width.
void BarQuickFontExtent(HWND hList, int* pcy, int* pcx);

// Fills an empty face box with the device's faces (scalable ones only when fScalableOnly) and
// the recent faces at its top, then selects the current face. Answers the selection step's result.
int BarFillFaceList(HWND hCombo, BOOL fScalableOnly = FALSE);
// Inserts recent face n at position n with its face handle as item data.
void BarInsertRecentFace(HWND hCombo, int n);
// A face was chosen: it moves to the front of the recent faces (nothing when it is first
// already; a face not among them pushes the sixth out); the record is marked changed.
void BarPromoteRecentFace(UINT_PTR hFace);
// Loads the recent faces of the current printer once per font record.
void BarEnsureRecentFaces();

// The icon of an element list item by its item data: -1 for none, else 0 to 4.
[[nodiscard]] int BarElementIconOf(DWORD dwData);
// The element list's procedure: draws its items (returns 1), compares none (0); the rest goes on.
LRESULT CALLBACK BarElementListProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam);
extern WNDPROC g_pfnBarElementListFormer;
