// boxplace_test.cpp: the placement of the box being edited at a page point (box command 0x013C)
// for each anchor kind, in a document whose text holds the box's code, with the box engine, the
// page display's move to the text under the point, the table layer's synchronisation and the move
// by characters scripted.
#include "engine/doctest.h"

#include "boxes/commands/executor.h"
#include "boxes/seams.h"
#include "commands/charmoveseams.h"
#include "core/qmexception.h"
#include "core/token.h"
#include "display/pagepointseams.h"
#include "engine/codes.h"
#include "engine/docoptions.h"
#include "engine/enghooks.h"
#include "engine/markers.h"
#include "engine/seamlog.h"
#include "engine/textstore.h"
#include "format/fmtstate.h"
#include "format/insgeom.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

// The page display's move to the text under a page point, scripted: the point is converted for
// the page layout, then recorded (x, then y).
void BoxPlaceScriptedGoto(LONG x, LONG y)
{
    // One run of this hook leaves three entries in the log: the conversion logs its own name
    // first, then the two below follow. The expected call lists count on that order.
    const LONG yLayout = DspPageLayoutY(y);
    EngSeamRecord("DspGotoPagePoint", x);
    EngSeamRecord("DspGotoPagePoint", yLayout);
}

// Fixture with one document and one box record whose start marker stands in the text. The
// neighbours' scripts live in globals, so both SetUp and TearDown put them back to their defaults.
class BoxPlace : public DocTest {
protected:
    void SetUp() override
    {
        DocTest::SetUp();
        g_fmt = FMTSTATE{};
        g_boxSeams = BOXSEAMS{};
        g_boxEdit = BOXEDITSTATE{};
        g_boxUi = BOXUISTATE{};
        g_dspPagePointSeams = DSPPAGEPOINTSEAMS{};
        // The real hook is kept before it is replaced; TearDown needs it to undo the script.
        m_pfnWasGoto = g_engHooks.pfnGotoPagePoint;
        g_engHooks.pfnGotoPagePoint = BoxPlaceScriptedGoto;
        m_hDoc = Create();
        ASSERT_NE(m_hDoc, nullptr);
        ASSERT_EQ(EngSelectDocument(m_hDoc), &g_eng.doc);
        // "abc", the box's code, "def"; the box's start marker before its code.
        const BYTE abText[] = {'a', 'b', 'c'};
        // An insertion leaves the cursor in front of the new bytes, so the step of 3 below is what
        // brings it behind "abc".
        EngInsertBytes(abText, 3, 0);
        EngTextMoveForwardLong(3);
        VARCODEDEF def{0xDF, 0x00, 0};
        const std::vector<BYTE> code = EngVarCodeMake(def);
        const BYTE abEnd[] = {'d', 'e', 'f'};
        // The tail goes in first and the box's code second: both land at the same cursor position,
        // so the later one ends up in front. The cursor then stands between "c" and the code,
        // where the marker is made.
        EngInsertBytes(abEnd, 3, 0);
        EngInsertBytes(code.data(), DWORD(code.size()), 0);
        m_box.hStartMark = EngMarkHere();
        // Anchor and start share one marker here. The table test relies on this when it counts
        // markers.
        m_box.hAnchorMark = m_box.hStartMark;
        ASSERT_NE(m_box.hStartMark, kEngMarkNone);
        // Back over "abc" to the start of the text, so the placement doesn't begin at the box.
        EngTextMoveBackLong(3);
        g_fmt.docCharCount = 10;
        EngSeamCallsClear();
    }
    void TearDown() override
    {
        EngMarkFree(m_box.hAnchorMark);
        EngMarkFree(m_box.hStartMark);
        g_boxSeams = BOXSEAMS{};
        g_boxEdit = BOXEDITSTATE{};
        g_boxUi = BOXUISTATE{};
        g_dspPagePointSeams = DSPPAGEPOINTSEAMS{};
        g_fmt = FMTSTATE{};
        g_engHooks.pfnGotoPagePoint = m_pfnWasGoto;
        DocTest::TearDown();
    }
    // The calls of the scripted neighbours, in order.
    static std::vector<std::string> Calls()
    {
        // Only these four names are kept, so other logged calls can't upset the comparisons.
        static const char* const apszOf[] = {"EdtMoveByChars", "DspPageLayoutY", "DspGotoPagePoint",
                                             "BoxApplyCommandToAttrs"};
        std::vector<std::string> v;
        // Names are compared as strings because comparing two char pointers would only compare
        // addresses.
        for (const SEAMCALL& c : EngSeamCalls())
            if (std::find_if(std::begin(apszOf), std::end(apszOf), [&](const char* p) { return c.pszName == std::string(p); }) !=
                std::end(apszOf))
                v.emplace_back(c.pszName);
        return v;
    }
    // Command 0x013C: -3 characters, the point (x, y).
    static void Ask(CQMToken& tok, LONG x, LONG y)
    {
        tok.SetParamCount(3);
        // The count travels as 16 bits: -3 becomes 0xFFFD and must be read back as signed. The
        // last test sees it arrive as -3.
        tok.SetParamU16(0, WORD(-3));
        tok.SetParamMeasure(1, x);
        tok.SetParamMeasure(2, y);
    }
    DOCSTATE* m_hDoc = nullptr;
    BOXRECORD m_box{};
    void (*m_pfnWasGoto)(LONG, LONG) = nullptr;
};

