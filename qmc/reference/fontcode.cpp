// fontcode.cpp: the face-change code.
#include "reference/fontcode.h"

#include "format/handlers/fontcodes.h"

int FmtApplyFontCode(int replay, BYTE* /*pFlags*/, BYTE* /*pData*/)
{
    return FmtFontChangeCode(kFmtFontMain, true, replay);
}
