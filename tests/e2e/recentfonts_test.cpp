// recentfonts_test.cpp: the fonts the user applies go into the recent-fonts history that the
// property bar's recent-fonts list shows: a face and a size chosen in turn become one entry at
// the front once the user goes on (typing), the same font applied again moves to the front
// without a second entry, and typing alone adds nothing.
#include "e2etest.h"

#include "bars/featprev/featprev.h"
#include "bars/featprev/previewstep.h"
#include "bars/propbar/fontlists.h"
#include "bars/propbar/quickfonts.h"
#include "core/token.h"
#include "core/undoback.h"
#include "docwnd/wndstate.h"
#include "format/fonts/quickfont.h"


#include <algorithm>
#include <cstring>
#include <string>

namespace recentfonts_e2e {

constexpr WORD kQfUnitsPerPoint = 50;         // the history's sizes are in 1/3600 inch

std::string FaceOfRecord(const QUICKFONT& qf)
{
    return std::string(reinterpret_cast<const char*>(qf.data() + kQfFace),
                       strnlen(reinterpret_cast<const char*>(qf.data() + kQfFace), kQfFaceBytes));
}

// A history entry of that face, size in points and attribute word.
QUICKFONT Entry(const char* pszFace, WORD wPoints, WORD wAttrs)
{
    QUICKFONT qf = QfEmpty();
    std::memcpy(qf.data() + kQfFace, pszFace, std::min(std::strlen(pszFace), size_t(kQfFaceBytes - 1)));
    QfSetWord(&qf, kQfSize, WORD(wPoints * kQfUnitsPerPoint));
    QfSetWord(&qf, kQfAttrs, wAttrs);
    return qf;
}

std::string FaceOf(int i)
{
    const QUICKFONT& qf = g_quickFonts.aFonts[i];
    return std::string(reinterpret_cast<const char*>(qf.data() + kQfFace),
                       strnlen(reinterpret_cast<const char*>(qf.data() + kQfFace), kQfFaceBytes));
}

class RecentFonts : public EndToEnd {
protected:
    void SetUp() override
    {
        EndToEnd::SetUp();
        g_quickFonts = QUICKFONTS{};
        ASSERT_TRUE(FntLoadRazazOvezo()) << "the stored or default list seeds the history";
        // The process's registry keeps what earlier tests applied: a few entries leave room.
        g_quickFonts.cFonts = std::min<BYTE>(g_quickFonts.cFonts, 4);
        m_cStart = g_quickFonts.cFonts;
        ASSERT_GT(m_cStart, 0);
        ASSERT_LT(m_cStart, kQuickFontsMax) << "room for the entries the test adds";
    }
    void TearDown() override
    {
        g_quickFonts = QUICKFONTS{};
        EndToEnd::TearDown();
    }
    static int Size(LONG lPoints)
    {
        CQMToken tok(TestCommandNumber("FontSize"));
        if (tok.SetParamCount(1) == 0 || tok.SetParamMeasure(0, lPoints * 1200 / 72) == 0)
            return -1;
        return tok.Send();
    }
    BYTE m_cStart = 0;
};

TEST_F(RecentFonts, AFaceAndASizeChosenInTurnBecomeOneEntryAtTheFrontOnceTheUserTypes)
{
    ASSERT_EQ(Typed("Before "), 0);
    EXPECT_EQ(g_quickFonts.cFonts, m_cStart) << "typing alone adds nothing";
    const std::string oldFront = FaceOf(0);
    ASSERT_EQ(Face(u"DejaVu Sans Mono"), 0);
    ASSERT_EQ(Size(24), 0);
    ASSERT_EQ(Typed("after"), 0);
    ASSERT_EQ(g_quickFonts.cFonts, m_cStart + 1) << "one entry for the face and the size together";
    EXPECT_EQ(FaceOf(0), "DejaVu Sans Mono");
    EXPECT_EQ(QfWord(g_quickFonts.aFonts[0], kQfSize), 24 * kQfUnitsPerPoint);
    EXPECT_EQ(FaceOf(1), oldFront) << "the entries before it moved one place down";
    // Going on typing adds nothing more.
    ASSERT_EQ(Typed(" more"), 0);
    EXPECT_EQ(g_quickFonts.cFonts, m_cStart + 1);
}

TEST_F(RecentFonts, AFontAppliedAgainMovesToTheFrontWithoutASecondEntry)
{
    ASSERT_EQ(Face(u"DejaVu Sans Mono"), 0);
    ASSERT_EQ(Size(20), 0);
    ASSERT_EQ(Typed("one "), 0);
    ASSERT_EQ(g_quickFonts.cFonts, m_cStart + 1);
    ASSERT_EQ(Size(30), 0);
    ASSERT_EQ(Typed("two "), 0);
    ASSERT_EQ(g_quickFonts.cFonts, m_cStart + 2);
    EXPECT_EQ(QfWord(g_quickFonts.aFonts[0], kQfSize), 30 * kQfUnitsPerPoint);
    ASSERT_EQ(Size(20), 0);
    ASSERT_EQ(Typed("three"), 0);
    EXPECT_EQ(g_quickFonts.cFonts, m_cStart + 2) << "the 20-point font was listed already";
    EXPECT_EQ(QfWord(g_quickFonts.aFonts[0], kQfSize), 20 * kQfUnitsPerPoint);
    EXPECT_EQ(QfWord(g_quickFonts.aFonts[1], kQfSize), 30 * kQfUnitsPerPoint);
}

// An entry chosen from the list is the font the text typed next is in: its face, its size and its
// attributes (the codes go in before the insertion point, not after it).
TEST_F(RecentFonts, AnEntryChosenIsTheFontOfTheTextTypedNext)
{
    ASSERT_EQ(Typed("Before "), 0);
    g_quickFonts.aFonts[0] = Entry("DejaVu Sans Mono", 18, kQfAttrBold);
    BarApplyQuickFontEntry(0);
    ASSERT_EQ(Typed("chosen"), 0);
    const QUICKFONT now = FntQuickFontRecord(FALSE);
    EXPECT_EQ(FaceOfRecord(now), "DejaVu Sans Mono");
    EXPECT_EQ(QfWord(now, kQfSize), 18 * kQfUnitsPerPoint);
    EXPECT_NE(g_eng.doc.attrOnMask & kQfAttrBold, 0) << "bold";
    ASSERT_EQ(Command("PosDocTop"), 0);
    EXPECT_EQ(FaceOfRecord(FntQuickFontRecord(FALSE)), "Liberation Serif") << "the text before keeps its font";
}

// An entry with an attribute already on at the cursor leaves it on once: switching it off after
// the choice switches it off.
TEST_F(RecentFonts, AnAttributeAlreadyOnIsNotTurnedOnASecondTime)
{
    ASSERT_EQ(Command("BoldKey"), 0);
    ASSERT_EQ(Typed("bold "), 0);
    ASSERT_NE(g_eng.doc.attrOnMask & kQfAttrBold, 0);
    g_quickFonts.aFonts[0] = Entry("DejaVu Sans", 12, kQfAttrBold);
    BarApplyQuickFontEntry(0);
    ASSERT_EQ(Typed("still "), 0);
    ASSERT_NE(g_eng.doc.attrOnMask & kQfAttrBold, 0);
    ASSERT_EQ(Command("BoldKey"), 0);
    ASSERT_EQ(Typed("plain"), 0);
    EXPECT_EQ(g_eng.doc.attrOnMask & kQfAttrBold, 0) << "one switch takes bold off";
}

// Characters still waiting in the typing buffer when the list opens its preview go into the text
// before the preview's mark: taking the previewed font back (Esc) keeps them.
TEST_F(RecentFonts, TextTypedAheadOfTheListsPreviewStaysWhenThePreviewIsTakenBack)
{
    ASSERT_EQ(Typed("Before"), 0);
    g_vwWnd.awTypeAhead[0] = ' ';
    g_vwWnd.awTypeAhead[1] = 'x';
    g_vwWnd.cTypeAhead = 2;
    const BYTE fPreviewsWere = g_eng.fStateOneFlag;
    g_eng.fStateOneFlag = 1;   // the display setting that lets previews open
    ASSERT_NE(EngUndoBegin(nullptr, CFeaturePreview::kOpenBarList), nullptr);
    EXPECT_EQ(g_vwWnd.cTypeAhead, 0) << "the typing buffer was emptied into the text";
    BarApplyQuickFontEntry(0);   // the font under the pointer, previewed
    (void)EngUndoBackTo(EngPreviewUndoMark(), TRUE);
    (void)BarEndFeaturePreview();
    g_eng.fStateOneFlag = fPreviewsWere;
    ASSERT_EQ(Typed("!"), 0);
    FormatDocument();
    m_pic->Draw(kVwViewPage);
    EXPECT_EQ(m_pic->Text(), "Before x!");
}

// Resting on an entry previews it; choosing that entry then keeps it: the preview is taken back
// and the choice applied for good, so the text typed next is in the chosen font (as it is when
// the entry is chosen without a rest).
TEST_F(RecentFonts, AnEntryPreviewedByARestAndThenChosenIsTheFontOfTheTextTypedNext)
{
    ASSERT_EQ(Typed("Before "), 0);
    g_quickFonts.aFonts[0] = Entry("DejaVu Sans Mono", 18, kQfAttrBold);
    const BYTE fPreviewsWere = g_eng.fStateOneFlag;
    g_eng.fStateOneFlag = 1;   // the display setting that lets previews open
    ASSERT_NE(EngUndoBegin(nullptr, CFeaturePreview::kOpenBarList), nullptr);
    // The pause timer's step on entry 0, then the choice of entry 0 and the list's closing.
    (void)g_pFeaturePreview->BeginApply(0, CFeaturePreview::kApplyDropList);
    BarApplyQuickFontEntry(0);
    g_pFeaturePreview->EndApply(CFeaturePreview::kApplyDropList);
    (void)BarEndFeaturePreview();
    BarApplyQuickFontEntry(0);
    (void)BarEndFeaturePreview();
    g_eng.fStateOneFlag = fPreviewsWere;
    ASSERT_EQ(Typed("chosen"), 0);
    const QUICKFONT now = FntQuickFontRecord(FALSE);
    EXPECT_EQ(FaceOfRecord(now), "DejaVu Sans Mono");
    EXPECT_EQ(QfWord(now, kQfSize), 18 * kQfUnitsPerPoint);
    EXPECT_NE(g_eng.doc.attrOnMask & kQfAttrBold, 0) << "bold";
}

}  // namespace recentfonts_e2e
