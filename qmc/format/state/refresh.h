// refresh.h: marking the document changed and in need of reformatting after an insertion.
#pragma once

#include "platform/win/wintypes.h"

// Bits of DOCSTATE::bModified, the document's modified flags: a change marks 0x01 and 0x04
// together; an edited sub-document's own record takes 0x01 and 0x02.
inline constexpr BYTE kEngModifiedChanged = 0x05;
inline constexpr BYTE kEngModifiedSubDoc = 0x03;

// Marks the document changed (a sub-document's record too), sets step flag 0x08 (full
// reformat), tells the automatic proofing, the table recalculation (inside a table) and the
// registered views, walks back to a table row start when the line flags ask for it (bit 0x01:
// FmtBackToCode(1250)), then steps forward over the code after the cursor and answers that
// step.
WORD FmtInvalidateAll();
// As FmtInvalidateAll, but instead of setting step flag 0x08 it only stretches the reformat
// range one byte past the cursor (EngClampDirtyRange), unless edits are held or the current page
// has reached the page where reformatting starts, which set the flag.
WORD FmtInvalidateStep();
