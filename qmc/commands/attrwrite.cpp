// attrwrite.cpp: the editing layer's attribute writer.
#include "commands/attrwrite.h"

#include "commands/attributes.h"
#include "commands/seams.h"
#include "engine/brackets.h"
#include "engine/codeat.h"
#include "engine/codes.h"
#include "engine/codewriter.h"
#include "engine/engstate.h"
#include "engine/markers.h"
#include "engine/textstore.h"
#include "format/fmtstate.h"

namespace {

// Walks the run of attribute codes right after the cursor, raw, and hands each code's lead byte
// and attribute to fn until it answers false; the cursor comes back. The marks an undo step puts
// around the codes it writes are passed: with a step open, every code of the run stands between
// such marks. A run of deleted codes ends the run. The way back is a raw seek: stepping the
// formatter back over codes it never took in would take their effect out of the mask.
template <typename FN>
void ForEachAttrCodeAhead(FN fn)
{
    const BYTE hBack = EngMarkSave();
    for (;;) {
        ENGCODEAT c;
        if (!EngCodeAtCursor(&c))
            break;
        BYTE bKind = 0;
        WORD wStep = 0;
        if (EngBracketAfter(&bKind, &wStep)) {
            if ((bKind & kEngBrMarkBit) == 0 || EngTextMoveForward(kEngBracketSize) != 0)
                break;
            continue;
        }
        if (c.bLead != kCodeAttrOn && c.bLead != kCodeAttrOff)
            break;
        if (!fn(c.bLead, BYTE(c.bSubgroup & 0x3F)))
            break;
        if (EngTextMoveForward(c.cbSize == 0 ? 1 : c.cbSize) != 0)
            break;
    }
    EngMarkSeekFree(hBack);
}

}  // namespace

// The formatter's mask gives an attribute's state at the cursor; the codes an edit writes go
// in after the cursor, which stays before them, so the run of attribute codes right after the
// cursor has the last word: without it a command writing several codes in a row would judge
// each against the state before all of them and write the same code again.
bool EdtAttrOnAhead(BYTE bAttr, bool bOnAtCursor)
{
    bool bOn = bOnAtCursor;
    ForEachAttrCodeAhead([&](BYTE bLead, BYTE bCodeAttr) {
        if (bCodeAttr == bAttr)
            bOn = bLead == kCodeAttrOn;
        return true;
    });
    return bOn;
}

bool EdtAttrCodeBehindOthers(BYTE bCode, BYTE bAttr)
{
    bool bBehind = false;
    bool bFound = false;
    ForEachAttrCodeAhead([&](BYTE bLead, BYTE bCodeAttr) {
        if (bCodeAttr == bAttr) {
            bFound = bLead == bCode;
            return false;
        }
        bBehind = true;
        return true;
    });
    return bFound && bBehind;
}

int EdtApplyAttrCode(BYTE bCode, BYTE bAttribute, BYTE hMark)
{
    const BYTE bAttr = bAttribute & 0x3F;
    const bool bOn = EdtAttrOnAhead(bAttr, bAttr < 16 && (g_fmt.wAttrMask & (1u << bAttr)) != 0);
    if ((bCode == kCodeAttrOn) == bOn || g_edtSeams.fAttrWriteRefused)
        return 0;
    // The opposite code right before the insertion point (the skippable codes and other
    // attributes' codes passed) is taken out instead: the two would only cancel.
    if (EdtCancelAttrCode(bCode, bAttr, TRUE) == 0)
        return 1;
    const BYTE bMode = g_eng.bEditMode;
    if ((bMode & kEngEditModeRevisions) != 0)
        g_eng.bEditMode |= kEngEditModeReview;
    const int nFailed = EngWriteCodeImageAtMark(bCode, 0, 0, &bAttribute, hMark);
    g_eng.bEditMode = bMode;
    return nFailed == 0 ? 1 : 0;
}