TEST_F(BoxPlace, EachAnchorKindTakesItsPathAndTheBoxEndsAtThePoint)
{
    using V = std::vector<std::string>;
    // The doubled DspGotoPagePoint is one move, logged once for x and once for y. This list equals
    // tryFromCode, so a direct placement and a single try differ only in where the box ends.
    const V direct = {"EdtMoveByChars", "DspPageLayoutY", "DspGotoPagePoint", "DspGotoPagePoint", "BoxApplyCommandToAttrs"};
    const V tryFromCode = {"EdtMoveByChars", "DspPageLayoutY", "DspGotoPagePoint", "DspGotoPagePoint",
                           "BoxApplyCommandToAttrs"};
    // The lists count rounds of calls, not misses: oneMiss is one round of five names, twoMisses
    // is two rounds, ten names.
    V oneMiss;
    oneMiss.insert(oneMiss.end(), tryFromCode.begin(), tryFromCode.end());
    V twoMisses = oneMiss;
    twoMisses.insert(twoMisses.end(), tryFromCode.begin(), tryFromCode.end());
    struct ROW {
        const char* name;
        BYTE bKindBits;        // byte 6 of the attribute record
        bool bInTable;
        int cMisses;           // the box engine places the box elsewhere this often first
        V calls;
        // 600 is the y asked for and 7 the scripted wrong place. With byte 6 at 2, one miss is
        // mended by the second try and gives 600, while three misses still stop after two tries
        // and leave 7.
        LONG lTop;             // where the box ends
    } rows[] = {
        {"index 2: positioned and placed at once", 0, false, 1, direct, 7},
        {"index 1 outside a table: one try where the cursor stands", 1, false, 0, direct, 600},
        {"index 0: a try that hits ends the tries", 2, false, 0, oneMiss, 600},
        {"index 0: a second try after a miss", 2, false, 1, twoMisses, 600},
        {"index 0: no third try", 2, false, 3, twoMisses, 7},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        g_boxSeams = BOXSEAMS{};
        g_boxEdit = BOXEDITSTATE{};
        g_boxUi = BOXUISTATE{};
        g_boxSeams.cPlaced = r.cMisses;
        // Every scripted miss puts the box at the same spot; the 7 is what shows up in lTop.
        for (auto& a : g_boxSeams.alPlaced) {
            a[0] = 5;
            a[1] = 7;
        }
        EngSeamCallsClear();
        BYTE abAttrs[8] = {0, 0, 0, 0, 0, 0, r.bKindBits, 0};
        CQMToken tok(0x013C);
        Ask(tok, 300, 600);
        // The box gets an anchor marker apart from its start marker, so the placement can free it
        // without losing the start.
        const BYTE hOldAnchor = EngMarkHere();
        m_box.hAnchorMark = hOldAnchor;
        // Counted after the old anchor was made. An equal count afterwards therefore means one
        // marker freed for one made.
        const BYTE cMarks = g_eng.pfx.marks.cInUse;
        EXPECT_EQ(BoxPlaceAtPoint(abAttrs, &tok, &m_box), 0);
        EXPECT_EQ(Calls(), r.calls);
        EXPECT_EQ(m_box.lTop, r.lTop);
        EXPECT_EQ(m_box.bEditFlags & kBoxEditPlacing, 0);
        EXPECT_EQ(g_eng.pfx.marks.cInUse, cMarks) << "the old anchor freed for the new one, nothing left over";
        EXPECT_NE(EngMarkSlot(m_box.hAnchorMark), nullptr);
        EXPECT_TRUE(tok.Param(2).dwType == 'X') << "parameter 2 is given back as an 'X' cell";
        EXPECT_EQ(tok.GetParamMeasure(2), 600);
        EXPECT_EQ(g_eng.hDocCurrent, m_hDoc);
    }
}

