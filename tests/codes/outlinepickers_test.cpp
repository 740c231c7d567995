// outlinepickers_test.cpp: the list definition pickers over a list box the style list stand-in
// fills, with the outline style query answered by a fake that gives each name its kind.
#include <gtest/gtest.h>

#include "codes/libraryseams.h"
#include "codes/outlinepickers.h"
#include "codes/outlinestyles.h"
#include "codes/styledlg.h"
#include "core/dispatch.h"
#include "core/token.h"
#include "engine/tokenparam.h"
#include "platform/win/wingdi.h"
#include "platform/win/winuser.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace outline_pickers_test {

// A null pointer gives an empty string, so a picker that returns no text fails a comparison
// instead of crashing the test.
std::u16string FromW(const WCHAR16* pwz)
{
    std::u16string s;
    for (size_t i = 0; pwz != nullptr && pwz[i] != 0; ++i)
        s.push_back(char16_t(pwz[i]));
    return s;
}

// The kind and first format of each style the fake query knows; other names are not found.
struct FAKESTYLE {
    BYTE bFlags;
    std::u16string format;
};
std::map<std::u16string, FAKESTYLE> g_styles;

// Answers with three parameters: a string, the flag byte and the level formats. A missing or
// non-string argument, or a name not in g_styles, gives null with the count left at 0, which is
// how a test makes a style unreadable.
TOKENPARAM* FakeInfo(WORD /*wNumber*/, TOKENPARAM* pArgs, int nArgs, int* pnCount)
{
    *pnCount = 0;
    if (nArgs < 1 || !pArgs[0].IsString())
        return nullptr;
    LPWSTR16 pwz = nullptr;
    pArgs[0].StringOrChar(&pwz);
    const auto it = g_styles.find(FromW(pwz));
    if (it == g_styles.end())
        return nullptr;
    // Static because the third parameter only borrows this buffer and is read after the return.
    // The next call overwrites it, so one answer has to be used up before another is asked for.
    static std::u16string s_formats;
    s_formats.clear();
    // "a|b|c" gives the first levels formats of their own, the last one the rest.
    std::u16string rest = it->second.format;
    // Builds kOfLevels strings, each with its own zero. For "(1)|A.|i)" the first two rounds cut
    // off "(1)" and "A."; then no bar is left, so "i)" is no longer erased and serves every
    // remaining level.
    for (int i = 0; i < kOfLevels; ++i) {
        const size_t iBar = rest.find(u'|');
        s_formats += rest.substr(0, iBar);
        if (iBar != std::u16string::npos)
            rest.erase(0, iBar + 1);
        s_formats.push_back(u'\0');
    }
    TOKENPARAM* p = EngParamArrayAlloc(3);
    (void)p[0].SetString(reinterpret_cast<LPCWSTR16>(u""), 0);
    (void)p[1].SetInteger(it->second.bFlags, 0);
    (void)p[2].SetString(reinterpret_cast<LPCWSTR16>(s_formats.c_str()), kTpfBorrowed);
    *pnCount = 3;
    return p;
}

// Sets up a real list box, the style list that fills it and the faked query, so a picker can be
// built on m_hList and its effect read back from the control.
class Pickers : public ::testing::Test {
protected:
    void SetUp() override
    {
        g_styles.clear();
        g_styLibrarySeams = STYLIBRARYSEAMS{};
        g_styLibrarySeams.fListSet = true;
        // Created without WS_VISIBLE, so no window appears, and without LBS_SORT, so the items
        // keep the order in which they were added, which the tests compare.
        m_hList = CreateWindowExA(0, "LISTBOX", "", WS_POPUP, 0, 0, 100, 100, nullptr, nullptr, nullptr, nullptr);
        ASSERT_NE(m_hList, nullptr);
    }
    void TearDown() override
    {
        DestroyWindow(m_hList);
        g_styLibrarySeams = STYLIBRARYSEAMS{};
        g_styles.clear();
    }
    // Enters the style in two places: g_styles answers the query and the seam list fills the box.
    // A test that pushes a name to the list alone gets a style that is listed but cannot be read.
    static void Add(const std::u16string& name, BYTE bFlags, const std::u16string& format = u"1.")
    {
        g_styles[name] = {bFlags, format};
        g_styLibrarySeams.list.push_back({name, kPickerUserStyle});
    }
    // Reads the list box itself, not the picker, to show that rejected styles really left the
    // control.
    std::vector<std::u16string> Listed() const
    {
        std::vector<std::u16string> v;
        const LRESULT c = SendMessageA(m_hList, LB_GETCOUNT, 0, 0);
        for (LRESULT i = 0; i < c; ++i)
            v.push_back(StyListBoxText(m_hList, int(i)));
        return v;
    }

