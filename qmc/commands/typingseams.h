// typingseams.h: stand-ins for the editing layer's hooks around typed text: the typeover hook,
// smart quotes, the typed-character and word-end hooks and the word replacement the typing
// corrections use.
#pragma once

#include "platform/maker/qstr/qstrtypes.h"
#include "platform/win/wintypes.h"

#include <string>

// What the stand-ins answer from and keep; tests set and read it.
struct EDTTYPINGSEAMS {
    WCHAR16 wQuoteResult;      // EdtSmartQuote's answer; 0: the character unchanged
    std::u16string replaced;   // the text EdtReplaceWord was given last
    int iWordFound;            // EdtFindWord's answer: the word's start before the cursor; -1 none
};
extern EDTTYPINGSEAMS g_edtTypingSeams;

// SEAM: the smart-quote conversion of a typed quote; answers g_edtTypingSeams.wQuoteResult, or
// the character itself when that is 0.
[[nodiscard]] WCHAR16 EdtSmartQuote(WCHAR16 ch);
// SEAM: the quote hook run after a converted quote (n 0x80); records n.
void EdtQuoteHook(int n);
// SEAM: run after an ordinary character was inserted; records it.
void EdtTypedCharHook(WCHAR16 ch);
// SEAM: run after a soft space ended a word; records the call.
void EdtWordEndHook();
// SEAM: finds the typed word in the text before the cursor; answers g_edtTypingSeams.iWordFound
// and records the word's length.
int EdtFindWord(LPCWSTR16 pwzWord, int cch);
// SEAM: replaces the word found last with the text; keeps it in g_edtTypingSeams.replaced and
// records its length. Answers 0.
int EdtReplaceWord(LPCWSTR16 pwzText, int cch);
