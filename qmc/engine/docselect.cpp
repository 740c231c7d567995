// docselect.cpp: the swap of the current document's blocks in the engine state.
#include "engine/docselect.h"

#include "engine/enghooks.h"
#include "core/qmexception.h"
#include "engine/seams.h"
#include "engine/stylepos.h"
#include "engine/subdocs.h"
#include "engine/textstore.h"
#include "display/lines/dsplists.h"
#include "display/lines/dspline.h"
#include "engine/fmtstaterec.h"
#include "engine/notices.h"

#include <unordered_map>

static_assert(sizeof(DSPLISTS) == sizeof(DOCSTATE::aLists), "a document's lists are one list set");

namespace {

enum class SELECTED { Ok, FontsFailed, Failed };

// Sets or clears the suspension of every marker in use of one text.
void MarksSetSuspended(ENGMARKTABLE& t, WORD wTextId, bool bSuspend)
{
    for (BYTE h = 1; h < kEngMarkSlots; ++h) {
        ENGMARK& m = t.aMarks[h];
        if ((m.bFlags & kEngMarkInUse) == 0 || m.wTextId != wTextId)
            continue;
        if (bSuspend)
            m.bFlags |= kEngMarkSuspended;
        else
            m.bFlags &= BYTE(~kEngMarkSuspended);
    }
}

// A sub-document whose markers must not follow edits made while another text is current.
bool MarksRest(const DOCSTATE& d, const DOCPFXSTATE& p)
{
    return (d.bDocFlags & kEngDocFlagSuspendMarks) != 0 && (p.wFlags & kEngPfxKeepMarks) == 0;
}

void DropLocks(DOCSTATE& d, size_t cLists)
{
    for (size_t i = 0; i < cLists; ++i)
        d.aLists[i].pCurrent = nullptr;
}

// The formatter's line in hand (the record it lays the current line out in, the line's number,
// the segment records before it and the record of the line list it stands at) is the current
// document's: a document left keeps it here and has it back when it is selected again, whatever
// the texts formatted meanwhile left in hand. Without this a note's last line record stayed in
// hand when its parent was current again, and the parent's next walk stored it over the body's
// line (a note of several lines replaced the body's first line).
// The font in effect at the cursor goes with it: another document's text, or its closing,
// leaves its own font (and width records) in the running state. So does the running vertical
// position of the next line: else the line a return opens after the switch stood where the
// other document's next line would (a paragraph typed below the first line of a short document
// landed far down its page, below the other document's last line).
struct LINEINHAND {
    DSPLINE lineRec;
    DWORD cLines;
    DWORD segmentTotal;
    DWORD iListRecord;
    ENGCURFONT curFont;
    ENGCURFONT curFont2;
    WORD vPos, vPos2;
    WORD vCount;
    LONG absTop, absTop2;
    // The record each of the other lists stood at (kNotHeld: none was locked): the page the
    // line lies on, its column set and columns, its table's records. Re-locked at the first
    // record, the insertion point was counted on the first page (the status bar's page), and
    // the layout at the cursor read the first page's geometry.
    DWORD aiRecord[kEngTextLists];
};
constexpr DWORD kNotHeld = 0xFFFFFFFF;
std::unordered_map<const DOCSTATE*, LINEINHAND>& LinesInHand()
{
    static std::unordered_map<const DOCSTATE*, LINEINHAND> s_map;
    return s_map;
}

void KeepLineInHand(const DOCSTATE* hDoc, const DOCSTATE& d)
{
    const DAMLIST& lines = d.aLists[kDspListLines];
    if (lines.pCurrent == nullptr) {
        LinesInHand().erase(hDoc);
        return;
    }
    LINEINHAND kept{g_fmt.lineRec, g_fmt.cLines,     g_fmt.segmentTotal, lines.iCurrent,
                    g_eng.curFont,  g_eng.curFont2,  g_fmt.vPos,         g_fmt.vPos2,
                    g_fmt.vCount,   g_fmt.absTop,    g_fmt.absTop2,      {}};
    for (size_t i = 0; i < kEngTextLists; ++i)
        kept.aiRecord[i] = d.aLists[i].pCurrent != nullptr ? d.aLists[i].iCurrent : kNotHeld;
    LinesInHand()[hDoc] = kept;
}

// Answers whether the document had its line back: its font in effect is then to be applied
// once its fonts are selected.
bool TakeLineInHand(const DOCSTATE* hDoc, DOCSTATE& d)
{
    const auto it = LinesInHand().find(hDoc);
    if (it == LinesInHand().end())
        return false;
    const LINEINHAND kept = it->second;
    LinesInHand().erase(it);
    DAMLIST& lines = d.aLists[kDspListLines];
    if (lines.cbRecord < sizeof(DSPLINE) || DAMlockx(&lines, kept.iListRecord) == nullptr)
        return false;
    g_eng.curFont = kept.curFont;
    g_eng.curFont2 = kept.curFont2;
    g_fmt.lineRec = kept.lineRec;
    g_fmt.cLines = kept.cLines;
    g_fmt.segmentTotal = kept.segmentTotal;
    g_fmt.vPos = kept.vPos;
    g_fmt.vPos2 = kept.vPos2;
    g_fmt.vCount = kept.vCount;
    g_fmt.absTop = kept.absTop;
    g_fmt.absTop2 = kept.absTop2;
    for (size_t i = 0; i < kEngTextLists; ++i) {
        DAMLIST& l = d.aLists[i];
        const DWORD iRecord = kept.aiRecord[i];
        if (i == kDspListLines || iRecord == kNotHeld || iRecord >= l.cRecords || l.pCurrent == nullptr ||
            iRecord == l.iCurrent)
            continue;
        (void)_DAMxlock(&l, iRecord);
    }
    EngCallHook(g_engHooks.pfnSeekLineSegments);
    // The running state up to the cursor (the line's width so far, the font and attributes in
    // force there) is the last text formatted: the line is laid out again up to the cursor
    // before anything reads it.
    d.bFmtFlags |= kEngFmtMovedRaw;
    return true;
}

void Deselect()
{
    DOCSTATE& d = g_eng.doc;
    if (!d.bCreating) {
        if (MarksRest(d, g_eng.pfx))
            MarksSetSuspended(g_eng.pfx.marks, d.wTextId, true);
        if (d.hParent != nullptr || EngSubDocCount(g_eng.hDocCurrent) != 0)
            EngSaveStylePositions();
        KeepLineInHand(g_eng.hDocCurrent, d);
        EngCallHook(g_engHooks.pfnDocumentTableState, g_eng.hDocCurrent, kEngTableStateKeep);
    }
    DropLocks(d, kEngTextLists);
    EngTextBufSetCurrent(nullptr);
    *g_eng.hDocCurrent = d;
    if (g_eng.hPfxHome != nullptr)
        *g_eng.hPfxHome = g_eng.pfx;
}

SELECTED SelectIn(DOCSTATE* hDoc)
{
    EngTextBufSetCurrent(hDoc->pTextBuf);
    DOCPFXSTATE* pPfxHome = hDoc->pPfxHome;
    if (pPfxHome == nullptr) {
        EngQueueNoticeCode(kEngNoticeNotCurrent);
        return SELECTED::Failed;
    }
    g_eng.doc = *hDoc;
    g_eng.pfx = *pPfxHome;
    g_eng.hPfxHome = pPfxHome;
    g_eng.hDocHome = hDoc;
    g_eng.hDocCurrent = hDoc;
    g_eng.pDocCur = &g_eng.doc;
    g_eng.pPfxCur = &g_eng.pfx;
    EngSetCurrentView(g_eng.doc.pScreenView);
    // The display reads the current text's layout through the current list set: the document's
    // own lists, which the formatter fills in place.
    EngSetCurrentLists(reinterpret_cast<DSPLISTS*>(g_eng.doc.aLists));

    DOCSTATE& d = g_eng.doc;
    for (size_t i = 0; i < kEngTextLists; ++i) {
        DAMLIST& l = d.aLists[i];
        l.pCurrent = nullptr;
        if (l.cRecords == 0)
            continue;
        if (DAMlockx(&l, d.adwLockParams[i]) != nullptr)
            continue;
        DropLocks(d, i);
        EngQueueNoticeCode(kEngNoticeNotCurrent);
        return SELECTED::Failed;
    }
    // The formatter's attribute word at the cursor is one for all documents; it is derived from
    // the current document's attribute state, so it follows the document swapped in (else the
    // attribute commands would read the state at the last document's cursor).
    (void)EngCallHook(g_engHooks.pfnSyncAttrWord, 0);
    // A document being created is filled in place from here.
    if (d.bCreating)
        return SELECTED::Ok;
    const bool fLineBack = TakeLineInHand(hDoc, d);
    // The table at the insertion point is decoded again as it was when the document was left:
    // the formatter's table state is one for all documents, and the line laid out again does not
    // pass the codes before it.
    EngCallHook(g_engHooks.pfnDocumentTableState, static_cast<const DOCSTATE*>(hDoc), kEngTableStateTake);
    if (d.pDocCharMap == nullptr) {
        DropLocks(d, kEngTextLists);
        EngQueueNoticeCode(kEngNoticeNotCurrent);
        return SELECTED::Failed;
    }
    g_eng.pfx.context.pCharMap = d.pDocCharMap;
    if (MarksRest(d, g_eng.pfx))
        MarksSetSuspended(g_eng.pfx.marks, d.wTextId, false);
    // The restore frees the saved positions: the home record, which holds the same pointer, must
    // let go of them too, or a later selection from it would restore them again after the free.
    EngRestoreStylePositions();
    hDoc->pStylePositions = d.pStylePositions;
    // Without its fonts the document stays current: its blocks are whole, only drawing waits.
    if (!EngCallHook(g_engHooks.pfnSelectDocumentFonts, FALSE, d.pPrinterView))
        return SELECTED::FontsFailed;
    if (fLineBack)
        EngCallHook(g_engHooks.pfnApplyCurrentFont);
    EngCallHook(g_engHooks.pfnSetOrientation);
    return SELECTED::Ok;
}

// With SGML editing active, a selection or deselection ends with the current family's element
// tree made current (none after a deselection).
void SelectElementTree()
{
    if (EngCallHook(g_engHooks.pfnSgmlEditingActive, FALSE))
        EngCallHook(g_engHooks.pfnSelectElementTree, g_eng.pPfxCur);
}

}  // namespace

