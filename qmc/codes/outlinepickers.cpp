// outlinepickers.cpp: the list definition pickers and the property bar's picture renderers.
#include "codes/outlinepickers.h"

#include "codes/libraryseams.h"
#include "codes/styledefs.h"
#include "codes/styledlg.h"
#include "codes/stylerecord.h"
#include "engine/codes.h"
#include "engine/engstate.h"
#include "engine/namedpackets.h"
#include "engine/windowglue.h"
#include "platform/maker/qstr/charset.h"
#include "platform/win/heap.h"
#include "platform/win/rect.h"
#include "platform/win/sysinfo.h"
#include "platform/win/wingdi.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

// Keeps an owner list box and an array of entries in step, and paints any entry as a preview when
// asked. Load fills the list box, reads each listed definition, and deletes the items whose kind
// the derived class does not keep, so that list item n and entry n stay the same thing. Drawing
// depends on that match, because it takes the item number of the draw request as the entry index.
// The bitmap renderers reuse the same path: they attach a picker to a list box nobody sees and let
// it draw into memory bitmaps.
PICKERSWITCHES g_styPickerSwitches{TRUE, TRUE};
// Raised in the ArrayCtrlBmp constructor and lowered in its destructor; copying is deleted, so the
// two stay balanced.
int g_cStyPickers = 0;

namespace {

constexpr BYTE kKindMask = 0xE0;
constexpr BYTE kTabGroup = 0xE0;
constexpr BYTE kTabSubgroupBits = 0x30;
constexpr DWORD kSelectorBase = 0x04;
constexpr DWORD kLibraryDocument = 0x01;
constexpr DWORD kLibraryPersonal = 0x02;
constexpr DWORD kLibraryShared = 0x04;
constexpr int kSampleLevels = 3;
// Room for 152 characters of 16 bits, the terminator included.
constexpr size_t kItemNameBytes = 304;

// The engine texts of the records, as 16-bit strings.
const auto& Text = StyText;

// The block comes back unfilled, so the caller must write all it later reads.
void* HeapAllocBytes(size_t cb)
{
    return HeapAlloc(EngHeap(), 0, cb);
}

// A private-heap copy of a text; null when the heap refuses it.
WCHAR16* HeapText(const std::u16string& s)
{
    auto* p = static_cast<WCHAR16*>(HeapAllocBytes((s.size() + 1) * sizeof(WCHAR16)));
    if (p != nullptr) {
        std::copy(s.begin(), s.end(), p);
        p[s.size()] = 0;
    }
    return p;
}

// Draws s from x on the line at y, cut one character at a time until it ends before xRight.
void DrawCut(HDC hdc, int x, int y, int xRight, std::u16string s)
{
    // The text is measured again after each cut. An end exactly at xRight still fits, and when not
    // even the first character fits nothing is drawn.
    while (!s.empty()) {
        SIZE size{};
        (void)GetTextExtentPoint32W(hdc, s.c_str(), int(s.size()), &size);
        if (x + size.cx <= xRight)
            break;
        s.pop_back();
    }
    if (!s.empty())
        (void)TextOutW(hdc, x, y, s.c_str(), int(s.size()));
}

// The previews' drawing state for its length: the font (height 18, normal weight, proof quality,
// variable pitch) and the window's colours.
class PreviewDC {
public:
    explicit PreviewDC(HDC hdc)
        : m_hdc(hdc),
          m_hFont(CreateFontA(kPickerFontHeight, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, 0, 0,
                              PROOF_QUALITY, VARIABLE_PITCH, kPickerFontFace)),
          m_hOld(SelectObject(hdc, m_hFont))
    {
        (void)SetBkColor(hdc, GetSysColor(COLOR_WINDOW));
        (void)SetTextColor(hdc, GetSysColor(COLOR_WINDOWTEXT));
    }
    ~PreviewDC()
    {
        // The old font goes back first, because a font should not be deleted while a DC still has
        // it selected.
        SelectObject(m_hdc, m_hOld);
        DeleteObject(m_hFont);
    }
    PreviewDC(const PreviewDC&) = delete;
    PreviewDC& operator=(const PreviewDC&) = delete;

private:
    HDC m_hdc;
    HFONT m_hFont;
    HGDIOBJ m_hOld;
};

}  // namespace

