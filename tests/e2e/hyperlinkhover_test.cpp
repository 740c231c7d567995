// hyperlinkhover_test.cpp: a link made by the program's own command over typed text, laid out,
// is found under the mouse by the page display's hit test of its line; that hit record gives the
// tip that describes the link, and a click inside the link follows it while one after its last
// character does not.
#include "e2etest.h"

#include "cmdnumbers.h"
#include "commands/selection.h"
#include "core/hints.h"
#include "core/token.h"
#include "display/hitareas.h"
#include "display/lines/dspline.h"
#include "engine/codes.h"
#include "engine/deletion.h"
#include "engine/textstore.h"
#include "display/viewcaret.h"
#include "engine/markers.h"
#include "files/hyperfollow.h"
#include "files/hyperlinks.h"
#include "platform/win/winuser.h"
#include "support/textlink.h"

#include <string>
#include <utility>
#include <vector>

namespace hyperlinkhover {

class HyperlinkHover : public EndToEnd {
protected:
    void TearDown() override
    {
        HypForgetTip();
        (void)AppHideHint();
        EndToEnd::TearDown();
    }
    // The raw offset of the first code of that word, -1 when none.
    static LONG OffsetOf(WORD wCode)
    {
        const DWORD dwAt = EngTextCursorOffset();
        EngTextMoveRawTo(0);
        LONG lFound = -1;
        for (WORD w = EngCodePeek(); w != 0; w = EngCodePeek()) {
            if (w == wCode) {
                lFound = LONG(EngTextCursorOffset());
                break;
            }
            if (EngTextSkipCode() == 0)
                break;
        }
        EngTextMoveRawTo(dwAt);
        return lFound;
    }
    // The link hits of the first line across its width: the cells of each point with one.
    static std::vector<std::vector<LONG>> LinkHitsOfFirstLine()
    {
        const DSPLINE line = E2ERecord<DSPLINE>(kDspListLines, 0);
        std::vector<std::vector<LONG>> hits;
        for (LONG x = LONG(line.left); x < LONG(line.left) + LONG(line.width); x += 20) {
            TOKENPARAM cells[kDspHitCellLimit + 3] = {};
            UINT cCells = 0;
            if (DspLinksAt(line, 0, x, 1, 0, cells, &cCells, kDspHitCellLimit) == 3)
                hits.push_back({cells[0].GetValue(), cells[1].GetValue(), cells[2].GetValue()});
        }
        return hits;
    }
};

TEST_F(HyperlinkHover, TheLinkUnderTheMouseDescribesItselfAndAClickInsideFollowsIt)
{
    ASSERT_EQ(Typed("Read the manual now"), 0);
    // "manual" becomes a link to a bookmark of another document.
    ASSERT_EQ(TestCreateTextLink(DWORD(OffsetOf('m')), DWORD(OffsetOf('l')) + 1), 0);
    ASSERT_GE(OffsetOf(kHypStartCode), 0);
    ASSERT_GE(OffsetOf(kHypEndCode), 0);
    ASSERT_EQ(TestActivateLinks(), 0);
    FormatDocument();
    m_pic->Draw(kVwViewDraft);
    EXPECT_NE(E2EPagePicture::Text().find("manual"), std::string::npos);
    ASSERT_GE(OffsetOf(kHypStartCode), 0) << "laying the line out keeps the link";

    // The hit test finds the link over its word, each point naming the same start code by its
    // count on the line.
    const std::vector<std::vector<LONG>> hits = LinkHitsOfFirstLine();
    ASSERT_FALSE(hits.empty());
    for (const auto& h : hits) {
        EXPECT_EQ(h[0], kHypStartCode);
        EXPECT_EQ(h[2], hits.front()[2]);
    }

    // The hover's tip from that record.
    const HWND hWnd = CreateWindowExA(0, "STATIC", "", WS_OVERLAPPED, 0, 0, 100, 100, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(hWnd, nullptr);
    TOKENPARAM* pCells = EngParamArrayAlloc(3);
    for (int i = 0; i < 3; ++i)
        (void)pCells[i].SetInteger(hits.front()[size_t(i)], 0);
    const DWORD dwCursor = EngTextCursorOffset();
    HypForgetTip();
    EXPECT_EQ(HypShowTipAt(hWnd, 10, 10, pCells, 0), 1);
    EXPECT_EQ(std::string(g_appHint.szText), WresLoadText(0, kHypTipLink) + "/docs/guide.qmd#Intro");
    EXPECT_EQ(EngTextCursorOffset(), dwCursor) << "the insertion point stays";
    (void)EngParamArrayFree(pCells);
    DestroyWindow(hWnd);

    // A press at the link's first point puts the insertion point inside the link and follows
    // it; one on the right of its last character lands before the end code and does not.
    const DSPLINE line = E2ERecord<DSPLINE>(kDspListLines, 0);
    std::vector<LONG> xs;
    for (LONG x = LONG(line.left); x < LONG(line.left) + LONG(line.width); x += 20) {
        TOKENPARAM cells[kDspHitCellLimit + 3] = {};
        UINT cCells = 0;
        if (DspLinksAt(line, 0, x, 1, 0, cells, &cCells, kDspHitCellLimit) == 3)
            xs.push_back(x);
    }
    for (const auto& [x, nFollows] : {std::pair{xs.front(), 1}, std::pair{xs.back(), 0}}) {
        SCOPED_TRACE(x);
        const BYTE hMark = EngMarkHere();
        ASSERT_EQ(EngGotoDocPoint(x, 1, 0, -1), 0);
        EXPECT_EQ(HypClickInLink(FALSE), nFollows);
        EngMarkReturn(hMark);
    }
    // A click on "manual" follows the link; one after its last character does not, and the
    // insertion point leaves the link.
    EngTextMoveRawTo(DWORD(OffsetOf('u')));
    EXPECT_EQ(HypClickInLink(TRUE), 1);
    EngTextMoveRawTo(DWORD(OffsetOf(kHypEndCode)));
    EXPECT_EQ(HypClickInLink(TRUE), 0);
    EXPECT_EQ(HypInsideLink(), 0);
}

} // namespace hyperlinkhover
