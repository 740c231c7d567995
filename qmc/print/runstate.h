// runstate.h: the print run's state that the printer objects, the text path and the error report
// read while a document prints (set by the print run, print/printrun.cpp).
#pragma once

#include "platform/win/wintypes.h"

struct PRNTEXTHOOKS;

// Set while a print job is open.
extern BOOL g_fPrnOutputJobActive;
// The text-path hooks installed in the printed document while its pages are drawn; else null.
extern const PRNTEXTHOOKS* g_pPrnTextPathHooks;

// The engine's current password state, which the submission reads: the protection flag and
// kind, and the password block (taken over from a document printed from disk).
struct PRNPASSWORDSTATE {
    WORD wProtectFlag;
    WORD wProtectKind;
    BYTE abPassword[64];
};
extern PRNPASSWORDSTATE g_prnPassword;
