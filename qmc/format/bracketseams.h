// bracketseams.h: stand-ins for the formatter's part in deletion brackets and code deletion:
// the review-mark test, the re-scan of a serial's brackets and the packet notices. Each records
// its call in the seam log; answers come from g_fmt.
#pragma once

#include "platform/win/wintypes.h"

// SEAM: whether the review mark after the cursor may be passed without formatting (0) or not;
// the full test reads the revision state the mark opens. Answers g_fmt.bReviewMarkTest.
[[nodiscard]] int FmtReviewMarkTest(WORD wCode);
// SEAM: re-scans the brackets of a serial after a run was joined; the full routine refreshes
// the kept runs' formatting. The stand-in records the serial.
void FmtRescanBrackets(WORD wSerial);
// SEAM: told of each packet id a deleted, hidden or restored code lists, before the packet
// operation; the full routine drops its cached use. Records the id.
void FmtPacketNotice(WORD wId, BYTE bOperation);
// SEAM: told of the 32-bit value at the start of a deleted 0x50D4 code's data. Records it.
void FmtNoteDeleted50D4(DWORD dwValue);
