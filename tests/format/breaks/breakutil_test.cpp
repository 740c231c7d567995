// breakutil_test.cpp: the marked-variant test, the plain 0xE0 insert, the count code, the 0xDD
// code's parts and its insert.
#include "../state/steptest.h"

#include "engine/codes.h"
#include "engine/engstate.h"
#include "format/breaks/breakcodes.h"
#include "format/breaks/breakutil.h"
#include "display/dspstate.h"

// Each case builds a small text with Make, which puts the cursor at a byte offset, calls one break
// helper there and compares the text bytes, the cursor and the returned values with the expected
// ones. The helpers work through shared engine state, so a case sets the fields of g_fmt, g_eng or
// g_dsp it depends on after Make and before the call. Some helpers only look ahead or step over
// codes, while others insert codes or rewrite the count code. Most inputs are rows of a table, and
// SCOPED_TRACE names the row that fails.
class BreakUtil : public StepTest {
protected:
    BYTES Text() const { return TextOf(m_pText); }
};

TEST_F(BreakUtil, MarkedVariantFromTheFirstDataByte)
{
    struct Row {
        const char* name;
        BYTES code;
        BYTE bKind;
    };
    const BYTE sub00[] = {0x00, 0x20};
    const BYTE sub20[] = {0x20};
    // Only the first break-data byte matters. A leading 0x00 adds bit 0x08, turning 0x02 into
    // 0x0A; a leading terminator, an empty data area and a single-byte break all leave the kind as
    // it was.
    const Row rows[] = {
        {"sub-code 0x00 first", FmtBreakGroupMake(20, sub00, 2), 0x0A},
        {"the terminator first", FmtBreakGroupMake(20, sub20, 1), 0x02},
        {"no break data", FmtBreakGroupMake(20, nullptr, 0), 0x02},
        {"a single-byte break", B(0xBC), 0x02},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        Make({Ch("a"), r.code}, 1);
        // The kind is changed in place, so it has to start at 0x02 again for each row.
        BYTE bKind = 0x02;
        FmtMarkIfEmptyData(&bKind);
        EXPECT_EQ(bKind, r.bKind);
    }
}

TEST_F(BreakUtil, PlainE0CodeGoesInBeforeTheCursor)
{
    Make({Ch("ab")}, 1);
    FmtInsertE0Code(1);
    EXPECT_EQ(Text(), Txt({Ch("a"), V(0xE0, 1), Ch("b")}));
    // The offset is still 1, so the cursor now stands between the a and the new code, and b has
    // moved behind that code.
    EXPECT_EQ(Cursor(), 1u);
    EXPECT_NE(g_eng.doc.bFmtFlags & kEngFmtReformat, 0);
}

TEST_F(BreakUtil, DdDataSubgroupsAndBytes)
{
    struct Row {
        const char* name;
        WORD wArg;
        BYTE bType;
        BYTE bSubgroup, bFlags;
    };
    // The type is decided before the argument: with the same argument 5, type 3 gives subgroup 4
    // while type 0 gives subgroup 2. Only type 1 also sets the low flag bit, 0x83 instead of 0x82.
    const Row rows[] = {
        {"type 1", 0, 1, 10, 0x83},
        {"type 3", 5, 3, 4, 0x82},
        {"an argument", 5, 0, 2, 0x82},
        {"plain", 0, 0, 0, 0x82},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        const FMTDDDATA dd = FmtBuildDdData(0x1234, r.wArg, r.bType, 0xBEEF);
        EXPECT_EQ(dd.bSubgroup, r.bSubgroup);
        const BYTES code = FmtDdCodeMake(dd);
        VARCODEVIEW v{};
        ASSERT_TRUE(EngVarCodeParse(code.data(), code.size(), &v));
        EXPECT_EQ(v.bFlags, r.bFlags);
        // This must stop the test on failure, because the next check reads the two bytes of the
        // first id.
        ASSERT_EQ(v.nIds, 1u);
        EXPECT_EQ(v.pIds[0] | v.pIds[1] << 8, 0x1234);
        // The last word is stored low byte first, so 0xBEEF ends up as EF BE. The leading two
        // bytes stay 0 even in the rows with argument 5, which therefore shows only in the
        // subgroup.
        EXPECT_EQ(BYTES(v.pData, v.pData + v.cbData), (BYTES{0, 0, 0xEF, 0xBE}));
    }
}

