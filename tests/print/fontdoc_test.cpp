// fontdoc_test.cpp: print views bound to the printer: resolutions and scales, margins and
// device flags, print quality and reduction, the printer object's life, shared records,
// selection, the print table and the loading of embedded faces.
#include "engine/enginetest.h"

#include "bars/linkseams.h"
#include "frame/appbar/barfixture.h"
#include "core/cmdline.h"
#include "core/errreport.h"
#include "display/viewops.h"
#include "display/viewmake.h"
#include "display/viewstate.h"
#include "engine/printview.h"
#include "print/fontdoc.h"
#include "platform/maker/oft/oft.h"
#include "platform/maker/vgx/vgx.h"
#include "platform/maker/wds/wds.h"
#include "print/fakesettings.h"
#include "print/printerops.h"
#include "print/printsettings.h"
#include "print/prnobject.h"

#include <fontconfig/fontconfig.h>

#include <array>
#include <fstream>
#include <optional>
#include <iterator>

namespace {

// Binds print views to a printer object built over the fake settings and checks what that leaves
// in the view, in its document's font record and in the shared selection state g_eng.fontSel.
// Set-up gives the view its scales, graphics base and operation table, and the record its printer
// object and font document; release takes them back, and the printer object normally goes with the
// last record. The settings in force, g_prnRelease and the engine's globals outlive a test, so
// tests that change them put them back. The fixture compares heap blocks and settings references
// before and after each test.
constexpr LONG kLetterWidth = 10200;
// Page sizes count 1200 units to the inch: 8.5 inches make 10200 and 11 inches make 13200.
constexpr LONG kLetterHeight = 13200;

// Holds three documents, each tied to the view of the same index, so a test can bind several views
// side by side and release them in any order.
class FontDoc : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        // The printer object answers from this settings object unless a test makes the
        // program's own one current.
        m_settings.values.initResult = S_OK;
        // Has to come before any set-up, because a printer object takes its answers from the
        // settings that are current.
        PrnSetCurrentSettings(&m_settings);
        // Taken after the settings became current, so a reference held by that call would belong
        // to the baseline and not look like a live printer object.
        m_cSettingsRefs = m_settings.References();
        g_frmAppBar.hWnd = nullptr;
        AppFreeCommandSwitches();
        for (int i = 0; i < 3; ++i)
            m_views[i].hDoc = &m_docs[i];
        // Counted last, so that whatever the steps above allocated is not mistaken for a leak.
        m_heap = PlatHeapBlockCount(EngHeap());
    }
    void TearDown() override
    {
        // Tests may leave views bound or have released them already; Release copes with both.
        for (VIEWSTATE& v : m_views)
            Release(v);
        // Checked while the fake is still current, the same condition under which the baseline was
        // taken.
        EXPECT_EQ(m_settings.References(), m_cSettingsRefs) << "the printer object went with the last record";
        EXPECT_EQ(PlatHeapBlockCount(EngHeap()), m_heap) << "every set-up gave back what it took";
        // m_settings dies with the fixture, so the global must stop pointing at it first.
        PrnSetCurrentSettings(nullptr);
        PrnReleaseProgramSettings();
        g_frmAppBar.hWnd = nullptr;
        AppFreeCommandSwitches();
        EngineTest::TearDown();
    }
    // A set-up of view i as a Letter print view (optionally sharing another view's fonts).
    BOOL Setup(int i, VIEWSTATE* pOther = nullptr)
    {
        // Filled in before the call because the extent of the graphics base is worked out from the
        // page.
        m_views[i].rcPage = RECT{0, 0, kLetterWidth, kLetterHeight};
        return FntSetupPrintDevice(&m_views[i], pOther);
    }
    // What FntFreePrintView does for a view whose record it does not own.
    static void Release(VIEWSTATE& v)
    {
        // The null check, with the pointer cleared below, makes a second release of the same view
        // harmless.
        if (v.gfxBase != nullptr) {
            // Set-up leaves one transform pushed on the graphics base, so it is popped before the
            // base is deleted.
            giBasePopTransform(v.gfxBase);
            giBaseDelete(v.gfxBase);
            v.gfxBase = nullptr;
        }
        FntReleaseDocumentFonts(&v);
    }
    FNTDOCREC* Rec(int i) { return m_docs[i].fontRecord; }

    // Whether a printer object is live over the test's settings.
    bool PrinterLive() const { return m_settings.References() > m_cSettingsRefs; }

    CPrnFakeSettings m_settings;
    // The settings' reference count with no printer object alive; anything above it means that one
    // is held.
    ULONG m_cSettingsRefs = 0;
    DOCSTATE m_docs[3]{};
    VIEWSTATE m_views[3]{};
    size_t m_heap = 0;
};

