// scriptseams.cpp: stand-in of the template's macro triggers.
#include "files/scriptseams.h"

#include "engine/seamlog.h"

// SEAM: the template commands will run the template's open trigger macro; the stand-in records
// the template record.
void FilCheckScriptTemplate(HWND /*hFrame*/, int iTemplate)
{
    EngSeamRecord("FilCheckScriptTemplate", iTemplate);
}
