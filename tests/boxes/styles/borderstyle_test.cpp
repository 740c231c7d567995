// borderstyle_test.cpp: border style packets written and read back, the numbered predefined
// styles, the uses of line styles a write takes and drops, damaged packets, and resolving a style
// name to its packet.
#include "engine/enginetest.h"

#include "boxes/attrs/borderdata.h"
#include "boxes/styles/borderstyle.h"
#include "boxes/support/support.h"
#include "boxes/tablecolseams.h"
#include "commands/webborders.h"
#include "engine/linestyles.h"
#include "engine/pfxcontext.h"
#include "platform/maker/wds/wds.h"
#include "reference/namedsearch.h"
#include "support/linestylepackets.h"

#include <optional>
#include <string>
#include <vector>

namespace {

// The predefined line style number of each side (left, right, top, bottom, separator); -1 none.
using SIDES = std::array<int, 5>;

class BorderStyles : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        m_packets.emplace();
        // Every document has the default line style 0; the styles' defaults name it.
        const DWORD dwLine = newPrefix(PfxBoundArea(), kPfxTypeLineStyle, kLineStyleFlags, 0);
        ASSERT_EQ(EngLineStyleMakeBuiltIn(dwLine, 0), 0);
    }
    void TearDown() override
    {
        BoxEndBorderEdit(kBdEditStyle);
        BoxEndBorderEdit(kBdEditParagraph);
        m_packets.reset();
        EngineTest::TearDown();
    }
    static PFXAREA* Area() { return PfxBoundArea(); }
    // Each side's predefined line number as its packet says; -1 for no line.
    static SIDES LinesOf(const BORDERDATA& d)
    {
        SIDES s{};
        for (UINT i = 0; i < 5; ++i)
            s[i] = (d.bLineMask & (1u << i)) != 0 && d.awLines[i] != 0 ? EngLineStyleQueryNumber(d.awLines[i]) : -1;
        return s;
    }
    // Creates the style of the counted name and ends its edit; the packet id.
    static WORD Create(SHORT nLength, const std::u16string& name = {})
    {
        ENGCOUNTEDTEXT n{nLength, nLength > 0 ? const_cast<LPWSTR16>(reinterpret_cast<LPCWSTR16>(name.c_str())) : nullptr};
        const WORD w = BoxCreateBorderStyle(n);
        BoxEndBorderEdit(kBdEditStyle);
        return w;
    }
    std::optional<LineStylePackets> m_packets;
};

TEST_F(BorderStyles, NumberedStylesRoundTripWithTheirLinesAndSizes)
{
    struct ROW { SHORT n; SIDES sides; WORD wOutside; };
    const ROW rows[] = {
        {0, {-1, -1, -1, -1, -1}, 200},
        {1, {0, 0, 0, 0, -1}, 0},
        {2, {1, 1, 1, 1, -1}, 0},
        {5, {4, 4, 4, 4, -1}, 0},
        {8, {7, 7, 7, 7, -1}, 0},
        {9, {-1, -1, 4, 4, -1}, 0},
        {10, {8, 9, 8, 9, -1}, 0},
        {11, {-1, -1, -1, -1, 0}, 0},
        {12, {0, 0, 0, 0, 0}, 0},
        {13, {10, 10, 10, 10, -1}, 0},
        {14, {11, 11, 11, 11, -1}, 0},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE("style " + std::to_string(r.n));
        const WORD w = Create(SHORT(-r.n));
        ASSERT_NE(w, 0);
        BORDERDATA* d = BoxReadBorderStyle(w);
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(LinesOf(*d), r.sides);
        int nLines = 0;
        for (int s : r.sides)
            nLines += s >= 0 ? 1 : 0;
        EXPECT_EQ(d->wLineCount, nLines);
        EXPECT_EQ(getPrefixSize(Area(), w), kBorderStylePacketBase + 2 * nLines) << "45 + 2N for a numbered name";
        for (UINT s = 0; s < 4; ++s)
            EXPECT_EQ(d->awOutside[s], r.wOutside);
        EXPECT_EQ(d->name.nLength, -r.n);
        EXPECT_EQ(RefFindNamedPacket(Area(), SHORT(-r.n), nullptr, kPfxTypeBorderStyle), w);
        BoxFreeBorderData(d);
    }
    EXPECT_EQ(Create(-127), 0) << "127 creates nothing";
}

