// subdocmeasure.cpp: formatting the sub-document of a code in place and bringing its line
// records back into the document that holds the code.
#include "engine/textpackets.h"

#include "engine/codeat.h"
#include "engine/docselect.h"
#include "engine/doccreate.h"
#include "engine/enghooks.h"
#include "engine/listtable.h"
#include "engine/markers.h"
#include "engine/codewriter.h"
#include "engine/reformat.h"
#include "engine/subdocopen.h"
#include "engine/subdocs.h"
#include "engine/fmtstaterec.h"
#include "engine/subdoctexts.h"
#include "platform/maker/wds/wds.h"

#include <algorithm>
#include <iterator>

namespace {

void PutLineWord(BYTE* p, WORD w)
{
    p[0] = BYTE(w);
    p[1] = BYTE(w >> 8);
}

// The formatter's position that a measure keeps across the sub-document's formatting.
struct FMTPOSITION {
    LONG lWidth, lWidthShown, xLineLeft;
    DWORD cText, cChars;
};
FMTPOSITION KeepPosition()
{
    return {g_fmt.lineWidth, g_fmt.lineWidth2, g_fmt.xLineLeft, g_fmt.lineTextChars, g_fmt.lineChars};
}
void PutPositionBack(const FMTPOSITION& p)
{
    g_fmt.lineWidth = p.lWidth;
    g_fmt.lineWidth2 = p.lWidthShown;
    g_fmt.xLineLeft = p.xLineLeft;
    g_fmt.lineTextChars = p.cText;
    g_fmt.lineChars = p.cChars;
}

// Back to the parent after a failure; a sub-document opened here is released.
int MeasureFailed(DOCSTATE* hParent, DOCSTATE* hOpened)
{
    if (g_eng.hDocCurrent != hParent)
        EngSelectDocument(hParent);
    if (hOpened != nullptr)
        EngReleaseDocument(hOpened);
    return 0;
}

// Makes hParent current and copies the first cLines + 1 records of a sub-document's line list
// (copy: its header, the blocks still the sub-document's) into the parent's line list from its
// current record on, which stays current. That record, or null when the parent cannot be made
// current, its list given a block, or its records are too short for the counts written there.
BYTE* HandLinesToParent(const DAMLIST& copy, DOCSTATE* hParent, DWORD cLines)
{
    if (EngSelectDocument(hParent) == nullptr && g_eng.hDocCurrent != hParent)
        return nullptr;
    DAMLIST& dest = g_eng.doc.aLists[kEngLineList];
    if (EngDamEnsureBlock(&dest) == 0)
        return nullptr;
    const DWORD iDest = dest.iCurrent;
    if (copy.cRecords != 0 && DAMxfer(&copy, &dest, 0, iDest, cLines + 1))
        (void)_DAMxlock(&dest, iDest);
    if (dest.pCurrent == nullptr || dest.cbRecord <= kEngLineRecAreaTopAt + 1)
        return nullptr;
    return static_cast<BYTE*>(dest.pCurrent);
}

// The number of line records formatted into the current text's line list: all but its first.
DWORD FormattedLines()
{
    const DAMLIST& lines = g_eng.doc.aLists[kEngLineList];
    return lines.cRecords != 0 ? lines.cRecords - 1 : 0;
}

}  // namespace

int EngMeasureSubDoc()
{
    // 1. The state bit put aside; the code's packet ids.
    const BYTE bStateBit = g_eng.bSubDocState & 0x01;
    g_eng.bSubDocState &= BYTE(~0x01);
    VARCODEVIEW v{};
    if (!EngVarCodeAtCursor(&v) || v.nIds == 0) {
        g_eng.bSubDocState |= bStateBit;
        return 0;
    }
    const WORD wId = WdsGetU16(v.pIds);
    const bool fLinked = (g_eng.bHeaderState & 0x01) != 0 && v.nIds >= 2;
    const WORD wSecond = fLinked ? WdsGetU16(v.pIds + 2) : 0;
    DOCSTATE* hParent = g_eng.hDocCurrent;
    const WORD wKind = EngSubDocKindOfCode(v.bGroup, v.bSubgroup);

    // 2. The sub-document: the open one, or one opened here with its text.
    const FMTPOSITION kept = KeepPosition();
    DOCSTATE* hOpened = nullptr;
    BYTE hMark = kEngMarkNone;
    if (DOCSTATE* hOpen = EngLookupSubDocument(hParent, wId); hOpen != nullptr) {
        if (EngSelectDocument(hOpen) == nullptr && g_eng.hDocCurrent != hOpen)
            return MeasureFailed(hParent, nullptr);
        hMark = EngMarkSave();
    } else {
        hOpened = EngSubDocOpenHere(wId, wKind);
        if (hOpened == nullptr) {
            g_eng.bSubDocState |= bStateBit;
            return 0;
        }
        if (EngDamEnsureBlock(&g_eng.doc.aLists[kEngLineList]) == 0)
            return MeasureFailed(hParent, hOpened);
        if (wSecond != 0)
            (void)EngSubDocListAdd(wSecond, 0);
        if (EngInsertTextFromPacket() == 0)
            return MeasureFailed(hParent, hOpened);
    }

    // 3. Formatted from its top; the line count into its line list's current record.
    PutPositionBack(kept);
    EngGotoTop();
    EngMarkDirtyHere();
    EngCallHook(g_engHooks.pfnRunToEnd);
    DAMLIST& lines = g_eng.doc.aLists[kEngLineList];
    const DWORD cLines = FormattedLines();
    if (lines.pCurrent != nullptr && lines.cbRecord > kEngLineRecCountAt + 1)
        PutLineWord(static_cast<BYTE*>(lines.pCurrent) + kEngLineRecCountAt, WORD(cLines));

    // 4. Saved and parked, or back to its marker.
    DOCSTATE* hSub = g_eng.hDocCurrent;
    if (hOpened != nullptr) {
        // A text that cannot be saved stays in its open sub-document (notice 26 queued).
        if (EngSaveTextToPacket() == 0) {
            EngSelectDocument(hParent);
            g_eng.bSubDocState |= bStateBit;
            return 0;
        }
        (void)EngParkTextStore(1);
    } else {
        EngMarkReturn(hMark);
    }
    const DAMLIST copy = g_eng.doc.aLists[kEngLineList];

    // 5. The records into the parent's line list at its current record.
    BYTE* p = HandLinesToParent(copy, hParent, cLines);
    if (p == nullptr)
        return MeasureFailed(hParent, hOpened);
    PutLineWord(p + kEngLineRecCountAt, WORD(cLines));
    PutLineWord(p + kEngLineRecPacketAt, wId);
    PutLineWord(p + kEngLineRecWidthAt, WORD(g_fmt.lineWidth));
    if (g_eng.fMeasureClearsWords)
        for (UINT at : kEngLineRecClearedAt)
            PutLineWord(p + at, 0);
    g_eng.bSubDocState |= bStateBit;
    g_eng.bEditFlags |= kEngEditFlagRedisplay;
    if (hOpened != nullptr)
        EngReleaseDocument(hSub);
    return 1;
}

