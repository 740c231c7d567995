// doccreate_test.cpp: a new document's state after EngCreateDocument, the order of the steps as
// the stand-ins see it, and the exact unwind of a creation that fails at any allocation.
#include "engine/doctest.h"
#include "display/lines/dsplists.h"
#include "engine/reclists.h"

#include "core/appstate.h"
#include "core/charmap.h"
#include "core/settingreaders.h"
#include "engine/docrelease.h"
#include "engine/pagefill.h"
#include "engine/redrawflags.h"
#include "engine/docselect.h"
#include "engine/fontlists.h"
#include "format/fonts/actualfont.h"
#include "engine/listtable.h"
#include "engine/scancontext.h"
#include "engine/subdocs.h"
#include "engine/textstore.h"
#include "files/holder.h"
#include "format/breaks/pagestate.h"
#include "format/fmtstate.h"
#include "objects/listobj.h"
#include "platform/maker/axctlkit/axctlkit.h"
#include "platform/maker/wds/wds.h"
#include "print/fakesettings.h"
#include "print/printsettings.h"
#include "print/prnobject.h"
#include "display/dspstate.h"
#include "display/viewmake.h"

#include <cstring>

namespace {

using DocCreate = DocTest;

// The records per block, first-block argument and first-block flag of each of the 27 lists.
struct LISTROW {
    UINT cPerBlock;
    DWORD dwArg;
    bool fFirst;
};
constexpr LISTROW kListRows[kEngTextLists] = {
    {64, 0, true},  {10, 1, true},  {10, 0, false}, {10, 0, false}, {4, 1, false},  {4, 1, false},
    {16, 0, false}, {32, 1, false}, {4, 0, false},  {4, 0, false},  {4, 0, false},  {4, 0, false},
    {64, 0, true},  {10, 0, true},  {1, 0, false},  {5, 0, false},  {5, 1, false},  {5, 1, false},
    {5, 0, false},  {1, 0, true},   {5, 0, false},  {1, 1, false},  {10, 0, false}, {5, 0, false},
    {5, 0, false},  {32, 1, true},  {5, 1, true},
};

TEST_F(DocCreate, ANewDocumentIsCurrentWithEveryPartInPlace)
{
    DOCSTATE* h = Create();
    ASSERT_NE(h, nullptr);
    EXPECT_TRUE(NoticeCodes().empty());

    // Current, in the embedded copies.
    EXPECT_EQ(g_eng.hDocCurrent, h);
    EXPECT_EQ(g_eng.hDocHome, h);
    EXPECT_EQ(g_eng.pDocCur, &g_eng.doc);
    EXPECT_EQ(g_eng.pPfxCur, &g_eng.pfx);
    const DOCSTATE& d = g_eng.doc;
    const DOCPFXSTATE& p = g_eng.pfx;
    EXPECT_EQ(d.hSelf, h);
    EXPECT_EQ(g_eng.hPfxHome, d.pPfxHome);
    EXPECT_EQ(d.hParent, nullptr);
    EXPECT_EQ(d.pSubDocs, nullptr);
    EXPECT_EQ(d.wTextId, 0);
    EXPECT_EQ(d.bCreating, 0);
    EXPECT_EQ(d.bDocFlags & kEngDocFlagCreated, kEngDocFlagCreated);

    // The text: current, 32,768 bytes in blocks of 8,192.
    ASSERT_NE(d.pTextBuf, nullptr);
    EXPECT_EQ(g_eng.pText, d.pTextBuf);
    EXPECT_EQ(d.pTextBuf->cbBlock, 8192u);
    EXPECT_EQ(EngTextLength(), 0u);

    // The 27 lists from the table, those with a first block locked at their lock parameter 0.
    for (size_t i = 0; i < kEngTextLists; ++i) {
        SCOPED_TRACE("list " + std::to_string(i));
        const DAMLIST& l = d.aLists[i];
        const ENGLISTDEF& def = kEngTextListTable[i];
        EXPECT_EQ(l.cbRecord, def.cbRecord);
        EXPECT_EQ(l.cbBlock, def.cbBlock);
        EXPECT_EQ(def.cbBlock / def.cbRecord, kListRows[i].cPerBlock);
        EXPECT_EQ(def.wArg, kListRows[i].dwArg);
        EXPECT_EQ(d.adwLockParams[i], 0u);
        if (!kListRows[i].fFirst) {
            EXPECT_EQ(l.cBlocks, 0u);
            EXPECT_EQ(l.pCurrent, nullptr);
            continue;
        }
        EXPECT_EQ(l.cBlocks, 1u);
        EXPECT_EQ(l.dwBlockArg, kListRows[i].dwArg);
        EXPECT_EQ(l.cRecords, kListRows[i].cPerBlock);
        EXPECT_NE(l.pCurrent, nullptr);
        EXPECT_EQ(l.iCurrent, 0u);
    }
    EXPECT_EQ(d.displayList.cbRecord, 1u);
    EXPECT_EQ(d.displayList.cbBlock, 1u);
    EXPECT_EQ(d.displayList.cBlocks, 0u);

    // The views: a screen view of kind 2 at 1 by 1 drawing this document, the printer view under it.
    VIEWSTATE* pScreen = d.pScreenView;
    VIEWSTATE* pPrinter = d.pPrinterView;
    ASSERT_NE(pScreen, nullptr);
    ASSERT_NE(pPrinter, nullptr);
    EXPECT_EQ(g_dsp.pView, pScreen);
    EXPECT_EQ(pScreen->wKind, kVwKindScreen);
    EXPECT_EQ(pScreen->lResX, 1);
    EXPECT_EQ(pScreen->lResY, 1);
    EXPECT_EQ(pScreen->hDoc, h);
    EXPECT_EQ(pScreen->pfnDraw, VwDrawDocument);
    EXPECT_EQ(pPrinter->wKind, kVwKindPrinter);
    EXPECT_EQ(pPrinter->pParent, pScreen);

    // A scan context for each view, of its kind.
    for (VIEWSTATE* v : {pScreen, pPrinter}) {
        SCOPED_TRACE(v->wKind);
        ASSERT_NE(v->pScan, nullptr);
        EXPECT_EQ(v->pScan->pView, v);
        EXPECT_EQ(v->pScan->wPercent, kEngScanPercent);
        EXPECT_GT(v->pScan->lRecords, 0);
    }
    EXPECT_EQ(pScreen->pScan->pList, &g_eng.doc.aLists[0]);
    EXPECT_EQ(pScreen->pScan->context.pArea, g_eng.pfx.pArea);
    EXPECT_EQ(pPrinter->pScan->context.pCharMap, d.pDocCharMap);

    // Its number, in both blocks and in the table with its screen view.
    EXPECT_EQ(p.bDocNumber, d.bDocNumber);
    const ENGDOCNUMBER& n = g_eng.aDocNumbers[d.bDocNumber];
    EXPECT_EQ(n.hDoc, h);
    EXPECT_EQ(n.pScreenView, pScreen);
    EXPECT_EQ(n.cUses, 1);

    // Its character map, kept by the document and current for the engine.
    ASSERT_NE(d.pDocCharMap, nullptr);
    EXPECT_EQ(g_eng.pfx.context.pCharMap, d.pDocCharMap);

    // The family's block: its area, bound for the packet cache, control list in design mode, list object, creation bytes.
    EXPECT_NE(p.pArea, nullptr);
    EXPECT_EQ(p.context.pArea, p.pArea);
    ASSERT_NE(p.pControls, nullptr);
    EXPECT_TRUE(p.pControls->m_fDesignMode);
    EXPECT_NE(p.pListObject, nullptr);
    EXPECT_NE(d.pHolder, nullptr);
    EXPECT_EQ(p.abCreated255[0], 255);
    EXPECT_EQ(p.abCreated255[1], 255);
    EXPECT_EQ(p.bCreated62, 62);
    for (BYTE b : p.abAllOnes)
        EXPECT_EQ(b, 0xFF);
    EXPECT_EQ(p.bEditContext, 0);
    EXPECT_EQ(p.marks.cInUse, 0);
    EXPECT_EQ(p.marks.bFreeHead, 1);

    // Its record in the key index: kind 4 with its number, its length, its handle last.
    const BYTE* pRec = DocRecord(d.bDocNumber);
    ASSERT_NE(pRec, nullptr);
    const UINT cb = KeyEntryLength(pRec);
    EXPECT_EQ(cb, 17 + sizeof(DOCSTATE*));
    for (UINT i = 1; i < kKeyWords; ++i)
        EXPECT_EQ(KeyEntryWord(pRec, i), 0);
    for (UINT i = kKeyEntryLengthAt + 2; i < cb - sizeof(DOCSTATE*); ++i)
        EXPECT_EQ(pRec[i], 0) << "byte " << i;
    DOCSTATE* hStored = nullptr;
    std::memcpy(&hStored, pRec + cb - sizeof hStored, sizeof hStored);
    EXPECT_EQ(hStored, h);
}

// The formatter's running column state is the program's: a document laid out in columns must
// not hand its columns to the next document made.
TEST_F(DocCreate, ANewDocumentStartsWithoutThePreviousDocumentsColumns)
{
    ASSERT_NE(Create(), nullptr);
    g_fmtPg.colType = kFmtColNewspaperBalanced;
    g_fmtPg.colCount = 2;
    g_fmtPg.columnSpec[0] = 1;
    g_fmtPg.balanceDepth = 300;
    g_fmt.iColumn = 2;
    g_fmt.cColumns = 2;
    g_fmt.fColumnDef = 1;
    g_eng.doc.bColumns = 0x81;

    ASSERT_NE(Create(), nullptr);
    EXPECT_EQ(g_fmt.iColumn, 0);
    EXPECT_EQ(g_fmt.cColumns, 1);
    EXPECT_EQ(g_fmt.fColumnDef, 0);
    EXPECT_EQ(g_fmtPg.colCount, 0);
    EXPECT_EQ(g_fmtPg.colType, 0);
    EXPECT_EQ(g_fmtPg.columnSpec[0], 0);
    EXPECT_EQ(g_fmtPg.balanceDepth, kFmtNoBalance);
    EXPECT_EQ(g_eng.doc.bColumns, 0);
}

// A new document takes the redline, merge-code, hidden-text and hypertext settings.
TEST_F(DocCreate, ANewDocumentTakesTheDisplayAndRedlineSettings)
{
    struct ROW {
        const char* pszName;
        int nRedline, nMerge, nHidden, nHyper;
        BYTE bRedline, bDisplay, bView;
        bool fHiddenShown;
    };
    const ROW rows[] = {
        {"left redline, codes shown, hidden text hidden", 1, 1, 0, 0, 0x04, 0x02, 0x02, false},
        {"right redline, markers, hidden shown, hypertext", 3, 2, 1, 1, 0x02, 0x06, 0x01, true},
    };
    const APPPRINTSETTINGS print = g_appPrintSettings;
    const APPDISPLAYSETTINGS display = g_appDisplaySettings;
    const BOOL nHyper = g_fAppHypertextKeys;
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.pszName);
        // The settings as the print and display settings hold them.
        g_appPrintSettings.wRedlineMethod = WORD(r.nRedline);
        g_appDisplaySettings.wMergeCodes = WORD(r.nMerge);
        g_appDisplaySettings.fShowHiddenText = DWORD(r.nHidden);
        g_fAppHypertextKeys = r.nHyper;
        ASSERT_NE(Create(), nullptr);
        EXPECT_EQ(g_eng.doc.bRedlineFlags & 0x06, r.bRedline);
        EXPECT_EQ(g_eng.doc.bDisplayFlags & 0x06, r.bDisplay);
        EXPECT_EQ(g_eng.doc.bViewFlags & 0x03, r.bView);
        EXPECT_EQ((g_eng.doc.bDisplay & 0x02) != 0, r.fHiddenShown);
    }
    g_appPrintSettings = print;
    g_appDisplaySettings = display;
    g_fAppHypertextKeys = nHyper;
}

