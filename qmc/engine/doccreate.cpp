// doccreate.cpp: creating a new empty document step by step, and undoing exactly the steps done
// when one of them fails.
#include "engine/codeover.h"
#include "engine/doccreate.h"

#include "engine/enghooks.h"
#include "engine/fmtstaterec.h"
#include "core/charmap.h"
#include "display/viewstate.h"
#include "engine/docdefaults.h"
#include "engine/docrelease.h"
#include "engine/docselect.h"
#include "engine/keyindex.h"
#include "engine/pfxcontext.h"
#include "engine/resetdefaults.h"
#include "engine/scancontext.h"
#include "engine/seams.h"
#include "engine/textstore.h"
#include "files/holder.h"
#include "format/handlers/structstate.h"
#include "engine/notices.h"
#include "objects/listobj.h"
#include "platform/maker/axctlkit/axctlkit.h"
#include "platform/maker/wds/wds.h"
#include "platform/win/heap.h"
#include "print/printerrec.h"

#include <cstring>

namespace {

// A new document's text: a 32,768-byte area in blocks of 8,192 bytes.
constexpr DWORD kNewDocTextBytes = 32768;
constexpr DWORD kNewDocTextBlock = 8192;
// Every default group of the document's state.
constexpr WORD kResetAllDefaults = 0xFFFF;
// The display list starts empty with records and blocks of one byte.
constexpr DWORD kDisplayListRecord = 1;
constexpr DWORD kDisplayListBlock = 1;
// The values of DOCPFXSTATE's creation bytes.
constexpr BYTE kPfxCreated255 = 255;
constexpr BYTE kPfxCreated62 = 62;
// The page defaults a new document starts from.
constexpr int kPageResetNew = 1;
constexpr int kPageResetNewWhat = 0;

// What the creation has made so far, so that a failure undoes exactly that.
struct CREATION {
    DOCSTATE* hDoc = nullptr;
    DOCPFXSTATE* hPfx = nullptr;
    TEXTBUF* pText = nullptr;
    PFXAREA* pArea = nullptr;
    bool fFonts = false;
    bool fLists = false;
    CAXControlList* pControls = nullptr;
    OBJLISTREC* pListObject = nullptr;
    FILHOLDER* pHolder = nullptr;
    VIEWSTATE* pScreen = nullptr;
    VIEWSTATE* pPrinter = nullptr;
    bool fNumber = false;
    CHARMAP* pMap = nullptr;
};

// Undoes the steps done, in reverse order, on the embedded copies the creation wrote into:
// scan contexts, character map, document number, printer view, screen view, holder with the
// list object and the control list, lists, prefix area, text, prefix home, document home.
void Unwind(CREATION& c)
{
    DOCSTATE& d = g_eng.doc;
    DOCPFXSTATE& p = g_eng.pfx;
    if (c.pPrinter != nullptr)
        EngFreeScanContext(&c.pPrinter->pScan);
    if (c.pScreen != nullptr)
        EngFreeScanContext(&c.pScreen->pScan);
    if (c.pMap != nullptr) {
        SysCharMapFree(c.pMap);
        d.pDocCharMap = nullptr;
        g_eng.pfx.context.pCharMap = nullptr;
    }
    if (c.fNumber)
        EngFreeDocNumberUse(d.bDocNumber);
    EngCallHook(g_engHooks.pfnFreeView, c.pPrinter);
    EngCallHook(g_engHooks.pfnFreeView, c.pScreen);
    FilHolderDelete(c.pHolder);
    ObjListDelete(c.pListObject);
    delete c.pControls;
    d.pHolder = nullptr;
    p.pListObject = nullptr;
    p.pControls = nullptr;
    if (c.fLists) {
        for (DAMLIST& l : d.aLists)
            DAMreset(&l);
        DAMreset(&d.displayList);
    }
    if (c.fFonts)
        EngFontListsFree(&p.fonts);
    if (c.pArea != nullptr && PfxBoundArea() == c.pArea)
        PfxBindCacheReaders(nullptr);
    freePrefixArea(c.pArea);
    p.pArea = nullptr;
    if (c.pText != nullptr) {
        EngTextBufSetCurrent(nullptr);
        EngTextBufFree(c.pText);
    }
    EngHeapFree(c.hPfx);
    delete c.hDoc;
}

// The failure path: notice (0 for none), unwind, previous document current again, null.
DOCSTATE* Fail(CREATION& c, WORD wNotice, DOCSTATE* hPrevious)
{
    if (wNotice != 0)
        EngQueueNoticeCode(wNotice);
    Unwind(c);
    EngReselectAfterFailure(hPrevious);
    return nullptr;
}

// The document's own record in the key index: kind 4 and its number in k0, the other key words
// 0, its length, zeros, and its handle in the last bytes.
constexpr UINT kDocRecordHandleAt = 17;
constexpr UINT kDocRecordBytes = kDocRecordHandleAt + sizeof(DOCSTATE*);
constexpr WORD kDocRecordKind = 4;

int InsertDocRecord(DOCSTATE* hDoc, BYTE bNumber)
{
    BYTE abEntry[kDocRecordBytes] = {};
    KeyPutWord(abEntry, WORD((kDocRecordKind << 8) | bNumber));
    KeyPutWord(abEntry + kKeyEntryLengthAt, WORD(kDocRecordBytes));
    std::memcpy(abEntry + kDocRecordHandleAt, &hDoc, sizeof hDoc);
    return EngKeyIndexInsert(abEntry);
}

}  // namespace

