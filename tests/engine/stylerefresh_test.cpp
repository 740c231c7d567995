// stylerefresh_test.cpp: the re-evaluation of one style in its sub-document and the refresh of
// styles in the order their codes name them, with its guard against styles that name each other.
// The styles live in a real document; a style names another through a style code whose packet
// list holds the other's id.
#include "engine/styledoctest.h"

#include "codes/stylerecord.h"
#include "commands/stylerefreshedit.h"
#include "engine/codes.h"
#include "engine/namedpackets.h"
#include "engine/subdocopen.h"
#include "engine/textstore.h"
#include "format/stylesections.h"
#include "engine/fmtsupport.h"
#include "engine/pfxcache.h"
#include "engine/pfxcontext.h"
#include "engine/stylecheck.h"
#include "engine/stylerefresh.h"
#include "format/fmtstate.h"
#include "platform/maker/wds/wds.h"

#include <vector>

namespace {

using pfxbuild::BYTES;

// A style code (0x00DD) naming style wId.
BYTES Names(WORD wId)
{
    const WORD aw[1] = {wId};
    VARCODEDEF def{0xDD, 0x00, kVarFlagHasIds};
    def.pIds = aw;
    def.nIds = 1;
    return EngVarCodeMake(def);
}

class StyleRefresh : public StyleDocTest {
protected:
    // A style of kind 3 with the sections given (by default a little text in the first two).
    WORD NewStyle(std::array<BYTES, 4> sections = {BYTES{'a', 'b'}, BYTES{'c'}, BYTES{}, BYTES{}})
    {
        return WORD(Add('0', pfxbuild::StylePacket(3, 0, u"S", sections)));
    }
    // Style wId's text becomes a code naming each of the styles given, then "x".
    void SetNames(WORD wId, std::initializer_list<WORD> named)
    {
        BYTES text;
        for (WORD w : named) {
            const BYTES c = Names(w);
            text.insert(text.end(), c.begin(), c.end());
        }
        text.push_back('x');
        const BYTES b = pfxbuild::StylePacket(3, 0, u"S", {text, BYTES{}, BYTES{}, BYTES{}});
        ASSERT_EQ(setPrefixSize(m_pArea, wId, LONG(b.size())), 0);
        ASSERT_EQ(writePrefixData(m_pArea, wId, 0, b.data(), LONG(b.size())), LONG(b.size()));
        PfxCacheRefresh(wId);
    }
    BYTE Work(WORD wId) { return PfxCacheGet(wId)->bWorkFlags; }
    BYTES Bytes(WORD wId)
    {
        BYTES b(size_t(getPrefixSize(m_pArea, wId)));
        EXPECT_EQ(readPrefixData(m_pArea, wId, 0, b.data(), LONG(b.size())), LONG(b.size()));
        return b;
    }
};

TEST_F(StyleRefresh, OneStyleAnswersTheStaleStyleItNamesAndItsSectionsInTheDocument)
{
    const WORD named = NewStyle();
    const WORD fresh = NewStyle();
    PfxCacheGet(fresh)->bWorkFlags = kPfxWorkStyleFresh;
    const BYTES code = Names(named);
    BYTES first{'a'};
    first.insert(first.end(), code.begin(), code.end());
    const WORD s = NewStyle({first, BYTES{}, BYTES{'b', 'c', 'd'}, BYTES{'e', 'f'}});
    const BYTES text = Bytes(s);
    const DWORD dwCursor = EngTextCursorOffset();
    g_eng.bStyleEval = kEngStyleEvalCleared;
    g_fmt.bCodeState = 0x01;
    ASSERT_EQ(EngAllocWorkBuffer(), 0);

    STYRECORD rec{};
    int nErr = -1;
    EXPECT_EQ(PfxStyleRefreshOne(s, &rec, &nErr), named);
    EXPECT_EQ(nErr, 0);
    EXPECT_EQ(rec.acbSection[0], first.size());
    EXPECT_EQ(rec.acbSection[1], 0u);
    EXPECT_EQ(rec.acbSection[2], 3u);
    EXPECT_EQ(rec.acbSection[3], 2u);
    EXPECT_EQ(rec.bFlags & 0x20, 0x20) << "its text names a style";
    // The work buffer holds the text as it was evaluated: the sections one after another.
    const size_t cbText = first.size() + 5;
    EXPECT_TRUE(std::equal(text.end() - ptrdiff_t(cbText), text.end(), g_eng.pWorkBuffer));
    // The document is current again with its cursor, the sub-document gone, the bits given back.
    EXPECT_EQ(g_eng.hDocCurrent, m_hDoc);
    EXPECT_EQ(EngTextCursorOffset(), dwCursor);
    EXPECT_EQ(EngSubDocCount(m_hDoc), 0u);
    EXPECT_EQ(g_eng.bStyleEval, kEngStyleEvalCleared);
    EXPECT_EQ(g_fmt.bCodeState, 0x01);
    EXPECT_EQ(Bytes(s), text) << "the packet itself is not written here";
    EXPECT_EQ(g_fmt.bCodeState2, 0);
    // Under a batch hold the second code-state byte keeps its mark; the style-state byte does not.
    g_eng.bTypeBatch = kEngTypeBatchHold;
    EXPECT_EQ(PfxStyleRefreshOne(s, &rec, &nErr), named);
    g_eng.bTypeBatch = 0;
    EXPECT_EQ(nErr, 0);
    EXPECT_EQ(g_fmt.bCodeState2, kFmtCodeState2BatchStyle);
    EXPECT_EQ(g_eng.bStyleEval, kEngStyleEvalCleared);

    // A named style that is up to date is not answered; a text naming none clears the flag.
    SetNames(s, {fresh});
    EXPECT_EQ(PfxStyleRefreshOne(s, &rec, &nErr), 0);
    EXPECT_EQ(nErr, 0);
    EXPECT_EQ(rec.bFlags & 0x20, 0x20);
    EXPECT_EQ(PfxStyleRefreshOne(named, &rec, &nErr), 0);
    EXPECT_EQ(nErr, 0);
    EXPECT_EQ(rec.bFlags & 0x20, 0);
    EXPECT_EQ(rec.acbSection[0] + rec.acbSection[1], 3u);
}

TEST_F(StyleRefresh, TheSectionsAreMeasuredWhereEditsOfTheTextMovedTheirBoundaries)
{
    const WORD s = NewStyle({BYTES{'a', 'b'}, BYTES{'c', 'd'}, BYTES{}, BYTES{'e'}});
    ASSERT_EQ(EngAllocWorkBuffer(), 0);
    STYRECORD rec{};
    ASSERT_EQ(PfxReadEntryDescriptor(s, &rec), 0);
    ASSERT_EQ(EdtStyleRefreshPrepare(s, &rec), 0);
    ASSERT_NE(EngSubDocOpenHere(s, kEngKindStyle), nullptr);
    ASSERT_EQ(PfxStyleApplyText(&rec), 0);
    EXPECT_EQ(EngTextCursorOffset(), 0u);
    // Two bytes go into the second section, between "c" and "d".
    EngTextMoveForwardLong(3);
    const BYTE abIn[2] = {'X', 'Y'};
    EngInsertBytes(abIn, 2, 0);
    BYTE bFlags = 0xFF;
    ASSERT_EQ(PfxStyleMeasureSections(&rec, &bFlags), 0);
    EXPECT_EQ(bFlags, 0);
    EXPECT_EQ(rec.acbSection[0], 2u);
    EXPECT_EQ(rec.acbSection[1], 4u);
    EXPECT_EQ(rec.acbSection[2], 0u);
    LONG lPos = LONG(EngTextLength());
    EXPECT_EQ(FmtSectionBoundary(&lPos, &bFlags), 1) << "three boundaries only";
    ASSERT_EQ(EdtStyleRefreshWrite(&rec, 0), 0);
    EXPECT_EQ(rec.acbSection[3], 1u);
    EXPECT_EQ(BYTES(g_eng.pWorkBuffer, g_eng.pWorkBuffer + 7), (BYTES{'a', 'b', 'c', 'X', 'Y', 'd', 'e'}));
    FmtSectionBoundsFree();
    ASSERT_EQ(EngSubDocLeaveToParent(false), 1);
    EXPECT_EQ(g_eng.hDocCurrent, m_hDoc);
}

TEST_F(StyleRefresh, AFailedOpenOrAnUnreadableTextAnswersTheErrorWithTheDocumentAsItWas)
{
    const WORD named = NewStyle();
    const WORD s = NewStyle();
    SetNames(s, {named});
    BYTES bad = pfxbuild::StylePacket(3, 0, u"bad", {BYTES{'a'}, BYTES{}, BYTES{}, BYTES{}});
    bad[10] = 200;   // its text lies outside its packet
    const DWORD wBad = Add('0', bad);
    ASSERT_EQ(EngAllocWorkBuffer(), 0);
    const DWORD dwCursor = EngTextCursorOffset();
    const DWORD cbText = EngTextLength();
    struct ROW {
        const char* name;
        WORD wId;
        bool bFailOpen;
    } rows[] = {
        {"the sub-document cannot be opened", s, true},
        {"the text lies outside the packet", WORD(wBad), false},
        {"no packet", 0, false},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        STYRECORD rec{};
        int nErr = 0;
        if (r.bFailOpen)
            PlatHeapFailAt(nullptr, 1);
        EXPECT_EQ(PfxStyleRefreshOne(r.wId, &rec, &nErr), 0);
        PlatHeapFailReset();
        EXPECT_EQ(nErr, 1);
        EXPECT_EQ(g_eng.hDocCurrent, m_hDoc);
        EXPECT_EQ(EngTextCursorOffset(), dwCursor);
        EXPECT_EQ(EngTextLength(), cbText);
        EXPECT_EQ(EngSubDocCount(m_hDoc), 0u);
        EXPECT_EQ(g_eng.bStyleEval, 0);
        EXPECT_EQ(g_fmt.bCodeState, 0);
    }
    // The walk over a style that cannot be evaluated ends with no mark left.
    EXPECT_EQ(PfxStyleRefresh(WORD(wBad)), 0);
    EXPECT_EQ(Work(WORD(wBad)), 0);
}

// The formatter's state is one for all documents, and the sub-document a style is evaluated in
// starts from a state without a page: the document's line being laid out keeps its own limits
// and position, whether the evaluation succeeds or fails once the sub-document is open.
TEST_F(StyleRefresh, TheDocumentsFormattingStateComesBackAfterTheEvaluation)
{
    const WORD s = NewStyle();
    BYTES bad = pfxbuild::StylePacket(3, 0, u"bad", {BYTES{'a'}, BYTES{}, BYTES{}, BYTES{}});
    bad[10] = 200;   // its text lies outside its packet
    const WORD wBad = WORD(Add('0', bad));
    ASSERT_EQ(EngAllocWorkBuffer(), 0);
    struct ROW {
        const char* name;
        WORD wId;
        int nErr;
    } rows[] = {
        {"the style evaluated", s, 0},
        {"its text unreadable", wBad, 1},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        // A line of a page with margins, half laid out.
        g_fmt.wColLeft = g_fmt.wParaLeft = g_fmt.wLimitLeft = 1800;
        g_fmt.wColRight = g_fmt.wParaRight = g_fmt.wLimitRight = 10200;
        g_fmt.lRightLimit = 10200;
        g_fmt.lineWidth = 700;
        g_fmt.lineChars = 5;
        STYRECORD rec{};
        int nErr = -1;
        (void)PfxStyleRefreshOne(r.wId, &rec, &nErr);
        EXPECT_EQ(nErr, r.nErr);
        EXPECT_EQ(g_eng.hDocCurrent, m_hDoc);
        EXPECT_EQ(g_fmt.wLimitLeft, 1800);
        EXPECT_EQ(g_fmt.wLimitRight, 10200) << "the line keeps its right limit";
        EXPECT_EQ(g_fmt.wParaLeft, 1800);
        EXPECT_EQ(g_fmt.wParaRight, 10200);
        EXPECT_EQ(g_fmt.wColLeft, 1800);
        EXPECT_EQ(g_fmt.wColRight, 10200);
        EXPECT_EQ(g_fmt.lRightLimit, 10200);
        EXPECT_EQ(g_fmt.lineWidth, 700) << "and its width so far";
        EXPECT_EQ(g_fmt.lineChars, 5);
        EXPECT_EQ(g_fmt.bCodeState, 0);
    }
}

TEST_F(StyleRefresh, ANamedStyleIsRefreshedFirstThenTheOneNamingIt)
{
    const WORD a = NewStyle();
    const WORD b = NewStyle();
    const WORD c = NewStyle();
    SetNames(a, {b});
    SetNames(b, {c});
    const BYTES before = Bytes(b);
    EXPECT_EQ(PfxStyleRefresh(a), 0);
    for (const WORD w : {a, b, c})
        EXPECT_EQ(Work(w), kPfxWorkStyleFresh) << "style " << w;
    // Written back from what the evaluation gave: the same names and text.
    const BYTES after = Bytes(b);
    ASSERT_EQ(after.size(), before.size());
    EXPECT_TRUE(std::equal(before.begin() + 32, before.end(), after.begin() + 32));
    EXPECT_EQ(after[27] & 0x20, 0x20) << "it names a style";
    EXPECT_EQ(Bytes(c)[27] & 0x20, 0);
    EXPECT_EQ(g_eng.hDocCurrent, m_hDoc);
    EXPECT_EQ(EngSubDocCount(m_hDoc), 0u);

    // A style named once it is up to date needs nothing first; a named packet that is no style
    // is not waited for.
    const WORD d = NewStyle();
    SetNames(d, {c, 60});
    EXPECT_EQ(PfxStyleRefresh(d), 0);
    EXPECT_EQ(Work(d), kPfxWorkStyleFresh);
}

TEST_F(StyleRefresh, StylesNamingEachOtherEndWithTheCycleReported)
{
    struct ROW {
        const char* name;
        std::vector<std::pair<int, int>> names;   // style i names style j (indexes into s)
        int iStart;
        int iCycle;                               // the style reported
    } rows[] = {
        {"two styles naming each other", {{0, 1}, {1, 0}}, 0, 0},
        {"a style naming itself", {{0, 0}}, 0, 0},
        {"a cycle further down", {{0, 1}, {1, 2}, {2, 1}}, 0, 1},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        WORD s[3];
        for (WORD& w : s)
            w = NewStyle();
        for (const auto& [i, j] : row.names)
            SetNames(s[i], {s[j]});
        EXPECT_EQ(PfxStyleRefresh(s[row.iStart]), s[row.iCycle]);
        for (const WORD w : s)
            EXPECT_EQ(Work(w), 0) << "style " << w << ": no busy mark stays, none is done";
        EXPECT_EQ(g_eng.hDocCurrent, m_hDoc);
    }
}

}  // namespace
