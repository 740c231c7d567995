// outlinerange.cpp: an outline definition applied over the paragraphs of a range (OutlineApply
// over a selection).
#include "commands/outlinerange.h"

#include "cmdnumbers.h"
#include "commands/cmdframe.h"
#include "commands/selection.h"
#include "core/token.h"
#include "engine/engstate.h"
#include "engine/markers.h"
#include "commands/outlineapply.h"
#include "engine/paragraphs.h"
#include "engine/textstore.h"
#include "format/codestep.h"
#include "format/markgoto.h"

namespace {

constexpr int kMarkAfterCursor = 4;   // EngMarkCompare: the marker lies after the cursor

// A marker in use in the current text.
bool MarkInUse(BYTE h)
{
    return EngMarkSlot(h) != nullptr && EngMarkCompare(h) != 0;
}

// Numbers the paragraph whose start the cursor stands at; the cursor comes back to that start,
// whatever the numbering put in.
void NumberParagraphHere()
{
    const BYTE hStart = EngMarkSaveBefore();
    CQMToken number(kCmdOutlineParagraphNumber);
    (void)number.Send();
    EngMarkReturn(hStart);
}

// From a paragraph's start to the start of the next one: false at the end of the text.
bool NextParagraph()
{
    EdtParagraphBoundary(1);
    if (EngTextCursorAtEnd())
        return false;
    return FmtCodeAdvance() != 0;   // over the break that ends the paragraph
}

}   // namespace

void EdtApplyStyleBetweenMarks(CQMToken* pToken, BYTE hFirst, BYTE hLast, int nFlag)
{
    if (pToken == nullptr || g_eng.pText == nullptr || !MarkInUse(hFirst) || !MarkInUse(hLast))
        return;
    // The definition governs from the start of the range's first paragraph.
    EngMarkGoto(hFirst);
    EngParagraphBack(0, 1);
    const BYTE hParagraph = EngMarkSaveBefore();
    EngSendOutlineStyleSelect(pToken);
    EngMarkReturn(hParagraph);
    if (nFlag == 0) {
        // Every paragraph of the range is numbered; a range that ends right at a paragraph's
        // start leaves that paragraph out, as its selection did not take it in.
        do {
            NumberParagraphHere();
        } while (NextParagraph() && EngMarkCompare(hLast) == kMarkAfterCursor);
    }
    CQMToken off(kCmdSelectOff);
    CmdEndCommand(&off);
    EngMarkGoto(hFirst);
}
