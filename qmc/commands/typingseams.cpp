// typingseams.cpp: stand-ins for the editing layer's hooks around typed text.
#include "commands/typingseams.h"

#include "engine/seamlog.h"

// The -1 makes EdtFindWord report no word until a test sets another answer.
EDTTYPINGSEAMS g_edtTypingSeams{{}, -1};

void EdtQuoteHook(int n)
{
    EngSeamRecord("EdtQuoteHook", n);
}

int EdtFindWord(LPCWSTR16 pwzWord, int cch)
{
    (void)pwzWord;
    EngSeamRecord("EdtFindWord", cch);
    return g_edtTypingSeams.iWordFound;
}

int EdtReplaceWord(LPCWSTR16 pwzText, int cch)
{
    EngSeamRecord("EdtReplaceWord", cch);
    // Copies exactly cch characters, so the text needs no terminating null, but cch must not be
    // negative.
    g_edtTypingSeams.replaced.assign(reinterpret_cast<const char16_t*>(pwzText), size_t(cch));
    return 0;
}
