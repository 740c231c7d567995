// dropcapcode_test.cpp: the DropCap code and the drop-cap markers, forward and back.
#include "format/handlers/handlertest.h"

#include "support/dropcapcode.h"
#include "engine/codeover.h"
#include "engine/dropcaprec.h"
#include "format/handlers/dropcapcode.h"
#include "format/interp/interp.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class DropCap : public HandlerTest {
protected:
    void SetUp() override
    {
        HandlerTest::SetUp();
    }
    static std::string LastSeam()
    {
        return EngSeamCalls().empty() ? "" : EngSeamCalls().back().pszName;
    }
};

TEST_F(DropCap, TheCodeStartsCollectingOnlyAtTheParagraphsStart)
{
    struct ROW { const char* name; WORD lineCodeChars; WORD fmtMode; BYTE bState; BYTE bTable; BYTE bCell; BYTES def; };
    const ROW rows[] = {
        {"after the first character", 1, 0, 0, 0, 0, TestDropCapCode(2, 3 << 16)},
        {"while characters are collected", 0, kFmtModeDropCap, 0, 0, 0, TestDropCapCode(2, 3 << 16)},
        {"a drop cap was placed on the line", 0, 0, kFmtDropCapOnLine, 0, 0, TestDropCapCode(2, 3 << 16)},
        {"a table cell with flag 0x20", 0, 0, 0, kEngTableIn, 0x20, TestDropCapCode(2, 3 << 16)},
        {"a definition that does not read", 0, 0, 0, 0, 0, W(kDropCapCode, 0, {1, 2})},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        FMTSTATE& f = g_fmt;
        f.lineCodeChars = r.lineCodeChars;
        f.fmtMode = r.fmtMode;
        f.bDropCapState = r.bState;
        f.bContextFlags = r.bCell;
        g_eng.doc.bTableState = r.bTable;
        MakeAt({r.def, Ch("ab")});
        EXPECT_EQ(FmtDropCapCode(0, nullptr, nullptr), ActIgnore);
        EXPECT_EQ(f.bDropCapState & kFmtDropCapCollecting, 0);
    }
    g_eng.doc.bTableState = 0;
    FMTSTATE& f = g_fmt;
    f.lineCodeChars = 0;
    f.fmtMode = 0;
    f.bDropCapState = 0;
    MakeAt({TestDropCapCode(2, 3 << 16), Ch("ab")});
    EXPECT_EQ(FmtDropCapCode(0, nullptr, nullptr), ActMove);
    EXPECT_EQ(f.fmtMode, kFmtModeDropCap);
    EXPECT_EQ(f.bDropCapState, kFmtDropCapCollecting);
    EXPECT_EQ(FmtDropCapRecord().charCount, 2);
    EXPECT_EQ(FmtDropCapBack(), 0);
    EXPECT_EQ(f.fmtMode, 0);
    EXPECT_EQ(f.bDropCapState, 0);
}

TEST_F(DropCap, MarkersAreDeletedInsideTheReformatRange)
{
    MakeAt({W(0x05E2, 0, {0, 0, 0, 0}), Ch("ab"), W(0x04E2, 0, {0, 0, 0, 0})});
    EXPECT_EQ(FmtDropCapStartMarker(0, nullptr, nullptr), ActDelete);
    EXPECT_EQ(FmtDropCapEndMarkerCode(0, nullptr, nullptr), ActDelete);
}

