// sentencecaps.h: the capital the user's typing gets at the start of a sentence.
#pragma once

#include "platform/maker/qstr/qstrtypes.h"
#include "platform/win/wintypes.h"

// The kind of automatic change a sentence-start capital is announced as (assistant slot 3).
inline constexpr int kPrfAutoKindCapital = 0xCC;

// Puts the first character after the cursor (codes that stand for none passed) in upper case,
// for a typed character that starts a sentence; hTyped marks the typed character. Nothing when
// "Capitalize First Letter of Sentence" is off (kEngAuto1Capitalize), in a box's content, in a
// table cell whose flag byte refuses it (0x01), where the writing tools are disabled at the
// cursor, at the end of the text, or when the character is a digit, upper case already, has no
// capital, or Caps Lock is on; the cursor is then where it was. A capital equal to the last one
// put in is not put in again: the user typed the small letter back over it. Otherwise the
// character is replaced (one automatic change, announced as kPrfAutoKindCapital) and the cursor
// and hTyped end behind the capital.
void PrfCapitalizeSentenceStart(BYTE hTyped);

// The capital last put in, 0 when none. The typing forgets it (PrfForgetLastCapital) at every
// typed character that starts no sentence.
[[nodiscard]] WCHAR16 PrfLastCapital();
void PrfForgetLastCapital();
