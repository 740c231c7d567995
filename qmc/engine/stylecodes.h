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
