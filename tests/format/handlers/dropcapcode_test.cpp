// dropcapcode_test.cpp: the DropCap code and the drop-cap markers, forward and back.
#include "format/handlers/handlertest.h"

#include "support/dropcapcode.h"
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

} // namespace
