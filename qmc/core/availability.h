// availability.h: whether a command may run now. The dispatcher refuses an unavailable command
// and menus and toolbars grey it, so the answer has no side effects beyond bringing the
// engine's edit state up to date: making the current document's state current, finishing the
// edit in progress for commands that ask for it, returning to the formatter's saved mark while
// a feature-bar command runs, and refreshing the blank-document flag while a macro plays.
#pragma once

#include "platform/win/wintypes.h"

class CQMToken;
struct CMDENTRY;

// The most document windows that may be open: a new-window command is refused at this count.
inline constexpr int kMaxDocWindows = 9;

// Product-command flags B: the states in which a command is not available, and a few bits that
// allow or require something instead.
enum : DWORD {
    kAvailBNeedsDocument = 0x1,
    kAvailBNoSelection = 0x2,       // not while text is selected
    kAvailBNeedsSelection = 0x4,
    kAvailBNotInColumns = 0x8,
    kAvailBNeedsColumns = 0x10,
    kAvailBNotInTable = 0x80,
    kAvailBNeedsTable = 0x100,
    kAvailBMainTextOnly = 0x200,    // not in a sub-document (kind 12 only with kAvailBInKind12)
    kAvailBNotInFloatingCell = 0x400,
    kAvailBNeedsFloatingCell = 0x800,
    kAvailBNotWithRevealCodes = 0x1000,
    kAvailBDuringDrag = 0x8000,     // runs while a mouse selection drag runs
    kAvailBInKind12 = 0x10000,
    kAvailBValidate = 0x20000,      // the parameter validator must pass
    kAvailBNotInWeb = 0x40000,
    kAvailBNeedsWeb = 0x80000,
    kAvailBNotInReview = 0x200000,
};

// The context kind of the formatter's own sub-documents that kAvailBInKind12 admits.
inline constexpr WORD kAvailContextKind12 = 12;
inline constexpr WORD kAvailContextComment = 13;

// The state the availability tests read, gathered in one record so that the rules can be
// asked on any state. TokAvailGather fills it from the engine and its neighbours.
struct AVAILSTATE {
    BOOL fDocument;            // a document is current
    WORD wContextKind;
    WORD wSelection;           // the selection word
    BYTE bColumns;             // the column flag
    BYTE bTableState;          // the table byte
    BYTE bTableCursor;         // the table-cursor byte
    BYTE bRevealCodes;         // the view's reveal-codes flag
    BYTE bDragSelect;
    BYTE bDocMode;
    BYTE bDocState;            // the document-state byte
    WORD wViewMode;            // the view mode word
    BOOL fReview;              // the review record exists
    BOOL fComposing;           // an input composition runs
    BOOL fBlank;               // the blank-document flag
    int nGraphicEdit;          // the graphic edit mode; 0 none
    DWORD dwDesignMode;        // the design-mode word of the current document window
    WORD wMacState;            // the macro state word
    WORD wMergeState;
    BOOL fCodesSession;
    BOOL fVariablesEditor;
    BOOL fEnvelopeDefinition;
    int cDocWindows;
    BOOL fSpecialWindow;
    BOOL fHasPanes;
    WORD wPaneKind;
    DWORD dwContainerFlags;    // the active container's flags
    BYTE bContainerState;      // and its state byte
    BOOL fHideBars;
    WORD wLinkedDocBusy;       // busy word of the window's document's linked document
    BOOL fObjAccepts;          // the object layer takes the token's command
    BOOL fRecordedBox;         // a playing macro's single parameter is the recorded box
};

// Fills the record from the engine state, the current view and window, and the neighbours;
// the token (may be null) supplies what the object layer is asked about it. Changes nothing.
void TokAvailGather(const CQMToken* pToken, AVAILSTATE* pState);

// Non-zero when the command of the token is available: the bars' focus first, then the first
// task's availability callback, the window lock, then the product or extended rules.
[[nodiscard]] int TokCheckAvailable(CQMToken* pToken);
// 1 when the product command is available, else 0: the rules of the number, the record's
// flags (TokProductMaskAvailable) and, under kAvailBValidate, the validator.
[[nodiscard]] int TokProductAvailable(CQMToken* pToken);
// The same with the record given, so that any flag words can be asked.
[[nodiscard]] int TokProductAvailableFor(CQMToken* pToken, const CMDENTRY& entry);
// The availability mask of a product record, as the executor also runs it: 0 when the flag
// words refuse the command in the current state, 1 when the validator step may follow. With no
// document only kAvailBNeedsDocument counts. With one, the document is made current and, under
// flags A bit 0x40, the edit in progress is finished first.
[[nodiscard]] int TokProductMaskAvailable(WORD wNumber, DWORD dwFlagsA, DWORD dwFlagsB);
// The flag-word rules of a current document's product command on a state record: 0 or 1.
[[nodiscard]] int TokProductMaskTest(WORD wNumber, DWORD dwFlagsB, const AVAILSTATE& st);
// 1 when a command of any other dispatch type is available, else 0.
[[nodiscard]] int TokExtendedAvailable(CQMToken* pToken);
// The flags A and flags B rules of an extended command on a state record: 0 when a bit refuses.
[[nodiscard]] int TokExtFlagsATest(WORD wNumber, DWORD dwFlagsA, const AVAILSTATE& st);
[[nodiscard]] int TokExtFlagsBTest(DWORD dwFlagsB, const AVAILSTATE& st);
// 1 when the command may run while the document window's design-mode word is set.
[[nodiscard]] int TokWindowAllows(WORD wNumber);
// The design-mode word of the current document window; 0 when there is none.
[[nodiscard]] DWORD AppCurDocWndWord();
