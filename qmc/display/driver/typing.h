// typing.h: the typing fast path's bookkeeping in the engine's mode-flag word
// (ENGSTATE::dwModeFlags, kEngMode* bits) and its three counters: what was typed, whether only
// plain text was, and when the deferred display work must end. While a lock bit (kEngModeLocked
// or kEngModeBusy) is set every routine does nothing, but where its comment says otherwise.
#pragma once

#include "platform/maker/qstr/qstrtypes.h"
#include "platform/win/wintypes.h"

// Sets kEngModeTypedCounted and counts one typed character (ENGSTATE::wTypedChars).
void DspCountTypedChar();
// Adds cChars to the processed-character counter. First, when no redraw is requested and
// kEngModeBusy is set, resets the word (AppUpdateModeFlags(0)): a formatted line ends the
// deferral that a busy word held. Runs whatever the lock bits say.
void DspNoteProcessedChars(WORD cChars);
// Whether typing may go on deferring: 1 while kEngModeBusy is set; with kEngModeLocked clears
// kEngModeLineCleared and answers 1; otherwise 1 while fewer than 16 characters were counted,
// else 0.
[[nodiscard]] int DspTypingCountOk();
// Notes a typed character: a space, a hyphen, 0xF920, 0xF961 and every character whose high
// byte is not 0xF9 and whose low byte is not 0 set kEngModePlainTyped; 0xF90D clears
// kEngModeTypingLine and sets kEngModePlainTyped; every other character ends the fast path
// (FmtChangeModeFlags(0)).
void DspNoteTypedChar(WCHAR16 ch);
// Notes a character the Delete key removed, for the deferred redraw of the typing line: a
// deleted character is judged as a typed one (DspNoteTypedChar); a code that stands for no
// character (ch 0) changes more than the line's text and ends the fast path
// (FmtChangeModeFlags(0)).
void DspNoteDeletedChar(WCHAR16 ch);
// With kEngModePreviewCheck: asks FmtTypingLineCheck(0x20), resets the word
// (FmtChangeModeFlags(0)) and answers the check's answer. Without it, or locked: 0.
[[nodiscard]] int DspPreviewTypingCheck();
