// docfree_test.cpp: releasing a document: what is current afterwards, everything it owns given
// back, its sub-documents released with it, and a released sub-document's markers freed in its
// family's table wherever that table is kept at the time.
#include "engine/doctest.h"

#include "engine/anchors.h"
#include "engine/docrelease.h"
#include "engine/listtable.h"
#include "engine/markers.h"
#include "engine/scancontext.h"
#include "engine/subdocs.h"
#include "engine/textstore.h"
#include "files/holder.h"
#include "platform/maker/wds/wds.h"
#include "sgml/seams.h"
#include "display/viewmake.h"

#include <cstring>
#include <string>
#include <vector>

namespace {

class DocFree : public DocTest {
protected:
    // A marker of the current family on a text, with flags added.
    static BYTE Mark(WORD wTextId, BYTE bFlags)
    {
        const BYTE h = EngMarkSave();
        EXPECT_NE(h, kEngMarkNone);
        g_eng.pfx.marks.aMarks[h].wTextId = wTextId;
        g_eng.pfx.marks.aMarks[h].bFlags |= bFlags;
        return h;
    }
};

TEST_F(DocFree, ReleasingTheCurrentDocumentLeavesNoneCurrentAndGivesEverythingBack)
{
    const HEAPCOUNTS heaps = HeapCounts();
    DOCSTATE* h = Create();
    ASSERT_NE(h, nullptr);
    const BYTE bNumber = g_eng.doc.bDocNumber;
    ASSERT_NE(DAMadd(&g_eng.doc.displayList, nullptr), nullptr);
    Mark(0, 0);
    // A packet with data and a cached decoding whose release callback must run once.
    static int s_cReleased;
    s_cReleased = 0;
    const DWORD dwId = newPrefix(g_eng.pfx.pArea, 'A', 0, 16);
    ASSERT_NE(dwId, 0u);
    ASSERT_EQ(writePrefixData(g_eng.pfx.pArea, dwId, 0, "0123456789abcdef", 16), 16);
    ASSERT_EQ(setPrefixCache(g_eng.pfx.pArea, dwId, &s_cReleased, [](void* p) { ++*static_cast<int*>(p); }), 0);
    g_eng.hDocActive = h;
    EngSeamCallsClear();

    EngReleaseDocument(h);
    Forget(h);

    EXPECT_EQ(g_eng.hDocCurrent, nullptr);
    EXPECT_EQ(g_eng.pDocCur, nullptr);
    EXPECT_EQ(g_eng.pText, nullptr);
    EXPECT_EQ(g_eng.hDocActive, nullptr);
    EXPECT_EQ(g_eng.pfx.context.pCharMap, nullptr);
    EXPECT_EQ(g_eng.aDocNumbers[bNumber].cUses, 0);
    EXPECT_EQ(g_eng.aDocNumbers[bNumber].hDoc, nullptr);
    EXPECT_EQ(DocRecord(bNumber), nullptr);
    EXPECT_EQ(s_cReleased, 1);
    EXPECT_EQ(Calls({"FmtReleaseListRecords", "VwDocWindowListRemove"}),
              "FmtReleaseListRecords(5) FmtReleaseListRecords(7) FmtReleaseListRecords(16) FmtReleaseListRecords(17) "
              "FmtReleaseListRecords(21) "
              "VwDocWindowListRemove(" +
                  std::to_string(bNumber) + ")");
    ClearNotices();
    EngStringPoolFree();   // the pool keeps the default font's names for the whole run
    EXPECT_EQ(HeapCounts(), heaps);
}

TEST_F(DocFree, ReleasingAnotherDocumentLeavesTheCurrentOneAsItWas)
{
    const HEAPCOUNTS heaps = HeapCounts();
    DOCSTATE* a = Create();
    ASSERT_NE(a, nullptr);
    ASSERT_NE(DAMadd(&g_eng.doc.displayList, nullptr), nullptr);   // a's own display record
    const BYTE bNumberA = g_eng.doc.bDocNumber;
    DOCSTATE* b = Create();
    ASSERT_NE(b, nullptr);
    ASSERT_NE(DAMadd(&g_eng.doc.displayList, nullptr), nullptr);   // b's, which must stay
    g_eng.doc.dwDocState = 0x77;
    const BYTE hMark = Mark(0, kEngMarkFound);
    const DOCSTATE before = g_eng.doc;
    const ENGMARK markBefore = g_eng.pfx.marks.aMarks[hMark];
    const CHARMAP* pMap = g_eng.pfx.context.pCharMap;

    EngReleaseDocument(a);
    Forget(a);

    EXPECT_EQ(g_eng.hDocCurrent, b);
    EXPECT_EQ(g_eng.pText, before.pTextBuf);
    EXPECT_EQ(g_eng.pfx.context.pCharMap, pMap);
    EXPECT_EQ(g_eng.hPfxHome, before.pPfxHome);
    EXPECT_EQ(g_eng.doc.hSelf, b);
    EXPECT_EQ(g_eng.doc.dwDocState, 0x77u);
    EXPECT_EQ(g_eng.doc.displayList.cRecords, 1u);
    for (size_t i = 0; i < kEngTextLists; ++i)
        EXPECT_EQ(g_eng.doc.aLists[i].pCurrent, before.aLists[i].pCurrent) << "list " << i;
    EXPECT_EQ(g_eng.pfx.marks.aMarks[hMark].bFlags, markBefore.bFlags);
    EXPECT_EQ(g_eng.pfx.marks.cInUse, 1);
    EXPECT_EQ(g_eng.aDocNumbers[bNumberA].cUses, 0);
    EXPECT_EQ(DocRecord(bNumberA), nullptr);
    EXPECT_NE(DocRecord(before.bDocNumber), nullptr);

    EngReleaseDocument(b);
    Forget(b);
    ClearNotices();
    EngStringPoolFree();   // the pool keeps the default font's names for the whole run
    EXPECT_EQ(HeapCounts(), heaps);
}

TEST_F(DocFree, ANullHandleQueuesNotice5000AndChangesNothing)
{
    DOCSTATE* a = Create();
    ASSERT_NE(a, nullptr);
    EngReleaseDocument(nullptr);
    EXPECT_EQ(NoticeCodes(), std::vector<WORD>{kEngNoticeNotCurrent});
    EXPECT_EQ(g_eng.hDocCurrent, a);
}

TEST_F(DocFree, ADocumentsSubDocumentsGoWithItBeforeItsPrefixBlock)
{
    const HEAPCOUNTS heaps = HeapCounts();
    DOCSTATE* a = Create();
    ASSERT_NE(a, nullptr);
    const BYTE bNumber = g_eng.doc.bDocNumber;
    DOCSTATE* s1 = MakeSubDoc(7, 0);
    DOCSTATE* s2 = MakeSubDoc(8, kEngDocFlagSuspendMarks);
    ASSERT_NE(s1, nullptr);
    ASSERT_NE(s2, nullptr);
    ASSERT_NE(DAMadd(&s2->displayList, nullptr), nullptr);
    EXPECT_EQ(g_eng.aDocNumbers[bNumber].cUses, 3);
    EngSeamCallsClear();

    EngReleaseDocument(a);
    Forget(a);

    // Its style positions saved as it stops being current, three documents' lists (the
    // document's own first), then the family's parts once.
    EXPECT_EQ(Calls({}),
              "FmtReleaseListRecords FmtReleaseListRecords FmtReleaseListRecords FmtReleaseListRecords "
              "FmtReleaseListRecords FmtReleaseListRecords FmtReleaseListRecords FmtReleaseListRecords "
              "FmtReleaseListRecords FmtReleaseListRecords FmtReleaseListRecords FmtReleaseListRecords "
              "FmtReleaseListRecords FmtReleaseListRecords FmtReleaseListRecords "
              "VwDocWindowListRemove");
    EXPECT_EQ(g_eng.aDocNumbers[bNumber].cUses, 0);
    EXPECT_EQ(g_eng.hDocCurrent, nullptr);
    ClearNotices();
    EngStringPoolFree();   // the pool keeps the default font's names for the whole run
    EXPECT_EQ(HeapCounts(), heaps);
}

// The sub-documents go last opened first: of two nested under one sub-document, the one opened
// first is released last, so its marker is the last freed (the head of the free chain).
TEST_F(DocFree, SubDocumentsAreReleasedLastOpenedFirst)
{
    DOCSTATE* a = Create();
    ASSERT_NE(a, nullptr);
    DOCSTATE* s = MakeSubDoc(9, 0);
    ASSERT_NE(s, nullptr);
    DOCSTATE* s1 = MakeSubDoc(7, 0, s);
    DOCSTATE* s2 = MakeSubDoc(8, 0, s);
    ASSERT_NE(s1, nullptr);
    ASSERT_NE(s2, nullptr);
    const BYTE h1 = Mark(7, 0);
    const BYTE h2 = Mark(8, 0);
    ASSERT_EQ(EngSubDocCount(s), 2u);

    EngReleaseDocument(s);

    EXPECT_EQ(EngSubDocCount(a), 0u);
    EXPECT_EQ(g_eng.pfx.marks.cInUse, 0);
    EXPECT_EQ(g_eng.pfx.marks.bFreeHead, h1);
    EXPECT_EQ(g_eng.pfx.marks.abLink[h1], h2);
    EXPECT_EQ(g_eng.aDocNumbers[g_eng.doc.bDocNumber].cUses, 1);
}

// A released sub-document's markers are freed in its family's table: the embedded copy while
// the family is current, the home otherwise; flag 0x04 lifts their suspension first, and
// markers kept for the find engine (0x40) or still suspended stay.
TEST_F(DocFree, ASubDocumentsMarkersAreFreedInItsFamilysTable)
{
    enum class CURRENT { Parent, SubItself, OtherFamily };
    struct ROW {
        const char* name;
        CURRENT current;
        BYTE bSubFlags;
        bool fSuspendedStays;   // the sub-document's suspended marker is kept
    };
    const ROW rows[] = {
        {"parent current, markers rested", CURRENT::Parent, kEngDocFlagSuspendMarks, false},
        {"parent current, markers not rested", CURRENT::Parent, 0, true},
        {"the sub-document itself current", CURRENT::SubItself, kEngDocFlagSuspendMarks, false},
        {"another family current", CURRENT::OtherFamily, kEngDocFlagSuspendMarks, false},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        DOCSTATE* a = Create();
        ASSERT_NE(a, nullptr);
        DOCSTATE* s = MakeSubDoc(7, row.bSubFlags);
        ASSERT_NE(s, nullptr);
        const BYTE hPlain = Mark(7, 0);
        const BYTE hRested = Mark(7, kEngMarkSuspended);
        const BYTE hFound = Mark(7, kEngMarkFound);
        const BYTE hMain = Mark(0, 0);
        DOCSTATE* b = nullptr;
        ENGMARKTABLE otherBefore{};
        if (row.current == CURRENT::SubItself) {
            ASSERT_NE(EngSelectDocument(s), nullptr);
        }
        if (row.current == CURRENT::OtherFamily) {
            b = Create();
            ASSERT_NE(b, nullptr);
            Mark(7, 0);   // the same text id in another family: not the sub-document's
            otherBefore = g_eng.pfx.marks;
        }

        EngReleaseDocument(s);

        if (row.current == CURRENT::OtherFamily) {
            EXPECT_EQ(g_eng.hDocCurrent, b);
            EXPECT_EQ(std::memcmp(g_eng.pfx.marks.abLink, otherBefore.abLink, sizeof otherBefore.abLink), 0);
            EXPECT_EQ(g_eng.pfx.marks.cInUse, otherBefore.cInUse);
        }
        if (row.current == CURRENT::SubItself) {
            EXPECT_EQ(g_eng.hDocCurrent, nullptr);
        }
        ASSERT_NE(EngSelectDocument(a), nullptr);
        EXPECT_EQ(EngSubDocCount(a), 0u);
        const ENGMARKTABLE& t = g_eng.pfx.marks;
        EXPECT_EQ(t.aMarks[hPlain].bFlags & kEngMarkInUse, 0);
        EXPECT_EQ((t.aMarks[hRested].bFlags & kEngMarkInUse) != 0, row.fSuspendedStays);
        EXPECT_NE(t.aMarks[hFound].bFlags & kEngMarkInUse, 0);
        EXPECT_NE(t.aMarks[hMain].bFlags & kEngMarkInUse, 0);
        EXPECT_EQ(t.cInUse, row.fSuspendedStays ? 3 : 2);

        if (b != nullptr)
            EngReleaseDocument(b);
        EngReleaseDocument(a);
        Forget(a);
        Forget(b);
        ClearNotices();
        EngSeamCallsClear();
    }
}

// Scan contexts: what a context copies, and each way opening one fails.
TEST_F(DocFree, AScanContextCopiesThePrefixContextAndReportsEachFailure)
{
    DOCSTATE* a = Create();
    ASSERT_NE(a, nullptr);
    VIEWSTATE* v = g_eng.doc.pScreenView;
    PFXCTXFIELDS context{};
    for (size_t i = 0; i < kPfxContextFields - 5; ++i)
        context.aMore[i] = i * 7 + 1;
    context.pCharMap = g_eng.doc.pDocCharMap;
    const PFXCTXFIELDS* abContext = &context;
    int data = 0;

    SCANCTX* pScan = nullptr;
    ASSERT_EQ(EngOpenScanContext(&pScan, &data, abContext, kEngScanScreen, v), 0);
    ASSERT_NE(pScan, nullptr);
    EXPECT_EQ(pScan->pData, &data);
    EXPECT_EQ(pScan->pView, v);
    EXPECT_EQ(std::memcmp(&pScan->context, &context, sizeof context), 0);
    EXPECT_EQ(pScan->lRecords, LONG(g_eng.doc.aLists[0].cRecords));
    EngFreeScanContext(&pScan);
    EXPECT_EQ(pScan, nullptr);

    struct ROW {
        const char* name;
        void (*arrange)();
        bool fStored;        // a context was left in the slot
        LONG lRecords;       // its counter
    };
    const ROW rows[] = {
        {"no memory", [] { PlatHeapFailAt(EngHeap(), 1); }, false, 0},
        {"the formatter cannot prepare it", [] { g_fmtDocSeams.fFailScanPrepare = TRUE; }, true, 64},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        row.arrange();
        EXPECT_EQ(EngOpenScanContext(&pScan, &data, abContext, kEngScanScreen, v), 1);
        PlatHeapFailReset();
        g_fmtDocSeams = {};
        ASSERT_EQ(pScan != nullptr, row.fStored);
        if (pScan != nullptr) {
            EXPECT_EQ(pScan->lRecords, row.lRecords);
        }
        EngFreeScanContext(&pScan);
    }

    // A line list without records cannot be locked: the counter says so.
    DAMLIST saved = g_eng.doc.aLists[0];
    DAMinit(&g_eng.doc.aLists[0], saved.cbRecord, saved.cbBlock);
    EXPECT_EQ(EngOpenScanContext(&pScan, &data, nullptr, kEngScanScreen, v), 1);
    ASSERT_NE(pScan, nullptr);
    EXPECT_EQ(pScan->lRecords, -1);
    EngFreeScanContext(&pScan);
    g_eng.doc.aLists[0] = saved;
}

}  // namespace

