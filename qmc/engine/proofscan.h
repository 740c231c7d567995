// proofscan.h: the code reader skips of the proofing scans: the size of a code read through a
// CODEREADER, the rest of a code, the run up to a paired code's partner and a run of deletion
// brackets. A damaged variable-length code (stored size below the least size of a code, or
// reaching past the end of the stream) ends a scan as the end of the stream does.
#pragma once

#include "engine/readers.h"
#include "platform/win/wintypes.h"

struct PRFRUN;

// The size of the code whose lead byte the reader has just read: the character size of the
// map for 0x01-0x7F; 1 for 0x00 and 0x80-0xCF; the fixed size for 0xF0 and above (0xFFFF for a
// byte the size table does not cover); the stored size for a variable-length code. 0 for a
// damaged variable-length code.
[[nodiscard]] UINT EngReaderCodeSize(CODEREADER* r, BYTE bLead);
// After a lead byte of 0xD0 and above, skips the rest of the code. 0, or -1 (the reader at the
// damaged code's size word) for a damaged variable-length code.
int EngReaderSkipCodeRest(CODEREADER* r, BYTE bLead);
// Reads lead bytes up to the code bGroup: a fixed-length or one-byte lead byte ends the scan
// at once, as does any with bSub 0xFF; a variable-length one when its subgroup is bSub (else
// that code is skipped). Other codes are skipped by their size, bracket runs whole. The reader
// ends just after the lead byte (and the subgroup byte) that ended the scan; a damaged code or
// the end of the stream ends it too. Answers the bytes of the codes skipped by size (bracket
// runs not counted).
DWORD EngReaderSkipToPartner(CODEREADER* r, BYTE bGroup, BYTE bSub);
// After an 0xF1 lead byte, skips a run of brackets and the codes between them: kind 0 opens a
// level, kind 1 ends the run at level 0 and closes a level otherwise (ending when it reaches
// 0), kinds 2 and 3 end it at level 0; a lead byte 0xFF between brackets, a damaged code and
// the end of the stream end it too.
void EngReaderSkipBracketRun(CODEREADER* r);

// Answers of EngProofScanCodes.
inline constexpr int kProofScanStopped = 0;   // the scan ended at a state code or an object
inline constexpr int kProofScanEnd = 2;       // the end of the stream, or an ending 0x03E2 code
inline constexpr int kProofScanEndSub = 4;    // the end of the stream in a sub-document step
inline constexpr int kProofScanBreak = 12;    // any other 0x03E2 code
// Scans the codes after the reader for a proofing run. Characters, one-byte and fixed-length
// codes, disabled codes (flags 0x40) and other variable-length codes are skipped by their size,
// runs of deletion brackets whole, and a paired code (kind 2) with everything up to and over
// its closing member. It stops:
// - at the end of the stream (or a damaged code) with 2, or 4 while the run steps through a
//   sub-document (its sub-document step flag);
// - at an 0x03E2 code with 2 when its data byte is 1, else 12;
// - at an 0x2DD4 code whose first data byte lacks bit 0x01, unless the run's state is all its
//   tools and it may write (then the scan goes on): 0.
// A 0x1CD4 code's word goes into *pwValue. A state code is looked at when its mask meets the
// run's tools, or it is of kind 0: kind 0 gives its first serial to the run's stored serials
// (the second one only when the run is not busy or may not write; else the proofing layer takes
// it); kind 2 closes the stretch and, when *pwValue was non-zero on entry, toggles the run's
// state by the shared tools, else ends the scan; kind 3 gives the code's offset to the
// proofing layer for a busy run; kind 5 closes the stretch with every tool (the code goes) and
// ends the scan; kind 4 is passed. Kinds 0 and 3 add the shared tools to the run's state.
// A scan that ends with 0 writes a kind 2 state code with the tools that ended it (the shared
// ones; the run's state at an 0x2DD4 code) and the current serial at the reader's position,
// when the run may write and there are such tools; the reader goes on after that code.
int EngProofScanCodes(PRFRUN* pRun, CODEREADER* r, WORD* pwValue);