TEST_F(FontDoc, ResolutionsGiveTheScalesDenominators)
{
    // program: the program's own settings, whose PDF printer answers 1200 dpi at every quality.
    struct ROW { const char* name; bool program; std::optional<LONG> custom; LONG x, y; WORD denX, denY; int dpiX, dpiY; };
    // The denominator is 1200 divided by the resolution in whole numbers: 600 gives 2 and 300
    // gives 4. The third row sets 600 but no custom flag, so those numbers are not used and the
    // result is 300 dpi.
    const ROW rows[] = {
        {"600 x 300", false, 1, 600, 300, 2, 4, 600, 300},
        {"2400: 0 raised to 1", false, 1, 2400, 2400, 1, 1, 2400, 2400},
        {"no resolution", false, std::nullopt, 600, 600, 4, 4, 300, 300},
        {"the PDF printer: one pixel a unit", true, std::nullopt, 0, 0, 1, 1, 1200, 1200},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        // Null puts the program's own settings in force; the values written to the fake below then
        // go unread.
        PrnSetCurrentSettings(r.program ? nullptr : &m_settings);
        m_settings.values.customDpi = r.custom;
        m_settings.values.dpiX = r.x;
        m_settings.values.dpiY = r.y;
        ASSERT_TRUE(Setup(0));
        const VIEWSTATE& v = m_views[0];
        EXPECT_EQ(v.baseScaleH.wNum, 1);
        EXPECT_EQ(v.baseScaleH.wDen, r.denX);
        EXPECT_EQ(v.baseScaleV.wDen, r.denY);
        EXPECT_EQ(v.baseScaleH.nFactor, 1);
        EXPECT_EQ(v.scaleH.wDen, r.denX);
        EXPECT_EQ(v.scaleV.wDen, r.denY);
        // The font document measures at the device's resolution.
        ASSERT_NE(Rec(0), nullptr);
        EXPECT_EQ(Rec(0)->fontDoc->ResolutionX(), r.dpiX);
        EXPECT_EQ(Rec(0)->fontDoc->ResolutionY(), r.dpiY);
        // Worked at 600 dpi: 10200 * 600 + 600 is 6120600, which divided by 1200 gives 5100, and
        // less 1 the last pixel is 5099. At 300 dpi it is 2549.
        EXPECT_EQ(v.gfxBase->lExtentX, (kLetterWidth * r.dpiX + 600) / 1200 - 1);
        // The vertical extent equals the horizontal one even in the 600 x 300 row, so it follows
        // neither the page height nor the vertical resolution.
        EXPECT_EQ(v.gfxBase->lExtentY, v.gfxBase->lExtentX);
        EXPECT_EQ(v.gfxBase->nPushed, 1);
        // Released within the loop so that the next row starts with no printer object and cannot
        // inherit this row's resolution.
        Release(m_views[0]);
        EXPECT_EQ(g_eng.fontSel.curPrinter, nullptr);
    }
}

TEST_F(FontDoc, ThePrintersContextDescribesALetterPageAtItsResolution)
{
    m_settings.values.customDpi = 1;
    m_settings.values.dpiX = 600;
    m_settings.values.dpiY = 300;
    CPrinterObject* p = PrnCreatePrinterObject(nullptr);
    ASSERT_NE(p, nullptr);
    HDC hdc = p->DeviceContext();
    ASSERT_NE(hdc, nullptr);
    EXPECT_EQ(GetDeviceCaps(hdc, TECHNOLOGY), DT_RASPRINTER);
    EXPECT_EQ(GetDeviceCaps(hdc, LOGPIXELSX), 600);
    EXPECT_EQ(GetDeviceCaps(hdc, LOGPIXELSY), 300);
    // 8.5 inches at 600 dpi are 5100 pixels and 11 inches at 300 dpi are 3300. The printable and
    // physical sizes agree, so the context reports no unprintable border.
    EXPECT_EQ(GetDeviceCaps(hdc, HORZRES), 5100);
    EXPECT_EQ(GetDeviceCaps(hdc, VERTRES), 3300);
    EXPECT_EQ(GetDeviceCaps(hdc, PHYSICALWIDTH), 5100);
    EXPECT_EQ(GetDeviceCaps(hdc, PHYSICALHEIGHT), 3300);
    EXPECT_EQ(p->DeviceContext(), hdc) << "kept by the object";
    // No view holds this object, so the test gives up the reference itself; otherwise TearDown
    // would find the settings still held.
    p->Release();
}

