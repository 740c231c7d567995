// textahead.cpp: bytes made present before the gap by backward refills.
#include "engine/textahead.h"

#include "engine/engstate.h"
#include "engine/internal.h"

int FmtEnsureBytesAhead(DWORD n)
{
    TEXTBUF& t = EngCurText();
    n &= 0xFFFF;
    while (EngTbBefore(t) < n) {
        if (EngTextRefillBack() != 0) {
            g_eng.bAtEnd = 1;
            return 1;
        }
    }
    g_eng.bAtEnd = 0;
    return 0;
}
