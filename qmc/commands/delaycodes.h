// delaycodes.h: the delay-codes substructure: a code of the page-options group whose own text,
// kept in a prefix packet and edited as a sub-document of kind 18, holds codes that take effect
// a number of pages later. Beginning one inserts the code and opens its text; leaving the text
// cleans it, saves it and stores its checksum in the code.
#pragma once

#include "platform/win/wintypes.h"

class CQMToken;

// The code: 0xD1/0x15 {flags 0x80, ids {text packet, 0 while empty}, data {16-bit checksum of
// the text, 16-bit pages to delay}}.
inline constexpr WORD kEdtCodeDelay = 0x15D1;
inline constexpr BYTE kEdtDelayFlags = 0x80;
// Notice of a delay-codes text begun while a sub-document's text is being edited.
inline constexpr WORD kEdtNoticeDelayInSubdoc = 20;

// Product command 0x0098 (parameter 0: the pages to delay, 'U'; 1 when absent). Refused with
// notice 20 while the current text is a sub-document's. Otherwise a selection is switched off,
// the code is inserted at the insertion point with checksum 0 and no text packet, and its text
// (an empty text packet of its own) is opened as a sub-document of kind 18 anchored at the code
// and made current, with the engine's sub-document editing flag (0x04) set, the sub-document
// state synchronised, the display refreshed and the whole window marked for redraw. 0.
int EdtDelayCodesBegin(CQMToken* pToken);

// Leaves the delay-codes text (the engine's leave of a sub-document of kind 18). From the top
// the codes that may not stand in it go: every 0xDD code, every 0xF2 and 0xF3 code and every code
// the engine's permission test refuses (EngCodeAllowedHere). The text is saved into its packet
// (when that fails it stays open and current, notice 26 queued) and its checksum taken
// (EngTextChecksum: each byte added, the sum rotated left by one bit); with
// the parent current again the delay code before the cursor gets the checksum and names the
// packet, or, for an empty text, names none and the packet is deleted. The sub-document is
// released.
void EdtDelayCodesLeave();
