// subdocopen.cpp: opening a sub-document for a text packet, entering the one of the code after
// the cursor, leaving the current one, and what entering carries over from its place.
#include "engine/subdocopen.h"

#include "core/qmexception.h"
#include "engine/anchors.h"
#include "engine/codeat.h"
#include "engine/codewriter.h"
#include "engine/comments.h"
#include "engine/docrelease.h"
#include "engine/docroutines.h"
#include "engine/docselect.h"
#include "engine/doccreate.h"
#include "engine/enghooks.h"
#include "engine/internal.h"
#include "engine/listtable.h"
#include "engine/markers.h"
#include "engine/pfxcache.h"
#include "engine/reformat.h"
#include "engine/subdocs.h"
#include "engine/subdoctexts.h"
#include "engine/textpackets.h"
#include "engine/textstore.h"
#include "display/viewstate.h"
#include "engine/fmtstaterec.h"
#include "engine/notices.h"
#include "platform/maker/wds/wds.h"
#include "platform/win/heap.h"

#include <cstring>

BYTE EngAddQuarterTurns(BYTE bTurn, BYTE bAngleBits)
{
    const int t = bTurn >= 1 && bTurn <= 3 ? bTurn : 0;
    const int a = (bAngleBits & kEngCellAngleBits) >> 2;
    return BYTE((t + a) % 4);
}

namespace {

// The display list of a sub-document starts empty with records and blocks of one byte.
constexpr DWORD kSubDocDisplayRecord = 1;
constexpr DWORD kSubDocDisplayBlock = 1;
// The page defaults a sub-document starts from.
constexpr int kSubDocPageReset = 1;
constexpr int kSubDocPageResetWhat = 8;

// The codes 0x1DD4 and 0x07D4 hold sub-documents too.
constexpr BYTE kEnterGroupHeader = 0xD6;
constexpr BYTE kEnterGroupNote = 0xD7;
constexpr BYTE kEnterGroupBox = 0xDF;
constexpr BYTE kEnterGroupD4 = 0xD4;
constexpr BYTE kSubD4Linked = 0x1D;
constexpr BYTE kSubD4Other = 0x07;
// The family's initial-font record: its font packet id and size word.
constexpr BYTE kPfxTypeInitialFont = 37;

// What the open has made so far, so that a failure undoes exactly that.
struct SUBOPEN {
    DOCSTATE* hParent = nullptr;
    DOCSTATE* hDoc = nullptr;
    TEXTBUF* pText = nullptr;
    bool fLists = false;
    bool fNumber = false;
    bool fListed = false;      // listed in the parent's list
    bool fNewList = false;     // that list was made for this sub-document
};

// Undoes the steps done, in reverse order: the number's use, the lists, the text, the home, the
// current pointers; then the parent is current again.
DOCSTATE* OpenFailed(SUBOPEN& o, WORD wNotice)
{
    DOCSTATE& d = g_eng.doc;
    EngQueueNoticeCode(wNotice);
    if (o.fListed)
        EngListRemoveEntry(o.hParent, o.hDoc);
    if (o.fNewList)
        EngSubDocListFree(o.hParent);
    if (o.fNumber)
        EngFreeDocNumberUse(d.bDocNumber);
    if (o.fLists) {
        for (DAMLIST& l : d.aLists)
            DAMreset(&l);
    }
    if (o.pText != nullptr) {
        EngTextBufSetCurrent(nullptr);
        EngTextBufFree(o.pText);
    }
    delete o.hDoc;
    EngReselectAfterFailure(o.hParent);
    return nullptr;
}

// The family's style positions when a sub-document opens: kept in the parent's table when it has
// none yet, else only reset, so that the new document scans from the start.
void SaveFamilyStylePositions(DOCSTATE* hParent)
{
    if (hParent->pStylePositions != nullptr) {
        PfxNamedResetPositions();
        return;
    }
    size_t cb = 0;
    hParent->pStylePositions = PfxNamedSnapshot(&cb);
    PfxNamedResetPositions();
}

// The entry number of hSub in hParent's list; 0 when not listed.
WORD EntryNumberOf(DOCSTATE* hParent, DOCSTATE* hSub)
{
    const UINT n = EngSubDocCount(hParent);
    for (UINT i = 1; i <= n; ++i) {
        if (EngSubDocEntry(hParent, i)->hDoc == hSub)
            return WORD(i);
    }
    return 0;
}

// The note record of the note being edited (FMTSTATE::abNoteRecord), our own layout: the note
// number at 0, the text length (32 bits) at 4, the note's flags at 8, and the three numbering
// fields (32 bits each) at 12, 16 and 20; the rest is the formatter's.
constexpr UINT kNoteRecNumberAt = 0;
constexpr UINT kNoteRecLengthAt = 4;
constexpr UINT kNoteRecFlagsAt = 8;
constexpr UINT kNoteRecNumberingAt = 12;
constexpr UINT kNoteRecNumberingFields = 3;
static_assert(kNoteRecNumberingAt + 4 * kNoteRecNumberingFields <= sizeof(FMTSTATE::abNoteRecord));

// Whether a sub-document of kind wKind is a text of the document's pages (a header, footer,
// watermark or note) whose box codes the box list numbers apart from its parent's.
bool SubDocNumbersItsOwnBoxes(WORD wKind)
{
    return wKind == kEngKindNote || wKind == kEngKindNote2 || wKind == kEngKindNoteListed
           || (wKind >= kEngKindHeaderFirst && wKind <= kEngKindHeaderLast) || wKind == kEngKindWatermark3;
}

}  // namespace

