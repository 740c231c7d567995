// typingprep.cpp: where typed text goes.
#include "engine/typingprep.h"

#include "engine/brackets.h"
#include "engine/codeinsert.h"
#include "engine/codeover.h"
#include "engine/codeprops.h"
#include "engine/codestepping.h"
#include "engine/codes.h"
#include "engine/engstate.h"
#include "engine/markers.h"
#include "engine/predicates.h"
#include "engine/textstore.h"

namespace {

constexpr BYTE kLeadBracket = 0xF1;
constexpr BYTE kLeadStyle = 0xDD;
constexpr WORD kCodeStyleStop = 0x02DD;   // the walk never passes this style code

// How the walk treats the code after the insertion point.
enum class Step { Pass, StayBefore, BackToStart };

Step Judge(WORD wCode)
{
    if (g_eng.bAtEnd || wCode == 0)
        return Step::BackToStart;
    if (wCode == kCodeStyleStop)
        return Step::BackToStart;
    if (EngTypedTextFollows(wCode) == 0)
        return Step::StayBefore;
    if (BYTE(wCode) != kLeadBracket && EngCodeAllowedHere(BYTE(wCode), BYTE(wCode >> 8)) == 0)
        return Step::BackToStart;
    return Step::Pass;
}

}  // namespace

int EngTypedTextFollows(WORD wCode)
{
    const BYTE bLead = BYTE(wCode);
    if (bLead == kLeadBracket)
        return BYTE(wCode >> 8) == kEngBrClose ? 1 : 0;
    // The formatter keeps its own setting codes (margins, indents, columns, outline definitions)
    // at the start of their line by breaking before them; a style has no such keeper.
    return bLead == kLeadStyle && EngCodeLevel(wCode) > kLevelCursor ? 1 : 0;
}

int EngPrepareTyping()
{
    if (g_eng.cNestCounter != 0)
        return 1;
    if (g_eng.pText == nullptr)
        return 0;
    // Where the walk returns to: the start, or behind the last closing bracket passed, since text
    // put back before that bracket would stand inside the hidden run.
    BYTE hStart = EngMarkHere();
    bool fMoved = false;
    for (;;) {
        const WORD w = EngCodePeek();
        const Step step = Judge(w);
        if (step == Step::BackToStart) {
            EngMarkReturn(hStart);
            return 0;
        }
        if (step == Step::StayBefore)
            break;
        if (BYTE(w) == kLeadBracket) {
            // The bracket stays in place; markers at it move behind it with the cursor.
            BYTE bKind = 0;
            WORD wSerial = 0;
            if (!EngBracketAfter(&bKind, &wSerial))
                break;
            // Past a kept run's closing bracket the text typed is no kept text: the run depth
            // moves as the formatter's step over the bracket would move it (passed raw and left
            // as it was, the layout would take every code typed there for deleted text).
            EngKeptDepthStep(bKind, true);
            EngPassBracket();
            EngMarkFree(hStart);
            hStart = EngMarkHere();
        } else {
            EngStepCodeForward(w);
        }
        fMoved = true;
    }
    EngMarkFree(hStart);
    if (fMoved)
        (void)EngLineSettle();
    return 0;
}
