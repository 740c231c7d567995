// styles_test.cpp: the style codes that open a style: outline levels, the packet check and the
// paragraph style left open.
#include "format/handlers/handlertest.h"
#include "codes/styletree.h"

#include "dialogs/21/stylecheckseams.h"
#include "engine/brackets.h"
#include "engine/pfxbuild.h"
#include "engine/pfxcache.h"
#include "engine/stylecodeseams.h"
#include "platform/maker/wds/wds.h"
#include "format/handlers/structstate.h"
#include "format/interp/interp.h"
#include "format/interp/outline.h"
#include "format/interp/styles.h"
#include "format/state/restore.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

class Styles : public HandlerTest {
protected:
    void SetUp() override
    {
        HandlerTest::SetUp();
        g_engStyleCode = ENGSTYLECODESEAMS{};
        EngSeamCallsClear();
    }
    void TearDown() override
    {
        g_engStyleCode = ENGSTYLECODESEAMS{};
        g_eng.doc.bProtectMode = 0;
        HandlerTest::TearDown();
    }
    static BYTES S(BYTE bSub, BYTE bLevel, WORD wPacket = 7)
    {
        VARCODEDEF def{0xDD, bSub, kVarFlagHasIds};
        def.pIds = &wPacket;
        def.nIds = 1;
        const BYTES data{0, 0, bLevel};
        def.pData = data.data();
        def.cbData = UINT(data.size());
        return EngVarCodeMake(def);
    }
};

TEST_F(Styles, AStyleWithAnOutlineLevelSavesTheNumbersAndAdvances)
{
    struct Row {
        const char* name;
        BYTE bSub;
        BYTE bLevel;
        size_t cbSaved;
        WORD wLevel3;
        int cPacketUse;
    } rows[] = {
        {"style on at level 3", 0x00, 3, kFmtOutlineSavedBytes, 1, 1},
        {"the second style on takes no packet", 0x0A, 3, kFmtOutlineSavedBytes, 1, 0},
        {"no outline level", 0x00, 16, 0, 0, 1},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        FmtStructStateReset();
        FmtOutlineNumbers()[0] = 2;
        EngSeamCallsClear();
        MakeAt({S(r.bSub, r.bLevel), Ch("x")});
        const int iAction = r.bSub == 0x00 ? FmtApplyStyleOn(0, nullptr, nullptr) : FmtApplyStyleOnA(0, nullptr, nullptr);
        EXPECT_EQ(iAction, ActMove);
        const BYTES saved = Saved();
        EXPECT_EQ(saved.size() >= kFmtOutlineSavedBytes, r.cbSaved != 0);
        if (r.cbSaved != 0) {
            EXPECT_EQ(FmtGetWord(saved.data()), 2) << "the numbers before it acted";
        }
        EXPECT_EQ(FmtOutlineNumbers()[3], r.wLevel3);
        EXPECT_EQ(g_fmtStruct.fOutlineLevel, r.cbSaved != 0 ? 1 : 0);
        EXPECT_EQ(SeamCount("EngStylePacketUse"), r.cPacketUse);
        // Stepped back over, the code gives the numbers back: walking back over a numbered
        // style and forward again numbers it as before.
        EXPECT_EQ(FmtRestoreCode(EngMakeCodeWord(0xDD, r.bSub)), 0);
        EXPECT_EQ(FmtOutlineNumbers()[0], 2);
        EXPECT_EQ(FmtOutlineNumbers()[3], 0);
        const int iAgain = r.bSub == 0x00 ? FmtApplyStyleOn(1, nullptr, nullptr) : FmtApplyStyleOnA(1, nullptr, nullptr);
        EXPECT_EQ(iAgain, ActMove);
        EXPECT_EQ(FmtOutlineNumbers()[3], r.wLevel3) << "the level advances once, as the first time";
    }
}

