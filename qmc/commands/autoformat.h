// autoformat.h: the format-as-you-go rules run while the user types: hyphens to dashes, smart
// quotes, the spacing at a sentence end, and the announcement that makes each automatic change
// one step of undo.
#pragma once

#include "platform/maker/qstr/qstrtypes.h"
#include "platform/win/wintypes.h"

struct STYNUMBERPATTERN;

// The kinds of automatic change announced to the assistant's slot 3 (undo takes each back as one
// step).
inline constexpr int kEdtAutoSlot = 3;
inline constexpr int kEdtAutoKindBullets = 200;
inline constexpr int kEdtAutoKindLines = 201;
inline constexpr int kEdtAutoKindDash = 205;
inline constexpr int kEdtAutoKindTabIndent = 206;

// The dashes two and three typed hyphens become (16-bit characters).
inline constexpr WCHAR16 kEdtDashTwo = 0x0421;
inline constexpr WCHAR16 kEdtDashThree = 0x0422;

// True in the states in which no rule corrects: a box's content opened by its content handler
// (sub-document kind 12), the engine's pass-on mode (ENGSTATE::bPassOn) and while code stepping
// keeps a code-state bit of the formatter.
[[nodiscard]] bool EdtNoCorrectionState();
// Before a rule edits: clears the typing-line bit of the edit-mode word (FmtChangeModeFlags) and
// marks the document changed (kind 1) unless a change is already recorded.
void EdtBeginAutoChange();
// Announces an automatic change of the kind to the assistant's slot 3.
void EdtAnnounceAutoChange(int nKind);

// The dash rule on the four characters w, x, y, z before the insertion point (z nearest; codes
// that stand for no character are passed): nothing unless y and z are hyphens (the character
// "-" or the hyphen code 0x84) and w is not; then the two hyphens y, z (or three when x is one
// too) are deleted and kEdtDashTwo (kEdtDashThree) inserted where the first stood, through the
// document's character map (as F0 char F0 when the map lacks it). Announced as kind 205. Answers
// 1 when it replaced, else 0; the insertion point ends before the dash.
int EdtDashRule();

// The typographic quote for a typed straight quote ch (0x22 or 0x27) at the insertion point:
// the open or close quote of ENGSTATE::awSmartQuotes by the character before it, or ch itself
// when its switch (single 0x04, double 0x08) is off, in the no-correction states, when the
// previous character is a digit and "Regular Quotes with Numbers" (0x10) is on, or when the
// setting holds no quote character. Changes nothing.
[[nodiscard]] WCHAR16 EdtSmartQuote(WCHAR16 ch);

// Run by the typed-text inserter after an ordinary typed character was placed and stepped over
// (the insertion point is just after it). Nothing while an automatic change runs, in the
// no-correction states, when neither the spacing mode (1 or 2) nor the switches 0x01, 0x20 or
// the dashes call for it, or when the proofing component is not loaded. Otherwise the seven
// characters around the typed one go to the component as request 56; by its answer the
// replacement is made and the spacing before the typed character set (mode 2 or switch 0x20:
// exactly two spaces become one; mode 1: exactly one space becomes two), then the dash rule runs
// before the typed character. The insertion point ends after the typed character.
void EdtAfterTypedChar();
// The same after a typed space (the soft space just stepped over).
void EdtWordEndHook();

// Tabs to indent (switch 0x80), outside the no-correction states; answers 1 when it handled the
// key, 0 to let the caller insert its ordinary code. A tab is nDirection 1 or more, a back tab
// below 1. In this order:
// 1. With kEdtLinePosTabMovesText in the line-position flags: a paragraph with a paragraph-number
//    code is the caller's; else a tab inserts the indent code 0xE0/0x30 when a stop of
//    ENGSTATE::aTabStops follows the insertion point (nothing when none does) and a back tab takes
//    out the indent code nearest before the insertion point in the paragraph (the caller's when
//    there is none). Announced as kind 206.
// 2. At the start of a paragraph whose numbering text begins "1, 2, 3," (or string 3442): a tab
//    inserts an indent code (one level down), a back tab takes the nearest one out (the caller's
//    when there is none).
// 3. A paragraph with a paragraph-number code is the caller's. A tab inserts 0xE0/0x30 when the
//    next stop's kind byte is 0, else the tab code 0xE0/0x11, and nothing when no stop follows; a
//    back tab deletes the indent code right before the insertion point, or inserts the back tab
//    0xE0/0x00. Announced as kind 206.
[[nodiscard]] int EdtTabToIndent(int nDirection);

// The VuvuvIvovevo replacement: steps forward until cbSkip bytes of characters are passed (two
// bytes a character; codes passed without counting), then (EdtBeginAutoChange) deletes forward
// until cbCount bytes of characters are deleted: a character at the insertion point is deleted,
// a 0xF2 code of subgroup 5 too when fFlag is set, any other code stepped over; the end of the
// text ends the loop. Then the replacement is typed through the typed-text inserter with the
// automatic-change counter raised, so that it runs no rule.
void EdtReplaceTypedWord(int cbSkip, int cbCount, LPCWSTR16 pwzReplacement, int fFlag);

// ---- QuickBullets ----