bool EngCodeIsEnterable(BYTE bGroup, BYTE bSubgroup)
{
    if (bGroup == kEnterGroupHeader || bGroup == kEnterGroupBox)
        return true;
    if (bGroup == kEnterGroupNote)
        return (bSubgroup & 0x01) == 0;
    return bGroup == kEnterGroupD4 && (bSubgroup == kSubD4Linked || bSubgroup == kSubD4Other);
}

WORD EngSubDocKindOfCode(BYTE bGroup, BYTE bSubgroup)
{
    constexpr BYTE kSubgroupWatermark3 = 6;
    if (bGroup == kEnterGroupNote)
        return bSubgroup == 0 ? WORD(kEngKindNote) : WORD(kEngKindNote2);
    if (bGroup == kEnterGroupHeader)
        return bSubgroup == kSubgroupWatermark3 ? WORD(kEngKindWatermark3) : WORD(bSubgroup + kEngKindHeaderFirst);
    return kEngKindBoxText;
}

DOCSTATE* EngSubDocOpen(WORD wPacketId, WORD wKind, DWORD dwAnchor)
{
    // 1. The parent and its homes.
    SUBOPEN o;
    o.hParent = g_eng.hDocCurrent;
    if (o.hParent == nullptr)
        return nullptr;

    // 2. The parent goes home; the new document starts as a copy of its fields.
    EngSelectDocument(nullptr);
    DOCSTATE* hParentFields = o.hParent;

    // 3. The new home, current from here; its fields are written in the embedded copy.
    o.hDoc = new (std::nothrow) DOCSTATE{};
    if (o.hDoc == nullptr)
        return OpenFailed(o, kEngNoticeNoMemory);
    g_eng.doc = *hParentFields;
    g_eng.pfx = *hParentFields->pPfxHome;
    DOCSTATE& d = g_eng.doc;
    d.bDocFlags &= kEngSubDocKeptFlags;
    d.hSelf = o.hDoc;
    d.hParent = o.hParent;
    d.pSubDocs = nullptr;
    d.wTextId = wPacketId;
    d.wAnchorId = 0;
    d.pHolder = nullptr;
    d.pStylePositions = nullptr;
    d.pReview = nullptr;
    d.pOpenCodes = nullptr;
    d.cOpenCodes = 0;
    d.pOpenOwned = nullptr;
    d.pTextBuf = nullptr;
    d.bCreating = 0;
    // The parent's formatting flags tell of its own pass: a text opened while the parent's line
    // is laid out again (a box's text measured from the line holding its code) would take the
    // reformat step along and lay out none of its own lines.
    d.bFmtFlags = 0;
    // The parent's markers name places in the parent's text: the new text starts with none.
    d.hSavedInsertMark = kEngMarkNone;
    d.hSelAnchor = kEngMarkNone;
    d.hPendingEdit = kEngMarkNone;
    d.editedCell = EDITEDCELL{};   // the parent's cell being edited stays the parent's
    d.wSelection = 0;
    // A header's, footer's, watermark's or note's box codes are numbered and placed in its own
    // text: it starts with a box list and a box selection of its own, empty. On a copy of the
    // parent's list, a box it lists would renumber the parent's boxes. The box being edited stays
    // the parent's, and a box's own texts keep the parent's list, whose node of the box their
    // commands work through.
    if (SubDocNumbersItsOwnBoxes(wKind)) {
        d.boxLists.pHead = nullptr;
        d.boxLists.pSelection = nullptr;
    }
    g_eng.hDocCurrent = o.hDoc;
    g_eng.hDocHome = o.hDoc;
    g_eng.hPfxHome = d.pPfxHome;
    g_eng.pDocCur = &g_eng.doc;
    g_eng.pPfxCur = &g_eng.pfx;
    EngSetCurrentView(d.pScreenView);

    // 4. Its text, current, and its 27 lists, locked.
    o.pText = EngAllocTextBlock(kEngSubDocTextBytes, kEngSubDocTextBlock);
    if (o.pText == nullptr)
        return OpenFailed(o, kEngNoticeNoMemory);
    d.pTextBuf = o.pText;
    EngTextBufSetCurrent(o.pText);
    if (!EngInitDocLists(d.aLists, d.adwLockParams))
        return OpenFailed(o, kEngNoticeNoMemory);
    o.fLists = true;
    if (!EngLockDocLists(d.aLists, d.adwLockParams))
        return OpenFailed(o, kEngNoticeNotCurrent);

    // 5. Its formatting state and kind.
    EngCallHook(g_engHooks.pfnResetDocFormatting);
    d.wContextKind = wKind;

    // 6. (The SGML layer's acceptance of a sub-document runs only with SGML editing, which this
    // program does not offer.)

    // 7. Its initial font.
    WORD wFontId = 0;
    WORD wFontSize = 0;
    (void)PfxReadPair(g_eng.pfx.pArea, kPfxTypeInitialFont, &wFontId, &wFontSize);
    EngCallHook(g_engHooks.pfnSetInitialFont, wFontId, wFontSize);

    // 8. Line and page state, page defaults, one more use of the number.
    EngCallHook(g_engHooks.pfnResetPageDefaults, kSubDocPageReset, kSubDocPageResetWhat);
    EngCallHook(g_engHooks.pfnBeginFirstPage);
    EngAddDocNumberUse(d.bDocNumber);
    o.fNumber = true;

    // 9. Listed in the parent's list; a note of kind 14 without its text. Every other kind is
    // named by the anchor entry of its packet, which leaving to the parent's anchor reads.
    o.fNewList = o.hParent->pSubDocs == nullptr;
    const int fListed = wKind == kEngKindNoteListed ? EngAnchorListAdd(o.hParent, o.hDoc, wPacketId, dwAnchor)
                                                    : EngSubDocAdd(o.hParent, o.hDoc, wPacketId, dwAnchor);
    o.fNewList = o.fNewList && o.hParent->pSubDocs != nullptr;
    if (fListed == 0)
        return OpenFailed(o, kEngNoticeNotCurrent);
    o.fListed = true;
    if (wKind != kEngKindNoteListed) {
        if (EngAnchorAddDocument(wPacketId, 0, o.hDoc, dwAnchor, 0) != 0)
            return OpenFailed(o, kEngNoticeNotCurrent);
        d.wAnchorId = wPacketId;
    }

    // 10. The family's style positions.
    SaveFamilyStylePositions(o.hParent);

    // 11. (Tables of 34-byte cell records come with the tables' own sub-documents.)

    // 12. Orientation and an empty display list.
    EngCallHook(g_engHooks.pfnSetOrientation);
    DAMinit(&d.displayList, kSubDocDisplayRecord, kSubDocDisplayBlock);
    return o.hDoc;
}