    CTokTestHandler m_query{kStyQueryOutlineInfo, ENVENTRY{FakeInfo, 0, 0}};
    HWND m_hList = nullptr;
};

TEST_F(Pickers, EachPickerKeepsItsKindsAndRemovesTheRestFromTheList)
{
    // Steps through all eight values of the top three bits. The rows below share out seven of
    // them; 0xE0 is kept by no picker.
    const BYTE kinds[] = {0x00, 0x20, 0x40, 0x60, 0x80, 0xA0, 0xC0, 0xE0};
    struct ROW {
        int nPicker;       // 0 outline, 1 bullet, 2 text
        std::vector<std::u16string> kept;
    };
    const ROW rows[] = {
        {0, {u"k20", u"k40", u"kA0", u"lost"}},
        {1, {u"k60", u"lost"}},
        {2, {u"k00", u"k80", u"kC0", u"lost"}},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.nPicker);
        // Both the list and the box are emptied for each picker, since the styles are added anew
        // in every round.
        g_styLibrarySeams.list.clear();
        SendMessageA(m_hList, LB_RESETCONTENT, 0, 0);
        for (const BYTE b : kinds) {
            char sz[8];
            // Three characters and a zero, such as "k20" for 0x20; the sz + 3 below leaves the
            // zero out of the name.
            std::snprintf(sz, sizeof sz, "k%02X", b);
            // The extra 0x04 shows that a low bit does not change which picker takes the style.
            Add(std::u16string(sz, sz + 3), BYTE(b | 0x04));
        }
        // A style the query cannot read stays listed, with an entry that draws nothing.
        g_styLibrarySeams.list.push_back({u"lost", kPickerUserStyle});
        // Declared inside the loop so each picker is destroyed before the next is made; the count
        // of live pickers checked after the loop relies on it.
        std::unique_ptr<ArrayCtrlBmp> p;
        if (r.nPicker == 0)
            p = std::make_unique<OutlineArrayBmp>(m_hList, 1, 2, nullptr);
        else if (r.nPicker == 1)
            p = std::make_unique<BulletArrayBmp>(m_hList, 1, 2, nullptr);
        else
            p = std::make_unique<TextArrayBmp>(m_hList, 1, 2, nullptr);
        EXPECT_EQ(Listed(), r.kept);
        // Has to stop the test on a mismatch, because the loop below indexes r.kept by the
        // picker's count.
        ASSERT_EQ(p->Count(), int(r.kept.size()));
        for (int i = 0; i < p->Count(); ++i)
            EXPECT_EQ(FromW(p->GetItemText(i)), r.kept[size_t(i)]);
        EXPECT_EQ(p->GetItemCount(p->Count() - 1), 0u) << "the unread style has no data";
        EXPECT_EQ(p->GetItemCount(0), kPickerUserStyle);
        EXPECT_EQ(p->GetItemText(p->Count()), nullptr);
        if (r.nPicker == 0) {
            // The first outline style is k20, so its kind is 0x20 | 0x04: the flags are kept
            // whole, not cut down to the top bits.
            EXPECT_EQ(static_cast<OutlineArrayBmp*>(p.get())->GetEntryKind(0), 0x24);
        }
    }
    EXPECT_EQ(g_cStyPickers, 0) << "every picker was destroyed";
}

