// viewpage_test.cpp: view-page mode, the formatter's state while a page re-check lays its page out
// again: a drop cap too tall for the room left and a page definition at the top of a sheet leave
// the page as it is. The view bytes (web view, the view marker's bit) do not put the formatter
// in that mode.
#include "handlertest.h"

#include "display/lines/dsppage.h"
#include "format/breaks/lineend.h"
#include "engine/dropcaprec.h"
#include "format/fmtstate.h"
#include "format/handlers/dropcap.h"
#include "format/handlers/pagecodes.h"
#include "format/interp/interp.h"

#include <gtest/gtest.h>

namespace {

using ViewPage = HandlerTest;

TEST_F(ViewPage, OnlyAPageRecheckHoldsThePage)
{
    struct ROW {
        const char* name;
        BYTE bBreakState;
        BYTE bViewFlags;
        bool fHeld;
    };
    const ROW rows[] = {
        {"neither", 0, 0, false},
        {"a page re-check", kFmtBsRecheck, 0, true},
        {"a page re-check in the web view", kFmtBsRecheck, 0x01, true},
        {"the view marker's bit alone", 0, 0x04, false},
        {"the view marker's bits with its condition", 0, 0x0C, false},
        {"another break state", kFmtBsChecksOff | kFmtBsRowHold, 0, false},
    };
    FMTSTATE& f = g_fmt;
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        f.breakState = r.bBreakState;
        f.bViewFlags = r.bViewFlags;
        EXPECT_EQ(FmtViewPageMode(), r.fHeld);

        // A drop cap reaching below the page's room is too tall, except on a held page.
        DSPPAGE* pPage = Page();
        pPage->bodyOffset = 1200;
        pPage->bodyBottom = 13200;
        f.noteReserve = 0;
        f.lTablePos = kFmtTablePosUnset;
        FMTDROPCAPREC rec{};
        rec.capHeight = 1000;
        f.vPos = 12500;
        EXPECT_EQ(FmtDropCapTooTall(rec, 200), r.fHeld ? 0 : 1);

        // A page definition on a page that begins a sheet, on a line without text: a held page
        // keeps the code as it stands; otherwise the page break goes in front of it.
        MakeAt({W(0x11D1), Ch("a")});
        pPage = Page();
        pPage->pageFlags = kDpEdgeTop | kDpEdgeLeft;
        g_eng.doc.wContextKind = 0;
        const BYTES before = Text();
        const int iAction = FmtCheckPageDefinition();
        if (r.fHeld) {
            EXPECT_EQ(iAction, ActMove);
            EXPECT_EQ(Text(), before);
        } else {
            EXPECT_EQ(iAction, ActInterpretNext);
            ASSERT_EQ(Text().size(), before.size() + 1);
            EXPECT_EQ(Text()[0], 0xB4) << "the page break stands in front of the definition";
        }
        pPage->pageFlags = 0;
    }
    f.breakState = 0;
    f.bViewFlags = 0;
}

}  // namespace
