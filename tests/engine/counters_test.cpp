// counters_test.cpp: document counter values, their steps and settings from codes, number
// display pairs, display text and numbering formats.
#include "engine/areatest.h"
#include "engine/numpair.h"

#include "boxes/seams.h"
#include "sgml/seams.h"

#include "core/charmap.h"
#include "engine/counters.h"
#include "engine/numberdisplay.h"
#include "engine/numbering.h"
#include "format/counterref.h"
#include "format/handlers/structstate.h"

#include <string>
#include <utility>
#include <vector>

namespace {

// Data whose count byte names 16 values, one more than a document counter has.
std::vector<BYTE> MoreValuesThanLevels()
{
    std::vector<BYTE> v = {2, 0, 16};
    v.resize(3 + 2 * 16, 0);
    return v;
}

class Counters : public AreaTest {
protected:
    void TearDown() override
    {
        EngCounterValuesFree(&g_eng.counters);
        AreaTest::TearDown();
    }
    // A counter definition of cb bytes whose current level is bLevel, with the given flags.
    WORD Definition(BYTE bLevel, BYTE bFlags = 8, LONG cb = kEngCounterDefBytes)
    {
        std::vector<BYTE> v(size_t(cb), 0);
        if (cb > LONG(kEngCounterDefLevelAt))
            v[kEngCounterDefLevelAt] = bLevel;
        const DWORD id = newPrefix(m_pArea, 'c', bFlags, cb);
        EXPECT_NE(id, 0u);
        EXPECT_EQ(writePrefixData(m_pArea, id, 0, v.data(), cb), cb);
        return WORD(id);
    }
    static std::vector<WORD> Values(WORD wPacket, UINT n)
    {
        WORD* pw = nullptr;
        EXPECT_EQ(FmtCounterArrayByRef(wPacket, &pw), 0);
        if (pw == nullptr)
            return {};
        return std::vector<WORD>(pw + 1, pw + 1 + n);
    }
    static void SetValues(WORD wPacket, std::initializer_list<WORD> values)
    {
        WORD* pw = nullptr;
        ASSERT_EQ(FmtCounterArrayByRef(wPacket, &pw), 0);
        WORD i = 1;
        for (WORD v : values)
            pw[i++] = v;
    }
};

TEST_F(Counters, AStepChangesTheCurrentLevelAndResetsTheDeeperOnes)
{
    const WORD id = Definition(2);
    SetValues(id, {3, 5, 7, 9});
    EXPECT_EQ(EngCounterStep(id, FALSE), 0);
    EXPECT_EQ(Values(id, 4), (std::vector<WORD>{3, 6, 1, 1}));
    SetValues(id, {3, 6, 4, 4});
    EXPECT_EQ(EngCounterStep(id, TRUE), 0);
    EXPECT_EQ(Values(id, 4), (std::vector<WORD>{3, 5, 1, 1}));
    EXPECT_EQ(g_eng.counters.cRecords, 1);

    struct ROW {
        const char* name;
        WORD wPacket;
    };
    const ROW bad[] = {
        {"a definition that reads short", Definition(1, 8, 100)},
        {"level 0", Definition(0)},
        {"a level past the counter's", Definition(BYTE(kEngDocCounterLevels + 1))},
        {"flags other than 8", Definition(1, 9)},
        {"a missing packet", 999},
    };
    for (const ROW& r : bad) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(EngCounterStep(r.wPacket, FALSE), 1);
    }
    EXPECT_EQ(Values(id, 4), (std::vector<WORD>{3, 5, 1, 1})) << "the good counter is untouched";
}