TEST_F(DocCreate, TheStepsRunInTheirOrder)
{
    struct ROW {
        const char* name;
        BYTE fTemplateLoad;
        const char* calls;
    };
    // The defaults reset first; its outline row makes the outline definition current.
    const ROW rows[] = {
        {"a document of its own",
         0,
         "VwCreatePrinterView "
         "FmtScanRebuildFirst FmtPrepareScanContext(0) FmtPrepareScanContext(1) DspAfterEditHook FmtAfterEditHook "
         "MrgAdjustCaret"},
        {"filled from a template: no set-up, no scan contexts, the text's template start",
         1,
         "VwCreatePrinterView "
         "EngTextTemplateStart"},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        g_eng.fTemplateLoad = row.fTemplateLoad;
        DOCSTATE* h = Create();
        g_eng.fTemplateLoad = 0;
        ASSERT_NE(h, nullptr);
        EXPECT_EQ(Calls({"FmtPrepareScanContext"}), row.calls);
        EXPECT_EQ(g_eng.doc.pScreenView->pScan != nullptr, row.fTemplateLoad == 0);
        // The new document is current with its own lists, the first page set up from the page
        // definition for a document of its own (a template's load lays its pages out).
        EXPECT_EQ(static_cast<void*>(g_dsp.pDspLists), static_cast<void*>(g_eng.doc.aLists));
        const auto* pFirst = static_cast<const DSPPAGE*>(EngListRecord(&g_eng.doc.aLists[kDspListPages], 0));
        ASSERT_NE(pFirst, nullptr);
        if (row.fTemplateLoad == 0) {
            EXPECT_EQ(pFirst->paperWidth, kEngDefaultPaperWidth);
            EXPECT_EQ(pFirst->pageHeightPage, kEngDefaultPaperHeight);
            EXPECT_GT(pFirst->bodyBottom, pFirst->bodyOffset);
        }
        // The page defaults were reset: the note separator line stands at its defaults.
        const auto* pSep = static_cast<const NOTESEPLINE*>(EngListRecord(&g_eng.doc.aLists[kDspListNoteSeps], 0));
        ASSERT_NE(pSep, nullptr);
        EXPECT_EQ(WORD(pSep->length), WORD(kNoteSepDefault.length));
        EXPECT_EQ(WORD(pSep->styleSlot), WORD(kNoteSepNoSlot));
        // The set-up gave the document its two initial fonts, the main one in effect and
        // measured; a template brings its own.
        PFXAREA* pArea = g_eng.pfx.pArea;
        EXPECT_EQ(getPrefix(pArea, kEngInitialFontPacket, 0) != 0, row.fTemplateLoad == 0);
        EXPECT_EQ(getPrefix(pArea, kFntSecondFontPacket, 0) != 0, row.fTemplateLoad == 0);
        if (row.fTemplateLoad == 0) {
            EXPECT_EQ(g_eng.curFont.iEntry, 0);
            AFONTREC rec{};
            ASSERT_TRUE(DAMcopy(g_eng.pfx.fonts.apLists[1], g_eng.curFont.wFontId, &rec));
            EXPECT_LT(rec.widthRecIndex, g_eng.pfx.fonts.apLists[2]->cRecords);
            EXPECT_NE(g_eng.curFont2.iEntry, 0xFFFF);
            // Lines are measured with the font in effect: its ascent and descent are the line's.
            EXPECT_GT(rec.ascent, 0);
            EXPECT_EQ(g_fmt.fontAscent, rec.ascent);
            EXPECT_EQ(g_fmt.fontDescent, rec.descent);
        }
    }
}

