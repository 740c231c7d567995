// enginelink.h: the editing commands' side of the engine's hooks record (engine/enghooks.h).
#pragma once

#include "codes/outlinecmds.h"
#include "commands/outlinecmds.h"
#include "commands/attrwrite.h"
#include "commands/autoformat.h"
#include "commands/cellrange.h"
#include "commands/charmapping.h"
#include "commands/cmdframe.h"
#include "commands/cmdseams.h"
#include "commands/commentseams.h"
#include "commands/counters.h"
#include "commands/delaycodes.h"
#include "commands/dragseams.h"
#include "commands/fmtseams.h"
#include "commands/highlight.h"
#include "commands/history.h"
#include "commands/importseams.h"
#include "commands/insseams.h"
#include "commands/moves.h"
#include "commands/objectseams.h"
#include "commands/outlineseams.h"
#include "commands/proofseams.h"
#include "commands/seams.h"
#include "commands/selection.h"
#include "commands/selhighlight.h"
#include "commands/stylecontent.h"
#include "commands/stylefind.h"
#include "commands/stylerefreshedit.h"
#include "commands/subdocstate.h"
#include "commands/typing.h"
#include "commands/typingseams.h"
#include "commands/undo.h"
#include "commands/updateseams.h"
#include "engine/enghooks.h"
#include "reference/reviewseams.h"
#include "tables/doctablestate.h"
#include "tables/tblkeys.h"

// The selection a movement command opens: word mode with the word anchor, extent 0.
inline void EdtSelectForMove()
{
    (void)EdtSelectOn(/*nCommand=*/3, kSelWord, /*lExtent=*/0, kSelOptExtent | kSelOptWordAnchor);
}