// The engine's view set-up of the current document's print view, and its freeing.
TEST_F(FontDoc, APrintViewOfTheCurrentDocumentIsMadeAndFreed)
{
    // For the current document the engine works on the live copy g_eng.doc, not on the DOCSTATE,
    // which is why the record is looked for there below.
    g_eng.hDocCurrent = &m_docs[0];
    VIEWSTATE* pView = FntCreatePrintView(kVwKindPrinter, kLetterWidth, kLetterHeight, nullptr, 7, nullptr);
    ASSERT_NE(pView, nullptr);
    EXPECT_EQ(pView->wKind, kVwKindPrinter);
    EXPECT_EQ(pView->wDevice, 7);
    EXPECT_EQ(pView->rcPage.right, kLetterWidth);
    EXPECT_NE(pView->printer, nullptr);
    ASSERT_NE(g_eng.doc.fontRecord, nullptr) << "the live copy of the current document";
    EXPECT_EQ(m_docs[0].fontRecord, nullptr);
    // Its display list: 96-byte records, 96 a block, freed with the view.
    EXPECT_EQ(pView->printList.cbRecord, 96u);
    EXPECT_EQ(pView->printList.cPerBlock, 96u);
    // Counted before the first record is added, because adding it takes a block that freeing the
    // view must give back.
    const size_t cDamBlocks = PlatHeapBlockCount(DamHeap());
    ASSERT_NE(DAMadd(&pView->printList, nullptr), nullptr);
    EXPECT_GT(PlatHeapBlockCount(DamHeap()), cDamBlocks);
    // Frees the view itself as well, so pView must not be used after this line. The fixture's
    // Release is not needed for it.
    FntFreePrintView(pView);
    EXPECT_EQ(PlatHeapBlockCount(DamHeap()), cDamBlocks);
    EXPECT_EQ(g_eng.doc.fontRecord, nullptr);
    // The pointer leads into the fixture, which does not outlive the test.
    g_eng.hDocCurrent = nullptr;
}

// The orientation the drop-cap font dialog asks for is the current document's font document's:
// its print view's, else the one selected for drawing; portrait while there is none.
TEST_F(FontDoc, TheDocumentIsPortraitUnlessItsFontDocumentIsLandscape)
{
    // Both places the function looks in are emptied, so the first check sees the portrait default.
    g_eng.doc.pPrinterView = nullptr;
    g_eng.fontSel.curFontDoc = nullptr;
    EXPECT_EQ(FntDocumentPortrait(), 1) << "no font document";
    ASSERT_TRUE(Setup(0));
    COFTDocument* pDoc = Rec(0)->fontDoc;
    ASSERT_NE(pDoc, nullptr);
    g_eng.doc.pPrinterView = &m_views[0];
    pDoc->SetOrientation(1);
    EXPECT_EQ(FntDocumentPortrait(), 0) << "the print view's font document is landscape";
    pDoc->SetOrientation(0);
    EXPECT_EQ(FntDocumentPortrait(), 1);
    // With the print view gone from the live document, the function has to fall back on
    // curFontDoc.
    g_eng.doc.pPrinterView = nullptr;
    g_eng.fontSel.curFontDoc = pDoc;
    pDoc->SetOrientation(1);
    EXPECT_EQ(FntDocumentPortrait(), 0) << "the font document selected for drawing";
    // Cleared while the font document is still alive; TearDown releases it with view 0.
    g_eng.fontSel.curFontDoc = nullptr;
}

TEST_F(FontDoc, APrintViewThatCannotBeBoundGetsNoDisplayList)
{
    // A failed set-up reports an error, so it is given a local report to write to; the global
    // pointer is cleared again before the report goes out of scope.
    ERRORREPORT report{};
    g_pAppErrorReport = &report;
    m_settings.values.initResult = E_FAIL;
    // A view of the test's own, which TearDown does not know about, hence the explicit release
    // below.
    VIEWSTATE v{};
    v.hDoc = &m_docs[0];
    EXPECT_FALSE(EngInitPrintView(&v, kVwKindPrinter, kLetterWidth, kLetterHeight, nullptr, 0, nullptr));
    EXPECT_EQ(v.printer, nullptr);
    // A view that was bound has 96 here, so 0 shows that the display list was not set up at all.
    EXPECT_EQ(v.printList.cbRecord, 0u);
    FntReleaseDocumentFonts(&v);
    g_pAppErrorReport = nullptr;
}

TEST_F(FontDoc, MarginsFlagsAndColour)
{
    // Four different numbers make the reordering visible: places 1, 3, 0 and 2 of the answer land
    // in aw[0] to aw[3], giving 20, 40, 10, 30.
    m_settings.values.margins = std::array<LONG, 4>{10, 20, 30, 40};
    m_settings.values.colorCapable = 1;
    // Starting from all ones shows which bits set-up clears: 0xFF less 0x08, 0x40 and 0x80 is
    // 0x37.
    g_eng.fontSel.bDeviceFlags = 0xFF;
    ASSERT_TRUE(Setup(0));
    for (const FNTPRINTAREA& a : {g_eng.fontSel.printArea, g_eng.fontSel.printArea2}) {
        EXPECT_EQ(a.aw[0], 20);
        EXPECT_EQ(a.aw[1], 40);
        EXPECT_EQ(a.aw[2], 10);
        EXPECT_EQ(a.aw[3], 30);
    }
    EXPECT_EQ(g_eng.fontSel.bDeviceFlags, 0x37) << "0x08, 0x40, 0x80 clear; 0x10, 0x20 set; the rest kept";
    EXPECT_EQ(m_views[0].wFlags, 3);
    EXPECT_EQ(m_views[0].bFlags2 & 0x01, 0x01);
    EXPECT_NE(m_views[0].printer, nullptr);
    // View 0 is still bound, yet the second set-up must see the new answer, so colour may not be
    // remembered from the first.
    m_settings.values.colorCapable = 0;
    ASSERT_TRUE(Setup(1));
    EXPECT_EQ(m_views[1].bFlags2 & 0x01, 0);
}

