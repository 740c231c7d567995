// glb.cpp: the graphic list box's list objects: the shared palettes and strips, the colour
// list's cells, picks, hover reports and face, and the recently-used colour list in the
// registry.
#include "bars/controls/glb.h"

#include "core/regkey.h"
#include "dialogs/22/colorseams.h"
#include "platform/afx/winapp.h"
#include "platform/maker/qmid/barwnd/palette.h"
#include "platform/maker/wres/wres.h"
#include "platform/win/msgbox.h"
#include "platform/win/sysinfo.h"
#include "platform/win/wingdi.h"

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <cstring>

namespace {

// The 42-colour grid is 7 cells wide: one row of recent colours plus 42 / 7 = 6 rows of palette.
// The 256-colour grid is 16 wide, with one recent row plus 256 / 16 = 16 rows.
inline constexpr WORD kGlbMruColumns42 = 7;
inline constexpr WORD kGlbMruColumns256 = 16;
inline constexpr LONG kGlbCell42 = 16;
inline constexpr LONG kGlbCell256 = 10;
inline constexpr COLORREF kGlbRgbMask = 0x00FFFFFF;
inline constexpr int kGlbFaceSize = 16;
inline constexpr COLORREF kGlbFaceGrey = 0xC0C0C0;      // the faces' light-grey background
inline constexpr COLORREF kGlbFaceRed = 0x0000FF;       // the faces' pixels that show the colour
inline constexpr COLORREF kGlbGreenKey = 0xFF0000;      // key colour of a face over bright green
inline constexpr DWORD kGlbPaletteBytes = kGlbColors42 * sizeof(DWORD);   // 168

// Grid messages beyond the palette's own names.
inline constexpr UINT kGridClearCustom = 0x466;
inline constexpr UINT kGridSectionText = 0x477;
inline constexpr UINT kGridPalette = 0x47C;
inline constexpr UINT kGridGetExtra = 0x489;
inline constexpr UINT kGridSetExtra = 0x48A;
inline constexpr UINT kGridKeyColor = 0x4F4;
// This flag and the next are ORed onto the cell index in kPalMsgSetItem's WPARAM, above the low
// word that holds the index: a tip for cell 8 goes out as 0x20008.
inline constexpr DWORD kGridTipFlag = 0x20000;
inline constexpr DWORD kGridOffFlag = 0x400000;

// The standard palette, in cell order.
constexpr COLORREF kGlbStandard42[kGlbColors42] = {
    0x000000, 0x808080, 0xC0C0C0, 0xFFFFFF, 0xC0E0FF, 0x90B0E0, 0x5070B0, 0x500000, 0x800000,
    0xFF0000, 0xFFB0B0, 0xFF90C8, 0xFF40A0, 0xC00060, 0x505A00, 0x808000, 0xFF8000, 0xFFD0A0,
    0xFFFFB0, 0xFFFF70, 0xFFFF00, 0x005000, 0x008000, 0x00FF00, 0xB0FFB0, 0x90FFFF, 0x00FFFF,
    0x00CCFF, 0x000050, 0x000080, 0x0000FF, 0xB0B0FF, 0x70B8FF, 0x0080FF, 0x0060FF, 0x500050,
    0x800080, 0xFF00FF, 0xFFB0FF, 0xD0A0FF, 0xC080FF, 0x8000FF,
};

// What the lists of the process share: the palettes in force, their strips and whether the
// first list did the one-time set-up.
struct GLBSHARED {
    // Lists keep a pointer to one of these two arrays, so colours are changed in place and the
    // arrays stay put for the life of the process.
    COLORREF aPalette42[kGlbColors42];
    COLORREF aPalette256[kGlbColors256];
    // Set once 42 colours have come from the registry. Rebuild then leaves out the tips, since the
    // standard names no longer fit the cells.
    bool fCustomised = false;
    bool fSetUp = false;
    HBITMAP hStrip42 = nullptr;       // 672 x 16
    HBITMAP hStrip256 = nullptr;      // 2560 x 10
};

// The aggregate initialisation zeroes whatever is not copied in, so the 256-colour palette is all
// black until SetCustomColors fills it.
GLBSHARED& Shared()
{
    static GLBSHARED s = [] {
        GLBSHARED g{};
        std::memcpy(g.aPalette42, kGlbStandard42, sizeof g.aPalette42);
        return g;
    }();
    return s;
}

// Paints cell i of a strip in the colour.
void PaintStripCell(HBITMAP hStrip, int i, LONG nSize, COLORREF rgb)
{
    const HDC hdc = CreateCompatibleDC(nullptr);
    const HGDIOBJ hOld = SelectObject(hdc, hStrip);
    const RECT rc{i * nSize, 0, i * nSize + nSize, nSize};
    const HBRUSH hBrush = CreateSolidBrush(rgb & kGlbRgbMask);
    FillRect(hdc, &rc, hBrush);
    DeleteObject(hBrush);
    SelectObject(hdc, hOld);
    DeleteDC(hdc);
}

// The bitmap is made against the screen's context, since a fresh memory context holds a monochrome
// bitmap and would yield a black and white strip. The result may be null, which the painting code
// checks for, and its pixels still have to be painted.
HBITMAP MakeStrip(int cCells, LONG nSize)
{
    const HDC hdcScreen = GetDC(nullptr);
    const HBITMAP hStrip = CreateCompatibleBitmap(hdcScreen, cCells * nSize, nSize);
    ReleaseDC(nullptr, hdcScreen);
    return hStrip;
}

// The "Color Palette" value replaces the 42 colours only when it holds exactly 42 of them.
void ReadPaletteValue(GLBSHARED& s)
{
    CSysRegKey key(kGlbEnvironmentKey);
    if (!key.IsOpen())
        return;
    BYTE ab[kGlbPaletteBytes + 4] = {};
    DWORD cb = sizeof ab;
    DWORD dwType = 0;
    if (key.QueryValue(kGlbPaletteValue, &dwType, nullptr, ab, &cb, FALSE) != ERROR_SUCCESS)
        return;
    if (cb != kGlbPaletteBytes)
        return;
    // Each colour is four bytes, low byte first: 00 00 FF 00 becomes 0x00FF0000, which is blue as
    // a COLORREF.
    for (int i = 0; i < kGlbColors42; ++i)
        s.aPalette42[i] = COLORREF(ab[4 * i] | (ab[4 * i + 1] << 8) | (ab[4 * i + 2] << 16) | (DWORD(ab[4 * i + 3]) << 24));
    s.fCustomised = true;
}

// The first list of the process: the colour list set up and loaded, the strips made and the
// 42 colours painted into theirs.
void SetUpShared()
{
    GLBSHARED& s = Shared();
    // The flag goes up before the work, so the set-up runs once until GlbResetShared clears it.
    // The next Create then does it all again.
    if (s.fSetUp)
        return;
    s.fSetUp = true;
    CMRUList& mru = GlbColorMru();
    // Clearing the list keeps its capacity, so a set-up after GlbResetShared finds it initialised
    // and does not build the item array or the prototype again.
    if (mru.Capacity() == 0)
        mru.Init(kGlbMruMax, kGlbMruKey, kGlbMruValueType, new CMRUColorItem);
    // The first colour goes in ahead of the stored ones. Load puts each stored colour in front, so
    // this one ends up behind them, unless it is itself stored and moves to its saved place.
    mru.Add(new CMRUColorItem(kGlbFirstMruColor));
    const int cNew = mru.Load();
    // The 1 is the first colour added above, and cNew counts only stored colours that were not
    // held yet. Four stored colours, one of them equal to the first colour, give 1 + 3 = 4 shown.
    GlbColorMruShown() = std::min(1 + cNew, kGlbMruMax);
    s.hStrip42 = MakeStrip(kGlbColors42, kGlbCell42);
    s.hStrip256 = MakeStrip(kGlbColors256, kGlbCell256);
    // The registry palette has to be read before the loop below, which paints the strip from
    // whatever aPalette42 holds at that point.
    ReadPaletteValue(s);
    for (int i = 0; i < kGlbColors42 && s.hStrip42 != nullptr; ++i)
        PaintStripCell(s.hStrip42, i, kGlbCell42, s.aPalette42[i]);
}

// Pure green 0x00FF00 passes, while the palette's darker 0x008000 fails because its green is only
// 128. UpdateFace changes its key colour on this answer.
bool IsBrightGreen(COLORREF rgb)
{
    return GetRValue(rgb) <= 64 && GetGValue(rgb) >= 192 && GetBValue(rgb) <= 64;
}

// A record of the grid's picture and tip messages: ten 32-bit fields, zeroed first.
PALETTEITEM GridRecord(HBITMAP hBitmap, LPCSTR pszTip, bool fOff)
{
    PALETTEITEM it;
    it.cbSize = 40;
    it.hBitmap = hBitmap;
    it.pszText = pszTip;
    it.iImage = -1;
    it.dwReserved = fOff ? 1 : 0;
    it.dwReserved2 = 1;
    return it;
}

// With no grid window the answer is 0 and nothing is sent, so the list's methods can run without
// one. SendMessageA returns only when the grid has handled the message, which lets callers pass
// pointers to local records and strings.
LRESULT Grid(HWND hGrid, UINT uMsg, WPARAM wParam = 0, LPARAM lParam = 0)
{
    return hGrid != nullptr ? SendMessageA(hGrid, uMsg, wParam, lParam) : 0;
}

// A copy of a bitmap's pixels in a new bitmap compatible with the screen.
HBITMAP CopyBitmap(HBITMAP hSrc, int cx, int cy)
{
    const HDC hdcScreen = GetDC(nullptr);
    const HBITMAP hCopy = CreateCompatibleBitmap(hdcScreen, cx, cy);
    ReleaseDC(nullptr, hdcScreen);
    const HDC hdcSrc = CreateCompatibleDC(nullptr);
    const HDC hdcDst = CreateCompatibleDC(nullptr);
    const HGDIOBJ hOldSrc = SelectObject(hdcSrc, hSrc);
    const HGDIOBJ hOldDst = SelectObject(hdcDst, hCopy);
    BitBlt(hdcDst, 0, 0, cx, cy, hdcSrc, 0, 0, SRCCOPY);
    SelectObject(hdcSrc, hOldSrc);
    SelectObject(hdcDst, hOldDst);
    DeleteDC(hdcSrc);
    DeleteDC(hdcDst);
    return hCopy;
}

// A null or unreadable bitmap gives 0 x 0, so pixel loops over the size simply do not run.
SIZE BitmapSize(HBITMAP hbm)
{
    BITMAP bm{};
    if (hbm == nullptr || GetObjectA(hbm, sizeof bm, &bm) == 0)
        return SIZE{};
    return SIZE{bm.bmWidth, bm.bmHeight};
}

}  // namespace

