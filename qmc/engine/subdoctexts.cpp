// subdoctexts.cpp: the texts of headers, footers, notes and other sub-documents as a whole.
#include "engine/subdoctexts.h"

#include "engine/fmtstaterec.h"
#include "engine/codeat.h"
#include "engine/codes.h"
#include "engine/codewriter.h"
#include "engine/docselect.h"
#include "engine/doccreate.h"
#include "engine/listtable.h"
#include "engine/markers.h"
#include "engine/seams.h"
#include "engine/subdocopen.h"
#include "engine/subdocs.h"
#include "engine/textpackets.h"
#include "platform/maker/wds/wds.h"
#include "engine/deletion.h"
#include "engine/enghooks.h"
#include "engine/engstate.h"
#include "engine/reformat.h"
#include "engine/textstore.h"
#include "engine/notices.h"
#include "platform/userdirs.h"
#include "platform/win/filefind.h"
#include "platform/win/fileops.h"

#include <string>
#include <vector>

// A text of exactly 6144 bytes passes and the cursor is not moved; beyond that the cursor goes to
// the top and the text is formatted whatever the answer.
int EngCheckTextLimit()
{
    if (EngTextLength() <= kEngSubDocTextLimit)
        return 0;
    EngGotoTop();
    if (g_eng.fTrimTopCodes) {
        for (;;) {
            const WORD wCode = EngCodePeek();
            const BYTE bLead = BYTE(wCode);
            if (wCode == 0 || (bLead >= kCodeCharFirst && bLead <= kCodeCharLast))
                break;
            // A code that cannot be deleted would be peeked again on each round, so a refused
            // deletion has to end the loop.
            if (EngDeleteCode() == 0)
                break;
        }
    }
    EngCallHook(g_engHooks.pfnRunToEnd);
    // The length is taken again because the trimming above may already have brought the text
    // within the limit.
    if (EngTextLength() <= kEngSubDocTextLimit)
        return 0;
    EngQueueNoticeCode(kEngNoticeTextTooLong);
    return 1;
}

LONG EngMeasureHeaderHeight(int fLimited, LONG* plOverflow)
{
    *plOverflow = 0;
    EngCallHook(g_engHooks.pfnRunToEnd);
    const FMTPAGEDEF* pDef = EngCallHook(g_engHooks.pfnLockPageDefinition, nullptr);
    if (pDef == nullptr)
        return 0;
    const LONG b = pDef->lBottom;
    // This equals 2b - m: with b = 1000 and m = 700, v is 1300.
    LONG v = b - (EngCallHook(g_engHooks.pfnTextHeightMeasure, 0) - b);
    // The overflow is taken from v before the spacing adjustment below, so it can differ from the
    // height answered.
    if (fLimited && v > pDef->lMinHeight)
        *plOverflow = v;
    v = EngCallHook(g_engHooks.pfnAdjustHeaderSpacing, 0, v);
    // The second comparison keeps the answer from falling under the minimum. With allowance 100
    // and minimum 200, an adjusted v of 1300 gives 1200, while 250 leaves only 150 and so gives
    // 200.
    if (v > pDef->lSpacingAllowance && v - pDef->lSpacingAllowance > pDef->lMinHeight)
        return v - pDef->lSpacingAllowance;
    return pDef->lMinHeight;
}

