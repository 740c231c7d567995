// resetfonts_test.cpp: a document's fonts measured again from its font packets.
#include "engine/doctest.h"

#include "display/lines/dsplists.h"
#include "engine/reclists.h"
#include "engine/redrawflags.h"
#include "engine/textstore.h"
#include "display/dspseams.h"
#include "engine/engstate.h"
#include "engine/fontlists.h"
#include "engine/reclists.h"
#include "format/fmtstate.h"
#include "format/fonts/actualfont.h"
#include "format/fonts/fontadd.h"
#include "platform/maker/oft/oft.h"
#include "platform/maker/wds/wds.h"

namespace {

// Drives a reset of the document's fonts from the outside: a test makes a document, spoils or
// notes some state, calls the reset or the printer reformat, and reads the result from the
// engine's globals. Those globals link up as a chain, from font packets to the entry list, then to
// the actual fonts and their width records, and the reset has to rebuild it whole. The seam log
// tells how often scan contexts were opened.
class ResetAllFonts : public DocTest {
protected:
    void TearDown() override
    {
        g_eng.redraw.flags = 0;
        g_fmt = FMTSTATE{};
        DocTest::TearDown();
    }
    // List 0 holds the font entries. A failed copy gives 0, which cannot be taken for a packet,
    // since the packet walk also uses 0 for its end.
    static WORD PacketOfEntry(WORD i)
    {
        FONTENTRY e{};
        return DAMcopy(g_eng.pfx.fonts.apLists[0], i, &e) ? e.wPacketId : 0;
    }
    // Counts matches anywhere in the text, so a longer call name containing this one would count
    // as well.
    static int Count(const std::string& calls, const std::string& name)
    {
        int n = 0;
        for (size_t at = calls.find(name); at != std::string::npos; at = calls.find(name, at + 1))
            ++n;
        return n;
    }
};

TEST_F(ResetAllFonts, TheFontPacketsAreReadAgainAndTheFontInEffectMeasuresAgain)
{
    // A document made and released first: the engine-wide string pool keeps the face names.
    DOCSTATE* h = Create();
    ASSERT_NE(h, nullptr);
    EngReleaseDocument(h);
    Forget(h);
    ClearNotices();
    // Taken after the first document is gone, so what stays allocated for the whole engine is
    // already in the baseline and the comparison at the end sees what the reset left behind.
    const HEAPCOUNTS before = HeapCounts();
    h = Create();
    ASSERT_NE(h, nullptr);
    // A second face listed with its packet and made current at 10 points.
    FONTENTRY entry{};
    WORD iMono = 0;
    ASSERT_TRUE(FntTestListFace("Courier New", &entry, &iMono));
    ASSERT_EQ(EngFontMakeCurrent(&g_eng.pfx.fonts, iMono, 720), 0);
    // One flag is set beforehand to show that the reset adds its own flag and does not overwrite
    // those waiting.
    g_eng.redraw.flags = kRedrawReposition;
    // A length of 1 differs from the default, so finding the default afterwards proves that the
    // page defaults were written again.
    static_cast<NOTESEPLINE*>(EngListRecord(&g_eng.doc.aLists[kDspListNoteSeps], 0))->length = 1;
    EngSeamCallsClear();

    EXPECT_EQ(FntResetAllFonts(), 0);
    DWORD cPackets = 0;
    // Walks the packets by id: each search starts one past the last hit, and 0 ends it.
    for (DWORD id = getPrefix(g_eng.pfx.pArea, kEngFontPacketType, 1); id != 0;
         id = getPrefix(g_eng.pfx.pArea, kEngFontPacketType, id + 1))
        ++cPackets;
    EXPECT_EQ(g_eng.pfx.fonts.apLists[0]->cRecords, cPackets) << "every font packet listed";
    // The list is built anew, so an entry's index may change; the packet id is what identifies the
    // font across the reset.
    EXPECT_EQ(PacketOfEntry(g_eng.curFont.iEntry), entry.wPacketId);
    EXPECT_EQ(g_eng.curFont.wSize, 720);
    AFONTREC rec{};
    ASSERT_TRUE(DAMcopy(g_eng.pfx.fonts.apLists[1], g_fmt.currentFont, &rec)) << "opened again";
    EXPECT_EQ(rec.size, 720);
    // The same address, not just equal contents: formatting must read the record inside the new
    // width list, not one from the list before.
    EXPECT_EQ(g_fmt.widthRec, EngListRecord(g_eng.pfx.fonts.apLists[2], rec.widthRecIndex)) << "measuring again";
    EXPECT_EQ(g_eng.redraw.flags, kRedrawReposition | kRedrawWhole);
    EXPECT_NE(g_eng.doc.pScreenView->pScan, nullptr);
    EXPECT_NE(g_eng.doc.pPrinterView->pScan, nullptr);
    const std::string calls = Calls();
    const auto* pSep = static_cast<const NOTESEPLINE*>(EngListRecord(&g_eng.doc.aLists[kDspListNoteSeps], 0));
    ASSERT_NE(pSep, nullptr);
    EXPECT_EQ(WORD(pSep->length), WORD(kNoteSepDefault.length)) << "the page defaults were reset";
    // One for the screen view and one for the printer view.
    EXPECT_EQ(Count(calls, "FmtPrepareScanContext"), 2) << "both scan contexts opened again: " << calls;

    // Everything the reset made goes with the document.
    EngReleaseDocument(h);
    Forget(h);
    ClearNotices();
    EXPECT_EQ(HeapCounts(), before);
}

TEST_F(ResetAllFonts, ReleasingTheDocumentDropsTheWidthSourcesItMeasuredWith)
{
    DOCSTATE* a = Create();
    ASSERT_NE(a, nullptr);
    ASSERT_NE(g_fmt.widthRec, nullptr) << "the new document's font is selected";
    // Kept for its address. It is compared while both documents are alive and not used after the
    // first is released.
    const WIDTHREC* pOfA = g_fmt.widthRec;
    DOCSTATE* b = Create();
    ASSERT_NE(b, nullptr);
    const WIDTHREC* pOfB = g_fmt.widthRec;
    ASSERT_NE(pOfB, pOfA);
    // Releasing the other document leaves the sources alone; releasing this one drops them.
    EngReleaseDocument(a);
    Forget(a);
    // The current width source belongs to the second document, so releasing the first must not
    // touch it.
    EXPECT_EQ(g_fmt.widthRec, pOfB);
    EngReleaseDocument(b);
    Forget(b);
    // Its owner is gone now; a pointer left here would lead into freed memory.
    EXPECT_EQ(g_fmt.widthRec, nullptr);
    EXPECT_EQ(g_fmt.widthRec2, nullptr);
}

TEST_F(ResetAllFonts, WithoutFontListsNothingIsDone)
{
    EngSeamCallsClear();
    // No document was made, so there are no font lists. The result is 1, where a reset that was
    // done gives 0, and neither a call nor a redraw flag may result.
    EXPECT_EQ(FntResetAllFonts(), 1);
    EXPECT_EQ(Calls(), "");
    EXPECT_EQ(g_eng.redraw.flags, 0);
}

TEST_F(ResetAllFonts, AReformatForThePrinterMeasuresAgainAndKeepsTheCursorWhereItStood)
{
    DOCSTATE* h = Create();
    ASSERT_NE(h, nullptr);
    const BYTE abText[] = {'a', 'b', 'c', 'd', 'e'};
    EngInsertBytesLong(abText, sizeof abText);   // after the cursor
    (void)EngTextMoveForwardLong(3);
    // The cursor stands inside the five characters, at 3, so a reformat that left it at the start
    // or the end of the text would be noticed.
    ASSERT_EQ(EngTextCursorOffset(), 3u);
    g_eng.redraw.flags = kRedrawReposition;
    EngSeamCallsClear();

    FmtReformatForPrinter();
    EXPECT_EQ(EngTextCursorOffset(), 3u) << "the cursor is back where it stood";
    // Tests the one bit, since the reposition flag set before may still be on.
    EXPECT_NE(g_eng.redraw.flags & kRedrawWhole, 0) << "the whole window is redrawn";
    EXPECT_EQ(Count(Calls(), "FmtPrepareScanContext"), 2) << "both print views measure again";
    EXPECT_NE(g_fmt.widthRec, nullptr) << "the font in effect measures again";
}

TEST_F(ResetAllFonts, AReformatForThePrinterWithoutADocumentDoesNothing)
{
    EngSeamCallsClear();
    // With no document the call must return before it touches a view or asks for a redraw.
    FmtReformatForPrinter();
    EXPECT_EQ(Calls(), "");
    EXPECT_EQ(g_eng.redraw.flags, 0);
}

}  // namespace