TEST_F(FontDoc, PrintQualityAndReduction)
{
    struct ROW { const char* name; BOOL custom; int quality; int mode, x, y; };
    // A custom resolution wins over the quality code and gives mode 5. Without it -4 to -1 turn
    // into 4 to 1, and anything outside that range gives 0.
    const ROW rows[] = {
        {"custom", TRUE, -4, 5, 360, 180}, {"high", FALSE, -4, 4, 0, 0},  {"medium", FALSE, -3, 3, 0, 0},
        {"low", FALSE, -2, 2, 0, 0},      {"draft", FALSE, -1, 1, 0, 0}, {"other", FALSE, 0, 0, 0, 0},
        {"below", FALSE, -5, 0, 0, 0},
    };
    // One font document serves all rows, so each call must also undo the one before: after the
    // custom row, "high" has to bring both resolutions back to 0.
    COFTDocument doc(nullptr, nullptr);
    m_settings.values.dpiX = 360;
    m_settings.values.dpiY = 180;
    CPrinterObject* p = PrnCreatePrinterObject(nullptr);
    ASSERT_NE(p, nullptr);
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        // A BOOL always fills the optional, so FALSE is answered as S_OK with 0 and not as
        // E_NOTIMPL.
        m_settings.values.customDpi = r.custom;
        m_settings.values.resolution = r.quality;
        FntApplyPrintQuality(&doc, p);
        EXPECT_EQ(doc.PrintQuality(), r.mode);
        EXPECT_EQ(doc.PrintQualityX(), r.x);
        EXPECT_EQ(doc.PrintQualityY(), r.y);
    }
    p->Release();

    struct DM { const char* value; int percent; };
    // Whole numbers from 1 to 199 count. The values at either edge, 0 and 200, as well as trailing
    // letters and an empty value, fall back to 100.
    for (const DM d : {DM{nullptr, 100}, DM{"50", 50}, DM{"1", 1}, DM{"199", 199}, DM{"0", 100}, DM{"200", 100},
                       DM{"7x", 100}, DM{"", 100}}) {
        SCOPED_TRACE(d.value != nullptr ? d.value : "none");
        // Clears the switch of the row before, so the row without a value really runs without one.
        AppFreeCommandSwitches();
        if (d.value != nullptr)
            AppSetSwitch(d.value, AppSwitchIndex("dm"), 1, 0);
        EXPECT_EQ(FntGetPercentReduction(), d.percent);
    }
}

TEST_F(FontDoc, ThePrinterObjectIsMadeOnceAndToldTheCurrentPrinter)
{
    PrnSetCurrentSettings(nullptr);   // the program's own settings, which know printers by name
    PRNPRINTERSPEC spec;
    spec.strName = "Fontdoc 300";
    spec.alDpi[3] = 300;
    (void)PrnAddPrinter(spec);   // once for the run: a later test program run finds it there
    ASSERT_TRUE(Setup(0));
    ASSERT_NE(Rec(0)->printer, nullptr);
    EXPECT_NE(Rec(0)->printer->Update(), nullptr) << "the printer-change notice is registered";
    EXPECT_STREQ(g_eng.fontSel.curPrinterName, "Quillmark PDF");
    ASSERT_TRUE(Setup(1));
    EXPECT_EQ(Rec(1)->printer, Rec(0)->printer) << "made once";
    EXPECT_NE(Rec(1)->fontDoc, Rec(0)->fontDoc) << "each record that is no copy has its own font document";
    // Writing the name into the shared selection is how a printer is chosen here; the next set-up
    // passes it to the printer object that already exists.
    std::strcpy(g_eng.fontSel.curPrinterName, "Fontdoc 300");
    ASSERT_TRUE(Setup(2));
    EXPECT_EQ(Rec(2)->printer->PrinterName(), "Fontdoc 300");
    // 1200 / 300 gives 4, so the scale comes from the resolution registered above.
    EXPECT_EQ(m_views[2].baseScaleH.wDen, 4) << "the set-up measures at the printer now selected";
    // All three go, so the shared printer object goes too, and the name checked next can only come
    // from the selection state.
    for (VIEWSTATE& v : m_views)
        Release(v);
    EXPECT_STREQ(g_eng.fontSel.curPrinterName, "Fontdoc 300") << "the name outlives the object";
    std::strcpy(g_eng.fontSel.curPrinterName, "No such printer");
    ASSERT_TRUE(Setup(0));
    EXPECT_STREQ(g_eng.fontSel.curPrinterName, "Fontdoc 300") << "an unknown name leaves the printer in force";
}