TEST_F(BorderStyles, EveryFieldAndNameSurvivesAWriteAndARead)
{
    struct ROW { const char* name; std::u16string text; };
    const ROW rows[] = {
        {"a short name: assembled on the stack", u"Frame"},
        {"a name past the stack buffer: assembled on the heap", std::u16string(70, u'x')},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        const SHORT nLength = SHORT(2 * r.text.size());
        const WORD w = Create(nLength, r.text);
        ASSERT_NE(w, 0);
        BORDERDATA* d = BoxReadBorderStyle(w);
        ASSERT_NE(d, nullptr);
        d->awLines[kBdSeparator] = WORD(PfxGetTypeBPacket(-3, nullptr, FALSE));
        d->awLines[kBdTop] = 0;
        d->bFlags = kBdUseColour | kBdOwnShadowHeight;
        d->wCornerRadius = 150;
        for (UINT i = 0; i < 4; ++i) {
            d->awInside[i] = WORD(10 + i);
            d->awOutside[i] = WORD(20 + i);
            d->abColour[i] = BYTE(30 + i);
            d->abShadowColour[i] = BYTE(40 + i);
        }
        d->bShadowLocation = kBdShadowLowerRight;
        d->wShadowSize = 90;
        d->wShadowHeight = 70;
        d->bReserved = 0x5A;
        ASSERT_EQ(BoxWriteBorderStyle(w, d), 0);
        EXPECT_EQ(getPrefixSize(Area(), w), kBorderStylePacketBase + 2 * 4 + nLength) << "45 + 2N + L";
        BORDERDATA* e = BoxReadBorderStyle(w);
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(LinesOf(*e), (SIDES{0, 0, -1, 0, 3})) << "the mask follows the ids";
        EXPECT_EQ(e->wLineCount, 4);
        EXPECT_EQ(e->bFlags, kBdUseColour | kBdOwnShadowHeight);
        EXPECT_EQ(e->wCornerRadius, 150);
        for (UINT i = 0; i < 4; ++i) {
            EXPECT_EQ(e->awInside[i], 10 + i);
            EXPECT_EQ(e->awOutside[i], 20 + i);
            EXPECT_EQ(e->abColour[i], 30 + i);
            EXPECT_EQ(e->abShadowColour[i], 40 + i);
        }
        EXPECT_EQ(e->bShadowLocation, kBdShadowLowerRight);
        EXPECT_EQ(e->wShadowSize, 90);
        EXPECT_EQ(e->wShadowHeight, 70);
        EXPECT_EQ(e->bReserved, 0x5A);
        ASSERT_EQ(e->name.nLength, nLength);
        EXPECT_EQ(std::u16string(reinterpret_cast<const char16_t*>(e->name.pwzText), r.text.size()), r.text);
        // Names are found by name up to the longest a named packet holds.
        if (nLength <= kRefNamedPacketNameMax) {
            EXPECT_EQ(RefFindNamedPacket(Area(), nLength, reinterpret_cast<LPCWSTR16>(r.text.c_str()), kPfxTypeBorderStyle), w);
        }
        BoxFreeBorderData(d);
        BoxFreeBorderData(e);
    }
}

TEST_F(BorderStyles, AShortOlderPacketTakesTheShadowSizeBothWays)
{
    const WORD w = Create(-1);
    BORDERDATA* d = BoxReadBorderStyle(w);
    ASSERT_NE(d, nullptr);
    d->bFlags = kBdOwnShadowHeight;
    d->wShadowSize = 80;
    d->wShadowHeight = 30;
    ASSERT_EQ(BoxWriteBorderStyle(w, d), 0);
    ASSERT_EQ(setPrefixSize(Area(), w, getPrefixSize(Area(), w) - 2), 0);   // no vertical size
    BORDERDATA* e = BoxReadBorderStyle(w);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->wShadowHeight, 80);
    EXPECT_EQ(e->bFlags & kBdOwnShadowHeight, 0);
    BoxFreeBorderData(d);
    BoxFreeBorderData(e);
}

