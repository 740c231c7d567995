// fontdoc.cpp: binding a document's print view to the printer (font document, printer object,
// recent faces), selecting a document's fonts, freeing them, and loading embedded faces.
//
// Sharing: a copy of a record (flag 0x8000) shares the font document and the printer object
// with the record it was copied from, and every record set up while a printer object exists
// holds that same object. Both are counted: the font document by every record that shares it,
// the printer object with its information block by every record; the last release destroys
// them, so that releasing either of two sharing documents first leaves the other measuring.
#include "print/fontdoc.h"

#include "display/embedfonts.h"
#include "display/viewops.h"
#include "display/viewmake.h"
#include "display/viewstate.h"
#include "engine/enghooks.h"
#include "engine/engstate.h"
#include "engine/printview.h"
#include "platform/maker/oft/oft.h"
#include "platform/maker/vgx/vgx.h"
#include "platform/maker/wds/wds.h"
#include "platform/win/heap.h"
#include "print/printer.h"
#include "print/printerops.h"
#include "print/printsettings.h"
#include "print/prnobject.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>

namespace {

constexpr LONG kFntDefaultDpi = 300;
constexpr LONG kFntQmuPerInch = 1200;

// The print table: the template with the printer's slots, made by the first print view.
VIEWOPS s_printOps{};
bool s_fPrintOpsFilled = false;

// The application's printer-information-update object, registered with the printer object.
CPrinterInfoUpdate s_printerUpdate;

template <class T>
T* FntHeapNew()
{
    return static_cast<T*>(HeapAlloc(EngHeap(), HEAP_ZERO_MEMORY, sizeof(T)));
}

void CopyName(char* pszDst, const std::string& str)
{
    const size_t n = std::min<size_t>(str.size(), kFntPrinterNameChars);
    std::memcpy(pszDst, str.data(), n);
    pszDst[n] = 0;
}

// The document a view belongs to; a view without one is the current document's while it is
// being created.
DOCSTATE* FntViewDocument(VIEWSTATE* pView)
{
    if (pView == nullptr)
        return nullptr;
    return pView->hDoc != nullptr ? pView->hDoc : g_eng.hDocCurrent;
}

FNTDOCREC** FntRecordSlot(VIEWSTATE* pView)
{
    DOCSTATE* hDoc = FntViewDocument(pView);
    if (hDoc == nullptr)
        return nullptr;
    return hDoc == g_eng.hDocCurrent ? &g_eng.doc.fontRecord : &hDoc->fontRecord;
}

// Drops one hold on the printer object and its block; the last holder releases them and
// clears the selection fields that point at them.
void FntDropPrinter(CPrinterObject* pPrinter, PRNINFOBLOCK* pInfo)
{
    ENGFONTSEL& s = g_eng.fontSel;
    // An object that no record holds (a failed set-up's) has no hold to drop.
    if (pInfo != nullptr && pInfo->nRefs > 0 && --pInfo->nRefs > 0)
        return;
    // While the printer changes or a temporary document prints, the current printer object
    // outlives its last record: the next set-up takes it up again.
    const bool fKeep = g_prnRelease.fKeepPrinter != 0 || g_prnRelease.fPrintingTempDoc != 0;
    if (pPrinter != nullptr && pPrinter == s.curPrinter && fKeep)
        return;
    if (pPrinter != nullptr) {
        pPrinter->RemoveUpdate();
        pPrinter->Release();
    }
    EngHeapFree(pInfo);
    // The current printer's name stays: it is the printer the program prints to, and the next
    // set-up binds a new object to it.
    if (s.curPrinter == pPrinter) {
        s.curPrinter = nullptr;
        s.curPrinterInfo = nullptr;
    }
}

// Drops the record's hold on its font document; the last holder destroys it.
void FntDropFontDoc(FNTDOCREC* pRec)
{
    ENGFONTSEL& s = g_eng.fontSel;
    if (pRec->plFontDocRefs != nullptr && --*pRec->plFontDocRefs > 0)
        return;
    if (s.curFontDoc == pRec->fontDoc)
        s.curFontDoc = nullptr;
    delete pRec->fontDoc;
    EngHeapFree(pRec->plFontDocRefs);
}

// Gives back a record's holds and the record itself.
void FntFreeRecord(FNTDOCREC* pRec)
{
    ENGFONTSEL& s = g_eng.fontSel;
    FntDropFontDoc(pRec);
    FntDropPrinter(pRec->printer, pRec->printerInfo);
    if (s.curFontRec == pRec)
        s.curFontRec = nullptr;
    EngHeapFree(pRec);
}

// A failed set-up: the view gets no printer, and a printer object that no record holds goes.
BOOL FntSetupFailed(VIEWSTATE* pView)
{
    ENGFONTSEL& s = g_eng.fontSel;
    pView->printer = nullptr;
    if (s.curPrinterInfo != nullptr && s.curPrinterInfo->nRefs == 0)
        FntDropPrinter(s.curPrinter, s.curPrinterInfo);
    return FALSE;
}

// Steps 2 and 3: the printer object, reused and told the current printer's name, or created.
BOOL FntEnsurePrinter(VIEWSTATE* pView)
{
    ENGFONTSEL& s = g_eng.fontSel;
    if (s.curPrinter != nullptr) {
        if (s.curPrinter->PrinterName() != s.curPrinterName) {
            s.curPrinter->SelectPrinter(s.curPrinterName);
            CopyName(s.curPrinterName, s.curPrinter->PrinterName());
        }
        return TRUE;
    }
    auto* pInfo = FntHeapNew<PRNINFOBLOCK>();
    if (pInfo == nullptr) {
        (void)EngCallHook(g_engHooks.pfnSetFatalError, 0, kFntFatalClass);
        return FntSetupFailed(pView);
    }
    CPrinterObject* pPrinter = PrnCreatePrinterObject(nullptr);
    if (pPrinter == nullptr) {
        EngHeapFree(pInfo);
        s.curPrinterName[0] = 0;
        (void)EngCallHook(g_engHooks.pfnSetFatalError, 0, kFntFatalClass);
        return FntSetupFailed(pView);
    }
    char szLang[16] = {};
    (void)EngCallHook(g_engHooks.pfnSuiteLanguage, 0, szLang);
    if (!pPrinter->Initialize(nullptr, szLang, kPrnInitConstant)) {
        EngCallHook(g_engHooks.pfnReportError, kFntFatalClass, kFntPrinterInitError);
        pPrinter->Release();
        EngHeapFree(pInfo);
        s.curPrinterName[0] = 0;
        return FntSetupFailed(pView);
    }
    // A printer named while no object was bound (a change of printer released the last one)
    // is selected now; a name the settings do not know leaves their printer in force.
    if (s.curPrinterName[0] != 0 && pPrinter->PrinterName() != s.curPrinterName)
        (void)pPrinter->SelectPrinter(s.curPrinterName);
    CopyName(s.curPrinterName, pPrinter->PrinterName());
    if (pPrinter->HasUpdateInterface())
        pPrinter->RegisterUpdate(&s_printerUpdate);
    s.curPrinter = pPrinter;
    s.curPrinterInfo = pInfo;
    return TRUE;
}

// Step 4 and 5: a record with its own font document on the printer's device.
FNTDOCREC* FntNewRecord(VIEWSTATE* pView)
{
    ENGFONTSEL& s = g_eng.fontSel;
    auto* pRec = FntHeapNew<FNTDOCREC>();
    auto* plRefs = FntHeapNew<LONG>();
    auto* pDoc = pRec != nullptr && plRefs != nullptr ? new (std::nothrow) COFTDocument(nullptr, nullptr) : nullptr;
    if (pDoc == nullptr) {
        EngHeapFree(pRec);
        EngHeapFree(plRefs);
        (void)EngCallHook(g_engHooks.pfnSetFatalError, 0, kFntFatalClass);
        FntSetupFailed(pView);
        return nullptr;
    }
    pRec->fontDoc = pDoc;
    pRec->flags = 0;
    pRec->printer = s.curPrinter;
    pRec->printerInfo = s.curPrinterInfo;
    pRec->plFontDocRefs = plRefs;
    *plRefs = 1;
    ++s.curPrinterInfo->nRefs;

    s.curPrinter->GetDeviceInfo(1);
    s.curPrinter->GetDeviceInfo(2);
    HDC hdc = s.curPrinter->DeviceContext();
    // The application's option bit 3 is passed through to the library, which ignores it.
    pDoc->AssociateDevice(s.curPrinterName, hdc, 0);
    FntApplyPrintQuality(pDoc, s.curPrinter);
    pDoc->SetPercentReduction(FntGetPercentReduction());
    return pRec;
}

FNTDOCREC* FntCopyRecord(VIEWSTATE* pView, const FNTDOCREC& other)
{
    auto* pRec = FntHeapNew<FNTDOCREC>();
    if (pRec == nullptr) {
        (void)EngCallHook(g_engHooks.pfnSetFatalError, 0, kFntFatalClass);
        FntSetupFailed(pView);
        return nullptr;
    }
    *pRec = other;
    pRec->flags |= kFntDocCopy;
    ++*pRec->plFontDocRefs;
    ++pRec->printerInfo->nRefs;
    return pRec;
}

WORD FntDenominator(LONG lDpi)
{
    return static_cast<WORD>(std::max<LONG>(1, kFntQmuPerInch / lDpi));
}

}  // namespace