TEST_F(Styles, TheCheckCanEndOrRepairTheCode)
{
    struct Row {
        const char* name;
        int iCheck;
        int iRepair;
        BYTE bModeBefore;
        int iAction;
        BYTE bModeAfter;
    } rows[] = {
        {"the check ends it", 2, 0, 0x00, 2, 0x00},
        {"a repair that works goes on", 1, 0, 0x00, ActMove, 0x00},
        {"a failed repair re-reads the code", 1, 1, 0x20, ActInterpretNext, 0x60},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        g_engStyleCode.iCheck = r.iCheck;
        g_engStyleCode.iRepair = r.iRepair;
        g_eng.doc.bProtectMode = r.bModeBefore;
        MakeAt({S(0x00, 16), Ch("x")});
        EXPECT_EQ(FmtApplyStyleOn(0, nullptr, nullptr), r.iAction);
        EXPECT_EQ(g_eng.doc.bProtectMode, r.bModeAfter);
    }
    g_engStyleCode.iCheck = 2;
    MakeAt({S(0x00, 16), Ch("x")});
    EngSeamCallsClear();
    EXPECT_EQ(FmtApplyStyleOn(1, nullptr, nullptr), ActMove) << "replay does not check";
    EXPECT_EQ(SeamCount("EngStyleCodeCheck"), 0);
}

// A begin met while another paragraph style is open takes one return in front of it: with the
// return standing there (the open style's paragraph ended at it), the begin opens its own style
// where it stands, however often it is met again, and no loop of the layout is reported.
TEST_F(Styles, AParagraphStyleBeginTakesOneReturnInFront)
{
    const BYTES begin = S(0x04, 16, 9);
    const BYTES open = S(0x04, 16, 5);
    MakeAt({open, Ch("a"), begin, Ch("x")}, 2);
    int cReturns = 0;
    for (; cReturns < 1000; ++cReturns) {
        g_fmt.wOpenStyle = 5;
        if (FmtApplyStyleBegin(0, nullptr, nullptr) != ActInterpretNext)
            break;
        ASSERT_EQ(EngCodePeek(), 0xCC);
        EngTextMoveForward(1);
    }
    EXPECT_EQ(cReturns, 1);
    EXPECT_EQ(g_fmt.cLayoutLoops, 0);
    EXPECT_EQ(g_fmt.wOpenStyle, 9) << "the begin opens its own style after the return";
}

TEST_F(Styles, AParagraphStyleBeginEndsAnOpenParagraphStyleFirst)
{
    const BYTES begin = S(0x04, 16, 9);
    const BYTES open = S(0x04, 16, 5);
    MakeAt({open, Ch("a"), begin, Ch("x")}, 2);
    g_fmt.wOpenStyle = 5;
    EXPECT_EQ(FmtApplyStyleBegin(0, nullptr, nullptr), ActInterpretNext);
    EXPECT_EQ(Text(), Txt({open, Ch("a"), B(0xCC), begin, Ch("x")}));
    // The open-style word alone, its on code not in this paragraph (a paragraph before, or its
    // off code between), ends nothing: a layout never puts a return into the text for it.
    const BYTES closed = S(0x05, 16, 5);
    const auto expectNoReturn = [&](const char* pszName, std::initializer_list<BYTES> parts, size_t iBegin) {
        SCOPED_TRACE(pszName);
        MakeAt(parts, iBegin);
        const BYTES before = Text();
        g_fmt.wOpenStyle = 5;
        EXPECT_EQ(FmtApplyStyleBegin(0, nullptr, nullptr), ActMove);
        EXPECT_EQ(Text(), before);
        EXPECT_EQ(g_fmt.wOpenStyle, 9) << "the begin opens its own style";
    };
    expectNoReturn("opened in the paragraph before", {open, Ch("a"), B(0xCC), Ch("b"), begin, Ch("x")}, 4);
    expectNoReturn("ended by its off code", {open, Ch("a"), closed, Ch("b"), begin, Ch("x")}, 4);
    expectNoReturn("never opened in the text", {Ch("b"), begin, Ch("x")}, 1);
    MakeAt({begin, Ch("x")});
    g_fmt.bSgmlState = 0x02;
    EXPECT_EQ(FmtApplyStyleBegin(0, nullptr, nullptr), ActMove) << "not inside an SGML element";
    EXPECT_EQ(Text(), Txt({begin, Ch("x")}));
    EXPECT_EQ(g_fmt.wOpenStyle, 9) << "the begin's style is the open paragraph style";
    EXPECT_NE(g_fmtStruct.bStyleLine & kFmtStyleLineBegin, 0);
}