TEST_F(DropCap, MarkersReplayThePlacementAndStepBack)
{
    FMTSTATE& f = g_fmt;
    for (int i = 0; i < 4; ++i)
        EngListSeek(List(kDspListLines), DWORD(i));
    EngListSeek(List(kDspListLines), 1);
    FMTDROPCAPREC& rec = FmtDropCapRecord();
    rec.charCount = 1;
    rec.lineOffset = 2;
    rec.awWidthAdjust[0] = 100;
    rec.awWidthAdjust[1] = 50;
    f.fmtMode = kFmtModeDropCap;
    f.bDropCapState = kFmtDropCapCollecting;
    f.dropCapCodeLine = List(kDspListLines)->iCurrent + 1;   // its DropCap code met on this line
    f.dropCapCodeEnd = 0;
    f.lineTextChars = 3;
    rec.capState.lineWidth2 = 1000;
    rec.capState.vPos = 500;
    rec.textState.lineWidth2 = 400;
    rec.textState.vPos = 300;
    f.lowWidthMark = 2000;
    const std::initializer_list<BYTES> parts = {Ch("x"), W(0x05E2, 0, {0, 0, 0, 0}), Ch("a"), W(0x04E2, 0, {0, 0, 0, 0})};
    Make(parts, At(parts, 1));
    EXPECT_EQ(FmtDropCapStartMarker(1, nullptr, nullptr), ActMove);
    EXPECT_EQ(rec.startTextChars, 3);
    EXPECT_EQ(rec.startOffset, 1u);
    EXPECT_EQ(rec.startLine, 1u);
    EXPECT_EQ(f.lowWidthMark, 850);
    EXPECT_EQ(f.bDropCapState, 0);
    EXPECT_EQ(f.vPos, 500) << "the cap's state, forward";
    EngTextMoveForward(At(parts, 3) - At(parts, 1));
    EXPECT_EQ(FmtDropCapEndMarkerCode(1, nullptr, nullptr), ActMove);
    EXPECT_EQ(List(kDspListLines)->iCurrent, 3u) << "the cap's first line";
    EXPECT_EQ(f.vPos, 300) << "the text's state";
    EXPECT_EQ(f.lineWidth2, 400);
    EXPECT_EQ(f.bDropCapState, kFmtDropCapOnLine);
    EXPECT_EQ(f.fmtMode, kFmtModeDropCapEnd);
    EXPECT_EQ(f.dropCapIndex, 1u);
    EXPECT_EQ(FmtDropCapEndBack(), 0);
    EXPECT_EQ(f.dropCapIndex, 0u);
    EXPECT_EQ(f.bDropCapState, 0);
    EXPECT_EQ(f.fmtMode, kFmtModeDropCap);
    EXPECT_EQ(f.vPos, 500) << "the cap's state, backward";
    EXPECT_NE(g_eng.doc.bFmtFlags & kEngFmtMovedRaw, 0);
    // A cap without characters is placed at once.
    rec.charCount = 0;
    EXPECT_EQ(FmtDropCapEndMarkerCode(1, nullptr, nullptr), ActMove);
    EXPECT_EQ(f.bDropCapState, kFmtDropCapPlaced | kFmtDropCapOnLine);
    EXPECT_EQ(FmtDropCapStartBack(), 0);
    EXPECT_EQ(f.bDropCapState & kFmtDropCapCollecting, kFmtDropCapCollecting);
}