FNTDOCREC* FntGetDocumentFonts(VIEWSTATE* pView)
{
    FNTDOCREC** ppRec = FntRecordSlot(pView);
    return ppRec != nullptr ? *ppRec : nullptr;
}

namespace {

// The record's printer made current, with the name it reports.
void FntSelectPrinter(const FNTDOCREC& rec)
{
    ENGFONTSEL& s = g_eng.fontSel;
    s.curPrinter = rec.printer;
    s.curPrinterInfo = rec.printerInfo;
    if (rec.printer != nullptr)
        CopyName(s.curPrinterName, rec.printer->PrinterName());
}

}  // namespace

BOOL FntSelectDocumentFonts(VIEWSTATE* pView)
{
    ENGFONTSEL& s = g_eng.fontSel;
    FNTDOCREC* pRec = FntGetDocumentFonts(pView);
    if (pRec == nullptr)
        return FALSE;
    FntSelectPrinter(*pRec);
    if (pRec->fontDoc != s.curFontDoc || s.curFontRec == nullptr) {
        s.curFontRec = pRec;
        s.curFontDoc = pRec->fontDoc;
        std::memcpy(s.curRecentFaces, pRec->recentFaces, sizeof s.curRecentFaces);
    }
    s.fontsSelected = 1;
    EngCallHook(g_engHooks.pfnRefreshFontBoxes);
    return TRUE;
}

