// subdocmeasure.cpp: formatting the sub-document of a code in place and bringing its line
// records back into the document that holds the code.
#include "engine/textpackets.h"

#include "engine/codeat.h"
#include "engine/docselect.h"
#include "engine/doccreate.h"
#include "engine/listtable.h"
#include "engine/markers.h"
#include "engine/codewriter.h"
#include "engine/reformat.h"
#include "engine/subdocopen.h"
#include "engine/subdocs.h"
#include "format/fmtstate.h"
#include "format/subdocseams.h"
#include "platform/maker/wds/wds.h"

namespace {

void PutWord(BYTE* p, WORD w)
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
    return {g_fmt.lWidth, g_fmt.lWidthShown, g_fmt.xLineLeft, g_fmt.cText, g_fmt.cChars};
}
void PutPositionBack(const FMTPOSITION& p)
{
    g_fmt.lWidth = p.lWidth;
    g_fmt.lWidthShown = p.lWidthShown;
    g_fmt.xLineLeft = p.xLineLeft;
    g_fmt.cText = p.cText;
    g_fmt.cChars = p.cChars;
}

// The kind of sub-document a structure code holds.
WORD KindOfCode(BYTE bGroup, BYTE bSubgroup)
{
    if (bGroup == 0xD7)
        return bSubgroup == 0 ? WORD(kEngKindNote) : WORD(kEngKindNote2);
    if (bGroup == 0xD6)
        return bSubgroup == 6 ? WORD(kEngKindWatermark3) : WORD(bSubgroup + kEngKindHeaderFirst);
    return kEngKindBoxText;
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
    const WORD wKind = KindOfCode(v.bGroup, v.bSubgroup);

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
    FmtRunToEnd();
    DAMLIST& lines = g_eng.doc.aLists[kEngLineList];
    const DWORD cLines = lines.cRecords != 0 ? lines.cRecords - 1 : 0;
    if (lines.pCurrent != nullptr && lines.cbRecord > kEngLineRecCountAt + 1)
        PutWord(static_cast<BYTE*>(lines.pCurrent) + kEngLineRecCountAt, WORD(cLines));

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
    if (EngSelectDocument(hParent) == nullptr && g_eng.hDocCurrent != hParent)
        return MeasureFailed(hParent, hOpened);
    DAMLIST& dest = g_eng.doc.aLists[kEngLineList];
    if (EngDamEnsureBlock(&dest) == 0)
        return MeasureFailed(hParent, hOpened);
    const DWORD iDest = dest.iCurrent;
    if (copy.cRecords != 0 && DAMxfer(&copy, &dest, 0, iDest, cLines + 1))
        (void)_DAMxlock(&dest, iDest);
    if (auto* p = static_cast<BYTE*>(dest.pCurrent); p != nullptr && dest.cbRecord > kEngLineRecCountAt + 1) {
        PutWord(p + kEngLineRecCountAt, WORD(cLines));
        PutWord(p + kEngLineRecPacketAt, wId);
        PutWord(p + kEngLineRecWidthAt, WORD(g_fmt.lWidth));
        if (g_eng.fMeasureClearsWords)
            for (UINT at : kEngLineRecClearedAt)
                PutWord(p + at, 0);
    }
    g_eng.bSubDocState |= bStateBit;
    g_eng.bEditFlags |= kEngEditFlagRedisplay;
    if (hOpened != nullptr)
        EngReleaseDocument(hSub);
    return 1;
}