TEST_F(FontDoc, FailedPrinterObjectsLeaveNoPrinterAndNothingBehind)
{
    ERRORREPORT report{};
    g_pAppErrorReport = &report;
    AppErrorClearFatal();
    m_settings.values.initResult = E_FAIL;
    EXPECT_EQ(FntCreatePrintView(kVwKindPrinter, kLetterWidth, kLetterHeight, nullptr, 0, nullptr), nullptr);
    EXPECT_EQ(g_eng.fontSel.curPrinter, nullptr);

    // Emptied so that the class and code checked below come from Setup and not from the failed
    // call above.
    report = ERRORREPORT{};
    EXPECT_FALSE(Setup(0));
    EXPECT_EQ(m_views[0].printer, nullptr);
    EXPECT_EQ(Rec(0), nullptr);
    EXPECT_EQ(report.dwClass, DWORD(kFntFatalClass));
    EXPECT_EQ(report.dwCode, DWORD(kFntPrinterInitError));
    EXPECT_EQ(g_eng.fontSel.curPrinter, nullptr) << "an uninitialised object is not kept for reuse";
    EXPECT_FALSE(PrinterLive());

    // The next set-up starts again and succeeds.
    m_settings.values.initResult = S_OK;
    // The bound view is left to TearDown, which also checks that the earlier failures left no
    // reference behind.
    EXPECT_TRUE(Setup(0));
    g_pAppErrorReport = nullptr;
    // The fatal state raised here on purpose is global and would otherwise reach later tests.
    AppErrorClearFatal();
}

TEST_F(FontDoc, AFailedSetUpAtEveryAllocationGivesBackWhatItTook)
{
    // Fails the first allocation, then the second and so on, until a set-up gets through. One that
    // takes four blocks, each of them needed, would fail for k from 1 to 4 and succeed at 5.
    for (unsigned k = 1; k < 10; ++k) {
        SCOPED_TRACE("allocation " + std::to_string(k));
        PlatHeapFailAt(EngHeap(), k);
        const BOOL f = Setup(0);
        // Disarmed before anything is checked: when set-up needed fewer than k allocations, the
        // failure is still pending and would strike a later one.
        PlatHeapFailReset();
        if (!f) {
            EXPECT_EQ(m_views[0].printer, nullptr);
            EXPECT_EQ(Rec(0), nullptr);
            EXPECT_FALSE(PrinterLive());
            // Checked after each failure, so a leak is pinned to the allocation named in the
            // trace.
            EXPECT_EQ(PlatHeapBlockCount(EngHeap()), m_heap);
            continue;
        }
        Release(m_views[0]);
        EXPECT_GE(k, 4u) << "the information block, the record, its count and the graphics base";
        return;
    }
    ADD_FAILURE() << "never succeeded";
}

// Releasing either of two records that share a font document leaves the other measuring.
TEST_F(FontDoc, ACopySharesTheFontDocumentAndEitherMayGoFirst)
{
    for (bool fOriginalFirst : {true, false}) {
        SCOPED_TRACE(fOriginalFirst ? "original released first" : "copy released first");
        ASSERT_TRUE(Setup(0));
        // Passing view 0 makes record 1 a copy that shares its printer and font document, where a
        // plain set-up would make a font document of its own.
        ASSERT_TRUE(Setup(1, &m_views[0]));
        ASSERT_NE(Rec(1), nullptr);
        EXPECT_EQ(Rec(1)->flags & kFntDocCopy, kFntDocCopy);
        EXPECT_EQ(Rec(1)->fontDoc, Rec(0)->fontDoc);
        EXPECT_EQ(Rec(1)->printer, Rec(0)->printer);
        const int first = fOriginalFirst ? 0 : 1;
        const int other = 1 - first;
        Release(m_views[first]);
        // Read again after the release, which must leave the other document's record in place.
        FNTDOCREC* pKept = Rec(other);
        ASSERT_NE(pKept, nullptr);
        OFTFontDescriptor d{};
        d.fSize = 200;
        d.nSizeUnits = kOftSizeUnitsQMU;
        // Puts the font document to use, since comparing its pointer would not reveal that it had
        // been freed.
        EXPECT_NE(pKept->fontDoc->GetBestFitFont(d), nullptr) << "the font document still measures";
        EXPECT_TRUE(PrinterLive());
        Release(m_views[other]);
        EXPECT_FALSE(PrinterLive());
        EXPECT_EQ(g_eng.fontSel.curPrinter, nullptr);
    }
}