BOOL FntSelectViewFonts()
{
    ENGFONTSEL& s = g_eng.fontSel;
    FNTDOCREC* pRec = FntGetDocumentFonts(g_eng.doc.pPrinterView);
    if (pRec == nullptr)
        return FALSE;
    FntSelectPrinter(*pRec);
    s.curFontRec = pRec;
    s.curFontDoc = pRec->fontDoc;
    return TRUE;
}

void FntSetOrientation()
{
    if (g_eng.fontSel.curFontDoc != nullptr)
        g_eng.fontSel.curFontDoc->SetOrientation(PrnCurrentRecord()->bOrientation);
}

int FntDocumentPortrait()
{
    const FNTDOCREC* pRec = g_eng.doc.pPrinterView != nullptr ? FntGetDocumentFonts(g_eng.doc.pPrinterView) : nullptr;
    const COFTDocument* pDoc = pRec != nullptr && pRec->fontDoc != nullptr ? pRec->fontDoc : g_eng.fontSel.curFontDoc;
    return pDoc == nullptr || pDoc->Orientation() == 0 ? 1 : 0;
}

BOOL FntSetupPrintDevice(VIEWSTATE* pView, VIEWSTATE* pOther)
{
    ENGFONTSEL& s = g_eng.fontSel;
    // 1. While a printer object exists, another view's record is shared.
    FNTDOCREC* pOtherRec = pOther != nullptr ? FntGetDocumentFonts(pOther) : nullptr;
    FNTDOCREC* pRec = nullptr;
    if (pOtherRec != nullptr && s.curPrinter != nullptr) {
        pRec = FntCopyRecord(pView, *pOtherRec);
    } else {
        // 2 and 3. The printer object; 4 and 5. the record and its font document.
        if (!FntEnsurePrinter(pView))
            return FALSE;
        pRec = FntNewRecord(pView);
    }
    if (pRec == nullptr)
        return FALSE;
    FNTDOCREC** ppSlot = FntRecordSlot(pView);
    if (ppSlot == nullptr) {
        FntFreeRecord(pRec);
        pView->printer = nullptr;
        return FALSE;
    }
    // 6. The next selection copies again.
    s.curFontRec = nullptr;
    s.curFontDoc = nullptr;
    *ppSlot = pRec;

    // 7. Resolution.
    CPrinterObject* pPrinter = pRec->printer;
    LONG lDpiX = kFntDefaultDpi;
    LONG lDpiY = kFntDefaultDpi;
    if (pPrinter->ResolutionKnown()) {
        lDpiX = pPrinter->ResolutionX() < 1 ? kFntDefaultDpi : pPrinter->ResolutionX();
        lDpiY = pPrinter->ResolutionY() < 1 ? kFntDefaultDpi : pPrinter->ResolutionY();
    }
    // 8. Margins into both printable areas: the fields take the second, fourth, first and
    // third value.
    const auto m = [&](int i) { return static_cast<WORD>(pPrinter->Margin(i)); };
    FntSetPrintArea(m(0), m(2), m(1), m(3));
    FntSetPrintArea2(m(0), m(2), m(1), m(3));
    FntSetFormatFlag08(FALSE);
    FntSetFormatFlags(TRUE, TRUE, FALSE, FALSE);
    // 9. Flags.
    pView->wFlags = 3;
    if (pPrinter->IsColour())
        pView->bFlags2 |= 0x01;
    // 10. One device pixel is the denominator's document units.
    pView->baseScaleH = VWSCALE{1, FntDenominator(lDpiX), 1};
    pView->baseScaleV = VWSCALE{1, FntDenominator(lDpiY), 1};
    pView->scaleH = pView->baseScaleH;
    pView->scaleV = pView->baseScaleV;
    // 11. Operations.
    FntInstallPrintViewOps(pView);
    FntInstallPrintImageOps(pView);
    // 12. The graphics base, its extent the page width in device pixels for both axes.
    CGIBASE* pBase = giBaseCreate();
    if (pBase == nullptr) {
        *ppSlot = nullptr;
        FntFreeRecord(pRec);
        pView->printer = nullptr;
        return FALSE;
    }
    PrnInitGraphicsBase(pBase, PrnProgramClient(), pView->rcPage.right - pView->rcPage.left, lDpiX, lDpiY);
    giBasePushState(pBase);
    pView->gfxBase = pBase;
    pView->printer = pPrinter;
    return TRUE;
}

