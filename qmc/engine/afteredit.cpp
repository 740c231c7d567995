// afteredit.cpp: the update after an edit: the deletion brackets and the revision pair that
// stand around what the edit changed.
#include "engine/afteredit.h"

#include "engine/brackets.h"
#include "engine/deletion.h"
#include "engine/delseams.h"
#include "engine/enghooks.h"
#include "engine/proofcodes.h"
#include "engine/engstate.h"
#include "engine/markers.h"
#include "engine/revmarks.h"
#include "engine/textstore.h"

namespace {

// The selection kind: the low three bits of the selection word's high byte.
constexpr WORD kSelKindMask = 0x0700;

// Puts bit 0x01 of the selection-mode byte back as it was on entry, on every way out.
class SelModeRestore {
public:
    SelModeRestore() : m_bSaved(BYTE(g_eng.doc.bSelMode & kEngSelModeBracket)) {}
    ~SelModeRestore() { g_eng.doc.bSelMode = BYTE((g_eng.doc.bSelMode & ~kEngSelModeBracket) | m_bSaved); }
    SelModeRestore(const SelModeRestore&) = delete;
    SelModeRestore& operator=(const SelModeRestore&) = delete;

private:
    BYTE m_bSaved;
};

// A revision pair is open (its start written, its end not yet).
bool PairOpen()
{
    return g_eng.wRevisionAuthor != 0 && g_eng.wRevisionAuthor != kEngNoRevisionAuthor;
}

// The code after the cursor is the closing bracket (kind 3) of the step wSerial: the cursor
// stands inside that step's present text.
bool ClosingBracketOfStepFollows(WORD wSerial)
{
    BYTE bKind = 0;
    WORD wHere = 0;
    return EngBracketAfter(&bKind, &wHere) && bKind == kEngBrMarkClose && wHere == wSerial;
}

// Whether the command running in an update batch has an undo step of its own: its change is due
// to open one (the flush will), or the batch has opened one already.
bool BatchCommandOwnsStep()
{
    if ((g_eng.wChangeGroup & (kEngChangeGroupKeep | kEngChangeGroupOwnBrackets)) != kEngChangeGroupOwnBrackets)
        return false;
    if (g_eng.fDocChanged != 0 && g_eng.wUpdateSuspend == 0)
        return true;
    const DOCSTATE& d = g_eng.doc;
    return g_eng.hBatchDoc != nullptr && g_eng.hBatchDoc == g_eng.hDocCurrent && d.wSerial != g_eng.wBatchSerial &&
           d.wSerial > d.wOpenSerial;
}

}  // namespace

void EngAfterEditUpdate()
{
    // Step 1: bracket mode is review without a selection.
    SelModeRestore restore;
    DOCSTATE& d = g_eng.doc;
    const bool bBracketMode = (d.bSelMode & kEngSelModeReview) != 0 && (d.wSelection & kSelKindMask) == 0;
    d.bSelMode = BYTE(bBracketMode ? d.bSelMode | kEngSelModeBracket : d.bSelMode & ~kEngSelModeBracket);
    // Step 2: inside a batch only the outermost one marks the word. An edit of a command with a
    // step of its own is bracketed where it lands, as outside a batch, wherever that is: in the
    // present text of the step before it (the underline button's codes around words just
    // typed, a list's codes at the start of the paragraph typed just before) it would join that
    // step, and one Undo would take the command and the typing at once; beside another step's
    // brackets, Undo would take back the codes on one side of the selection and leave the rest.
    if (g_eng.cUpdateBatch != 0 && !BatchCommandOwnsStep()) {
        if (g_eng.cUpdateBatch == 1 && g_eng.cRefreshHold == 0)
            (void)EngProofMarkEdit();
        return;
    }
    EngBracketEditHere();
}

