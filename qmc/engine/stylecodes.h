// stylecodes.h: the codes that switch a style on and off keep the style's content checksum of
// when their text was expanded; these routines tell whether the style changed since.
#pragma once

#include "platform/win/wintypes.h"

// Whether the style wId changed since a code recorded *pwChecksum. 0 while style texts are held
// from expansion (g_eng.fStyleExpandHeld), and 0 when the style's cached checksum (its cache
// entry's header word) equals the recorded one; 1 when it differs, the new checksum then stored
// in *pwChecksum; with a cache entry *pwFlags and *pbKind take its flag byte and kind. 2 when
// the style has no cache entry: *pwFlags 0 and the kind from the styles subsystem.
int EngStyleCodeChanged(WORD wId, WORD* pwChecksum, WORD* pwFlags, BYTE* pbKind);

// Inserts at the cursor, from the style packet wId (read whole, at most 65,535 bytes), the
// sections of the style's text that the kind selects: kinds 0 and 10 sections 1 and 2, kind 4
// section 1, kind 6 section 2, kind 8 section 3 and then, after stepping over the two codes that
// follow it, section 4, any other kind sections 3 and 4. Sections lie one after another from the
// text offset at 6 with their sizes at 10, 14, 18 and 22. The cursor returns to where it was,
// before what was inserted. 0, or 1 with nothing inserted when the packet cannot be read or its
// sections lie outside it.
int EngInsertStyleSection(WORD wId, BYTE bKind);