DOCSTATE* EngSelectDocument(DOCSTATE* hDoc)
{
    if (hDoc == g_eng.hDocCurrent)
        return hDoc == nullptr ? nullptr : &g_eng.doc;
    DOCSTATE* hPrevious = g_eng.hDocCurrent;
    if (hPrevious != nullptr)
        Deselect();
    if (hDoc == nullptr) {
        EngClearCurrentDocument();
        SelectElementTree();
        return nullptr;
    }
    switch (SelectIn(hDoc)) {
    case SELECTED::Ok:
        // The box under edit is the document's own: another document's box is not edited here.
        EngCallHook(g_engHooks.pfnFollowCurrentBox);
        SelectElementTree();
        return &g_eng.doc;
    case SELECTED::FontsFailed:
        EngCallHook(g_engHooks.pfnFollowCurrentBox);
        return nullptr;
    case SELECTED::Failed:
        break;
    }
    EngReselectAfterFailure(hPrevious);
    return nullptr;
}

void EngForgetLineInHand(const DOCSTATE* hDoc)
{
    LinesInHand().erase(hDoc);
    EngCallHook(g_engHooks.pfnDocumentTableState, hDoc, kEngTableStateForget);
}

void EngReselectAfterFailure(DOCSTATE* hPrevious)
{
    EngClearCurrentDocument();
    if (hPrevious == nullptr)
        return;
    EngSelectDocument(hPrevious);
    if (g_eng.hDocCurrent != hPrevious)
        throw CQuillmarkException(1);
}

void EngClearCurrentDocument()
{
    EngTextBufSetCurrent(nullptr);
    g_eng.hDocCurrent = nullptr;
    g_eng.pDocCur = nullptr;
    g_eng.pPfxCur = nullptr;
    EngSetCurrentView(nullptr);
    EngSetCurrentLists(nullptr);
    g_eng.hPfxHome = nullptr;
    g_eng.hDocHome = nullptr;
}
