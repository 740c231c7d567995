// htmlpropseams.cpp: stand-ins of the box HTML property service (see htmlpropseams.h).
#include "graphics/htmlpropseams.h"

#include "engine/seamlog.h"

#include <new>
#include <sys/stat.h>

// Stands in for the property service with a map held in memory. Loading copies a packet's entry to
// the heap, finding hands out pointers into that copy, and freeing the copy ends them. The two
// text functions at the end turn 16-bit text into UTF-8 bytes and back, and share no state with
// the rest.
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
    // The caller gets its own copy, so freeing it leaves the map's entry as it was for the next
    // load.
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
    // The pointer leads into the item's own string, so it must not be used after GfxHtmlPropsFree.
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
    // A folder of that name answers 0, yet *pstrPath has been filled by then whatever the answer.
    return pszName != nullptr && stat(pszName, &st) == 0 && S_ISREG(st.st_mode) ? 1 : 0;
}

// SEAM: see htmlpropseams.h.
std::string GfxWriteBoxHtmlProperties(const WCHAR16* pwzText)
{
    std::string out;
    for (const WCHAR16* p = pwzText; p != nullptr && *p != 0; ++p) {
        const unsigned c = *p;
        if (c < 0x80) {
            out += char(c);
        } else if (c < 0x800) {
            // Two bytes carry 5 and 6 bits: 0x00E9 becomes C3 A9.
            out += char(0xC0 | (c >> 6));
            out += char(0x80 | (c & 0x3F));
        } else {
            out += char(0xE0 | (c >> 12));
            out += char(0x80 | ((c >> 6) & 0x3F));
            out += char(0x80 | (c & 0x3F));
        }
    }
    return out;
}

std::u16string GfxReadBoxHtmlProperties(const std::string& bytes)
{
    std::u16string out;
    for (size_t i = 0; i < bytes.size();) {
        const unsigned char c = static_cast<unsigned char>(bytes[i]);
        if (c < 0x80) {
            out += char16_t(c);
            ++i;
        } else if ((c & 0xE0) == 0xC0 && i + 1 < bytes.size()) {
            // The reverse of the writer: C3 A9 gives (3 << 6) | 0x29, which is 0x00E9. A sequence
            // cut off by the end of the bytes fails the length test and is passed over byte by
            // byte.
            out += char16_t(((c & 0x1F) << 6) | (bytes[i + 1] & 0x3F));
            i += 2;
        } else if ((c & 0xF0) == 0xE0 && i + 2 < bytes.size()) {
            out += char16_t(((c & 0x0F) << 12) | ((bytes[i + 1] & 0x3F) << 6) | (bytes[i + 2] & 0x3F));
            i += 3;
        } else {
            ++i;   // a stray byte of damaged data is passed over
        }
    }
    return out;
}