// ---- Pickers -------------------------------------------------------------------------------------

ArrayCtrlBmp::ArrayCtrlBmp(HWND hList, int nFirstId, int nSecondId, LPCWSTR16 pwzSelect)
    : m_hList(hList), m_nFirstId(nFirstId), m_nSecondId(nSecondId), m_select(Text(pwzSelect, 0xFFFF))
{
    // The array has no initialiser of its own; clearing it makes each name pointer start as null.
    std::memset(m_aEntries, 0, sizeof m_aEntries);
    ++g_cStyPickers;
}

ArrayCtrlBmp::~ArrayCtrlBmp()
{
    for (int i = 0; i < m_cEntries; ++i)
        EngHeapFree(m_aEntries[i].pwzName);
    --g_cStyPickers;
}

// Must run once the derived part exists, since it calls the pure virtual Keeps; that is why the
// derived constructors call it and this class's constructor does not.
int ArrayCtrlBmp::Load()
{
    // The document's own library is in the mask whatever the switches say; with both switches on
    // the mask is 1 + 2 + 4 = 7.
    DWORD dwLibraries = kLibraryDocument;
    if (g_styPickerSwitches.fPersonal)
        dwLibraries |= kLibraryPersonal;
    if (g_styPickerSwitches.fShared)
        dwLibraries |= kLibraryShared;
    const std::u16string select = m_select;
    (void)StyFillStyleList(m_hList, kSelectorBase, dwLibraries,
                           select.empty() ? nullptr : reinterpret_cast<LPCWSTR16>(select.c_str()));
    // Both i and m_cEntries move on only when an item is kept, which holds entry and item numbers
    // equal. The item count is asked for again each round because deletions shrink the list.
    int i = 0;
    while (m_cEntries < kPickerEntriesMax) {
        const LRESULT cItems = SendMessageA(m_hList, LB_GETCOUNT, 0, 0);
        if (i >= cItems)
            break;
        const DWORD dwData = DWORD(SendMessageA(m_hList, LB_GETITEMDATA, WPARAM(i), 0));
        // The library match is given a writable copy, so text stays as listed for the entry while
        // the bare name is taken from the copy.
        std::u16string text = StyListBoxText(m_hList, i);
        std::u16string fields = text;
        fields.push_back(u'\0');
        int nLibrary = 0;
        (void)StyMatchLibraryName(reinterpret_cast<WCHAR16*>(fields.data()), &nLibrary);
        const std::u16string name = Text(reinterpret_cast<const WCHAR16*>(fields.c_str()), 0xFFFF);
        OUTLINEFORM form{};
        // A user style is loaded by its name; a system style passes a null name and is found by
        // its item data.
        const bool fUser = dwData == kPickerUserStyle;
        const bool fRead = StyOutlineFormLoad(&form, fUser ? reinterpret_cast<LPCWSTR16>(name.c_str()) : nullptr, dwData,
                                              nLibrary) == 0;
        if (fRead && !Keeps(BYTE(form.bFlags & kKindMask))) {
            (void)SendMessageA(m_hList, LB_DELETESTRING, WPARAM(i), 0);
            // Here i stays put, because the deletion has moved the next item into this position.
            continue;
        }
        PICKERENTRY& e = m_aEntries[m_cEntries];
        // Clearing the entry leaves dwItemData at 0 when the definition was not read, which is the
        // value DrawSample tests before drawing.
        e = PICKERENTRY{};
        e.pwzName = HeapText(text);
        e.nLibrary = nLibrary;
        // An item whose definition cannot be read stays listed with an entry that draws nothing.
        if (fRead) {
            e.dwItemData = dwData;
            e.bFlags = form.bFlags;
            std::memcpy(e.aszFormats, form.aszFormats, sizeof e.aszFormats);
            std::memcpy(e.aszStyles, form.aszStyles, sizeof e.aszStyles);
        }
        ++m_cEntries;
        ++i;
    }
    // Beyond the hundredth the items go.
    while (SendMessageA(m_hList, LB_GETCOUNT, 0, 0) > m_cEntries)
        if (SendMessageA(m_hList, LB_DELETESTRING, WPARAM(m_cEntries), 0) < 0)
            break;
    return m_cEntries;
}

