// barwnd.h: the bar component: the window of one command bar (a row or column of buttons made
// from a bar resource), reached through IBarWindow and created through CoCreateInstance by its
// class identifier. Its drawing is plain; what it reports goes to its notify window as WM_NOTIFY.
#pragma once

#include "platform/com/comtypes.h"
#include "platform/maker/qstr/qstrtypes.h"
#include "platform/win/winuser.h"

#include <vector>

// The component's class and its two interfaces.
inline constexpr CLSID CLSID_QmidBarWindow = {0x6B2F4D10, 0x8C31, 0x4E57, {0xA2, 0x44, 0x51, 0x4D, 0x42, 0x57, 0x0A, 0x01}};
inline constexpr IID IID_IBarWindow = {0x6B2F4D11, 0x8C31, 0x4E57, {0xA2, 0x44, 0x51, 0x4D, 0x42, 0x57, 0x0A, 0x01}};
inline constexpr IID IID_IBarWindowInit = {0x6B2F4D12, 0x8C31, 0x4E57, {0xA2, 0x44, 0x51, 0x4D, 0x42, 0x57, 0x0A, 0x01}};

// The bar window's class.
inline constexpr char kQmidBarClass[] = "QMBarWindow";

// The notification codes a bar sends its notify window (WM_NOTIFY, a BARNOTIFY record).
enum : UINT {
    BARN_COMMAND = 0x622,       // a control was pressed
    BARN_MENUCOMMAND = 0x623,
    BARN_CONTEXTMENU = 0x62A,
    BARN_QUERYSTATE = 0x62B,    // the state of a control's command: 2 unavailable, 8 checked, 0 normal
    BARN_EDITEND = 0x62C,
    BARN_CLOSE = 0x62F,
    BARN_DOCKED = 0x630,
    BARN_CONTROLCREATED = 0x632, // a caption control's drop list was made
    BARN_DROPDOWN = 0x633,
    BARN_LISTPICK = 0x634,      // an entry of a drop list was chosen (the list's selection)
    BARN_LISTCLOSE = 0x635,     // a drop list closed
    BARN_PLACELIST = 0x638,     // a drop list is about to show: -1 the program placed it, n > 0 rows
    BARN_ITEMSCHANGED = 0x639,
    BARN_PALETTECREATE = 0x644, // a palette button's drop-down palette window was made
    BARN_PALETTEDESTROY = 0x645,
    BARN_CUSTOMCREATE = 0x646,  // a custom control's gap: the program makes its window (BARCONTROL)
    BARN_CUSTOMDESTROY = 0x647, // the custom control goes: the program destroys its window
    BARN_SUBCLASS = 0x63F,      // a combo control's box was made: the program may take it over
    BARN_COMBOOPEN = 0x640,     // a combo box's list is about to drop: the program fills it
    BARN_COMBOPICK = 0x641,     // an entry of a combo box's list was chosen
    BARN_COMBOENTER = 0x642,    // Enter was pressed in a combo box's edit field
    BARN_COMBOCLOSE = 0x648,    // a combo box's list closed
};
inline constexpr UINT kBarnFirst = 0x622;
inline constexpr UINT kBarnLast = 0x648;
// The BARNOTIFY flag of a press on the drop-down arrow of a control rather than its face.
inline constexpr BYTE kBarNotifyDropArrow = 0x40;
// Answers of BARN_QUERYSTATE.
inline constexpr LRESULT kBarStateUnavailable = 2;
inline constexpr LRESULT kBarStateChecked = 8;

// Messages the program sends a bar window (or through SendBarMessage).
inline constexpr UINT kQmidBarMsgAddItem = 0x50A;       // wParam the command (0xFFFF a gap), HIWORD(lParam) the place (0xFFFF the end)
inline constexpr UINT kQmidBarMsgScrollBar = 0x615;     // wParam 1 shows the bar's scroll bar, 0 hides it
inline constexpr UINT kQmidBarMsgPlacePalette = 0x625;  // a placement (4 LONGs): x, width, y, height
inline constexpr UINT kQmidBarMsgSetWidth = 0x627;      // a rectangle: the bar's width
// wParam a control: drops it as a press on its arrow does (a list, a palette or a menu button
// through the notify window), a combo box takes the focus with its list dropped; 1 when the
// control took it.
inline constexpr UINT kQmidBarMsgDropControl = 0x628;

// Style word: location bits, content bits and the customisation lock.
inline constexpr DWORD kBarStyleLocationMask = 0x1F00;
inline constexpr DWORD kBarStyleContentMask = 0x3;
inline constexpr DWORD kBarStyleLocked = 0x80;
inline constexpr DWORD kBarStylePalette = 0x100;
inline constexpr DWORD kBarStyleLeft = 0x200;
inline constexpr DWORD kBarStyleRight = 0x800;

