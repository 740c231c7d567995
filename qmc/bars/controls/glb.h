// glb.h: the graphic list box ("PRGLB"): its wrapper window, the list objects it owns (the
// abstract CGLBList and the colour list CGLBColorList), the shared palettes, and the
// most-recently-used lists kept in the registry (CMRUList, CMRUItem, CMRUColorItem).
#pragma once

#include "platform/win/winuser.h"

#include <string>

class CSysRegKey;

// The wrapper's window class and procedure (registered at start-up by AppInitSettings).
inline constexpr char kGlbClass[] = "PRGLB";
LRESULT CALLBACK GlbWndProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam);
// Registers the wrapper's class (global, double clicks) unless it is registered already.
void GlbRegisterClass(HINSTANCE hInstance);
// The window property that holds the wrapper's list object.
inline constexpr char kGlbListProp[] = "PRGLBPROP";

// Creation style bits of the wrapper.
enum : DWORD {
    kGlbStyleColor42 = 0x0001,       // a colour list of the 42-colour palette
    kGlbStyleColor256 = 0x0400,      // (without 0x0001) a colour list of the 256-colour palette
    kGlbStyleShiftPress = 0x1000,    // the grid gets 0x0400 for 0x0100; presses move 3 left
    kGlbStyleExtra = 0x2000,         // (with 0x0001) the extra section's custom-colour button
};

// Messages the wrapper takes from its owner.
enum : UINT {
    kGlbMsgSetColorPtr = 0x4C8,      // lParam: const COLORREF*
    kGlbMsgNotifyWindow = 0x4C9,     // lParam: the window that gets the notifications
    kGlbMsgGetColor = 0x4CA,         // wParam: item index; lParam: COLORREF* out
    kGlbMsgFindCurrent = 0x4CC,      // lParam: LONG* out
    kGlbMsgFaceType = 0x4CD,         // wParam: face type 0-8
    kGlbMsgCurrent = 0x4CE,          // answers the current colour, tagged
    kGlbMsgSetColor = 0x4CF,         // lParam: COLORREF
    kGlbMsgSetExtraSel = 0x4D0,
    kGlbMsgGetExtraSel = 0x4D1,
    kGlbMsgCustomColors = 0x4D2,     // wParam: count; lParam: const COLORREF*
    kGlbMsgButtonState = 0x4F0,      // passed to the grid
    kGlbMsgGetButtonState = 0x4F1,   // passed to the grid
    kGlbMsgButtonMode = 0x4F3,       // passed to the grid
};

// Notification codes of GLBNOTIFY beyond the grid's own.
inline constexpr int kGlbNotifyPicked = -2;
inline constexpr int kGlbNotifyTimer = 10;
inline constexpr WORD kGlbNoIndex = 0xFFFF;

// What the wrapper sends its notify window with WM_NOTIFY (wParam: its dialog identifier).
struct GLBNOTIFY {
    NMHDR hdr{};                     // hwndFrom the wrapper, idFrom the list's identifier
    DWORD dwColor = 0;               // COLORREF with kGlbColorTag ORed in
    LONG lReserved = 0;
    LONG lExtra = 0;                 // 1 when the pick came from the extra section
    WORD wIndex = 0;                 // item index, kGlbNoIndex when none
};

// The palettes a colour list shows.
enum : int {
    kGlbPalette42 = 0,          // the 42-colour palette, 16-pixel cells
    kGlbPalette256 = 1,         // the 256-colour palette, 10-pixel cells
};
inline constexpr int kGlbColors42 = 42;
inline constexpr int kGlbColors256 = 256;
inline constexpr int kGlbMruMax = 16;                 // colours the recently-used list keeps
inline constexpr COLORREF kGlbNoColorYet = 0x030201;  // RGB(1, 2, 3): no palette holds it
inline constexpr COLORREF kGlbNoHover = 0xFFFFFFFF;   // -1: nothing under the pointer
inline constexpr DWORD kGlbColorTag = 0x64000000;     // ORed into every colour handed out
inline constexpr COLORREF kGlbFirstMruColor = 0x808000;   // added before the stored colours load

// Texts of the language resource library the list uses.
enum : UINT {
    kIdsGlbMore = 5499,         // the grid's section 0 (the colour dialog's button)
    kIdsGlbCustom = 3691,       // the extra section's custom-colour button
    kIdsGlbFirstName = 6411,    // the 42 colour names, in table order
    kIdsGlbRgb = 6506,          // the tip's "RGB"
};

// The registry: the colour list's key (values "0".."15") and the customised palette.
inline constexpr char kGlbMruKey[] = "HKEY_CURRENT_USER\\Software\\Tavix\\Quillmark\\10\\MRULists\\MRUColor";
inline constexpr char kGlbEnvironmentKey[] = "HKEY_CURRENT_USER\\Software\\Tavix\\Quillmark\\10\\Environment";
inline constexpr char kGlbPaletteValue[] = "Color Palette";
inline constexpr DWORD kGlbMruValueType = 0x80000002;