DOCSTATE* EngSubDocOpenHere(WORD wPacketId, WORD wKind)
{
    if (g_eng.hDocCurrent == nullptr)
        return nullptr;
    return EngSubDocOpen(wPacketId, wKind, EngTextCursorOffset());
}

DOCSTATE* EngSubDocOpenWithText(WORD wPacketId, WORD wKind)
{
    DOCSTATE* hSub = EngSubDocOpenHere(wPacketId, wKind);
    if (hSub == nullptr)
        return nullptr;
    if (EngInsertTextFromPacket() != 0)
        return hSub;
    // Left unsaved: a text that never came in must not be written over the packet.
    if (EngSubDocLeaveToParent(/*bSave=*/false) == 0)
        throw CQuillmarkException(1);
    return nullptr;
}

DOCSTATE* EngTableTextOpen(ENGCELLTEXT* pCell)
{
    if (pCell == nullptr)
        return nullptr;
    pCell->hMark = kEngMarkNone;
    if (g_eng.hDocCurrent == nullptr || pCell->wPacketId == 0)
        return nullptr;
    // 1. The text listed for the packet, or the one its anchor entry names.
    DOCSTATE* hText = EngLookupSubDocument(g_eng.hDocCurrent, pCell->wPacketId);
    if (hText == nullptr) {
        WORD wSeq = 0;
        DWORD dwValue = 0;
        WORD wFlags = 0;
        if (EngIndexLookupAnchor(pCell->wPacketId, &wSeq, &hText, &dwValue, &wFlags) != 0)
            hText = nullptr;
    }
    if (hText != nullptr && hText != g_eng.hDocCurrent) {
        DOCSTATE* hWas = g_eng.hDocCurrent;
        if (EngSelectDocument(hText) == nullptr && g_eng.hDocCurrent != hText) {
            if (g_eng.hDocCurrent != hWas)
                EngSelectDocument(hWas);
            return nullptr;
        }
    }
    // 2. A cell without a text yet opens one, its packet's text loaded.
    if (hText == nullptr) {
        hText = EngSubDocOpenWithText(pCell->wPacketId, kEngKindTableText);
        if (hText == nullptr)
            return nullptr;
    }
    pCell->dwCursor = pCell->dwCursorOther = EngTextCursorOffset();
    // 3. The cell's turn carried over into the formatter's.
    g_fmt.bTextTurn = EngAddQuarterTurns(g_fmt.bTextTurn, pCell->bFlags);
    // 4.
    pCell->hMark = EngMarkHere();
    return hText;
}

