// typedecho_test.cpp: the quick echo of typed text, drawn through the recording view operations:
// what it draws on a plain line, and every state in which it leaves the text to the reformat.
#include "files/typedecho.h"

#include "engine/redrawflags.h"
#include "display/dspstate.h"
#include "display/lines/dsplists.h"
#include "display/lines/dspline.h"
#include "display/lines/dsppage.h"
#include "display/viewstate.h"
#include "engine/engstate.h"
#include "engine/liststep.h"
#include "format/fmtstate.h"
#include "platform/maker/dam/dam.h"
#include "support/recordingviewops.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// Checks that EdtEchoTypedText either draws typed characters at once through the view operations
// or answers false and draws nothing. The fixture saves the global engine, display and format
// state it is about to change, puts a small fixed layout of a plain line in its place, and
// restores the state afterwards. The view uses the recorder's operations, so a test sets a state,
// calls the echo and compares the recorded calls as strings. The refusal test relies on this
// layout being one the echo accepts, so that a row's single change is what turns it down.
class TypedEcho : public RecordingViewOpsTest {
protected:
    void SetUp() override
    {
        RecordingViewOpsTest::SetUp();
        m_savedFmt = g_fmt;
        m_pSavedView = g_dsp.pView;
        m_savedLines = Lists()[kDspListLines];
        m_savedPages = Lists()[kDspListPages];
        m_savedRedraw = g_eng.redraw.flags;
        m_bSavedTable = g_eng.doc.bTableState;
        m_bSavedColumns = g_eng.doc.bColumns;
        m_hSavedParent = g_eng.doc.hParent;
        m_wSavedSuppress = g_dsp.cPaintSuppress;
        m_bSavedHold = g_eng.fNewDocHold;
        m_bSavedMouse = g_eng.bMouseInput;
        m_bSavedFmtFlags = g_eng.doc.bFmtFlags;

        // The slots are emptied before DAMinit builds the test's lists in them; the document's own
        // list records survive only in the saved copies until TearDown.
        Lists()[kDspListLines] = DAMLIST{};
        Lists()[kDspListPages] = DAMLIST{};
        ASSERT_TRUE(DAMinit(&Lists()[kDspListLines], sizeof(DSPLINE), 16 * sizeof(DSPLINE)));
        ASSERT_TRUE(DAMinit(&Lists()[kDspListPages], sizeof(DSPPAGE), 16 * sizeof(DSPPAGE)));
        ASSERT_NE(EngListSeek(&Lists()[kDspListLines], 0), nullptr);
        auto* pPage = static_cast<DSPPAGE*>(EngListSeek(&Lists()[kDspListPages], 0));
        ASSERT_NE(pPage, nullptr);
        // The page's values all differ, so the expected origins show which fields were used: (0,
        // 20000) in draft view, (600, 30000) in page view.
        pPage->absTopNormal = 20000;
        pPage->absTopPage = 30000;
        pPage->leftOffset = 600;

        m_view = VIEWSTATE{};
        m_view.ops = RecVopTable();
        m_view.wViewMode = kVwViewDraft;
        m_view.scaleV.wDen = 10;   // ten document units a pixel
        g_dsp.pView = &m_view;
        // Apart from bMouseInput, each of these is a state that a row of the refusal test sets to
        // make the echo decline, so they all have to start at zero.
        g_eng.redraw.flags = 0;
        g_eng.doc.bTableState = 0;
        g_eng.doc.bColumns = 0;
        g_eng.doc.hParent = nullptr;
        g_dsp.cPaintSuppress = 0;
        g_eng.fNewDocHold = 0;
        g_eng.bMouseInput = 0;
        g_eng.doc.bFmtFlags = 0;

        // Only the fields named here are set. Others, such as wAttrMask and the text colour, keep
        // what g_fmt held, and a test that changes them relies on TearDown copying the saved state
        // back.
        FMTSTATE& f = g_fmt;
        f.lineRec = DSPLINE{};
        f.lineRec.topNormal = 1000;
        f.lineRec.topPage = 1500;
        // Not a multiple of 10 on purpose: without the snap to whole pixels the pen would land at
        // 1205 instead of 1210.
        f.lineRec.baselineScreen = 205;
        f.wColLeft = 1200;
        f.wColRight = 9600;
        f.lineWidth = 2400;   // the insertion point, after text on the line
        f.lineTextChars = 3;
        f.lRightLimit = 9600;
        f.lineLimit = 9000;
        // With no width record each character counts as fixedWidth, so "ab" takes 2 * 120 = 240
        // units and ends at 2400 + 240 = 2640, well inside both limits.
        f.widthRec = nullptr;
        f.fixedPitch = 0;
        f.fixedWidth = 120;
        f.charSpacing = 0;
        f.currentFont = 0xFFFF;
    }
    void TearDown() override
    {
        // The test's lists must be reset while they are still in the slots. Once the saved records
        // are copied back, the same calls would reset the document's lists instead.
        DAMreset(&Lists()[kDspListLines]);
        DAMreset(&Lists()[kDspListPages]);
        Lists()[kDspListLines] = m_savedLines;
        Lists()[kDspListPages] = m_savedPages;
        g_fmt = m_savedFmt;
        g_dsp.pView = m_pSavedView;
        g_eng.redraw.flags = m_savedRedraw;
        g_eng.doc.bTableState = m_bSavedTable;
        g_eng.doc.bColumns = m_bSavedColumns;
        g_eng.doc.hParent = m_hSavedParent;
        g_dsp.cPaintSuppress = m_wSavedSuppress;
        g_eng.fNewDocHold = m_bSavedHold;
        g_eng.bMouseInput = m_bSavedMouse;
        g_eng.doc.bFmtFlags = m_bSavedFmtFlags;
        RecordingViewOpsTest::TearDown();
    }
    static DAMLIST* Lists() { return g_eng.doc.aLists; }