// The release of a view's record: the printer object goes with its last record unless a change
// of printer or a temporary document's print keeps it; the font document goes with the last
// record that holds it, kept or not.
TEST_F(FontDoc, ReleaseKeepsThePrinterOnlyWhileAskedTo)
{
    const struct {
        const char* name;
        // The first flag stands for a change of printer and the second for a temporary document
        // being printed, as the rows show.
        PRNRELEASESTATE state;
        bool fCopy;            // view 1 holds a copy of view 0's record, released first
        bool fPrinterKept;
    } rows[] = {
        {"plain release", {0, 0}, false, false},
        {"a change of printer", {1, 0}, false, true},
        {"a temporary document prints", {0, 1}, false, true},
        {"a copy, then its original, plainly", {0, 0}, true, false},
        {"a copy, then its original, printer kept", {1, 0}, true, true},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        ASSERT_TRUE(Setup(0));
        if (r.fCopy) {
            ASSERT_TRUE(Setup(1, &m_views[0]));
        }
        // Makes the font document the selected one, so that the checks after each release can see
        // whether the selection was dropped.
        ASSERT_TRUE(FntSelectDocumentFonts(&m_views[0]));
        // Both pointers are saved now because the record that holds them is gone after the
        // release. Afterwards they are compared, not followed.
        CPrinterObject* pPrinter = Rec(0)->printer;
        COFTDocument* pFontDoc = Rec(0)->fontDoc;
        g_prnRelease = r.state;
        if (r.fCopy) {
            Release(m_views[1]);
            EXPECT_EQ(g_eng.fontSel.curFontDoc, pFontDoc) << "the copy gave up only its holds";
            EXPECT_EQ(g_eng.fontSel.curPrinter, pPrinter);
        }
        Release(m_views[0]);
        EXPECT_EQ(Rec(0), nullptr);
        EXPECT_EQ(g_eng.fontSel.curFontDoc, nullptr) << "the font document went with its last record";
        EXPECT_EQ(g_eng.fontSel.curPrinter, r.fPrinterKept ? pPrinter : nullptr);
        EXPECT_EQ(PrinterLive(), r.fPrinterKept);
        // A set-up that fails meanwhile leaves a kept printer as it was.
        PlatHeapFailAt(EngHeap(), 2);
        EXPECT_FALSE(Setup(1));
        PlatHeapFailReset();
        EXPECT_EQ(g_eng.fontSel.curPrinter, r.fPrinterKept ? pPrinter : nullptr);
        // Back to a plain state before the next release, or a kept printer would be kept once more
        // and TearDown would find it alive.
        g_prnRelease = PRNRELEASESTATE{};
        // The next set-up takes a kept printer up again; its release then lets it go.
        ASSERT_TRUE(Setup(2));
        if (r.fPrinterKept) {
            EXPECT_EQ(Rec(2)->printer, pPrinter);
        }
        Release(m_views[2]);
        EXPECT_FALSE(PrinterLive());
    }
}

TEST_F(FontDoc, SelectingCopiesTheFacesOnceAndRepaintsEachTime)
{
    ASSERT_TRUE(Setup(0));
    // A bar with a font, a printer and a time box: selecting marks the first two.
    STATUSAREA area;
    BarTestBox font(kStatusBoxFont, 1, 40);
    BarTestBox printer(kStatusBoxPrinter, 1, 40);
    BarTestBox time(kStatusBoxTime, 1, 40);
    area.boxes = {&font, &printer, &time};
    // Clears the marks so that a mark seen afterwards was made by the selection just before it.
    const auto unmark = [&area] {
        for (CStatusBox* p : area.boxes)
            p->m_bNeedsFormat = FALSE;
    };
    unmark();
    // A non-null handle tells the code that a bar window exists; TearDown sets it back to null.
    g_frmAppBar.hWnd = reinterpret_cast<HWND>(1);
    g_frmAppBar.pStatusArea = &area;
    std::strcpy(Rec(0)->recentFaces[0].name, "Arial");
    Rec(0)->recentFaces[0].face = 1;
    ASSERT_TRUE(FntSelectDocumentFonts(&m_views[0]));
    EXPECT_TRUE(font.m_bNeedsFormat && printer.m_bNeedsFormat && !time.m_bNeedsFormat);
    unmark();
    EXPECT_EQ(g_eng.fontSel.curFontRec, Rec(0));
    EXPECT_EQ(g_eng.fontSel.curFontDoc, Rec(0)->fontDoc);
    EXPECT_STREQ(g_eng.fontSel.curRecentFaces[0].name, "Arial");
    EXPECT_EQ(g_eng.fontSel.fontsSelected, 1);
    // The record is changed after the first selection, so a second copy would show up as "Courier
    // New".
    std::strcpy(Rec(0)->recentFaces[0].name, "Courier New");
    // Set to 0 so that the 1 expected below must come from the second call.
    g_eng.fontSel.fontsSelected = 0;
    ASSERT_TRUE(FntSelectDocumentFonts(&m_views[0]));
    EXPECT_STREQ(g_eng.fontSel.curRecentFaces[0].name, "Arial") << "copied only the first time";
    EXPECT_EQ(g_eng.fontSel.fontsSelected, 1);
    EXPECT_TRUE(font.m_bNeedsFormat && printer.m_bNeedsFormat && !time.m_bNeedsFormat) << "marked again";
    // The area and its boxes are locals, so the global is detached from them before they go out of
    // scope.
    g_frmAppBar.pStatusArea = nullptr;
    area.boxes.clear();
    // These two globals outlast the test and are put back for the next one.
    g_appIdleRequests.fAppBarBoxes = FALSE;
    g_fAppStateClean = TRUE;
    EXPECT_FALSE(FntSelectDocumentFonts(&m_views[2])) << "a document without a record";
    EXPECT_FALSE(FntSelectDocumentFonts(nullptr));
}