TEST_F(BorderStyles, ADamagedPacketReadsAsNoData)
{
    const WORD w = Create(-1);   // four ids, mask 0x0F
    const LONG cb = getPrefixSize(Area(), w);
    struct ROW { const char* name; LONG at; WORD wValue; LONG cbCut; };
    const ROW rows[] = {
        {"fewer ids than the mask names", 0, 3, 0},
        {"more ids than the packet holds", 0, 200, 0},
        {"a name running past the end", 16, 400, 0},
        {"an odd name length", 16, 3, 0},
        {"cut inside the fixed block", 0, 4, 20},
    };
    std::vector<BYTE> good(static_cast<size_t>(cb), BYTE(0));
    ASSERT_EQ(readPrefixData(Area(), w, 0, good.data(), cb), cb);
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        std::vector<BYTE> bad = good;
        WdsPutU16(bad.data() + r.at, r.wValue);
        ASSERT_EQ(writePrefixData(Area(), w, 0, bad.data(), cb), cb);
        ASSERT_EQ(setPrefixSize(Area(), w, cb - r.cbCut), 0);
        EXPECT_EQ(BoxReadBorderStyle(w), nullptr);
        // An edit that loads it ends again.
        EXPECT_EQ(BoxBeginBorderEditWithStyle(kBdEditStyle, w), nullptr);
        EXPECT_EQ(g_eng.pBorderEdit, nullptr);
    }
}

TEST_F(BorderStyles, AWriteTakesTheNewLinesUsesBeforeDroppingTheOldOnes)
{
    const WORD w = Create(-5);   // four sides of line style 4
    BORDERDATA* d = BoxReadBorderStyle(w);
    ASSERT_NE(d, nullptr);
    const WORD wOld = d->awLines[kBdLeft];
    const LONG lOldUses = getPrefixCount(Area(), wOld);
    ASSERT_GE(lOldUses, 4);
    // The same style written again keeps its uses.
    ASSERT_EQ(BoxWriteBorderStyle(w, d), 0);
    EXPECT_EQ(getPrefixCount(Area(), wOld), lOldUses);
    // Two sides change to line style 2: two uses move.
    const WORD wNew = WORD(PfxGetTypeBPacket(-2, nullptr, FALSE));
    const LONG lNewUses = getPrefixCount(Area(), wNew);
    d->awLines[kBdLeft] = d->awLines[kBdRight] = wNew;
    ASSERT_EQ(BoxWriteBorderStyle(w, d), 0);
    EXPECT_EQ(getPrefixCount(Area(), wOld), lOldUses - 2);
    EXPECT_EQ(getPrefixCount(Area(), wNew), lNewUses + 2);
    BoxFreeBorderData(d);
}

TEST_F(BorderStyles, ResolvingANameFindsOrMakesItsStyleAndLeavesTheEditsAlone)
{
    EngSeamCallsClear();
    EXPECT_EQ(BoxResolveBorderStyle(-127), 0);
    EXPECT_TRUE(SeamCallNames().empty()) << "no lookup for no style";
    ASSERT_EQ(RefFindNamedPacket(Area(), -3, nullptr, kPfxTypeBorderStyle), 0);

    // An edit in progress, with one saved beneath it.
    BORDEREDIT* pSaved = BoxBeginBorderEdit(kBdEditParagraph);
    ASSERT_NE(pSaved, nullptr);
    BORDEREDIT* pCurrent = BoxBeginBorderEdit(kBdEditStyle);
    ASSERT_NE(pCurrent, nullptr);
    const WORD w = BoxResolveBorderStyle(-3);
    ASSERT_NE(w, 0);
    EXPECT_EQ(RefFindNamedPacket(Area(), -3, nullptr, kPfxTypeBorderStyle), w);
    BORDERDATA* d = BoxReadBorderStyle(w);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(LinesOf(*d), (SIDES{2, 2, 2, 2, -1})) << "made from numbered style 3";
    BoxFreeBorderData(d);
    EXPECT_EQ(g_eng.pBorderEdit, pCurrent);
    EXPECT_EQ(g_eng.bBorderEditKind, kBdEditStyle);
    EXPECT_EQ(g_eng.pSavedBorderEdit, pSaved);
    EXPECT_EQ(g_eng.bSavedBorderEditKind, kBdEditParagraph);
    EXPECT_EQ(BoxResolveBorderStyle(-3), w) << "found the second time";
    EXPECT_EQ(g_eng.pBorderEdit, pCurrent);
}

}  // namespace