TEST_F(DocCreate, FromThePrinterTheScreenViewTakesThePrintersResolution)
{
    // The printer record takes a custom resolution of the print settings.
    PrnReleaseProgramSettings();
    ASSERT_EQ(PrnProgramSettings()->SetDpiX(300), S_OK);
    ASSERT_EQ(PrnProgramSettings()->SetDpiY(150), S_OK);
    DOCSTATE* h = Create(/*fromPrinter=*/1);
    PrnReleaseProgramSettings();
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(g_eng.doc.pScreenView->lResX, 300);
    EXPECT_EQ(g_eng.doc.pScreenView->lResY, 150);
    EXPECT_EQ(g_eng.doc.pPrinterView->lResX, 300);
}

TEST_F(DocCreate, DocumentsTakeTheLowestFreeNumberAndTheTableRunsOutAt256)
{
    DOCSTATE* a = Create();
    DOCSTATE* b = Create();
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(g_eng.doc.bDocNumber, 1);
    EXPECT_EQ(g_eng.aDocNumbers[0].hDoc, a);
    EngReleaseDocument(a);
    Forget(a);
    DOCSTATE* c = Create();
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(g_eng.doc.bDocNumber, 0);

    // Every other entry taken: the next creation fails with notice 0x5076 alone.
    for (UINT i = 2; i < kEngDocNumbers; ++i)
        g_eng.aDocNumbers[i].cUses = 1;
    ClearNotices();
    const HEAPCOUNTS before = HeapCounts();
    EXPECT_EQ(EngCreateDocument(0), nullptr);
    EXPECT_EQ(NoticeCodes(), std::vector<WORD>{kEngNoticeTooManyDocs});
    EXPECT_EQ(g_eng.hDocCurrent, c);
    ClearNotices();
    EXPECT_EQ(HeapCounts(), before);
    for (UINT i = 2; i < kEngDocNumbers; ++i)
        g_eng.aDocNumbers[i].cUses = 0;
}

