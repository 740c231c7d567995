// place_test.cpp: box command 0x013C sent through the dispatcher to the box being edited, in the
// three-box document, for each anchor kind: the box's code goes to the text under the point and
// the box ends at the point. The page display's go-to (the text under a point, which the display
// lays out) and the move by characters are scripted.
#include "boxes/edit/boxedit.h"

#include "boxes/commands/place.h"
#include "boxes/families/position.h"
#include "core/dispatch.h"
#include "core/qmexception.h"
#include "engine/enghooks.h"
#include "engine/seamlog.h"

#include <string>
#include <vector>

namespace {

// What the scripted go-to does: the text the point falls on.
struct PLACESCRIPT {
    BYTE hTextAt = kEngMarkNone;   // a marker at the text under the point
    std::vector<POINT> points;     // the points gone to
    std::vector<LONG> moves;       // the moves by characters
};
PLACESCRIPT g_placeScript;

void PlaceScriptGoto(LONG x, LONG y)
{
    g_placeScript.points.push_back(POINT{x, y});
    EngMarkSeek(g_placeScript.hTextAt);
}

void PlaceScriptMove(LONG n)
{
    g_placeScript.moves.push_back(n);
}

class BoxPlaceAtPointTest : public BoxEditTest {
protected:
    void SetUp() override
    {
        BoxEditTest::SetUp();
        g_placeScript = PLACESCRIPT{};
        m_pfnGoto = g_engHooks.pfnGotoPagePoint;
        m_pfnMove = g_engHooks.pfnMoveByChars;
        g_engHooks.pfnGotoPagePoint = PlaceScriptGoto;
        g_engHooks.pfnMoveByChars = PlaceScriptMove;
    }
    void TearDown() override
    {
        g_engHooks.pfnGotoPagePoint = m_pfnGoto;
        g_engHooks.pfnMoveByChars = m_pfnMove;
        g_placeScript = PLACESCRIPT{};
        BoxEditTest::TearDown();
    }
    // The document with every box of anchor kind bAnchor, the cursor in "ab".
    void Boxes(BYTE bAnchor)
    {
        Document(0);
        // The style list's use and the three codes' (an earlier row's codes gave theirs too).
        ASSERT_EQ(setPrefixCount(m_pArea, m_wStyle, 4), 0);
        BoxListAllBoxes();
        for (WORD n = 0; n < 3; ++n) {
            BOXINST* pBox = BoxAtNumber(n);
            ASSERT_NE(pBox, nullptr);
            for (BOXATTRS* a : {&pBox->stored, &pBox->working}) {
                a->position.bAnchor = BYTE((a->position.bAnchor & ~kBoxAnchorBits) | bAnchor);
                a->position.wSubMask |= kBoxPosGroupAnchor;
                a->position.bAnchorChange = kBoxAnchorBits;
                a->wOverride |= kBoxOvPosition;
            }
        }
    }
    static int Send(WORD wNumber, std::initializer_list<TESTCELL> cells)
    {
        CQMToken tok(wNumber);
        FillToken(tok, cells);
        return TokDispatch(&tok);
    }
    // The text around the code of box n: the character before it and the one after it.
    std::string Around(size_t n) const
    {
        const BYTES t = Text();
        const std::vector<BOXCODESEEN> codes = Codes();
        if (n >= codes.size())
            return "no code";
        const DWORD dw = codes[n].dwOffset;
        const size_t cb = size_t(t[dw + 2] | (t[dw + 3] << 8));
        return std::string(1, dw == 0 ? '^' : char(t[dw - 1])) + std::string(1, char(t[dw + cb]));
    }
    void (*m_pfnGoto)(LONG, LONG) = nullptr;
    void (*m_pfnMove)(LONG) = nullptr;
};

// Each anchor kind through the dispatcher and the executor: box 2 (between "cd" and "ef") is
// placed at a point whose text lies between "e" and "f": its code goes there (a paragraph box's
// to the start of that paragraph, here the text's; a page box's stays, as the point lies on its
// own page). A page or paragraph box takes the point as
// its place at once; a character box stands where its code's line lays it out, so a point that
// line cannot give takes both tries, and the place the line gives takes one.
TEST_F(BoxPlaceAtPointTest, EachAnchorKindPutsTheCodeUnderThePointAndTheBoxAtIt)
{
    struct ROW {
        const char* pszName;
        BYTE bAnchor;
        bool fLaidOutPlace;           // asked for the place the first character row ended at
        size_t cGotos;                // the go-tos the placement makes
        size_t iMoved;                // the moved box's number afterwards
        const char* pszAround;        // the characters before and after its code ('^' the start)
    } rows[] = {
        {"a page box is placed at once, its code kept on its page", kBoxAnchorPage, false, 1, 1, "de"},
        {"a paragraph box takes one try", kBoxAnchorParagraph, false, 1, 0, "^a"},
        {"a character box asked for a place its line cannot give tries twice", kBoxAnchorChar, false, 2, 1, "ef"},
        {"a character box asked for the place its line gives tries once", kBoxAnchorChar, true, 1, 1, "ef"},
    };
    POINT laidOut{-1, -1};
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.pszName);
        Boxes(r.bAnchor);
        ASSERT_EQ(Send(kCmdTestBoxEdit, {CI(2)}), 0);
        ASSERT_NE(BoxCurrent(), nullptr);
        g_placeScript = PLACESCRIPT{};
        // Between "e" and "f".
        const BYTE hCursor = EngMarkHere();
        EngTextMoveRawTo(Codes()[2].dwOffset - 1);
        g_placeScript.hTextAt = EngMarkHere();
        EngMarkSeekFree(hCursor);
        const POINT pt = r.fLaidOutPlace ? laidOut : POINT{3000, 1800};
        CQMToken place(kBoxCmdPlaceAtPoint);
        FillToken(place, {CI(0), CH(pt.x), CH(pt.y)});
        int rPlace = -1;
        EXPECT_NO_THROW(rPlace = TokDispatch(&place));
        EXPECT_EQ(rPlace, 0);
        EXPECT_EQ(place.GetParamMeasure(2), pt.y) << "parameter 2 is given back";
        EXPECT_EQ(g_placeScript.points.size(), r.cGotos);
        for (const POINT& p : g_placeScript.points) {
            EXPECT_EQ(p.x, pt.x);
            EXPECT_EQ(p.y, pt.y);
        }
        EXPECT_EQ(g_placeScript.moves.size(), r.cGotos) << "each go-to from the text's place";
        const BOXINST* pBox = BoxCurrent();
        ASSERT_NE(pBox, nullptr);
        const BOXPOSITIONATTR& pos = pBox->working.position;
        const LONG* al = pBox->working.alLaidOut;
        if (r.bAnchor != kBoxAnchorChar) {
            EXPECT_EQ(g_placeScript.moves, std::vector<LONG>{0}) << "parameter 0 from the cursor";
            // The cursor's line has its top at 0 here: a paragraph box's depth below it is y.
            EXPECT_EQ(pos.wHorzOffset, 3000) << "the point is the box's place";
            EXPECT_EQ(pos.wVertOffset, 1800);
        } else if (!r.fLaidOutPlace) {
            EXPECT_FALSE(al[0] == pt.x && al[1] == pt.y) << "the line lays the box out elsewhere";
            laidOut = POINT{al[0], al[1]};
        } else {
            EXPECT_EQ(al[0], pt.x);
            EXPECT_EQ(al[1], pt.y);
        }
        EXPECT_EQ(Broken(), "");
        EngMarkFree(g_placeScript.hTextAt);
        ASSERT_EQ(Send(kCmdTestBoxEnd, {CI(1)}), 0);
        EXPECT_EQ(Around(r.iMoved), r.pszAround) << "the saved code stands in the text under the point";
        EXPECT_EQ(Codes().size(), 3u);
        BoxListsFree();
    }
}

// A token without the point, or no box under edit: nothing happens.
TEST_F(BoxPlaceAtPointTest, NeedsThePointAndABox)
{
    Boxes(kBoxAnchorPage);
    CQMToken place(kBoxCmdPlaceAtPoint);
    FillToken(place, {CI(0), CH(3000), CH(1800)});
    EXPECT_THROW((void)BoxExecuteCommand(&place), CQuillmarkException) << "no box under edit";
    ASSERT_EQ(Send(kCmdTestBoxEdit, {CI(2)}), 0);
    CQMToken shortTok(kBoxCmdPlaceAtPoint);
    FillToken(shortTok, {CI(0), CH(3000)});
    BOXREF ref{BoxCurrent()};
    EXPECT_EQ(BoxPlaceAtPoint(&shortTok, &ref), 1);
    EXPECT_TRUE(g_placeScript.points.empty());
    const BYTES before = Text();
    EXPECT_EQ(BoxPlaceAtPoint(&place, nullptr), 1);
    EXPECT_EQ(Text(), before);
    ASSERT_EQ(Send(kCmdTestBoxEnd, {CI(1)}), 0);
}

}  // namespace