LPCWSTR16 ArrayCtrlBmp::GetItemText(int n) const
{
    const PICKERENTRY* p = Entry(n);
    return p != nullptr ? p->pwzName : nullptr;
}

// Answers the entry's item data, not a number of items. A 0 can mean no such entry or one whose
// definition was not read.
DWORD ArrayCtrlBmp::GetItemCount(int n) const
{
    const PICKERENTRY* p = Entry(n);
    return p != nullptr ? p->dwItemData : 0;
}

const PICKERENTRY* ArrayCtrlBmp::Entry(int n) const
{
    return n >= 0 && n < m_cEntries ? &m_aEntries[n] : nullptr;
}

void ArrayCtrlBmp::DrawSample(const DRAWITEMSTRUCT* pDraw) const
{
    // A list box without items can ask for item -1; as an int it is negative, so Entry answers
    // null and nothing is drawn.
    const PICKERENTRY* p = Entry(int(pDraw->itemID));
    if (p == nullptr || p->dwItemData == 0)
        return;
    RECT rc = pDraw->rcItem;
    InflateRect(&rc, -kPickerInset, -kPickerInset);
    const HDC hdc = pDraw->hDC;
    const PreviewDC preview(hdc);
    SIZE dash{};
    (void)GetTextExtentPoint32W(hdc, u"--", 2, &dash);
    const int cxWidth = rc.right - rc.left;
    // Also guards the division by dash.cx below.
    if (dash.cx > 0 && cxWidth > 0) {
        // A single-level definition shows the format and style of its first level on all three
        // lines.
        const bool fSingle = (p->bFlags & kOfFlagSingleLevel) != 0;
        const int cyLine = std::max<int>((rc.bottom - rc.top) / kSampleLevels, 1);
        // Carried from line to line, so a level without tab codes starts where the level above it
        // did.
        int x = 0;
        for (int iLevel = 0; iLevel < kSampleLevels; ++iLevel) {
            const std::u16string format = Text(p->aszFormats[fSingle ? 0 : iLevel], kOfFormatChars);
            x = StyPickerLevelIndent(StyPickerStyleTabs(p->aszStyles[fSingle ? 0 : iLevel]), x, cxWidth);
            // The placeholder is replaced while the text still holds the program's characters;
            // only then is it turned into Unicode.
            const std::u16string number = StyPickerScreenText(StyPickerNumberText(format));
            const int y = rc.top + iLevel * cyLine;
            SIZE size{};
            (void)GetTextExtentPoint32W(hdc, number.c_str(), int(number.size()), &size);
            DrawCut(hdc, rc.left + x, y, rc.right, number);
            // Filler dashes up to the right edge.
            const int xDashes = rc.left + x + size.cx + dash.cx / 2;
            // Deliberately more than needed, as DrawCut trims the surplus. With a pair 8 pixels
            // wide and 100 pixels left it makes 200 / 8 + 2 = 27 dashes; when the number already
            // passes the right edge, the count stops at 0.
            const int cDashes = std::max(0, 2 * (rc.right - xDashes) / dash.cx + 2);
            DrawCut(hdc, xDashes, y, rc.right, std::u16string(size_t(cDashes), u'-'));
        }
    }
}

void ArrayCtrlBmp::DrawName(const DRAWITEMSTRUCT* pDraw) const
{
    // Only the name is needed here, so an entry whose definition was not read still shows its
    // name.
    const PICKERENTRY* p = Entry(int(pDraw->itemID));
    if (p == nullptr || p->pwzName == nullptr)
        return;
    RECT rc = pDraw->rcItem;
    InflateRect(&rc, -kPickerInset, -kPickerInset);
    const PreviewDC preview(pDraw->hDC);
    DrawCut(pDraw->hDC, rc.left, rc.top, rc.right, Text(p->pwzName, 0xFFFF));
}

OutlineArrayBmp::OutlineArrayBmp(HWND hList, int nFirstId, int nSecondId, LPCWSTR16 pwzSelect, int nInitial)
    : ArrayCtrlBmp(hList, nFirstId, nSecondId, pwzSelect), m_nInitial(nInitial)
{
    (void)OutlineArrayBmp::Load();
}