// The 42 colours of the palette in force (0x00BBGGRR, in cell order: the standard table, or the
// "Color Palette" value once the first list read it), and the 256-colour table its owner fills;
// both shared by every list.
[[nodiscard]] const COLORREF* GlbPalette(int nMode);
// Whether the 42-colour palette came from the registry (no colour-name tips are shown then).
[[nodiscard]] bool GlbPaletteCustomised();
// The standard 42-colour table.
[[nodiscard]] const COLORREF* GlbStandardPalette();
// The first list's set-up work, run once per process (the colour list loaded from the registry,
// the palette value read); GlbResetShared forgets it so that the next list does it again (the
// colour list emptied, the standard palette back).
void GlbResetShared();

// ---- Most-recently-used lists ----

// One entry of a most-recently-used list. The list owns its entries and makes new ones from a
// prototype with New.
class CMRUItem {
public:
    virtual ~CMRUItem() = default;
    // Whether the two entries stand for the same thing.
    [[nodiscard]] virtual BOOL Equals(const CMRUItem& other) const = 0;
    // Reads the value of the key into the entry; FALSE when it is missing or unreadable.
    virtual BOOL Load(CSysRegKey& key, LPCSTR pszValue, DWORD dwType) = 0;
    // Writes the entry as the value of the key; FALSE when the write fails.
    virtual BOOL Save(CSysRegKey& key, LPCSTR pszValue, DWORD dwType) const = 0;
    // A fresh entry of the same kind, owned by the caller.
    [[nodiscard]] virtual CMRUItem* New() const = 0;
};

// A colour entry: equal to another colour entry of the same colour; stored as 4 bytes.
class CMRUColorItem : public CMRUItem {
public:
    CMRUColorItem() = default;
    explicit CMRUColorItem(COLORREF cr) : m_crColor(cr) {}
    BOOL Equals(const CMRUItem& other) const override;
    BOOL Load(CSysRegKey& key, LPCSTR pszValue, DWORD dwType) override;
    BOOL Save(CSysRegKey& key, LPCSTR pszValue, DWORD dwType) const override;
    CMRUItem* New() const override { return new CMRUColorItem; }
    DWORD m_crColor = 0;   // COLORREF
};

// A most-recently-used list kept in the registry under a key path: entries "0" (the most recent)
// to "n-1". The destructor saves the list and deletes its entries and the prototype.
class CMRUList {
public:
    CMRUList() = default;
    ~CMRUList();
    CMRUList(const CMRUList&) = delete;
    CMRUList& operator=(const CMRUList&) = delete;
    // Capacity n, the key's full path, the value type and the prototype (owned from here on).
    void Init(int nCapacity, LPCSTR pszKeyPath, DWORD dwType, CMRUItem* pPrototype);
    // Puts the item in front. An equal entry held at position p is moved to the front and the
    // new item deleted: answers p. Otherwise the oldest entry drops out when the list is full,
    // the item takes position 0, and the answer is -1. The list owns the item either way.
    int Add(CMRUItem* pItem);
    // Reads "n-1" down to "0" and adds each value present, so "0" ends in front; answers how
    // many of them were new to the list.
    int Load();
    // Writes "0" to "held-1", stopping at the first failure; answers how many were written.
    int Save();
    // Deletes every entry; the list stays initialised.
    void Clear();
    [[nodiscard]] int Count() const { return m_cHeld; }
    [[nodiscard]] int Capacity() const { return m_nCapacity; }
    [[nodiscard]] const CMRUItem* Item(int i) const;

private:
    CMRUItem** m_ppItems = nullptr;
    char m_szKeyPath[260] = {};
    int m_cHeld = 0;
    int m_nCapacity = 0;
    DWORD m_dwType = 0;
    CMRUItem* m_pPrototype = nullptr;
};

// The colour list shared by every colour list box, made before the program starts and saved
// at exit (GlbShutdown); and the count of recently-used cells the grids show (1 + the
// colours loaded at first, at most kGlbMruMax).
[[nodiscard]] CMRUList& GlbColorMru();
[[nodiscard]] int& GlbColorMruShown();
// The colour of entry i of the shared list (0 past its end).
[[nodiscard]] COLORREF GlbMruColor(int i);
// The program's exit: writes the shared colour list back to the registry, then empties it and
// deletes the shared strips (GlbResetShared).
void GlbShutdown();

// ---- The list objects ----

// The list object a graphic list box owns; the wrapper window creates it with new and deletes
// it when the window is destroyed. The first eight operations are the kind's own; the next five
// do nothing (or answer 0) unless the kind overrides them.
class CGLBList {
public:
    CGLBList() = default;
    // Deletes whichever of the three face bitmaps is set.
    virtual ~CGLBList();
    virtual void Create() = 0;
    virtual void Rebuild() = 0;
    virtual void OnItem(HWND hWnd, int nIndex, int nCode) = 0;
    virtual void SetColor(const COLORREF* pColor) = 0;
    virtual COLORREF GetColor(int nIndex, COLORREF* pOut) = 0;
    virtual int FindColor(const COLORREF* pColor) = 0;
    virtual int FindCurrent() = 0;
    virtual void UpdateFace() = 0;
    virtual void OnExtra(HWND /*hWnd*/, int /*nFlag*/) {}
    virtual void SetExtraSelection(int /*nValue*/) {}
    virtual int GetExtraSelection() { return 0; }
    virtual void SetCustomColors(int /*cColors*/, const COLORREF* /*pColors*/) {}
    virtual void Notify(HWND /*hWnd*/, int /*nCode*/, int /*nIndex*/) {}

