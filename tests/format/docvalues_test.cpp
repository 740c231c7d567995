// docvalues_test.cpp: what a document's own codes give the layout, seen on a new document built
// through the commands: the tab stops and their records, a page centred top to bottom, a drop
// cap over its lines.
#include "engine/doctest.h"
#include "support/namedcommands.h"

#include "buildpaths.h"

#include "support/dropcapcode.h"
#include "core/catalogue.h"
#include "display/driver/wrapareas.h"
#include "core/token.h"
#include "display/lines/dsplists.h"
#include "display/lines/dsppage.h"
#include "engine/codewriter.h"
#include "engine/textstore.h"
#include "format/breaks/tabrecord.h"
#include "engine/tokenparam.h"
#include "format/codestep.h"
#include "format/cursorx.h"
#include "format/fmtstate.h"
#include "format/handlers/tabset.h"
#include "format/pageseams.h"
#include "platform/maker/wds/wds.h"
#include "platform/maker/wres/wres.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include <cstdio>
#include <string>

namespace {

// Any packet type: the formatter reads a tab set's packet by its id alone.
constexpr BYTE kDocValuesPacketType = 'T';

class DocValues : public DocTest {
protected:
    void SetUp() override
    {
        DocTest::SetUp();
        ASSERT_TRUE(WresUseFile(QM_BINARY_DIR "/quillmark.qrs"));
        m_hDoc = Create();
        ASSERT_NE(m_hDoc, nullptr);
    }
    void TearDown() override
    {
        WresReset();
        DocTest::TearDown();
    }
    static WORD Number(const char* pszName) { return TestCommandNumber(pszName); }
    static int Send(const char* pszName, std::initializer_list<LONG> params = {})
    {
        return TestSendCommand(pszName, params);
    }
    static int Type(const char* psz) { return TestTypeText(psz); }   // '|' a hard return
    // TabSet with absolute positions (origin 0) and a left stop at each position.
    static int TabSet(std::initializer_list<LONG> stops)
    {
        CQMToken tok(Number("TabSet"));
        (void)tok.SetParamCount(UINT(1 + 2 * stops.size()));
        (void)tok.SetParamInteger(0, 0);
        UINT i = 1;
        for (LONG l : stops) {
            (void)tok.SetParamMeasure(i++, l);
            (void)tok.SetParamInteger(i++, 0);
        }
        return tok.Send();
    }
    static DSPLINE* Line(DWORD i) { return static_cast<DSPLINE*>(DAMlock(&g_eng.doc.aLists[kDspListLines], i)); }
    static DSPPAGE* Page(DWORD i) { return static_cast<DSPPAGE*>(DAMlock(&g_eng.doc.aLists[kDspListPages], i)); }
    DOCSTATE* m_hDoc = nullptr;
};

// The text after a tab starts at the next stop of the set the TabSet command put in: the stop
// after the text before it, whichever stops the set holds.
TEST_F(DocValues, TheTextAfterATabStartsAtTheNextStop)
{
    struct ROW {
        const char* name;
        std::initializer_list<LONG> stops;
        const char* pszBefore;
        LONG xExpected;
    };
    const ROW rows[] = {
        {"the first stop", {2400, 4800}, "a", 2400},
        {"a stop the text has passed is skipped", {300, 4800}, "abcdef", 4800},
        {"stops far apart", {6000}, "a", 6000},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        ASSERT_NE(Create(), nullptr);
        ASSERT_EQ(TabSet(r.stops), 0);
        ASSERT_EQ(Send("PosDocBottom"), 0);   // after the tab-set code the command left in front
        ASSERT_EQ(Type(r.pszBefore), 0);
        ASSERT_EQ(Type("b|c"), 0);
        // The tab goes in between the text and its "b".
        ASSERT_EQ(Send("PosDocTop"), 0);
        for (size_t i = 0; i < std::strlen(r.pszBefore); ++i)
            ASSERT_EQ(Send("MoveRight"), 0);
        ASSERT_EQ(Send("Tab"), 0);
        // The caret's places along the first line, from its start: the first at or past the stop is
        // the stop itself, where the text after the tab begins.
        ASSERT_EQ(Send("PosDocTop"), 0);
        std::vector<LONG> xs{FmtCursorX()};
        for (size_t i = 0; i < std::strlen(r.pszBefore) + 2; ++i) {
            ASSERT_EQ(Send("MoveRight"), 0);
            xs.push_back(FmtCursorX());
        }
        const auto it = std::find_if(xs.begin(), xs.end(), [&](LONG x) { return x >= r.xExpected; });
        ASSERT_NE(it, xs.end()) << "the caret never reached the stop";
        ASSERT_NE(it, xs.begin());
        EXPECT_EQ(*it, r.xExpected);
        EXPECT_LT(it[-1], r.xExpected);
    }
}

// A tab set whose code names a packet reads the 20-byte records of its stops with a definition
// byte from 64 up from that packet; the formatter's step back over the code gives back the set
// before it, without records.
TEST_F(DocValues, TheTabSetsPacketGivesItsStopsTheirRecords)
{
    constexpr BYTE kDef = 65;                 // a definition with a record: record number 65
    constexpr LONG cbPacket = 20 * (kDef + 1);
    std::vector<BYTE> packet(cbPacket);
    for (LONG i = 0; i < cbPacket; ++i)
        packet[i] = BYTE(i * 7 + 3);
    PFXAREA* pArea = g_eng.pfx.pArea;
    const DWORD dwId = newPrefix(pArea, kDocValuesPacketType, 0, cbPacket);
    ASSERT_NE(dwId, 0u);
    ASSERT_EQ(writePrefixData(pArea, dwId, 0, packet.data(), cbPacket), cbPacket);

    // The code: one listed packet, then origin 0, base 0, one entry {kDef, 2400}.
    const BYTE src[] = {1, BYTE(dwId), BYTE(dwId >> 8), 0, 0, 0, 1, kDef, 0x60, 0x09};
    ASSERT_NE(EngPutVarCode(0x04D3, 0x80, src, sizeof src), nullptr);
    ASSERT_EQ(Send("PosDocBottom"), 0);
    ASSERT_EQ(Type("x"), 0);
    // Where the code ends now that the typing has put its own codes around the text.
    const std::vector<BYTE> text = AllText();
    const BYTE abLead[] = {0xD3, 0x04};
    const auto it = std::search(text.begin(), text.end(), std::begin(abLead), std::end(abLead));
    ASSERT_NE(it, text.end());
    const DWORD dwAfterCode = DWORD(it - text.begin()) + DWORD(it[2] | (it[3] << 8));
    EXPECT_EQ(g_fmt.tabPacket, WORD(dwId));
    UINT iIndex = 0;
    BYTE bKind = 0, bExtra = 0;
    ASSERT_EQ(FmtTabIndexAt(0, &iIndex, &bKind, &bExtra), 0);
    EXPECT_EQ(iIndex, 1u);
    EXPECT_EQ(bKind, kDef & 0x03);
    EXPECT_EQ(bExtra, 1);
    EXPECT_TRUE(std::equal(g_fmt.tabRecord.begin(), g_fmt.tabRecord.end(), packet.begin() + 20 * kDef))
        << "record 65 of the packet";

    // Back over the code: the set before it is the new text's default stops, without a packet.
    CursorTo(dwAfterCode);
    (void)FmtCodeRetreat();
    EXPECT_EQ(EngTextCursorOffset(), DWORD(it - text.begin()));
    EXPECT_EQ(g_fmt.tabPacket, 0);
    EXPECT_EQ(g_fmt.tabStops[0], kFmtDefaultTabStep);
    EXPECT_EQ(g_fmt.tabStops[kFmtTabStops - 1], SHORT(kFmtTabStops * kFmtDefaultTabStep));
    (void)FmtCodeAdvance();
    EXPECT_EQ(g_fmt.tabPacket, WORD(dwId)) << "and forward again it is in force";
}

// A page centred top to bottom stands with its text's middle at the body's middle; a page
// without centring stays at the top.
TEST_F(DocValues, ACentredPagesTextStandsInTheMiddleOfItsBody)
{
    struct ROW {
        const char* name;
        BYTE bSubgroup;                       // the centring code, 0 none
        bool bCentred;
    };
    const ROW rows[] = {
        {"the current page centred", 0x04, true},
        {"every page centred", 0x05, true},
        {"no centring", 0, false},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        ASSERT_NE(Create(), nullptr);
        if (r.bSubgroup != 0) {
            const BYTE bOn = 1;
            ASSERT_NE(EngPutVarCodePlain(WORD(0xD1 | (r.bSubgroup << 8)), 1, &bOn), nullptr);
            ASSERT_EQ(Send("PosDocBottom"), 0);
        }
        ASSERT_EQ(Type("one|two|three"), 0);
        const DSPPAGE* pPage = Page(0);
        ASSERT_NE(pPage, nullptr);
        ASSERT_EQ(pPage->lineCount, 3u);
        const DSPLINE* pFirst = Line(pPage->firstLine);
        const DSPLINE* pLast = Line(pPage->firstLine + 2);
        ASSERT_NE(pFirst, nullptr);
        ASSERT_NE(pLast, nullptr);
        EXPECT_EQ(pFirst->topPage, SHORT(pPage->bodyOffset)) << "the text begins at the body's top";
        const LONG lOffset = FmtCenterOffset(*pPage);
        if (!r.bCentred) {
            EXPECT_EQ(lOffset, 0);
            continue;
        }
        const LONG lTextMiddle = lOffset + (LONG(pFirst->topPage) + pLast->topPage + pLast->heightPage) / 2;
        const LONG lBodyMiddle = (LONG(pPage->bodyOffset) + pPage->bodyBottom) / 2;
        EXPECT_NEAR(lTextMiddle, lBodyMiddle, 1);
        EXPECT_GT(lOffset, 0);
    }
}

// A drop cap three lines tall, on the first line of a paragraph: its rectangle, which the
// lines beside it keep out of, starts at the top of the line holding its character, with or
// without a fixed leading, and reaches down as far as three of its lines.
TEST_F(DocValues, ADropCapReachesDownOverItsLines)
{
    struct ROW {
        const char* name;
        WORD wLeading;                        // a leading code before the cap; 0 none
    };
    const ROW rows[] = {
        {"single spacing", 0},
        {"a fixed leading", 400},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        ASSERT_NE(Create(), nullptr);
        // The cap's paragraph is the second: the first line stands above it.
        ASSERT_EQ(Type("first|"), 0);
        const std::vector<BYTE> cap = TestDropCapBody(1, 3 << 16);
        ASSERT_NE(EngPutVarCode(kDropCapCode, cap[0], cap.data() + 1, UINT(cap.size() - 1)), nullptr);
        if (r.wLeading != 0) {
            const BYTE leading[] = {BYTE(r.wLeading), BYTE(r.wLeading >> 8)};
            ASSERT_NE(EngPutVarCodePlain(0x07D3, sizeof leading, leading), nullptr);
        }
        ASSERT_EQ(Send("PosDocBottom"), 0);
        ASSERT_EQ(Type("Wonder and wander over the wide wet world while words wait within windows "
                       "where weary writers wonder whether words will ever wrap well|end"), 0);
        ASSERT_FALSE(g_fmt.dropCaps.empty());
        // The cap as last laid out: each layout of it takes a record of its own.
        const FMTDROPCAPREC& rec = g_fmt.dropCaps.back();
        ASSERT_GT(rec.capHeight, 0);
        const DSPPAGE* pPage = Page(0);
        ASSERT_NE(pPage, nullptr);
        // The lines' tops in order, and the height of the tallest record at each.
        std::vector<std::pair<LONG, LONG>> tops;
        for (DWORD i = 0; i < pPage->lineCount; ++i) {
            const DSPLINE* pLine = Line(pPage->firstLine + i);
            ASSERT_NE(pLine, nullptr);
            if (tops.empty() || tops.back().first != pLine->topPage)
                tops.push_back({pLine->topPage, 0});
            tops.back().second = std::max<LONG>(tops.back().second, pLine->heightPage);
        }
        ASSERT_GE(tops.size(), 2u);
        const LONG lCapLineTop = tops[1].first;
        ASSERT_GT(g_dspWrap.cCount, 0u);
        const auto* pCap = static_cast<const DSPWRAPENTRY*>(DAMlock(&g_dspWrap.list, g_dspWrap.cCount - 1));
        ASSERT_NE(pCap, nullptr);
        EXPECT_EQ(pCap->top, lCapLineTop) << "from the top of the cap's line";
        EXPECT_EQ(pCap->bottom, lCapLineTop + rec.capHeight - 1) << "down as far as it is tall";
        if (r.wLeading == 0) {
            EXPECT_EQ(rec.capHeight, 3 * tops[1].second) << "three of the text's lines tall";
        }
    }
}

}  // namespace