namespace {

// A web border style's packet for width a and depth b, named "web3dbord" a "_" b: its lines are
// the light web line style on the top and left and the dark one on the bottom and right, it is
// marked as a web border, and asked again (or through a web table's widths) it is the same packet.
TEST_F(BorderStyles, AWebBorderStyleIsNamedByItsWidthAndDepthAndMadeOnce)
{
    struct ROW { int a; int b; const char* pszName; };
    const ROW rows[] = {{1, 0, "web3dbord1_0"}, {3, 2, "web3dbord3_2"}, {12, 1, "web3dbord12_1"}};
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.pszName);
        const WORD w = BoxWebBorderStyle(r.a, r.b);
        ASSERT_NE(w, 0);
        const std::string ascii = r.pszName;
        const std::u16string name(ascii.begin(), ascii.end());
        EXPECT_EQ(RefFindNamedPacket(Area(), SHORT(2 * name.size()), reinterpret_cast<LPCWSTR16>(name.c_str()), kPfxTypeBorderStyle), w);
        BORDERDATA* p = BoxReadBorderStyle(w);
        ASSERT_NE(p, nullptr);
        const WORD wLight = WORD(EdtWebLineStyle(kEdtWebTopLeftOuter, r.a, r.b));
        const WORD wDark = WORD(EdtWebLineStyle(kEdtWebBottomRightOuter, r.a, r.b));
        EXPECT_NE(wLight, wDark);
        EXPECT_EQ(p->awLines[kBdTop], wLight);
        EXPECT_EQ(p->awLines[kBdLeft], wLight);
        EXPECT_EQ(p->awLines[kBdBottom], wDark);
        EXPECT_EQ(p->awLines[kBdRight], wDark);
        EXPECT_EQ(p->awLines[kBdSeparator], 0);
        EXPECT_EQ(p->bLineMask, kBdLineLeft | kBdLineRight | kBdLineTop | kBdLineBottom);
        EXPECT_EQ(p->bStyleFlags & kBorderStyleWeb, kBorderStyleWeb);
        BoxFreeBorderData(p);
        EXPECT_EQ(BoxWebBorderStyle(r.a, r.b), w) << "an existing packet of the name is used";
        EXPECT_EQ(BoxBorderFromWidths(WORD(r.a), WORD(r.b)), w);
    }
    EXPECT_NE(BoxWebBorderStyle(1, 2), BoxWebBorderStyle(2, 1));
}

}  // namespace

namespace {

// The query of the document's border style names: a cell per style in packet order, a string for
// a user's name and the number for a predefined one; a style whose only uses are hidden (deleted
// text kept for undo) is left out, and a file name given answers nothing.
TEST_F(BorderStyles, TheNamesQueryListsTheDocumentsStylesThatAreNotHidden)
{
    const WORD wThree = Create(-3);
    const std::u16string frame = u"Frame";
    const WORD wFrame = Create(SHORT(2 * frame.size()), frame);
    const WORD wHidden = Create(-9);
    ASSERT_NE(wThree, 0);
    ASSERT_NE(wFrame, 0);
    ASSERT_NE(wHidden, 0);
    ASSERT_EQ(hidePrefix(Area(), wHidden), 0);
    int n = 0;
    TOKENPARAM* p = BoxBorderStyleNamesQuery(0x4099, nullptr, 0, &n);
    ASSERT_NE(p, nullptr);
    // The cells as text: a number as "#n".
    std::vector<std::u16string> cells;
    for (int i = 0; i < n; ++i) {
        if (p[i].IsString()) {
            std::u16string t;
            for (auto* pw = static_cast<const WCHAR16*>(p[i].GetPointer()); pw != nullptr && *pw != 0; ++pw)
                t.push_back(char16_t(*pw));
            cells.push_back(t);
        } else {
            const std::string num = "#" + std::to_string(p[i].GetValue());
            cells.emplace_back(num.begin(), num.end());
        }
    }
    (void)EngParamArrayFree(p);
    std::vector<std::pair<WORD, std::u16string>> wanted = {{wThree, u"#3"}, {wFrame, frame}};
    std::sort(wanted.begin(), wanted.end());
    std::vector<std::u16string> wantedCells;
    for (const auto& w : wanted)
        wantedCells.push_back(w.second);
    EXPECT_EQ(cells, wantedCells);

    TOKENPARAM file{};
    const std::u16string path = u"other.qmd";
    (void)file.SetString(reinterpret_cast<LPCWSTR16>(path.c_str()), 0);
    EXPECT_EQ(BoxBorderStyleNamesQuery(0x4099, &file, 1, &n), nullptr);
    EXPECT_EQ(n, 0);
    file.Clear();
}

}  // namespace