// Kind flags of a control (the low word of an item of a bar resource).
enum : WORD {
    kBarCtlSeparator = 0x0001,  // a gap, not a control
    kBarCtlInert = 0x0002,
    kBarCtlCustom = 0x0020,
    kBarCtlCaption = 0x0040,
    kBarCtlPalette = 0x0200,
    kBarCtlCombo = 0x0400,
};
// A combo control's box: its height with the list dropped (pixels) and the identifier of its
// edit field (the combo box's child).
inline constexpr int kBarComboDropHeight = 240;
inline constexpr int kBarComboEditId = 1001;
// The drop-down arrow's width at the right of a control that has one.
inline constexpr int kBarDropArrowWidth = 10;
// A caption control's drop list: a list box shown below the control, at most this many rows
// unless the notify window answers BARN_PLACELIST with its own count, and never narrower than
// the control.
inline constexpr int kBarDropListRows = 12;
// The list's messages beside the list box's own: a check mark on entry lParam (wParam on or off),
// and 16-bit texts appended, found, read and inserted.
enum : UINT {
    kQmidListSetMark = 0x792,
    kQmidListAppendWide = 0x793,
    kQmidListFindWide = 0x795,
    kQmidListGetWide = 0x796,
    kQmidListInsertWide = 0x797,
};
// Whether a bar's drop list is showing (the list of the control of the given command, or any).
[[nodiscard]] bool QmidBarDropListOpen(HWND hWndBar);
// A key message while a bar's drop list shows: the list takes its own keys (Esc closes it without
// a choice, Enter chooses the entry selected, the arrows, Page Up/Down, Home and End move the
// selection). TRUE when the message was taken; FALSE for other keys and while no list shows.
[[nodiscard]] BOOL QmidBarDropListKey(const MSG* pMsg);
// A custom control is as wide as a button is high, and this much more.
inline constexpr int kBarCustomExtraWidth = 11;

// The creation record (the program's BARCREATE; pointers and handles at native width).
inline constexpr DWORD kBarCreateSize = 95;
struct BARCREATE {
    DWORD cbSize = kBarCreateSize;
    WORD wStore = 0;                    // the data store the bar resource is taken from
    HINSTANCE hInstance = nullptr;      // the language resource library
    HWND hWndNotify = nullptr;          // receives the WM_NOTIFY notifications
    HWND hWndParent = nullptr;
    const WCHAR16* pwszCaption = nullptr;   // the bar resource's name
    HFONT hFont = nullptr;
    DWORD dwKind = 0;                   // 0xE0 property bar (0xF0 in the alternative host), 0xE8 toolbar
    DWORD dwStyle = 0;                  // location OR content OR 0x800000 (OR 0x4)
    const char* pszClass = nullptr;     // the bar's class name ("PropertyBar" or empty)
    LONG alPalette[4] = {};             // a palette's x, width, y, height
    BYTE bCaller = 0;
    DWORD cxButton = 21, cyButton = 20; // button size in pixels
    DWORD cxImage = 16, cyImage = 16;   // image size in pixels
    DWORD adwConstants[4] = {1, 1, 2, 2};
};

// What GetBarInfo fills.
struct BARWNDINFO {
    WORD wResource = 0xFFFF;            // the bar resource shown
    WCHAR16 szName[64] = {};            // its name
    DWORD cItems = 0;                   // controls and gaps
    WORD wStore = 0;                    // the data store it came from
    LONG alPalette[4] = {};             // placement: x, width, y, height
    HWND hWndPalette = nullptr;         // the palette frame window of a floating bar, or null
    HWND hWnd = nullptr;                // the bar window
    RECT rcScreen = {};                 // the bar window's rectangle on the screen
};

// The description of one control (GetControlInfo, SetControlCaption).
inline constexpr int kBarCaptionChars = 48;
struct BARCTLINFO {
    WORD wCommand = 0;
    WORD wKind = 0;
    char szCaption[kBarCaptionChars + 1] = {};
    RECT rc = {};                       // in bar client coordinates
    HWND hWnd = nullptr;                // the control's own window, if it has one
};

// The component's record of one control, which notifications point at.
struct BARCONTROL {
    WORD wCommand = 0;
    WORD wKind = 0;
    WORD cyHeight = 0;                  // pixels
    HWND hWnd = nullptr;                // the control's own window (combo box, palette, custom)
    DWORD dwMoreCommand = 0;            // the command of the control's "more" dialog
    char szCaption[kBarCaptionChars + 1] = {};
    RECT rc = {};                       // in bar client coordinates
    WORD wState = 0;                    // what BARN_QUERYSTATE last answered
};

// The record of a bar's WM_NOTIFY.
struct BARNOTIFY {
    NMHDR hdr{};
    DWORD dwReserved = 0;
    LPARAM lParam = 0;                  // the control's index (or the notification's own value)
    DWORD dwReserved2 = 0;
    WORD wCommand = 0;                  // the control's command
    WORD wReserved = 0;
    BYTE bFlags = 0;                    // kBarNotifyDropArrow
    BYTE bReserved = 0;
    BARCONTROL* pControl = nullptr;
};

