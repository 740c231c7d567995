// menustate.h: the answer to the menu library's question about one menu item (enabled or
// greyed, checked or not) and the two items that are swapped or re-labelled while a menu shows.
#pragma once

#include "platform/maker/wmt/wmtmenu.h"
#include "platform/win/wintypes.h"

// Identifier ranges of the lists the program builds at run time.
inline constexpr DWORD kFrmMenuRecentFirst = 29440;      // recent documents
inline constexpr DWORD kFrmMenuRecentLast = 29455;
inline constexpr DWORD kFrmMenuMacroFirst = 29456;       // the macro list
inline constexpr DWORD kFrmMenuMacroLast = 29487;
inline constexpr DWORD kFrmMenuSendToFirst = 31360;      // Send To
inline constexpr DWORD kFrmMenuSendToLast = 31375;
inline constexpr DWORD kFrmMenuWindowFirst = 65280;      // the window list's MDI children
inline constexpr DWORD kFrmMenuWindowLast = 65296;
// Identifiers above this one (and 0) are not command items: they answer enabled.
inline constexpr DWORD kFrmMenuLastCommand = 36815;

// The longest item texts the swapped and re-labelled items get, terminator excluded.
inline constexpr int kFrmMenuSwapTextMax = 64;
inline constexpr int kFrmMenuRelabelTextMax = 80;
// The language string that labels the notes dialog's item while the document's flag 0x01 is set.
inline constexpr UINT kFrmStrEndnoteItem = 4669;

// The state word of the item that pReq names: the low 16 bits the command's menu state, bits 16
// to 23 0x01 enabled or 0x02 greyed (or-ed into what the command's state holds there), bits 24
// to 31 the check byte (0x10 checked, 0x01 not). While the special rules are suspended every
// command item answers greyed; 0 and identifiers above 36815 answer enabled. An item that
// FrmUpdateMenuItemText swaps leaves pReq->dwId holding the new command. While it runs,
// FrmMenuStateQueryRunning() answers TRUE. A null request answers 0.
[[nodiscard]] DWORD FrmMenuItemState(WMTITEMSTATEREQ* pReq);

// Swaps HardPageBreak and HardPageBreakInsert by whether the insertion point is in a text column,
// and re-labels FootnoteEndnoteDlg while the document's flag 0x01 is set; answers the command the
// item now carries (wCommand unchanged for any other item).
[[nodiscard]] WORD FrmUpdateMenuItemText(WORD wCommand, WMTITEMSTATEREQ* pReq);

// TRUE while FrmMenuItemState runs (the program-wide flag of a menu state query).
[[nodiscard]] BOOL FrmMenuStateQueryRunning();