TEST_F(FontDoc, SelectingTheViewFontsChangesOnlyTheCurrentPointers)
{
    ASSERT_TRUE(Setup(0));
    DOCSTATE& cur = m_docs[0];
    g_eng.hDocCurrent = &cur;
    g_eng.doc.pPrinterView = &m_views[0];
    // For the current document the record is taken from the live copy, which Setup did not fill
    // because the document was not current yet.
    g_eng.doc.fontRecord = cur.fontRecord;
    // FntSelectDocumentFonts would set this to 1 and copy the recent faces; starting from 0 and an
    // empty list shows that this call does neither.
    g_eng.fontSel.fontsSelected = 0;
    std::strcpy(cur.fontRecord->recentFaces[0].name, "Arial");
    ASSERT_TRUE(FntSelectViewFonts());
    EXPECT_EQ(g_eng.fontSel.curFontRec, cur.fontRecord);
    EXPECT_EQ(g_eng.fontSel.curFontDoc, cur.fontRecord->fontDoc);
    EXPECT_EQ(g_eng.fontSel.fontsSelected, 0);
    EXPECT_STREQ(g_eng.fontSel.curRecentFaces[0].name, "");
    // Clears the live copy, which also prepares the last check. The record itself stays in
    // m_docs[0], where TearDown finds and releases it.
    g_eng.hDocCurrent = nullptr;
    g_eng.doc.fontRecord = nullptr;
    g_eng.doc.pPrinterView = nullptr;
    EXPECT_FALSE(FntSelectViewFonts());
}

TEST_F(FontDoc, ThePrintTableTakesThePrintersSlotsOnceForEveryView)
{
    ASSERT_TRUE(Setup(0));
    ASSERT_TRUE(Setup(1));
    ASSERT_NE(m_views[0].ops, nullptr);
    EXPECT_EQ(m_views[0].ops, m_views[1].ops) << "one table for every print view";
    // The three tables are read as plain arrays of pointers so that slots can be compared by
    // number; this needs tables made up of kViewOpCount pointers each.
    const auto* pTable = reinterpret_cast<void* const*>(m_views[0].ops);
    const auto* pPrn = reinterpret_cast<void* const*>(&PrnCallbackTable());
    const auto* pTpl = reinterpret_cast<void* const*>(&VwViewOpsTemplate());
    int nPrinter = 0;
    for (UINT slot = 0; slot < kViewOpCount; ++slot) {
        const bool fPrinterSlot = std::find(std::begin(kPrnPrinterSlots), std::end(kPrnPrinterSlots), slot)
                                  != std::end(kPrnPrinterSlots);
        SCOPED_TRACE(slot);
        // Text rotation is left out: even if it is listed among the printer's slots, the print
        // table must keep the template's entry for it.
        if (fPrinterSlot && slot != kVopSetTextRotation) {
            EXPECT_EQ(pTable[slot], pPrn[slot]);
            ++nPrinter;
        } else {
            EXPECT_EQ(pTable[slot], pTpl[slot]);
        }
    }
    // Guards against a list that shrinks unnoticed, since the comparison above would pass for any
    // length.
    EXPECT_EQ(nPrinter, 38);
    // The record hooks: the printer's player, and the chooser the settings' printer asks for.
    ASSERT_NE(m_views[0].recordHooks, nullptr);
    EXPECT_EQ(m_views[0].recordHooks->pfnChoose, &PrnChooseRecordPlain) << "the PDF printer takes no passthrough data";
    EXPECT_EQ(m_views[0].recordHooks->pfnPlay, &PrnPlayRecord);
    CPrnFakeSettings settings;
    PrnSetCurrentSettings(&settings);
    settings.values.passthrough = 1;
    // The passthrough flag is read at each installation, so the same view changes its chooser when
    // the flag goes from 1 to 0.
    FntInstallPrintImageOps(&m_views[1]);
    EXPECT_EQ(m_views[1].recordHooks->pfnChoose, &PrnChooseRecordPassthrough);
    EXPECT_EQ(m_views[1].recordHooks->pfnPlay, &PrnPlayRecord);
    settings.values.passthrough = 0;
    FntInstallPrintImageOps(&m_views[1]);
    EXPECT_EQ(m_views[1].recordHooks->pfnChoose, &PrnChooseRecordPlain);
    // `settings` is a local of this test and must not stay current once it is gone.
    PrnSetCurrentSettings(nullptr);
}

