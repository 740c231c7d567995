// fontdoc.cpp: the formatter's call on the current font document: its orientation from a paper
// definition. The binding of print views to the printer is print/fontdoc.cpp's.
#include "format/fonts/fontdoc.h"

#include "engine/engstate.h"
#include "platform/maker/oft/oft.h"

void FmtSetFontOrientation(BYTE bFlag)
{
    if (g_eng.fontSel.curFontDoc != nullptr)
        g_eng.fontSel.curFontDoc->SetOrientation(bFlag != 0 ? 1 : 0);
}