// The whole flags byte is answered; a caller wanting the kind alone must mask it with 0xE0.
BYTE OutlineArrayBmp::GetEntryKind(int n) const
{
    const PICKERENTRY* p = Entry(n);
    return p != nullptr ? p->bFlags : BYTE(0);
}

BulletArrayBmp::BulletArrayBmp(HWND hList, int nFirstId, int nSecondId, LPCWSTR16 pwzSelect, int nInitial)
    : ArrayCtrlBmp(hList, nFirstId, nSecondId, pwzSelect), m_nInitial(nInitial)
{
    (void)BulletArrayBmp::Load();
}

TextArrayBmp::TextArrayBmp(HWND hList, int nFirstId, int nSecondId, LPCWSTR16 pwzSelect)
    : ArrayCtrlBmp(hList, nFirstId, nSecondId, pwzSelect)
{
    (void)TextArrayBmp::Load();
}

// ---- Sample text ---------------------------------------------------------------------------------

int StyPickerLevelIndent(int cTabs, int xPrevious, int cxWidth)
{
    // Two tabs give 28 pixels. In a width of 60 the limit is 60 - 20 = 40, so three tabs give 40
    // instead of 42. The inner maximum keeps the upper bound of the clamp from falling below 0.
    const int x = cTabs > 0 ? cTabs * kPickerTabIndent : xPrevious;
    return std::clamp(x, 0, std::max(cxWidth - cxWidth / 3, 0));
}

int StyPickerStyleTabs(LPCWSTR16 pwzStyle)
{
    if (pwzStyle == nullptr || pwzStyle[0] == 0)
        return 0;
    const WORD wId = PfxFindFontByName(pwzStyle);
    // The descriptor read fills rec, which the reading of the codes then needs, so the order of
    // these tests matters.
    STYRECORD rec{};
    std::vector<BYTE> codes;
    if (wId == 0 || PfxReadEntryDescriptor(wId, &rec) != 0 || !StyReadStyleCodes(wId, rec, &codes))
        return 0;
    int cTabs = 0;
    // Steps over whole codes, so a byte 0xE0 inside another code's data is not counted as a tab. A
    // size of 0 ends the walk, which could not advance otherwise.
    for (size_t i = 0; i < codes.size();) {
        const UINT cb = EngRawCodeSize(codes.data() + i, codes.size() - i);
        if (cb == 0)
            break;
        // Either of the two subgroup bits is enough: 0x10 and 0x20 both count. The size test comes
        // first so that the second byte exists when it is read.
        if (codes[i] == kTabGroup && cb >= 2 && (codes[i + 1] & kTabSubgroupBits) != 0)
            ++cTabs;
        i += cb;
    }
    return cTabs;
}

std::u16string StyPickerNumberText(const std::u16string& format)
{
    std::u16string text = format;
    const int i = StyOutlineFindPlaceholder(reinterpret_cast<LPCWSTR16>(format.c_str()));
    if (i < 0)
        return text;
    // The first number of each kind: 1, a, A, i, I; 01 with a leading zero; the further kinds 1.
    switch (text[size_t(i)]) {
    // These letters already are the first number of their kind and stay.
    case u'a': case u'A': case u'i': case u'I': break;
    case u'0': text.replace(size_t(i), 1, u"01"); break;
    default: text[size_t(i)] = u'1'; break;
    }
    return text;
}

std::u16string StyPickerScreenText(const std::u16string& text)
{
    std::u16string shown;
    for (const char16_t ch : text) {
        const char32_t u = CsToUnicode(WCHAR16(ch));
        // A result of 0, or one too large for a single 16-bit unit, keeps the original character.
        shown.push_back(u != 0 && u <= 0xFFFF ? char16_t(u) : ch);
    }
    return shown;
}

// ---- Pictures for the property bar ------------------------------------------------------------