// ---- Shared palettes and the colour list ----

const COLORREF* GlbPalette(int nMode)
{
    return nMode == kGlbPalette256 ? Shared().aPalette256 : Shared().aPalette42;
}

bool GlbPaletteCustomised()
{
    return Shared().fCustomised;
}

const COLORREF* GlbStandardPalette()
{
    return kGlbStandard42;
}

// Deletes the strips whose handles the lists copied in Create, so a list must go through Create
// again before it uses its strip. Assigning a fresh GLBSHARED also clears the set-up and
// customised flags, and the standard colours must then be copied back over the zeroed array.
void GlbResetShared()
{
    GLBSHARED& s = Shared();
    for (HBITMAP h : {s.hStrip42, s.hStrip256})
        if (h != nullptr)
            DeleteObject(h);
    s = GLBSHARED{};
    std::memcpy(s.aPalette42, kGlbStandard42, sizeof s.aPalette42);
    GlbColorMru().Clear();
    GlbColorMruShown() = 0;
}

CMRUList& GlbColorMru()
{
    // Never destroyed with the other statics: the program's exit saves and empties it
    // (GlbShutdown) while the registry still works.
    static CMRUList* s_pList = new CMRUList;
    return *s_pList;
}

// How many recent cells count as filled, kept apart from the list's own Count. Rebuild and OnItem
// go by the smaller of the two.
int& GlbColorMruShown()
{
    static int s_cShown = 0;
    return s_cShown;
}