// A marker replayed belongs to the cap a DropCap code began on its line, before it; without one
// (an undo hid the code, leaving the state a walk back over the markers set) the start marker
// goes, no cap is under way and the text from there is laid out anew, where the end and closing
// markers go as in the reformat range. The markers name their record.
TEST_F(DropCap, AMarkerWithoutItsDropCapCodeGoesAndEachNamesItsRecord)
{
    FMTSTATE& f = g_fmt;
    struct ROW { const char* name; WORD fmtMode; DWORD dwCodeLine; DWORD dwCodeEnd; int iStart; };
    const DWORD dwHere = List(kDspListLines)->iCurrent + 1;
    const ROW rows[] = {
        {"no cap under way", 0, dwHere, 0, ActDelete},
        {"a cap begun on another line", kFmtModeDropCap, dwHere + 1, 0, ActDelete},
        {"a DropCap code met on no line since the last one closed", kFmtModeDropCap, 0, 0, ActDelete},
        {"the code's end behind the marker", kFmtModeDropCap, dwHere, 1, ActDelete},
        {"begun by the code met before it on its line", kFmtModeDropCap, dwHere, 0, ActMove},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        MakeAt({W(0x05E2, 0, {0, 0, 0, 0}), Ch("a")});
        f.fmtMode = r.fmtMode;
        f.bDropCapState = kFmtDropCapCollecting;
        f.dropCapCodeLine = r.dwCodeLine;
        f.dropCapCodeEnd = r.dwCodeEnd;
        f.lineAscent = 900;   // as the cap's font raised it when a walk back went over the markers
        g_eng.doc.bFmtFlags = 0;
        EXPECT_EQ(FmtDropCapStartMarker(1, nullptr, nullptr), r.iStart);
        if (r.iStart != ActDelete)
            continue;
        EXPECT_EQ(f.fmtMode, 0) << "no cap under way";
        EXPECT_EQ(f.bDropCapState & kFmtDropCapCollecting, 0);
        EXPECT_NE(g_eng.doc.bFmtFlags & kEngFmtReformat, 0) << "laid out anew from here";
        EXPECT_LT(f.lineAscent, 900) << "the line as tall as its text";
    }
    // Inside deleted text kept for undo a marker stays, and its DropCap code begins nothing.
    f.fmtMode = 0;
    EngKeptDepthStep(0, true);
    EXPECT_EQ(FmtDropCapStartMarker(1, nullptr, nullptr), ActMove);
    MakeAt({TestDropCapCode(2, 3 << 16), Ch("ab")});
    f.lineCodeChars = 0;
    f.bDropCapState = 0;
    EXPECT_EQ(FmtDropCapCode(0, nullptr, nullptr), ActMove);
    EXPECT_EQ(f.fmtMode, 0) << "nothing begun";
    EngKeptDepthReset();

    // A replayed marker makes the record its data names current.
    f.dropCaps.assign(3, FMTDROPCAPREC{});
    f.dropCaps[2].textState.vPos = 700;
    f.dropCapIndex = 0;
    f.fmtMode = kFmtModeDropCap;
    f.dropCapCodeLine = dwHere;
    f.dropCapCodeEnd = 0;
    MakeAt({W(0x04E2, 0, {2, 0, 0, 0}), Ch("a")});
    BYTE abTwo[4] = {2, 0, 0, 0};
    EXPECT_EQ(FmtDropCapEndMarkerCode(1, nullptr, abTwo), ActMove);
    EXPECT_EQ(f.vPos, 700) << "record 2's text state";
    EXPECT_EQ(f.dropCapIndex, 3u) << "the one after it is next";
}

// The DropCap code laid out anew takes a record of its own: the records the markers of the caps
// outside the range name stay as they are.
TEST_F(DropCap, ACodeLaidOutAnewTakesARecordOfItsOwn)
{
    FMTSTATE& f = g_fmt;
    f.dropCaps.assign(2, FMTDROPCAPREC{});
    f.dropCaps[0].charCount = 7;
    f.dropCapIndex = 0;
    f.lineCodeChars = 0;
    f.fmtMode = 0;
    f.bDropCapState = 0;
    MakeAt({TestDropCapCode(2, 3 << 16), Ch("ab")});
    EXPECT_EQ(FmtDropCapCode(0, nullptr, nullptr), ActMove);
    EXPECT_EQ(f.dropCapIndex, 2u);
    EXPECT_EQ(FmtDropCapRecord().charCount, 2);
    EXPECT_EQ(f.dropCaps[0].charCount, 7) << "another cap's record is left alone";
    EXPECT_EQ(f.dropCapCodeLine, List(kDspListLines)->iCurrent + 1) << "met on this line";
    EXPECT_EQ(f.dropCapCodeEnd, TestDropCapCode(2, 3 << 16).size()) << "its markers stand behind it";
}

} // namespace
