// fontlists_test.cpp: the recent-fonts list (its entries' fonts, the tokens an entry sends, the
// preview while the pointer rests), its placement beside the button, the recent faces and the
// element icons.
#include "bars/propbar/droplists.h"
#include "bars/propbar/fontlists.h"
#include "bars/propbar/quickfonts.h"

#include "bars/featprev/featprev.h"
#include "cmdnumbers.h"
#include "core/dispatch.h"
#include "core/token.h"
#include "engine/engstate.h"
#include "engine/fontsel.h"
#include "format/fonts/fontdoc.h"
#include "platform/maker/oft/oftenum.h"
#include "platform/maker/qmid/barwnd/barwnd.h"
#include "platform/maker/qstr/convert.h"
#include "platform/win/dcwindow.h"
#include "platform/win/menu.h"
#include "platform/win/sysinfo.h"
#include "platform/win/wingdi.h"
#include "platform/win/winuser.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// Starts from QfEmpty so that a test states just the bytes it cares about; colours, underline and
// character set are then written straight into the array. Sizes are in fiftieths of a point: 600
// is 12 points, 3600 is 72.
QUICKFONT EntryFont(const char* pszFace, WORD wSize, WORD wAttrs = 0)
{
    QUICKFONT qf = QfEmpty();
    // strncpy fills the rest of the count with zeros but adds no terminator to a name that uses it
    // all up, so the last byte of the face field stays as QfEmpty left it.
    std::strncpy(reinterpret_cast<char*>(qf.data()), pszFace, kQfFaceBytes - 1);
    QfSetWord(&qf, kQfSize, wSize);
    QfSetWord(&qf, kQfAttrs, wAttrs);
    return qf;
}

// A token as it was sent: its number and its cells as text ("s:Face", "x:400", "c:255", "i:9").
struct SENT {
    WORD wNumber;
    std::vector<std::string> cells;
    // The defaulted comparison lets a whole vector of sent tokens be checked with one EXPECT_EQ:
    // numbers, cells and the order of sending must all agree.
    bool operator==(const SENT&) const = default;
};
// One list for all the handlers of the fixture, so the order between different commands is kept.
// It grows until it is cleared, which is why tests clear it before each case.
std::vector<SENT> g_sent;

// Keeps the low byte of each unit, which is enough for the plain ASCII face names used here. A
// null pointer gives an empty string.
std::string NarrowText(const WCHAR16* p)
{
    std::string s;
    for (; p != nullptr && *p != 0; ++p)
        s += char(*p);
    return s;
}

// Turns a token into text at once, copying strings out of it, so that a check can be made after
// the token is gone. The prefix keeps the cell's type in the comparison: an integer 9 ("i:9") and
// an enum 9 ("c:9") do not match.
int Record(CQMToken* pToken)
{
    SENT s{pToken->m_wNumber, {}};
    for (UINT i = 0; i < pToken->m_cParams; ++i) {
        // HasParam is asked before Param, and a cell that is absent or unset becomes "-". It still
        // takes a place, so the cells after it keep their positions.
        if (!pToken->HasParam(i) || !pToken->Param(i).IsSet())
            s.cells.push_back("-");
        else if (pToken->ParamIsString(i))
            s.cells.push_back("s:" + NarrowText(static_cast<const WCHAR16*>(pToken->ParamPointer(i))));
        else if (pToken->IsParamEnum(i))
            s.cells.push_back("c:" + std::to_string(pToken->ParamValue(i)));
        else if (pToken->IsParamIntType(i))
            s.cells.push_back("i:" + std::to_string(pToken->ParamValue(i)));
        else
            s.cells.push_back("x:" + std::to_string(pToken->ParamValue(i)));
    }
    g_sent.push_back(s);
    return 0;
}

