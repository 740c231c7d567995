// keyboard.h: the keyboard's conversion of keys into document characters and the type-ahead
// buffer (the window's handlers are members of CDocClientWnd).
#pragma once

#include "platform/maker/qstr/qstrtypes.h"
#include "platform/win/wintypes.h"

// The key of a character that arrives as a document character (by "QM_CHAR" or the link
// window) in the low word of the third argument.
inline constexpr UINT kVwKeyRegistered = 0x100A;
// What key 0x5C types under the code-page 932 and 949 keyboards.
inline constexpr WCHAR16 kVwYenChar = 0x040C;
inline constexpr WCHAR16 kVwWonChar = 0x0456;
// Under a symbol font a key from 0x80 to 0xFF types this | key.
inline constexpr WCHAR16 kVwSymbolByteBase = 0x0C00;
// The font the keyboard notes when no font is in effect.
inline constexpr WORD kVwNoKeyFont = 0xFFFF;

// The document character of a key under the keyboard's current record (the key itself when
// none is selected; under a symbol font a single-byte record types 0x0C00 | key for a key of
// 0x80 to 0xFF); *pfSpecial tells the two characters of key 0x5C that skip the Enter and
// no-character checks. 0xFFFF: no character.
[[nodiscard]] WCHAR16 VwKeyToDocChar(UINT uKey, bool* pfSpecial);
// Adds a document character to the type-ahead buffer and sends the buffer when it is full, no
// key waits in the queue, or the character came by "QM_CHAR" (then what was held is sent first,
// alone, with the engine's update request held off).
void VwTypeChar(WCHAR16 ch);
// Reads the current font's kind when the font in effect is not the one the keyboard saw last:
// whether it is a symbol font (character set 2 without a code page). No font in effect, or an
// unreadable font record, is no symbol font.
void VwKeyboardNoteFont();
// Forgets the font seen, so that the next character reads the font again (the focus came).
void VwKeyboardForgetFont();
