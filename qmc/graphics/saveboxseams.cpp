// saveboxseams.cpp: the recording stand-in of the edited box's image save.
#include "graphics/saveboxseams.h"

#include "engine/seamlog.h"

GFXSAVEBOXSEAMS g_gfxSaveBoxSeams{};

int GfxSaveBoxImage(LPCSTR /*pszPath*/)
{
    EngSeamRecord("GfxSaveBoxImage");
    return g_gfxSaveBoxSeams.nResult;
}