// What a failed creation must leave as it was: the previous document's blocks, the number
// table, the slot table and the key index.
struct WORLD {
    DOCSTATE* hCurrent;
    TEXTBUF* pText;
    const CHARMAP* pCharMap;
    VIEWSTATE* pView;
    DOCSTATE doc;
    std::vector<BYTE> marks;
    std::vector<BYTE> numbers;
    std::vector<BYTE> slots;
    std::vector<BYTE> keys;
    std::vector<BYTE> packet;   // the previous document's packet 1, type then data
};

std::vector<BYTE> MarkBytes(const ENGMARKTABLE& t)
{
    std::vector<BYTE> v;
    for (const ENGMARK& m : t.aMarks) {
        v.push_back(m.bFlags);
        v.push_back(BYTE(m.wTextId));
        v.push_back(BYTE(m.dwDist));
    }
    v.insert(v.end(), t.abLink, t.abLink + kEngMarkSlots);
    v.insert(v.end(), {t.bUsedHead, t.bFreeHead, t.cInUse, t.bMode});
    return v;
}

class DocCreateUnwind : public DocTest {
protected:
    WORLD Snapshot()
    {
        WORLD w{g_eng.hDocCurrent, g_eng.pText, nullptr, g_dsp.pView, {}, {}, {}, {}, KeyIndexBytes()};
        // The embedded blocks and the map mean something only while a document is current.
        if (g_eng.hDocCurrent != nullptr) {
            w.pCharMap = g_eng.pfx.context.pCharMap;
            BYTE ab[16] = {};
            const DWORD id = getPrefix(g_eng.pfx.pArea, 'B', 0);
            w.packet.push_back(BYTE(getPrefixType(g_eng.pfx.pArea, id)));
            w.packet.insert(w.packet.end(), ab, ab + std::max<LONG>(0, readPrefixData(g_eng.pfx.pArea, id, 0, ab, 16)));
            w.doc = g_eng.doc;
            w.marks = MarkBytes(g_eng.pfx.marks);
        }
        for (const ENGDOCNUMBER& e : g_eng.aDocNumbers) {
            const auto* p = reinterpret_cast<const BYTE*>(&e.hDoc);
            w.numbers.insert(w.numbers.end(), p, p + sizeof e.hDoc);
            w.numbers.push_back(BYTE(e.cUses));
        }
        const DOCSLOT* pSlots = EngDocSlotTable();
        for (int i = 0; i < kEngDocSlots; ++i) {
            w.slots.push_back(BYTE(pSlots[i].wDataStore));
            w.slots.push_back(BYTE(pSlots[i].cUses));
            w.slots.push_back(pSlots[i].pArea != nullptr);
        }
        return w;
    }
    static void ExpectSame(const WORLD& a, const WORLD& b)
    {
        EXPECT_EQ(a.hCurrent, b.hCurrent);
        EXPECT_EQ(a.pText, b.pText);
        EXPECT_EQ(a.pCharMap, b.pCharMap);
        EXPECT_EQ(a.pView, b.pView);
        EXPECT_EQ(a.doc.hSelf, b.doc.hSelf);
        EXPECT_EQ(a.doc.pTextBuf, b.doc.pTextBuf);
        EXPECT_EQ(a.doc.pPfxHome, b.doc.pPfxHome);
        EXPECT_EQ(a.doc.bDocNumber, b.doc.bDocNumber);
        EXPECT_EQ(a.doc.dwDocState, b.doc.dwDocState);
        for (size_t i = 0; i < kEngTextLists; ++i) {
            EXPECT_EQ(a.doc.aLists[i].cRecords, b.doc.aLists[i].cRecords) << "list " << i;
            EXPECT_EQ(a.doc.aLists[i].pCurrent, b.doc.aLists[i].pCurrent) << "list " << i;
        }
        EXPECT_EQ(a.marks, b.marks);
        EXPECT_EQ(a.numbers, b.numbers);
        EXPECT_EQ(a.slots, b.slots);
        EXPECT_EQ(a.keys, b.keys);
        EXPECT_EQ(a.packet, b.packet);
    }
};

