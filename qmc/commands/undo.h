// undo.h: undo and redo over the undo step table: the redraw a shown or hidden code asks for.
#pragma once

#include "platform/win/wintypes.h"

// Raises the redraw request that a code made to appear or disappear asks for, tried in this
// order: nothing while a whole redraw is requested; a whole redraw for the codes that move the
// page (group 0xD2 at a page start, 0x05D4, 0x11D1, 0x12D1, 0x14D1, groups 0xD6 and 0xD7 while
// the view hides hidden text, 0xFB, 0xFC); a range redraw (EdtNoteChangedRange) while a range is
// open without line tracking, and for the attribute codes 0xF2 and 0xF3; a line redraw
// (EdtRequestLineRedraw) for characters, single-byte codes below 0xAE, codes above 0xF0 and
// group 0xE0; a whole redraw for box codes (group 0xDF) and 0x00D3, 0x01D3, 0x07D3, 0x0FD3; a
// range redraw for the other variable-length codes, and for a break code whose break kind has
// both low flag bits or a kind index with any of the bits 0x1F (else a line redraw).
void EdtRedrawForCode(WORD wCode);

class CQMToken;
struct TOKENPARAM;

inline constexpr WORD kEdtUndoStepsMax = 300;
inline constexpr WORD kEdtUndoCounterLimit = 0xEFFE;   // past it the step numbers are renumbered
inline constexpr WORD kCmdUndoLevels = 0x038C;
inline constexpr WORD kCmdUndoSaving = 0x038D;

// What the undo layer keeps beside the step table: the kind the next step records instead of
// the running command (0 none, cleared when a step takes it), and the product command running.
struct EDTUNDOSTATE {
    WORD wKindOverride;
    WORD wRunningCommand;
    BYTE fPurgePending;   // a step with codes in the text was dropped: its codes go at the command's end
    WORD wLastCommand;    // the outermost command that ended last (a typing run goes on after typing)
};
extern EDTUNDOSTATE g_edtUndo;

// The frame of one product command, around its handler. The outermost command (none running)
// with a document current marks the document changed, so that its first edit opens a new undo
// step (VwFlushDocumentChanged) and one step holds the edits of one command; a command sent from
// inside another one adds its edits to the outer one's step. The command becomes the running
// command, whose number the step records as its kind. Answers the command running before, for
// EdtUndoCommandEnd.
[[nodiscard]] WORD EdtUndoCommandBegin(WORD wNumber);
// The frame of a typing command (KeyType, or Character with its 16-bit character): as
// EdtUndoCommandBegin, except that a run of typing stays one undo step. The outermost typing
// command leaves the document unmarked, so that its characters join the open step, when nothing
// has marked the document changed since the last edit, the last command was typing too, nothing
// is undone (the redo list is empty), the top step is the one new brackets are stamped with and
// was made by typing, and the insertion point stands beside that step's closing bracket (where
// the run left it). One Undo then takes the whole run back.
[[nodiscard]] WORD EdtUndoTypingBegin(WORD wNumber);
// Makes wOuter (EdtUndoCommandBegin's answer) the running command again. At the end of the
// outermost command the codes and hidden runs of the steps it dropped leave the text.
void EdtUndoCommandEnd(WORD wOuter);

// One command run as one undo step of its own inside an update batch (a dialog's, a bar
// button's): the frame of EdtUndoCommandBegin and EdtUndoCommandEnd, with the change group's
// own-brackets bit raised for the time, so that the command's edits are bracketed where they
// land, apart from the step before them (the codes an attribute puts around a selection stand
// beside the brackets of the attribute given just before), and one Undo takes the command alone.
class CEdtOwnUndoStep {
public:
    explicit CEdtOwnUndoStep(WORD wNumber);
    ~CEdtOwnUndoStep();
    CEdtOwnUndoStep(const CEdtOwnUndoStep&) = delete;
    CEdtOwnUndoStep& operator=(const CEdtOwnUndoStep&) = delete;

private:
    WORD m_wOuter;
    WORD m_wGroup;   // the own-brackets bit as it stood
};

// The current document's undo list (U) and redo list (R): the step table's first U entries are
// done steps, the R after them undone ones.
[[nodiscard]] WORD EdtUndoDoneCount();
[[nodiscard]] WORD EdtRedoStepCount();

