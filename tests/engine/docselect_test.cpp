// docselect_test.cpp: making a document current: the swap of both blocks, the lists re-locked,
// the markers of a resting sub-document, and every failure with what is current afterwards.
#include "engine/enginetest.h"

#include "core/charmap.h"
#include "core/qmexception.h"
#include "engine/docselect.h"
#include "display/lines/dsplists.h"
#include "display/lines/dspline.h"
#include "format/fmtstate.h"
#include "support/seamcalls.h"
#include "engine/textstore.h"
#include "format/docfonts.h"
#include "display/dspstate.h"

#include <cstring>
#include <functional>
#include <string>

namespace {

class DocSelect : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        g_fntSeams = {};
        MakeDoc(m_a, m_pfxA, 1);
        MakeDoc(m_b, m_pfxB, 2);
        // A sub-document of a: its own text and lists, a's prefix block, markers that rest.
        MakeDoc(m_s, m_pfxA, 3);
        m_s.hParent = &m_a;
        m_s.wTextId = 7;
        m_s.bDocFlags |= kEngDocFlagSuspendMarks;
        EngSeamCallsClear();
    }
    void TearDown() override
    {
        g_fntSeams = {};
        try {
            EngSelectDocument(nullptr);
        } catch (const CQuillmarkException&) {
        }
        for (DOCSTATE* d : {&m_a, &m_b, &m_s}) {
            for (DAMLIST& l : d->aLists)
                DAMreset(&l);
            EngTextBufFree(d->pTextBuf);
        }
        EngineTest::TearDown();
    }
    void MakeDoc(DOCSTATE& d, DOCPFXSTATE& pfx, DWORD dwTag)
    {
        d = DOCSTATE{};
        // A document an earlier test left at this address may have left its line in hand.
        EngForgetLineInHand(&d);
        d.dwDocState = dwTag;            // tells the documents apart
        d.pTextBuf = EngAllocTextBlock(32768, 8192);
        ASSERT_NE(d.pTextBuf, nullptr);
        d.pPfxHome = &pfx;
        d.pDocCharMap = &m_maps[dwTag];
        d.pScreenView = reinterpret_cast<VIEWSTATE*>(&m_maps[dwTag].awForward[1]);
        d.bDocFlags = kEngDocFlagCreated;
        m_fonts[dwTag].Attach(d);
        ASSERT_EQ(EngInitDocLists(d.aLists, d.adwLockParams), 1);
        d.adwLockParams[0] = 5;          // list 0 holds records from its first block
        EngMarkTableInit(&pfx.marks);
    }
    static std::string Calls()
    {
        std::string s;
        for (const SEAMCALL& c : EngSeamCalls())
            s += std::string(s.empty() ? "" : " ") + c.pszName;
        EngSeamCallsClear();
        return s;
    }
    // The engine state shows hDoc as the current document, its blocks from its homes.
    static void ExpectCurrent(const DOCSTATE* hDoc)
    {
        ASSERT_EQ(g_eng.hDocCurrent, hDoc);
        EXPECT_EQ(g_eng.pDocCur, &g_eng.doc);
        EXPECT_EQ(g_eng.pPfxCur, &g_eng.pfx);
        EXPECT_EQ(g_eng.hPfxHome, hDoc->pPfxHome);
        EXPECT_EQ(g_dsp.pView, hDoc->pScreenView);
        EXPECT_EQ(g_dsp.pDspLists, reinterpret_cast<DSPLISTS*>(g_eng.doc.aLists))
            << "the display reads the current document's own lists";
        EXPECT_EQ(g_eng.pText, hDoc->pTextBuf);
        EXPECT_EQ(g_eng.doc.dwDocState, hDoc->dwDocState);
        // Lists with records are locked at their lock parameter; empty ones are not.
        EXPECT_EQ(g_eng.doc.aLists[0].iCurrent, 5u);
        EXPECT_NE(g_eng.doc.aLists[0].pCurrent, nullptr);
        EXPECT_EQ(g_eng.doc.aLists[2].pCurrent, nullptr);
    }
    static void ExpectNoneCurrent()
    {
        EXPECT_EQ(g_eng.hDocCurrent, nullptr);
        EXPECT_EQ(g_eng.pDocCur, nullptr);
        EXPECT_EQ(g_eng.pPfxCur, nullptr);
        EXPECT_EQ(g_eng.hPfxHome, nullptr);
        EXPECT_EQ(g_dsp.pView, nullptr);
        EXPECT_EQ(g_dsp.pDspLists, nullptr);
        EXPECT_EQ(g_eng.pText, nullptr);
    }

    DOCSTATE m_a{}, m_b{}, m_s{};
    DOCPFXSTATE m_pfxA{}, m_pfxB{};
    CHARMAP m_maps[4]{};
    TESTDOCFONTS m_fonts[4];
};

