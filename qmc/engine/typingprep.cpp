// typingprep.cpp: where typed text goes.
#include "engine/typingprep.h"

#include "engine/brackets.h"
#include "engine/codeinsert.h"
#include "engine/codeover.h"
#include "engine/codeprops.h"
#include "engine/codestepping.h"
#include "engine/codeat.h"
#include "engine/codes.h"
#include "engine/enghooks.h"
#include "engine/engstate.h"
#include "engine/markers.h"
#include "engine/predicates.h"
#include "engine/styleonoff.h"
#include "engine/textstore.h"

#include <algorithm>
#include <vector>

namespace {

constexpr BYTE kLeadBracket = 0xF1;
constexpr BYTE kLeadStyle = 0xDD;
constexpr WORD kCodeStyleStop = 0x02DD;   // the walk never passes this style code
constexpr BYTE kCodeHardPage = 0xC7;
constexpr BYTE kCodeHardColumn = 0xC9;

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

bool IsHardBreak(WORD wCode)
{
    return wCode == kCodeHardReturn || wCode == kCodeHardPage || wCode == kCodeHardColumn;
}

// The offset in front of the codes that close a style at its paragraph's end: the insertion point
// stands right behind a style's off code (0x05DD) and right before the hard break that ends the
// paragraph, as Enter leaves a heading or a list item it closes, and the style's off codes, as its
// packet holds them now, stand whole right before the off code. Its offset, else the cursor's.
// The cursor comes back.
DWORD ClosedParagraphStyleStart()
{
    const DWORD dwHere = EngTextCursorOffset();
    if (EngCodePeekBack() != kEngStyleOffCode || !IsHardBreak(EngCodePeek()) || EngTextStepBackRaw() == 0)
        return dwHere;
    const DWORD dwOffCode = EngTextCursorOffset();
    const WORD wId = EngListedIdAfterCursor();
    const std::vector<BYTE> offCodes = wId != 0 ? EngStyleOffCodes(wId) : std::vector<BYTE>{};
    DWORD dwStart = dwHere;
    if (wId != 0 && dwOffCode >= offCodes.size()) {
        EngTextMoveRawTo(dwOffCode - DWORD(offCodes.size()));
        if (offCodes.empty()
            || (EngTextEnsure(DWORD(offCodes.size())) == 0
                && std::equal(offCodes.begin(), offCodes.end(), g_eng.pText->pGapEnd)))
            dwStart = dwOffCode - DWORD(offCodes.size());
    }
    EngTextMoveRawTo(dwHere);
    return dwStart;
}

// Text typed at the end of a paragraph whose style was closed there goes in front of the
// style's closing codes, inside the style, as the paragraph's own text: the insertion point
// steps back over them with formatting, so the running state at it is the style's again (a
// heading's bold and size on). Behind them the text would take the next paragraph's look.
bool BackIntoClosedParagraphStyle()
{
    const DWORD dwStart = ClosedParagraphStyleStart();
    if (dwStart == EngTextCursorOffset())
        return false;
    while (EngTextCursorOffset() > dwStart && EngCodeRetreat() != 0) {
    }
    // A step back that took more than one code leaves the insertion point no further back.
    while (EngTextCursorOffset() < dwStart && EngCodeAdvance() != 0) {
    }
    return true;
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
    if (BackIntoClosedParagraphStyle())
        fMoved = true;
    if (fMoved)
        (void)EngLineSettle();
    return 0;
}
