// typingseams.cpp: stand-ins for the editing layer's hooks around typed text.
#include "commands/typingseams.h"

#include "engine/seamlog.h"

EDTTYPINGSEAMS g_edtTypingSeams{0, {}, -1};

WCHAR16 EdtSmartQuote(WCHAR16 ch)
{
    return g_edtTypingSeams.wQuoteResult != 0 ? g_edtTypingSeams.wQuoteResult : ch;
}

void EdtQuoteHook(int n)
{
    EngSeamRecord("EdtQuoteHook", n);
}

void EdtTypedCharHook(WCHAR16 ch)
{
    EngSeamRecord("EdtTypedCharHook", ch);
}

void EdtWordEndHook()
{
    EngSeamRecord("EdtWordEndHook");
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
    g_edtTypingSeams.replaced.assign(reinterpret_cast<const char16_t*>(pwzText), size_t(cch));
    return 0;
}