TEST_F(Counters, ACodeSetsTheLevelsItCarriesFromLevelOne)
{
    const WORD id = Definition(1);
    SetValues(id, {9, 9, 9});
    // Data: a word at 2 gives the count byte's offset (6); two values follow it.
    std::vector<BYTE> data = {0xAA, 0xBB, 6, 0, 0xCC, 0xDD, 2, 4, 0, 8, 0};
    EXPECT_EQ(EngCounterSetFromCode(0, id, data.data(), UINT(data.size()), 4), 0);
    EXPECT_EQ(Values(id, 3), (std::vector<WORD>{4, 8, 9}));

    // A built-in counter: kinds 2 to 5 bring the built-in counters up to date first.
    EngSeamCallsClear();
    EXPECT_EQ(EngCounterSetFromCode(3, 0, data.data(), UINT(data.size()), 4), 0);
    WORD* pw = nullptr;
    ASSERT_EQ(EngCounterLevels(3, &pw), 0);
    EXPECT_EQ(pw[1], 4);
    EXPECT_EQ(pw[2], 8);
    EXPECT_EQ(SeamCallNames(), std::vector<std::string>{"FmtBuiltInCountersUpdate"});

    struct ROW {
        const char* name;
        UINT uKind;
        WORD wRef;
        std::vector<BYTE> data;
        UINT uPos;
        int nAnswer;
    };
    const ROW rows[] = {
        {"values past the data", 0, id, {6, 0, 0, 0, 0, 0, 3, 1, 0}, 2, 1},
        {"a count offset past the data", 0, id, {40, 0}, 2, 1},
        {"no word before the position", 0, id, {6, 0}, 1, 1},
        {"more values than levels", 0, id, MoreValuesThanLevels(), 2, 1},
        {"a reference to no counter", 0, 999, data, 4, 2},
        {"an unknown kind", 11, 0, data, 4, 3},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(EngCounterSetFromCode(r.uKind, r.wRef, r.data.data(), UINT(r.data.size()), r.uPos), r.nAnswer);
    }
    EXPECT_EQ(Values(id, 3), (std::vector<WORD>{4, 8, 9}));
}

class NumberDisplay : public Counters {
protected:
    void TearDown() override
    {
        g_eng.pfx.context.pCharMap = nullptr;
        std::fill(std::begin(g_eng.abLevelMethods), std::end(g_eng.abLevelMethods), BYTE(0));
        Counters::TearDown();
    }
    static BYTES Pair(BYTE bLevel, BYTES text = {}) { return NumberPair(bLevel, std::move(text)); }
    static BYTES Method(BYTE bLevel, BYTE bMethod)
    {
        return W(kFmtLevelMethodCode, 0, {BYTE(bLevel - 1), bMethod});
    }
    static std::vector<WCHAR16> Text16(const std::u16string& s)
    {
        std::vector<WCHAR16> v(s.begin(), s.end());
        v.push_back(0);
        return v;
    }
};

TEST_F(NumberDisplay, DisplayTextIsStoredSpacesMappedBytesAndExtendedCharacters)
{
    CHARMAP map{};
    SysCharMapSetDefault(&map);
    g_eng.pfx.context.pCharMap = &map;
    std::vector<BYTE> out;
    EngWriteDisplayText(Text16(u"a 1\u2401").data(), &out);
    EXPECT_EQ(out, (std::vector<BYTE>{'a', 0x80, '1', 0xF0, 0x01, 0x24, 0xF0}));
}

TEST_F(NumberDisplay, APairIsTheBeginCodeWithTheLevelAndTheEndCode)
{
    Make({Ch("ab")}, 0);
    EngInsertNumberDisplay(3);
    EXPECT_EQ(Text(), Txt({Pair(3), Ch("ab")}));
    EXPECT_EQ(Cursor(), 0u);
}

TEST_F(NumberDisplay, AFormatBecomesTextAndPairsInItsOrder)
{
    struct ROW {
        const char* name;
        std::u16string format;
        UINT uInnermost;
        std::vector<BYTE> methods;     // levels 1, 2, 3
        std::initializer_list<BYTES> expected;
    };
    const ROW rows[] = {
        {"1.a.i with the pictures' methods", u"1.a.i", 3, {0, 1, 3},
         {Pair(1), Ch("."), Pair(2), Ch("."), Pair(3)}},
        {"1.a.i with every level in method 0", u"1.a.i", 3, {0, 0, 0},
         {Pair(1), Ch("."), Method(2, 1), Pair(2), Method(2, 0), Ch("."), Method(3, 3), Pair(3), Method(3, 0)}},
        {"a word's letters stay text", u"Chapter 1", 1, {0, 0, 0}, {Ch("Chapter"), B(0x80), Pair(1)}},
        {"a picture after level 1 is text", u"1-1", 1, {0, 0, 0}, {Ch("1-"), Pair(1)}},
        {"an upper-case I alone is a picture", u"Part I", 1, {4, 0, 0}, {Ch("Part"), B(0x80), Pair(1)}},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        for (size_t i = 0; i < r.methods.size(); ++i)
            g_eng.abLevelMethods[i] = r.methods[i];
        Make({Ch("x")}, 0);
        EngInsertNumberFormat(Text16(r.format).data(), r.uInnermost);
        std::initializer_list<BYTES> tail = {Ch("x")};
        BYTES want = Txt(r.expected);
        const BYTES x = Txt(tail);
        want.insert(want.end(), x.begin(), x.end());
        EXPECT_EQ(Text(), want);
        EXPECT_EQ(Cursor(), 0u);
    }
}