int EngLayoutNoteText(ENGNOTETEXT& note, ENGNOTELAYOUTREQ& req)
{
    // 1. Where the note's text is laid out.
    ENGNOTELAYOUT layout{};
    req.pLayout = &layout;
    (void)EngNoteLayoutBegin(req);
    req.pLayout = nullptr;

    // 2. The note: the open one from its top in one column, or one opened here with its text.
    DOCSTATE* hParent = g_eng.hDocCurrent;
    if (hParent == nullptr)
        return 0;
    DOCSTATE* hOpened = nullptr;
    BYTE hMark = kEngMarkNone;
    if (DOCSTATE* hOpen = EngFindOpenSubDoc(hParent, note.wId); hOpen != nullptr) {
        const LONG yTop = g_eng.yLayoutTop;
        const LONG yBottom = g_eng.yLayoutBottom;
        const WORD wStep = g_eng.wLayoutStep;
        const WORD wStepBase = g_eng.wLayoutStepBase;
        if (EngSelectDocument(hOpen) == nullptr && g_eng.hDocCurrent != hOpen)
            return MeasureFailed(hParent, nullptr);
        g_eng.yLayoutTop = yTop;
        g_eng.yLayoutBottom = yBottom;
        g_eng.wLayoutStep = wStep;
        g_eng.wLayoutStepBase = wStepBase;
        hMark = EngMarkSave();
        EngGotoTop();
        g_fmt.iColumn = 0;
        g_fmt.cColumns = 1;
    } else {
        hOpened = EngSubDocOpenHere(note.wId, kEngKindNoteListed);
        if (hOpened == nullptr)
            return 0;
        if (EngDamEnsureBlock(&g_eng.doc.aLists[kEngLineList]) == 0)
            return MeasureFailed(hParent, hOpened);
        if (note.wSecondId != 0)
            (void)EngSubDocListAdd(note.wSecondId, 0);
        if (EngInsertTextFromPacket() == 0)
            return MeasureFailed(hParent, hOpened);
    }

    // 3. The note list's current record and the engine's note state from the layout and the
    // note; the layout finished; formatted from the top to the end.
    std::copy(std::begin(note.awValues), std::end(note.awValues), std::begin(g_eng.awNoteState));
    std::copy(std::begin(note.abState), std::end(note.abState), std::begin(g_eng.abNoteState));
    g_fmt.bNoteState &= BYTE(~kEngNoteFlagNoCount);
    DAMLIST& lines = g_eng.doc.aLists[kEngLineList];
    auto* pRec = static_cast<BYTE*>(lines.pCurrent);
    const bool fRecord = pRec != nullptr && lines.cbRecord > kEngLineRecAreaTopAt + 1;
    if (fRecord)
        PutLineWord(pRec + kEngLineRecOffsetAt, WORD(layout.lOffset));
    const LONG yStart = EngCallHook(g_engHooks.pfnNoteLayoutFinish, 0, layout.lStart);
    if (fRecord)
        PutLineWord(pRec + kEngLineRecAreaTopAt, WORD(yStart));
    EngGotoTop();
    EngCallHook(g_engHooks.pfnRunToEnd);
    const DWORD cLines = FormattedLines();
    if (fRecord)
        PutLineWord(pRec + kEngLineRecCountAt, WORD(cLines));
    const bool fNoCount = (g_fmt.bNoteState & kEngNoteFlagNoCount) != 0;

    // 4. Back to its marker, or saved and parked.
    DOCSTATE* hNote = g_eng.hDocCurrent;
    if (hOpened == nullptr) {
        EngMarkReturn(hMark);
    } else {
        // A text that cannot be saved stays in its open note (notice 26 queued).
        if (EngSaveTextToPacket() == 0) {
            EngSelectDocument(hParent);
            return 0;
        }
        (void)EngParkTextStore(1);
    }
    const DAMLIST copy = g_eng.doc.aLists[kEngLineList];

    // 5. The line records into the parent's note list; its current record takes the count.
    BYTE* p = HandLinesToParent(copy, hParent, cLines);
    if (p == nullptr)
        return MeasureFailed(hParent, hOpened);
    PutLineWord(p + kEngLineRecCountAt, fNoCount ? 0 : WORD(cLines));
    note.cLines = fNoCount ? 0 : WORD(cLines);
    if (hOpened != nullptr)
        EngReleaseDocument(hNote);
    return 1;
}
