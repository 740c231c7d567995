// typingseams.h: stand-ins for the editing layer's hooks around typed text: the quote hook and
// the word search and replacement the typing corrections use.
#pragma once

#include "platform/maker/qstr/qstrtypes.h"
#include "platform/win/wintypes.h"

#include <string>

// What the stand-ins answer from and keep; tests set and read it.
struct EDTTYPINGSEAMS {
    std::u16string replaced;   // the text EdtReplaceWord was given last
    int iWordFound;            // EdtFindWord's answer: the word's start before the cursor; -1 none
};
extern EDTTYPINGSEAMS g_edtTypingSeams;

// SEAM: the quote hook run after a converted quote (n 0x80); records n.
void EdtQuoteHook(int n);
// SEAM: finds the typed word in the text before the cursor; answers g_edtTypingSeams.iWordFound
// and records the word's length.
int EdtFindWord(LPCWSTR16 pwzWord, int cch);
// SEAM: replaces the word found last with the text; keeps it in g_edtTypingSeams.replaced and
// records its length. Answers 0.
int EdtReplaceWord(LPCWSTR16 pwzText, int cch);