// Opens the next undo step. With no redo list and the undo list at the levels the oldest entry
// goes; past step number 0xEFFE every undo code in the text is renumbered to its entry's index
// (entries 1 .. U + R, the counter U + R); a redo list is discarded. The new entry (counter + 1,
// counts 0, kind the override or else the running command) goes at index U and becomes the
// current step; the override is cleared.
void EdtOpenUndoStep();
// Removes entry iIndex (1-based) and lowers U or R, whichever list held it. Nothing for an index
// outside the table.
void EdtDropUndoStep(WORD iIndex);
// The step whose brackets are all gone from the text loses its entry (EngUndoStepLowerCount).
void EdtDropUndoLevel(WORD wSerial);
// Replays entries iFirst to iLast (1-based) over the whole text: every undo code of those steps
// has its presence bit (0x02) toggled, the codes of a bracket that comes back have their packets'
// hidden uses made uses again, those of one that goes the other way round, and each asks for its
// redraw; a definition-change code (0x54D4) inside exchanges the two packets it names
// (StySwapDefinitionPackets). A pending region of the writing tools is closed first (its 5/4
// pair rewritten as an examined 2/3 stretch); writing-tools state codes (0x5FD4) inside the
// replayed brackets are removed and an examined stretch (kinds 2, 3) is put where the first of
// them stood. The insertion point then stands at the first changed code past the undo codes there
// (after the last changed code on redo), or where it was when nothing changed; the before-cursor
// counts are counted again there. Answers the undo codes toggled.
DWORD EdtReplayUndoSteps(WORD iFirst, WORD iLast, BOOL fRedo);
// When the codes just before and just after the cursor are the opening and closing undo codes of
// one step with nothing between (flags 0 and 1, or 2 and 3), both go and the step's counts are
// lowered (its entry dropped when no bracket is left). Nothing otherwise.
void EdtDropEmptyUndoPair();
// Undo of the top step without ending a selection or refreshing; nothing when U is 0.
void EdtUndoTopStep();
// The number of the top step of the undo list; 0 when the list is empty.
[[nodiscard]] LONG EdtUndoTopStepNumber();
// Sets the kind the next undo step records (0 clears it).
void EdtSetCommandMark(WORD wCommand);
// Forgets every step: U = R = 0, current step and counter 0, the document marked for reformatting
// from the top (which takes the undo codes out).
void EdtClearUndoSteps();
// Writes the step table into the current document's packet 119 (made when there is none): U, R,
// then each entry's step number, bracket count and kind, 16-bit little-endian; 4 + 6 (U + R)
// bytes. Before, ClearUndoLevels runs when the table is not to be saved with documents or the
// document's record has flag 0x01 clear. 0; 1 when the packet cannot be made or written.
[[nodiscard]] int EdtSaveUndoTable();
// The command whose name the undo history shows for a step kind.
[[nodiscard]] WORD EdtUndoKindName(WORD wKind);

// Handlers: Undo (0x00F3), Redo (0x037A), ClearUndoLevels (0x0388), the levels (0x038C: above
// 300 ignored, 0 as 1, the oldest entries dropped until U + R fits), the saving switch (0x038D:
// 1 saves the table with documents, any other value not); SetUndoLevels (0x84DC) and
// SaveUndoInformation (0x84DD) send those two and write the value under the key "Undo/Redo".
int Undo(CQMToken* pToken);
int Redo(CQMToken* pToken);
int ClearUndoLevels(CQMToken* pToken);
int EdtSetUndoLevelsCommand(CQMToken* pToken);
int EdtSetUndoSavingCommand(CQMToken* pToken);
int SetUndoLevels(CQMToken* pToken);
int SaveUndoInformation(CQMToken* pToken);
// Queries 0x41CC and 0x41CD: the count, then the kinds of the undo (redo) list in table order;
// no cells when the list is empty.
TOKENPARAM* EdtUndoKindsQuery(WORD wNumber, TOKENPARAM* pArgs, int nArgs, int* pnCount);
// UndoRedoDlg (0x80A3): runs the undo history dialog (kind 374). Answers 1.
int EdtUndoRedoDlg(CQMToken* pToken);
// Extended command 0x85E3: runs the list-variables dialog. Answers 0.
int EdtListVariablesDlg(CQMToken* pToken);