// An index outside the held items gives 0, which is also black, so a caller that must tell the two
// apart checks Count first, as OnItem does.
COLORREF GlbMruColor(int i)
{
    const auto* p = dynamic_cast<const CMRUColorItem*>(GlbColorMru().Item(i));
    return p != nullptr ? COLORREF(p->m_crColor) : 0;
}

// Saving comes first because the reset empties the list, and Save writes nothing for an empty one.
void GlbShutdown()
{
    (void)GlbColorMru().Save();
    GlbResetShared();
}

// Types 0 to 8 have a face, with types 1 and 5 sharing one bitmap. Any other type gives 0, which
// LoadFace takes as no face.
UINT GlbFaceBitmap(int nType)
{
    static constexpr UINT kFaces[] = {7556, 14950, 14965, 14951, 15131, 14950, 14961, 14784, 15054};
    return nType >= 0 && nType < int(std::size(kFaces)) ? kFaces[nType] : 0;
}

// The name is looked up in the standard table, and its position there selects the string resource.
// Red, 0x0000FF, is entry 30, so its tip is string kIdsGlbFirstName + 30, a space, then the
// bracketed part ending in " = 255,0,0)". A colour outside the table gets the bracketed part
// alone.
std::string GlbColorTip(COLORREF rgb)
{
    rgb &= kGlbRgbMask;
    std::string tip;
    for (int i = 0; i < kGlbColors42; ++i) {
        if (kGlbStandard42[i] == rgb) {
            tip = WresLoadText(kWresModuleLanguage, kIdsGlbFirstName + UINT(i)) + " ";
            break;
        }
    }
    char szValues[40];
    std::snprintf(szValues, sizeof szValues, " = %u,%u,%u)", unsigned(GetRValue(rgb)), unsigned(GetGValue(rgb)),
                  unsigned(GetBValue(rgb)));
    return tip + "(" + WresLoadText(kWresModuleLanguage, kIdsGlbRgb) + szValues;
}

// ---- CMRUColorItem and CMRUList ----

BOOL CMRUColorItem::Equals(const CMRUItem& other) const
{
    const auto* p = dynamic_cast<const CMRUColorItem*>(&other);
    return p != nullptr && p->m_crColor == m_crColor ? TRUE : FALSE;
}

// Only a value of exactly four bytes is taken, and on failure the item keeps the colour it had.
// The bytes are put together low byte first, the same order Save writes.
BOOL CMRUColorItem::Load(CSysRegKey& key, LPCSTR pszValue, DWORD /*dwType*/)
{
    BYTE ab[4] = {};
    DWORD cb = sizeof ab;
    if (key.QueryValue(pszValue, nullptr, nullptr, ab, &cb, FALSE) != ERROR_SUCCESS || cb != sizeof ab)
        return FALSE;
    m_crColor = DWORD(ab[0] | (ab[1] << 8) | (ab[2] << 16) | (DWORD(ab[3]) << 24));
    return TRUE;
}

BOOL CMRUColorItem::Save(CSysRegKey& key, LPCSTR pszValue, DWORD dwType) const
{
    const BYTE ab[4] = {BYTE(m_crColor), BYTE(m_crColor >> 8), BYTE(m_crColor >> 16), BYTE(m_crColor >> 24)};
    return SysRegWriteValue(key, pszValue, dwType, ab, sizeof ab);
}

