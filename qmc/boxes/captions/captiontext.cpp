// captiontext.cpp: making, opening and saving the caption text of a box.
#include "boxes/captions/captiontext.h"

#include "boxes/edit/editcycle.h"
#include "boxes/model/boxlist.h"
#include "codes/stylelib.h"
#include "commands/subdocstate.h"
#include "core/qmexception.h"
#include "engine/comments.h"
#include "engine/engstate.h"
#include "engine/subdocopen.h"

namespace {

constexpr WORD kRedrawKeep = 0x80;
constexpr WORD kRedrawWindow = 4;

// The caption takes packet wId as its own text.
void TakeText(BOXCAPTIONATTR* pRec, WORD wId)
{
    pRec->wTextId = wId;
    pRec->bChange |= kBoxCaptionHasText;
    pRec->bPresence |= kBoxCaptionHasText;
    pRec->wSubMask |= kBoxCaptionGroupText;
}

bool HasText(const BOXCAPTIONATTR& rec)
{
    return (rec.bPresence & kBoxCaptionHasText) != 0 && rec.wTextId != 0;
}

}  // namespace

int BoxCaptionEditText(BOXCAPTIONATTR* pRec, BOXREF* /*pRef*/)
{
    PFXAREA* pArea = g_eng.pfx.pArea;
    if (!HasText(*pRec)) {
        const WORD wNew = EngNewEmptyTextPacket(pArea);
        if (wNew == 0)
            throw CQuillmarkException(1);
        TakeText(pRec, wNew);
        // The code names the new packet before its text is opened, so that leaving the text
        // saves into a packet the document keeps.
        BoxRewriteCurrentCode();
    } else if (g_eng.hDocCurrent != nullptr && g_eng.doc.wTextId == pRec->wTextId) {
        // The packet is the text the document shows now: the caption edits a copy of it.
        WORD wCopy = 0;
        if (StyRetrieveFromFile(pArea, nullptr, pRec->wTextId, pArea, kStyCopyWithin, FALSE, nullptr, &wCopy) != 0
            || wCopy == 0)
            throw CQuillmarkException(1);
        (void)deletePrefix(pArea, pRec->wTextId);
        TakeText(pRec, wCopy);
        BoxRewriteCurrentCode();
    }
    if (BoxCaptionOpenText(*pRec) == nullptr)
        return 0;
    CmdSyncSubdocState();
    g_eng.redraw.flags = WORD((g_eng.redraw.flags & kRedrawKeep) | kRedrawWindow);
    return 1;
}

DOCSTATE* BoxCaptionOpenText(const BOXCAPTIONATTR& rec)
{
    if (!HasText(rec))
        return nullptr;
    // FIXME: a new caption starts with style codes of its initial and number styles once the
    // style codes can be written from here.
    return EngSubDocOpenWithText(rec.wTextId, kBoxCaptionTextKind);
}

int BoxCaptionSaveText(const BOXCAPTIONATTR& rec)
{
    if (!HasText(rec))
        return 1;
    return EngSubDocCloseFor(rec.wTextId);
}