// The try asks for the line's top plus the point's distance below it, never less than 0. With top
// 100, y 250 gives 100 + 150 = 250, and y 50 gives 100 + 0 = 100.
TEST_F(BoxPlace, InATableOneTryPlacesTheBoxAtTheLinesTopPlusTheOffsetBelowIt)
{
    struct ROW {
        const char* name;
        LONG y;
        LONG lLineTop;
        LONG lTop;             // the position the try asks for
    } rows[] = {
        {"the point lies below the line's top", 250, 100, 250},
        {"the point lies above it: offset 0", 50, 100, 100},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        g_boxSeams = BOXSEAMS{};
        g_boxEdit = BOXEDITSTATE{};
        g_boxUi = BOXUISTATE{};
        g_fmt.lineRec.topPage = SHORT(r.lLineTop);
        // Byte 6 is 1 as in the earlier row outside a table; this bit alone selects the table
        // path. It is cleared right after the call so that it doesn't reach the checks or the next
        // row.
        g_eng.doc.bTableState |= kEngTableIn;
        EngSeamCallsClear();
        BYTE abAttrs[8] = {0, 0, 0, 0, 0, 0, 1, 0};
        CQMToken tok(0x013C);
        Ask(tok, 300, r.y);
        const BYTE cMarks = g_eng.pfx.marks.cInUse;
        // In the first row the anchor is still the start marker, which has to stay, so the
        // placement adds one marker. In the second row the box already has an anchor of its own,
        // which is exchanged, and the count stays level.
        const int cNewAnchor = m_box.hAnchorMark == m_box.hStartMark ? 1 : 0;
        EXPECT_EQ(BoxPlaceAtPoint(abAttrs, &tok, &m_box), 0);
        g_eng.doc.bTableState = BYTE(g_eng.doc.bTableState & ~kEngTableIn);
        EXPECT_EQ(Calls(), (std::vector<std::string>{"EdtMoveByChars", "DspPageLayoutY", "DspGotoPagePoint",
                                                     "DspGotoPagePoint",
                                                     "BoxApplyCommandToAttrs"}));
        EXPECT_EQ(m_box.lTop, r.lTop);
        // In the second row the box ends at 100 although the token says 50, so the adjusted
        // position must not remain in the caller's token.
        EXPECT_EQ(tok.GetParamMeasure(2), r.y) << "parameter 2 comes back";
        EXPECT_EQ(g_eng.pfx.marks.cInUse, cMarks + cNewAnchor)
            << "the table's marker is freed";
    }
}

TEST_F(BoxPlace, TheMovesGoByTheOffsetAndTheConvertedPosition)
{
    // The shift acts on y only: 600 - 40 = 560, while x stays 300.
    g_dspPagePointSeams.lLayoutShift = -40;
    // Byte 6 at 0 places the box once without tries, so exactly one character move and one point
    // are logged.
    BYTE abAttrs[8] = {0, 0, 0, 0, 0, 0, 0, 0};
    CQMToken tok(0x013C);
    Ask(tok, 300, 600);
    EXPECT_EQ(BoxPlaceAtPoint(abAttrs, &tok, &m_box), 0);
    std::vector<LONG> values;
    for (const SEAMCALL& c : EngSeamCalls())
        if (c.pszName == std::string("EdtMoveByChars") || c.pszName == std::string("DspGotoPagePoint"))
            values.push_back(c.lValue);
    EXPECT_EQ(values, (std::vector<LONG>{-3, 300, 560}));

    // The box command executor hands command 0x013C to the placement with the box's record.
    m_box.abAttrs[6] = 2;
    // Cleared so that the 600 expected below can only come from the executor's call. The token is
    // used again as the first call gave it back.
    m_box.lTop = 0;
    g_boxSeams.pCommandBox = &m_box;
    EngSeamCallsClear();
    EXPECT_EQ(BoxExecuteCommand(&tok), 0);
    g_boxSeams.pCommandBox = nullptr;
    ASSERT_FALSE(Calls().empty());
    EXPECT_EQ(Calls().front(), "EdtMoveByChars");
    // The layout shift is still -40, yet the box ends at 600: the conversion serves the move to
    // the text, not the box's own position.
    EXPECT_EQ(m_box.lTop, 600);

    // A record of another anchor value, no box or no token: nothing is placed.
    abAttrs[6] = 3;
    // The cast discards the result, which doesn't matter when the call throws.
    EXPECT_THROW((void)BoxPlaceAtPoint(abAttrs, &tok, &m_box), CQuillmarkException);
    // Byte 6 still holds the value that threw above, yet this call returns 1. A missing box is
    // thus noticed before the anchor value is judged, and the same holds for the short token
    // below.
    EXPECT_EQ(BoxPlaceAtPoint(abAttrs, &tok, nullptr), 1);
    EXPECT_EQ(BoxPlaceAtPoint(nullptr, &tok, &m_box), 1);
    CQMToken shortTok(0x013C);
    shortTok.SetParamCount(2);
    // Two parameters leave out the y, and such a token is refused like a missing one.
    EXPECT_EQ(BoxPlaceAtPoint(abAttrs, &shortTok, &m_box), 1);
}

}  // namespace
