// proofscan.h: the code reader skips of the proofing scans: the size of a code read through a
// CODEREADER, the rest of a code, the run up to a paired code's partner and a run of deletion
// brackets. A damaged variable-length code (stored size below the least size of a code, or
// reaching past the end of the stream) ends a scan as the end of the stream does.
#pragma once

#include "engine/readers.h"
#include "platform/win/wintypes.h"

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
