// fontcode.cpp: the face-change code.
#include "reference/fontcode.h"

#include "format/handlers/fontcodes.h"

int FmtApplyFontCode(int replay, int iChannel)
{
    return FmtFontChangeCode(iChannel, true, replay);
}