TEST_F(BreakUtil, SkipNestedStepsOverAMarkerRunToItsOwnClose)
{
    struct Row {
        const char* name;
        BYTES text;
        DWORD dwLength;
    };
    const BYTES inner = Txt({Br(0, 7), Ch("ab"), Br(0, 9), Ch("c"), Br(1, 9), Br(1, 7)});
    // A marker takes five bytes. In the row with another id the length is 5 + 5 + 1 + 5 = 16: the
    // closing marker for id 8 is passed as content and the one for id 7 ends the run. Kinds 2 and
    // 0xFF open nothing, so just their own five bytes are skipped.
    const Row rows[] = {
        {"a character", Ch("ab"), 1},
        {"a run with a nested run", Txt({inner, Ch("x")}), DWORD(inner.size())},
        {"a closing marker of another id does not close", Txt({Br(0, 7), Br(1, 8), Ch("a"), Br(1, 7), Ch("x")}), 16},
        {"a neutral marker opens nothing", Txt({Br(2, 7), Ch("a"), Br(1, 7)}), 5},
        {"a marker of kind 0xFF opens nothing", Txt({Br(0xFF, 7), Ch("a")}), 5},
        {"a run left open ends with the text", Txt({Br(0, 7), Ch("ab")}), 7},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        Make({Ch("z"), r.text}, 1);
        // Starting at 3 shows that the skipped length is added to the caller's total and does not
        // replace it.
        DWORD dw = 3;
        EXPECT_EQ(FmtSkipNested(&dw), 0);
        EXPECT_EQ(dw, 3 + r.dwLength);
        EXPECT_EQ(Cursor(), 1 + r.dwLength);
    }
    Make({Ch("z")}, 1);
    DWORD dw = 0;
    // Running out of text inside an open run still returns 0, as the last row shows; 1 is returned
    // when there is nothing to step over at all, and the total is then left alone.
    EXPECT_EQ(FmtSkipNested(&dw), 1) << "nothing after the cursor";
    EXPECT_EQ(dw, 0u);
}

TEST_F(BreakUtil, NextIsNotSettingLooksPastSkipCodesAndComesBack)
{
    struct Row {
        const char* name;
        BYTES after;
        WORD iColumn;
        BYTE bKind;
        int result;
    };
    // The marker run encloses a setting code. Because the run is passed whole, that setting does
    // not count and the text after it decides the answer.
    const BYTES hidden = Txt({Br(0, 7), W(0x00D1), Br(1, 7)});
    // Code 0x0ED3 gives 1 only when iColumn is set and the kind has bit 0x02. The two rows after
    // that one each take away one of these conditions and get 0.
    const Row rows[] = {
        {"text", Ch("a"), 0, 0x03, 1},
        {"a setting code", W(0x01D1), 0, 0x03, 0},
        {"a setting code past skip codes", Txt({B(0x88), W(0x0BD3)}), 0, 0x03, 0},
        {"a setting inside a marker run is passed", Txt({hidden, Ch("a")}), 0, 0x03, 1},
        {"a code of the setting groups that is none", W(0x07D1), 0, 0x03, 1},
        {"the empty-line code", B(0x87), 0, 0x03, 0},
        {"the column code in columns for an inserted kind", W(0x0ED3), 1, 0x03, 1},
        {"the column code without columns", W(0x0ED3), 0, 0x03, 0},
        {"the column code for a kind not inserted", W(0x0ED3), 1, 0x01, 0},
        {"the end of the text", {}, 0, 0x03, 0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        Make({Ch("z"), r.after}, 1);
        g_fmt.iColumn = r.iColumn;
        BYTE bKind = r.bKind;
        EXPECT_EQ(FmtNextIsNotSetting(&bKind), r.result);
        // An answer of 1 also clears bit 0x02, so kind 0x03 comes back as 0x01; an answer of 0
        // leaves the kind untouched.
        EXPECT_EQ(bKind, r.result == 1 ? BYTE(r.bKind & ~0x02) : r.bKind);
        EXPECT_EQ(Cursor(), 1u);
    }
    // The code after the cursor is a setting, which gave 0 in the table above, so the 1 here can
    // come only from the display attribute.
    Make({Ch("z"), W(0x01D1)}, 1);
    g_fmt.bDisplayAttr = 0x10;
    BYTE bKind = 3;
    EXPECT_EQ(FmtNextIsNotSetting(&bKind), 1) << "display-attribute bit 0x10 answers at once";
}

// The tab code a line asks for at its width: the plain tab without a stop after the width, else
// the first following stop's kind in the high bits and the dot-leader form for kind bit 0x10.
TEST_F(BreakUtil, TabKindAtTheLineWidth)
{
    struct Row {
        const char* name;
        WORD lineWidth;
        BYTE bKind, bSubgroup;
    };
    // A stop must lie strictly beyond the width: at 1200 the stop at 1200 is passed over and 2400
    // is used. The low two bits of its kind move up by six and are added to 0x11, or to 0x13 with
    // a leader, so kind 0x12 gives 0x80 + 0x13 = 0x93.
    const Row rows[] = {
        {"before the first stop: a left stop", 100, 0x00, 0x11},
        {"on a stop: the next, a centre stop", 1200, 0x01, 0x51},
        {"a right stop with a leader", 2400, 0x12, 0x93},
        {"a decimal stop", 3600, 0x03, 0xD1},
        {"past the last stop", 5000, 0x00, 0x11},
    };
    FMTSTATE& f = g_fmt;
    const SHORT stops[] = {1200, 2400, 3600, 4800};
    const BYTE kinds[] = {0x00, 0x01, 0x12, 0x03};
    for (size_t i = 0; i < std::size(stops); ++i) {
        f.tabStops[i] = stops[i];
        f.tabKinds[i] = kinds[i];
    }
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        f.lineWidth = r.lineWidth;
        // 0xEE matches no expected kind, so the row past the last stop proves that 0 is really
        // written there.
        BYTE bKind = 0xEE;
        WORD wCode = 0;
        EXPECT_EQ(FmtTabKindAt(&bKind, &wCode), r.bSubgroup);
        EXPECT_EQ(bKind, r.bKind);
        EXPECT_EQ(wCode, EngMakeCodeWord(0xE0, r.bSubgroup));
    }
}

