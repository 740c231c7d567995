// palette.h: the bar service's drop-down palette grid ("MRU100"): the entries of a palette
// button, the messages that fill and mark them, and the notifications it sends while open.
#pragma once

#include "platform/maker/qstr/qstrtypes.h"
#include "platform/win/winuser.h"

#include <string>

inline constexpr char kQmidPaletteClass[] = "MRU100";

// The palette's messages (wParam, lParam as noted).
enum : UINT {
    kPalMsgCellSize = 0x464,       // width low word, height high word
    kPalMsgInsert = 0x468,         // position or -1 to append; PALETTEITEM*
    kPalMsgDelete = 0x469,         // position; 0
    kPalMsgDeleteAll = 0x46A,
    kPalMsgCount = 0x46B,          // answers the number of entries
    kPalMsgGrid = 0x46C,           // columns low word, rows high word
    kPalMsgWindowSize = 0x46E,     // width low word, height high word
    kPalMsgHighlight = 0x470,      // 0 or 1; position (-1 none)
    kPalMsgSetCurrent = 0x471,     // 0; position (-1 none)
    kPalMsgGetCurrent = 0x472,     // answers the current position
    kPalMsgNotifyWindow = 0x473,   // 0; the window that receives the notifications
    kPalMsgDrawMode = 0x474,       // 1 picture and text side by side, 4 a list
    kPalMsgMoreText = 0x477,       // 0; 8-bit text of the more-button (none: no more-button)
    kPalMsgTransparent = 0x47B,    // colour
    kPalMsgNeededSize = 0x47E,     // answers width low word, height high word
    kPalMsgGetItem = 0x481,        // position low word, field mask high word; PALETTEITEM*
    kPalMsgSetItem = 0x482,        // the same, writing
    kPalMsgSection = 0x483,        // (2, 1) or (4, 2): kept, not interpreted
    kPalMsgPushFront = 0x486,      // 0; PALETTEITEM* put at the front (a recently-used palette)
    kPalMsgSpacing = 0x487,        // extra spacing of entries
    kPalMsgSpacingReset = 0x488,
    kPalMsgHitNow = 0x48E,         // answers the entry under the pointer, or -1
    kPalMsgListArea = 0x48F,       // 0x00A00109; four LONGs: the list's left, top, right, bottom
    kPalMsgButtonState = 0x4F0,    // 1 pressed, 0 not: how a child grid's face looks
    kPalMsgGetButtonState = 0x4F1,
    kPalMsgFace = 0x4F2,           // 0; face bitmap of the palette button (the palette owns it)
    kPalMsgButtonMode = 0x4F3,     // kPalButtonToggle: the face is a toggle (events 100 and 101)
    kPalMsgGetFace = 0x4F4,        // answers the face bitmap (still owned by the palette); a
                                   // non-zero wParam is the face's transparent colour first
    kPalMsgListAdd = 0x793,        // 0; 8-bit text appended to the undo list
};

// Field mask bits of kPalMsgGetItem and kPalMsgSetItem.
enum : WORD {
    kPalFieldPrompt = 0x02,
    kPalFieldText = 0x04,          // on read a heap copy of the 16-bit text (free with delete[])
    kPalFieldData = 0x10,
    kPalFieldExtra = 0x20,
    kPalFieldOff = 0x40,           // a strip cell switched off (dwReserved 1) or on
};

// Style flags of an entry.
enum : DWORD {
    kPalStyleLabelled = 0x1080,
    kPalStyleCharacter = 0x1002,
};

// One entry (the bar service's record). Pictures handed in are copied: the sender deletes its
// own bitmap at once. Texts are copied too.
// The button mode (0x4F3) of a palette button whose face is a toggle.
inline constexpr LONG kPalButtonToggle = 1;

struct PALETTEITEM {
    DWORD cbSize = 40;
    HBITMAP hBitmap = nullptr;          // the entry's picture; one picture may hold a whole grid
    LPCSTR pszText = nullptr;           // 8-bit text, or null
    LPWSTR16 pwszText = nullptr;        // 16-bit text, or null (on read: a copy the caller frees)
    DWORD dwStyle = 0;
    LONG iImage = -1;
    DWORD_PTR dwData = 0;               // what the choice stands for
    DWORD dwExtra = 0;
    DWORD dwReserved = 0;
    DWORD dwReserved2 = 0;
};

// Event codes of a palette notification.
enum : UINT {
    kPalEvHover = 1,
    kPalEvMore = 3,
    kPalEvGone = 5,
    kPalEvHoverOff = 9,
    kPalEvChoose = 11,
    kPalEvListReach = 14,
    kPalEvListChoose = 15,
    kPalEvFaceIn = 100,
    kPalEvFaceOut = 101,
    kPalEvOpening = 102,
    kPalEvFace = 103,
    kPalEvClosed = 104,
    kPalEvTimer = 275,
};

// A palette notification, sent as WM_NOTIFY: hdr.hwndFrom the palette, hdr.idFrom the palette
// button's command, hdr.code the event.
struct PALETTENOTIFY {
    NMHDR hdr{};
    LONG lValue = 0;
};

// Registers the palette class (once per process). A window of the class made as a child (the
// colour lists' grid) is a button: it shows its face and, when pressed, drops a popup copy of its
// cells; its cells are its pictures cut into cell-wide pieces in order, and kPalMsgSetItem
// gives a cell a tip (kPalFieldPrompt) or switches it off (kPalFieldOff). It notifies its parent.
void QmidPaletteRegisterClass();
// The popup a child grid dropped (visible while open), or null.
HWND QmidPaletteDropped(HWND hGrid);
// A strip cell's tip, and whether it is switched off.
std::string QmidPaletteCellTip(HWND hPalette, int i);
bool QmidPaletteCellOff(HWND hPalette, int i);
// The number of cells the palette shows.
int QmidPaletteCells(HWND hPalette);
// Makes a hidden palette window for the command of a palette button, owned by hWndOwner.
HWND QmidPaletteCreate(HWND hWndOwner, WORD wCommand);
// Opens the palette dropped from its button (rcButton, screen coordinates): it tells its notify
// window (event 102, which refills it), shows itself and follows the pointer until a choice or a
// close. It drops as a menu drops from the menu bar (PlatPlaceDropDown): below the button's left
// edge, above the button when the work area has no room below, moved left or up so that the
// whole palette stands inside the work area.
void QmidPaletteOpen(HWND hPalette, const RECT& rcButton);
// The face of the palette button was pressed: event 103, or for a toggle button (button mode
// kPalButtonToggle) 100 as it goes in and 101 as it comes out.
void QmidPaletteFacePressed(HWND hPalette);
// The rectangle of entry i in the palette's client area (the whole grid picture's cell i for a
// one-picture grid); false when there is no such cell.
bool QmidPaletteCellRect(HWND hPalette, int i, RECT* prc);
// The texts of the undo list, in order.
int QmidPaletteListCount(HWND hPalette);