void EngBracketEditHere()
{
    // Step 1 again: a caller inside a batch comes here directly.
    SelModeRestore restore;
    DOCSTATE& d = g_eng.doc;
    const bool bBracketMode = (d.bSelMode & kEngSelModeReview) != 0 && (d.wSelection & kSelKindMask) == 0;
    d.bSelMode = BYTE(bBracketMode ? d.bSelMode | kEngSelModeBracket : d.bSelMode & ~kEngSelModeBracket);
    // Step 3.
    if (g_engHooks.pfnFlushDocumentChanged != nullptr)
        (void)g_engHooks.pfnFlushDocumentChanged();
    const WORD wAuthor = g_eng.wAuthor;
    const bool bRevisions = (g_eng.bEditMode & kEngEditModeRevisions) != 0;
    const bool bOwnsPair = bRevisions && PairOpen() && g_eng.wRevisionAuthor == wAuthor;
    // Step 4: nothing to bracket; in bracket mode the author's pair goes around the cursor.
    if (d.wSerial <= d.wOpenSerial) {
        if (bBracketMode && !bOwnsPair) {
            EngWriteRevisionStart(wAuthor);
            EngWriteRevisionEnd(wAuthor);
            EngCodeRetreat();
        }
        return;
    }
    // Step 5: pass the kind-3 brackets after the cursor. A step that leaves the cursor where it
    // was ends the loop (in bracket mode nothing is stepped over at all).
    for (;;) {
        BYTE bKind = 0;
        WORD wSerial = 0;
        if (d.wOpenSerial == 0 || !EngBracketAfter(&bKind, &wSerial) || bKind != kEngBrMarkClose)
            break;
        const DWORD dwBefore = EngTextCursorOffset();
        if (!bBracketMode)
            (void)EngStepOverBracket();
        if (EngTextCursorOffset() == dwBefore)
            break;
    }
    // Step 6: another author's open pair is closed here and opened again after the edit.
    bool bReopenPair = false;
    const WORD wPairAuthor = g_eng.wRevisionAuthor;
    if ((d.bSelMode & kEngSelModeReview) != 0 && bRevisions && PairOpen() &&
        (wPairAuthor != wAuthor || !bBracketMode)) {
        EngWriteRevisionEnd(wPairAuthor);
        bReopenPair = true;
    }
    // Step 7. Right after the closing bracket of this edit's step, the edit joins that bracket:
    // the cursor steps back over the closing bracket, so what is written next lands inside it.
    // Removing the closing bracket instead would leave its opening one unpaired, and undoing the
    // step would then hide everything after it.
    // The typed-text inserter leaves the cursor where the edit put it, just before that closing
    // bracket: the next character of the step lands inside the bracket already, and a new pair
    // around each character would only nest brackets.
    // Inside the step's own present text the edit is the step's already: a second pair there
    // would nest the step's brackets in themselves, and Undo, turning both pairs into kept runs,
    // would leave a run of the step inside its own run (what follows it hidden on the screen).
    const WORD wOpen = d.wOpenSerial;
    if (wOpen == 0) {
        if (!bBracketMode && (ClosingBracketOfStepFollows(d.wSerial) || EngInsideStepsPresentRun(d.wSerial)))
            return;
        if (EngTakeBackBracket(kEngBrMarkClose, d.wSerial, /*fRemove=*/0) != 0)
            return;
    } else {
        EngWriteBracketChecked(kEngBrMarkClose, wOpen);
    }
    // Steps 8 to 10: kind 2, the marker (inside the author's pair in bracket mode), kind 3.
    EngWriteBracket(kEngBrMarkOpen);
    const bool bPair = bBracketMode && !bOwnsPair;
    if (bPair)
        EngWriteRevisionStart(wAuthor);
    const BYTE hMark = EngMarkSave();
    if (bPair)
        EngWriteRevisionEnd(wAuthor);
    EngWriteBracket(kEngBrMarkClose);
    // Step 11, with the display's after-edit bit raised.
    const BYTE bDisplay = g_eng.bDisplayBits;
    g_eng.bDisplayBits |= kEngDisplayAfterEdit;
    if (wOpen != 0)
        EngWriteBracketChecked(kEngBrMarkOpen, wOpen);
    (void)EngProofMarkEdit();
    if (bReopenPair)
        EngWriteRevisionStart(wPairAuthor);
    // Step 12.
    g_eng.bDisplayBits = bDisplay;
    EngMarkReturn(hMark);
}