TEST_F(NumberDisplay, PictureCharactersCountByTheirNeighbours)
{
    const std::vector<WCHAR16> text = Text16(u"a1 xay 0 F");
    struct ROW {
        size_t at;
        int nAnswer;
        UINT uMethod;
    };
    const ROW rows[] = {
        {0, 0, kEngNumLower},      // 'a' at the start, '1' after it: no letter beside it
        {1, 0, kEngNumDigits},     // '1' always counts
        {4, 1, 0},                 // 'a' between letters
        {7, 0, kEngNumTwoDigits},  // '0' between spaces
        {9, 0, kEngNumOrdinalWords},   // 'F' at the end
        {3, 1, 0},                 // 'x' is no picture
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.at);
        UINT uMethod = 99;
        WCHAR16 wChar = 0;
        const int n = EngIsNumberPicture(text.data() + r.at, text.data(), &uMethod, &wChar);
        EXPECT_EQ(n, r.nAnswer);
        if (r.nAnswer == 0) {
            EXPECT_EQ(uMethod, r.uMethod);
            EXPECT_EQ(wChar, text[r.at]);
        }
    }
}

// A display whose text differs is rewritten, one that reads the same is left alone; odd kinds
// and skipped ones rewrite nothing; the display counts follow every call.
TEST_F(NumberDisplay, ADisplayIsRewrittenOnlyWhenItsTextDiffers)
{
    WORD* pw = nullptr;
    ASSERT_EQ(EngCounterLevels(6, &pw), 0);
    const WORD cLevels = pw[0];
    pw[2] = 300;                        // level 2
    pw[1 + cLevels + 1] = kEngNumRomanLower;
    const WORD idCounter = Definition(1);
    SetValues(idCounter, {0, 0, 42});
    g_fmt.awDisplayValues[1] = 7;       // slot 1: kind 6

    struct ROW {
        const char* name;
        UINT uKind;
        WORD wSkip;
        BYTES stored;
        BYTES after;                    // the characters afterwards
        BYTE fChanged;
        int nCountChange;
        std::vector<std::string> calls;
    };
    const ROW rows[] = {
        {"300 in lower-case roman over iii", 12, 0, Ch("iii"), Ch("ccc"), 1, 1, {"FmtCodeContentStep"}},
        {"the same text is left alone", 12, 0, Ch("ccc"), Ch("ccc"), 0, 1, {"FmtCodeContentStep"}},
        {"a skip word rewrites nothing", 12, 1, Ch("iii"), Ch("iii"), 0, 1, {}},
        {"an odd kind hands the code on", 13, 0, Ch("iii"), Ch("iii"), 0, -1, {"FmtCodeContentStep"}},
        {"the current record's slot 1", 6, 0, {}, Ch("7"), 1, 1, {"FmtCodeContentStep"}},
        {"a document counter's level 3", 0, 0, Ch("4"), Ch("42"), 1, 1, {"FmtCodeContentStep"}},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        const BYTE bLevel = r.uKind == 0 ? 3 : 2;
        Make({Pair(bLevel, r.stored), Ch("x")}, 0);
        g_eng.fDisplayChanged = 0;
        g_fmt.cNumberDisplays = 5;
        EngSeamCallsClear();
        EXPECT_EQ(EngRefreshNumberDisplay(r.uKind, r.wSkip, idCounter), 0);
        EXPECT_EQ(Text(), Txt({Pair(bLevel, r.after), Ch("x")}));
        EXPECT_EQ(Cursor(), 0u);
        EXPECT_EQ(g_eng.fDisplayChanged, r.fChanged);
        EXPECT_EQ(g_fmt.cNumberDisplays, 5 + r.nCountChange);
        EXPECT_EQ(SeamCallNames(), r.calls);
    }
    // A kind without an array, a counter that is none: their errors.
    Make({Pair(2), Ch("x")}, 0);
    EXPECT_EQ(EngRefreshNumberDisplay(40, 0, 0), 3);
    EXPECT_EQ(EngRefreshNumberDisplay(0, 0, 999), 2);
    Make({Ch("x")}, 0);
    EXPECT_EQ(EngRefreshNumberDisplay(12, 0, 0), 1) << "no display code after the cursor";
}