// Five handlers pass their commands to Record. A command that is not among them never reaches
// g_sent, so a test that expects a further command needs another handler here.
class FontListsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The former procedure is remembered from the first list taken over; a bar of an earlier
        // test (the bar component's own lists) must not stand in for this test's plain list.
        g_pfnBarQuickFontListFormer = nullptr;
        // The history and the double-byte flag are globals of the program, so they are reset on
        // both sides of a test: here against what earlier tests left, in TearDown for the later
        // ones.
        g_quickFonts = QUICKFONTS{};
        g_sent.clear();
        g_eng.bAsianMode = 0;
    }
    void TearDown() override
    {
        g_quickFonts = QUICKFONTS{};
        g_eng.bAsianMode = 0;
    }
    // Replaces the whole history rather than adding to it, so the position of a font in the braces
    // is the entry index the tests use. The index one past the last font is the list's extra item.
    static void History(std::initializer_list<QUICKFONT> fonts)
    {
        g_quickFonts = QUICKFONTS{};
        for (const QUICKFONT& qf : fonts)
            g_quickFonts.aFonts[g_quickFonts.cFonts++] = qf;
    }
    CTokTestHandler m_dlg{kCmdFontDlg, Record};
    CTokTestHandler m_second{kBarCmdSecondFontMode, Record};
    CTokTestHandler m_color{kCmdUnderlineColor, Record};
    CTokTestHandler m_style{kCmdUnderlineStyle, Record};
    CTokTestHandler m_font{kCmdQuickFontEx, Record};
};