    // g_dsp.pView points at this member during a test, so TearDown has to put the old pointer back
    // before the fixture goes away.
    VIEWSTATE m_view{};
    FMTSTATE m_savedFmt{};
    VIEWSTATE* m_pSavedView = nullptr;
    DAMLIST m_savedLines{};
    DAMLIST m_savedPages{};
    DSPREDRAWFLAGS m_savedRedraw = 0;
    BYTE m_bSavedTable = 0;
    BYTE m_bSavedColumns = 0;
    DOCSTATE* m_hSavedParent = nullptr;
    WORD m_wSavedSuppress = 0;
    BYTE m_bSavedHold = 0;
    BYTE m_bSavedMouse = 0;
    BYTE m_bSavedFmtFlags = 0;
};

// The refusal test also uses kEchoAb + 2, which points at the terminator, as its empty text.
const WCHAR16 kEchoAb[] = {'a', 'b', 0};

TEST_F(TypedEcho, DrawsTheTextAtTheInsertionPointOnTheBaselineWithTheCaretHidden)
{
    EXPECT_TRUE(EdtEchoTypedText(kEchoAb));
    // Draft view: the page's top is the origin; the line's top and its screen baseline snapped
    // to whole pixels (1000 and 205 become 1000 and 210).
    EXPECT_EQ(RecVopTakeOf({"BeginDraw", "SetPageOrigin", "HideCaret", "SetPenPosition", "TextOut", "ShowCaret",
                            "EndDraw"}),
              (std::vector<std::string>{"BeginDraw(view)", "SetPageOrigin(0, 20000)", "HideCaret(view)",
                                        "SetPenPosition(2400, 1210)", "TextOut(2, \"ab\")", "ShowCaret(view)",
                                        "EndDraw()"}));

    // Page view: the page's left offset and absolute top, the line's page-view top.
    m_view.wViewMode = kVwViewPage;
    // The first take removed the first echo's calls, so only this one's appear. The height is now
    // topPage 1500 plus the snapped baseline 210, which is 1710; the left offset goes into the
    // origin and leaves the pen's 2400 alone.
    EXPECT_TRUE(EdtEchoTypedText(kEchoAb));
    EXPECT_EQ(RecVopTakeOf({"SetPageOrigin", "SetPenPosition"}),
              (std::vector<std::string>{"SetPageOrigin(600, 30000)", "SetPenPosition(2400, 1710)"}));
}

