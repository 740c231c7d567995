// tabs_test.cpp: the tab, indent and alignment commands, the tab-set commands with their state
// functions, the keys that lead to them and the indents over a selection's paragraphs.
#include "commands/seltest.h"
#include "boxes/model/boxlist.h"
#include "docwnd/docchange.h"

#include "boxes/seams.h"
#include "codes/collectseams.h"
#include "format/interp/alignlayout.h"
#include "commands/tabs.h"
#include "format/breaks/linemeasure.h"
#include "commands/tabseams.h"
#include "core/exec.h"
#include "core/tokdispatch.h"
#include "engine/docoptions.h"
#include "support/boxcounts.h"
#include "support/seamcalls.h"
#include "sgml/seams.h"

#include <algorithm>
#include <vector>

namespace {

constexpr BYTE kHardReturn = 0xCC;

class Tabs : public Selection {
protected:
    void SetUp() override
    {
        Selection::SetUp();
        g_edtTabSeams = EDTTABSEAMS{};
        BoxLists().wCurrentBox = 0;
        FMTSTATE& f = g_fmt;
        // The fixture has no page: the paragraph limits are kept as set here.
        f.fmtMode |= kFmtModeKeepParaLimits;
        f.wParaLeft = f.wLimitLeft = 0;
        f.wParaRight = f.wLimitRight = 9600;
        f.tabRelative = 1;
        Stops({1200, 2400});
        EngSeamCallsClear();
    }
    void TearDown() override
    {
        g_edtTabSeams = EDTTABSEAMS{};
        BoxLists().wCurrentBox = 0;
        g_sgcSeams.fEditingActive = FALSE;
        g_sgcSeams.fNewElementHere = FALSE;
        Selection::TearDown();
    }
    static void Stops(std::initializer_list<SHORT> stops, BYTE bKind = 0)
    {
        g_fmt.tabStops.fill(-1);
        g_fmt.tabKinds.fill(0);
        UINT i = 0;
        for (SHORT s : stops) {
            g_fmt.tabKinds[i] = bKind;
            g_fmt.tabStops[i++] = s;
        }
    }
    static BYTES Align(BYTE bSub) { return V(0xE0, bSub); }
    // The text with every variable-length code reduced to its group and subgroup: the formatter
    // gives alignment and tab-set codes areas of its own once it lays their line out.
    BYTES Skeleton() const
    {
        const BYTES t = InsTest::Text();
        BYTES v;
        for (size_t i = 0; i < t.size();) {
            const BYTE b = t[i];
            if (b >= 0xD0 && b <= 0xEF && i + 4 <= t.size()) {
                v.push_back(b);
                v.push_back(t[i + 1]);
                const size_t cb = t[i + 2] | (t[i + 3] << 8);
                i += cb > 0 ? cb : 1;
                continue;
            }
            v.push_back(b);
            ++i;
        }
        return v;
    }
    static int Run(int (*pfn)(CQMToken*), WORD wNumber, std::initializer_list<LONG> params = {})
    {
        CQMToken tok(wNumber);
        (void)tok.SetParamCount(UINT(params.size()));
        UINT i = 0;
        for (LONG l : params)
            (void)tok.SetParamInteger(i++, l);
        return pfn(&tok);
    }
    // A token of measures and integers: odd cells measures when bPairs, as TabSet takes them.
    static void TabSetToken(CQMToken& tok, std::initializer_list<LONG> cells)
    {
        ASSERT_TRUE(tok.SetParamCount(UINT(cells.size())));
        UINT i = 0;
        for (LONG l : cells) {
            if (i % 2 == 1)
                tok.SetParamMeasure(i, l);
            else
                tok.SetParamInteger(i, l);
            ++i;
        }
    }
    static BYTES TabSetCode(BYTE bOrigin, WORD wMargin, std::vector<std::pair<BYTE, WORD>> entries)
    {
        BYTES d{bOrigin, BYTE(wMargin), BYTE(wMargin >> 8), BYTE(entries.size())};
        for (const auto& [k, v] : entries) {
            d.push_back(k);
            d.push_back(BYTE(v));
            d.push_back(BYTE(v >> 8));
        }
        return W(0x04D3, 0, d);
    }
};

TEST_F(Tabs, ATabNeedsAStopBeforeTheRightMargin)
{
    Make({Ch("ab")}, 0);
    g_fmt.lineWidth = 2500;   // past the last stop
    EXPECT_EQ(Run(CmdTab, 0x0050), 0);
    ExpectText({Ch("ab")});
    EXPECT_EQ(EngSeamLastValue("PrfProcessTypedWord"), -1);

    g_fmt.lineWidth = 600;
    EXPECT_EQ(Run(CmdTab, 0x0050), 0);
    ExpectText({Align(0x11), Ch("ab")});
    EXPECT_EQ(EngSeamLastValue("PrfProcessTypedWord"), 2);

    Make({Ch("ab")}, 0);
    g_edtTabSeams.bPositionState = 0x01;
    EXPECT_EQ(Run(CmdTab, 0x0050), 0);
    EXPECT_EQ(EngSeamLastValue("PrfProcessTypedWord"), 6);
}

TEST_F(Tabs, ATabOverASelectionWithAWordIndentsItsParagraph)
{
    Stops({1200, 2400, 3600, 4800, 6000, 7200, 8400});
    Text({Ch("abc")}, 0);
    ASSERT_EQ(Send(0x0003, {1}), 0);
    ExtendTo(2);
    EXPECT_EQ(Run(CmdTab, 0x0050), 0);
    EXPECT_EQ(Skeleton(), (BYTES{0xE0, 0x11, 'a', 'b', 'c'})) << "the text stays";
    EXPECT_NE(g_eng.doc.wSelection, 0);
}

TEST_F(Tabs, TabForcedPassesTheFormatAsYouGoRule)
{
    g_edtTabSeams.wTypingOptions = 0x80;
    g_eng.bAutoFlags1 = kEngAuto1TabsIndent;
    std::fill(std::begin(g_eng.aTabStops), std::end(g_eng.aTabStops), ENGTABSTOP{0xFFFF, 0, 0});
    g_eng.aTabStops[0] = ENGTABSTOP{600, 0, 0};
    Make({Ch("ab")}, 0);
    EXPECT_EQ(Run(CmdTabForced, 0x03D5), 0);
    ExpectText({Align(0x11), Ch("ab")});
    EXPECT_EQ(g_edtTabSeams.wTypingOptions, 0x80) << "the option comes back";
    Make({Ch("ab")}, 0);
    EXPECT_EQ(Run(CmdTab, 0x0050), 0);
    ExpectText({Align(0x30), Ch("ab")});   // the rule made the tab an indent
    g_eng.bAutoFlags1 = 0;
    std::fill(std::begin(g_eng.aTabStops), std::end(g_eng.aTabStops), ENGTABSTOP{});
}

TEST_F(Tabs, CenterChoosesItsKindAndASecondOneTogglesTheLeader)
{
    Make({Ch("ab")}, 0);
    EXPECT_EQ(Run(CmdCenter, 0x0054), 0);
    EXPECT_EQ(Skeleton(), (BYTES{0xE0, 0x40, 'a', 'b'}));

    // After a tab code, away from the margin: the centre is on the position.
    Make({Align(0x11), Ch("ab")}, 0);
    (void)FmtCodeAdvance();
    g_fmt.lineWidth = 1200;
    EXPECT_EQ(Run(CmdCenter, 0x0054), 0);
    EXPECT_EQ(Skeleton(), (BYTES{0xE0, 0x11, 0xE0, 0x48, 'a', 'b'}));

    // After two soft spaces too; after one it is a centre between the margins.
    Make({Ch("x"), B(0x80), B(0x80), Ch("ab")}, 3);
    g_fmt.lineWidth = 1200;
    EXPECT_EQ(Run(CmdCenter, 0x0054), 0);
    EXPECT_EQ(Skeleton(), (BYTES{'x', 0x80, 0x80, 0xE0, 0x48, 'a', 'b'}));
    Make({Ch("x"), B(0x80), Ch("ab")}, 2);
    g_fmt.lineWidth = 1200;
    EXPECT_EQ(Run(CmdCenter, 0x0054), 0);
    EXPECT_EQ(Skeleton(), (BYTES{'x', 0x80, 0xE0, 0x40, 'a', 'b'}));

    // On a line already centred the code before gets its dot leader.
    Make({Align(0x40), Ch("ab")}, 10);
    g_fmt.alignState = 0x40;
    EXPECT_EQ(Run(CmdCenter, 0x0054), 0);
    EXPECT_EQ(Skeleton(), (BYTES{0xE0, 0x42, 'a', 'b'}));

    Make({Align(0x82), Ch("ab")}, 10);
    g_fmt.alignState = 0x80;
    EXPECT_EQ(Run(CmdFlushRight, 0x0053), 0);
    EXPECT_EQ(Skeleton(), (BYTES{0xE0, 0x80, 'a', 'b'})) << "the leader goes again";

    // A centred paragraph lets no alignment code count: nothing is toggled.
    Make({Align(0x40), Ch("ab")}, 10);
    g_fmt.alignState = 0x40;
    g_fmt.justifyKind = 2;
    EXPECT_EQ(Run(CmdCenter, 0x0054), 0);
    EXPECT_EQ(Skeleton(), (BYTES{0xE0, 0x40, 'a', 'b'}));
}

TEST_F(Tabs, AlignmentsOverASelectionSetTheJustification)
{
    Text({Ch("abc")}, 0);
    ASSERT_EQ(Send(0x0003, {1}), 0);
    ExtendTo(2);
    EXPECT_EQ(Run(CmdFlushRight, 0x0053), 0);
    const BYTES t = InsTest::Text();
    const BYTES code = W(0x05D3, 0, {3});
    EXPECT_NE(std::search(t.begin(), t.end(), code.begin(), code.end()), t.end()) << "right justification";
    EXPECT_EQ(std::search(t.begin(), t.end(), Align(0x80).begin(), Align(0x80).end()), t.end());
}

TEST_F(Tabs, HardTabsAndTheirDotKeys)
{
    struct ROW {
        const char* name;
        WORD wNumber;
        int (*pfn)(CQMToken*);
        std::initializer_list<LONG> params;
        BYTE bSub;
    } rows[] = {
        {"TabLeft", 0x0280, CmdHardTab, {0}, 0x10},
        {"TabRight with a leader", 0x0281, CmdHardTab, {1}, 0x92},
        {"TabCenter", 0x0282, CmdHardTab, {}, 0x50},
        {"TabDecimalDot", 0x84F4, CmdTabDotKey, {}, 0xD2},
        {"TabCenterDot", 0x84F5, CmdTabDotKey, {}, 0x52},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        Make({Ch("ab")}, 0);
        (void)Run(row.pfn, row.wNumber, row.params);
        ExpectText({Align(row.bSub), Ch("ab")});
    }
}

TEST_F(Tabs, TabSetCompressesRunsAndKeepsFortyStops)
{
    g_fmt.settings.wMarginLeft = 1200;
    Make({Ch("ab")}, 1);
    CQMToken tok(0x00A0);
    TabSetToken(tok, {0, 1200, 0, 1800, 0, 2400, 0, 3000, 0});
    EXPECT_EQ(TokExecProductCommand(&tok), kExecDone);
    // The formatter has since kept the set it replaced behind the data: compare the data.
    const BYTES t = InsTest::Text();
    const BYTES want = TabSetCode(0, 1200, {{0, 1200}, {0x83, 600}});
    ASSERT_GE(t.size(), want.size());
    EXPECT_EQ(BYTES(t.begin() + 4, t.begin() + 7 + 10), BYTES(want.begin() + 4, want.begin() + 7 + 10)) << "the data";

    Make({Ch("ab")}, 0);
    CQMToken two(0x00A0);
    TabSetToken(two, {1, 1200, 2, 1800, 2});
    EXPECT_EQ(CmdTabSet(&two), 0);
    ExpectText({TabSetCode(1, 1200, {{2, 1200}, {2, 1800}}), Ch("ab")});

    // More stops than the formatter keeps: the code holds 40, its count says 40.
    std::vector<EDTTABSTOP> many;
    for (WORD w = 100; many.size() < 45; w = WORD(w + 100 + many.size()))
        many.push_back({w, 0});
    BYTE ab[5 + 3 * kEdtTabSetMaxStops];
    const UINT cb = EdtTabSetData(0, 0, many.data(), UINT(many.size()), true, ab);
    EXPECT_EQ(ab[4], 40);
    EXPECT_EQ(cb, 5u + 3 * 40);
}

TEST_F(Tabs, TheStateFunctionsNameTheBadParameter)
{
    struct ROW {
        const char* name;
        int (*pfn)(CQMToken*);
        std::vector<char> kinds;   // 'i' integer, 'm' measure
        std::vector<LONG> values;
        int iState;
    } rows[] = {
        {"TabSet with nothing", EdtTabSetState, {}, {}, 0},
        {"TabSet with the origin alone", EdtTabSetState, {'i'}, {1}, 0},
        {"TabSet with exactly two", EdtTabSetState, {'i', 'm'}, {0, 1200}, 1},
        {"TabSet with a bad origin", EdtTabSetState, {'i', 'm', 'i'}, {2, 1200, 0}, 1},
        {"TabSet with a bad position", EdtTabSetState, {'i', 'i', 'i'}, {0, 1200, 0}, 2},
        {"TabSet with a bad type", EdtTabSetState, {'i', 'm', 'i'}, {0, 1200, 5}, 3},
        {"TabSet with a dotted type", EdtTabSetState, {'i', 'm', 'i', 'm', 'i'}, {0, 1200, 19, 2400, 20}, 5},
        {"TabAdd", EdtTabAddState, {'m', 'i'}, {1200, 16}, 0},
        {"TabAdd with one", EdtTabAddState, {'m'}, {1200}, 1},
        {"TabAdd with a bad type", EdtTabAddState, {'m', 'i'}, {1200, 4}, 2},
        {"TabAdd with a bad spacing", EdtTabAddState, {'m', 'i', 'i'}, {1200, 0, 5}, 3},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        CQMToken tok(0x00A0);
        if (!row.kinds.empty()) {
            ASSERT_TRUE(tok.SetParamCount(UINT(row.kinds.size())));
        }
        for (UINT i = 0; i < row.kinds.size(); ++i) {
            if (row.kinds[i] == 'm')
                tok.SetParamMeasure(i, row.values[i]);
            else
                tok.SetParamInteger(i, row.values[i]);
        }
        EXPECT_EQ(row.pfn(&tok), row.iState);
    }
}

TEST_F(Tabs, TabAddAndTabDeleteWritePlainStops)
{
    Make({Ch("ab")}, 0);
    CQMToken add(0x00A1);
    ASSERT_TRUE(add.SetParamCount(2));
    add.SetParamMeasure(0, 1206);
    add.SetParamInteger(1, 0);
    EXPECT_EQ(CmdTabAdd(&add), 0);
    ExpectText({TabSetCode(0, 0, {{0, 1206}, {0, 2400}}), Ch("ab")});   // "6/1200 inch apart: replaced"

    Stops({1200, 4800});
    Make({Ch("ab")}, 0);
    CQMToken spaced(0x00A1);
    ASSERT_TRUE(spaced.SetParamCount(3));
    spaced.SetParamMeasure(0, 2400);
    spaced.SetParamInteger(1, 2);
    spaced.SetParamMeasure(2, 1000);
    EXPECT_EQ(CmdTabAdd(&spaced), 0);
    ExpectText({TabSetCode(0, 0, {{0, 1200}, {2, 2400}, {2, 3400}, {2, 4400}, {0, 4800}}), Ch("ab")});

    Stops({1200, 2400});
    Make({Ch("ab")}, 0);
    CQMToken del(0x00A2);
    ASSERT_TRUE(del.SetParamCount(1));
    del.SetParamMeasure(0, 3000);
    EXPECT_EQ(CmdTabDelete(&del), 0);
    ExpectText({TabSetCode(0, 0, {{0, 1200}, {0, 2400}}), Ch("ab")});   // "no stop near: the same stops"

    Make({Ch("ab")}, 0);
    del.SetParamMeasure(0, 2410);
    EXPECT_EQ(CmdTabDelete(&del), 0);
    ExpectText({TabSetCode(0, 0, {{0, 1200}}), Ch("ab")});
}

TEST_F(Tabs, TabClearAllSendsTheOriginAlone)
{
    // The bytes are read as the commands leave them: no undo step opens, so nothing is kept or
    // bracketed for undo (a command sent through the executor would open one).
    g_eng.wChangeGroup |= kEngChangeGroupKeep;
    struct CKeepOff {
        ~CKeepOff() { g_eng.wChangeGroup &= WORD(~kEngChangeGroupKeep); }
    } keepOff;
    Make({Ch("ab")}, 0);
    g_fmt.tabRelative = 1;
    g_fmt.settings.wMarginLeft = 0;
    DOCSTATE* hDoc = g_eng.hDocCurrent;
    g_eng.hDocCurrent = nullptr;
    EXPECT_EQ(Run(CmdTabClearAll, 0x8196), kTokFailed);
    ExpectText({Ch("ab")});
    g_eng.hDocCurrent = &g_eng.doc;
    EXPECT_EQ(Run(CmdTabClearAll, 0x8196), 0);
    const BYTES t = InsTest::Text();
    const BYTES want = TabSetCode(1, 0, {});
    ASSERT_GE(t.size(), 11u);
    EXPECT_EQ(BYTES(t.begin(), t.begin() + 11), BYTES(want.begin(), want.begin() + 11)) << "TabSet (1): no stops";
    g_eng.hDocCurrent = hDoc;
}

TEST_F(Tabs, TabKeysStepThroughBoxesWhileOneIsEdited)
{
    ASSERT_NE(TestBoxesInDocument(4), 0u);
    BoxLists().wCurrentBox = 1;
    EXPECT_EQ(Run(CmdShiftTabKey, 0x8197), 0);
    EXPECT_EQ(EngSeamLastValue("GfxSelectBoxByNumber"), 4);
    EXPECT_EQ(Run(CmdTabKey, 0x8195), 0);
    EXPECT_EQ(EngSeamLastValue("GfxSelectBoxByNumber"), 1);
    EXPECT_EQ(Run(CmdShiftTabKey, 0x8197), 0);
    EXPECT_EQ(Run(CmdShiftTabKey, 0x8197), 0);
    EXPECT_EQ(EngSeamLastValue("GfxSelectBoxByNumber"), 3);
}

TEST_F(Tabs, IndentGoesIntoEveryParagraphAfterItsStartCodes)
{
    // The fixture lays out no line ends: the running x grows over the paragraphs.
    Stops({1200, 2400, 3600, 4800, 6000, 7200, 8400});
    const BYTES margin = W(0x00D2, 0, {0xB0, 0x04});
    Text({Ch("ab"), B(kHardReturn), margin, Ch("cd"), B(kHardReturn), Ch("ef")}, 0);
    const DWORD dwEnd = DWORD(Txt({Ch("ab"), B(kHardReturn), margin, Ch("cd"), B(kHardReturn), Ch("e")}).size());
    ASSERT_EQ(Send(0x0003, {1}), 0);
    ExtendTo(dwEnd);
    EXPECT_EQ(Run(CmdIndent, 0x0051), 0);
    EXPECT_EQ(Skeleton(), (BYTES{0xE0, 0x30, 'a', 'b', kHardReturn, 0xD2, 0x00, 0xE0, 0x30, 'c', 'd', kHardReturn,
                                 0xE0, 0x30, 'e', 'f'}));
    EXPECT_NE(g_eng.doc.wSelection, 0) << "the selection is made again";

    // The back tab over the selection takes the first indent of each paragraph away again.
    EXPECT_EQ(Run(CmdBackTab, 0x00A6), 0);
    EXPECT_EQ(Skeleton(), (BYTES{'a', 'b', kHardReturn, 0xD2, 0x00, 'c', 'd', kHardReturn, 'e', 'f'}));
}

TEST_F(Tabs, TheBackTabKeepsALeadingTabTheTextDoesNotDependOn)
{
    // Without stops no tab moves the text: the formatter marks each as having no effect.
    Stops({});
    const BYTES idle = V(0xE0, 0x11, kFmtAlignNoEffect);
    const struct {
        const char* name;
        std::vector<BYTES> para;
        BYTES want;
    } rows[] = {
        {"a leading tab alone stays", {idle, Ch("ab")}, {0xE0, 0x11, 'a', 'b'}},
        {"a leading tab before an indent goes", {idle, Align(0x30), Ch("ab")}, {0xE0, 0x30, 'a', 'b'}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        BYTES para;
        for (const BYTES& b : row.para)
            para.insert(para.end(), b.begin(), b.end());
        Text({para, B(kHardReturn), Ch("z")}, 0);
        ASSERT_EQ(Send(0x0003, {1}), 0);
        ExtendTo(DWORD(para.size()));
        EdtOutdentSelection();
        BYTES want = row.want;
        want.push_back(kHardReturn);
        want.push_back('z');
        EXPECT_EQ(Skeleton(), want);
    }

    // One stop: the first tab moves the text to it and goes; the second, with no stop left,
    // has no effect and stays.
    Stops({1200});
    const BYTES two = Txt({Align(0x11), Align(0x11), Ch("ab")});
    Text({two, B(kHardReturn), Ch("z")}, 0);
    ASSERT_EQ(Send(0x0003, {1}), 0);
    ExtendTo(DWORD(two.size()));
    EdtOutdentSelection();
    EXPECT_EQ(Skeleton(), (BYTES{0xE0, 0x11, 'a', 'b', kHardReturn, 'z'}));
    EXPECT_NE(InsTest::Text().at(4) & kFmtAlignNoEffect, 0) << "the formatter marked the one that stays";
}

TEST_F(Tabs, TabSetGoesToACollectedFormatAsItStands)
{
    STYCOLLECTCONTEXT ctx{};
    g_fmt.settings.wMarginLeft = 1200;
    const BYTES margin = W(0x00D2, 0, {0xB0, 0x04});
    CQMToken tok(0x00A0);
    TabSetToken(tok, {0, 1200, 0});
    for (int iCollect = 0; iCollect < 2; ++iCollect) {
        SCOPED_TRACE(iCollect != 0 ? "collecting" : "in the text");
        Text({margin, Ch("a"), Ch("b")}, 2);
        g_pStyCollectContext = iCollect != 0 ? &ctx : nullptr;
        EXPECT_EQ(CmdTabSet(&tok), 0);
        g_pStyCollectContext = nullptr;
        // Outside a collection the set goes after the paragraph's start codes; a collected
        // format takes it as the engine inserts it, without that walk.
        const BYTES want = iCollect == 0 ? BYTES{0xD2, 0x00, 0xD3, 0x04, 'a', 'b'}
                                         : BYTES{0xD3, 0x04, 0xD2, 0x00, 'a', 'b'};
        EXPECT_EQ(Skeleton(), want);
    }
}

TEST_F(Tabs, TheHangingIndentRunsIndentAndBackTabWithQuickIndentOff)
{
    g_edtTabSeams.fQuickIndent = TRUE;
    Make({Ch("ab")}, 0);
    EngSeamCallsClear();
    EXPECT_EQ(Run(CmdParagraphHangingIndent, 0x8193), 0);
    // Both codes went in at the insertion point (this fixture keeps the cursor before each).
    const BYTES k = Skeleton();
    const BYTES indent = {0xE0, 0x30};
    const BYTES back = {0xE0, 0x00};
    EXPECT_NE(std::search(k.begin(), k.end(), indent.begin(), indent.end()), k.end()) << "the indent";
    EXPECT_NE(std::search(k.begin(), k.end(), back.begin(), back.end()), k.end()) << "the back tab";
    EXPECT_EQ(k.size(), 6u);
    EXPECT_EQ(g_edtTabSeams.fQuickIndent, TRUE) << "QuickIndent is put back";
    const std::vector<SEAMCALL>& calls = EngSeamCalls();
    ASSERT_FALSE(calls.empty());
    EXPECT_STREQ(calls.front().pszName, "VuvuvIvovevoQuickIndentSet");
    EXPECT_EQ(calls.front().lValue, FALSE);
}

TEST_F(Tabs, EnterKeyStartsAnElementWhereTheModelAcceptsOne)
{
    g_sgcSeams.fEditingActive = TRUE;
    g_sgcSeams.fNewElementHere = TRUE;
    Make({Ch("ab")}, 0);
    (void)Run(CmdEnterKey, 0x8199);
    EXPECT_EQ(EngSeamLastValue("SgmNewElementHere"), 0) << "the element model was asked";
    g_sgcSeams.fEditingActive = FALSE;
    EngSeamCallsClear();
    (void)Run(CmdEnterKey, 0x8199);
    EXPECT_EQ(EngSeamLastValue("SgmNewElementHere"), -1) << "outside SGML editing nobody asks";
}

TEST_F(Tabs, EnvTabSettingsAnswersTheStops)
{
    g_fmt.tabRelative = 1;
    g_fmt.tabBase = 300;
    Stops({1200, 2400}, 0x12);
    int n = 0;
    TOKENPARAM* p = EnvTabSettings(0x4032, nullptr, 0, &n);
    ASSERT_NE(p, nullptr);
    ASSERT_EQ(n, 7);
    EXPECT_EQ(p[0].GetValue(), 1);
    EXPECT_EQ(p[1].GetValue(), 300);
    EXPECT_EQ(p[2].GetValue(), 2);
    EXPECT_EQ(p[3].GetValue(), 1200);
    EXPECT_EQ(p[4].GetValue(), 0x12);
    EXPECT_EQ(p[5].GetValue(), 2400);
    (void)EngParamArrayFree(p);
}

// The tab set goes in after the paragraph's start codes but never inside a pair of codes that
// opens there (an attribute run here): after the pair when a start code stands inside it, before
// the pair when it is still open where the text begins. One fixture per case: the engine keeps
// setting state from one insertion to the next.
struct TABSETPAIRROW {
    const char* pszName;
    std::vector<BYTES> before;
    std::vector<BYTES> after;   // the skeleton after TabSet
};

BYTES Joined(const std::vector<BYTES>& parts)
{
    BYTES v;
    for (const BYTES& p : parts)
        v.insert(v.end(), p.begin(), p.end());
    return v;
}

void PrintTo(const TABSETPAIRROW& row, std::ostream* pOut)
{
    *pOut << row.pszName;
}

class TabSetPairs : public Tabs, public ::testing::WithParamInterface<TABSETPAIRROW> {};

TEST_P(TabSetPairs, TabSetKeepsOutOfTheCodePairsThatStartTheParagraph)
{
    const TABSETPAIRROW& row = GetParam();
    g_fmt.settings.wMarginLeft = 1200;
    const BYTES text = Joined(row.before);
    Make({text}, 0);
    // The insertion point between "a" and "b".
    MoveTo(DWORD(std::find(text.begin(), text.end(), BYTE('a')) - text.begin()) + 1);
    CQMToken tok(0x00A0);
    TabSetToken(tok, {0, 1200, 0});
    EXPECT_EQ(CmdTabSet(&tok), 0);
    EXPECT_EQ(Skeleton(), Joined(row.after));
}

const BYTES kPairMargin = W(0x00D2, 0, {0xB0, 0x04});
const BYTES kPairMarginSkeleton = {0xD2, 0x00};
const BYTES kPairOn = F(kCodeAttrOn, {1});
const BYTES kPairOff = F(kCodeAttrOff, {1});
const BYTES kPairSet = {0xD3, 0x04};

INSTANTIATE_TEST_SUITE_P(
    Rows, TabSetPairs,
    ::testing::Values(
        TABSETPAIRROW{"NoPair", {kPairMargin, Ch("ab")}, {kPairMarginSkeleton, kPairSet, Ch("ab")}},
        TABSETPAIRROW{"StartCodeInsideAClosedPair",
                      {kPairOn, kPairMargin, kPairOff, Ch("ab")},
                      {kPairOn, kPairMarginSkeleton, kPairOff, kPairSet, Ch("ab")}},
        TABSETPAIRROW{"PairStillOpenAtTheText",
                      {kPairOn, kPairMargin, Ch("ab"), kPairOff},
                      {kPairSet, kPairOn, kPairMarginSkeleton, Ch("ab"), kPairOff}},
        TABSETPAIRROW{"NoStartCodeInsideThePair",
                      {kPairMargin, kPairOn, kPairOff, Ch("ab")},
                      {kPairMarginSkeleton, kPairSet, kPairOn, kPairOff, Ch("ab")}},
        TABSETPAIRROW{"AfterAHardReturn",
                      {Ch("x"), B(kHardReturn), kPairOn, kPairMargin, kPairOff, Ch("ab")},
                      {Ch("x"), B(kHardReturn), kPairOn, kPairMarginSkeleton, kPairOff, kPairSet, Ch("ab")}}),
    [](const ::testing::TestParamInfo<TABSETPAIRROW>& info) { return std::string(info.param.pszName); });

} // namespace