// The bridge is freed on every call; its answer decides whether the folder is searched at all.
int EngCleanupTempFiles()
{
    if (!EngCallHook(g_engHooks.pfnProofBridgeFree, FALSE))
        return 0;
    const std::string strDir = PlatTempDir();
    const std::string strPattern = strDir + "/pw*.tmp";
    // The names are gathered first so that deleting does not disturb the listing.
    std::vector<std::string> vNames;
    WIN32_FIND_DATAA fd{};
    HANDLE hFind = FindFirstFileA(strPattern.c_str(), &fd);
    // A search that matches no file also ends here, giving 0 deletions.
    if (hFind == INVALID_HANDLE_VALUE)
        return 0;
    do {
        if (!(fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
            vNames.emplace_back(fd.cFileName);
    } while (FindNextFileA(hFind, &fd));
    FindClose(hFind);
    int nDeleted = 0;
    // The find data holds bare names, so the folder is put in front again. A file that cannot be
    // deleted is passed over and not counted.
    for (const std::string& strName : vNames)
        if (DeleteFileA((strDir + "/" + strName).c_str()))
            ++nDeleted;
    return nDeleted;
}

// The formatter state is changed as well as the engine's: in columns f.iColumn moves on to the
// column picked, so a second call with the same request starts from there.
int EngNoteLayoutBegin(ENGNOTELAYOUTREQ& req)
{
    FMTSTATE& f = g_fmt;
    const FMTPAGEDEF* pDef = EngCallHook(g_engHooks.pfnLockPageDefinition, nullptr);
    const LONG s = req.lOffset != 0 ? req.lAltStart : req.lStart;
    if (req.pLayout) {
        req.pLayout->lStart = s;
        req.pLayout->lOffset = req.lOffset;
    }
    LONG g = s;
    LONG lBound = s;
    if (req.bStep != 0) {
        if (pDef) {
            g += pDef->lTextTop;
            if (pDef->bColumnBits & 0x01)
                g -= f.lColumnRecordTop;
        }
        // With a step byte the window starts out empty, its top and bottom equal; without one the
        // two come from the note area's own bounds.
        lBound = g;
    } else {
        g = s + f.lNoteAreaTop;
        lBound = s + f.lNoteAreaBottom;
        if (!req.fNoMargins) {
            g += f.lHeaderOffset1 + f.lHeaderOffset2;
            lBound += f.lHeaderOffset1 + f.lHeaderOffset2;
        }
    }
    g_eng.yLayoutTop = req.lOffset + g;
    g_eng.yLayoutBottom = req.lOffset + lBound;
    const bool bColumns = f.iColumn != 0;
    // Only the top is raised to clear the header area; the bottom stays as computed above.
    if (!req.fNoMargins && !(bColumns && f.bColumnMode != 0) && pDef && pDef->lHeaderAllowance != 0
        && g_eng.yLayoutTop < f.lHeaderAreaBottom)
        g_eng.yLayoutTop = f.lHeaderAreaBottom;
    const int nAnswer = (req.bStep == 0 ? kEngNoteInNoteArea : 0) | (bColumns ? kEngNoteInColumns : 0);
    UINT uStep = req.bStep;
    if (bColumns) {
        // A column count of 0 would divide by zero: such a page lays out as one column.
        const UINT cColumns = f.cColumns ? f.cColumns : 1;
        // Columns count from 1, hence the - 1 here and the + 1 below. In column 2 of 3 with step
        // 2, uAt is 3, which gives column 1 and a remaining step of 1. Step 0 stays in the same
        // column and leaves 0.
        const UINT uAt = UINT(f.iColumn) + uStep - 1;
        f.iColumn = WORD(uAt % cColumns + 1);
        uStep = uAt / cColumns;
    } else {
        f.bNoteColumnState = 0;
    }
    // In columns uStep is by now the number of wraps past the last column, not the step byte asked
    // for.
    g_eng.wLayoutStep = WORD(uStep + g_eng.wLayoutStepBase);
    for (int i = 0; i < 4; ++i) {
        const FMTHEADERREC* pRec = pDef ? EngCallHook(g_engHooks.pfnLockHeaderRecord, nullptr, pDef->awHeaderIndex[i]) : nullptr;
        req.aHeaders[i] = pRec ? ENGNOTEHEADER{pRec->bOption, pRec->lHeight, LONG(pDef->awHeaderIndex[i])}
                               : ENGNOTEHEADER{0, 0, -1};
    }
    return nAnswer;
}

// ---- Headers, footers and watermarks; leaving every sub-document ----------------------------

namespace {

constexpr BYTE kGroupHeaderCode = 0xD6;
// Page definition resets around the header's text area.
constexpr int kPageReset = 1;
constexpr int kPageResetCopied = 8;
constexpr int kPageResetArea = 0;
// Each round of the leave keeps bit 0x80 of the redraw request and asks for the window (4).
constexpr WORD kRedrawKeep = 0x80;
constexpr WORD kRedrawWindow = 4;

// The text height a header, footer or watermark of kind wKind may take on the page.
LONG HeaderTextHeight(WORD wKind, const FMTPAGEDEF& def)
{
    switch (wKind) {
    case 3:
    case 4:
        return def.lTextBottom - def.lTopMargin;
    case 5:
    case 6:
        return def.lPageLength - def.lTextTop - def.lBottomMargin;
    case 7:
    case 8:
    case kEngKindWatermark3:
        return def.lPageLength - def.lBottomMargin - def.lTopMargin;
    default:
        return def.lStoredTextHeight;
    }
}

// The header code after the cursor, or false.
bool HeaderCodeHere(VARCODEVIEW* pView)
{
    // At least one id is required because the caller reads the first one without a further check.
    return EngVarCodeAtCursor(pView) && pView->bGroup == kGroupHeaderCode && pView->nIds != 0;
}

}  // namespace

int EngOpenHeaderFooterHere()
{
    VARCODEVIEW v{};
    if (!HeaderCodeHere(&v))
        return 0;
    const BYTE bOption = v.cbData != 0 ? v.pData[0] : 0;
    const WORD wKind = EngSubDocKindOfCode(v.bGroup, v.bSubgroup);
    // All three conditions are needed: the header state and the option bit ask for the second id,
    // and the count makes sure there is one to read.
    const bool fSecond = (g_eng.bHeaderState & 0x01) != 0 && (bOption & kEngHeaderSecondId) != 0 && v.nIds > 1;
    const WORD wId = WdsGetU16(v.pIds + (fSecond ? 2 : 0));
    DAMLIST& pages = g_eng.doc.aLists[kEngPageList];
    if (pages.pCurrent == nullptr && EngDamEnsureBlock(&pages) == 0)
        return 0;
    FMTPAGEDEF* pDef = EngCallHook(g_engHooks.pfnLockPageDefinition, nullptr);
    // The height has to be worked out before the sub-document is opened, since the page definition
    // fetched afterwards is reset and its text area rewritten.
    const LONG h = pDef != nullptr ? HeaderTextHeight(wKind, *pDef) : 0;

    DOCSTATE* hParent = g_eng.hDocCurrent;
    DOCSTATE* hSub = EngSubDocOpenHere(wId, wKind);
    if (hSub == nullptr)
        return 0;
    g_eng.wNoteId = wId;
    g_eng.hNoteDoc = hSub;
    // The two calls report in opposite senses: EngSubDocListAdd answers non-zero on failure,
    // EngInsertTextFromPacket answers 0.
    if (EngSubDocListAdd(wId, 0) != 0 || EngInsertTextFromPacket() == 0) {
        g_eng.hNoteDoc = nullptr;
        // The parent is selected first so that the document being released is no longer the
        // current one.
        EngSelectDocument(hParent);
        EngReleaseDocument(hSub);
        return 0;
    }
    EngCallHook(g_engHooks.pfnResetPageDefaults, kPageReset, kPageResetCopied);
    pDef = EngCallHook(g_engHooks.pfnLockPageDefinition, nullptr);
    if (pDef != nullptr) {
        // The text area becomes the top margin plus h: a top margin of 50 and h of 850 give 50 to
        // 900. The record is fetched anew after the first reset instead of reusing the earlier
        // pointer.
        pDef->lTextTop = pDef->lTopMargin;
        pDef->lTextBottom = pDef->lTopMargin + h;
    }
    EngCallHook(g_engHooks.pfnResetPageDefaults, kPageReset, kPageResetArea);
    EngGotoTop();
    // EngCloseHeaderFooter compares this byte with the one in the parent's code and writes it back
    // there when it has changed.
    g_eng.bHeaderOption = bOption;
    return 1;
}

int EngCloseHeaderFooter()
{
    DOCSTATE* hParent = EngCurrentParent();
    if (hParent == nullptr)
        return 0;
    DOCSTATE* hSub = g_eng.hDocCurrent;
    // Kind, packet id, height and width are all collected while the sub-document is current; once
    // the parent is selected, g_eng.doc and the page definition no longer describe it.
    const WORD wKind = g_eng.doc.wContextKind;
    const WORD wId = g_eng.doc.wTextId;
    LONG lOverflow = 0;
    const bool fFooter = wKind == kEngKindFooterA || wKind == kEngKindFooterB;
    const LONG lHeight = EngMeasureHeaderHeight(fFooter ? 0 : 1, &lOverflow);
    const FMTPAGEDEF* pDef = EngCallHook(g_engHooks.pfnLockPageDefinition, nullptr);
    const LONG lWidth = pDef != nullptr ? pDef->lWidth : 0;
    EngCallHook(g_engHooks.pfnHeaderLineSync, 0);
    // The save comes before any switch of document, so a failure leaves the header open and
    // current with its text intact.
    if (EngSaveTextToPacket() == 0)
        return 0;
    (void)EngParkTextStore(1);

    // A null answer alone is not treated as failure; the close gives up only when the parent is
    // not current either.
    if (EngSelectDocument(hParent) == nullptr && g_eng.hDocCurrent != hParent)
        return 0;
    UINT iEntry = 0;
    // The loop does not stop at a match, so the entry added last under this packet is selected; 0
    // is passed when none matches.
    for (UINT i = 1; i <= EngSubDocCount(hParent); ++i) {
        if (EngSubDocEntry(hParent, i)->wPacketId == wId)
            iEntry = i;
    }
    EngCallHook(g_engHooks.pfnSelectSubDocEntry, int(iEntry));
    ENGCODEAT code{};
    if (EngCodeAtCursor(&code) && code.bLead == kGroupHeaderCode) {
        VARCODEVIEW v{};
        // The byte is written, and the formatter bits raised, only when it differs, so closing an
        // unchanged header does not mark the option as changed.
        if (EngVarCodeAtCursor(&v) && v.cbData != 0 && v.pData[0] != g_eng.bHeaderOption) {
            // The data lies in the text after the gap: the byte is changed where it stands.
            const_cast<BYTE*>(v.pData)[0] = g_eng.bHeaderOption;
            g_eng.bFmtState |= kEngHeaderOptionChanged;
        }
    }
    if (FMTHEADERREC* pRec = EngCallHook(g_engHooks.pfnCurrentHeaderRecord, nullptr); pRec != nullptr) {
        pRec->lHeight = LONG(WORD(lHeight));
        pRec->lOverflow = lOverflow;
        pRec->lWidth = lWidth;
        pRec->wPacketId = wId;
        pRec->bOption = g_eng.bHeaderOption;
        pRec->alExtent[0] = g_eng.alHeaderExtent[0];
        pRec->alExtent[1] = g_eng.alHeaderExtent[1];
    }
    // The pages that show the text take its new height, and their bodies move with it; the
    // reformat below lays their text out again.
    (void)EngCallHook(g_engHooks.pfnStoreAreaLayout, 0, wId);
    g_eng.doc.bFmtFlags |= kEngFmtReformat;
    // The mark holds the cursor's place in the parent while the sub-document is released, and
    // EngMarkReturn then goes back to it.
    const BYTE h = EngMarkSave();
    // The note handle must not outlive the document released next; one that names another document
    // is kept.
    if (g_eng.hNoteDoc == hSub)
        g_eng.hNoteDoc = nullptr;
    EngReleaseDocument(hSub);
    EngMarkReturn(h);
    return 1;
}

namespace {

// How EngLeaveAllSubDocs leaves a sub-document of a kind.
enum class LEAVEBY { End, SaveOnly, SaveAndFlag, FlagOnly };
// Saving and flagging are separate choices: SaveOnly leaves the parent's layout alone, while
// FlagOnly has the parent laid out again without writing the text to its packet. A kind not named
// here stops the walk with that sub-document still current.
LEAVEBY LeaveByKind(WORD wKind)
{
    switch (wKind) {
    case kEngKindReference:
    case kEngKindEditB:
        return LEAVEBY::SaveOnly;
    case kEngKindBoxContent:
        return LEAVEBY::FlagOnly;
    case kEngKindNote:
    case kEngKindNote2:
    case 3: case 4: case 5: case 6: case 7: case 8:
    case kEngKindBoxText:
    case kEngKindTableText:
    case kEngKindComment:
    case kEngKindNoteListed:
    case kEngKindEditA:
    case kEngKindWatermark3:
        return LEAVEBY::SaveAndFlag;
    default:
        return LEAVEBY::End;       // style contents (16) among them
    }
}

}  // namespace

void EngLeaveAllSubDocs()
{
    // Each round selects a parent, so the walk ends within the family's depth; the guard only
    // bounds a damaged chain.
    for (int nGuard = 0; nGuard < 256; ++nGuard) {
        DOCSTATE* hParent = EngCurrentParent();
        if (hParent == nullptr)
            break;
        // The kind is read before the parent is selected, because g_eng.doc then holds the
        // parent's fields.
        const LEAVEBY by = LeaveByKind(g_eng.doc.wContextKind);
        if (by == LEAVEBY::End)
            break;
        if (by == LEAVEBY::SaveAndFlag && g_eng.cRefreshHold != 0)
            EngRefreshHoldRelease();
        // A text that cannot be saved stays in its open sub-document (notice 26 queued); the
        // walk goes on so that it ends.
        if (by != LEAVEBY::FlagOnly)
            (void)EngSaveTextToPacket();
        if (EngSelectDocument(hParent) == nullptr && g_eng.hDocCurrent != hParent)
            break;
        // This has to follow the selection so that the flag lands on the parent and not on the
        // sub-document just left.
        if (by != LEAVEBY::SaveOnly)
            g_eng.doc.bFmtFlags |= kEngFmtReformat;
        // A request of 0x83 becomes 0x84, and 0x03 becomes 0x04.
        g_eng.redraw.flags = WORD((g_eng.redraw.flags & kRedrawKeep) | kRedrawWindow);
    }
    // Rounds that only save or only flag do not release the hold, and the walk may have had no
    // round at all, so a hold can still be in place here.
    if (g_eng.cRefreshHold != 0)
        EngRefreshHoldRelease();
    EngSelectDocument(g_eng.hDocCurrent);
}