// A nested run is skipped up to the first text or code 0x8C after it, marker runs whole (text
// inside them included); the nesting counter comes back.
TEST_F(BreakUtil, SkipNestedRunStopsAtTextOrTheRunEnd)
{
    const BYTES setting = W(0x01D1);
    struct Row {
        const char* name;
        BYTES after;
        DWORD dwLength;
    };
    // In the first row the length is 1 for 0x88, 5 + 1 + 5 for the marker run, and the setting
    // code. The closing 0x8C is not included, so the cursor stops in front of it.
    const Row rows[] = {
        {"up to the run end", Txt({B(0x88), Br(0, 7), Ch("a"), Br(1, 7), setting, B(0x8C), Ch("x")}),
         DWORD(1 + 11 + setting.size())},
        {"up to text", Txt({B(0x88), Ch("a")}), 1},
        {"to the end of the text", Txt({B(0x88), setting}), DWORD(1 + setting.size())},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        Make({Ch("z"), r.after}, 1);
        // A nonzero start value tells a restored counter from one that was merely cleared.
        g_eng.cNestCounter = 2;
        DWORD dw = 0;
        FmtSkipNestedRun(&dw);
        EXPECT_EQ(dw, r.dwLength);
        EXPECT_EQ(Cursor(), 1 + r.dwLength);
        EXPECT_EQ(g_eng.cNestCounter, 2);
    }
}

// The count code after the cursor takes the count and the value into its first three data bytes
// (lengthened when shorter, the rest of its data and its saved area kept) and, unless the value
// has bit 0x01, that many plain codes 0xE0/0x01 after it; the cursor stays before it.
TEST_F(BreakUtil, CountCodeTakesTheCountAndItsPlainCodes)
{
    const BYTES plain = V(0xE0, 0x01);
    struct Row {
        const char* name;
        BYTES code;
        BYTE bCount;
        WORD wValue;
        BYTES result;
    };
    // The data bytes are the count, then the value with its low byte first: 0x1235 is stored as 35
    // 12, and its bit 0x01 suppresses the plain codes. Value 0x0100 has that bit clear despite its
    // high byte, so one plain code follows. Subgroup 0x01 is accepted as a count code as well as
    // 0x11.
    const Row rows[] = {
        {"a code without data grows its three bytes", V(0xE0, 0x11), 2, 0x0000,
         Txt({V(0xE0, 0x11, 0, {2, 0, 0}), plain, plain})},
        {"value bit 0x01 writes no codes", V(0xE0, 0x11, 0, {9, 9, 9}), 3, 0x1235, V(0xE0, 0x11, 0, {3, 0x35, 0x12})},
        {"a count of 0 writes no codes", V(0xE0, 0x01, 0, {5, 0, 0}), 0, 0x0000, V(0xE0, 0x01, 0, {0, 0, 0})},
        {"longer data and the saved area are kept", WS(0x11E0, {0xAA, 0xBB}, 0x01, {9, 9, 9, 7, 7}), 1, 0x0100,
         Txt({WS(0x11E0, {0xAA, 0xBB}, 0x01, {1, 0x00, 0x01, 7, 7}), plain})},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        Make({Ch("a"), r.code, Ch("b")}, 1);
        EXPECT_EQ(FmtSetE0Count(r.bCount, r.wValue), 0);
        EXPECT_EQ(Text(), Txt({Ch("a"), r.result, Ch("b")}));
        EXPECT_EQ(Cursor(), 1u);
        EXPECT_NE(g_eng.doc.bFmtFlags & kEngFmtReformat, 0);
    }
    // No count code after the cursor: nothing changes.
    for (const BYTES& after : {W(0x01D1), Ch("b"), BYTES{}}) {
        Make({Ch("a"), after}, 1);
        EXPECT_EQ(FmtSetE0Count(2, 0), 1);
        EXPECT_EQ(Text(), Txt({Ch("a"), after}));
        // A refused call must not ask for a reformat either.
        EXPECT_EQ(g_eng.doc.bFmtFlags & kEngFmtReformat, 0);
    }
}

