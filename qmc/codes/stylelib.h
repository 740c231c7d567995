// stylelib.h: the commands that move named styles between the document and the style libraries:
// deleting a style (kept as a retired packet while codes still use it) and copying one within a
// library or from one to another.
#pragma once

#include "platform/win/wintypes.h"

class CQMToken;

// Notices of the library commands.
inline constexpr WORD kStyNoticeNoName = 21;          // no style name or no new name

// Codes values of StyleDelete: the codes in the text go with the style, or stay.
inline constexpr LONG kStyDeleteWithCodes = 4;
inline constexpr LONG kStyDeleteLeavingCodes = 5;
// The type a style packet takes while codes still use it after its deletion.
inline constexpr BYTE kStyRetiredType = '.';
// The byte of a style packet that takes the Codes value when it is retired.
inline constexpr LONG kStyKindByte = 26;

// Deletes a style of the library named by parameter iLibrary. A style still used by codes in the
// text stays as a retired packet ('.') whose kind byte holds the Codes value (4, else 5; an
// outline style always 5); a system style given by number is reset to its default definition in
// the document and removed from a library.
void StyDeleteStyle(CQMToken* pToken, UINT iLibrary);

// Deletes the packet of type bType named by the token's first parameter (a name, or for line
// styles a built-in number) from the bound area: its flag 0x08 is cleared and one use dropped,
// so a packet that codes still use stays until they go. Nothing when no packet has the name.
void StyDeleteNamed(CQMToken* pToken, BYTE bType);

// The command handlers (dispatch type 5): they report through the notices and answer 0.
int StyleDelete(CQMToken* pToken);
int OutlineStyleDelete(CQMToken* pToken);
int StyleCopy(CQMToken* pToken);