// A style's off code ends the open-style word its on code set: the style still open behind it in
// the paragraph is the open one again, else none; the step back over the off code makes the
// style the open one again. Before, the word outlived the style, and a paragraph style's code
// after it took it for a paragraph style still open.
TEST_F(Styles, AStylesOffCodeEndsTheOpenStyleItSet)
{
    const BYTES outerOn = S(0x04, 16, 5);
    const BYTES innerOn = S(0x04, 16, 9);
    const BYTES innerOff = S(0x05, 16, 9);
    const auto expectEnds = [&](const char* pszName, std::initializer_list<BYTES> parts, size_t iOff, WORD wAfter) {
        SCOPED_TRACE(pszName);
        MakeAt(parts, iOff);
        g_fmt.wOpenStyle = 9;
        FmtStyleOffAttrsEnd(true);
        EXPECT_EQ(g_fmt.wOpenStyle, wAfter) << "forward over the off code";
        FmtStyleOffAttrsEnd(false);
        EXPECT_EQ(g_fmt.wOpenStyle, 9) << "back over it";
    };
    expectEnds("a style alone", {innerOn, Ch("b"), innerOff, Ch("c")}, 2, 0);
    expectEnds("inside another style", {outerOn, Ch("a"), innerOn, Ch("b"), innerOff, Ch("c")}, 4, 5);
    // Another style open at the off code keeps its word.
    MakeAt({innerOn, Ch("b"), innerOff, Ch("c")}, 2);
    g_fmt.wOpenStyle = 5;
    FmtStyleOffAttrsEnd(true);
    EXPECT_EQ(g_fmt.wOpenStyle, 5);
}