TEST_F(Pickers, AtMostAHundredEntriesAreKept)
{
    // Twenty more than fit. The entries that stay are the first hundred, o0 to o99, as the last
    // check shows.
    for (int i = 0; i < 120; ++i) {
        const std::string s = "o" + std::to_string(i);
        Add(std::u16string(s.begin(), s.end()), 0x20);
    }
    OutlineArrayBmp picker(m_hList, 1, 2, nullptr);
    EXPECT_EQ(picker.Count(), kPickerEntriesMax);
    EXPECT_EQ(SendMessageA(m_hList, LB_GETCOUNT, 0, 0), kPickerEntriesMax) << "the rest left the list box";
    EXPECT_EQ(FromW(picker.GetItemText(99)), u"o99");
}

TEST_F(Pickers, RenderingMakesOnePicturePerEntryAndStopsAtTheLast)
{
    for (int i = 0; i < 6; ++i) {
        const std::u16string name = u"Pic" + std::u16string(1, char16_t(u'0' + i));
        Add(name, 0x20);
    }
    Add(u"Dots", 0x60, u"*");
    HBITMAP ah[10] = {};
    PICKERITEM items[10] = {};
    // There is room for ten, but only six of the seven styles are outlines. The return value is
    // the number of slots filled, and ah[6] stays null.
    EXPECT_EQ(StyRenderOutlineBitmaps(ah, 10, 40, 30, items), 6);
    for (int i = 0; i < 6; ++i) {
        ASSERT_NE(ah[i], nullptr) << i;
        BITMAP bm{};
        ASSERT_NE(GetObjectA(ah[i], int(sizeof bm), &bm), 0);
        EXPECT_EQ(bm.bmWidth, 40);
        EXPECT_EQ(bm.bmHeight, 30);
        EXPECT_EQ(items[i].dwItemData, 0u) << "a user style";
        EXPECT_EQ(items[i].dwSystem, 0u);
        EXPECT_EQ(items[i].bOne, 1);
        EXPECT_EQ(FromW(items[i].pwzName), u"Pic" + std::u16string(1, char16_t(u'0' + i)));
        // The bitmaps are the caller's to delete, one by one. The names are read before
        // StyFreePickerItems is called on the items.
        DeleteObject(ah[i]);
    }
    EXPECT_EQ(ah[6], nullptr);
    StyFreePickerItems(items, 6);

    HBITMAP hb[3] = {};
    PICKERITEM bullets[3] = {};
    EXPECT_EQ(StyRenderBulletBitmaps(hb, 3, 40, 34, bullets), 1) << "only the bullet style";
    EXPECT_EQ(FromW(bullets[0].pwzName), u"Dots");
    DeleteObject(hb[0]);
    StyFreePickerItems(bullets, 1);
}