// Fails the k-th allocation on any heap for k = 1, 2, ... until the creation succeeds. After
// each failure the previous document is current as it was, the tables and the index are as
// before, a notice says why, and no block is left over.
TEST_F(DocCreateUnwind, AFailureAtEveryAllocationUndoesExactlyWhatWasDone)
{
    for (bool fWithPrevious : {true, false}) {
        SCOPED_TRACE(fWithPrevious ? "with a current document" : "with none current");
        if (fWithPrevious) {
            ASSERT_NE(Create(), nullptr);
            ASSERT_NE(Create(), nullptr);          // a second document, so the index has two records
            g_eng.doc.dwDocState = 0x1234;        // a field that tells its copy apart
            ASSERT_NE(EngMarkSave(), kEngMarkNone);
            ASSERT_NE(EngMarkSaveBefore(), kEngMarkNone);
            const DWORD id = newPrefix(g_eng.pfx.pArea, 'B', 0, 8);
            ASSERT_NE(id, 0u);
            ASSERT_EQ(writePrefixData(g_eng.pfx.pArea, id, 0, "packet!", 8), 8);
        }
        ClearNotices();
        const WORLD before = Snapshot();
        const HEAPCOUNTS heaps = HeapCounts();
        EngSeamCallsClear();

        UINT k = 1;
        DOCSTATE* h = nullptr;
        for (; k < 500; ++k) {
            PlatHeapFailAt(nullptr, k);
            h = EngCreateDocument(0);
            PlatHeapFailReset();
            if (h != nullptr)
                break;
            SCOPED_TRACE("allocation " + std::to_string(k));
            const std::vector<WORD> notices = NoticeCodes();
            ASSERT_EQ(notices.size(), 1u);
            // A failure in the printer view's font set-up leaves the view without fonts, which
            // cannot be made current.
            EXPECT_TRUE(notices[0] == kEngNoticeNoMemory || notices[0] == kEngNoticeIndexBlock
                        || notices[0] == kEngNoticeNotCurrent)
                << notices[0];
            ClearNotices();
            ExpectSame(Snapshot(), before);
            EXPECT_EQ(HeapCounts(), heaps);
            if (HasFailure())
                return;
        }
        ASSERT_NE(h, nullptr);
        m_docs.push_back(h);
        // Every allocation of the creation was made to fail once: the homes, the text, the area,
        // the lists' blocks, the objects, the views, the map, the scan contexts, the index block.
        EXPECT_GE(k, 14u);
        EXPECT_EQ(g_eng.hDocCurrent, h);
        for (DOCSTATE* d : m_docs) {
            EngReleaseDocument(d);
        }
        m_docs.clear();
        EngSeamCallsClear();
    }
}