// The bar component's operations, in the order of the interface. Results: 0 (S_OK) succeeds.
struct IBarWindow : IUnknown {
    // Makes the bar window from the record and loads the bar resource named by its caption from
    // its store (the program's own store when that store has no bar of that name).
    virtual HRESULT Create(const BARCREATE* pCreate, HWND* phWnd) = 0;
    // Shows bar resource wResource of store wStore (0: the program's own); wContext is kept.
    virtual HRESULT LoadBar(WORD wStore, WORD wResource, WORD wContext) = 0;
    // Writes the current controls to the bar resource named pwszName of store wStore (a template);
    // *pwResource gets its number.
    virtual HRESULT SaveBar(WORD wStore, const WCHAR16* pwszName, WORD* pwResource) = 0;
    virtual HRESULT GetStyle(DWORD* pdwStyle) = 0;
    virtual HRESULT SetStyle(DWORD dwStyle, DWORD dwReserved) = 0;
    virtual HRESULT Recalc() = 0;
    // Removes the control at position dwValue (nBy 5) or with command dwValue (nBy 6); S_FALSE
    // when nothing was removed.
    virtual HRESULT DeleteItem(DWORD dwValue, int nBy) = 0;
    virtual HRESULT Show(int nShow, DWORD dwReserved) = 0;
    virtual HRESULT UpdateControls() = 0;
    virtual LRESULT SendBarMessage(UINT uMessage, void* pData) = 0;
    virtual HRESULT GetWindow(HWND* phWnd) = 0;
    virtual HRESULT GetRowHeight(int nRows, WORD* pcy) = 0;
    virtual HRESULT GetBarInfo(BARWNDINFO* pInfo) = 0;
    virtual HRESULT GetControlInfo(int iControl, BARCTLINFO* pInfo) = 0;
    // S_OK with the control's index when a control has the command; S_FALSE otherwise.
    virtual HRESULT FindControl(WORD wCommand, int* piControl) = 0;
    virtual HRESULT GetControlRect(int iControl, RECT* prc) = 0;
    virtual HRESULT SetControlCaption(int iControl, const BARCTLINFO* pInfo, BOOL fRedraw) = 0;
    // S_OK when a control's caption has the character as its mnemonic (after '&'); it is pressed.
    virtual HRESULT OfferMnemonic(WCHAR16 ch) = 0;
protected:
    ~IBarWindow() = default;
};

// The second interface: its initialisation is called once, with no argument, after creation.
struct IBarWindowInit : IUnknown {
    virtual HRESULT Init() = 0;
protected:
    ~IBarWindowInit() = default;
};

// Publishes the component's class object (once; again after the publishing thread's last
// CoUninitialize revoked it). S_OK, S_FALSE when already published, or the failure.
HRESULT QmidBarWindowPublish();

// ---- Bar resources (type 0x8004) ----
// A bar resource: its name, then its items. Stored as: a 16-bit name length n, n 16-bit
// characters, a 16-bit item count c, then c pairs of 16-bit command and 16-bit kind flags;
// little-endian. In the resource file a bar is resource number N of module 0x8004; in a
// template it is a data-store resource of type 0x8004 whose extended data has this form.
inline constexpr WORD kQmidBarResourceType = 0x8004;
inline constexpr int kQmidBarMaxItems = 256;
struct QMIDBARITEM {
    WORD wCommand = 0;
    WORD wKind = 0;
};
struct QMIDBARRES {
    std::vector<WCHAR16> name;          // without terminator
    std::vector<QMIDBARITEM> items;
};
// Reads the stored form; false when it is short, claims more than it holds, or has more than
// kQmidBarMaxItems items or a name over 63 characters.
[[nodiscard]] bool QmidBarDecode(const BYTE* p, size_t cb, QMIDBARRES& out);
[[nodiscard]] std::vector<BYTE> QmidBarEncode(const QMIDBARRES& bar);
// Bar resource wResource of store wStore (0: the program's own resources, else a data store).
[[nodiscard]] bool QmidBarLoad(WORD wStore, WORD wResource, QMIDBARRES& out);
// The number of the bar named pwszName in store wStore; 0xFFFF when there is none.
[[nodiscard]] WORD QmidBarFind(WORD wStore, const WCHAR16* pwszName);
// The name of bar resource wResource of store wStore into pwzName (cchName with the
// terminator); false (an empty text) when there is none.
bool QmidBarName(WORD wStore, WORD wResource, WCHAR16* pwzName, int cchName);
// The program's own bar resources are numbered below this.
inline constexpr WORD kQmidProgramBarLimit = 200;

// The bar object of a bar window (null for any other window); no reference is added.
[[nodiscard]] IBarWindow* QmidBarFromWindow(HWND hWnd);
// The tool-tip delay of a bar window: -2 prompts shown after the usual delay, -1 no prompts.
void QmidTTSetPromptDelay(HWND hWnd, int nDelay);
// The tip pop-up a bar window shows for the control the pointer rests on, or null.
[[nodiscard]] HWND QmidBarTipWindow(HWND hWndBar);
// What QmidTTSetPromptDelay last set on a bar window (0 when never set, or not a bar).
[[nodiscard]] int QmidTTPromptDelay(HWND hWnd);