// Save has to run before Clear, while the items still exist. A list that was never initialised has
// no array and skips all of it.
CMRUList::~CMRUList()
{
    if (m_ppItems == nullptr)
        return;
    (void)Save();
    Clear();
    delete[] m_ppItems;
    delete m_pPrototype;
}

// The list takes over the prototype and deletes it in the next Init or in the destructor. Clear
// must come first, since it walks the old array by the old capacity.
void CMRUList::Init(int nCapacity, LPCSTR pszKeyPath, DWORD dwType, CMRUItem* pPrototype)
{
    Clear();
    delete[] m_ppItems;
    delete m_pPrototype;
    m_nCapacity = nCapacity > 0 ? nCapacity : 0;
    // The trailing () sets every slot to null, which Add and Clear rely on when they delete slots
    // that were never filled. The extra slot keeps the array from being empty at capacity 0.
    m_ppItems = new CMRUItem*[size_t(m_nCapacity) + 1]();
    std::snprintf(m_szKeyPath, sizeof m_szKeyPath, "%s", pszKeyPath != nullptr ? pszKeyPath : "");
    m_dwType = dwType;
    m_pPrototype = pPrototype;
}

// Takes ownership of the item in every case. The answer is the position an equal item held before
// it moved to the front, or -1 for a new item; -1 also stands for a null item or a list without
// capacity, so Pick checks the capacity first.
int CMRUList::Add(CMRUItem* pItem)
{
    if (pItem == nullptr)
        return -1;
    if (m_nCapacity == 0) {
        delete pItem;
        return -1;
    }
    for (int p = 0; p < m_cHeld; ++p) {
        if (!m_ppItems[p]->Equals(*pItem))
            continue;
        delete pItem;
        CMRUItem* pHeld = m_ppItems[p];
        // Only the items in front of the match move back one place: adding C to A, B, C finds p =
        // 2 and leaves C, A, B, with the count unchanged.
        for (int i = p; i > 0; --i)
            m_ppItems[i] = m_ppItems[i - 1];
        m_ppItems[0] = pHeld;
        return p;
    }
    // The last slot is always given up. In a part-filled list it is null and the delete does
    // nothing; in a full list of three, A, B, C, adding D drops C and leaves D, A, B. A full list
    // therefore also answers -1 without growing.
    delete m_ppItems[m_nCapacity - 1];
    m_ppItems[m_nCapacity - 1] = nullptr;
    if (m_cHeld < m_nCapacity)
        ++m_cHeld;
    for (int i = m_nCapacity - 1; i > 0; --i)
        m_ppItems[i] = m_ppItems[i - 1];
    m_ppItems[0] = pItem;
    return -1;
}

// Answers how many loaded items were new to the list, not how many were read, because an item
// equal to a held one only moves.
int CMRUList::Load()
{
    if (m_pPrototype == nullptr)
        return 0;
    CSysRegKey key(m_szKeyPath);
    if (!key.IsOpen())
        return 0;
    int cNew = 0;
    // Values are named by position, 0 being the newest, and Add always inserts in front. Reading
    // from the highest number down therefore restores the saved order; counting up would reverse
    // it. A missing or unreadable value is skipped and the rest still load.
    for (int i = m_nCapacity - 1; i >= 0; --i) {
        char szName[16];
        std::snprintf(szName, sizeof szName, "%d", i);
        CMRUItem* pItem = m_pPrototype->New();
        if (!pItem->Load(key, szName, m_dwType)) {
            delete pItem;
            continue;
        }
        cNew += Add(pItem) == -1 ? 1 : 0;
    }
    return cNew;
}

// Answers the number of items written: all of them, or the index of the first that failed, where
// it stops. An empty list returns before the key is opened, so what is stored stays as it is.
int CMRUList::Save()
{
    if (m_cHeld == 0)
        return 0;
    CSysRegKey key(m_szKeyPath);
    if (!key.IsOpen())
        return 0;
    for (int i = 0; i < m_cHeld; ++i) {
        char szName[16];
        std::snprintf(szName, sizeof szName, "%d", i);
        if (!m_ppItems[i]->Save(key, szName, m_dwType))
            return i;
    }
    return m_cHeld;
}

// Deletes the items but keeps the array, capacity, key path and prototype, so the list can be
// filled again without another Init.
void CMRUList::Clear()
{
    for (int i = 0; i < m_nCapacity && m_ppItems != nullptr; ++i) {
        delete m_ppItems[i];
        m_ppItems[i] = nullptr;
    }
    m_cHeld = 0;
}

// The list still owns the item: the pointer is good only until an Add pushes the item out or the
// list is cleared.
const CMRUItem* CMRUList::Item(int i) const
{
    return i >= 0 && i < m_cHeld ? m_ppItems[i] : nullptr;
}

// ---- CGLBList ----

CGLBList::~CGLBList()
{
    for (HBITMAP hBitmap : {m_hFace, m_hFaceMask, m_hFaceImage}) {
        if (hBitmap != nullptr)
            DeleteObject(hBitmap);
    }
}