DOCSTATE* EngFindOpenSubDoc(DOCSTATE* hDoc, WORD wId)
{
    const ENGSUBDOCENTRY* pLast = EngSubDocEntry(hDoc, EngSubDocCount(hDoc));
    if (pLast != nullptr && pLast->wPacketId == wId)
        return pLast->hDoc;
    if (g_eng.hNoteDoc != nullptr && g_eng.wNoteId == wId)
        return g_eng.hNoteDoc;
    return nullptr;
}

WORD EngSubDocEnterAtCursor()
{
    // 1. An enterable code after the cursor.
    VARCODEVIEW v{};
    if (!EngVarCodeAtCursor(&v) || !EngCodeIsEnterable(v.bGroup, v.bSubgroup))
        return 0;
    // 2. The text must allow entering.
    const BYTE bTextFlags = EngCurText().bFlags;
    if ((bTextFlags & kEngTextNoEnter) != 0)
        return 0;
    if (v.bGroup == kEnterGroupHeader && (bTextFlags & kEngTextHeaderEnter) == 0)
        return 0;
    // 3. The code's packet.
    if (v.nIds == 0 || v.pIds == nullptr)
        return 0;
    const WORD wId = WdsGetU16(v.pIds);
    if (wId == 0)
        return 0;
    // 5. Marked, then switched to its text.
    const BYTE h = EngMarkSave();
    EngCallHook(g_engHooks.pfnSwitchToDocument, wId, /*keepLevel=*/0);
    // 6.
    if (g_eng.hDocCurrent != nullptr && g_eng.doc.wTextId == wId) {
        EngMarkFree(h);
        return 1;
    }
    EngMarkReturn(h);
    return 0;
}

