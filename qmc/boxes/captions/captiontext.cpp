// captiontext.cpp: making, opening and saving the caption text of a box.
#include "boxes/captions/captiontext.h"

#include "boxes/content/measureseams.h"
#include "boxes/edit/editcycle.h"
#include "boxes/model/boxlist.h"
#include "codes/stylelib.h"
#include "commands/subdocstate.h"
#include "core/qmexception.h"
#include "engine/comments.h"
#include "engine/engstate.h"
#include "engine/styleonoff.h"
#include "engine/subdocopen.h"
#include "engine/deletion.h"
#include "engine/textstore.h"
#include "boxes/families/families.h"

#include <algorithm>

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

// The predefined styles a new caption text starts with.
constexpr LONG kStyleCaptionText = 35;
constexpr LONG kStyleCaptionNumber = 18;

// Writes the on code of predefined style lNumber at the cursor, which passes it, so that the next
// code follows it; nothing when the style cannot be had.
void InsertStyleCode(LONG lNumber)
{
    const WORD wId = BoxCaptionStyleId(lNumber, nullptr);
    if (wId != 0)
        (void)EngStyleOnOff(wId, kEngStyleOn, kEngStyleNoLevel, 1);
}

bool HasText(const BOXCAPTIONATTR& rec)
{
    return (rec.bPresence & kBoxCaptionHasText) != 0 && rec.wTextId != 0;
}

// Codes a caption's text leads with, which the cursor passes as the text opens so that what is
// typed stands after them: a system style's state pair (its on code, then everything up to and
// past its off code), the on codes of the caption's styles, and the single-byte codes
// 0x92-0xAD.
constexpr WORD kCodeStatePairOn = 0x0ADD;
constexpr WORD kCodeStatePairOff = 0x0BDD;
constexpr WORD kCodeSingleFirst = 0x92;
constexpr WORD kCodeSingleLast = 0xAD;

void PassLeadingCodes()
{
    if (EngCodePeek() == kCodeStatePairOn) {
        while (!EngTextCursorAtEnd()) {
            const WORD w = EngCodePeek();
            if (EngTextSkipCode() == 0 || w == kCodeStatePairOff)
                return;
        }
        return;
    }
    while (!EngTextCursorAtEnd()) {
        const WORD w = EngCodePeek();
        if (w != kEngStyleOnCode && (w < kCodeSingleFirst || w > kCodeSingleLast))
            return;
        if (EngTextSkipCode() == 0)
            return;
    }
}

}  // namespace

int BoxCaptionEditText(BOXCAPTIONATTR* pRec, BOXREF* /*pRef*/)
{
    PFXAREA* pArea = g_eng.pfx.pArea;
    const BOOL fNew = HasText(*pRec) ? FALSE : TRUE;
    if (fNew) {
        const WORD wNew = EngNewEmptyTextPacket(pArea);
        if (wNew == 0)
            throw CQuillmarkException(1);
        TakeText(pRec, wNew);
        // The code names the new packet before its text is opened, so that leaving the text
        // saves into a packet the document keeps.
        BoxRewriteCurrentCode();
    } else if (PfxSetCurrentLookup(pRec->wTextId) != 0) {
        // The caption's text is open already (the user may be in it): it is made current as it
        // stands, neither copied nor loaded again over what was typed.
        return 1;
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
    if (BoxCaptionOpenText(*pRec, fNew) == nullptr)
        return 0;
    CmdSyncSubdocState();
    PassLeadingCodes();
    g_eng.redraw.flags = WORD((g_eng.redraw.flags & kRedrawKeep) | kRedrawWindow);
    return 1;
}

DOCSTATE* BoxCaptionOpenText(const BOXCAPTIONATTR& rec, BOOL fNew)
{
    if (!HasText(rec))
        return nullptr;
    DOCSTATE* hText = EngSubDocOpenWithText(rec.wTextId, kBoxCaptionTextKind);
    if (hText == nullptr || !fNew)
        return hText;
    // The new text is empty: its style codes open it, the caption style first.
    if ((rec.bPresence & kBoxCaptionHasInitial) != 0)
        InsertStyleCode(kStyleCaptionText);
    if ((rec.bPresence & kBoxCaptionHasNumber) != 0)
        InsertStyleCode(kStyleCaptionNumber);
    return hText;
}

int BoxCaptionSaveText(const BOXCAPTIONATTR& rec)
{
    if (!HasText(rec))
        return 1;
    return EngSubDocCloseFor(rec.wTextId);
}

void BoxCaptionFormat(BOXATTRS* pAttrs, WORD* pwWidth, WORD* pwHeight, WORD* pwDepth)
{
    BOXCAPTIONATTR& cap = pAttrs->caption;
    if (!HasText(cap)) {
        *pwWidth = *pwHeight = *pwDepth = 0;
        return;
    }
    // A caption is never laid out narrower than two of the narrowest columns the document keeps.
    const WORD wLeast = WORD(std::min<LONG>(2L * g_eng.doc.wMinSpacing, 0xFFFF));
    const WORD wWidth = std::max(*pwWidth, wLeast);
    cap.wReqWidth = wWidth;
    cap.wReqExtra = *pwHeight;
    LONG lWidest = 0;
    LONG lHeight = 0;
    if (BoxMeasureTextPacket(cap.wTextId, wWidth, &lWidest, &lHeight)) {
        cap.wFmtWidth = WORD(std::clamp<LONG>(lWidest, wLeast, 0xFFFF));
        cap.wFmtHeight = WORD(std::clamp<LONG>(lHeight, 1, 0xFFFF));
        // The lines' extent holds the last line's descent: no depth is kept beyond it.
        cap.wFmtDepth = 0;
    }
    // A caption whose text cannot be read now keeps the measures it was last formatted to.
    *pwWidth = std::max(cap.wFmtWidth, wLeast);
    *pwHeight = cap.wFmtHeight;
    *pwDepth = cap.wFmtDepth;
}
