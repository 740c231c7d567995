// hyphenprompt.h: the hyphenation prompt that the formatter's hyphenation runs for a word it
// cannot break by itself, and the rules of the prompt's hyphen field as plain routines that the
// hyphenation dialog's edit field uses.
#pragma once

#include "platform/maker/qstr/qstrtypes.h"
#include "platform/win/wintypes.h"

#include <cstddef>
#include <vector>

// One permitted break of the word.
struct HYPHENBREAK {
    WORD wPos = 0;                    // the break: after this many characters of the word
    BOOL fJoinedNext = FALSE;         // joined with the next break as a pair: the two move as one
    WORD cRemoved = 0;                // a spelling change: characters before the break it replaces
    std::vector<WCHAR16> inserted;    // a spelling change: the text put before the hyphen
};

// What the prompt and its dialog share: the word, its breaks, the chosen one and the result
// code the dialog stores (131 insert, 133 insert with a spelling change, 134, 207; unchanged on
// Cancel).
struct HYPHENPROMPT {
    std::vector<WCHAR16> word;
    std::vector<HYPHENBREAK> breaks;
    size_t iChosen = 0;               // the chosen break; the prompt keeps it on a break that starts a stop
    BYTE bResult = 0;
};

// The prompt's own state: how many prompts ran.
struct EDTHYPHENSTATE {
    DWORD cPrompts;
};
extern EDTHYPHENSTATE g_edtHyphen;

// Runs the hyphenation prompt: answers -1 at once while the input state forbids messages (the
// input-state bits 0x1A equal 0x0A), and with no break to choose. Otherwise it beeps when the
// "Beep on Hyphenation" setting is on, releases the mouse capture, runs the hyphenation dialog
// (CHyphenDlg) modally over *pPrompt, counts the prompt and answers the dialog's result (0 a
// hyphen chosen, 1 skipped, -1 cancelled); the chosen break is pPrompt->iChosen.
int EdtPromptHyphenation(HYPHENPROMPT* pPrompt);

// ---- The hyphen field ----

// The field's text for the chosen break: the word up to the break (less the characters a
// spelling change replaces), the inserted text, the hyphen, the rest of the word; *puCaret
// gets the place just after the hyphen.
[[nodiscard]] std::vector<WCHAR16> EdtHyphenFieldText(const HYPHENPROMPT& prompt, UINT* puCaret);

// What the field does with a message.
enum : int {
    kHyphenFieldPass = 0,      // the edit control handles it
    kHyphenFieldIgnore = 1,    // swallowed: the text does not change
    kHyphenFieldMoved = 2,     // the hyphen moved: rebuild the text and put the caret after it
};
// The field's rules for one message: Backspace and Delete (WM_KEYDOWN), typed characters
// (WM_CHAR) and double clicks are ignored; Left and Right move the hyphen to the previous or
// next stop (a pair of joined breaks is one stop; at the first or last stop nothing moves, and
// the key is still swallowed); a left click (WM_LBUTTONDOWN) moves it to the stop nearest
// uClickChar, the index in the field's text under the click. Everything else passes.
int EdtHyphenFieldMessage(HYPHENPROMPT* pPrompt, UINT uMsg, WPARAM wParam, UINT uClickChar);
