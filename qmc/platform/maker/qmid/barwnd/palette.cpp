// palette.cpp: the drop-down palette grid of a palette button ("MRU100"): its entries, layout,
// drawing, and the notifications it sends while the pointer moves over it and picks from it.
#include "platform/maker/qmid/barwnd/palette.h"

#include "platform/win/cursor.h"
#include "platform/win/menu.h"
#include "platform/win/sysinfo.h"
#include "platform/win/wingdi.h"
#include "platform/win/winuser.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <vector>

namespace {

// Space on all four sides: CellRect starts the cells this far in, and NeededSize adds it twice, so
// 4 columns of 16 pixels need 4 * 16 + 2 * 2 = 68.
constexpr int kPad = 2;                 // pixels round the cells
constexpr int kMoreHeight = 20;         // the more-button at the foot
constexpr int kTextRow = 16;            // least height of a labelled row
constexpr int kListRow = 16;            // rows of the undo list
// Close kills this timer, and WM_TIMER passes a tick on only while the palette is open, so one
// still queued at closing is dropped.
constexpr UINT_PTR kPreviewTimer = 10;  // the feature preview's pause timer

// The bitmap belongs to the entry, but there is no destructor to free it: code that erases an
// entry must delete hbm first, and copying the struct would leave two entries with one handle.
struct PALENTRY {
    HBITMAP hbm = nullptr;              // our own copy
    SIZE size{};                        // the picture's size
    std::string text8;
    // Wins over text8 wherever both are filled: in measuring, in drawing and in GetItem.
    std::vector<WCHAR16> text16;        // without terminator
    std::string prompt;
    DWORD dwStyle = 0;
    DWORD_PTR dwData = 0;
    DWORD dwExtra = 0;
};

// One per palette window, held in its user data. QmidPaletteCreate makes it for a popup,
// WM_NCCREATE for a child grid, and WM_NCDESTROY frees it. Messages fill it, painting and hit
// tests derive their geometry from it afresh, and Notify reports picks. The receiver of a report
// may change or destroy the palette, so a pointer to this state must be fetched again after
// Notify.
struct PALSTATE {
    WORD wCommand = 0;
    HWND hNotify = nullptr;
    std::vector<PALENTRY> entries;
    SIZE cell{16, 16};
    int cColumns = 1, cRows = 1;
    SIZE window{};                      // set by kPalMsgWindowSize; 0: the needed size
    // Cell numbers, -1 for none. Highlight and current are set by messages, hover by the pointer;
    // when they fall on the same cell, hover is drawn before highlight and highlight before
    // current.
    int iHighlight = -1, iCurrent = -1, iHover = -1;
    int nMode = 0;
    bool fMore = false;
    std::string more;
    COLORREF crTransparent = 0xC0C0C0;
    HBITMAP hFace = nullptr;
    bool fOpen = false;
    bool fList = false;                 // the undo list
    RECT rcList{};
    std::vector<std::string> list;
    int iReach = -1;                    // the last list row the highlight reaches
    bool fMoreHot = false;
    SIZE spacing{};
    // A grid made as a child window (a colour list's button): it shows its face and drops a
    // popup copy of itself; its cells are cut from its pictures in order (a strip).
    bool fChild = false;
    bool fStrip = false;
    bool fPressed = false;              // 0x4F0: the face shown pressed
    LONG lButtonMode = 0;               // 0x4F3
    COLORREF crFaceKey = CLR_INVALID;   // the face's transparent colour
    // A closed popup is only hidden, so the handle stays set; the next drop or the child's own
    // WM_DESTROY destroys it.
    HWND hDrop = nullptr;               // the child's open (or last) popup
    HWND hFocusBefore = nullptr;        // the window that had the keyboard as the palette opened
    std::map<int, std::string> tips;    // strip cells' tips
    std::set<int> off;                  // strip cells switched off
    std::map<int, std::string> sections;
    ~PALSTATE()
    {
        // Deletes the pictures still in the list; code that drops entries earlier deletes theirs
        // itself.
        for (PALENTRY& e : entries)
            if (e.hbm != nullptr)
                DeleteObject(e.hbm);
        if (hFace != nullptr)
            DeleteObject(hFace);
    }
};

// Null until the state is attached and again once WM_NCDESTROY has cleared it, so callers test the
// result. The user data is cast unchecked: pass only a palette window or null.
PALSTATE* StateOf(HWND hWnd)
{
    return reinterpret_cast<PALSTATE*>(GetWindowLongPtrA(hWnd, GWLP_USERDATA));
}

// A copy of a bitmap the sender is about to delete.
HBITMAP CopyPicture(HBITMAP hSrc, SIZE* pSize)
{
    *pSize = SIZE{};
    BITMAP bm{};
    // No bitmap, or one that can't be measured, gives null and a zero size; an entry without a
    // picture is a normal case for the callers.
    if (hSrc == nullptr || GetObjectA(hSrc, sizeof bm, &bm) == 0 || bm.bmWidth <= 0 || bm.bmHeight <= 0)
        return nullptr;
    const HDC hdcScreen = GetDC(nullptr);
    const HDC hdcSrc = CreateCompatibleDC(hdcScreen);
    const HDC hdcDst = CreateCompatibleDC(hdcScreen);
    // Made to match the screen DC, not hdcDst: a new memory DC holds a monochrome bitmap, and a
    // copy compatible with it would lose its colours.
    const HBITMAP hCopy = CreateCompatibleBitmap(hdcScreen, bm.bmWidth, bm.bmHeight);
    if (hCopy != nullptr) {
        const HGDIOBJ hOldSrc = SelectObject(hdcSrc, hSrc);
        const HGDIOBJ hOldDst = SelectObject(hdcDst, hCopy);
        BitBlt(hdcDst, 0, 0, bm.bmWidth, bm.bmHeight, hdcSrc, 0, 0, SRCCOPY);
        // Both bitmaps leave their DCs before these are deleted; the source is still the sender's,
        // and a bitmap can't be deleted or used in another DC while it is selected.
        SelectObject(hdcSrc, hOldSrc);
        SelectObject(hdcDst, hOldDst);
        *pSize = SIZE{bm.bmWidth, bm.bmHeight};
    }
    DeleteDC(hdcSrc);
    DeleteDC(hdcDst);
    ReleaseDC(nullptr, hdcScreen);
    return hCopy;
}

// Copies the picture and both texts, so the sender may free its own at once. The prompt isn't
// taken here; SetItem stores it. The new hbm belongs to whoever holds the returned entry.
PALENTRY EntryFrom(const PALETTEITEM& it)
{
    PALENTRY e;
    e.hbm = CopyPicture(it.hBitmap, &e.size);
    if (it.pszText != nullptr)
        e.text8 = it.pszText;
    if (it.pwszText != nullptr)
        for (const WCHAR16* p = it.pwszText; *p != 0; ++p)
            e.text16.push_back(*p);
    e.dwStyle = it.dwStyle;
    e.dwData = it.dwData;
    e.dwExtra = it.dwExtra;
    return e;
}

// One picture without text cut into the grid's cells.
bool IsPictureGrid(const PALSTATE& s)
{
    // Here the number of cells comes from columns times rows instead of the entry count. A second
    // entry, a text or a style turns the palette back into one cell for each entry.
    return s.entries.size() == 1 && s.entries[0].dwStyle == 0 && s.entries[0].text8.empty() &&
           s.entries[0].text16.empty() && s.entries[0].hbm != nullptr;
}

// The cells a strip's pictures hold, each picture cut into cell-wide pieces in order.
int StripCells(const PALSTATE& s)
{
    int c = 0;
    // The division drops a last piece narrower than a cell: a picture 100 wide with cells of 16
    // gives 6 cells, and 4 pixels go unused.
    for (const PALENTRY& e : s.entries)
        c += s.cell.cx > 0 ? int(e.size.cx / s.cell.cx) : 0;
    return c;
}

// The picture and x offset of strip cell i; false past the strip.
bool StripSource(const PALSTATE& s, int i, const PALENTRY** ppEntry, int* px)
{
    for (const PALENTRY& e : s.entries) {
        const int c = s.cell.cx > 0 ? int(e.size.cx / s.cell.cx) : 0;
        if (i < c) {
            *ppEntry = &e;
            *px = i * s.cell.cx;
            return e.hbm != nullptr;
        }
        // Makes i relative to the next picture. With pictures of 3 and 5 cells of 16 pixels, cell
        // 4 becomes 4 - 3 = 1, which is the second picture at x offset 16.
        i -= c;
    }
    return false;
}

int CellCount(const PALSTATE& s)
{
    // Pieces beyond the grid are left out: 40 pieces in a grid of 8 by 4 count as 32 cells.
    if (s.fStrip)
        return std::min(StripCells(s), s.cColumns * s.cRows);
    return IsPictureGrid(s) ? s.cColumns * s.cRows : int(s.entries.size());
}

bool HasText(const PALENTRY& e)
{
    return !e.text8.empty() || !e.text16.empty();
}

int TextWidth(const PALENTRY& e)
{
    const HDC hdc = GetDC(nullptr);
    // The same font as Paint selects, so the measured width fits the text as drawn.
    const HGDIOBJ hOld = SelectObject(hdc, GetStockObject(DEFAULT_GUI_FONT));
    SIZE sz{};
    if (!e.text16.empty())
        GetTextExtentPoint32W(hdc, reinterpret_cast<LPCWSTR>(e.text16.data()), int(e.text16.size()), &sz);
    else if (!e.text8.empty())
        GetTextExtentPoint32A(hdc, e.text8.c_str(), int(e.text8.size()), &sz);
    SelectObject(hdc, hOld);
    ReleaseDC(nullptr, hdc);
    return sz.cx;
}

// One entry with a text is enough: all cells then take the labelled size.
bool Labelled(const PALSTATE& s)
{
    return !s.fStrip && !IsPictureGrid(s) && std::any_of(s.entries.begin(), s.entries.end(), HasText);
}

// The size of one cell: the grid's cell; a labelled entry is as wide as its widest text beside
// its picture, and at least a text row high.
SIZE CellSize(const PALSTATE& s)
{
    // Spacing widens the step from cell to cell, not the picture drawn in it; labelled cells
    // ignore it.
    if (!Labelled(s))
        return SIZE{s.cell.cx + s.spacing.cx, s.cell.cy + s.spacing.cy};
    int cxText = 0;
    bool fPictures = false;
    for (const PALENTRY& e : s.entries) {
        cxText = std::max(cxText, TextWidth(e));
        fPictures = fPictures || e.hbm != nullptr;
    }
    const int cxPicture = fPictures ? s.cell.cx : 0;
    // The 8 pixels are the 2 before the picture and 2 before the text that DrawEntry leaves, plus
    // 4 at the right. A widest text of 60 beside pictures in 16-pixel cells gives 16 + 60 + 8 =
    // 84.
    return SIZE{cxPicture + cxText + 8, std::max<LONG>(s.cell.cy, kTextRow)};
}

// The client size the contents need, without the window's border. Unspaced cells of 16 in 8
// columns and 5 rows need 132 by 84, and 132 by 104 with the more-button.
SIZE NeededSize(const PALSTATE& s)
{
    const SIZE c = CellSize(s);
    int cx = s.cColumns * c.cx + 2 * kPad;
    int cy = s.cRows * c.cy + 2 * kPad;
    if (s.fList) {
        // The list area is given in client coordinates, so its right and bottom edges are compared
        // with the grid's extent, not added to it.
        cx = std::max<int>(cx, s.rcList.right);
        cy = std::max<int>(cy, s.rcList.bottom);
    }
    if (s.fMore)
        cy += kMoreHeight;
    return SIZE{cx, cy};
}

SIZE WindowSize(const PALSTATE& s)
{
    const SIZE need = NeededSize(s);
    // A size set by message can only enlarge the window, side by side with the needed size; it
    // can't cut contents off.
    return SIZE{std::max(s.window.cx, need.cx), std::max(s.window.cy, need.cy)};
}

bool CellRect(const PALSTATE& s, int i, RECT* prc)
{
    // Entries that don't fit the grid have no rectangle, so they are neither drawn nor hit: with
    // 10 entries in 4 columns and 2 rows, entry 8 falls in row 8 / 4 = 2 and is refused. The
    // column test must come before the division.
    if (i < 0 || i >= CellCount(s) || s.cColumns <= 0 || i / s.cColumns >= s.cRows)
        return false;
    const SIZE c = CellSize(s);
    // Cells run left to right, then down. In 4 columns of unspaced 16-pixel cells, cell 5 is
    // column 1 of row 1, so both x and y are 2 + 16 = 18.
    const int x = kPad + (i % s.cColumns) * c.cx, y = kPad + (i / s.cColumns) * c.cy;
    *prc = RECT{x, y, x + c.cx, y + c.cy};
    return true;
}

bool MoreRect(HWND hWnd, const PALSTATE& s, RECT* prc)
{
    if (!s.fMore)
        return false;
    RECT rc{};
    // Measured from the real client area, so the button stays at the foot when the window is
    // larger than its contents need.
    GetClientRect(hWnd, &rc);
    *prc = RECT{rc.left + kPad, rc.bottom - kMoreHeight, rc.right - kPad, rc.bottom - kPad};
    return true;
}

int ListRowAt(const PALSTATE& s, POINT pt)
{
    // Points outside are refused before the division, because one just above the top would round
    // towards zero and count as row 0. The space below the last text also gives -1.
    if (!s.fList || pt.x < s.rcList.left || pt.x >= s.rcList.right || pt.y < s.rcList.top || pt.y >= s.rcList.bottom)
        return -1;
    const int i = (pt.y - s.rcList.top) / kListRow;
    return i < int(s.list.size()) ? i : -1;
}

int HitTest(const PALSTATE& s, POINT pt)
{
    // Goes through CellRect, so what can be hit is exactly what is laid out. A cell switched off
    // answers -1, the same as no cell, and so gets neither hover nor choice.
    for (int i = 0; i < CellCount(s); ++i) {
        RECT rc{};
        if (CellRect(s, i, &rc) && pt.x >= rc.left && pt.x < rc.right && pt.y >= rc.top && pt.y < rc.bottom)
            return s.off.count(i) != 0 ? -1 : i;
    }
    return -1;
}

// Sends the report and waits: the receiver runs before this returns, and its answer is passed
// back. Without a live notify window the answer is 0. The command goes both in wParam and in
// idFrom.
LRESULT Notify(HWND hWnd, UINT uEvent, LONG lValue)
{
    const PALSTATE* s = StateOf(hWnd);
    if (s == nullptr || s->hNotify == nullptr || !IsWindow(s->hNotify))
        return 0;
    PALETTENOTIFY n;
    n.hdr.hwndFrom = hWnd;
    n.hdr.idFrom = s->wCommand;
    n.hdr.code = uEvent;
    n.lValue = lValue;
    return SendMessageA(s->hNotify, WM_NOTIFY, s->wCommand, reinterpret_cast<LPARAM>(&n));
}

// Hides the palette and gives the pointer back; answers whether it was open.
bool Close(HWND hWnd)
{
    PALSTATE* s = StateOf(hWnd);
    if (s == nullptr || !s->fOpen)
        return false;
    // Cleared before anything below sends messages, so a nested Close returns false and the
    // closing is carried out, and reported, once.
    s->fOpen = false;
    s->iHover = -1;
    s->iReach = -1;
    s->fMoreHot = false;
    KillTimer(hWnd, kPreviewTimer);
    // Only the palette's own capture is released; another window may have taken the pointer
    // meanwhile.
    if (GetCapture() == hWnd)
        ReleaseCapture();
    // The keyboard goes back where it was (before the palette hides, which would hand it to
    // another window), unless a choice has already put it elsewhere.
    const HWND hBefore = s->hFocusBefore;
    s->hFocusBefore = nullptr;
    if (GetFocus() == hWnd && hBefore != nullptr && IsWindow(hBefore))
        SetFocus(hBefore);
    ShowWindow(hWnd, SW_HIDE);
    return true;
}

void DrawEntry(HDC hdc, const PALSTATE& s, int i, const RECT& rc)
{
    const HDC hdcMem = CreateCompatibleDC(hdc);
    const PALENTRY* pStrip = nullptr;
    int xStrip = 0;
    if (s.fStrip) {
        // A cell switched off keeps its place but gets no picture; the button face shows through.
        if (StripSource(s, i, &pStrip, &xStrip) && s.off.count(i) == 0) {
            const HGDIOBJ hOld = SelectObject(hdcMem, pStrip->hbm);
            BitBlt(hdc, rc.left, rc.top, s.cell.cx, s.cell.cy, hdcMem, xStrip, 0, SRCCOPY);
            SelectObject(hdcMem, hOld);
        }
    } else if (IsPictureGrid(s)) {
        const PALENTRY& e = s.entries[0];
        const HGDIOBJ hOld = SelectObject(hdcMem, e.hbm);
        // The source steps by the bare cell size while rc may include spacing: cell 5 of 4 columns
        // of 16 is read from (16, 16) wherever it is drawn.
        BitBlt(hdc, rc.left, rc.top, s.cell.cx, s.cell.cy, hdcMem, (i % s.cColumns) * s.cell.cx,
               (i / s.cColumns) * s.cell.cy, SRCCOPY);
        SelectObject(hdcMem, hOld);
    } else {
        const PALENTRY& e = s.entries[size_t(i)];
        int x = rc.left + 2;
        if (e.hbm != nullptr) {
            const HGDIOBJ hOld = SelectObject(hdcMem, e.hbm);
            BitBlt(hdc, x, rc.top + (rc.bottom - rc.top - e.size.cy) / 2, std::min(e.size.cx, s.cell.cx),
                   std::min<LONG>(e.size.cy, rc.bottom - rc.top), hdcMem, 0, 0, SRCCOPY);
            SelectObject(hdcMem, hOld);
            // Moves on by the cell's width, not the picture's, so that the texts of all entries
            // line up. An entry without a picture starts its text at the left.
            x += s.cell.cx;
        }
        RECT rt{x + 2, rc.top, rc.right, rc.bottom};
        // Tests that all bits of the style are set, since a single shared bit wouldn't make the
        // entry a character.
        const UINT uFormat = ((e.dwStyle & kPalStyleCharacter) == kPalStyleCharacter ? DT_CENTER : DT_LEFT) |
                             DT_VCENTER | DT_SINGLELINE;
        if (!e.text16.empty())
            DrawTextW(hdc, reinterpret_cast<LPCWSTR>(e.text16.data()), int(e.text16.size()), &rt, uFormat);
        else if (!e.text8.empty())
            DrawTextA(hdc, e.text8.c_str(), int(e.text8.size()), &rt, uFormat);
    }
    DeleteDC(hdcMem);
    RECT r = rc;
    // Drawn last so that the picture can't cover the edge.
    if (i == s.iHover || i == s.iHighlight)
        DrawEdge(hdc, &r, i == s.iHover ? EDGE_RAISED : EDGE_SUNKEN, BF_RECT);
    else if (i == s.iCurrent)
        FrameRect(hdc, &r, GetSysColorBrush(COLOR_HIGHLIGHT));
}

void Paint(HWND hWnd, HDC hdc)
{
    const PALSTATE* s = StateOf(hWnd);
    RECT rcAll{};
    GetClientRect(hWnd, &rcAll);
    FillRect(hdc, &rcAll, GetSysColorBrush(COLOR_BTNFACE));
    if (s == nullptr)
        return;
    const HGDIOBJ hOldFont = SelectObject(hdc, GetStockObject(DEFAULT_GUI_FONT));
    SetBkMode(hdc, TRANSPARENT);
    SetTextColor(hdc, GetSysColor(COLOR_BTNTEXT));
    for (int i = 0; i < CellCount(*s); ++i) {
        RECT rc{};
        if (CellRect(*s, i, &rc))
            DrawEntry(hdc, *s, i, rc);
    }
    if (s->fList) {
        for (size_t i = 0; i < s->list.size(); ++i) {
            RECT rc{s->rcList.left, s->rcList.top + LONG(i) * kListRow, s->rcList.right,
                    s->rcList.top + LONG(i + 1) * kListRow};
            // A row that doesn't fit whole is not drawn: an area 100 high shows 6 rows of 16.
            if (rc.bottom > s->rcList.bottom)
                break;
            // All rows from the first down to the reached one are lit, since choosing a row takes
            // those above it too; a reach of -1 lights none.
            if (int(i) <= s->iReach) {
                FillRect(hdc, &rc, GetSysColorBrush(COLOR_HIGHLIGHT));
                SetTextColor(hdc, GetSysColor(COLOR_HIGHLIGHTTEXT));
            } else {
                SetTextColor(hdc, GetSysColor(COLOR_BTNTEXT));
            }
            rc.left += 4;
            DrawTextA(hdc, s->list[i].c_str(), -1, &rc, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
        }
        // The last row may have left the highlight's text colour, which the more-button's caption
        // must not inherit.
        SetTextColor(hdc, GetSysColor(COLOR_BTNTEXT));
    }
    RECT rcMore{};
    if (MoreRect(hWnd, *s, &rcMore)) {
        DrawEdge(hdc, &rcMore, s->fMoreHot ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT);
        DrawTextA(hdc, s->more.c_str(), -1, &rcMore, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    }
    SelectObject(hdc, hOldFont);
}

void Resize(HWND hWnd)
{
    const PALSTATE* s = StateOf(hWnd);
    if (s == nullptr)
        return;
    const SIZE sz = WindowSize(*s);
    // The extra 2 pixels are the popup's border, one on each side; without them the client area
    // would be smaller than WindowSize.
    SetWindowPos(hWnd, nullptr, 0, 0, sz.cx + 2, sz.cy + 2, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

LRESULT GetItem(const PALSTATE& s, WPARAM wParam, PALETTEITEM* p)
{
    // The low word of wParam is the entry, the high word says which fields are wanted; other
    // fields of the record stay untouched.
    const int i = int(LOWORD(wParam));
    const WORD wMask = HIWORD(wParam);
    if (p == nullptr || i < 0 || i >= int(s.entries.size()))
        return 0;
    const PALENTRY& e = s.entries[size_t(i)];
    if (wMask & kPalFieldText) {
        std::vector<WCHAR16> t = e.text16;
        // Widened byte by byte. Reading through unsigned char keeps byte 0xE9 as 0x00E9; a signed
        // char would turn it into 0xFFE9.
        if (t.empty())
            for (unsigned char c : e.text8)
                t.push_back(c);
        if (t.empty()) {
            p->pwszText = nullptr;
        } else {
            // The caller gets a new terminated array and must release it with delete[]; an entry
            // without text gives null instead.
            p->pwszText = new WCHAR16[t.size() + 1];
            std::copy(t.begin(), t.end(), p->pwszText);
            p->pwszText[t.size()] = 0;
        }
    }
    if (wMask & kPalFieldData)
        p->dwData = e.dwData;
    if (wMask & kPalFieldExtra)
        p->dwExtra = e.dwExtra;
    return 1;
}

LRESULT SetItem(PALSTATE& s, WPARAM wParam, const PALETTEITEM* p)
{
    const int i = int(LOWORD(wParam));
    const WORD wMask = HIWORD(wParam);
    // A strip's cells take a tip or are switched off, by cell.
    if (s.fStrip && p != nullptr) {
        // For a strip, i is a cell number and not an entry, as one picture holds many cells. It
        // therefore isn't checked against the entries, and a tip may be set before the pictures
        // arrive.
        if ((wMask & kPalFieldPrompt) != 0)
            s.tips[i] = p->pszText != nullptr ? p->pszText : "";
        if ((wMask & kPalFieldOff) != 0) {
            if (p->dwReserved != 0)
                s.off.insert(i);
            else
                s.off.erase(i);
        }
        return 1;
    }
    if (p == nullptr || i < 0 || i >= int(s.entries.size()))
        return 0;
    PALENTRY& e = s.entries[size_t(i)];
    if ((wMask & kPalFieldPrompt) && p->pszText != nullptr)
        e.prompt = p->pszText;
    if (wMask & kPalFieldText) {
        // Both texts go, because a left-over 16-bit text would win over a new 8-bit one. With
        // neither pointer set the entry ends up without text.
        e.text16.clear();
        e.text8.clear();
        if (p->pwszText != nullptr)
            for (const WCHAR16* q = p->pwszText; *q != 0; ++q)
                e.text16.push_back(*q);
        else if (p->pszText != nullptr)
            e.text8 = p->pszText;
        // A style of 0 means no change, so a text can be replaced without repeating the style.
        e.dwStyle = p->dwStyle != 0 ? p->dwStyle : e.dwStyle;
    }
    if (wMask & kPalFieldData)
        e.dwData = p->dwData;
    if (wMask & kPalFieldExtra)
        e.dwExtra = p->dwExtra;
    return 1;
}

void OnMouseMove(HWND hWnd, POINT pt)
{
    PALSTATE* s = StateOf(hWnd);
    if (s == nullptr || !s->fOpen)
        return;
    // A palette with a list tracks only the list; its cells and more-button take no part in
    // pointer movement.
    if (s->fList) {
        const int iRow = ListRowAt(*s, pt);
        if (iRow != s->iReach) {
            s->iReach = iRow;
            InvalidateRect(hWnd, nullptr, TRUE);
            Notify(hWnd, kPalEvListReach, iRow);
        }
        return;
    }
    RECT rcMore{};
    const bool fMoreHot = MoreRect(hWnd, *s, &rcMore) && pt.x >= rcMore.left && pt.x < rcMore.right &&
                          pt.y >= rcMore.top && pt.y < rcMore.bottom;
    if (fMoreHot != s->fMoreHot) {
        s->fMoreHot = fMoreHot;
        InvalidateRect(hWnd, nullptr, TRUE);
    }
    const int i = HitTest(*s, pt);
    if (i == s->iHover)
        return;
    // Stored before the report goes out, so a nested move over the same cell sends nothing twice.
    // Leaving the cells, even for a point outside the window, is reported once as hover off.
    s->iHover = i;
    InvalidateRect(hWnd, nullptr, TRUE);
    if (i >= 0)
        Notify(hWnd, kPalEvHover, i);
    else
        Notify(hWnd, kPalEvHoverOff, -1);
}

void OnButtonUp(HWND hWnd, POINT pt)
{
    PALSTATE* s = StateOf(hWnd);
    if (s == nullptr || !s->fOpen)
        return;
    if (s->fList) {
        const int iRow = ListRowAt(*s, pt);
        if (iRow < 0)
            return;
        // Closing first means the receiver finds the palette hidden and the pointer free, and may
        // open a window of its own. The row is already in a local, since Close resets the reach.
        // The third row, iRow 2, is reported as 3.
        Close(hWnd);
        // The list's choice counts the entries the highlight covers, so the first row is one step.
        Notify(hWnd, kPalEvListChoose, iRow + 1);
        return;
    }
    RECT rcMore{};
    if (MoreRect(hWnd, *s, &rcMore) && pt.x >= rcMore.left && pt.x < rcMore.right && pt.y >= rcMore.top &&
        pt.y < rcMore.bottom) {
        Close(hWnd);
        Notify(hWnd, kPalEvMore, 0);
        return;
    }
    const int i = HitTest(*s, pt);
    // A release over nothing leaves the palette open, so the release of the press that opened it
    // doesn't shut it.
    if (i < 0)
        return;
    Close(hWnd);
    Notify(hWnd, kPalEvChoose, i);
}

void OnButtonDown(HWND hWnd, POINT pt)
{
    RECT rc{};
    GetClientRect(hWnd, &rc);
    // The open palette has the pointer captured, so presses elsewhere arrive here with coordinates
    // outside the client area. A press inside does nothing yet; the choice is made on release.
    if (pt.x >= rc.left && pt.x < rc.right && pt.y >= rc.top && pt.y < rc.bottom)
        return;
    // A press outside closes the palette without a choice.
    if (Close(hWnd))
        Notify(hWnd, kPalEvClosed, 0);
}

// The width of a child grid's drop arrow at its right edge.
constexpr int kChildArrowWidth = 11;

// The face of a child grid: the button face, the face picture (its key colour left out) at the
// left, a drop arrow at the right; sunken while pressed or dropped.
void PaintChild(HWND hWnd, HDC hdc, const PALSTATE& s)
{
    RECT rc{};
    GetClientRect(hWnd, &rc);
    FillRect(hdc, &rc, GetSysColorBrush(COLOR_BTNFACE));
    const bool fDown = s.fPressed || (s.hDrop != nullptr && IsWindowVisible(s.hDrop));
    RECT rcEdge = rc;
    DrawEdge(hdc, &rcEdge, fDown ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT);
    if (s.hFace != nullptr) {
        BITMAP bm{};
        GetObjectA(s.hFace, sizeof bm, &bm);
        const HDC hdcMem = CreateCompatibleDC(hdc);
        const HGDIOBJ hOld = SelectObject(hdcMem, s.hFace);
        const int x0 = 3, y0 = std::max<int>(0, (rc.bottom - bm.bmHeight) / 2);
        for (int y = 0; y < bm.bmHeight && y0 + y < rc.bottom; ++y)
            for (int x = 0; x < bm.bmWidth && x0 + x < rc.right; ++x) {
                const COLORREF cr = GetPixel(hdcMem, x, y);
                // Until a key colour is set, crFaceKey is CLR_INVALID, which no pixel inside the
                // bitmap has, so the whole face is drawn.
                if (cr != s.crFaceKey)
                    SetPixel(hdc, x0 + x, y0 + y, cr);
            }
        SelectObject(hdcMem, hOld);
        DeleteDC(hdcMem);
    }
    // The drop arrow: a small black triangle pointing down.
    const int xMid = rc.right - 6, yTop = rc.bottom / 2 - 1;
    const HBRUSH hBlack = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
    // Three rows around xMid, 5, 3 and 1 pixels wide.
    for (int k = 0; k < 3; ++k) {
        const RECT r{xMid - 2 + k, yTop + k, xMid + 3 - k, yTop + k + 1};
        FillRect(hdc, &r, hBlack);
    }
}

// A child grid drops a popup copy of its cells below itself; the popup reports to the child,
// which passes the reports on as its own.
void DropChild(HWND hWnd)
{
    PALSTATE* s = StateOf(hWnd);
    if (s == nullptr || (s->hDrop != nullptr && IsWindowVisible(s->hDrop)))
        return;
    // The owner refills the grid for the opening.
    Notify(hWnd, kPalEvOpening, 0);
    // The receiver has just run and may have destroyed the grid, so the earlier pointer can't be
    // used.
    s = StateOf(hWnd);
    if (s == nullptr)
        return;
    // The popup is built anew for each drop, so it shows the entries as the opening left them; an
    // old hidden one would keep outdated copies.
    if (s->hDrop != nullptr)
        DestroyWindow(s->hDrop);
    s->hDrop = QmidPaletteCreate(hWnd, s->wCommand);
    PALSTATE* d = StateOf(s->hDrop);
    if (d == nullptr)
        return;
    // Makes this child the receiver; its WM_NOTIFY case sends the popup's reports on to the real
    // notify window.
    d->hNotify = hWnd;
    d->fStrip = true;
    d->cell = s->cell;
    d->cColumns = s->cColumns;
    d->cRows = s->cRows;
    d->iCurrent = s->iCurrent;
    d->tips = s->tips;
    d->off = s->off;
    for (const PALENTRY& e : s->entries) {
        PALETTEITEM it;
        it.hBitmap = e.hbm;
        // EntryFrom copies the bitmap, so popup and child each own theirs and can be destroyed in
        // either order. Only the picture is carried over, as a strip draws no texts.
        PALENTRY copy = EntryFrom(it);
        d->entries.push_back(std::move(copy));
    }
    if (auto it = s->sections.find(0); it != s->sections.end()) {
        d->fMore = true;
        d->more = it->second;
    }
    RECT rc{};
    GetWindowRect(hWnd, &rc);
    QmidPaletteOpen(s->hDrop, rc);
    InvalidateRect(hWnd, nullptr, TRUE);
}

LRESULT CALLBACK PaletteProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    PALSTATE* s = StateOf(hWnd);
    // A child grid is made by its class name, so its state has to be attached here, from the
    // creation record: for a child window hMenu carries the control's number. A popup has no state
    // yet during creation, and its first messages go to DefWindowProcA.
    if (s == nullptr && uMsg == WM_NCCREATE && (GetWindowLongPtrA(hWnd, GWL_STYLE) & WS_CHILD) != 0) {
        const auto* pcs = reinterpret_cast<const CREATESTRUCTA*>(lParam);
        s = new PALSTATE;
        s->fChild = true;
        s->fStrip = true;
        s->wCommand = WORD(reinterpret_cast<UINT_PTR>(pcs->hMenu));
        s->hNotify = pcs->hwndParent;
        SetWindowLongPtrA(hWnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(s));
    }
    if (s == nullptr)
        return DefWindowProcA(hWnd, uMsg, wParam, lParam);
    // The child's own painting and input are handled first and return; settings such as pictures,
    // grid and face fall through to the cases shared with the popup.
    if (s->fChild) {
        switch (uMsg) {
        case WM_PAINT: {
            PAINTSTRUCT ps{};
            const HDC hdc = BeginPaint(hWnd, &ps);
            PaintChild(hWnd, hdc, *s);
            EndPaint(hWnd, &ps);
            return 0;
        }
        case WM_LBUTTONDOWN: {
            // A toggle button's face (all but the drop arrow at its right) goes in and out; the
            // arrow drops the cells.
            RECT rc{};
            GetClientRect(hWnd, &rc);
            if (s->lButtonMode == kPalButtonToggle && GET_X_LPARAM(lParam) < rc.right - kChildArrowWidth) {
                QmidPaletteFacePressed(hWnd);
                return 0;
            }
            DropChild(hWnd);
            return 0;
        }
        case WM_KEYDOWN:
            if (wParam == VK_DOWN || wParam == VK_SPACE || wParam == VK_F4)
                DropChild(hWnd);
            return 0;
        // Kept from the shared cases below, which would treat the button's face as the open cells.
        case WM_MOUSEMOVE:
        case WM_LBUTTONUP:
            return 0;
        case WM_NOTIFY: {
            // The popup's reports become the child's own; its opening was reported already.
            const auto* n = reinterpret_cast<const PALETTENOTIFY*>(lParam);
            // Only the present popup is heard. Its end is dropped as well: it goes each time a new
            // popup replaces it, which is no event for the child's owner.
            if (n == nullptr || n->hdr.hwndFrom != s->hDrop || n->hdr.code == kPalEvOpening || n->hdr.code == kPalEvGone)
                return 0;
            const LRESULT lr = Notify(hWnd, n->hdr.code, n->lValue);
            InvalidateRect(hWnd, nullptr, TRUE);
            return lr;
        }
        case WM_DESTROY:
            if (s->hDrop != nullptr)
                DestroyWindow(s->hDrop);
            s->hDrop = nullptr;
            return 0;
        default:
            break;
        }
    }
    switch (uMsg) {
    case kPalMsgButtonState:
        s->fPressed = wParam != 0;
        InvalidateRect(hWnd, nullptr, TRUE);
        return 1;
    case kPalMsgGetButtonState:
        return s->fPressed ? 1 : 0;
    case kPalMsgButtonMode:
        s->lButtonMode = LONG(wParam);
        return 1;
    case kPalMsgCellSize:
        // At least 1 each way, since strip pictures are divided by the cell width.
        s->cell = SIZE{std::max<LONG>(1, LOWORD(wParam)), std::max<LONG>(1, HIWORD(wParam))};
        return 1;
    case kPalMsgInsert: {
        const auto* p = reinterpret_cast<const PALETTEITEM*>(lParam);
        if (p == nullptr)
            return -1;
        const int i = int(LONG(wParam));
        // A negative or too large place appends: with 3 entries, -1 gives place 3. The answer is
        // the place used.
        const size_t at = i < 0 || size_t(i) > s->entries.size() ? s->entries.size() : size_t(i);
        s->entries.insert(s->entries.begin() + ptrdiff_t(at), EntryFrom(*p));
        InvalidateRect(hWnd, nullptr, TRUE);
        return LRESULT(at);
    }
    case kPalMsgDelete: {
        const size_t i = size_t(wParam);
        if (i >= s->entries.size())
            return 0;
        if (s->entries[i].hbm != nullptr)
            DeleteObject(s->entries[i].hbm);
        s->entries.erase(s->entries.begin() + ptrdiff_t(i));
        return 1;
    }
    case kPalMsgDeleteAll:
        for (PALENTRY& e : s->entries)
            if (e.hbm != nullptr)
                DeleteObject(e.hbm);
        s->entries.clear();
        // Tips and switched-off cells go by cell number, so they would stick to the wrong cells of
        // a new set of pictures.
        s->tips.clear();
        s->off.clear();
        s->iHover = s->iHighlight = s->iCurrent = -1;
        return 1;
    case kPalMsgCount:
        return LRESULT(s->entries.size());
    case kPalMsgGrid:
        // At least one column and one row; CellRect divides by the columns.
        s->cColumns = std::max(1, int(LOWORD(wParam)));
        s->cRows = std::max(1, int(HIWORD(wParam)));
        Resize(hWnd);
        return 1;
    case kPalMsgWindowSize:
        s->window = SIZE{LOWORD(wParam), HIWORD(wParam)};
        Resize(hWnd);
        return 1;
    case kPalMsgHighlight:
        // Not checked against the entries: a number with no cell, such as -1, matches nothing when
        // drawing and so removes the mark.
        s->iHighlight = int(LONG(lParam));
        InvalidateRect(hWnd, nullptr, TRUE);
        return 1;
    case kPalMsgSetCurrent:
        s->iCurrent = int(LONG(lParam));
        InvalidateRect(hWnd, nullptr, TRUE);
        return 1;
    case kPalMsgGetCurrent:
        return s->iCurrent;
    case kPalMsgNotifyWindow:
        s->hNotify = reinterpret_cast<HWND>(lParam);
        return 1;
    case kPalMsgDrawMode:
        s->nMode = int(wParam);
        return 1;
    case kPalMsgMoreText:
        // A child grid keeps its sections' texts; section 0 is its popup's more-button.
        if (s->fChild) {
            s->sections[int(wParam)] = lParam != 0 ? reinterpret_cast<LPCSTR>(lParam) : "";
            return 1;
        }
        s->fMore = lParam != 0;
        s->more = lParam != 0 ? reinterpret_cast<LPCSTR>(lParam) : "";
        Resize(hWnd);
        return 1;
    case kPalMsgTransparent:
        s->crTransparent = COLORREF(wParam);
        return 1;
    case kPalMsgNeededSize: {
        const SIZE sz = NeededSize(*s);
        return MAKELONG(WORD(sz.cx), WORD(sz.cy));
    }
    case kPalMsgGetItem:
        return GetItem(*s, wParam, reinterpret_cast<PALETTEITEM*>(lParam));
    case kPalMsgSetItem:
        return SetItem(*s, wParam, reinterpret_cast<const PALETTEITEM*>(lParam));
    case kPalMsgSection:
        return 1;
    case kPalMsgPushFront: {
        const auto* p = reinterpret_cast<const PALETTEITEM*>(lParam);
        if (p == nullptr)
            return 0;
        // A recently-used palette keeps one entry per character, the newest first.
        auto same = std::find_if(s->entries.begin(), s->entries.end(), [&](const PALENTRY& e) {
            // An extra value of 0 identifies no character, so such entries are never merged.
            return p->dwExtra != 0 && e.dwExtra == p->dwExtra;
        });
        const size_t cKeep = s->entries.empty() ? 16 : s->entries.size();
        if (same != s->entries.end()) {
            if (same->hbm != nullptr)
                DeleteObject(same->hbm);
            s->entries.erase(same);
        }
        s->entries.insert(s->entries.begin(), EntryFrom(*p));
        // The count was taken before the repeat was removed, so a filled palette keeps its length.
        // With 16 entries, a repeat makes 15 and then 16 again; a new character makes 17, and the
        // last, oldest entry goes.
        while (s->entries.size() > cKeep) {
            if (s->entries.back().hbm != nullptr)
                DeleteObject(s->entries.back().hbm);
            s->entries.pop_back();
        }
        return 1;
    }
    case kPalMsgSpacing:
        // The message gives the step from cell to cell and only the excess is stored: a step of 20
        // with cells of 16 gives 4, a smaller step gives 0. It is worked out from the present cell
        // size, so set that first.
        s->spacing = SIZE{std::max<LONG>(0, LONG(LOWORD(wParam)) - s->cell.cx), std::max<LONG>(0, LONG(HIWORD(wParam)) - s->cell.cy)};
        return 1;
    case kPalMsgSpacingReset:
        s->spacing = SIZE{};
        return 1;
    case kPalMsgHitNow: {
        POINT pt{};
        // Asks for the pointer's place at this moment, not that of the last mouse message.
        GetCursorPos(&pt);
        ScreenToClient(hWnd, &pt);
        return HitTest(*s, pt);
    }
    case kPalMsgListArea: {
        const auto* pl = reinterpret_cast<const LONG*>(lParam);
        if (pl == nullptr)
            return 0;
        s->fList = true;
        // Left, top, right and bottom in client coordinates; Resize then widens the window to take
        // the area in.
        s->rcList = RECT{pl[0], pl[1], pl[2], pl[3]};
        Resize(hWnd);
        return 1;
    }
    case LB_RESETCONTENT:
        s->list.clear();
        s->iReach = -1;
        return 0;
    case kPalMsgListAdd:
        if (lParam == 0)
            return -1;
        s->list.emplace_back(reinterpret_cast<LPCSTR>(lParam));
        return LRESULT(s->list.size() - 1);
    case kPalMsgFace:
        if (s->hFace != nullptr)
            DeleteObject(s->hFace);
        // This only marks the window for painting, which comes after the new face is in place. A
        // null bitmap leaves the palette without a face.
        InvalidateRect(hWnd, nullptr, TRUE);
        {
            SIZE sz{};
            s->hFace = CopyPicture(reinterpret_cast<HBITMAP>(lParam), &sz);
        }
        return 1;
    case kPalMsgGetFace:
        // A nonzero wParam also sets the face's key colour. The handle returned still belongs to
        // the palette, so the caller must not delete it.
        if (wParam != 0) {
            s->crFaceKey = COLORREF(wParam);
            InvalidateRect(hWnd, nullptr, TRUE);
        }
        return reinterpret_cast<LRESULT>(s->hFace);
    case WM_PAINT: {
        PAINTSTRUCT ps{};
        const HDC hdc = BeginPaint(hWnd, &ps);
        Paint(hWnd, hdc);
        EndPaint(hWnd, &ps);
        return 0;
    }
    case WM_MOUSEMOVE:
        OnMouseMove(hWnd, POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
        return 0;
    case WM_LBUTTONDOWN:
        OnButtonDown(hWnd, POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
        return 0;
    case WM_LBUTTONUP:
        OnButtonUp(hWnd, POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
        return 0;
    case WM_KEYDOWN:
        if (wParam == VK_ESCAPE && Close(hWnd))
            Notify(hWnd, kPalEvClosed, 0);
        return 0;
    case WM_TIMER:
        if (wParam == kPreviewTimer && s->fOpen)
            Notify(hWnd, kPalEvTimer, LONG(wParam));
        return 0;
    case WM_DESTROY:
        // Closing first hands back pointer and keyboard while the window still exists. The final
        // report then goes out with the state intact, as that is freed only at WM_NCDESTROY, the
        // window's last message.
        Close(hWnd);
        Notify(hWnd, kPalEvGone, 0);
        return 0;
    case WM_NCDESTROY:
        // Cleared before the delete, so StateOf gives null instead of a freed pointer.
        SetWindowLongPtrA(hWnd, GWLP_USERDATA, 0);
        delete s;
        return 0;
    default:
        break;
    }
    return DefWindowProcA(hWnd, uMsg, wParam, lParam);
}

std::once_flag g_paletteClassOnce;

}  // namespace

void QmidPaletteRegisterClass()
{
    std::call_once(g_paletteClassOnce, [] {
        WNDCLASSA wc{};
        // Makes the class usable by every module in the process. No background brush is set,
        // because both painting routines fill the whole client area themselves.
        wc.style = CS_GLOBALCLASS;
        wc.lpfnWndProc = PaletteProc;
        wc.lpszClassName = kQmidPaletteClass;
        RegisterClassA(&wc);
    });
}

HWND QmidPaletteCreate(HWND hWndOwner, WORD wCommand)
{
    QmidPaletteRegisterClass();
    // Made hidden and at a provisional size; QmidPaletteOpen sizes and places it. The new palette
    // has no notify window and reports nothing until one is set.
    const HWND hWnd = CreateWindowExA(0, kQmidPaletteClass, "", WS_POPUP | WS_BORDER, 0, 0, 40, 40, hWndOwner,
                                      nullptr, nullptr, nullptr);
    if (hWnd == nullptr)
        return nullptr;
    auto* s = new PALSTATE;
    s->wCommand = wCommand;
    SetWindowLongPtrA(hWnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(s));
    return hWnd;
}

void QmidPaletteOpen(HWND hPalette, const RECT& rcButton)
{
    PALSTATE* s = StateOf(hPalette);
    if (s == nullptr || s->fOpen)
        return;
    // The receiver may fill the palette now, so the size is worked out only afterwards, and the
    // state is fetched again in case the window has gone.
    Notify(hPalette, kPalEvOpening, 0);
    s = StateOf(hPalette);
    if (s == nullptr)
        return;
    // A palette the opening left with nothing to offer (no entry, no more-button, no list)
    // stays shut: an empty box would only hold the pointer.
    if (s->entries.empty() && s->more.empty() && !s->fList)
        return;
    // Set before the window shows and takes the pointer, because the mouse handlers ignore a
    // palette that isn't open.
    s->fOpen = true;
    s->iHover = -1;
    s->iReach = -1;
    const SIZE sz = WindowSize(*s);
    const SIZE szWindow{sz.cx + 2, sz.cy + 2};
    const POINT pt = PlatPlaceDropDown(szWindow, rcButton);
    SetWindowPos(hPalette, HWND_TOP, pt.x, pt.y, szWindow.cx, szWindow.cy, SWP_NOACTIVATE);
    ShowWindow(hPalette, SW_SHOWNOACTIVATE);
    InvalidateRect(hPalette, nullptr, TRUE);
    SetCapture(hPalette);
    // An open palette has the keyboard, so Escape shuts it instead of reaching the document.
    s->hFocusBefore = GetFocus();
    SetFocus(hPalette);
}

void QmidPaletteFacePressed(HWND hPalette)
{
    PALSTATE* s = StateOf(hPalette);
    if (s == nullptr)
        return;
    if (s->lButtonMode != kPalButtonToggle) {
        Notify(hPalette, kPalEvFace, 0);
        return;
    }
    // A toggle button stays in after one press and comes out at the next.
    s->fPressed = !s->fPressed;
    InvalidateRect(hPalette, nullptr, TRUE);
    // The new state is stored first, so a receiver asking for the button state during the report
    // gets the new one.
    Notify(hPalette, s->fPressed ? kPalEvFaceIn : kPalEvFaceOut, 0);
}

bool QmidPaletteCellRect(HWND hPalette, int i, RECT* prc)
{
    const PALSTATE* s = StateOf(hPalette);
    return s != nullptr && prc != nullptr && CellRect(*s, i, prc);
}

int QmidPaletteListCount(HWND hPalette)
{
    const PALSTATE* s = StateOf(hPalette);
    return s != nullptr ? int(s->list.size()) : 0;
}

HWND QmidPaletteDropped(HWND hGrid)
{
    const PALSTATE* s = StateOf(hGrid);
    // The popup is returned even when it is closed and hidden; test its visibility to learn
    // whether it is showing.
    return s != nullptr && s->hDrop != nullptr && IsWindow(s->hDrop) ? s->hDrop : nullptr;
}

std::string QmidPaletteCellTip(HWND hPalette, int i)
{
    const PALSTATE* s = StateOf(hPalette);
    if (s == nullptr)
        return {};
    const auto it = s->tips.find(i);
    return it != s->tips.end() ? it->second : std::string();
}

bool QmidPaletteCellOff(HWND hPalette, int i)
{
    const PALSTATE* s = StateOf(hPalette);
    return s != nullptr && s->off.count(i) != 0;
}

int QmidPaletteCells(HWND hPalette)
{
    const PALSTATE* s = StateOf(hPalette);
    // Counts cells, not entries: a single picture cut into 8 columns and 5 rows gives 40.
    return s != nullptr ? CellCount(*s) : 0;
}
