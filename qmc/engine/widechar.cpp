// widechar.cpp: the class byte of a 16-bit character.
#include "engine/widechar.h"

#include "engine/wordscan.h"

BYTE EngWideCharTest(WCHAR16 ch)
{
    return BYTE(EngCharCallback(ch));
}
