// resetfontsseams.cpp: the stand-in of the document fonts' reset (see resetfontsseams.h).
#include "dialogs/21/resetfontsseams.h"

#include "engine/seamlog.h"

BOOL g_fDlgFontResetsSuppressed = FALSE;

BOOL CResetDocFontsEnumerator::OnDocFrame(CDocFrame* /*pFrame*/)
{
    EngSeamRecord("CResetDocFontsEnumerator");
    return TRUE;
}
