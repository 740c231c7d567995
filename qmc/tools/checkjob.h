// checkjob.h: the proofing tools' check job record and as-you-go proofing record as the editing
// layer's range set-up and page checks read them, and the proofing bridge's moves and checks
// they call, until the proofing tools land.
#pragma once

#include "platform/win/wintypes.h"

// The fields of a check job that the range set-up reads and writes, in their order in the
// proofing tools' record; the tools keep one per open job in their job list. Marker handles are
// 0 when the job has none.
struct PRFCHECKJOB {
    DWORD dwKey;               // the key the proofing component gave the job when it opened it
    DWORD dwScope;             // the scope of the job's own request (read for scope 9)
    DWORD fKeepSelection;      // 0: the selection is ended when the range is set up
    BYTE hRangeEnd;            // the marker behind the range-end code (PrfPlaceRangeEnd)
    BYTE hRangeStart;          // the marker at the range's start (flag 0x40)
    WORD wSubstructState;      // the engine's substructure state when the range was set up
    DWORD fReturnFirst;        // not 0: the set-up first goes to the engine's saved position
};

// The as-you-go proofing record (the fields the page checks read).
struct PRFAYGRECORD {
    BYTE bWantedModes;         // the as-you-go mode bits to run (kPrfMode*)
    void* pView;               // the view the record proofs; null none
    WORD wBusy;                // both busy words must be 0 for a page check
    WORD wBusy2;
};
// As-you-go mode bits (the wanted modes and a page's proofed modes).
inline constexpr BYTE kPrfModeSpelling = 0x01;
inline constexpr BYTE kPrfModeGrammar = 0x02;

// Bit of ENGSTATE::bProofing: a check job runs (set when a job starts).
inline constexpr BYTE kEngProofJobRunning = 0x04;

// The range-end code: group 0xE2, subgroup 0x03 (as a code word), data {1, 32-bit job key}.
inline constexpr WORD kPrfCodeRangeEnd = 0x03E2;
inline constexpr UINT kPrfRangeEndData = 5;

// Check scopes the editing layer tells apart.
enum : int {
    kPrfScopeWord = 1,
    kPrfScopeDocument = 4,
    kPrfScopeSelection = 5,
    kPrfScopePage = 8,
    kPrfScopeOwn = 9,
    kPrfScopePages = 10,
    kPrfScopeNoEndFirst = 11,  // 11 to 24: no range end, start at the top
    kPrfScopeNoEndLast = 24,
};

// Scopes with no range end: the document from its top, the job's own scope and 11 to 24.
inline bool PrfScopeHasNoEnd(int nScope)
{
    return nScope == kPrfScopeDocument || nScope == kPrfScopeOwn
           || (nScope >= kPrfScopeNoEndFirst && nScope <= kPrfScopeNoEndLast);
}

// Answers of the end move for scope 10.
inline constexpr int kPrfPagesCancelled = 1;
inline constexpr int kPrfPagesNone = 3;

// SEAM: moves to the end of the range of a scope (the end marker hEnd for scope 5): 0, or for
// scope 10 the page-count dialog's refusal (kPrfPagesCancelled, kPrfPagesNone) before anything
// moves. The stand-in records the scope, moves to hEnd for scope 5, asks the writing tools' page
// dialog for scope 10 and goes to the end of the text for the scopes without a unit of their
// own; the proofing tools will move by the word, sentence, paragraph, page, pages asked and line
// of scopes 1, 2, 3, 8, 10 and 26.
int PrfMoveToScopeEnd(PRFCHECKJOB* pJob, int nScope, BYTE hEnd);
// SEAM: moves to the start of the range of a scope (the start marker hStart for scope 5). The
// stand-in records the scope, moves to hStart for scope 5, takes the job's own scope for scope
// 9 and goes to the top of the text for scope 4, 11 to 24 and the scopes without a unit of their
// own; the proofing tools will move back by the unit of the others.
void PrfMoveToScopeStart(PRFCHECKJOB* pJob, int nScope, BYTE hStart);
// Inserts the range-end code of the job at the cursor, the insertion marker kept in front of it,
// and keeps a marker behind it in the job (text inserted there goes before it; flag 0x40),
// freeing the job's previous one. The cursor ends in front of the code.
void PrfPlaceRangeEnd(PRFCHECKJOB* pJob);
// SEAM: runs the as-you-go check of a scope (8: the page at the cursor) through the proofing
// component; the stand-in records the scope.
void PrfCheckScope(PRFAYGRECORD* pRecord, int nScope);