// The driver's reason codes QuickBullets acts on.
inline constexpr int kEdtBulletReasonTab = 2;
inline constexpr int kEdtBulletReasonSpace = 6;
// The driver's reason code under which QuickLines runs (a typed line end).
inline constexpr int kEdtLinesReasonEnter = 3;

// What the rules remember between calls.
struct EDTAUTOSTATE {
    int nLastBulletKind = -1;  // the last QuickBullets kind applied; -1 none
    WORD wLastBullet = 0;      // its bullet (set << 8 | number) when a bullet kind
    BYTE bScanFlags = 0;       // kEdtScanMetDropCap: the paragraph scan met a drop cap's start
};
inline constexpr BYTE kEdtScanMetDropCap = 0x01;
inline constexpr WORD kEdtCodeDropCapStart = 0x05E2;
extern EDTAUTOSTATE g_edtAuto;

// The scan of the paragraph that holds marker hMark, from its start to the marker: raises
// kEdtScanMetDropCap in g_edtAuto.bScanFlags when it meets a drop cap's start code (0xE2/0x05),
// clears it otherwise. The scan steps raw and formats nothing; the cursor ends at the marker.
void EdtScanParagraphForDropCap(BYTE hMark);

// Reads a typed numbering pattern: after an optional opener, a bullet ("*" or "o" 6/34, "+"
// 5/72, "-" 4/50, ">" 6/27, "O" 4/0, "^" 6/96, a character of sets 4 to 6 itself; kind 5), a
// number of up to four digits with a terminator or none (kind 0), roman digits the roman-number
// reader accepts with a terminator (3 lower, 4 upper), one letter with a terminator (1 a-z,
// 2 A-Z), or groups of an outline letter and a terminator of at most 32 bytes (6, outline);
// each directly followed by a separator (0xF90A, 0xF90C, 0xF909, space or the end). False with
// the pattern cleared when none matches.
bool EdtParseBulletPattern(LPCWSTR16 pwzText, STYNUMBERPATTERN* pPattern);
// Deletes the typed pattern: back to the start of the line, then forward to the marker the
// codes that may be skipped, the soft space, 0x81, box codes (0xDF), 0xD4/0x04, 0xD4/0x05 and
// indents are kept until the first other code; from there everything up to the marker goes.
// The insertion point ends at the marker; with nMode 1 a soft space right after it goes too.
void EdtDeleteTypedPattern(BYTE hMark, int nMode);
// Steps back over the codes that stand for no character to the character before the insertion
// point. When it is a space (0x20 or 0xF900-0xF9FF) the insertion point ends before it and the
// answer is 1. Otherwise the insertion point stays, the answer is 0 and, with nDelete 1, the next
// soft space code after it (codes that stand for no character passed) is deleted.
int EdtPrevCharIsSpace(int nDelete);
// True when only codes that may stand at a paragraph start (codes that stand for no character,
// box codes, 0xD4/0x04, 0xD4/0x05, indents) lie between the insertion point and the hard break
// before it or the top of the text. The insertion point stays.
[[nodiscard]] bool EdtAtParagraphStart();
// QuickBullets (switch 0x0200, reason 2 or 6): a numbering pattern typed at the start of the
// paragraph (before the marker) becomes paragraph numbering: the pattern is deleted and handed to
// the paragraph-numbering builder, the line redrawn and kind 200 announced. A pattern of the kind
// applied last (a bullet: the same bullet) changes nothing; the kind is remembered either way, -1
// when no pattern matched. 1 when it applied numbering, else 0.
int EdtQuickBullets(BYTE hMark, LPCWSTR16 pwzText, int nReason);
// The Tab key's list markers: when QuickBullets is on, no selection is on and the characters
// typed straight before the insertion point stand at the start of their paragraph (only tabs,
// indents and codes that stand for no character before them), they go to QuickBullets with the
// Tab's reason. 1 when they became a list item (the Tab is then spent), else 0.
int EdtTypedMarkerTab();

// Reads a typed QuickLines pattern: a run of hyphens, of equals signs, or of hyphens and then
// equals signs, at least four in all, directly followed by a separator (0xF90A, 0xF90C, 0xF909,
// space or the end). True with *pfDouble set when the run ends in equals signs (a double line).
bool EdtParseLinePattern(LPCWSTR16 pwzText, BOOL* pfDouble);
// QuickLines (switch 0x0400, reason kEdtLinesReasonEnter): a line pattern typed before the
// marker becomes a graphics line. The pattern is deleted, a writing-tools close code (0x5FD4
// kind 3) put in front, and with the automatic-change counter raised the line commands run
// directly (create horizontal, GraphicsLineStyle single or double, end with save); the insertion
// point goes to the line's end, HardReturn runs through the style preview runner, a writing-tools
// open code (kind 2) follows and the insertion point steps back to the break in front of it,
// where the marker is updated. Kind 201 is announced. 1 when the line was made, else 0.
int EdtQuickLines(BYTE hMark, LPCWSTR16 pwzText, int nReason);

// DavidOvezs: selects from hStart to hEnd and, with the automatic-change counter raised, runs
// HypertextCreate (0x0177) with Action, Macro (the address) and an empty Bookmark: action 1 (run
// a macro) when the address ends in ".qxm" in any case and the macro layer finds that file, else
// 0. Then the command's end runs with a SelectOff token, which ends the selection.
void EdtDavidOvez(BYTE hStart, BYTE hEnd, LPCWSTR16 pwzAddress);
