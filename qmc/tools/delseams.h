// delseams.h: what the proofing tools hear of deletions, until the tools are built.
#pragma once

#include "platform/win/wintypes.h"

// SEAM: notes for re-proofing the range between two markers after a range deletion, with the
// writing-tools state bytes noted before and after and the serial noted before.
void PrfNoteRangeEdit(BYTE hFirst, BYTE hSecond, BYTE bStateBefore, BYTE bStateAfter, WORD wSerial);
// SEAM: marks the whole document for re-proofing.
void PrfInvalidateAllProofing();
// SEAM: the proofing object's re-check flag: set when a key asks for a re-check, cleared by the
// proofing side once it has checked again; the keyboard asks only while it is clear.
extern BOOL g_fPrfRecheckAsked;
// A key asks for a re-check: while the flag is clear it is set and the whole document marked for
// re-proofing; nothing while a re-check is already asked.
void PrfAskRecheck();
// SEAM: makes sure the proofing run exists before a writing-tools code (0x2DD4, 0x1CD4) goes.
void PrfEnsureProofRun();