// Every display kind is a pair of its own subgroups (a page number's 0x04 and 0x05): its text is
// the page slot's number. A begin code whose end code does not follow keeps the characters after
// it, which are the user's text, not the display's.
TEST_F(NumberDisplay, APageNumberPairTakesItsSlotAndALoneBeginCodeKeepsTheTextAfterIt)
{
    const auto begin = [](BYTE bSub) { return BYTES{0xDA, bSub, 0x0B, 0x00, 0x03, 0x01, 0x00, 0x00, 0x0B, 0x00, 0xDA}; };
    const auto end = [](BYTE bSub) { return BYTES{0xDA, bSub, 0x0A, 0x00, 0x03, 0x00, 0x00, 0x0A, 0x00, 0xDA}; };
    g_fmt.awDisplayValues[0] = 3;
    g_fmt.abDisplayMethods[0] = kEngNumRomanUpper;
    Make({begin(0x04), Ch("9"), end(0x05), Ch("x")}, 0);
    g_eng.fDisplayChanged = 0;
    EXPECT_EQ(EngRefreshNumberDisplay(4, 0, 0), 0);
    EXPECT_EQ(Text(), Txt({begin(0x04), Ch("III"), end(0x05), Ch("x")}));
    EXPECT_EQ(g_eng.fDisplayChanged, 1);
    EXPECT_EQ(Cursor(), 0u);

    g_fmt.awDisplayValues[1] = 7;
    Make({begin(0x0C), Ch("xy")}, 0);
    g_eng.fDisplayChanged = 0;
    EXPECT_EQ(EngRefreshNumberDisplay(6, 0, 0), 0);
    EXPECT_EQ(Text(), Txt({begin(0x0C), Ch("xy")}));
    EXPECT_EQ(g_eng.fDisplayChanged, 0);
}

// A span of codes between 0xD4/0x40 and its end 0xD4/0x41 (a page number in its format): it is
// replaced when its codes differ from the given ones, the numbers inside its display pairs left
// out of the comparison; a span without its end code or with a code that is no text is left.
TEST_F(NumberDisplay, ASpanOfCodesIsRewrittenWhenItsCodesDifferNotItsNumbers)
{
    const BYTES open = W(0x40D4, 3), close = W(0x41D4, 3);
    const BYTES want = Txt({Ch("P"), Pair(0)});
    struct ROW {
        const char* name;
        BYTES span;
        int nAnswer;
        BYTES after;            // the span afterwards
    } rows[] = {
        {"the same codes with a number in the pair", Txt({Ch("P"), Pair(0, Ch("12"))}), 0, Txt({Ch("P"), Pair(0, Ch("12"))})},
        {"other text", Txt({Ch("Q"), Pair(0, Ch("1"))}), 1, want},
        {"an empty span", {}, 1, want},
        {"no pair", Ch("P1"), 1, want},
        {"a code that is no text", Txt({Ch("P"), W(0x1AD4, 0, {1, 0})}), -1, Txt({Ch("P"), W(0x1AD4, 0, {1, 0})})},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        Make({open, r.span, close, Ch("x")}, 0);
        EXPECT_EQ(EngRewriteSpanCodes(0x41, want.data(), DWORD(want.size())), r.nAnswer);
        EXPECT_EQ(Text(), Txt({open, r.after, close, Ch("x")}));
        EXPECT_EQ(Cursor(), 0u);
    }
    Make({open, Ch("P"), Ch("x")}, 0);
    EXPECT_EQ(EngRewriteSpanCodes(0x41, want.data(), DWORD(want.size())), -1) << "no end code";
    EXPECT_EQ(Text(), Txt({open, Ch("Px")}));
}

