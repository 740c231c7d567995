// hiddentext.cpp: the hidden-text commands.
#include "boxes/hidden/hiddentext.h"

#include "boxes/apphooks.h"
#include "commands/cmdframe.h"
#include "core/token.h"
#include "engine/redrawflags.h"
#include "engine/engstate.h"
#include "engine/insertion.h"
#include "engine/markers.h"
#include "engine/notices.h"
#include "engine/reformat.h"
#include "engine/windowglue.h"

namespace {

// Marks text hidden by inserting an on or off code, and switches whether hidden text is laid out
// at all. HiddenText goes through the engine's selection and code insertion, while
// HiddenTextShowAll changes two bits of the document state and requests a reformat, with the
// cursor's place marked before and returned to after.
constexpr UINT kVarFrame = 7;   // size argument = body (flags byte first) + 7

LONG StateParam(const CQMToken& tok)
{
    return tok.HasParam(0) ? tok.ParamValue(0) : 0;
}

// The whole document is laid out again from the cursor's view and the window redrawn.
void FullReformatAndRedraw()
{
    const BYTE hHere = EngMarkHere();
    g_eng.doc.bFmtFlags |= kEngFmtReformat;
    DspRequestWholeRedraw(&g_eng.redraw.flags);
    EngMarkReturn(hHere);
    EngFinishEdit();
}

} // namespace

int HiddenText(CQMToken* pToken)
{
    const BYTE bSubgroup = StateParam(*pToken) != 0 ? kHiddenTextOn : kHiddenTextOff;
    (void)EngSelectStart(0, 0);
    // The body is two bytes, flags then data, so the size passed below is 2 + 7 = 9.
    BYTE abBody[2] = {0, kHiddenTextData};
    if (EngInsertCode(kHiddenTextGroup, bSubgroup, sizeof abBody + kVarFrame, abBody, nullptr, nullptr) != 0)
        (void)EngQueueNoticeCode(kEngNoticeNoMemory);
    BoxEndModalState();
    if (g_eng.selBracket.fEndPending != 0) {
        CQMToken empty(0);
        CmdEndCommand(&empty);
    }
    return 0;
}

bool BoxHiddenTextShown()
{
    return (g_eng.doc.bViewFlags & kHiddenViewOff) == 0;
}

int HiddenTextShowAll(CQMToken* pToken)
{
    const bool bShow = StateParam(*pToken) != 0;
    if (bShow == BoxHiddenTextShown())
        return 0;
    // The two bits are opposites and must change together: showing clears 0x02 in bViewFlags and
    // sets 0x02 in bDisplay. Both are set before the reformat is requested.
    if (bShow) {
        g_eng.doc.bViewFlags &= BYTE(~kHiddenViewOff);
        g_eng.doc.bDisplay |= kHiddenDisplayShown;
    } else {
        g_eng.doc.bViewFlags |= kHiddenViewOff;
        g_eng.doc.bDisplay &= BYTE(~kHiddenDisplayShown);
    }
    FullReformatAndRedraw();
    return 0;
}