int EngCodeHandlerAllows(BYTE* pbGroup)
{
    if (pbGroup != nullptr)
        *pbGroup = 0;
    VARCODEVIEW v{};
    if (!EngVarCodeAtCursor(&v) || !EngCodeIsEnterable(v.bGroup, v.bSubgroup))
        return 1;
    if (pbGroup != nullptr)
        *pbGroup = v.bGroup;
    switch (v.bGroup) {
    case kEnterGroupHeader:
        return EngOpenHeaderFooterHere() != 0 ? 1 : 0;
    case kEnterGroupBox:
        return EngCallHook(g_engHooks.pfnBoxEnterCodeText, 0, WORD(v.bGroup | (v.bSubgroup << 8))) != 0 ? 1 : 0;
    default:
        return (EngSubDocEnterAtCursor() & 0xFF) != 0 ? 1 : 0;
    }
}

int PfxSetCurrentLookup(WORD wPacketId)
{
    if (g_eng.hDocCurrent == nullptr || wPacketId == 0)
        return 0;
    if (g_eng.doc.hParent != nullptr && g_eng.doc.wTextId == wPacketId)
        return 1;
    DOCSTATE* hSub = nullptr;
    int cLevels = 0;
    for (DOCSTATE* h = g_eng.hDocCurrent; h != nullptr && hSub == nullptr && cLevels <= kEngSubDocMaxLevels;
         h = EngDocFields(h)->hParent, ++cLevels)
        hSub = EngLookupSubDocument(h, wPacketId);
    if (hSub == nullptr)
        return 0;
    if (EngSelectDocument(hSub) == nullptr && g_eng.hDocCurrent != hSub)
        return 0;
    return g_eng.hDocCurrent == hSub ? 1 : 0;
}

DOCSTATE* EngCurrentParent()
{
    if (g_eng.hDocCurrent == nullptr)
        return nullptr;
    return g_eng.doc.hParent;
}

int EngSubDocLeaveToParent(bool bSave)
{
    DOCSTATE* hParent = EngCurrentParent();
    if (hParent == nullptr)
        return 1;
    if (bSave && EngSaveTextToPacket() == 0)
        return 0;
    DOCSTATE* hSub = g_eng.hDocCurrent;
    if (EngSelectDocument(hParent) == nullptr && g_eng.hDocCurrent != hParent)
        return 0;
    if (g_eng.hNoteDoc == hSub)
        g_eng.hNoteDoc = nullptr;
    EngReleaseDocument(hSub);
    return 1;
}

void EngNoteSubDocLeave()
{
    DOCSTATE* hParent = EngCurrentParent();
    if (hParent == nullptr)
        return;
    // 1. The text is closed first: saved into its packet (a text that cannot be saved stays
    // open) and its laid-out lists parked with the packet, where the page's footnote and its
    // drawing read the note's lines.
    const WORD wKind = g_eng.doc.wContextKind;
    const DWORD cbText = EngTextLength();
    const BYTE bFlags = g_eng.doc.bDocFlags;
    if (EngCloseSubDocText(/*fTellStyleTree=*/0) == 0)
        return;
    // 2. The number into the note's record, and a copy of the record.
    BYTE* pRec = g_fmt.abNoteRecord;
    if (wKind == kEngKindNote)
        pRec[kNoteRecNumberAt] = g_fmt.bNoteNumber;
    BYTE abCopy[sizeof g_fmt.abNoteRecord];
    std::memcpy(abCopy, pRec, sizeof abCopy);
    // 3. The parent current, the packet's editing ended, the record back.
    DOCSTATE* hSub = g_eng.hDocCurrent;
    if (EngSelectDocument(hParent) == nullptr && g_eng.hDocCurrent != hParent)
        return;
    EngCallHook(g_engHooks.pfnEndPacketEdit);
    if (wKind == kEngKindNote) {
        for (UINT i = 0; i < 4; ++i)
            abCopy[kNoteRecLengthAt + i] = BYTE(cbText >> (8 * i));
        abCopy[kNoteRecFlagsAt] = bFlags;
        if (!g_fmt.fNoteNumbering)
            std::memset(abCopy + kNoteRecNumberingAt, 0, 4 * kNoteRecNumberingFields);
        std::memcpy(pRec, abCopy, sizeof abCopy);
    }
    // 4. The layout around the note is formatted again.
    EngMarkDirtyHere();
    // 5.
    if (g_eng.hNoteDoc == hSub)
        g_eng.hNoteDoc = nullptr;
    EngReleaseDocument(hSub);
}

