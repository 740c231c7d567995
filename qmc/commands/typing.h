// typing.h: typed text as commands: the character validity test, the state function of typing,
// the typing step that KeyType, command 0x0001 and TypeChar share, the minus sign, the hard page
// and hard column breaks, and the typeover mode with its step before each typed character.
#pragma once

#include "platform/maker/qstr/qstrtypes.h"
#include "platform/win/wintypes.h"

class CQMToken;

inline constexpr WORD kCmdTypeCharacter = 0x0001;
inline constexpr WORD kCmdHardPage = 0x0056;
inline constexpr BYTE kCodeHardPage = 0xC7;
inline constexpr BYTE kCodeHardColumn = 0xC9;

// Whether the character exists: with S its set (high byte) and I its index, sets 0 and 12 count
// from index 32; sets 1 to 11, 13 and 14 from 0, each up to its size; sets 0x24 to 0xDF hold every
// index but 0xFF; every other set is empty.
[[nodiscard]] BOOL EdtIsValidChar(WCHAR16 ch);

// The state function of command 0x0001 and KeyType: 1 without parameters; for 0x0001 1 unless
// parameter 0 is a filled 16-bit value ('U') holding a valid character, 2 when a second parameter
// is not a filled 16-bit value; for KeyType i + 1 for the first parameter i that is not a filled
// wide string; else 0.
int EdtTypingState(CQMToken* pToken);

// Types the texts of a token's string parameters in order, with the typing counter raised and
// EngPrepareTyping once before the first: each is echoed once (unless the engine state holds the
// typing preparation off) and inserted cRepeat times.
void EdtTypeTokenTexts(const CQMToken& tok, WORD cRepeat);

// TypeChar (CharacterSet, Offset): types the character set × 256 + offset.
int TypeChar(CQMToken* pToken);
// MinusSign: types the minus sign (0x002D) through the document's character map, or as the
// extended character F0 2D 00 F0 when the map has no byte for it.
int MinusSign(CQMToken* pToken);
// Command 0x0056: the hard page code 0xC7, unless the style layer takes the return.
int EdtHardPageCommand(CQMToken* pToken);
// HardColumnBreak: the hard column code 0xC9, as command 0x0056 with EngPrepareTyping first.
int HardColumnBreak(CQMToken* pToken);
// The hard page and hard column breaks (0xC7, 0xC9): the style layer's check, the typeover step
// (EngPrepareTyping first when fPrepare), the insert in review mode marked as the reviewer's, and
// the word processing of a hard return.
int EdtTypeBreak(BYTE bCode, BOOL fPrepare);
// Inserts a return or page code (0xAE to 0xCF) at the insertion point; a hard return or page
// (0xC7 to 0xCC) outside nested edits and sub-documents, in a document that places codes
// automatically, goes right before an anchored box code on the line before the insertion point,
// so that the box moves down with the text after it. Answers 0.
int EdtInsertBreakCode(BYTE bCode);
// Typeover (State): sets the typeover flag for a non-zero State, clears it for 0; ignored while
// the document is reviewed.
int Typeover(CQMToken* pToken);
// TypeoverKey: sends Typeover with the inverse of the flag, so that a macro records it.
int TypeoverKey(CQMToken* pToken);
// Before a typed character in typeover mode: soft returns and soft hyphens after the insertion
// point go, codes that may stand here are passed, and the next code is deleted when the typed
// character may replace it (the insertion point then steps back over skip codes and the document
// is marked for reformatting). Nothing outside typeover mode.
void EdtTypeoverPrepare(WCHAR16 ch);