// The codes before the count code are counted from the last style code 0x06DD on (a marker run
// as one code); the pending run is emptied first and the cursor comes back.
TEST_F(BreakUtil, CountRunCountsTheCodesBeforeTheCountCode)
{
    const BYTES plain = V(0xE0, 0x01);
    const BYTES style = W(0x06DD, 0x82);
    const BYTES run = Txt({Br(0, 7), Ch("ab"), Br(1, 7)});
    struct Row {
        const char* name;
        BYTES before;
        BYTES result;
    };
    // In the style row both 0x88 codes ahead of the style code drop out, leaving a count of 1. The
    // value written is 0, so as many plain codes as were counted follow the count code.
    const Row rows[] = {
        {"none", {}, V(0xE0, 0x11, 0, {0, 0, 0})},
        {"two codes", Txt({B(0x88), W(0x01D1)}), Txt({V(0xE0, 0x11, 0, {2, 0, 0}), plain, plain})},
        {"from the last style code on", Txt({B(0x88), B(0x88), style, Ch("c")}), Txt({V(0xE0, 0x11, 0, {1, 0, 0}), plain})},
        {"a marker run counts once", Txt({run, B(0x88)}), Txt({V(0xE0, 0x11, 0, {2, 0, 0}), plain, plain})},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        Make({Ch("a"), r.before, V(0xE0, 0x11), Ch("b")}, 1);
        // The pending run is given contents here so that the zeros checked below, including the
        // stored widths, must come from the call.
        g_dsp.runLen = 4;
        g_dsp.runWidthCount = 2;
        g_dsp.runWidths[0] = g_dsp.runWidths[1] = 300;
        EXPECT_EQ(FmtCountE0Run(), 0);
        EXPECT_EQ(Text(), Txt({Ch("a"), r.before, r.result, Ch("b")}));
        EXPECT_EQ(Cursor(), 1u);
        EXPECT_EQ(g_dsp.runLen, 0);
        EXPECT_EQ(g_dsp.runWidthCount, 0);
        EXPECT_EQ(g_dsp.runWidths[1], 0);
    }
    Make({Ch("a"), B(0x88), Ch("b")}, 1);
    EXPECT_EQ(FmtCountE0Run(), 1) << "no count code before the end of the text";
    EXPECT_EQ(Text(), Txt({Ch("a"), B(0x88), Ch("b")}));
    EXPECT_EQ(Cursor(), 1u);
}

// A style code goes in through the code image writer with its closing partner after it; with
// the option bit, an empty style resets the count code after the cursor instead.
TEST_F(BreakUtil, DdCodeInsertOrCountReset)
{
    struct Row {
        const char* name;
        WORD wNumber;
        BYTE bType;
        BYTE bOptions;
        bool fReset;
    };
    // The reset needs number 0, type 0xFF and option bit 0x04 together; types 1 and 3 still insert
    // with the option set.
    const Row rows[] = {
        {"no style with the option resets the count", 0, 0xFF, 0x04, true},
        {"no style without the option inserts", 0, 0xFF, 0x00, false},
        {"a style with the option inserts", 0, 1, 0x04, false},
        {"type 3 with the option inserts", 0, 3, 0x04, false},
    };
    // The data starts nonzero in count and value, so a reset shows in both.
    const BYTES count = V(0xE0, 0x11, 0, {3, 1, 0});
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        Make({Ch("a"), count}, 1);
        g_fmt.bFmtOptions = r.bOptions;
        EXPECT_EQ(FmtInsertDdCode(r.wNumber, 0, r.bType, 0x0102), 0);
        const FMTDDDATA dd = FmtBuildDdData(r.wNumber, 0, r.bType, 0x0102);
        // The closing code uses the subgroup after the opening one, for example 10 and 11 for type
        // 1, and both go in ahead of the untouched count code. The opening code is built with the
        // same helpers the data test checks, so this case is about placement and the partner.
        const BYTES expected = r.fReset ? Txt({Ch("a"), V(0xE0, 0x11, 0, {0, 0, 0})})
                                        : Txt({Ch("a"), FmtDdCodeMake(dd), V(0xDD, BYTE(dd.bSubgroup + 1), 0x03), count});
        EXPECT_EQ(Text(), expected);
        EXPECT_EQ(Cursor(), 1u);
    }
}