namespace {

// A released sub-document leaves every anchor entry that lists it, whatever its kind, flags or
// recorded anchor id: a kind-14 note is normally listed by its parent alone, but an entry that
// kept naming it after the release would hand freed memory to the next lookup of that anchor.
// The other sub-document on the same anchor stays listed, with the anchor's value.
TEST_F(DocFree, AReleasedSubDocumentLeavesEveryAnchorEntryThatListsIt)
{
    constexpr WORD kShared = 12;   // lists s1 and then s2
    constexpr WORD kOwn = 13;      // lists s1 alone, in the rows that use it
    struct ROW {
        const char* name;
        WORD wKind;
        BYTE bFlags;
        WORD wRecordedAnchor;
        bool fOnOwnAnchorToo;
    };
    const ROW rows[] = {
        {"a footnote", 1, 0, kShared, false},
        {"a kind-14 note with flag 0x02", 14, 0x02, kShared, false},
        {"a kind-14 note with flag 0x04", 14, 0x04, kShared, false},
        {"a kind-14 note without them", 14, 0, kShared, false},
        {"a sub-document that records no anchor id", 1, 0, 0, false},
        {"a sub-document listed on two anchors", 1, 0, kShared, true},
        {"a kind-14 note listed on two anchors", 14, 0, kOwn, true},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        DOCSTATE* a = Create();
        ASSERT_NE(a, nullptr);
        DOCSTATE* s1 = MakeSubDoc(7, row.bFlags);
        DOCSTATE* s2 = MakeSubDoc(8, 0);
        ASSERT_NE(s1, nullptr);
        ASSERT_NE(s2, nullptr);
        s1->wContextKind = row.wKind;
        s1->wAnchorId = row.wRecordedAnchor;
        s2->wAnchorId = kShared;
        ASSERT_EQ(EngAnchorAddDocument(kShared, 0, s1, 500, 0), 0);
        ASSERT_EQ(EngAnchorAddDocument(kShared, 0, s2, 500, 0), 0);
        if (row.fOnOwnAnchorToo) {
            ASSERT_EQ(EngAnchorAddDocument(kOwn, 0, s1, 700, 0), 0);
        }

        EngReleaseDocument(s1);

        WORD wSeq = 0;
        DOCSTATE* hFirst = nullptr;
        DWORD dwValue = 0;
        WORD wFlags = 0;
        ASSERT_EQ(EngIndexLookupAnchor(kShared, &wSeq, &hFirst, &dwValue, &wFlags) & 0xFF, 0);
        EXPECT_EQ(dwValue, 500u);
        EXPECT_EQ(hFirst, s2) << "s2 moved down into the released document's slot";
        EXPECT_EQ(EngAnchorValue(a, kOwn), -1) << "an entry that listed s1 alone goes with it";
        // With s2 taken out too the shared entry must go: it would stay if s1 were still in it.
        EXPECT_EQ(EngAnchorRemoveDocument(kShared, s2), TRUE);
        EXPECT_EQ(EngAnchorValue(a, kShared), -1) << "the entry goes with its last reference";
        EngReleaseDocument(a);
        Forget(a);
    }
}

// Taking a document out of every anchor entry reaches each entry that lists it, under any anchor
// and sequence, and leaves the other references of each entry in their order.
TEST_F(DocFree, RemovingADocumentEverywhereKeepsTheOtherReferences)
{
    DOCSTATE* a = Create();
    ASSERT_NE(a, nullptr);
    DOCSTATE* s1 = MakeSubDoc(7, 0);
    DOCSTATE* s2 = MakeSubDoc(8, 0);
    DOCSTATE* s3 = MakeSubDoc(9, 0);
    ASSERT_NE(s1, nullptr);
    ASSERT_NE(s2, nullptr);
    ASSERT_NE(s3, nullptr);
    // Anchor 20: s2, s1, s3; anchor 21 sequence 4: s1 alone; anchor 22: s3 alone.
    ASSERT_EQ(EngAnchorAddDocument(20, 0, s2, 1, 0), 0);
    ASSERT_EQ(EngAnchorAddDocument(20, 0, s1, 1, 0), 0);
    ASSERT_EQ(EngAnchorAddDocument(20, 0, s3, 1, 0), 0);
    ASSERT_EQ(EngAnchorAddDocument(21, 4, s1, 2, 0), 0);
    ASSERT_EQ(EngAnchorAddDocument(22, 0, s3, 3, 0), 0);

    EXPECT_EQ(EngAnchorRemoveEverywhere(s1), 2u);
    EXPECT_EQ(EngAnchorRemoveEverywhere(s1), 0u) << "nothing lists it any more";

    EXPECT_EQ(EngAnchorValue(a, 21), -1);
    EXPECT_EQ(EngAnchorValue(a, 22), 3);
    WORD wSeq = 0;
    DOCSTATE* hFirst = nullptr;
    DWORD dwValue = 0;
    WORD wFlags = 0;
    ASSERT_EQ(EngIndexLookupAnchor(20, &wSeq, &hFirst, &dwValue, &wFlags) & 0xFF, 0);
    EXPECT_EQ(hFirst, s2);
    EXPECT_EQ(EngAnchorRemoveDocument(20, s2), TRUE);
    wSeq = 0;
    ASSERT_EQ(EngIndexLookupAnchor(20, &wSeq, &hFirst, &dwValue, &wFlags) & 0xFF, 0);
    EXPECT_EQ(hFirst, s3) << "s3 followed s2 once s1 was gone";
    EXPECT_EQ(EngAnchorRemoveDocument(20, s3), TRUE);
    EXPECT_EQ(EngAnchorValue(a, 20), -1);
    EXPECT_EQ(EngAnchorRemoveDocument(22, s3), TRUE);
    EngReleaseDocument(a);
    Forget(a);
}

}  // namespace