// The walk back over a paragraph that a paragraph's end and a style's off code make: read in
// place and stepping the cursor, the same styles open (nearest first, where their on codes stand)
// and the same answer whether the cursor stands inside a run kept for undo, in a text the window
// holds whole and in one whose paragraph starts in blocks the window has let go (the in-place
// reading hands over to the cursor's steps there), and the cursor back where it was. The
// expected answers are written out, so a walk that goes wrong both ways is caught too.
TEST_F(Styles, TheWalkBackOverTheParagraphReadInPlaceAnswersAsTheCursorsSteps)
{
    const auto on = [](WORD w) { return S(0x04, 16, w); };
    const auto off = [](WORD w) { return S(0x05, 16, w); };
    const BYTES cr = B(0xCC);
    const BYTES open = Br(kEngBrOpen);
    const BYTES close = Br(kEngBrClose);
    const auto x = [](size_t n) { return Ch(std::string(n, 'x')); };
    const BYTES lots = x(150);
    struct Case {
        const char* pszName;
        std::vector<BYTES> parts;   // the cursor before the last piece
        bool bInsideKept;
        std::vector<std::pair<size_t, WORD>> open;   // (piece of the on code, style)
    };
    const std::vector<Case> cases = {
        {"a style open across the paragraph, another closed in it",
         {Ch("a"), cr, on(5), Ch("bc"), on(9), Ch("d"), off(9), Ch("e"), cr}, false, {{2, 5}}},
        {"two styles open, the nearest first",
         {on(5), Ch("ab"), on(9), Ch("c"), on(11), off(11), cr}, false, {{2, 9}, {0, 5}}},
        {"a style of the paragraph before counts for nothing",
         {on(7), Ch("a"), cr, Ch("b"), on(5), Ch("c"), cr}, false, {{4, 5}}},
        {"a style switched on twice: the nearest on code",
         {on(5), Ch("a"), off(5), on(5), Ch("b"), cr}, false, {{3, 5}}},
        {"a style switched off in the paragraph",
         {on(5), Ch("a"), off(5), Ch("b"), cr}, false, {}},
        {"codes kept for undo count for nothing: an on code and an off code",
         {on(5), open, on(9), off(5), Ch("x"), close, Ch("y"), cr}, false, {{0, 5}}},
        {"a hard return kept for undo ends no paragraph",
         {on(5), open, Ch("a"), cr, Ch("b"), close, Ch("c"), cr}, false, {{0, 5}}},
        {"nested kept runs",
         {on(5), open, open, on(9), close, on(11), close, cr}, false, {{0, 5}}},
        {"the cursor inside a kept run",
         {on(5), Ch("a"), open, on(9), Ch("b"), cr}, true, {}},
        {"inside a kept run that holds a closed one",
         {on(5), open, open, Ch("a"), close, on(9), Ch("b"), cr}, true, {}},
        {"a long paragraph",
         {Ch("a"), cr, on(5), lots, on(9), lots, open, on(11), lots, close, lots, off(9), lots, cr}, false, {{2, 5}}},
        {"a long paragraph inside a kept run opened at its start",
         {Ch("a"), cr, open, lots, on(5), lots, cr}, true, {}},
        // Runs of characters of every length modulo eight before each code, so that the eight
        // bytes read at a time end at each byte of a code; the style ids have bytes that are
        // break codes, so that a walk that lands inside a code loses its way.
        {"codes after runs of characters of every length",
         {Ch("a"), cr, on(0xCCCC), x(15), on(9), x(16), off(9), x(17), on(11), x(18), off(11), x(19), on(13), x(20), off(13),
          x(21), on(15), x(22), cr},
         false, {{16, 15}, {2, 0xCCCC}}},
        {"the text's start ends the walk", {lots, on(5), lots, on(9), lots, cr}, false, {{3, 9}, {1, 5}}},
    };
    for (const bool bSmallWindow : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.pszName) + (bSmallWindow ? ", small window" : ""));
            BYTES text;
            std::vector<DWORD> at;
            for (const BYTES& part : c.parts) {
                at.push_back(DWORD(text.size()));
                text.insert(text.end(), part.begin(), part.end());
            }
            const DWORD dwCursor = at.back();
            if (bSmallWindow)
                MakeTextWith(text, dwCursor, 16, 64);
            else
                MakeTextWith(text, dwCursor);
            std::vector<std::pair<DWORD, WORD>> expected;
            for (const auto& [iPiece, wStyle] : c.open)
                expected.emplace_back(at[iPiece], wStyle);
            for (const bool bInPlace : {true, false}) {
                SCOPED_TRACE(bInPlace ? "read in place" : "stepping the cursor");
                const FMTSTYLESBEHIND found = FmtStylesBehind(bInPlace);
                std::vector<std::pair<DWORD, WORD>> got;
                for (const FMTSTYLEOPEN& o : found.open)
                    got.emplace_back(o.dwAt, o.wStyle);
                EXPECT_EQ(found.bInsideKept, c.bInsideKept);
                EXPECT_EQ(got, expected);
                EXPECT_EQ(EngTextCursorOffset(), dwCursor);
                EXPECT_EQ(Text(), text) << "the walk changes no text";
            }
        }
    }
}

// The paragraph's end and a style's off code read the same walk: at the end the style open
// across the paragraph is the open one when the layout steps back over the break, and none is
// open inside a kept run; the off code of a style open across the paragraph gives the word to
// the style open behind it.
TEST_F(Styles, TheParagraphsEndAndAnOffCodeTakeTheStylesOpenBehindThem)
{
    const BYTES lots = Ch(std::string(150, 'x'));
    for (const bool bSmallWindow : {false, true}) {
        SCOPED_TRACE(bSmallWindow ? "small window" : "window holding the text");
        const auto make = [&](std::initializer_list<BYTES> parts, size_t i) {
            if (bSmallWindow)
                MakeTextWith(Txt(parts), At(parts, i), 16, 64);
            else
                MakeTextWith(Txt(parts), At(parts, i));
        };
        make({Ch("a"), B(0xCC), S(0x04, 16, 5), lots, S(0x04, 16, 9), lots, S(0x05, 16, 9), lots, B(0xCC)}, 8);
        g_fmt.wOpenStyle = 0;
        FmtParagraphStyleAttrsEnd(false);
        EXPECT_EQ(g_fmt.wOpenStyle, 5) << "back over the break: the style open across the paragraph";
        make({S(0x04, 16, 5), lots, Br(kEngBrOpen), lots, B(0xCC)}, 4);
        g_fmt.wOpenStyle = 7;
        FmtParagraphStyleAttrsEnd(false);
        EXPECT_EQ(g_fmt.wOpenStyle, 7) << "a break kept for undo ends nothing";
        make({S(0x04, 16, 5), lots, S(0x04, 16, 9), lots, S(0x05, 16, 9), Ch("c")}, 4);
        g_fmt.wOpenStyle = 9;
        FmtStyleOffAttrsEnd(true);
        EXPECT_EQ(g_fmt.wOpenStyle, 5) << "the off code gives the word to the style open behind it";
    }
}