TEST_F(FontListsTest, AnEntrySendsItsUnderlineAndItsFontWithOneCellPerAttribute)
{
    QUICKFONT plain = EntryFont("Liberation Serif", 3600);   // 72 points
    // 0x0080 is bit 7; the bold and italic flags make up the other two attribute cells, 8 and 12.
    // The font token therefore has nine cells here, against six for an entry without attributes.
    QUICKFONT marked = EntryFont("DejaVu Sans", 600, kQfAttrBold | kQfAttrItalic | 0x0080);
    marked[kQfColor] = 10;
    marked[kQfColor + 1] = 20;
    marked[kQfColor + 2] = 30;
    marked[kQfFontType] = 139;
    marked[kQfUnderline] = 2;
    // Four bytes, sent as the last four cells of the underline colour command; its first cell
    // stays unset and is recorded as "-". The plain entry, which keeps the underline colour of
    // QfEmpty, sends no such command.
    marked[kQfUnderlineColor] = 1;
    marked[kQfUnderlineColor + 1] = 2;
    marked[kQfUnderlineColor + 2] = 3;
    marked[kQfUnderlineColor + 3] = 100;
    QUICKFONT asian = EntryFont("Liberation Sans", 600);
    asian[kQfCharSet] = 129;
    History({plain, marked, asian});
    // The history has three entries, so index 3 is the extra item. Its row sets the double-byte
    // flag as well, to show that neither a second-font mode nor a font goes out with the dialog's
    // command. In the other rows that flag puts the second-font command first, with 1 or 0
    // according to the entry's character set.
    struct Row {
        const char* name;
        int iEntry;
        BYTE bAsian;
        std::vector<SENT> sent;
    } rows[] = {
        {"72 points: the size ÷ 3, no underline colour of its own",
         0, 0,
         {{kCmdUnderlineStyle, {"i:0"}},
          {kCmdQuickFontEx, {"s:Liberation Serif", "x:1200", "c:0", "c:0", "c:0", "i:0"}}}},
        {"the underline colour, then bits 7, 8 and 12 in rising order",
         1, 0,
         {{kCmdUnderlineColor, {"-", "c:1", "c:2", "c:3", "c:100"}},
          {kCmdUnderlineStyle, {"i:2"}},
          {kCmdQuickFontEx, {"s:DejaVu Sans", "x:200", "c:10", "c:20", "c:30", "i:139", "i:7", "i:8", "i:12"}}}},
        {"double-byte text, a double-byte character set",
         2, 1,
         {{kBarCmdSecondFontMode, {"i:1"}},
          {kCmdUnderlineStyle, {"i:0"}},
          {kCmdQuickFontEx, {"s:Liberation Sans", "x:200", "c:0", "c:0", "c:0", "i:0"}}}},
        {"double-byte text, another character set",
         0, 1,
         {{kBarCmdSecondFontMode, {"i:0"}},
          {kCmdUnderlineStyle, {"i:0"}},
          {kCmdQuickFontEx, {"s:Liberation Serif", "x:1200", "c:0", "c:0", "c:0", "i:0"}}}},
        {"the extra item: the font dialog only", 3, 1, {{kCmdFontDlg, {}}}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        g_sent.clear();
        g_eng.bAsianMode = r.bAsian;
        BarApplyQuickFontEntry(r.iEntry);
        EXPECT_EQ(g_sent, r.sent);
    }
}

TEST_F(FontListsTest, EntriesAreShownAtMostTwentyFourPointsHigh)
{
    History({EntryFont("Liberation Serif", 600), EntryFont("Liberation Serif", 1200), EntryFont("Liberation Serif", 3600),
             EntryFont("No Such Face At All", 600)});
    const HDC hdc = GetDC(nullptr);
    // The expected heights are in pixels and so depend on the screen's resolution; it is read here
    // instead of being taken as 96.
    const int nDpi = GetDeviceCaps(hdc, LOGPIXELSY);
    ReleaseDC(nullptr, hdc);
    struct Row {
        const char* name;
        int iEntry;
        int nPoints;
        const char* pszFace;
    } rows[] = {
        {"12 points", 0, 12, "Liberation Serif"},
        {"24 points", 1, 24, "Liberation Serif"},
        {"72 points shown as 24", 2, 24, "Liberation Serif"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        HFONT hFont = BarQuickFontMakeFont(r.iEntry);
        ASSERT_NE(hFont, nullptr);
        LOGFONTA lf{};
        // GetObjectA gives back the font as it was asked for, not the one the mapper picks, so the
        // check holds for the request made by BarQuickFontMakeFont.
        ASSERT_NE(GetObjectA(hFont, sizeof lf, &lf), 0);
        // Points become pixels by dpi / 72, with 36 added to round to the nearest; the minus sign
        // asks for character height rather than cell height. At 96 dpi, 12 points give (1152 + 36)
        // / 72 = 16, so lfHeight is -16, and both 24 and 72 points give -32.
        EXPECT_EQ(lf.lfHeight, -(r.nPoints * nDpi + 36) / 72);
        EXPECT_STREQ(lf.lfFaceName, r.pszFace);
        // The caller owns the font that BarQuickFontMakeFont returns and has to delete it.
        DeleteObject(hFont);
    }
    // A face the library does not have is shown in the stock variable-pitch face.
    HFONT hUnknown = BarQuickFontMakeFont(3);
    LOGFONTA lfUnknown{};
    LOGFONTA lfStock{};
    ASSERT_NE(GetObjectA(hUnknown, sizeof lfUnknown, &lfUnknown), 0);
    // The expected name is read from the stock font and not spelled out, because it depends on the
    // system.
    ASSERT_NE(GetObjectA(GetStockObject(ANSI_VAR_FONT), sizeof lfStock, &lfStock), 0);
    EXPECT_STREQ(lfUnknown.lfFaceName, lfStock.lfFaceName);
    DeleteObject(hUnknown);
    // Entries 0 to 3 exist; index 4, the extra item, has no font.
    EXPECT_EQ(BarQuickFontMakeFont(4), nullptr) << "past the history";
    // The limit of 24 points is for drawing: the text still names the entry's real size, 3600 / 50
    // = 72.
    EXPECT_EQ(BarQuickFontText(2), "Liberation Serif 72");
}

// A list window of the recent fonts, owner-drawn with its entries filled.
struct QuickFontList {
    // The window is filled from the history as it stands now, so a test that counts or measures
    // entries must call History first. It has neither a parent nor WS_VISIBLE, so nothing appears
    // on the screen.
    QuickFontList()
    {
        hWnd = CreateWindowExA(0, "LISTBOX", "", WS_POPUP | LBS_OWNERDRAWFIXED | LBS_HASSTRINGS | LBS_NOTIFY, 0, 0, 200,
                               200, nullptr, nullptr, nullptr, nullptr);
        BarFillRazazOvezo(hWnd);
    }
    ~QuickFontList() { DestroyWindow(hWnd); }
    HWND hWnd;
};

TEST_F(FontListsTest, AListTallerThanBothRoomsIsCutToTheLargerOneWithAScrollBar)
{
    History({EntryFont("Liberation Serif", 1200), EntryFont("Liberation Sans", 1200), EntryFont("DejaVu Sans", 1200),
             EntryFont("Liberation Mono", 1200)});
    QuickFontList list;
    ASSERT_EQ(SendMessageA(list.hWnd, LB_GETCOUNT, 0, 0), 5) << "four entries and the extra item";
    int cyAll = 0;
    int cxAll = 0;
    BarQuickFontExtent(list.hWnd, &cyAll, &cxAll);
    // The rows below depend on this. In "below is larger" the room is cyAll - 10 below and 10
    // above, so below is the larger one just when cyAll exceeds 20.
    ASSERT_GT(cyAll, 20);
    const int cyButton = 20;
    const int cxScreen = 800;
    // Positions are built from the measured height, so the test holds for whatever fonts are
    // installed. Were cyAll 100, the first button would end at 30 on a screen of 130: exactly 100
    // below, and an exact fit counts as room. The third screen is 10 shorter, which forces the
    // cut.
    struct Row {
        const char* name;
        RECT rcButton;
        int cyScreen;
        bool fBelow;
        bool fCut;
    } rows[] = {
        {"room below", {100, 10, 180, 10 + cyButton}, 10 + cyButton + cyAll, true, false},
        {"room above only", {100, cyAll, 180, cyAll + cyButton}, cyAll + cyButton + 5, false, false},
        {"no room: below is larger", {100, 10, 180, 10 + cyButton}, 10 + cyButton + cyAll - 10, true, true},
        {"no room: above is larger", {100, cyAll - 10, 180, cyAll - 10 + cyButton}, cyAll - 10 + cyButton + 5, false, true},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        int x = 0, y = 0, cx = 0, cy = 0;
        BarPlaceQuickFontList(list.hWnd, r.rcButton, cxScreen, r.cyScreen, &x, &y, &cx, &cy);
        const int cyBelow = r.cyScreen - r.rcButton.bottom;
        const int cyAbove = r.rcButton.top;
        // A list above the button must end at the button's top, so y follows from the final,
        // possibly cut, height.
        EXPECT_EQ(y, r.fBelow ? r.rcButton.bottom : r.rcButton.top - cy);
        // The scroll bar's width is added to the list, so the entries keep the width they were
        // measured at.
        EXPECT_EQ(cx, cxAll + (r.fCut ? GetSystemMetrics(SM_CXVSCROLL) : 0));
        if (r.fCut) {
            EXPECT_LT(cy, cyAll);
            EXPECT_LE(cy, std::max(cyBelow, cyAbove)) << "only the entries that fit";
        } else {
            EXPECT_EQ(cy, cyAll);
        }
    }
    // x stays on the screen: past the right edge the list ends at it; left of 0 it starts at 0.
    int x = 0, y = 0, cx = 0, cy = 0;
    // The button begins 10 units before the right edge, and the tall screen of 2000 leaves the
    // height out of the matter.
    BarPlaceQuickFontList(list.hWnd, RECT{cxScreen - 10, 10, cxScreen, 30}, cxScreen, 2000, &x, &y, &cx, &cy);
    EXPECT_EQ(x, cxScreen - cx);
    BarPlaceQuickFontList(list.hWnd, RECT{-30, 10, 10, 30}, cxScreen, 2000, &x, &y, &cx, &cy);
    EXPECT_EQ(x, 0);
}

TEST_F(FontListsTest, RestingOnAnEntryPreviewsItAndTheExtraItemAppliesNothing)
{
    History({EntryFont("Liberation Serif", 600)});
    QuickFontList list;
    // The bar made the list: it takes the list's procedure over.
    BARCONTROL control;
    control.wCommand = kCmdQuickFontList;
    control.hWnd = list.hWnd;
    BARNOTIFY n{};
    n.wCommand = kCmdQuickFontList;
    n.pControl = &control;
    EXPECT_EQ(BarControlCreated(&n, nullptr), 1);
    EXPECT_EQ(GetWindowLongPtrA(list.hWnd, GWLP_WNDPROC), reinterpret_cast<LONG_PTR>(BarQuickFontListProc));
    CFeaturePreview preview;
    CFeaturePreview* pOld = g_pFeaturePreview;
    g_pFeaturePreview = &preview;
    preview.m_dwState = CFeaturePreview::kStateShowing;
    // An entry sends two tokens, the underline style and the font, since SetUp turned double-byte
    // text off. Choosing the extra item would send the font dialog's command; merely resting on it
    // must send nothing.
    struct Row {
        const char* name;
        int iSelect;
        size_t cSent;
    } rows[] = {
        {"an entry", 0, 2},
        {"the extra item", 1, 0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        g_sent.clear();
        // LB_SETCURSEL does not notify of a changed selection, so the tokens counted come from the
        // timer message, sent by hand to avoid waiting for a real one.
        SendMessageA(list.hWnd, LB_SETCURSEL, WPARAM(r.iSelect), 0);
        SendMessageA(list.hWnd, WM_TIMER, CFeaturePreview::kTimerId, 0);
        EXPECT_EQ(g_sent.size(), r.cSent);
    }
    // Other timers are the list's own.
    g_sent.clear();
    // The loop ended on the extra item, which sends nothing in any case. An entry has to be
    // selected again, or the check on the foreign timer would prove nothing.
    SendMessageA(list.hWnd, LB_SETCURSEL, 0, 0);
    SendMessageA(list.hWnd, WM_TIMER, CFeaturePreview::kTimerId + 1, 0);
    EXPECT_TRUE(g_sent.empty());
    // Put back before the local preview goes out of scope. The list window is destroyed after it
    // and must not find a pointer to a dead object.
    g_pFeaturePreview = pOld;
}

// An entry is drawn in its own colour, except that one coloured like the window takes the
// window-text colour; white on a white window stays white.
TEST_F(FontListsTest, AnEntryColouredLikeTheWindowIsDrawnInTheWindowTextColour)
{
    // System colours belong to the whole desktop, not to this process alone. They are restored at
    // the end of the test, so checks in between should be EXPECT and not ASSERT, which would
    // return early and skip that.
    const COLORREF crWindowWas = GetSysColor(COLOR_WINDOW);
    const COLORREF crTextWas = GetSysColor(COLOR_WINDOWTEXT);
    constexpr COLORREF kWhite = RGB(255, 255, 255);
    constexpr COLORREF kGrey = RGB(200, 200, 200);
    constexpr COLORREF kRed = RGB(255, 0, 0);
    constexpr COLORREF kBlack = RGB(0, 0, 0);
    struct Row {
        const char* name;
        COLORREF crWindow;
        COLORREF crEntry;
        COLORREF crDrawn;   // the colour the text shows in; the window's for none
    } rows[] = {
        {"its own colour", kWhite, kRed, kRed},
        {"coloured like a grey window", kGrey, kGrey, kBlack},
        {"white on a white window", kWhite, kWhite, kWhite},
    };
    QuickFontList list;
    const HDC hdcScreen = GetDC(nullptr);
    const HDC hdc = CreateCompatibleDC(hdcScreen);
    // Made from the screen's DC: a new memory DC holds a monochrome bitmap, and one compatible
    // with it could not show the colours compared below.
    const HBITMAP hbm = CreateCompatibleBitmap(hdcScreen, 200, 30);
    ReleaseDC(nullptr, hdcScreen);
    const HGDIOBJ hOld = SelectObject(hdc, hbm);
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        const INT aIndex[] = {COLOR_WINDOW, COLOR_WINDOWTEXT};
        const COLORREF aColor[] = {r.crWindow, kBlack};
        SetSysColors(2, aIndex, aColor);
        QUICKFONT qf = EntryFont("Liberation Sans", 1200);
        qf[kQfColor] = GetRValue(r.crEntry);
        qf[kQfColor + 1] = GetGValue(r.crEntry);
        qf[kQfColor + 2] = GetBValue(r.crEntry);
        History({qf});
        // Zeroing leaves itemState at 0, so the item is neither selected nor focused and highlight
        // colours stay out of the picture.
        DRAWITEMSTRUCT di{};
        di.CtlType = ODT_LISTBOX;
        di.itemID = 0;
        di.itemAction = ODA_DRAWENTIRE;
        di.hwndItem = list.hWnd;
        di.hDC = hdc;
        // The item covers the whole 200 by 30 bitmap, so the scan below reads pixels that belong
        // to the item and no others.
        di.rcItem = RECT{0, 0, 200, 30};
        (void)BarQuickFontListProc(list.hWnd, WM_DRAWITEM, 0, reinterpret_cast<LPARAM>(&di));
        int cDrawn = 0;
        int cOther = 0;
        for (int y = 0; y < 30; ++y)
            for (int x = 0; x < 200; ++x) {
                const COLORREF cr = GetPixel(hdc, x, y) & 0xFFFFFF;
                // Smoothed edges of letters may be blends of text and window colour; they land in
                // cOther. Coloured rows therefore ask just for some pixels of the exact colour and
                // put no limit on cOther.
                if (cr == r.crDrawn && cr != r.crWindow)
                    ++cDrawn;
                else if (cr != r.crWindow)
                    ++cOther;
            }
        // When text and window share a colour, cDrawn cannot grow, so the proof is that no pixel
        // differs from the window.
        if (r.crDrawn == r.crWindow)
            EXPECT_EQ(cOther, 0) << "nothing but the window's colour";
        else
            EXPECT_GT(cDrawn, 0) << "the text in its colour";
    }
    // A bitmap cannot be deleted while it is selected into a DC, so the old one goes back first.
    SelectObject(hdc, hOld);
    DeleteObject(hbm);
    DeleteDC(hdc);
    const INT aIndex[] = {COLOR_WINDOW, COLOR_WINDOWTEXT};
    const COLORREF aWas[] = {crWindowWas, crTextWas};
    SetSysColors(2, aIndex, aWas);
}

TEST(RecentFaces, AFaceAlreadyFirstStaysAndASeventhDropsTheSixth)
{
    FNTDOCREC rec{};
    rec.flags = kFntDocFacesLoaded;
    FNTDOCREC* pOld = g_eng.fontSel.curFontRec;
    g_eng.fontSel.curFontRec = &rec;
    const char* faces[] = {"Liberation Serif", "Liberation Sans", "Liberation Mono", "DejaVu Sans", "DejaVu Sans Mono",
                           "DejaVu Serif", "DejaVu Math TeX Gyre"};
    std::vector<UINT_PTR> handles;
    for (const char* psz : faces) {
        // The handles keep the order of the names: handles[i] is the face faces[i].
        handles.push_back(COFTEnumFonts::FindFace(psz));
    }
    std::memset(g_eng.fontSel.curRecentFaces, 0, sizeof g_eng.fontSel.curRecentFaces);
    // Six faces chosen: the last chosen first.
    for (int i = 0; i < 6; ++i)
        BarPromoteRecentFace(handles[size_t(i)]);
    const FNTRECENTFACE* p = g_eng.fontSel.curRecentFaces;
    // Six promotions in the order 0 to 5 leave the faces reversed: 5, 4, 3, 2, 1, 0.
    EXPECT_STREQ(p[0].name, "DejaVu Serif");
    EXPECT_STREQ(p[5].name, "Liberation Serif");
    EXPECT_EQ(rec.fFacesChanged, 1);
    // The face already first changes nothing.
    rec.fFacesChanged = 0;
    BarPromoteRecentFace(handles[5]);
    // The flag was cleared by hand above, so a 0 here shows that promoting the first face does not
    // mark the record as changed.
    EXPECT_EQ(rec.fFacesChanged, 0);
    EXPECT_STREQ(p[0].name, "DejaVu Serif");
    // A face among them moves up; the others close up behind it.
    BarPromoteRecentFace(handles[2]);
    // Face 2 stood in slot 3. It moves to slot 0 and slots 0 to 2 shift down by one, while slots 4
    // and 5 stay as they were: 2, 5, 4, 3, 1, 0.
    EXPECT_STREQ(p[0].name, "Liberation Mono");
    EXPECT_STREQ(p[1].name, "DejaVu Serif");
    EXPECT_STREQ(p[5].name, "Liberation Serif");
    // A seventh face drops the sixth.
    BarPromoteRecentFace(handles[6]);
    // The new face pushes everything down one slot: 6, 2, 5, 4, 3, 1. Face 0 falls off the end and
    // face 1, Liberation Sans, becomes the last.
    EXPECT_EQ(p[0].face, handles[6]);
    EXPECT_STREQ(p[5].name, "Liberation Sans");
    // Compares whole bytes, including what follows the end of each name, so the two lists must be
    // exact copies.
    EXPECT_EQ(std::memcmp(rec.recentFaces, p, sizeof rec.recentFaces), 0) << "the settings record follows";
    // The record is a local of this test, so the global pointer must not outlive it.
    g_eng.fontSel.curFontRec = pOld;
    std::memset(g_eng.fontSel.curRecentFaces, 0, sizeof g_eng.fontSel.curRecentFaces);
}

TEST(ElementList, TheIconFollowsTheKindBitsAndNeverPointsPastTheStrip)
{
    // The rows fix the order of the decisions. The full 0x7FFC mask wins over a kind bit, as
    // 0x2007FFC gives 4; among the kind bits 0x2000000 comes before 0x4000000, as 0x6000000 holds
    // both and gives 0. A small number serves as its own icon index while it lies within the
    // strip, and -1 means no icon.
    struct Row {
        const char* name;
        DWORD dwData;
        int nIcon;
    } rows[] = {
        {"nothing", 0, -1},
        {"all of 0x7FFC", 0x7FFC, 4},
        {"all of 0x7FFC with a kind bit", 0x2007FFC, 4},
        {"0x2000000", 0x2000000, 0},
        {"0x4000000", 0x4000000, 1},
        {"0x2000000 before 0x4000000", 0x6000000, 0},
        {"0x8000000", 0x8000000, 2},
        {"0x1000000", 0x1000000, 3},
        {"a number of its own", 3, 3},
        {"a number past the strip", 7, -1},
        {"bit 0x10000000 alone", 0x10000000, -1},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(BarElementIconOf(r.dwData), r.nIcon);
    }
}

}  // namespace
