// htmlpropseams.h: a box's HTML properties (numbered text items kept in a prefix packet) as
// publishing reads them, until the box HTML property service lands.
#pragma once

#include "platform/maker/qstr/qstrtypes.h"
#include "platform/win/wintypes.h"

#include <map>
#include <string>

// The loaded items of one box.
struct GFXHTMLPROPS {
    std::map<int, std::u16string> items;   // item number to its text
};

// What the stand-in loads: the items kept for each packet; tests fill it. A packet without an
// entry loads as an empty list; g_fGfxHtmlPropsFail makes every load fail.
extern std::map<DWORD, GFXHTMLPROPS> g_gfxHtmlPropsSeam;
extern BOOL g_fGfxHtmlPropsFail;

// SEAM: loads the HTML properties of the box whose properties packet is dwPacket (0: none, an
// empty list); null when they cannot be loaded (no memory). The service will read the packet's
// items; the stand-in copies the entry of g_gfxHtmlPropsSeam and records the call.
[[nodiscard]] GFXHTMLPROPS* GfxHtmlPropsLoad(DWORD dwPacket);
// SEAM: the text of item nItem (16-bit, ended by 0), or null when the box has no such item.
[[nodiscard]] const WCHAR16* GfxHtmlPropsFind(GFXHTMLPROPS* pProps, int nItem);
// SEAM: frees what GfxHtmlPropsLoad made; null does nothing.
void GfxHtmlPropsFree(GFXHTMLPROPS* pProps);

// SEAM: the graphics layer's resolver of an image file name a box keeps: completes pszName to
// the file's full path in *pstrPath and answers 1 when the file was found. The resolver will
// also look in the document's folder and the graphics folders; the stand-in finds only a name
// that names an existing file as it stands.
int GfxResolveImageFile(LPCSTR pszName, std::string* pstrPath);

// SEAM: the HTML attribute writer: the bytes a box's HTML properties packet keeps for a 16-bit
// text. The writer will check and normalise the attributes; the stand-in keeps the text as it
// is, in UTF-8.
[[nodiscard]] std::string GfxWriteBoxHtmlProperties(const WCHAR16* pwzText);
// The 16-bit text of UTF-8 bytes, as GfxWriteBoxHtmlProperties keeps them; a stray byte of
// damaged data is passed over.
[[nodiscard]] std::u16string GfxReadBoxHtmlProperties(const std::string& bytes);