TEST_F(DocSelect, SwapWritesTheCurrentBlocksHomeAndCopiesTheNewOnesIn)
{
    ASSERT_EQ(EngSelectDocument(&m_a), &g_eng.doc);
    ExpectCurrent(&m_a);
    EXPECT_EQ(g_eng.pfx.context.pCharMap, m_a.pDocCharMap);
    EXPECT_EQ(g_eng.fontSel.curFontRec, &m_fonts[1].rec) << "its fonts are current";
    EXPECT_EQ(g_eng.fontSel.fontsSelected, 1);
    EXPECT_EQ(Calls(), "");

    // Selecting it again changes nothing.
    g_eng.doc.dwDirtyStart = 99;
    const DOCSTATE before = g_eng.doc;
    ASSERT_EQ(EngSelectDocument(&m_a), &g_eng.doc);
    EXPECT_EQ(std::memcmp(&before, &g_eng.doc, sizeof before), 0);
    EXPECT_EQ(Calls(), "");
    EXPECT_EQ(m_a.dwDirtyStart, 0u) << "the home is stale while the document is current";

    g_eng.pfx.marks.cInUse = 3;
    ASSERT_EQ(EngSelectDocument(&m_b), &g_eng.doc);
    ExpectCurrent(&m_b);
    EXPECT_EQ(m_a.dwDirtyStart, 99u);
    EXPECT_EQ(m_pfxA.marks.cInUse, 3);
    EXPECT_EQ(g_eng.pfx.marks.cInUse, 0);
    EXPECT_EQ(g_eng.pfx.context.pCharMap, m_b.pDocCharMap);
    for (const DAMLIST& l : m_a.aLists)
        EXPECT_EQ(l.pCurrent, nullptr) << "a home keeps no locked block";
    // No parent and no sub-documents: no style positions are saved.
    EXPECT_EQ(g_eng.fontSel.curFontRec, &m_fonts[2].rec);
    EXPECT_EQ(Calls(), "");

    EXPECT_EQ(EngSelectDocument(nullptr), nullptr);
    ExpectNoneCurrent();
    EXPECT_EQ(EngSelectDocument(nullptr), nullptr);
    ASSERT_EQ(EngSelectDocument(&m_a), &g_eng.doc);
    EXPECT_EQ(g_eng.doc.dwDirtyStart, 99u);
    EXPECT_EQ(g_eng.pfx.marks.cInUse, 3);
}

TEST_F(DocSelect, ASubDocumentsMarkersRestWhileAnotherTextIsCurrent)
{
    for (WORD wKeep : {WORD(0), kEngPfxKeepMarks}) {
        SCOPED_TRACE(wKeep ? "the family keeps its markers active" : "markers rest");
        // Marker 1 lies in the sub-document's text, marker 2 in the main text.
        m_pfxA.marks.aMarks[1] = ENGMARK{kEngMarkInUse, 7, 10};
        m_pfxA.marks.aMarks[2] = ENGMARK{kEngMarkInUse, 0, 20};
        m_pfxA.marks.aMarks[3] = ENGMARK{0, 7, 30};   // free: left alone
        m_pfxA.wFlags = wKeep;
        ASSERT_NE(EngSelectDocument(&m_s), nullptr);
        EXPECT_EQ(Calls(), "");
        ASSERT_NE(EngSelectDocument(&m_a), nullptr);
        EXPECT_EQ(Calls(), "");
        EXPECT_EQ(g_eng.pfx.marks.aMarks[1].bFlags, kEngMarkInUse | (wKeep ? 0 : kEngMarkSuspended));
        EXPECT_EQ(g_eng.pfx.marks.aMarks[2].bFlags, kEngMarkInUse);
        EXPECT_EQ(g_eng.pfx.marks.aMarks[3].bFlags, 0);
        // Back in the sub-document its markers follow edits again.
        ASSERT_NE(EngSelectDocument(&m_s), nullptr);
        EXPECT_EQ(g_eng.pfx.marks.aMarks[1].bFlags, kEngMarkInUse);
        EXPECT_EQ(EngSelectDocument(nullptr), nullptr);
        Calls();
    }
}