// The old bitmaps go first, so an unknown type or a missing resource leaves the three handles
// null, and UpdateFace then draws a plain colour swatch.
void CGLBList::LoadFace(int nType)
{
    for (HBITMAP* ph : {&m_hFace, &m_hFaceMask, &m_hFaceImage}) {
        if (*ph != nullptr)
            DeleteObject(*ph);
        *ph = nullptr;
    }
    const UINT uBitmap = GlbFaceBitmap(nType);
    if (uBitmap == 0)
        return;
    const HBITMAP hLoaded = LoadBitmapA(AfxGetResourceHandle(), MAKEINTRESOURCEA(uBitmap));
    if (hLoaded == nullptr)
        return;
    const SIZE size = BitmapSize(hLoaded);
    // A working copy the program can draw on, whatever form the resource had.
    m_hFace = CopyBitmap(hLoaded, size.cx, size.cy);
    DeleteObject(hLoaded);
    const HDC hdcScreen = GetDC(nullptr);
    // The mask is kept in the screen's form, white and black only, so that the AND step uses its
    // pixels as they are (no monochrome-to-colour mapping through the text colours).
    m_hFaceMask = CreateCompatibleBitmap(hdcScreen, size.cx, size.cy);
    m_hFaceImage = CreateCompatibleBitmap(hdcScreen, size.cx, size.cy);
    ReleaseDC(nullptr, hdcScreen);
    const HDC hdcFace = CreateCompatibleDC(nullptr);
    const HDC hdcMask = CreateCompatibleDC(nullptr);
    const HGDIOBJ hOldFace = SelectObject(hdcFace, m_hFace);
    const HGDIOBJ hOldMask = SelectObject(hdcMask, m_hFaceMask);
    // The mask is white where the face is pure red: those pixels show the colour.
    for (int y = 0; y < size.cy; ++y)
        for (int x = 0; x < size.cx; ++x)
            SetPixel(hdcMask, x, y, GetPixel(hdcFace, x, y) == kGlbFaceRed ? RGB(255, 255, 255) : RGB(0, 0, 0));
    // With a black window background the face is inverted. This must follow the mask loop, because
    // inversion turns the pure red the mask looks for into 0xFFFF00.
    if (GetSysColor(COLOR_WINDOW) == 0)
        BitBlt(hdcFace, 0, 0, size.cx, size.cy, hdcFace, 0, 0, NOTSRCCOPY);
    SelectObject(hdcFace, hOldFace);
    SelectObject(hdcMask, hOldMask);
    DeleteDC(hdcFace);
    DeleteDC(hdcMask);
}

// ---- CGLBColorList ----

CGLBColorList::CGLBColorList(int nPaletteMode, int nExtraSection)
    : m_nCellSize(nPaletteMode == kGlbPalette256 ? kGlbCell256 : kGlbCell42),
      m_nPaletteMode(nPaletteMode == kGlbPalette256 ? kGlbPalette256 : kGlbPalette42),
      m_pPalette(GlbPalette(nPaletteMode)),
      m_nExtraSection(nExtraSection != 0 ? 1 : 0)
{
}

// Expects m_hGrid to be set, since the grid's shape, cell size and section texts are sent here.
// The cells themselves are inserted by Rebuild.
void CGLBColorList::Create()
{
    // Comes first because the strip handle taken at the end of this method exists only after the
    // shared set-up.
    SetUpShared();
    // The shape of the grid follows the palette.
    DWORD dwShape = 0;
    if (m_nPaletteMode == kGlbPalette256) {
        m_wMruColumns = kGlbMruColumns256;
        m_wPaletteCount = kGlbColors256;
        m_nCellSize = kGlbCell256;
        // The low word is the columns and the high word the rows, including the recent row: 0x0011
        // is 1 + 256 / 16 = 17 rows of 0x0010 = 16. The other shape is 1 + 42 / 7 = 7 rows of 7.
        dwShape = 0x00110010;
        Grid(m_hGrid, kPalMsgDrawMode, 3, 0);
    } else {
        m_wMruColumns = kGlbMruColumns42;
        m_wPaletteCount = kGlbColors42;
        m_nCellSize = kGlbCell42;
        dwShape = 0x00070007;
    }
    m_pPalette = GlbPalette(m_nPaletteMode);
    Grid(m_hGrid, kPalMsgGrid, dwShape, 0);
    Grid(m_hGrid, kPalMsgCellSize, MAKEWPARAM(WORD(m_nCellSize), WORD(m_nCellSize)), 0);
    Grid(m_hGrid, kPalMsgSection, 1, 1);
    Grid(m_hGrid, kGridClearCustom, 254, 0);
    const std::string strMore = WresLoadText(kWresModuleLanguage, kIdsGlbMore);
    const std::string strCustom = WresLoadText(kWresModuleLanguage, kIdsGlbCustom);
    if (m_nPaletteMode == kGlbPalette42)
        Grid(m_hGrid, kGridSectionText, 0, reinterpret_cast<LPARAM>(strMore.c_str()));
    if (m_nExtraSection != 0)
        Grid(m_hGrid, kGridSectionText, 3, reinterpret_cast<LPARAM>(strCustom.c_str()));
    Grid(m_hGrid, kGridPalette, 0, 0);
    m_hStrip = m_nPaletteMode == kGlbPalette256 ? Shared().hStrip256 : Shared().hStrip42;
    m_rgbCurrent = kGlbNoColorYet;
}