DOCSTATE* EngCreateDocument(int fromPrinter)
{
    // 1. The previous document goes home.
    DOCSTATE* hPrevious = g_eng.hDocCurrent;
    EngSelectDocument(nullptr);

    // 2. The two homes; from here the new document's fields are written in the embedded copies.
    CREATION c;
    c.hDoc = new (std::nothrow) DOCSTATE{};
    if (c.hDoc == nullptr)
        return Fail(c, kEngNoticeNoMemory, hPrevious);
    c.hPfx = static_cast<DOCPFXSTATE*>(HeapAlloc(EngHeap(), HEAP_ZERO_MEMORY, sizeof(DOCPFXSTATE)));
    if (c.hPfx == nullptr)
        return Fail(c, kEngNoticeNoMemory, hPrevious);
    new (c.hPfx) DOCPFXSTATE{};
    g_eng.doc = DOCSTATE{};
    g_eng.pfx = DOCPFXSTATE{};
    g_eng.pDocCur = &g_eng.doc;
    g_eng.pPfxCur = &g_eng.pfx;
    g_eng.hDocHome = c.hDoc;
    g_eng.hPfxHome = c.hPfx;
    DOCSTATE& d = g_eng.doc;
    DOCPFXSTATE& p = g_eng.pfx;
    d.bCreating = 1;

    // 3. The text, made current.
    c.pText = EngAllocTextBlock(kNewDocTextBytes, kNewDocTextBlock);
    if (c.pText == nullptr)
        return Fail(c, kEngNoticeNoMemory, hPrevious);
    d.pTextBuf = c.pText;
    EngTextBufSetCurrent(c.pText);

    // 4. The prefix area.
    c.pArea = newPrefixArea();
    if (c.pArea == nullptr)
        return Fail(c, kEngNoticeNoMemory, hPrevious);
    p.pArea = c.pArea;
    if (EngFontListsCreate(&p.fonts, c.pArea) == 0)
        return Fail(c, kEngNoticeNoMemory, hPrevious);
    c.fFonts = true;

    // 5. Self, the current handle and the prefix home; no family, no views yet.
    d.hSelf = c.hDoc;
    g_eng.hDocCurrent = c.hDoc;
    d.pPfxHome = c.hPfx;

    // 6. The 27 lists, locked.
    if (!EngInitDocLists(d.aLists, d.adwLockParams))
        return Fail(c, kEngNoticeNoMemory, hPrevious);
    c.fLists = true;
    if (!EngLockDocLists(d.aLists, d.adwLockParams))
        return Fail(c, kEngNoticeNotCurrent, hPrevious);
    // The new document is current: the display reads its layout through its own lists, as
    // after a selection.
    EngSetCurrentLists(reinterpret_cast<DSPLISTS*>(d.aLists));

    // 7. The remaining defaults and the objects the family and the document own.
    EngResetDefaults(kResetAllDefaults);
    // The redline, merge-code, hidden-text and hypertext flags from the user's settings.
    EngApplyNewDocumentFlags();
    DAMinit(&d.displayList, kDisplayListRecord, kDisplayListBlock);
    p.abCreated255[0] = p.abCreated255[1] = kPfxCreated255;
    p.bCreated62 = kPfxCreated62;
    p.wCounter = 0;
    c.pControls = new (std::nothrow) CAXControlList(/*fDesignMode=*/TRUE);
    if (c.pControls == nullptr)
        return Fail(c, kEngNoticeNoMemory, hPrevious);
    p.pControls = c.pControls;
    c.pListObject = ObjListCreate();
    if (c.pListObject == nullptr)
        return Fail(c, kEngNoticeNoMemory, hPrevious);
    p.pListObject = c.pListObject;
    c.pHolder = FilHolderCreate();
    if (c.pHolder == nullptr)
        return Fail(c, kEngNoticeNoMemory, hPrevious);
    d.pHolder = c.pHolder;
    // No box is edited or selected in the new document: a box the document before had open
    // (an image the insert command left selected) is not this one's, and the typing keys would
    // act on it in place of the text.
    g_eng.pEditedBox = nullptr;
    g_eng.bBoxSelection = 0;
    EngCallHook(g_engHooks.pfnFollowCurrentBox);
    // The formatter's running line, column and table state is one for all documents.
    EngCallHook(g_engHooks.pfnResetDocFormatting);
    // Nor under the structure state of the text before: with the outline definition it left in
    // force (and its nesting count) the new text's first outline definition would read as one
    // already in force and be deleted as redundant, and a paragraph style it left open would
    // put the new text's first paragraph in an outline.
    g_fmt.cOutlineDefs = 0;
    FmtStructStateReset();
    // No run of text kept for undo is open at the new text's top: a depth the text before left
    // would read every setting code of the new one as deleted (an outline definition in force
    // would count for nothing).
    EngKeptDepthReset();
    EngCallHook(g_engHooks.pfnResetPageDefaults, kPageResetNew, kPageResetNewWhat);

    // 8. The screen view, at the printer's resolution when asked.
    LONG lResX = 1;
    LONG lResY = 1;
    if (fromPrinter != 0) {
        lResX = EngCurrentPrinter()->lResX;
        lResY = EngCurrentPrinter()->lResY;
    }
    c.pScreen = EngCallHook(g_engHooks.pfnCreateScreenView, nullptr, lResX, lResY);
    if (c.pScreen == nullptr)
        return Fail(c, kEngNoticeNoMemory, hPrevious);
    c.pScreen->hDoc = c.hDoc;
    c.pScreen->pfnDraw = g_engHooks.pfnDrawDocument;
    d.pScreenView = c.pScreen;
    EngSetCurrentView(c.pScreen);

    // 9. The printer view under it, its fonts current.
    c.pPrinter = EngCallHook(g_engHooks.pfnCreatePrinterView, nullptr, c.pScreen);
    if (c.pPrinter == nullptr)
        return Fail(c, kEngNoticeNoMemory, hPrevious);
    c.pPrinter->hDoc = c.hDoc;
    d.pPrinterView = c.pPrinter;
    if (!EngCallHook(g_engHooks.pfnSelectDocumentFonts, FALSE, c.pPrinter))
        return Fail(c, kEngNoticeNotCurrent, hPrevious);

    // 10. A document number (a full table has queued its own notice).
    const WORD wNumber = EngAllocDocNumber(c.hDoc, c.pScreen);
    if (wNumber == kEngDocNumberNone)
        return Fail(c, 0, hPrevious);
    c.fNumber = true;
    d.bDocNumber = BYTE(wNumber);
    p.bDocNumber = BYTE(wNumber);

    // 11. The document's character map, kept by the document and the prefix context.
    c.pMap = SysCharMapNewDefault();
    if (c.pMap == nullptr)
        return Fail(c, kEngNoticeNoMemory, hPrevious);
    d.pDocCharMap = c.pMap;
    g_eng.pfx.context.pCharMap = c.pMap;

    // 12. The formatter's set-up and the scan contexts, unless a template fills the document.
    if (g_eng.fTemplateLoad == 0) {
        PfxBindCacheReaders(c.pArea);
        (void)EngCallHook(g_engHooks.pfnFontSetupDefault, 0);
        if (EngCallHook(g_engHooks.pfnSgmlEditingActive, FALSE))
            EngCallHook(g_engHooks.pfnSgmlDocumentSetup);
        if (EngOpenViewScanContexts(c.pScreen, c.pPrinter) != 0)
            return Fail(c, kEngNoticeNoMemory, hPrevious);
    }

    // 13. The document's record in the key index (a failed block has queued notice 2).
    if (InsertDocRecord(c.hDoc, d.bDocNumber) != 0)
        return Fail(c, 0, hPrevious);

    // 14. A document shown on the screen.
    if (c.pScreen->wKind == kVwKindScreen)
        d.bDocFlags |= kEngDocFlagCreated;

    // 15. The first layout, or the template's start. The formatter's attribute word is one for
    // all documents: it starts from this document's empty attribute state, not the last one's.
    (void)EngCallHook(g_engHooks.pfnSyncAttrWord, 0);
    if (g_eng.fTemplateLoad == 0) {
        EngCallHook(g_engHooks.pfnFirstPass);
        EngCallHook(g_engHooks.pfnRefreshAtCursor, 0, 0);
    } else {
        EngTextTemplateStart();
    }

    // 16. The last settings; the document is complete.
    std::memset(p.abAllOnes, 0xFF, sizeof p.abAllOnes);
    EngCallHook(g_engHooks.pfnSetOrientation);
    d.bCreating = 0;
    p.bEditContext = 0;
    return c.hDoc;
}
