// envelopeseams.h: the envelope services the property bar's address palettes call, until the
// envelope work lands.
#pragma once

#include "platform/win/wintypes.h"

// SEAM: each records its call (with its arguments). The full routines select the envelope's
// return-address or mailing-address text, switch the return address on or off (registry value
// "Include Return Address on Envelope"), put stored address i of the list (0 return, 1 mailing)
// in place of the selected text, and go back to the envelope's position.
void MrgEnvelopeSelectReturnText();
void MrgEnvelopeSelectMailingText();
void MrgEnvelopeIncludeReturn(BOOL fInclude);
void MrgEnvelopeInsertStoredAddress(int nList, int iAddress);
void MrgEnvelopeReturnPosition();