// Empties the grid and fills it again, recent row first and palette strip second. That order gives
// the cell numbers OnItem, GetColor and FindColor count on: recent colours from 0, palette colours
// from m_wMruColumns.
void CGLBColorList::Rebuild()
{
    Grid(m_hGrid, kPalMsgDeleteAll);
    const std::string strMore = WresLoadText(kWresModuleLanguage, kIdsGlbMore);
    const std::string strCustom = WresLoadText(kWresModuleLanguage, kIdsGlbCustom);
    if (m_nPaletteMode == kGlbPalette42)
        Grid(m_hGrid, kGridSectionText, 0, reinterpret_cast<LPARAM>(strMore.c_str()));
    if (m_nExtraSection != 0) {
        Grid(m_hGrid, kGridSectionText, 3, reinterpret_cast<LPARAM>(strCustom.c_str()));
        Grid(m_hGrid, kGridSetExtra, WPARAM(m_nExtraSelection), 1);
    }
    // The recently-used row: one cell per shown colour, button face behind the unused ones.
    const int cShown = std::min<int>(GlbColorMruShown(), m_wMruColumns);
    const int cColours = std::min(cShown, GlbColorMru().Count());
    const HDC hdcScreen = GetDC(nullptr);
    const HBITMAP hRow = CreateCompatibleBitmap(hdcScreen, m_wMruColumns * m_nCellSize, m_nCellSize);
    ReleaseDC(nullptr, hdcScreen);
    if (hRow != nullptr) {
        const HDC hdc = CreateCompatibleDC(nullptr);
        const HGDIOBJ hOld = SelectObject(hdc, hRow);
        const RECT rcAll{0, 0, m_wMruColumns * m_nCellSize, m_nCellSize};
        // The background is needed only if some cell stays without a colour; a full row is covered
        // completely by the cells painted below.
        if (cColours < m_wMruColumns)
            FillRect(hdc, &rcAll, GetSysColorBrush(COLOR_BTNFACE));
        SelectObject(hdc, hOld);
        DeleteDC(hdc);
        for (int i = 0; i < cColours; ++i)
            PaintStripCell(hRow, i, m_nCellSize, GlbMruColor(i));
        PALETTEITEM row = GridRecord(hRow, nullptr, false);
        Grid(m_hGrid, kPalMsgInsert, WPARAM(-1), reinterpret_cast<LPARAM>(&row));
        DeleteObject(hRow);
    }
    PALETTEITEM strip = GridRecord(m_hStrip, nullptr, false);
    Grid(m_hGrid, kPalMsgInsert, WPARAM(-1), reinterpret_cast<LPARAM>(&strip));
    // Tips name the standard colours; a customised palette shows none.
    if (m_nPaletteMode == kGlbPalette42 && !GlbPaletteCustomised()) {
        for (int i = 0; i < m_wMruColumns + m_wPaletteCount; ++i) {
            // Recent cells without a colour get no tip, as GlbMruColor would answer 0 for them and
            // they would be labelled black.
            if (i < m_wMruColumns && i >= cColours)
                continue;
            const COLORREF rgb = i < m_wMruColumns ? GlbMruColor(i) : m_pPalette[i - m_wMruColumns];
            const std::string tip = GlbColorTip(rgb);
            PALETTEITEM it = GridRecord(nullptr, tip.c_str(), false);
            Grid(m_hGrid, kPalMsgSetItem, DWORD(i) | kGridTipFlag, reinterpret_cast<LPARAM>(&it));
        }
    }
    // Switches off the recent cells that are not filled yet: with 3 shown in the 42-colour grid
    // these are cells 3 to 6.
    for (int i = cShown; i < m_wMruColumns; ++i) {
        PALETTEITEM it = GridRecord(nullptr, nullptr, true);
        Grid(m_hGrid, kPalMsgSetItem, DWORD(i) | kGridOffFlag, reinterpret_cast<LPARAM>(&it));
    }
    // Comes after the inserts because it also marks the current colour's cell, which has to exist
    // by then.
    UpdateFace();
}

// Turns a cell number into its colour. In the 42-colour grid, cell 10 is palette entry 10 - 7 = 3,
// white in the standard palette. Negative numbers and cells past the palette are ignored.
void CGLBColorList::OnItem(HWND hWnd, int nIndex, int nCode)
{
    if (nIndex < 0)
        return;
    COLORREF rgb = 0;
    if (nIndex < m_wMruColumns) {
        // A recent cell the grid does not show holds nothing to pick.
        if (nIndex >= GlbColorMruShown() || nIndex >= GlbColorMru().Count())
            return;
        rgb = GlbMruColor(nIndex);
    } else if (nIndex - m_wMruColumns < m_wPaletteCount) {
        rgb = m_pPalette[nIndex - m_wMruColumns];
    } else {
        return;
    }
    Pick(hWnd, rgb & kGlbRgbMask, nCode);
}