// The failures that are not allocations: each undoes the same way and says why.
TEST_F(DocCreateUnwind, AFailureToMakeThePartsCurrentUndoesTheCreation)
{
    struct ROW {
        const char* name;
        void (*arrange)();
        std::vector<WORD> notices;
        bool fPreviousFontsFail;   // the re-selection of the previous document meets the same fault
    };
    const ROW rows[] = {
        // The printer's settings refuse to be bound: the printer view has no fonts.
        {"printer fonts",
         [] {
             static CPrnFakeSettings s_refusing;   // its Initialize fails
             g_eng.fontSel.curPrinter = nullptr;
             PrnSetCurrentSettings(&s_refusing);
         },
         {kEngNoticeNotCurrent}, false},
        {"scan context", [] { g_fmtDocSeams.fFailScanPrepare = TRUE; }, {kEngNoticeNoMemory}, false},
    };
    ASSERT_NE(Create(), nullptr);
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        ClearNotices();
        const WORLD before = Snapshot();
        const HEAPCOUNTS heaps = HeapCounts();
        row.arrange();
        EXPECT_EQ(EngCreateDocument(0), nullptr);
        g_fntSeams = {};
        g_fmtDocSeams = {};
        PrnSetCurrentSettings(nullptr);
        EXPECT_EQ(NoticeCodes(), row.notices);
        ClearNotices();
        ExpectSame(Snapshot(), before);
        EXPECT_EQ(HeapCounts(), heaps);
    }
}

