// wcvt.cpp: the conversion service's format detection.
#include "platform/maker/wcvt/wcvt.h"

#include "engine/seamlog.h"

#include <cctype>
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
