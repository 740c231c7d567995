// codestepping.cpp: code steps that keep paired regions right, and the steps to the next text.
#include "engine/codestepping.h"

#include "engine/enghooks.h"
#include "engine/edtstaterec.h"
#include "engine/engstate.h"
#include "engine/pairregion.h"
#include "engine/predicates.h"
#include "engine/reformat.h"
#include "engine/textstore.h"

namespace {

constexpr WORD kWordTableRow = 0x2AD4;
constexpr BYTE kEditStateInLink = 0x04;

// Whether the code ends an adjusted region (see EngStepCodeForward).
bool EndsAdjustedRegion(WORD wCode)
{
    const BYTE bLead = BYTE(wCode & 0xFF);
    // The lead byte is compared too, because the numeric range alone also takes in words of other
    // groups, such as 0x0FD5.
    const bool bDA = bLead == 0xDA && wCode >= 0x0EDA && wCode <= 0x11DA;
    if (g_edt.cAdjust > 0 && (bLead == 0xD5 || bDA))
        return true;
    const BYTE bContext = g_eng.pfx.bEditContext;
    if (bContext == 1 && (wCode == 0x0EDA || wCode == 0x0FDA))
        return true;
    return bContext == 2 && (wCode == 0x10DA || wCode == 0x11DA);
}

// A code the scans to text pass: no character and no table break, and not 0x2AD4.
bool PassedToText(int iWhere, WORD wCode)
{
    return wCode != kWordTableRow && EngCodeToChar(iWhere, wCode) == 0 && EngIsNotTableBreak(wCode) != 0;
}

void StepOverMark()
{
    // Nothing can be peeked at the end of the text. The direction bit is cleared only when a mark
    // was really stepped over; otherwise it keeps the state the caller left.
    if (EngTextCursorAtEnd())
        return;
    const WORD wCode = EngCodePeek();
    if (EngIsNotDDMark(wCode) != 0)
        return;
    EngStepCodeForward(wCode);
    (void)EngDirtyClear();
}

}  // namespace

void EngStepCodeForward(WORD wCode)
{
    (void)EngCodeAdvance();
    // The decision rests on the word the caller read before the step, as the cursor has already
    // passed the code here.
    if (EndsAdjustedRegion(wCode))
        (void)EngDirtyClear();
}

void EngStepCodeBack(WORD wCode)
{
    (void)EngCodeRetreat();
    if (EndsAdjustedRegion(wCode))
        (void)EngDirtySet();
}

WORD FmtSkipToText()
{
    WORD wCode = 0;
    while (!EngTextCursorAtEnd()) {
        wCode = EngCodePeek();
        if (!PassedToText(kEngAfterCursor, wCode))
            break;
        EngStepCodeForward(wCode);
        // Forgets the code just passed, so that running into the end answers 0 and not the last
        // code skipped.
        wCode = 0;
    }
    // The depth is read after the scan because the codes passed may have changed it. This also has
    // to come before the mark step, which may clear the bit again.
    if (g_eng.wPairDepth != 0)
        (void)EngDirtySet();
    StepOverMark();
    if ((g_eng.bEditState & kEditStateInLink) != 0)
        (void)EngCallHook(g_engHooks.pfnFindCodeBack, 1, WORD(0x04DD));
    return wCode;
}

WORD FmtSkipToTextBack()
{
    WORD wCode = 0;
    while (EngTextCursorOffset() > 0) {
        wCode = EngCodePeekBack();
        if (!PassedToText(kEngBeforeCursor, wCode))
            break;
        EngStepCodeBack(wCode);
        wCode = 0;
    }
    if (g_eng.wPairDepth != 0)
        (void)EngDirtyClear();
    // Here the search runs before the mark step, so the mark is looked for where the search left
    // the cursor. The answer is still the code at which the scan stopped.
    if ((g_eng.bEditState & kEditStateInLink) != 0) {
        (void)EngCallHook(g_engHooks.pfnFindCodeForward, 1, WORD(0x07DD));
        StepOverMark();
    }
    return wCode;
}

int EngLineSettle()
{
    if ((g_eng.doc.bFmtFlags & kEngFmtMovedRaw) != 0)
        EngReformatLine();
    // Read only after the reformat, so that the answer reflects the line as it now stands.
    return g_eng.wLineValid != 0 ? 1 : 0;
}