// When the previous document cannot be made current again after a failure, the engine cannot
// go on: CQuillmarkException(1), with nothing current.
TEST_F(DocCreateUnwind, APreviousDocumentThatCannotComeBackThrows)
{
    DOCSTATE* a = Create();
    ASSERT_NE(a, nullptr);
    const CHARMAP* pMap = g_eng.doc.pDocCharMap;
    g_eng.doc.pDocCharMap = nullptr;   // its selection will refuse it
    ClearNotices();
    PlatHeapFailAt(nullptr, 1);
    try {
        (void)EngCreateDocument(0);
        ADD_FAILURE() << "no exception";
    } catch (const CQuillmarkException& e) {
        EXPECT_EQ(e.GetCode(), 1);
    }
    PlatHeapFailReset();
    EXPECT_EQ(NoticeCodes(), (std::vector<WORD>{kEngNoticeNoMemory, kEngNoticeNotCurrent}));
    EXPECT_EQ(g_eng.hDocCurrent, nullptr);
    a->pDocCharMap = pMap;
    EXPECT_NE(EngSelectDocument(a), nullptr);
}

}  // namespace

namespace {

using DocViewBind = DocTest;

TEST_F(DocViewBind, AWindowsViewBecomesTheScreenViewEverywhereTheDocumentNamesIt)
{
    DOCSTATE* h = Create();
    ASSERT_NE(h, nullptr);
    VIEWSTATE* pWindowView = VwCreateScreenView(1, 1);
    ASSERT_NE(pWindowView, nullptr);
    g_eng.redraw.flags = 0;

    EXPECT_EQ(VwBindDocumentView(h, pWindowView), 0);
    const DOCSTATE& d = g_eng.doc;
    EXPECT_EQ(d.pScreenView, pWindowView);
    EXPECT_EQ(g_dsp.pView, pWindowView);
    EXPECT_EQ(pWindowView->hDoc, h);
    EXPECT_EQ(d.pPrinterView->pParent, pWindowView);
    EXPECT_EQ(g_eng.aDocNumbers[d.bDocNumber].pScreenView, pWindowView);
    EXPECT_NE(pWindowView->pScan, nullptr) << "the scan context is opened again over the new view";
    EXPECT_EQ(g_eng.redraw.flags, kRedrawWhole | kRedrawReposition);

    // Selecting the document again (after another one) makes the window's view current.
    (void)EngSelectDocument(nullptr);
    ASSERT_NE(EngSelectDocument(h), nullptr);
    EXPECT_EQ(g_dsp.pView, pWindowView);
    EXPECT_EQ(VwBindDocumentView(h, pWindowView), 0) << "binding twice changes nothing";
}

TEST_F(DocViewBind, ADocumentThatIsNotCurrentIsLeftAlone)
{
    DOCSTATE* h = Create();
    ASSERT_NE(h, nullptr);
    VIEWSTATE* const pOwn = g_eng.doc.pScreenView;
    VIEWSTATE* pWindowView = VwCreateScreenView(1, 1);
    ASSERT_NE(pWindowView, nullptr);
    (void)EngSelectDocument(nullptr);

    EXPECT_EQ(VwBindDocumentView(h, pWindowView), 1);
    EXPECT_EQ(h->pScreenView, pOwn);
    DlgFreePreviewContext(pWindowView);
}

}  // namespace
