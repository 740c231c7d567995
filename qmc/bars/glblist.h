// glblist.h: the list objects of the graphic list box ("PRGLB"): the abstract CGLBList and the
// colour list CGLBColorList that the property bar and the colour buttons use.
#pragma once

#include "platform/win/wintypes.h"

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

// The 42 colours of the standard palette (0x00BBGGRR, in cell order), and the 256-colour table
// its owner fills; both shared by every list.
[[nodiscard]] const COLORREF* GlbPalette(int nMode);
// The colours of the recently-used list, most recent first, and how many the grid shows.
struct GLBCOLORMRU {
    COLORREF aColors[kGlbMruMax];
    int cStored;                // entries held, at most kGlbMruMax
    int cShown;                 // cells shown in the grid's first row, at most kGlbMruMax
};
// SEAM: the bars' colour MRU list, kept in the registry under "MRULists\MRUColor" and saved at
// exit; the stand-in keeps the colours in memory for the run.
[[nodiscard]] GLBCOLORMRU& GlbColorMru();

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
    void Create() override;
    void Rebuild() override;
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
    void UpdateFace() override;

    COLORREF m_rgbCurrent = kGlbNoColorYet;
    COLORREF m_rgbHover = kGlbNoHover;
    LONG m_nCellSize;                // pixels a side: 16, or 10 for the 256-colour palette
    LONG m_nPaletteMode;             // kGlbPalette*
    HBITMAP m_hStrip = nullptr;      // the shared strip of the palette's cells, once made
    const COLORREF* m_pPalette;      // the shared palette table of the mode
    LONG m_nExtraSection;            // 1: the grid shows the custom-colour button
    LONG m_nExtraSelection = 0;      // last selection of the extra section
};