TEST_F(Styles, SteppingBackOverStyleCodesCleansTheStyleState)
{
    struct Row {
        const char* name;
        BYTE bSub;
        BYTE bStateBefore;
        BYTE bStateAfter;
        WORD wDataWord;         // the code's first data word afterwards
        const char* pszSeam;    // the styles' neighbour told, or null
    } rows[] = {
        {"the open style run", 0x06, 0x21, 0x24, 0, nullptr},
        {"the run, its word kept", 0x06, 0x41, 0x44, 0x0101, nullptr},
        {"a style code", 0x02, 0x83, 0x04, 0x0101, nullptr},
        {"a style-off code", 0x05, 0x01, 0x81, 0x0101, "StyReopenStyle"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        VARCODEDEF def{0xDD, r.bSub, kVarFlagHasIds};
        const WORD wPacket = 7;
        def.pIds = &wPacket;
        def.nIds = 1;
        const BYTES data{1, 1, 16};
        def.pData = data.data();
        def.cbData = UINT(data.size());
        MakeAt({EngVarCodeMake(def), Ch("x")});
        g_fmt.bStyleState = r.bStateBefore;
        g_fmtStruct.dwStyleRunStart = 40;
        EngSeamCallsClear();
        // The style tree holds the style before this one and this one, current.
        g_styTree = STYTREESTATE{};
        g_styTree.bFlags = kStyTreeTracking;
        STYLETREE* pSavedTree = g_eng.pfx.pStyleTree;
        g_eng.pfx.pStyleTree = StyTreeCreate();
        StyTreeAppendPending(5, 0x02DD, 0);
        StyTreeAppendPending(wPacket, 0x02DD, 0);
        g_styTree.pCurrent = g_eng.pfx.pStyleTree->pRoot->pNext;
        Back();
        if (r.bSub == 0x06)
            FmtStyleEndBack();
        else if (r.bSub == 0x02)
            FmtStyleBack();
        else
            FmtStyleOffBack();
        ASSERT_NE(g_styTree.pCurrent, nullptr);
        EXPECT_EQ(g_styTree.pCurrent->wId, r.bSub == 0x02 ? 5 : wPacket) << "only a style code steps the tree back";
        StyTreeFree(g_eng.pfx.pStyleTree);
        g_eng.pfx.pStyleTree = pSavedTree;
        g_styTree = STYTREESTATE{};
        EXPECT_EQ(g_fmt.bStyleState, r.bStateAfter);
        EXPECT_EQ(FmtGetWord(Data().data()), r.wDataWord);
        if (r.pszSeam != nullptr) {
            EXPECT_EQ(SeamCount(r.pszSeam), 1);
        }
        if (r.bSub != 0x05) {
            EXPECT_EQ(g_fmtStruct.dwStyleRunStart, 0u) << "the run start is cleared";
        }
    }
}

class StyleEnd : public Styles {
protected:
    void SetUp() override
    {
        Styles::SetUp();
        g_dlgStyleCheck = DLGSTYLECHECKSEAMS{};
        m_pSaved = g_eng.pfx.pArea;
        m_pArea = newPrefixArea();
        g_eng.pfx.pArea = m_pArea;
        m_pBound = g_eng.pfx.context.pArea;
        g_eng.pfx.context.pArea = m_pArea;   // the prefix cache reads the bound area
    }
    void TearDown() override
    {
        g_dlgStyleCheck = DLGSTYLECHECKSEAMS{};
        g_eng.pfx.pArea = m_pSaved;
        g_eng.pfx.context.pArea = m_pBound;
        freePrefixArea(m_pArea);
        Styles::TearDown();
    }
    WORD Packet() { return WORD(newPrefix(m_pArea, 0x20, 0, 4)); }
    PFXAREA* m_pSaved = nullptr;
    PFXAREA* m_pBound = nullptr;
    PFXAREA* m_pArea = nullptr;
};

TEST_F(StyleEnd, AnEndOfKindTwoWithoutAnOpenStyleWritesItsBeginCodes)
{
    const WORD wPacket = Packet();
    g_dlgStyleCheck.bKind = 2;
    const BYTES end = S(0x08, 16, wPacket);
    MakeAt({end, Ch("x")});
    g_eng.doc.bFmtFlags = 0;
    EXPECT_EQ(FmtApplyStyleEnd(0, nullptr, nullptr), ActDropped);
    const BYTES text = Text();
    VARCODEVIEW on{};
    ASSERT_TRUE(EngVarCodeParse(text.data(), text.size(), &on));
    EXPECT_EQ(on.cbTotal, 16u) << "the style-on code";
    EXPECT_EQ(on.bSubgroup, 0x02);
    EXPECT_EQ(WdsGetU16(text.data() + 6), wPacket) << "the packet id at offset 6";
    EXPECT_EQ(WdsGetU16(text.data() + 16 - 3), 16) << "both size words hold the size";
    VARCODEVIEW off{};
    ASSERT_TRUE(EngVarCodeParse(text.data() + 16, text.size() - 16, &off));
    EXPECT_EQ(off.cbTotal, 11u);
    EXPECT_EQ(off.bSubgroup, 0x03);
    EXPECT_EQ(BYTES(text.begin() + 27, text.end()), Txt({end, Ch("x")}));
    EXPECT_EQ(getPrefixCount(m_pArea, wPacket), 2);
    EXPECT_NE(g_eng.doc.bFmtFlags & kEngFmtReformat, 0);
}

TEST_F(StyleEnd, AnEndTakesTheOpenStylesPacketAndClosesIt)
{
    const WORD wOwn = Packet();
    const WORD wOpen = Packet();
    g_fmt.wOpenStyle = wOpen;
    g_fmtStruct.dwStyleCompanion = 0x01020304;
    g_fmtStruct.dwStyleRunStart = 9;
    MakeAt({S(0x08, 16, wOwn), Ch("x")});
    EXPECT_EQ(FmtApplyStyleEnd(0, nullptr, nullptr), ActMove);
    EXPECT_EQ(FmtGetWord(Code().pIds), wOpen);
    EXPECT_EQ(getPrefixType(m_pArea, wOwn), 0) << "the old packet lost its use";
    EXPECT_EQ(g_fmt.wOpenStyle, 0);
    const BYTES saved = Saved();
    ASSERT_GE(saved.size(), 8u);
    EXPECT_EQ(WdsGetU32(saved.data() + 4), 0x01020304u) << "the companion word";
    EXPECT_EQ(g_fmtStruct.dwStyleCompanion, 0u);
    EXPECT_EQ(g_fmtStruct.dwStyleRunStart, 0u) << "the end closes the open run";
}

// A paragraph style's end and begin, each formatted and stepped back over: the open-style state
// is what it was before the code, so the next pass meets the code as the first one did.
TEST_F(StyleEnd, SteppingBackOverAParagraphStylesEndAndBeginGivesBackTheOpenStyle)
{
    const WORD wOpen = Packet();
    ASSERT_NE(PfxCacheGet(wOpen), nullptr);
    PfxCacheGet(wOpen)->lPosition = 123;
    g_fmt.wOpenStyle = wOpen;
    g_fmtStruct.dwStyleCompanion = 0x01020304;
    MakeAt({S(0x08, 16, wOpen), Ch("x")});
    ASSERT_EQ(FmtApplyStyleEnd(0, nullptr, nullptr), ActMove);
    ASSERT_EQ(g_fmt.wOpenStyle, 0);
    ASSERT_EQ(PfxCacheGet(wOpen)->lPosition, -1) << "the end took the position";
    EXPECT_EQ(FmtRestoreCode(0x08DD), 0);
    EXPECT_EQ(g_fmt.wOpenStyle, wOpen) << "the style is open again";
    EXPECT_EQ(g_fmtStruct.dwStyleCompanion, 0x01020304u);
    EXPECT_EQ(PfxCacheGet(wOpen)->lPosition, 123);

    // An end replayed with no paragraph style open (it closed a style no begin opened) leaves
    // none open on the way back either.
    g_fmt.wOpenStyle = 0;
    ASSERT_EQ(FmtApplyStyleEnd(1, nullptr, nullptr), ActMove);
    g_fmt.wOpenStyle = 77;
    EXPECT_EQ(FmtRestoreCode(0x08DD), 0);
    EXPECT_EQ(g_fmt.wOpenStyle, 0);

    // An end whose packet kept no position gives none back.
    PfxCacheGet(wOpen)->lPosition = -1;
    g_fmt.wOpenStyle = wOpen;
    MakeAt({S(0x08, 16, wOpen), Ch("x")});
    ASSERT_EQ(FmtApplyStyleEnd(0, nullptr, nullptr), ActMove);
    PfxCacheGet(wOpen)->lPosition = 55;
    EXPECT_EQ(FmtRestoreCode(0x08DD), 0);
    EXPECT_EQ(PfxCacheGet(wOpen)->lPosition, -1);

    g_fmt.wOpenStyle = 0;
    g_fmt.bMarkerByte = 0;
    MakeAt({S(0x04, 16, 9), Ch("x")});
    ASSERT_EQ(FmtApplyStyleBegin(0, nullptr, nullptr), ActMove);
    ASSERT_EQ(g_fmt.wOpenStyle, 9);
    g_eng.doc.bFmtFlags = 0;
    EXPECT_EQ(FmtRestoreCode(0x04DD), 0);
    EXPECT_EQ(g_fmt.wOpenStyle, 0) << "no paragraph style is open before the begin";
    EXPECT_NE(g_eng.doc.bFmtFlags & kEngFmtMovedRaw, 0) << "the line is re-established";
    // The begin met again opens its style without a return put in front of it.
    ASSERT_EQ(FmtApplyStyleBegin(0, nullptr, nullptr), ActMove);
    EXPECT_EQ(Text(), Txt({S(0x04, 16, 9), Ch("x")}));
}

// The paragraph's line bits hold while the paragraph style that its begin opened is open, and
// only then: the outline commands read them to tell a list's paragraph, and bits left from a
// style stepped back over or ended would take a plain paragraph (a list taken back by Undo) for
// one.
TEST_F(StyleEnd, TheParagraphsLineBitsHoldWhileItsStyleIsOpen)
{
    const WORD wStyle = Packet();
    auto beginBit = [] { return (g_fmtStruct.bStyleLine & kFmtStyleLineBegin) != 0; };
    g_fmt.wOpenStyle = 0;
    g_fmtStruct.bStyleLine = 0;
    MakeAt({S(0x04, 16, wStyle), Ch("x")});
    ASSERT_EQ(FmtApplyStyleBegin(0, nullptr, nullptr), ActMove);
    EXPECT_TRUE(beginBit()) << "the begin opens the paragraph";
    EXPECT_EQ(FmtRestoreCode(0x04DD), 0);
    EXPECT_EQ(g_fmtStruct.bStyleLine, 0) << "stepped back over the begin, no bits are left";

    g_fmt.wOpenStyle = wStyle;
    g_fmtStruct.bStyleLine = kFmtStyleLineBegin | kFmtStyleLineOutline;
    MakeAt({S(0x08, 16, wStyle), Ch("x")});
    ASSERT_EQ(FmtApplyStyleEnd(0, nullptr, nullptr), ActMove);
    EXPECT_EQ(g_fmtStruct.bStyleLine, 0) << "the end closes the paragraph";
    EXPECT_EQ(FmtRestoreCode(0x08DD), 0);
    EXPECT_EQ(g_fmt.wOpenStyle, wStyle);
    EXPECT_TRUE(beginBit()) << "stepped back over the end, the paragraph is open again";

    // An end replayed with no paragraph style open leaves none open, and no bits, on the way back.
    g_fmt.wOpenStyle = 0;
    g_fmtStruct.bStyleLine = 0;
    ASSERT_EQ(FmtApplyStyleEnd(1, nullptr, nullptr), ActMove);
    EXPECT_EQ(FmtRestoreCode(0x08DD), 0);
    EXPECT_FALSE(beginBit());
}

TEST_F(StyleEnd, ARefusedStyleOfKindFiveIsDeleted)
{
    g_dlgStyleCheck.iAnswer = 2;
    g_dlgStyleCheck.bKind = 5;
    MakeAt({S(0x08, 16, Packet()), Ch("x")});
    EXPECT_EQ(FmtApplyStyleEnd(0, nullptr, nullptr), ActDelete);
    g_fmt.wOpenStyle = Packet();
    MakeAt({S(0x08, 16, g_fmt.wOpenStyle), Ch("x")});
    EXPECT_EQ(FmtApplyStyleEnd(0, nullptr, nullptr), ActDelete);
}

TEST_F(StyleEnd, InsideTheRangeTheCopiesAfterAnEndFollowTheStylesRecordedCodes)
{
    const struct {
        const char* name;
        BYTE bCacheFlags;
        bool fInside;
        bool fSynced;
    } rows[] = {
        {"inside the range", 0, true, true},
        {"the entry asks for no sync", 0x10, true, false},
        {"beyond the range", 0, false, false},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        // A style packet, so that the prefix cache keeps an entry for it.
        const BYTES style = pfxbuild::Style(2, 0, 0, u"Body");
        const WORD wPacket = WORD(newPrefix(m_pArea, '0', 0, 0));
        ASSERT_EQ(writePrefixData(m_pArea, wPacket, 0, style.data(), LONG(style.size())), LONG(style.size()));
        const BYTES on = S(0x02, 16, wPacket);
        VARCODEDEF def{0xDD, 0x08, kVarFlagHasIds};
        def.pIds = &wPacket;
        def.nIds = 1;
        def.cbExtra = 8;   // the saved area a stepped-over end keeps
        MakeAt({on, W(0x20D4, 0, {1, 2, 3, 4}), EngVarCodeMake(def), W(0x20D4, 0, {0}), Ch("zzzz")}, 2);
        if (!r.fInside) {
            g_eng.doc.dwDirtyExtent = 0;   // the range ends at the top
            LaidOutBefore();
        }
        g_fmt.wOpenStyle = wPacket;
        g_fmtStruct.dwStyleRunStart = 0;
        PFXCACHEENTRY* pEntry = PfxCacheGet(wPacket);
        ASSERT_NE(pEntry, nullptr);
        pEntry->lPosition = 0;   // the style's opening code at the top
        pEntry->bFlags = r.bCacheFlags;
        EXPECT_EQ(FmtApplyStyleEnd(1, nullptr, nullptr), ActMove);
        const BYTES saved = Saved();
        ASSERT_GE(saved.size(), 4u);
        EXPECT_EQ(WdsGetU32(saved.data()), 0u) << "the position goes into the saved area";
        EXPECT_EQ(pEntry->lPosition, -1);
        const BYTES text = Text();
        const size_t iAfter = on.size() + W(0x20D4, 0, {1, 2, 3, 4}).size() + Code().cbTotal;
        VARCODEVIEW v{};
        ASSERT_TRUE(EngVarCodeParse(text.data() + iAfter, text.size() - iAfter, &v));
        EXPECT_EQ(BYTES(v.pData, v.pData + v.cbData), r.fSynced ? (BYTES{1, 2, 3, 4}) : (BYTES{0}));
    }
}

} // namespace
