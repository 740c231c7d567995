// ctxword.cpp: the frame's saved context word.
#include "frame/ctxword.h"

DWORD g_dwAppSavedContextWord = 0;

// SEAM: clears the word; the frame will keep in it the context its bars were last set up for.
void AppClearContextWord()
{
    g_dwAppSavedContextWord = 0;
}