// Hover events only note the colour and pass it on, so resting on cells never alters the current
// colour, the recent list or the face. Every other code counts as a pick and changes all three
// before the owner is told.
void CGLBColorList::Pick(HWND hWnd, COLORREF rgb, int nCode)
{
    if (nCode == kPalEvHover || nCode == kPalEvHoverOff) {
        m_rgbHover = rgb;
    } else {
        m_rgbCurrent = rgb;
        // Only a colour new to the list raises the shown count; picking a held one just moves it
        // to the front. The cap is needed because a full list also answers -1.
        if (GlbColorMru().Capacity() > 0 && GlbColorMru().Add(new CMRUColorItem(rgb)) == -1)
            GlbColorMruShown() = std::min(GlbColorMruShown() + 1, kGlbMruMax);
        UpdateFace();
    }
    Send(hWnd, nCode == kPalEvChoose ? kGlbNotifyPicked : nCode, rgb, 0, 0);
}

// Sets the colour without telling the owner or adding to the recent list. The top byte is masked
// off first, so a tagged colour from GetColor compares equal to the current one and causes no
// redraw.
void CGLBColorList::SetColor(const COLORREF* pColor)
{
    if (pColor == nullptr)
        return;
    const COLORREF rgb = *pColor & kGlbRgbMask;
    if (rgb == m_rgbCurrent)
        return;
    m_rgbCurrent = rgb;
    UpdateFace();
}

// Index -1 asks for the current colour; an index outside the grid gives black. The answer always
// carries kGlbColorTag in place of the colour's own top byte, and goes to pOut as well when that
// is given.
COLORREF CGLBColorList::GetColor(int nIndex, COLORREF* pOut)
{
    COLORREF rgb = 0;
    if (nIndex == -1)
        rgb = m_rgbCurrent;
    else if (nIndex >= 0 && nIndex < m_wMruColumns)
        rgb = GlbMruColor(nIndex);
    else if (nIndex >= m_wMruColumns && nIndex - m_wMruColumns < m_wPaletteCount)
        rgb = m_pPalette[nIndex - m_wMruColumns];
    rgb = (rgb & kGlbRgbMask) | kGlbColorTag;
    if (pOut != nullptr)
        *pOut = rgb;
    return rgb;
}

// Recent cells are searched before the palette, so a colour in both gives its recent cell.
// Standard red, entry 30, gives 7 + 30 = 37 in the 42-colour grid if it is not among the recent
// ones, and a colour found nowhere gives -1.
int CGLBColorList::FindColor(const COLORREF* pColor)
{
    if (pColor == nullptr)
        return -1;
    const COLORREF rgb = *pColor & kGlbRgbMask;
    for (int i = 0; i < m_wMruColumns && i < GlbColorMru().Count(); ++i) {
        if ((GlbMruColor(i) & kGlbRgbMask) == rgb)
            return i;
    }
    for (int i = 0; i < m_wPaletteCount; ++i) {
        if ((m_pPalette[i] & kGlbRgbMask) == rgb)
            return m_wMruColumns + i;
    }
    return -1;
}

int CGLBColorList::FindCurrent()
{
    return FindColor(&m_rgbCurrent);
}

// Draws the current colour into the face, or into a plain 16 x 16 swatch when no face is loaded,
// hands it to the grid and marks the matching cell.
void CGLBColorList::UpdateFace()
{
    if (m_hFace != nullptr && m_hFaceMask != nullptr && m_hFaceImage != nullptr) {
        const SIZE size = BitmapSize(m_hFace);
        const HDC hdcImage = CreateCompatibleDC(nullptr);
        const HDC hdcFace = CreateCompatibleDC(nullptr);
        const HGDIOBJ hOldImage = SelectObject(hdcImage, m_hFaceImage);
        const RECT rc{0, 0, kGlbFaceSize, kGlbFaceSize};
        const HBRUSH hBrush = CreateSolidBrush(m_rgbCurrent);
        FillRect(hdcImage, &rc, hBrush);
        DeleteObject(hBrush);
        // Over bright green the light-grey background would vanish with the key colour: the
        // face is drawn from a copy whose grey is blue, and blue becomes the key.
        HBITMAP hDrawn = m_hFace;
        COLORREF rgbKey = kGlbFaceGrey;
        if (IsBrightGreen(m_rgbCurrent)) {
            hDrawn = CopyBitmap(m_hFace, size.cx, size.cy);
            const HGDIOBJ hOld = SelectObject(hdcFace, hDrawn);
            for (int y = 0; y < size.cy; ++y)
                for (int x = 0; x < size.cx; ++x)
                    if (GetPixel(hdcFace, x, y) == kGlbFaceGrey)
                        SetPixel(hdcFace, x, y, kGlbGreenKey);
            SelectObject(hdcFace, hOld);
            rgbKey = kGlbGreenKey;
        }
        const HDC hdcMask = CreateCompatibleDC(nullptr);
        const HGDIOBJ hOldFace = SelectObject(hdcFace, hDrawn);
        const HGDIOBJ hOldMask = SelectObject(hdcMask, m_hFaceMask);
        // image ^ face, masked, ^ face: the colour where the mask is white, the face elsewhere.
        BitBlt(hdcImage, 0, 0, size.cx, size.cy, hdcFace, 0, 0, SRCINVERT);
        // For a red face pixel and the colour 0x800000, the first XOR gives 0x8000FF, the white
        // mask keeps it, and the last XOR with 0x0000FF leaves 0x800000. Under a black mask the
        // AND gives 0 and the last XOR puts the face pixel back.
        BitBlt(hdcImage, 0, 0, size.cx, size.cy, hdcMask, 0, 0, SRCAND);
        BitBlt(hdcImage, 0, 0, size.cx, size.cy, hdcFace, 0, 0, SRCINVERT);
        SelectObject(hdcMask, hOldMask);
        SelectObject(hdcFace, hOldFace);
        // The image must leave this context before the grid is given it, as a bitmap cannot be
        // selected into two contexts at once.
        SelectObject(hdcImage, hOldImage);
        DeleteDC(hdcMask);
        DeleteDC(hdcFace);
        DeleteDC(hdcImage);
        // Only the recoloured copy is deleted; m_hFace stays with the list for the next colour.
        if (hDrawn != m_hFace)
            DeleteObject(hDrawn);
        Grid(m_hGrid, kGridKeyColor, rgbKey, 0);
        Grid(m_hGrid, kPalMsgFace, 1, reinterpret_cast<LPARAM>(m_hFaceImage));
    } else {
        const HDC hdcScreen = GetDC(nullptr);
        const HBITMAP hSwatch = CreateCompatibleBitmap(hdcScreen, kGlbFaceSize, kGlbFaceSize);
        ReleaseDC(nullptr, hdcScreen);
        if (hSwatch != nullptr) {
            PaintStripCell(hSwatch, 0, kGlbFaceSize, m_rgbCurrent);
            Grid(m_hGrid, kPalMsgFace, 1, reinterpret_cast<LPARAM>(hSwatch));
            DeleteObject(hSwatch);
        }
    }
    // Drops the last hover colour, so a Notify after a pick or SetColor reports the colour now in
    // force.
    m_rgbHover = m_rgbCurrent;
    Grid(m_hGrid, kPalMsgSetCurrent, 0, FindCurrent());
}

