// proofrun.h: the proofing layer's answers to the engine's proofing steps, over the run record
// those steps read and write (tools/proofrunrec.h).
#pragma once

#include "tools/proofrunrec.h"

#include "platform/win/wintypes.h"

#include <vector>

// What the stand-ins answer; tests set it.
struct PRFRUNSEAMS {
    int iCloseStretch;         // PrfCloseStretch's answer
    int iPageDialog;           // PrfPageDialog's answer
};

// One answer of the stand-in converter: it reads up to cbRead bytes (stopping at the end of the
// text), copies them into the buffer as far as the room goes, and answers iResult with dwFlags.
struct PRFCVTSTEP {
    int iResult;
    UINT cbRead;
    DWORD dwFlags;
};
// The stand-in converter's script; past its last answer the converter answers kPrfCvtEnd.
// Tests set it; every converter made reads it from its first row on.
extern std::vector<PRFCVTSTEP> g_prfCvtScript;
// SEAM: makes the converter of a text kind (pwCvtAnsi for 4, pwCvtQmWord for 16; null for any
// other). The stand-in records the call and makes a converter that answers g_prfCvtScript with
// byte units; the proofing subsystem's converters will turn codes into the tools' text.
PrfConverter* PrfCreateConverter(WORD wTextKind);
extern PRFRUNSEAMS g_prfRunSeams;

// SEAM: the proofing layer closes the stretch at the cursor for the run; 0 when the engine is to
// skip codes on. The stand-in records the call and answers iCloseStretch.
int PrfCloseStretch(PRFRUN* pRun);
// SEAM: tells the proofing layer the run's mask at a box the run steps into; the stand-in
// records the call.
void PrfTellBoxMask(PRFRUN* pRun);
// SEAM: the proofing layer takes the run once the engine has set it up; the stand-in records the
// run's state mask.
void PrfRunTake(PRFRUN* pRun);
// SEAM: the proofing layer takes a serial of a kind 0 state code the scan met for a run that
// writes; the stand-in records the serial.
void PrfTakeSerial(PRFRUN* pRun, WORD wSerial);
// SEAM: the proofing layer takes the text offset of a kind 3 state code the scan met for a busy
// run; the stand-in records the offset.
void PrfTakePosition(PRFRUN* pRun, DWORD dwOffset);
// SEAM: asks the user for a number of pages in the writing-tools page dialog: the number, 0, or
// a negative answer when cancelled. The stand-in records the call and answers iPageDialog.
int PrfPageDialog(PRFRUN* pRun);