// The formatter's handler of a paragraph number's display shows the outline's current level
// numbers: on the first pass the stored text becomes the level's number; a replay rewrites nothing.
TEST_F(NumberDisplay, TheParagraphNumberDisplayShowsTheOutlinesLevelNumbers)
{
    FmtStructStateReset();
    WORD* pwOutline = FmtOutlineNumbers();
    pwOutline[0] = 4;
    pwOutline[1] = 2;
    struct ROW {
        const char* name;
        int replay;
        BYTE bLevel;
        BYTES stored;
        BYTES after;
    } rows[] = {
        {"level 2 on the first pass", 0, 2, Ch("9"), Ch("2")},
        {"level 1 on the first pass", 0, 1, {}, Ch("4")},
        {"a replay keeps the text", 1, 2, Ch("9"), Ch("9")},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        Make({Pair(r.bLevel, r.stored), Ch("x")}, 0);
        EXPECT_EQ(EngApplyNumberDisplay(r.replay, nullptr, nullptr), 0);
        EXPECT_EQ(Text(), Txt({Pair(r.bLevel, r.after), Ch("x")}));
        EXPECT_EQ(Cursor(), 0u);
    }
    FmtStructStateReset();
}

// The box hooks step the box's counter and keep the box's place in every list that names it.
TEST_F(Counters, TheBoxHooksStepTheCounterAndMoveTheBoxsReferences)
{
    const WORD idCounter = Definition(1);
    SetValues(idCounter, {4});
    DAMLIST* pBoxes = DAMalloc(8, 40);
    ASSERT_NE(pBoxes, nullptr);
    g_fmt.pBoxList = pBoxes;
    g_fmt.posRefs = {{7, 0, 1, 0, 0}, {9, 0, 1, 0, 0}};
    BOXRECORD box{};
    box.wCounter = idCounter;
    box.awCounterRefs[0] = 31;
    box.wPosStamp = 9;
    box.iBoxList = 12;
    Make({Ch("ab"), Ch("cd")}, 1);
    const DWORD dwAt = Cursor();
    g_sgcSeams.fSgmlDocument = TRUE;
    g_sgcSeams.fTreeShown = TRUE;
    EngSeamCallsClear();

    EngBoxCounterForward(&box);
    EXPECT_EQ(Values(idCounter, 1), std::vector<WORD>{5});
    EXPECT_EQ(box.dwTextPos, dwAt);
    EXPECT_EQ(g_fmt.posRefs[1].dwPosition, dwAt);
    EXPECT_EQ(g_fmt.posRefs[0].dwPosition, 0u) << "another stamp";
    ASSERT_EQ(g_fmt.refTable.size(), 1u) << "the second reference is 0";
    EXPECT_EQ(g_fmt.refTable[0].wPacket, 31);
    EXPECT_EQ(g_fmt.refTable[0].dwPosition, dwAt);
    EXPECT_EQ(pBoxes->iCurrent, 12u);
    EXPECT_EQ(SeamCallNames(), std::vector<std::string>{"SgmTreeLeaveSubDoc"});

    Make({Ch("abc")}, 0);
    box.iBoxList = 3;
    EngBoxCounterBack(&box);
    EXPECT_EQ(Values(idCounter, 1), std::vector<WORD>{4});
    EXPECT_EQ(box.dwTextPos, 0u);
    EXPECT_EQ(g_fmt.refTable.size(), 1u) << "the same entry moves";
    EXPECT_EQ(g_fmt.refTable[0].dwPosition, 0u);
    EXPECT_EQ(pBoxes->iCurrent, 3u);
    EXPECT_EQ(SeamCallNames(), std::vector<std::string>{"SgmTreeEnterSubDoc"});

    // Outside SGML documents, and for a box without a counter, only the places move.
    g_sgcSeams = {};
    box.wCounter = 0;
    EngBoxCounterForward(&box);
    EXPECT_EQ(Values(idCounter, 1), std::vector<WORD>{4});
    EXPECT_TRUE(SeamCallNames().empty());
    g_fmt.pBoxList = nullptr;
    DAMfree(pBoxes);
}

}  // namespace