    // Loads the face picture of a type (0x4CD): its mask of pure-red pixels and a working image
    // of its size; inverted when the system window colour is black. Above 8: no face.
    void LoadFace(int nType);

    HWND m_hGrid = nullptr;          // the child "MRU100" grid
    HWND m_hNotify = nullptr;        // receives WM_NOTIFY; the wrapper's parent by default
    DWORD m_dwId = 0;                // the wrapper's child identifier, passed as idFrom
    HBITMAP m_hFace = nullptr;       // the button face of the current face type, or none
    HBITMAP m_hFaceMask = nullptr;   // the face's pure-red pixels, monochrome, or none
    HBITMAP m_hFaceImage = nullptr;  // 16 x 16: the swatch with the face over it, or none
    WORD m_wMruColumns = 0;          // recently-used cells in the grid's first row (7 or 16)
    WORD m_wPaletteCount = 0;        // fixed palette colours (42 or 256)
    WORD m_wStyle = 0;               // low word of the wrapper's window style
};

// The colour list: a recently-used row above a palette.
class CGLBColorList : public CGLBList {
public:
    // A list of the given palette (kGlbPalette42 or kGlbPalette256), with the extra section of
    // the custom-colour button when nExtraSection is 1. The current colour is kGlbNoColorYet
    // and nothing is hovered until the grid is set up.
    CGLBColorList(int nPaletteMode, int nExtraSection);
    // Sizes the grid for the palette, sends its cell size, sections and texts; the first list of
    // the process loads the colour list and the palette value and paints the strips.
    void Create() override;
    // Refills the grid: the recently-used row's picture, the palette strip, the tips (42-colour
    // standard palette only), the unused recent cells switched off; then the face.
    void Rebuild() override;
    // The colour of the item (a recent cell below the shown count, or a palette cell) picked or
    // hovered with the code; a recent cell at or past the shown count does nothing.
    void OnItem(HWND hWnd, int nIndex, int nCode) override;
    // Takes the low 24 bits; when they differ from the current colour they become it and the
    // face is redrawn.
    void SetColor(const COLORREF* pColor) override;
    // Index -1: the current colour; else the colour of that cell (a recently-used cell below
    // the columns, else the palette's cell), 0 for a cell past the palette. Written to *pOut
    // (when given) and answered, with kGlbColorTag ORed in.
    COLORREF GetColor(int nIndex, COLORREF* pOut) override;
    // The first recently-used cell (below the columns) holding the colour's low 24 bits, else
    // the columns + its position in the palette, else -1.
    int FindColor(const COLORREF* pColor) override;
    int FindCurrent() override;
    // Draws the face (the current colour under the face picture, or a plain swatch) and hands
    // it to the grid; the hover colour becomes the current one; the grid selects its cell.
    void UpdateFace() override;
    void OnExtra(HWND hWnd, int nFlag) override;
    void SetExtraSelection(int nValue) override;
    int GetExtraSelection() override;
    void SetCustomColors(int cColors, const COLORREF* pColors) override;
    // Sends a GLBNOTIFY: the hover colour and index 0 while something is hovered, else the
    // current colour and kGlbNoIndex.
    void Notify(HWND hWnd, int nCode, int nIndex) override;
    // Codes 1 and 9 make the colour the hover colour; any other makes it the current colour,
    // puts it in front of the colour list and redraws the face. Then a GLBNOTIFY: -2 for 11,
    // else the code.
    void Pick(HWND hWnd, COLORREF rgb, int nCode);
    // Sends a GLBNOTIFY with the given fields.
    void Send(HWND hWnd, int nCode, COLORREF rgb, WORD wIndex, LONG lExtra);

    COLORREF m_rgbCurrent = kGlbNoColorYet;
    COLORREF m_rgbHover = kGlbNoHover;
    LONG m_nCellSize;                // pixels a side: 16, or 10 for the 256-colour palette
    LONG m_nPaletteMode;             // kGlbPalette*
    HBITMAP m_hStrip = nullptr;      // the shared strip of the palette's cells, once made
    const COLORREF* m_pPalette;      // the shared palette table of the mode
    LONG m_nExtraSection;            // 1: the grid shows the custom-colour button
    LONG m_nExtraSelection = 0;      // last selection of the extra section
};

// The face bitmap of a face type (0x4CD), or 0 when the type has none.
[[nodiscard]] UINT GlbFaceBitmap(int nType);
// The tip of a colour: "<name> (RGB = r,g,b)", the name and its blank left out when the colour
// is not in the standard table.
[[nodiscard]] std::string GlbColorTip(COLORREF rgb);