void FntApplyPrintQuality(COFTDocument* pFontDoc, CPrinterObject* pPrinter)
{
    if (pFontDoc == nullptr || pPrinter == nullptr)
        return;
    if (pPrinter->HasCustomResolution()) {
        pFontDoc->SetPrintQuality(5, pPrinter->CustomResolutionX(), pPrinter->CustomResolutionY());
        return;
    }
    // The device-mode quality codes high, medium, low and draft.
    const int nCode = pPrinter->QualityCode();
    const int nMode = nCode >= -4 && nCode <= -1 ? -nCode : 0;
    pFontDoc->SetPrintQuality(nMode, 0, 0);
}

int FntGetPercentReduction()
{
    const char* psz = EngCallHook(g_engHooks.pfnSwitchValue, nullptr, "dm");
    if (psz == nullptr || *psz == 0)
        return 100;
    char* pEnd = nullptr;
    const long l = std::strtol(psz, &pEnd, 10);
    if (*pEnd != 0 || l < 1 || l > 199)
        return 100;
    return static_cast<int>(l);
}

void FntInstallPrintViewOps(VIEWSTATE* pView)
{
    if (!s_fPrintOpsFilled) {
        s_printOps = VwViewOpsTemplate();
        const VIEWOPS& prn = PrnCallbackTable();
        auto* pDst = reinterpret_cast<void**>(&s_printOps);
        auto* pSrc = reinterpret_cast<void* const*>(&prn);
        // Slot 67 (the text rotation) keeps the template's body.
        for (BYTE slot : kPrnPrinterSlots)
            if (slot != kVopSetTextRotation)
                pDst[slot] = pSrc[slot];
        s_fPrintOpsFilled = true;
    }
    pView->ops = &s_printOps;
}

void FntInstallPrintImageOps(VIEWSTATE* pView)
{
    // The settings are asked each time: another printer may take passthrough data or not.
    IPrintJobSettings* pSettings = PrnProgramSettings();
    LONG fPassthrough = 0;
    if (pSettings == nullptr || pSettings->GetPassthroughFlag(&fPassthrough) != 0)
        fPassthrough = 0;
    pView->recordHooks = PrnRecordHooks(fPassthrough != 0 ? TRUE : FALSE);
}

void FntSetPrintArea(WORD a, WORD b, WORD c, WORD d)
{
    g_eng.fontSel.printArea = FNTPRINTAREA{{c, d, a, b}};
}

void FntSetPrintArea2(WORD a, WORD b, WORD c, WORD d)
{
    g_eng.fontSel.printArea2 = FNTPRINTAREA{{c, d, a, b}};
}

void FntSetFormatFlag08(BOOL fOn)
{
    BYTE& b = g_eng.fontSel.bDeviceFlags;
    b = static_cast<BYTE>(fOn ? (b | kFntDevFlag08) : (b & ~kFntDevFlag08));
}