// Fills the editing layer's slots of g_engHooks: the typing step (EdtTypeTokenTexts) that the
// engine's typing routine runs, the anchor and selection that a movement command's selection
// opens with, the editing layer's bookkeeping that the engine's edits run midway (undo
// levels, redraw requests, change records, review and proofing steps), and the state and steps
// its insertion, loading, counters, style refresh and comments ask of the editing layer. Start-up runs it before
// any edit; again, it changes nothing.
inline void EdtConnectEngine()
{
    // Only addresses are stored here: nothing is called, allocated or read, so the assignments may
    // stand in any order, and a second run stores the same addresses again. If other code has put
    // a different routine in one of these slots, a later run puts this one back. A slot not named
    // in this function keeps the value it had.
    g_engHooks.pfnTypeTexts = EdtTypeTokenTexts;
    g_engHooks.pfnSelectionAnchor = EdtSelectionAnchor;
    // The wrapper above goes in rather than EdtSelectOn itself, because it fixes the arguments:
    // command 3, word mode, extent 0 and the word anchor. The engine can then open the selection
    // without knowing those constants. ClipSelectedBox calls EdtSelectOn directly, since it needs
    // character mode and plain options instead.
    g_engHooks.pfnSelectForMove = EdtSelectForMove;
    g_engHooks.pfnOutlineDrag = StyOutlineDrag;
    // The slot and its routine have different names here, so a search for one finds the other only
    // through this line. The routine also carries the Eng prefix: a slot may hold a routine from
    // outside the Edt family, as the Sty, Ref, Tbl, Cmd and Fmt ones in this list show.
    g_engHooks.pfnDeleteDocumentKeys = EngKeyIndexDeleteDocument;
    g_engHooks.pfnReviewBracketCheck = RefReviewBracketCheck;
    g_engHooks.pfnDocumentTableState = TblDocumentTableState;
    g_engHooks.pfnSubDocPageExtent = EdtSubDocPageExtent;
    g_engHooks.pfnDropUndoLevel = EdtDropUndoLevel;
    g_engHooks.pfnDropEmptyUndoPair = EdtDropEmptyUndoPair;
    g_engHooks.pfnRedrawForCode = EdtRedrawForCode;
    g_engHooks.pfnChangeRecordFree = EdtChangeRecordFree;
    g_engHooks.pfnTruncateHistory = EdtTruncateHistory;
    g_engHooks.pfnDelayCodesLeave = EdtDelayCodesLeave;
    g_engHooks.pfnFindStyleCodeBackward = EdtFindStyleCodeBackward;
    g_engHooks.pfnRefreshAfterChange = CmdRefreshAfterChange;
    g_engHooks.pfnReviewHook = RefReviewHook;
    g_engHooks.pfnRequestLineRedraw = EdtRequestLineRedraw;
    g_engHooks.pfnSyncSubdocState = CmdSyncSubdocState;
    g_engHooks.pfnMoveByChars = EdtMoveByChars;
    g_engHooks.pfnAutoCorrectOn = EdtAutoCorrectOn;
    // This slot and the one before differ only by "On" in their names. Where two such routines
    // share a signature, the compiler accepts them swapped, so match the names by eye when editing
    // lines like these.
    g_engHooks.pfnAutoCorrect = EdtAutoCorrect;
    g_engHooks.pfnOutlineMode = EdtOutlineMode;
    g_engHooks.pfnCode34D4Switch = EdtCode34D4Switch;
    g_engHooks.pfnAttrOnAhead = EdtAttrOnAhead;
    g_engHooks.pfnRetakeSelectionPlaces = EdtRetakeSelectionPlaces;
    g_engHooks.pfnApplyAttrCode = EdtApplyAttrCode;
    g_engHooks.pfnHighlightValueOption = EdtHighlightValueOption;
    g_engHooks.pfnHighlightCurrentValue = EdtHighlightCurrentValue;
    g_engHooks.pfnResetPagePosition = EdtResetPagePosition;
    g_engHooks.pfnLineStepBack = EdtLineStepBack;
    g_engHooks.pfnMarkSelectionRedraw = EdtMarkSelectionRedraw;
    g_engHooks.pfnMoveAlongLine = EdtMoveAlongLine;
    g_engHooks.pfnNextLineAtX = EdtNextLineAtX;
    g_engHooks.pfnPrepareRectangle = EdtPrepareRectangle;
    g_engHooks.pfnSnapshotCursorState = EdtSnapshotCursorState;
    g_engHooks.pfnBlockPositions = EdtBlockPositions;
    g_engHooks.pfnGotoSelectionStart = EdtGotoSelectionStart;
    g_engHooks.pfnPutCodeInStyle = EdtPutCodeInStyle;
    g_engHooks.pfnConvertAreaText = EdtConvertAreaText;
    g_engHooks.pfnAcceptImportedNames = EdtAcceptImportedNames;
    g_engHooks.pfnResetAfterLoad = EdtResetAfterLoad;
    g_engHooks.pfnCounterDefRead = EdtCounterDefRead;
    g_engHooks.pfnCounterEntryLoad = EdtCounterEntryLoad;
    g_engHooks.pfnCaseStep = EdtCaseStep;
    g_engHooks.pfnCopyStopsAt = EdtCopyStopsAt;
    g_engHooks.pfnProofRunStart = EdtProofRunStart;
    g_engHooks.pfnProofWordStep = EdtProofWordStep;
    g_engHooks.pfnParagraphBoundary = EdtParagraphBoundary;
    g_engHooks.pfnSentenceEnd = EdtSentenceEnd;
    g_engHooks.pfnStyleRefreshPrepare = EdtStyleRefreshPrepare;
    g_engHooks.pfnStyleFirstStale = EdtStyleFirstStale;
    g_engHooks.pfnStyleRefreshWrite = EdtStyleRefreshWrite;
    g_engHooks.pfnUpdatePacketFrom = EdtUpdatePacketFrom;
    g_engHooks.pfnTextLayerAvailable = EdtTextLayerAvailable;
    g_engHooks.pfnNoteChange = CmdNoteChange;
    g_engHooks.pfnRefreshPrefixList = EdtRefreshPrefixList;
    g_engHooks.pfnHighlightHidden = EdtHighlightHidden;
    g_engHooks.pfnRedrawSelection = EdtRedrawSelection;
    g_engHooks.pfnTableSelectionRange = EdtTableSelectionRange;
    g_engHooks.pfnDragOutlineColor = EdtDragOutlineColor;
    g_engHooks.pfnSubstructContextPage = EdtSubstructContextPage;
    // The slots serve calls from the engine up into the editing layer. Command code has no need of
    // them: SubstructureExit, for one, calls EdtSubstructureStep and EdtFollowSubstructEdit by
    // name.
    g_engHooks.pfnGotoCodeOfKind = EdtGotoCodeOfKind;
    g_engHooks.pfnSubstructureEditState = EdtSubstructureEditState;
    g_engHooks.pfnResumeSubstructure = EdtResumeSubstructure;
    g_engHooks.pfnOpenSubdocAtCursor = EdtOpenSubdocAtCursor;
    g_engHooks.pfnOutlineMarkRemoved = EdtOutlineMarkRemoved;
    // A null token is accepted: the routine records -1 in place of the token's number, so a caller
    // that has no token can still go through this slot. With a token it records m_wNumber and
    // leaves the token untouched.
    g_engHooks.pfnEndCommand = CmdEndCommand;
    g_engHooks.pfnNoteLineCode = EdtNoteLineCode;
    g_engHooks.pfnCodeStackRecord = EdtCodeStackRecord;
    // The Fmt routine belongs to this slot, while pfnCounterDefRead and pfnCounterEntryLoad above
    // take Edt routines, so a change to counter handling may touch both families.
    g_engHooks.pfnAddCounterEntry = FmtAddCounterEntry;
    g_engHooks.pfnIsValidChar = EdtIsValidChar;
    g_engHooks.pfnAfterTypedChar = EdtAfterTypedChar;
    g_engHooks.pfnWordEndHook = EdtWordEndHook;
    g_engHooks.pfnSmartQuote = EdtSmartQuote;
    g_engHooks.pfnQuoteHook = EdtQuoteHook;
    g_engHooks.pfnTypeoverPrepare = EdtTypeoverPrepare;
    g_engHooks.pfnFindWord = EdtFindWord;
    // A further hook needs its slot declared in the engine's record, its routine's header included
    // above and an assignment in this function. Without the assignment the code still compiles,
    // but the engine does not reach the routine through the slot.
    g_engHooks.pfnReplaceWord = EdtReplaceWord;
}