namespace {

// The picker type decides through its Keeps which definitions are drawn, while fBullets only
// chooses the drawing rectangle. The answer is the number of pictures made, which may be less than
// cBitmaps.
template <class PICKER>
int RenderBitmaps(HBITMAP* phOut, int cBitmaps, int cx, int cy, PICKERITEM* pItems, bool fBullets)
{
    if (phOut == nullptr || cBitmaps <= 0 || cx <= 0 || cy <= 0)
        return 0;
    const HDC hdcScreen = CreateDCA("DISPLAY", nullptr, nullptr, nullptr);
    const HDC hdc = CreateCompatibleDC(hdcScreen);
    const HGDIOBJ hOldBrush = SelectObject(hdc, GetStockObject(WHITE_BRUSH));
    const HWND hParent = EngGetMainWnd();
    // Created without the visible style and with no size, so it never shows. It becomes a popup
    // when there is no main window to be its parent.
    const HWND hList = CreateWindowExA(0, "LISTBOX", "OutlTempWnd", hParent != nullptr ? WS_CHILD : WS_POPUP, 0, 0, 0,
                                       0, hParent, nullptr, nullptr, nullptr);
    int cMade = 0;
    if (hList != nullptr && hdc != nullptr) {
        // Lives only inside this block, so it is gone before its list box is destroyed. Its names
        // go with it, which is why each item gets a copy.
        PICKER picker(hList, 2, 5, nullptr);
        for (int i = 0; i < cBitmaps; ++i) {
            const PICKERENTRY* p = picker.Entry(i);
            // The first slot past the last entry is set to null and later slots are not written,
            // so callers go by the count.
            if (p == nullptr) {
                phOut[i] = nullptr;
                break;
            }
            // Made from the screen DC because a new memory DC holds a monochrome bitmap, and a
            // bitmap made to match that would be monochrome too.
            const HBITMAP hBitmap = CreateCompatibleBitmap(hdcScreen, cx, cy);
            // The rectangle drawn next reaches one pixel past each side, so its outline falls
            // outside the bitmap and only the white fill remains.
            const HGDIOBJ hOld = SelectObject(hdc, hBitmap);
            (void)Rectangle(hdc, -1, -1, cx + 1, cy + 1);
            DRAWITEMSTRUCT draw{};
            draw.itemID = UINT(i);
            draw.hDC = hdc;
            // Bullets use a fixed area whatever cx and cy are: after the inset of 5 it runs from
            // 7,7 to 31,27.
            draw.rcItem = fBullets ? RECT{2, 2, 36, 32} : RECT{0, 0, cx, cy};
            picker.Draw(&draw);
            // The bitmap must leave this DC before it is handed out, because it can be selected
            // into only one DC at a time.
            SelectObject(hdc, hOld);
            phOut[i] = hBitmap;
            if (pItems != nullptr) {
                PICKERITEM& item = pItems[i];
                const bool fUser = p->dwItemData == kPickerUserStyle;
                item.dwItemData = fUser ? 0 : p->dwItemData;
                item.pwzName = static_cast<WCHAR16*>(HeapAllocBytes(kItemNameBytes));
                if (item.pwzName != nullptr) {
                    std::memset(item.pwzName, 0, kItemNameBytes);
                    // The cut at 151 characters leaves the last zero of the cleared buffer as the
                    // terminator.
                    const std::u16string name = Text(p->pwzName, kItemNameBytes / sizeof(WCHAR16) - 1);
                    std::copy(name.begin(), name.end(), item.pwzName);
                }
                item.dwSystem = fUser ? 0 : 1;
                item.bOne = 1;
                item.dwZero = 0;
            }
            ++cMade;
        }
    }
    if (hList != nullptr)
        DestroyWindow(hList);
    SelectObject(hdc, hOldBrush);
    DeleteDC(hdc);
    DeleteDC(hdcScreen);
    return cMade;
}

}  // namespace

int StyRenderOutlineBitmaps(HBITMAP* phOut, int cBitmaps, int cx, int cy, PICKERITEM* pItems)
{
    return RenderBitmaps<OutlineArrayBmp>(phOut, cBitmaps, cx, cy, pItems, false);
}

int StyRenderBulletBitmaps(HBITMAP* phOut, int cBitmaps, int cx, int cy, PICKERITEM* pItems)
{
    return RenderBitmaps<BulletArrayBmp>(phOut, cBitmaps, cx, cy, pItems, true);
}

// Releases only the names and nulls their pointers; the item array and the bitmaps are left to the
// caller. A null array ends the loop at once.
void StyFreePickerItems(PICKERITEM* pItems, int cItems)
{
    for (int i = 0; pItems != nullptr && i < cItems; ++i) {
        EngHeapFree(pItems[i].pwzName);
        pItems[i].pwzName = nullptr;
    }
}