// A non-zero flag means a choice in the extra section: its number is read back from the grid and
// sent with lExtra 1, where colour picks send 0. A zero flag opens the colour dialog.
void CGLBColorList::OnExtra(HWND hWnd, int nFlag)
{
    if (nFlag != 0) {
        m_nExtraSelection = LONG(Grid(m_hGrid, kGridGetExtra, 0, nFlag));
        Send(hWnd, kGlbNotifyPicked, m_rgbCurrent, WORD(m_nExtraSelection), 1);
        return;
    }
    // The dialog gets a local copy, so cancelling leaves the current colour as it was and sends
    // nothing.
    COLORREF rgb = m_rgbCurrent;
    CSelectColorDlg dlg(&rgb);
    if (dlg.DoModal() != IDOK)
        return;
    Pick(hWnd, rgb & kGlbRgbMask, kPalEvChoose);
    // The pick has changed the recent list, and the grid's recent row is painted only in Rebuild.
    Rebuild();
}

// The value is also kept in the list object because Rebuild empties the grid and sends it again
// from there.
void CGLBColorList::SetExtraSelection(int nValue)
{
    m_nExtraSelection = nValue;
    Grid(m_hGrid, kGridSetExtra, WPARAM(nValue), 1);
}

int CGLBColorList::GetExtraSelection()
{
    return int(Grid(m_hGrid, kGridGetExtra, 0, 1));
}

// Fills the shared 256-colour palette from its start; entries past the given count keep their
// colours. The count is held to 0 to 256, and a null array changes nothing but still rebuilds this
// list's grid.
void CGLBColorList::SetCustomColors(int cColors, const COLORREF* pColors)
{
    GLBSHARED& s = Shared();
    const int c = pColors == nullptr ? 0 : std::min(std::max(cColors, 0), kGlbColors256);
    for (int i = 0; i < c; ++i) {
        s.aPalette256[i] = pColors[i];
        // The strip is repainted in place, so handles that lists took in Create stay valid. Before
        // the first Create there is no strip and only the palette is stored.
        if (s.hStrip256 != nullptr)
            PaintStripCell(s.hStrip256, i, kGlbCell256, pColors[i]);
    }
    Rebuild();
}

// Reports the hover colour if there is one; otherwise the current colour goes out with
// kGlbNoIndex, which lets the receiver tell the two apart.
void CGLBColorList::Notify(HWND hWnd, int nCode, int /*nIndex*/)
{
    if (m_rgbHover != kGlbNoHover)
        Send(hWnd, nCode, m_rgbHover, 0, 0);
    else
        Send(hWnd, nCode, m_rgbCurrent, kGlbNoIndex, 0);
}

// Without a window to notify, nothing is sent. The record lives on the stack, which works because
// SendMessageA waits for the receiver, but a receiver must copy what it wants to keep.
void CGLBColorList::Send(HWND hWnd, int nCode, COLORREF rgb, WORD wIndex, LONG lExtra)
{
    if (m_hNotify == nullptr)
        return;
    GLBNOTIFY n;
    n.hdr.hwndFrom = hWnd;
    n.hdr.idFrom = m_dwId;
    n.hdr.code = UINT(nCode);
    n.dwColor = (rgb & kGlbRgbMask) | kGlbColorTag;
    n.lExtra = lExtra;
    n.wIndex = wIndex;
    SendMessageA(m_hNotify, WM_NOTIFY, WPARAM(GetDlgCtrlID(hWnd)), reinterpret_cast<LPARAM>(&n));
}
