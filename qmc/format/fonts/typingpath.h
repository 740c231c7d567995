// typingpath.h: the typing fast path: the routines that change and test the edit-mode word
// (ENGSTATE::dwModeFlags, kEngMode* bits) and the check that decides, line by line, whether only
// the typed part of a line needs formatting and drawing.
#pragma once

#include "platform/win/wintypes.h"

struct DSPLINE;

// Changes the edit-mode word. Nothing (answer 0) while kEngModeLocked or kEngModeBusy is set.
// With bits: when kEngModeTypingLine is among them sets kEngModeLineCleared first, then clears
// the bits and answers their complement. With 0: resets the word (AppUpdateModeFlags(0)), sets
// kEngModeBusy and answers the reset's answer.
DWORD FmtChangeModeFlags(DWORD dwBits);
// 1 when the word is not locked (neither 0x01 nor 0x02) and one of the bits is set, else 0.
[[nodiscard]] int FmtTestModeFlags(DWORD dwBits);
// Answers whether the requested typing conditions hold for a line (see typingpath.cpp):
// 0x10/0x20 ask to enter a typing mode, 0x40 whether pLine is the typing line, 0x80 whether only
// the typed part of the engine's current line needs drawing (0x2080 at each line start). The
// requested bits of the answer join the word; 1 when a requested bit is now set, else 0.
// pLine null means the engine's current line record (g_fmt.lineRec); request 0x80 clears its
// line-changed bit (kDx2Changed) when it grants.
int FmtTypingLineCheck(DWORD dwRequests, DSPLINE* pLine);
