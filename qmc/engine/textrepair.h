// textrepair.h: the check of a loaded text's codes: codes that cannot be read by their stated
// size are taken out before anything lays the text out.
#pragma once

#include "platform/win/wintypes.h"

// The notice queued when a loaded text held codes that could not be read ("The file is
// damaged.").
inline constexpr WORD kEngNoticeTextDamaged = 268;

// The bytes to pass over for the code after the cursor when it cannot be read by its stated
// size: the rest of the text for a code whose size runs past the end, 1 for a group whose size
// word is below the smallest group; 0 for a code that can be read (or at the end).
[[nodiscard]] DWORD EngDamagedCodeSize();

// Walks the codes of the current text from the cursor to its end by their stated sizes, the
// one layout of the code writer, and removes each code that cannot be read whole:
// - a code whose stated size (a character's width, a fixed code's size, a group's size word)
//   runs past the end of the text: the code's bytes that are there go, to the end of the text
//   (a truncated file ends this way);
// - a group whose size word is below the smallest group: its lead byte goes, and the bytes
//   after it are read again as what they are.
// The cursor stays where it was (every removal lies after it); markers behind a removal move
// with the text. Queues kEngNoticeTextDamaged once when anything was removed. Answers the
// number of codes removed.
DWORD EngRemoveDamagedCodes();