TEST_F(DocSelect, AFailureSelectsThePreviousDocumentAgain)
{
    struct ROW {
        const char* name;
        std::function<void(DOCSTATE&)> spoil;
        bool bNewCurrent;     // the new document stays current (its fonts failed)
        std::vector<WORD> notices;
    } rows[] = {
        {"no prefix block", [](DOCSTATE& d) { d.pPfxHome = nullptr; }, false, {0x5000}},
        {"a list that cannot be locked", [](DOCSTATE& d) { d.adwLockParams[12] = 1000000; }, false, {0x5000}},
        {"no character map", [](DOCSTATE& d) { d.pDocCharMap = nullptr; }, false, {0x5000}},
        {"fonts that cannot be made current", [](DOCSTATE& d) { d.fontRecord = nullptr; }, true, {}},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        const DOCSTATE good = m_b;
        ASSERT_NE(EngSelectDocument(&m_a), nullptr);
        row.spoil(m_b);
        g_eng.doc.dwDirtyExtent = 42;
        Calls();
        EXPECT_EQ(EngSelectDocument(&m_b), nullptr);
        EXPECT_EQ(NoticeCodes(), row.notices);
        if (row.bNewCurrent) {
            ExpectCurrent(&m_b);
            EXPECT_EQ(g_eng.fontSel.curFontRec, &m_fonts[1].rec) << "the fonts stay those of a";
        } else {
            ExpectCurrent(&m_a);
            EXPECT_EQ(g_eng.doc.dwDirtyExtent, 42u);
            for (const DAMLIST& l : m_b.aLists)
                EXPECT_EQ(l.pCurrent, nullptr);
        }
        g_fntSeams = {};
        EXPECT_EQ(EngSelectDocument(nullptr), nullptr);
        for (WORD wCode = 0; EngPopNotice(&wCode, nullptr, 0, FALSE) != 0;) {
        }
        m_b = good;
    }
}

TEST_F(DocSelect, APreviousDocumentThatCannotBeSelectedAgainThrows)
{
    ASSERT_NE(EngSelectDocument(&m_a), nullptr);
    g_eng.doc.adwLockParams[0] = 1000000;   // a's lists can no longer be locked
    m_b.pPfxHome = nullptr;
    try {
        EngSelectDocument(&m_b);
        ADD_FAILURE() << "no exception";
    } catch (const CQuillmarkException& e) {
        EXPECT_EQ(e.GetCode(), 1);
    }
    ExpectNoneCurrent();
    m_a.adwLockParams[0] = 5;
    m_b.pPfxHome = &m_pfxB;
}

// The formatter's line in hand belongs to the current document: a document left and selected
// again has its own record, line number and line-list record back, whatever the document
// formatted meanwhile left in hand.
TEST_F(DocSelect, ADocumentSelectedAgainHasItsLineInHandBack)
{
    ASSERT_GT(m_a.aLists[kDspListLines].cRecords, 7u);
    auto putInHand = [](DWORD iLine, DWORD dwStart, WORD wWidth) {
        ASSERT_NE(DAMlockx(&g_eng.doc.aLists[kDspListLines], iLine), nullptr);
        g_fmt.lineRec = DSPLINE{};
        g_fmt.lineRec.textStart = dwStart;
        g_fmt.lineRec.width = wWidth;   // laid out since the record was taken in hand
        g_fmt.cLines = iLine;
    };
    auto expectInHand = [](DWORD iLine, DWORD dwStart, WORD wWidth) {
        EXPECT_EQ(g_fmt.cLines, iLine);
        EXPECT_EQ(g_fmt.lineRec.textStart, dwStart);
        EXPECT_EQ(g_fmt.lineRec.width, wWidth);
        EXPECT_EQ(g_eng.doc.aLists[kDspListLines].iCurrent, iLine) << "the list stands at the line in hand";
    };
    ASSERT_NE(EngSelectDocument(&m_a), nullptr);
    putInHand(7, 77, 123);
    ASSERT_NE(EngSelectDocument(&m_b), nullptr);
    putInHand(3, 33, 45);
    ASSERT_NE(EngSelectDocument(&m_a), nullptr);
    expectInHand(7, 77, 123);
    EXPECT_EQ(static_cast<const DSPLINE*>(DAMlock(&m_a.aLists[kDspListLines], 3))->textStart, 0u)
        << "b's record written nowhere in a";
    ASSERT_NE(EngSelectDocument(&m_b), nullptr);
    expectInHand(3, 33, 45);
}

TEST_F(DocSelect, ADocumentBeingCreatedIsCurrentOnceItsListsAreLocked)
{
    m_b.bCreating = 1;
    m_b.pDocCharMap = nullptr;   // not made yet
    ASSERT_EQ(EngSelectDocument(&m_b), &g_eng.doc);
    ExpectCurrent(&m_b);
    EXPECT_EQ(g_eng.pfx.context.pCharMap, nullptr);
    EXPECT_EQ(Calls(), "");
    EXPECT_TRUE(NoticeCodes().empty());
}

}  // namespace
