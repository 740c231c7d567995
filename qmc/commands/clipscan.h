// clipscan.h: the scan of a copied range of the document text that brings every prefix packet
// the range's codes name into a clip's prefix area, shared by the selection writer and the table
// clip writer.
#pragma once

#include "platform/win/wintypes.h"

struct PFXAREA;

// 1 when a code of word wCode and pair kind bKind (the low three bits of its flags byte) is one
// the scan passes without offering it to a writer's pending-code bookkeeping: the word is not
// one of the state codes (EngIsNotStateCode) and the kind is neither 1 nor 2; else 0.
[[nodiscard]] int EdtScanCodeIsPlain(WORD wCode, BYTE bKind);

// Copies into pTarget every packet that an id list of a code between the text offsets dwStart
// and dwEnd names (id 0 is passed). Characters and single-byte codes are passed; a fixed-length
// code is stepped over by its size (0xF1 opens and closes a hidden region, whose codes are not
// followed); a variable-length code by its size word. The lists of the table break codes and of
// the definition code 0x2AD4 are followed only while bit 0x10 of the table state byte is set
// (the table clip writer holds it); otherwise a pair such a code opens (kind 2 or 3) is passed
// over to its partner. Answers the sum of the id counts of the lists followed; 1 when a
// fixed-length code has no known size (the packets copied until then stay). The end of the text
// ends the scan with the count found so far.
DWORD EdtScanRangePackets(PFXAREA* pTarget, DWORD dwStart, DWORD dwEnd);
