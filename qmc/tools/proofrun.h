// proofrun.h: the proofing run as the engine's proofing steps read and write it, and the
// proofing layer's answers to those steps.
#pragma once

#include "platform/win/wintypes.h"

// The proofing run record (the fields the engine reads and writes).
struct PRFRUN {
    BYTE bTools;               // the run's tools mask
    BYTE bState;               // the run's state mask
    WORD awSerial[2];          // the stored-serials pair
    BYTE fBusy;                // the run has written codes
    BYTE fNoWrite;             // the run may not write
    WORD wOptions;             // its low two bits are the run's tools when the mask is empty
    WORD wTextKind;            // 4 ANSI text, 16 the document's own text
    WORD wStatus;              // 9 done, 0 open
    BYTE fSubDocStep;          // the sub-document step flag
    WORD cSubDocSteps;         // and its counter
    BYTE fSecondCall;          // the box step's second call is due
    BYTE fBoxFlag;             // the box flag
    WORD wCursorMode;          // 1 by line, other values by word
    WORD cWords;               // the engine's word counter, copied at the run's start
};

// PRFRUN::wStatus.
inline constexpr WORD kPrfRunOpen = 0;
inline constexpr WORD kPrfRunDone = 9;

// What the stand-ins answer; tests set it.
struct PRFRUNSEAMS {
    int iCloseStretch;         // PrfCloseStretch's answer
    int iPageDialog;           // PrfPageDialog's answer
};
extern PRFRUNSEAMS g_prfRunSeams;

// SEAM: the proofing layer closes the stretch at the cursor for the run; 0 when the engine is to
// skip codes on. The stand-in records the call and answers iCloseStretch.
int PrfCloseStretch(PRFRUN* pRun);
// SEAM: tells the proofing layer the run's mask at a box the run steps into; the stand-in
// records the call.
void PrfTellBoxMask(PRFRUN* pRun);
// SEAM: asks the user for a number of pages in the writing-tools page dialog: the number, 0, or
// a negative answer when cancelled. The stand-in records the call and answers iPageDialog.
int PrfPageDialog(PRFRUN* pRun);