namespace {

// Leaves the current sub-document by its kind.
void LeaveByOwner(WORD wKind)
{
    switch (wKind) {
    case kEngKindNote:
    case kEngKindNote2:
    case kEngKindNoteListed:
        EngNoteSubDocLeave();
        return;
    case kEngKindWatermark3:
        (void)EngCloseHeaderFooter();
        return;
    case kEngKindComment:
        EngCommentLeave();
        return;
    case kEngKindEditA:
        if (g_engHooks.pfnDelayCodesLeave != nullptr)
            g_engHooks.pfnDelayCodesLeave();
        return;
    default:
        break;
    }
    if (wKind >= kEngKindHeaderFirst && wKind <= kEngKindHeaderLast) {
        (void)EngCloseHeaderFooter();
        return;
    }
    // FIXME: the owners of the other kinds (reference tools, box engine, the formatter's table
    // text, styles, the document summary's abstract) add their own steps, and kinds 10 to 12 give
    // the selection flags back to the box's record; until they do, every other kind leaves as
    // all of them end: its text saved, the parent current, the sub-document released.
    (void)EngSubDocLeaveToParent(/*bSave=*/true);
}

bool IsBoxKind(WORD wKind)
{
    return wKind >= kEngKindBoxText && wKind <= kEngKindBoxContent;
}

}  // namespace

void EngSubDocLeave()
{
    if (EngCurrentParent() == nullptr)
        return;
    const WORD wKind = g_eng.doc.wContextKind;
    // 1.
    const bool fTools = (g_eng.bSubDocEdit & kEngSubDocEditTools) != 0;
    if (fTools) {
        EngCallHook(g_engHooks.pfnEndSubDocTools);
        g_eng.bSubDocEdit &= BYTE(~kEngSubDocEditTools);
    }
    if (VIEWSTATE* pView = EngCurrentView();
        (g_eng.bSubDocEdit & kEngSubDocEditView) != 0 && pView != nullptr && pView->hDoc == g_eng.hDocCurrent)
        pView->hDoc = nullptr;
    // 2. and 3.
    LeaveByOwner(wKind);
    // 4.
    if (!fTools)
        return;
    if (!IsBoxKind(wKind) && wKind != kEngKindStyle)
        EngCallHook(g_engHooks.pfnSubDocStateRestore);
    EngCallHook(g_engHooks.pfnNoteSubdocKind, WORD(g_eng.hDocCurrent != nullptr ? g_eng.doc.wContextKind : 0));
    if (g_eng.hDocCurrent != nullptr && (g_eng.pfx.wFlags & kEngPfxKeepMarks) != 0)
        g_eng.pfx.wFlags = WORD((g_eng.pfx.wFlags & ~kEngPfxKeepMarks) | 0x01);
}

int EngSubDocCloseFor(WORD wPacketId)
{
    DOCSTATE* hCurrent = g_eng.hDocCurrent;
    DOCSTATE* hSub = EngLookupSubDocument(hCurrent, wPacketId);
    if (hSub == nullptr)
        return 1;
    if (EngSelectDocument(hSub) == nullptr && g_eng.hDocCurrent != hSub)
        return 0;
    if (EngCloseSubDocText(/*fTellStyleTree=*/0) == 0) {
        // The text is only in the open sub-document: it stays open, the document current again.
        EngSelectDocument(hCurrent);
        return 0;
    }
    EngSelectDocument(hCurrent);
    if (g_eng.hNoteDoc == hSub)
        g_eng.hNoteDoc = nullptr;
    EngReleaseDocument(hSub);
    return g_eng.hDocCurrent == hCurrent ? 1 : 0;
}

// The innermost sub-document level the cursor is in: the current document's kind when it is a
// sub-document, else 0.
WORD EngSubDocInnermostKind()
{
    if (EngCurrentParent() == nullptr)
        return 0;
    return g_eng.doc.wContextKind;
}

WORD EngLeaveSubDocLevel()
{
    DOCSTATE* hParent = EngCurrentParent();
    if (hParent == nullptr)
        return 0;
    const WORD wEntry = EntryNumberOf(hParent, g_eng.hDocCurrent);
    EngSubDocLeave();
    return wEntry;
}