// The text goes out in the colour in force at the insertion point, and the page drawer is held
// off while it does (released afterwards).
TEST_F(TypedEcho, DrawsInTheColourInForceWithTheDrawingHeld)
{
    // A copy, so that the recorder's own table stays unchanged. The replaced TextOut captures
    // nothing, notes the hold count in a static and passes the call on, which keeps it in the log.
    static VIEWOPS s_ops = *RecVopTable();
    static BYTE s_bHeld = 0;
    s_ops.TextOut = [](UINT count, const BYTE* text) {
        s_bHeld = g_dsp.drawHoldCount;
        return RecVopTable()->TextOut(count, text);
    };
    m_view.ops = &s_ops;
    g_dsp.drawHoldCount = 0;
    g_fmt.settings.abTextColor[0] = 200;
    g_fmt.settings.abTextColor[1] = 16;
    g_fmt.settings.abTextColor[2] = 8;
    g_fmt.settings.bTextShade = 60;
    EXPECT_TRUE(EdtEchoTypedText(kEchoAb));
    EXPECT_EQ(s_bHeld, 1) << "held while the text goes out";
    EXPECT_EQ(g_dsp.drawHoldCount, 0) << "released after it";
    EXPECT_EQ(RecVopTakeOf({"SetTextColor", "TextOut"}),
              (std::vector<std::string>{"SetTextColor(200, 16, 8, 60)", "TextOut(2, \"ab\")"}));

    // A text that sets no colour is black.
    g_fmt.settings.abTextColor[0] = g_fmt.settings.abTextColor[1] = g_fmt.settings.abTextColor[2] = 0;
    // Black is still sent as a call of its own; an echo that skipped it could leave the previous
    // 200, 16, 8 in force.
    g_fmt.settings.bTextShade = 100;
    EXPECT_TRUE(EdtEchoTypedText(kEchoAb));
    EXPECT_EQ(RecVopTakeOf({"SetTextColor"}), (std::vector<std::string>{"SetTextColor(0, 0, 0, 100)"}));
}

TEST_F(TypedEcho, DrawsNothingWhereTheReformatMightDrawOtherwise)
{
    const WCHAR16 kTab[] = {'a', 0x09, 0};
    const WCHAR16 kWide[] = {0x0141, 0};
    struct ROW {
        const char* name;
        std::function<void()> set;
        const WCHAR16* pwz;
    };
    // The two limit rows stop at 2639, one unit short of the 2640 where "ab" ends.
    const ROW rows[] = {
        {"past the line's right limit", [] { g_fmt.lRightLimit = 2400 + 239; }, kEchoAb},
        {"past where the line breaks (a box beside it)", [] { g_fmt.lineLimit = 2400 + 239; }, kEchoAb},
        {"a character that is not plain text", [] {}, kTab},
        {"a character the output might show otherwise", [] {}, kWide},
        {"an empty text", [] {}, kEchoAb + 2},
        {"painting suppressed", [] { g_dsp.cPaintSuppress = 1; }, kEchoAb},
        {"a new document holds the display", [] { g_eng.fNewDocHold = 1; }, kEchoAb},
        {"a whole redraw pending", [] { g_eng.redraw.flags = kRedrawWhole; }, kEchoAb},
        {"the insertion point brought into view first", [] { g_eng.redraw.flags = kRedrawReposition; }, kEchoAb},
        {"the start of a line, not laid out for its text yet", [] { g_fmt.lineTextChars = 0; }, kEchoAb},
        {"the running state stale after a raw move", [] { g_eng.doc.bFmtFlags = kEngFmtMovedRaw; }, kEchoAb},
        {"in a table", [] { g_eng.doc.bTableState = kEngTableIn; }, kEchoAb},
        {"in columns", [] { g_eng.doc.bColumns = 1; }, kEchoAb},
        {"in a sub-document", [] { g_eng.doc.hParent = reinterpret_cast<DOCSTATE*>(&g_eng); }, kEchoAb},
        {"an attribute in force at the cursor", [] { g_fmt.wAttrMask = 0x0001; }, kEchoAb},
        {"no view", [] { g_dsp.pView = nullptr; }, kEchoAb},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        // gtest has already run SetUp, so TearDown comes first: a second SetUp on its own would
        // save the test's values as the originals. Rebuilding also keeps one row's change out of
        // the next.
        TearDown();
        SetUp();
        // Has to follow SetUp, which would otherwise overwrite the row's change.
        row.set();
        EXPECT_FALSE(EdtEchoTypedText(row.pwz));
        // Not even BeginDraw may be logged, so the echo has to decide before it starts to draw.
        EXPECT_TRUE(RecVopLog().empty());
    }
    // Exactly at the limit it still fits.
    TearDown();
    SetUp();
    // Together with the first row this fixes the boundary: an end equal to the limit is accepted,
    // and one unit beyond it is refused.
    g_fmt.lRightLimit = 2400 + 240;
    EXPECT_TRUE(EdtEchoTypedText(kEchoAb));
}

}  // namespace