TEST_F(Pickers, AnEntryDrawsThreeSampleLinesAndAnUnreadOneNothing)
{
    Add(u"Drawn", 0x20, u"(1)");
    g_styLibrarySeams.list.push_back({u"lost", kPickerUserStyle});
    OutlineArrayBmp picker(m_hList, 1, 2, nullptr);
    ASSERT_EQ(picker.Count(), 2);
    const HDC hdc = CreateCompatibleDC(nullptr);
    // Draws one entry on a white bitmap and returns the rows that hold any other colour, each row
    // once, since the inner loop breaks at the first such pixel.
    auto inked = [&](UINT itemID) {
        const HBITMAP h = CreateCompatibleBitmap(hdc, 120, 60);
        const HGDIOBJ hOld = SelectObject(hdc, h);
        RECT all{0, 0, 120, 60};
        FillRect(hdc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
        DRAWITEMSTRUCT d{};
        d.itemID = itemID;
        d.hDC = hdc;
        d.rcItem = all;
        picker.Draw(&d);
        std::vector<int> rows;
        for (int y = 0; y < 60; ++y)
            for (int x = 0; x < 120; ++x)
                if ((GetPixel(hdc, x, y) & 0xFFFFFF) != 0xFFFFFF) {
                    rows.push_back(y);
                    break;
                }
        // A bitmap cannot be deleted while it is selected into a DC, so the old one goes back
        // first.
        SelectObject(hdc, hOld);
        DeleteObject(h);
        return rows;
    };
    const std::vector<int> drawn = inked(0);
    EXPECT_FALSE(drawn.empty());
    EXPECT_TRUE(inked(1).empty()) << "an entry without data draws nothing";
    for (int y : drawn)
        EXPECT_GE(y, kPickerInset) << "inside the inset";
    DeleteDC(hdc);
}

// The three sample lines of an entry as pixel bands of the item's inset rectangle.
std::vector<std::vector<bool>> SampleBands(ArrayCtrlBmp& picker, int n)
{
    constexpr int cx = 150, cy = 70;
    const HDC hdc = CreateCompatibleDC(nullptr);
    const HBITMAP h = CreateCompatibleBitmap(hdc, cx, cy);
    const HGDIOBJ hOld = SelectObject(hdc, h);
    RECT all{0, 0, cx, cy};
    FillRect(hdc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    DRAWITEMSTRUCT d{};
    d.itemID = UINT(n);
    d.hDC = hdc;
    d.rcItem = all;
    picker.Draw(&d);
    // Integer division: up to two rows left over at the bottom belong to no band. All three bands
    // therefore have the same size and can be compared pixel by pixel with ==.
    const int cyLine = (cy - 2 * kPickerInset) / 3;
    std::vector<std::vector<bool>> bands(3);
    for (int b = 0; b < 3; ++b)
        for (int y = 0; y < cyLine; ++y)
            for (int x = 0; x < cx; ++x)
                bands[size_t(b)].push_back((GetPixel(hdc, x, kPickerInset + b * cyLine + y) & 0xFFFFFF) != 0xFFFFFF);
    SelectObject(hdc, hOld);
    DeleteObject(h);
    DeleteDC(hdc);
    return bands;
}

TEST_F(Pickers, ASingleLevelSampleShowsTheFirstFormatOnEveryLine)
{
    // Both have levels of formats of their own; the single-level one draws level 1's alone.
    Add(u"Single", 0x28, u"(1)|A.|i)");
    // Same formats as the style above; the flags differ only in 0x08, so any difference in the
    // drawing comes from that bit.
    Add(u"Levels", 0x20, u"(1)|A.|i)");
    OutlineArrayBmp picker(m_hList, 1, 2, nullptr);
    ASSERT_EQ(picker.Count(), 2);
    const auto single = SampleBands(picker, 0);
    EXPECT_EQ(single[0], single[1]);
    EXPECT_EQ(single[1], single[2]);
    // Three blank bands would also be equal, so the two checks above prove nothing without this
    // one.
    EXPECT_NE(std::count(single[0].begin(), single[0].end(), true), 0) << "the lines are drawn";
    const auto levels = SampleBands(picker, 1);
    EXPECT_EQ(levels[0], single[0]) << "level 1 alike";
    EXPECT_NE(levels[1], levels[0]) << "each level its own number";
}

TEST(PickerSamples, IndentsAndNumberTexts)
{
    // Arguments are the tab count, the previous level's indent and the width. Two tabs give 2 * 14
    // = 28; twenty would give 280, but a width of 90 must keep 30 free, so the result is 60. A
    // width of 0 brings even one tab down to 0.
    EXPECT_EQ(StyPickerLevelIndent(2, 0, 300), 28) << "14 pixels a tab";
    EXPECT_EQ(StyPickerLevelIndent(0, 42, 300), 42) << "no tabs: the previous level's";
    EXPECT_EQ(StyPickerLevelIndent(20, 0, 90), 60) << "never less than a third of the width left";
    EXPECT_EQ(StyPickerLevelIndent(1, 0, 0), 0);
    EXPECT_EQ(StyPickerNumberText(u"(a)"), u"(a)");
    EXPECT_EQ(StyPickerNumberText(u"1."), u"1.");
    // A 0 in the format becomes a number with a leading zero, and the F after "Step " becomes a
    // plain 1, while the letters of the word itself stay. Formats that already read as a first
    // number come back unchanged.
    EXPECT_EQ(StyPickerNumberText(u"0."), u"01.");
    EXPECT_EQ(StyPickerNumberText(u"Step F"), u"Step 1");
    EXPECT_EQ(StyPickerNumberText(u"*"), u"*");
}

}  // namespace outline_pickers_test
