// bartable.h: the bar table: the records of the program's command bars (the toolbars, the
// property bar and the special bars), one table per frame that holds bars. Each record keeps
// its stored part (the settings written to the registry) first and its run-time part after it.
#pragma once

#include "platform/maker/qstr/qstrtypes.h"
#include "platform/win/wintypes.h"

// Slots 0 to 9 the toolbars opened by name, 10 the property bar, 11 a toolbar of the extra slot,
// 12 the property bar of the code-editing window. Slots 0 to 10 have stored settings.
inline constexpr int kBarRecords = 13;
inline constexpr int kBarSlots = 11;
inline constexpr int kBarToolbarSlots = 10;
inline constexpr int kBarPropertySlot = 10;
// The application variables' names for the same slots.
inline constexpr int kBarTableBars = kBarSlots;
inline constexpr int kBarPropertyBar = kBarPropertySlot;

inline constexpr WORD kBarStoredSize = 470;      // the stored part's size, its first word
inline constexpr int kBarNameChars = 64;         // the name, with its terminator
inline constexpr int kBarTemplateChars = 300;    // the template's file name, with its terminator
inline constexpr WORD kBarNoResource = 0xFFFF;

// The dock sides, as the location word and the dock counters name them.
enum : WORD {
    kBarLocPalette = 0x100,
    kBarLocLeft = 0x200,
    kBarLocTop = 0x400,
    kBarLocRight = 0x800,
    kBarLocBottom = 0x1000,
};
inline constexpr int kBarDockSides = 5;          // left, top, right, bottom, palette

struct BARINFO {
    // ---- The stored part: bytes 0 to 469 of the registry value, written field by field ----
    WORD cbStored = 0;                      // kBarStoredSize; a stored value with another is refused
    WCHAR16 szName[kBarNameChars] = {};     // the bar resource's name
    DWORD fShown = 0;                       // 1 shown, 0 hidden
    WORD wStyle = 0;                        // 1 picture, 2 text, 3 picture and text
    WORD wLocation = 0;                     // kBarLoc*
    LONG alPalette[4] = {};                 // a palette's x, width, y, height, in pixels
    WORD cRows = 0;                         // rows of a docked bar
    WORD wTextSize = 0;                     // 0 small, 1 normal, 2 large
    DWORD fScrollBar = 0;                   // the bar shows its scroll bar
    DWORD fToolTips = 0;                    // tool tips shown
    char szTemplate[kBarTemplateChars] = {};   // the file name of the template holding the bar
    DWORD fLargeButtons = 0;                // 40 x 40 buttons with 32 x 32 images
    // ---- The run-time part ----
    WORD wStore = 0;                        // that template's data store (0 none)
    WORD wResource = 0;                     // the bar resource in that store (kBarNoResource none)
    WORD cxDocked = 0;                      // docked width and height, kept by the frame layout
    WORD cyDocked = 0;
    HFONT hFont = nullptr;                  // the font of the bar's text
    WORD wContext = 0;                      // the context number (slots 10 and 12)
    void* pBarObject = nullptr;             // the bar object holding the bar component's interfaces
    HWND hWnd = nullptr;                    // the bar window
    LONG lDockOrder = 0;                    // place in its side's dock order (1 outermost)
    DWORD fMarkedForSave = 0;               // its settings are saved with the table
    DWORD fCreated = 0;                     // a window exists
    WORD wSuspended = 0;                    // non-zero keeps it out of the refresh pass
    DWORD fReleased = 0;                    // hidden by a command: its slot may be reused
    WORD wSizeLimit = 0;                    // the largest extent the frame lays the bar out at
    class IBarLayout* pLayout = nullptr;    // the bar object's layout operations (null: none)
};

struct BARTABLE {
    BARINFO aBars[kBarRecords];
    DWORD cCreated = 0;                     // bar windows made and not closed
    DWORD fRestored = 0;                    // the start-up restore of the toolbars has run
    DWORD acDocked[kBarDockSides] = {};     // shown bars per side: left, top, right, bottom, palette
    // The last context the context-change step saw: its document slot, its context number and
    // the assistant context. A new table holds 0, 0, 0, 255, 255, 255, 0.
    DWORD dwContextSlot = 0;
    WORD awContext[5] = {0, 0, 255, 255, 255};
    DWORD dwContextAssist = 0;
};

// ---- The bar object's layout operations ----
// The frame lays docked bars out through their bar objects: a bar's extent across its side for a
// given length along it, and its length set from an extent. Lengths are 16-bit pixels.
inline constexpr UINT kBarMsgDockLeft = 1574;     // the dock-area messages: the area's side
inline constexpr UINT kBarMsgDockTop = 1575;
inline constexpr UINT kBarMsgDockRight = 1576;
inline constexpr UINT kBarMsgDockBottom = 1577;

class IBarLayout {
public:
    virtual ~IBarLayout() = default;
    // The width the bar needs at height cy, and the height it needs at width cx.
    virtual WORD ExtentForHeight(WORD cy) = 0;
    virtual WORD ExtentForWidth(WORD cx) = 0;
    // Sets the bar's height from a width, or its width from a height (the rows wrap to fit).
    virtual void SetHeightFromExtent(WORD cx) = 0;
    virtual void SetWidthFromExtent(WORD cy) = 0;
    // Docks the bar in an area: uMessage is one of kBarMsgDock*, the area's rectangle in the
    // frame's client coordinates.
    virtual void SetDockArea(UINT uMessage, const RECT& rcArea) = 0;
};

// The message that docks a bar on a side (kBarLocLeft, ...); 0 for a palette or anything else.
[[nodiscard]] UINT BarDockAreaMessage(WORD wLocation);