void FntSetFormatFlags(BOOL a, BOOL b, BOOL c, BOOL d)
{
    BYTE& f = g_eng.fontSel.bDeviceFlags;
    const BYTE abBits[4] = {kFntDevFlag10, kFntDevFlag20, kFntDevFlag40, kFntDevFlag80};
    const BOOL afOn[4] = {a, b, c, d};
    for (int i = 0; i < 4; ++i)
        f = static_cast<BYTE>(afOn[i] ? (f | abBits[i]) : (f & ~abBits[i]));
}

VIEWSTATE* FntCreatePrintView(WORD wKind, LONG lPageWidth, LONG lPageHeight, VIEWSTATE* pParent, WORD wDevice,
                              VIEWSTATE* pOther)
{
    auto* pView = FntHeapNew<VIEWSTATE>();
    if (pView == nullptr)
        return nullptr;
    EngInitPrintView(pView, wKind, lPageWidth, lPageHeight, pParent, wDevice, pOther);
    if (pView->printer != nullptr)
        return pView;
    FntFreePrintView(pView);
    return nullptr;
}

void FntReleaseDocumentFonts(VIEWSTATE* pView)
{
    FNTDOCREC** ppSlot = FntRecordSlot(pView);
    if (ppSlot == nullptr || *ppSlot == nullptr)
        return;
    FNTDOCREC* pRec = *ppSlot;
    if (pRec->fFacesChanged && (pRec->flags & kFntDocFacesLoaded) != 0)
        (void)EngCallHook(g_engHooks.pfnSavePrinterChoices, FALSE, pRec->recentFaces, &pRec->fFacesChanged,
                           g_eng.fontSel.curPrinterName);
    *ppSlot = nullptr;
    FntFreeRecord(pRec);
}

namespace {

// Gives up the view's binding to the printer: its graphics base and its document's record.
void FntUnbindPrintView(VIEWSTATE* pView)
{
    if (pView->gfxBase != nullptr) {
        if (pView->wKind != kVwKindReduced && pView->gfxBase->nPushed > 0)
            giBasePopTransform(pView->gfxBase);
        giBaseDelete(pView->gfxBase);
        pView->gfxBase = nullptr;
    }
    FntReleaseDocumentFonts(pView);
}

}  // namespace

void FntFreePrintView(VIEWSTATE* pView)
{
    if (pView == nullptr)
        return;
    FntUnbindPrintView(pView);
    DAMreset(&pView->printList);
    EngHeapFree(pView);
}

BOOL FntRebindPrintView(VIEWSTATE* pView)
{
    if (pView == nullptr)
        return FALSE;
    FntUnbindPrintView(pView);
    if (!FntSetupPrintDevice(pView, nullptr))
        return FALSE;
    pView->scaleH = pView->baseScaleH;
    pView->scaleV = pView->baseScaleV;
    return TRUE;
}

int FntHasEmbeddedFonts()
{
    PFXAREA* pArea = g_eng.pfx.context.pArea;
    return pArea != nullptr && getPrefix(pArea, kFntEmbeddedFontPacket, 0) != 0 ? 1 : 0;
}

void FntLoadEmbeddedFonts()
{
    ENGFONTSEL& s = g_eng.fontSel;
    if (FntHasEmbeddedFonts() == 0)
        return;
    s.fLoadingEmbedded = 1;
    if (s.pEmbeddedLoader == nullptr) {
        HWND hDocWnd = EngCallHook(g_engHooks.pfnCurDocWnd, nullptr);
        s.pEmbeddedLoader = new (std::nothrow) COFTLoadEmbeddedFonts(hDocWnd, &DspEmbedStreamCallback, nullptr);
    }
    PFXAREA* pArea = g_eng.pfx.context.pArea;
    for (DWORD id = getPrefix(pArea, kFntEmbeddedFontPacket, 0); id != 0 && s.pEmbeddedLoader != nullptr;
         id = getPrefix(pArea, kFntEmbeddedFontPacket, id + 1)) {
        s.pEmbeddedLoader->SetProc(&DspEmbedStreamCallback, id);
        (void)s.pEmbeddedLoader->LoadFont(s.curFontDoc);
    }
    s.fLoadingEmbedded = 0;
}

void FntFreeDocumentFontLoader(DOCSTATE* /*hDoc*/)
{
}

COFTLoadEmbeddedFonts* FntEmbeddedFontLoader()
{
    return g_eng.fontSel.pEmbeddedLoader;
}
