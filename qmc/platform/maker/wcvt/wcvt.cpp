// wcvt.cpp: the conversion service's format detection and the code pages set up, one per use.
#include "platform/maker/wcvt/wcvt.h"

#include "platform/seamhook.h"
#include "platform/maker/tpi/tpi.h"

#include <cctype>
#include <map>
#include <cstring>
#include <string>

// SEAM: tells the format by the name's extension; the conversion service will read the file's
// own signature.
int WcvtDetectFileFormat(LPCSTR pszFileName)
{
    EngSeamRecord("WcvtDetectFileFormat");
    if (pszFileName == nullptr)
        return kWcvtUnknown;
    const char* pDot = std::strrchr(pszFileName, '.');
    if (pDot == nullptr || std::strchr(pDot, '/') != nullptr)
        return kWcvtUnknown;
    std::string ext;
    for (const char* p = pDot + 1; *p != '\0'; ++p)
        ext += char(std::tolower(static_cast<unsigned char>(*p)));
    struct EXT {
        const char* psz;
        int nFormat;
    };
    static const EXT kExts[] = {{"png", kWcvtPng},  {"jpg", kWcvtJpeg}, {"jpeg", kWcvtJpeg}, {"bmp", kWcvtBmp},
                                {"gif", kWcvtGif},  {"wav", kWcvtWave}, {"mid", kWcvtMidi},  {"midi", kWcvtMidi},
                                {"txt", kWcvtText}, {"rtf", kWcvtRtf},  {"htm", kWcvtHtml},  {"html", kWcvtHtml}};
    for (const EXT& e : kExts)
        if (ext == e.psz)
            return e.nFormat;
    return kWcvtUnknown;
}

namespace {
std::map<int, UINT>& CodepagesInUse()
{
    static std::map<int, UINT> s_map;
    return s_map;
}
}   // namespace

int WcvtSetCodepage(UINT uCodePage, int nUse, DWORD /*dwParams*/)
{
    if (uCodePage == 0)
        return 1;
    CodepagesInUse()[nUse] = uCodePage;
    return 0;
}

UINT WcvtCodepageInUse(int nUse)
{
    const auto it = CodepagesInUse().find(nUse);
    return it == CodepagesInUse().end() ? 0 : it->second;
}

void WcvtReset()
{
    CodepagesInUse().clear();
}

WCHAR16 WcvtNtvToQm(UINT /*uCodePage*/, UINT uChar)
{
    return TpiAnsiToQm(uChar);
}
