// checkerseams.h: the as-you-type checker's document data as the file commands flush them
// into the document, until the proofing tools land.
#pragma once

#include "platform/win/wintypes.h"

#include <vector>

// SEAM: the as-you-type state's checker as the flush reads it; the proofing tools will keep
// the checker object itself and ask it.
struct PRFASYOUTYPE {
    BOOL fChecker;             // the checker exists
    BOOL fLoaded;              // the document's data were loaded into it
    BOOL fChanged;             // and changed since
    BOOL fReadFails;           // its size or data call fails
    std::vector<BYTE> data;    // what its size and data calls give
};
extern PRFASYOUTYPE g_prfAsYouType;

// SEAM: the checker's document data (its size call, then its data call) into *pData; FALSE
// when they cannot be read. The stand-in copies pState->data unless fReadFails.
BOOL PrfCheckerReadData(PRFASYOUTYPE* pState, std::vector<BYTE>* pData);
