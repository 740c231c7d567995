// charscan.h: the code stream walked as characters: stepping back over counted characters, the
// visible-character test, the text copy after the cursor, the seven-character window of the
// word scans, the word-boundary scan, the typing check and the engine's word list.
#pragma once

#include "platform/maker/qstr/qstrtypes.h"
#include "platform/win/wintypes.h"

// Bits of CHARWINDOW::bDirection.
enum : BYTE {
    kWindowForward = 0x01,     // characters are taken forward (else backward)
    kWindowBlockEnd = 0x02,    // the fill stops where the block end marker is no longer after
    kWindowFold = 0x04,        // characters are folded to lower case
};

// The character window of a word scan, in text order: c4 (ach[4]) the character just taken,
// c3 the one before it, c0 to c2 further back, c5 and c6 the ones after it. Cleared before use.
struct CHARWINDOW {
    WCHAR16 ach[7];
    BYTE bDirection;           // kWindow* bits
    BYTE hBlockEnd;            // the marker of the block end (kWindowBlockEnd)
    DWORD cSteps;              // characters taken so far
    DWORD fFilled;             // the window has been prepared
};

// Steps against the window's direction until its step count is 0, lowering it for every code
// that stands for a character; stops early at the end (top). Re-establishes the line after.
void EngStepChars(CHARWINDOW* pWindow);
// Steps over the skip codes after the cursor and answers whether the code reached is a visible
// character: 0 at the end; 1 for "-", for any other non-zero character with fAny, and for one
// that is neither a space nor a private 0xF9xx character.
[[nodiscard]] int EngNextIsVisibleChar(BOOL fAny);
// Copies the characters after the cursor into pText, moving the cursor: 0xF0 gives its stored
// character, a character 0x01-0x7F its mapped one, other codes are stepped over. At the end of
// the text and where the editing layer's stop test says so, a 0 character ends the text; as soon
// as the bytes stored reach cbSize - 1 it stops without one, so that at most cbSize bytes are
// written. cbSize is 2 or more. Answers the bytes stored (the 0 character not counted): callers
// use the answer, not a terminator.
UINT EngCopyTextAfter(WCHAR16* pText, UINT cbSize);

// Fills the window in its direction (see charscan.cpp); *pfSaw1CD4 is set when a 0x1CD4 code was
// passed. 0 when the fill ended after its last character, 1 at the end of the text or block.
int EngFillCharWindow(CHARWINDOW* pWindow, BOOL* pfSaw1CD4);
// Whether the window can be used: without the language library 0 (a prepared window is undone:
// its characters stepped back over and cleared); with it, a prepared window answers 1 and a new
// one is prepared and filled first.
int EngWindowReady(CHARWINDOW* pWindow, BOOL* pfSaw1CD4);
// Scans for a word boundary forward (iDirection non-zero) or back by the class bits of the
// boundaries of the window. Answers the class bits that stopped the scan (masked by the stop
// mask), a line end 0xF90A, 0xF90C or 0xF90D that stopped it, or 0 at the end of the text (and
// when the window cannot be filled). A non-zero dwMask is the stop mask as given.
DWORD EngWordBoundary(int iDirection, BYTE bMode, DWORD dwMask);
// Moves the cursor to the word boundary that EngWordBoundary(iDirection, bKind, 0) stops at:
// forward to just before the first character past the boundary, back to just after the last
// character before it; to the end (top) of the text when the scan runs there. Without the
// language library the cursor stays. The kinds are the scan's mode bits: 0 a word end going
// forward, 3 a word start going back, 5 and 6 while a selection grows, 7 a word start while a
// word selection grows backwards. Answers what EngWordBoundary answers.
DWORD EngFindWordBoundary(int iDirection, BYTE bKind);
// After typed characters: hands the window around the cursor to the language module's typing
// check and the four characters before the cursor to the auto-correction when it is on; nothing
// in a modal, macro or special editing state, in SGML editing, with format state bit 0x04 or
// without the language library. The cursor ends where it was.
void EngTypingCheck();
// Moves back to just after the nearest double-byte character (0x2400 or above, or character set
// 11) of the word before the cursor, stopping in front of the first code that is no word
// character and at the top. It does not move when the code before the cursor is no word
// character (a hard break counts while reveal codes are hidden: it is stepped back over and the
// walk stops after the first mapped character) or the character after the cursor is double-byte.
void EngFindDoubleByteBack();
// Up to nCount times, while the current line is valid: steps back to text, stops at the top and
// before a line or paragraph end, steps back over the character, stops when the second mode
// byte is set or the line was lost, and stores the running position (g_fmt.lineWidth) into the
// next slot of plPositions (nothing without one). 1 when all nCount steps were taken.
int EngCollectPositionsBack(int nCount, LONG* plPositions);
// The horizontal position between the last two double-byte characters before the cursor: 0
// when the line changes or is lost on the way, when the second mode byte is set or when the
// running position ends beyond the one at entry (x); else the smaller of x (limited to the
// line's right limit) and the middle of the two positions collected.
LONG EngMidPointBack();
// Appends a word to the engine's word list; answers the count before (a full list keeps it).
WORD EngPushWord(WORD wValue);

// Mode bits of EngWordBoundary.
enum : BYTE {
    kWordStopFirst = 0x01,     // a boundary may stop the first step
    kWordCountBack = 0x02,     // going back, boundaries lower the step count
    kWordRealBoundary = 0x04,  // stop at the first real boundary (the joining rules)
};
