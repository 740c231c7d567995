// ctxword.cpp: the frame's saved context word.
#include "frame/ctxword.h"

DWORD g_dwAppSavedContextWord = 0;

void AppClearContextWord()
{
    g_dwAppSavedContextWord = 0;
}
