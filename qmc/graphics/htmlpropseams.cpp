// htmlpropseams.cpp: stand-ins of the box HTML property service (see htmlpropseams.h).
#include "graphics/htmlpropseams.h"

#include "engine/seamlog.h"

#include <new>
#include <sys/stat.h>

std::map<DWORD, GFXHTMLPROPS> g_gfxHtmlPropsSeam;
BOOL g_fGfxHtmlPropsFail = FALSE;

// SEAM: see htmlpropseams.h.
GFXHTMLPROPS* GfxHtmlPropsLoad(DWORD dwPacket)
{
    EngSeamRecord("GfxHtmlPropsLoad", LONG(dwPacket));
    if (g_fGfxHtmlPropsFail)
        return nullptr;
    auto* pProps = new (std::nothrow) GFXHTMLPROPS;
    if (pProps == nullptr)
        return nullptr;
    if (const auto it = g_gfxHtmlPropsSeam.find(dwPacket); it != g_gfxHtmlPropsSeam.end())
        *pProps = it->second;
    return pProps;
}

// SEAM: see htmlpropseams.h.
const WCHAR16* GfxHtmlPropsFind(GFXHTMLPROPS* pProps, int nItem)
{
    if (pProps == nullptr)
        return nullptr;
    const auto it = pProps->items.find(nItem);
    return it != pProps->items.end() ? reinterpret_cast<const WCHAR16*>(it->second.c_str()) : nullptr;
}

// SEAM: see htmlpropseams.h.
void GfxHtmlPropsFree(GFXHTMLPROPS* pProps)
{
    delete pProps;
}

// SEAM: see htmlpropseams.h.
int GfxResolveImageFile(LPCSTR pszName, std::string* pstrPath)
{
    EngSeamRecord("GfxResolveImageFile");
    *pstrPath = pszName != nullptr ? pszName : "";
    struct stat st {};
    return pszName != nullptr && stat(pszName, &st) == 0 && S_ISREG(st.st_mode) ? 1 : 0;
}