namespace {

// The names of the SGML calls in the seam log, oldest first.
std::vector<std::string> SgmlCalls()
{
    std::vector<std::string> names;
    for (const SEAMCALL& c : EngSeamCalls()) {
        const std::string name = c.pszName;
        if (name.rfind("Sgm", 0) == 0 || name == "FmtSgmlDocumentSetup")
            names.push_back(name);
    }
    return names;
}

// While SGML editing is active a new document gets its SGML data after the formatter's set-up,
// every selection and deselection makes the family's element tree current, and a release gives
// back the sub-document's and the family's SGML data; with it off none of them is called.
TEST_F(DocFree, SgmlEditingKeepsTheElementDataInStepWithTheDocuments)
{
    for (BOOL fActive : {TRUE, FALSE}) {
        SCOPED_TRACE(fActive ? "active" : "off");
        g_sgcSeams.fEditingActive = fActive;
        EngSeamCallsClear();
        DOCSTATE* a = Create();
        ASSERT_NE(a, nullptr);
        DOCSTATE* s = MakeSubDoc(7, 0);
        ASSERT_NE(s, nullptr);
        ASSERT_EQ(EngSelectDocument(nullptr), nullptr);
        ASSERT_NE(EngSelectDocument(a), nullptr);
        EngReleaseDocument(s);
        EngReleaseDocument(a);
        Forget(a);
        const std::vector<std::string> expected =
            fActive ? std::vector<std::string>{"FmtSgmlDocumentSetup",
                                               "SgmSelectElementTree", "SgmSelectElementTree",
                                               "SgmFreeDocData", "SgmSelectElementTree", "SgmFreeFamilyData"}
                    : std::vector<std::string>{};
        EXPECT_EQ(SgmlCalls(), expected);
    }
    g_sgcSeams = {};
}

}  // namespace
