// bartable.h: the bar table: the records of the program's command bars (the toolbars, the
// property bar and the special bars), one table per frame that holds bars. Each record keeps
// its stored part (the settings written to the registry) first and its run-time part after it.
#pragma once

#include "platform/maker/qstr/qstrtypes.h"
#include "platform/com/comtypes.h"
#include "platform/win/wintypes.h"

// Slots 0 to 9 the toolbars opened by name, 10 the property bar, 11 a toolbar of the extra slot,
// 12 the property bar of the code-editing window. Slots 0 to 10 have stored settings.
inline constexpr int kBarRecords = 13;
inline constexpr int kBarSlots = 11;
inline constexpr int kBarToolbarSlots = 10;
inline constexpr int kBarPropertySlot = 10;
inline constexpr int kBarExtraSlot = 11;
inline constexpr int kBarAltPropertySlot = 12;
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
    struct BAROBJECT* pBarObject = nullptr; // the bar object holding the bar component's interfaces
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

// ---- The current table and its operations (bartable.cpp) ----
struct IBarWindow;
struct IBarWindowInit;
struct BARCREATE;

// The layout operations of a live bar, answered by its component: the frame's layout pass sizes
// and places the bar window through them (barobjlayout.cpp).
class CBarObjectLayout final : public IBarLayout {
public:
    explicit CBarObjectLayout(struct BAROBJECT& object) : m_object(object) {}
    WORD ExtentForHeight(WORD cy) override;
    WORD ExtentForWidth(WORD cx) override;
    void SetHeightFromExtent(WORD cy) override;
    void SetWidthFromExtent(WORD cx) override;
    void SetDockArea(UINT uMessage, const RECT& rcArea) override;

private:
    struct BAROBJECT& m_object;
};

// The bar object: the bar component's two interfaces and the result of making them, and the
// layout operations the frame reaches the bar through while it lives.
struct BAROBJECT {
    IBarWindow* pBar = nullptr;
    IBarWindowInit* pInit = nullptr;
    HRESULT hrCreate = 0;
    CBarObjectLayout layout{*this};

    BAROBJECT() = default;
    BAROBJECT(const BAROBJECT&) = delete;              // the layout refers to this object
    BAROBJECT& operator=(const BAROBJECT&) = delete;
};

// The table used while no frame has made its own current (and by tests).
extern BARTABLE g_barTable;
// The current table: the one the active frame made current (g_pBarTable), else g_barTable.
[[nodiscard]] BARTABLE& BarTable();
// The record of a bar window, through its "Toolbar Index" property; null for any other window.
[[nodiscard]] BARINFO* BarFromWindow(HWND hWnd);
// The bar component object of a record, or null when the record has none.
[[nodiscard]] IBarWindow* BarWindowObject(const BARINFO* pBar);
inline constexpr char kBarIndexProp[] = "Toolbar Index";

// Writes the record's defaults and clears its run-time part, keeping the template's file name
// and number, the context number and the marked-for-saving word.
void BarResetRecord(BARINFO* pBar);
// Makes the component on first use and its window from the record; 0 when it succeeded.
[[nodiscard]] HRESULT BarObjectCreate(BAROBJECT* pObject, const BARCREATE* pCreate, HWND* phWnd);
// Shows (1), hides (0) or toggles (-1) the bar; 1 when its window was shown or hidden, 0 when
// the record has no live window or is released (the shown word keeps what was stored).
int BarShowBar(int nShow, BARINFO* pBar, BOOL fKeepOrder);
// Shows or hides the toolbar of slot iSlot (0 to kBarSlots - 1).
void BarShowToolbar(int iSlot, BOOL fShow);
// Numbers the shown bars of a side again (fRecount), or moves the property bar to the end of
// its side. Any location other than a single side does nothing.
void BarRecountDockOrder(WORD wLocation, BOOL fRecount);
// The dock counter index of a location (0 left, 1 top, 2 right, 3 bottom, 4 palette), -1 else.
[[nodiscard]] int BarDockSide(WORD wLocation);
// Closes the bar: its settings saved under its name, its window and object gone, the record
// reset. 0 when the record had no window.
int BarDetachToolbar(BARINFO* pBar);
// The refresh after each command: every shown, unsuspended bar asks its commands' states.
void BarRefreshAll();
// After a change of the system colours: the bar of record iBar of the current table, when it
// has a window, makes its button pictures again in the new face colour and is drawn again.
void BarRebuildBitmaps(int iBar);
// Makes the toolbar window of a record; 1 when made, 0 with object, window and created cleared.
int BarCreateToolbarWindow(WORD wStore, BARINFO* pBar, int nValue, BOOL fKeepHidden);
// Makes the property bar window; 1 when made or already there, 0 on failure.
int BarCreateContextBar(int nContext, HINSTANCE hInstance, HWND hWndNotify, HWND hWndParent, int iSlot, BARINFO* pBar);
// Shows the property bar of an editing context; 0 when nothing was created.
int BarShowContextBar(int nContext, BOOL fForce);
// The start-up restore of the toolbars, once per table.
void BarRestoreToolbars();
// Opens the toolbar named pwszName from the template of document slot iTemplateSlot, in the
// extra slot or the first free one; its record, or null.
BARINFO* BarOpenToolbar(int iTemplateSlot, const WCHAR16* pwszName, BOOL fExtraSlot, const BARINFO* pSource);
// The idle step of the automatic toolbars; nothing while g_dwBarAutomaticToolbars is 0.
void BarUpdateAutomaticBars();
extern DWORD g_dwBarAutomaticToolbars;
// Forgets the conditions seen, so that the next step considers every automatic bar again.
void BarResetAutomaticBars();
// The window that hosts the property bar in slot 12 (the styles editor's code window), or null.
[[nodiscard]] HWND BarAltHostWindow();
// LoadBar with the record's store, resource and context; the component's result.
HRESULT BarReloadContent(BARINFO* pBar);
// The bar resources of the program's own store that the automatic toolbars show.
inline constexpr WORD kBarAutoFirst = 20;
inline constexpr int kBarAutoCount = 4;
// The property bar's resources: 70 + the context.
inline constexpr WORD kBarContextResourceBase = 70;
// The context that shows a bar for context nContext (5 as 4, 7 as 6, 39 as 38, 41 as 40); -1
// for a context without a bar (1, 18, 22, 31, above 47).
[[nodiscard]] int BarContextBarFor(int nContext);

// The table's records and answers that other subsystems read.
[[nodiscard]] const BARINFO* BarTableEntry(int i);
// The shown toolbars: slots 0 to 10 with a live, shown, unreleased window.
[[nodiscard]] int BarListCount();
// The focus word of bar i: 2 while the focus is in its window, else 0.
inline constexpr int kBarFocusBars = 11;
inline constexpr WORD kBarFocusIn = 2;
[[nodiscard]] WORD BarFocusWord(int i);
[[nodiscard]] BOOL BarAnyHasFocus();
// Whether a toolbar (slots 0 to 9) has a window.
[[nodiscard]] BOOL BarButtonBarExists();
// Whether a bar of the table is open as a floating (palette) window.
[[nodiscard]] BOOL BarPopupOpen();
// The bars' tool-tip switch: each live bar's prompt delay -2 on, -1 off.
void BarApplyHelpPrompts(BOOL fOn);