// Embedded faces: every type-57 packet in order, the running offset reset per font.
class FontDocEmbedded : public FontDoc {
protected:
    void SetUp() override
    {
        FontDoc::SetUp();
        // Made after the base class took its heap count, so it has to be freed before the base
        // TearDown compares.
        m_area = newPrefixArea();
        ASSERT_NE(m_area, nullptr);
        g_eng.pfx.context.pArea = m_area;
    }
    void TearDown() override
    {
        // The engine's pointer is cleared before the area it leads to is freed.
        g_eng.pfx.context.pArea = nullptr;
        freePrefixArea(m_area);
        FontDoc::TearDown();
    }
    // Reserves a packet of the full size, then writes it at offset 0 and expects every byte to be
    // taken. EXPECT is used because ASSERT cannot appear in a function that returns a value.
    DWORD AddPacket(BYTE bType, const std::vector<BYTE>& bytes)
    {
        const DWORD id = newPrefix(m_area, bType, 0, static_cast<LONG>(bytes.size()));
        EXPECT_EQ(writePrefixData(m_area, id, 0, bytes.data(), static_cast<LONG>(bytes.size())), LONG(bytes.size()));
        return id;
    }
    PFXAREA* m_area = nullptr;
};

TEST_F(FontDocEmbedded, WithoutPacketsNoLoaderIsMade)
{
    // A packet of another type is present, so what counts is the packet's type and not whether the
    // area is empty.
    AddPacket(85, std::vector<BYTE>(30, 0));
    EXPECT_EQ(FntHasEmbeddedFonts(), 0);
    FntLoadEmbeddedFonts();
    EXPECT_EQ(FntEmbeddedFontLoader(), nullptr);
}

TEST_F(FontDocEmbedded, EveryPacketIsLoadedAndOnlyGoodFacesRegister)
{
    // A face file from the machine's own configuration.
    FcConfig* sys = FcInitLoadConfigAndFonts();
    FcPattern* pat = FcNameParse(reinterpret_cast<const FcChar8*>("DejaVu Sans"));
    // Fontconfig expects both substitutions to be applied to a pattern before it is matched.
    FcConfigSubstitute(sys, pat, FcMatchPattern);
    FcDefaultSubstitute(pat);
    FcResult res = FcResultNoMatch;
    // Gives the closest face when the named one is not installed; that will do, as the test needs
    // a readable face file and no particular family.
    FcPattern* found = FcFontMatch(sys, pat, &res);
    FcChar8* pszFile = nullptr;
    std::vector<BYTE> face;
    // The file name belongs to the found pattern, so the file is read before that pattern is
    // destroyed.
    if (found != nullptr && FcPatternGetString(found, FC_FILE, 0, &pszFile) == FcResultMatch) {
        std::ifstream in(reinterpret_cast<const char*>(pszFile), std::ios::binary);
        face.assign(std::istreambuf_iterator<char>(in), {});
    }
    if (found != nullptr)
        FcPatternDestroy(found);
    FcPatternDestroy(pat);
    FcConfigDestroy(sys);
    if (face.empty())
        GTEST_SKIP() << "no face file to embed";

    ASSERT_TRUE(Setup(0));
    // The faces register with the selected font document, so the selection has to come before the
    // loading.
    ASSERT_TRUE(FntSelectDocumentFonts(&m_views[0]));
    AddPacket(kFntEmbeddedFontPacket, face);
    // The damaged packet stands between two good ones, so a loader that gave up at the first
    // failure would register one face and not two.
    AddPacket(kFntEmbeddedFontPacket, std::vector<BYTE>(5000, 0x5A));
    AddPacket(kFntEmbeddedFontPacket, face);
    EXPECT_EQ(FntHasEmbeddedFonts(), 1);
    FntLoadEmbeddedFonts();
    COFTLoadEmbeddedFonts* pLoader = FntEmbeddedFontLoader();
    ASSERT_NE(pLoader, nullptr);
    EXPECT_EQ(Rec(0)->fontDoc->EmbeddedFaceCount(), 2) << "the damaged packet registers nothing";
    EXPECT_EQ(g_eng.fontSel.fLoadingEmbedded, 0);
    // A second load must reuse the loader, not make another.
    FntLoadEmbeddedFonts();
    EXPECT_EQ(FntEmbeddedFontLoader(), pLoader) << "one loader for the run";
    // The loader is kept for the whole run and no release in this test takes it away, so the test
    // deletes it and clears the global, leaving no dangling pointer for the next user.
    delete pLoader;
    g_eng.fontSel.pEmbeddedLoader = nullptr;
}

}  // namespace
