// wcvt.cpp: the conversion service: the table of formats, detection from a file's first bytes,
// classes, names, error texts, the native-to-text conversion, and the code pages set up, one per
// use.
#include "platform/maker/wcvt/wcvt.h"

#include "platform/maker/tpi/tpi.h"
#include "platform/maker/wcvt/expopts.h"
#include "platform/maker/wcvt/pictures.h"
#include "platform/maker/wio/wio.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <string_view>

namespace {

// One format the service knows: what it is called, its usual extension, its class, and whether
// the service takes it in (import) and makes it (export).
struct WCVTFORMAT {
    int nCode;
    const char* pszName;
    const char* pszExt;
    int nClass;
    bool fImport;
    bool fExport;
};

// Import means the program can take the format in: natively, through its own text and HTML
// importers, as a picture in a box or as a sound clip. Export means a document can be saved in
// it: the native document (the program writes it itself; its name is the one the "Default save
// file format" setting names) and plain text.
constexpr WCVTFORMAT kFormats[] = {
    {kWcvtNative, "Quillmark 6/7/8/9/10", "qmd", kWcvtClassNative, true, true},
    {kWcvtNativeCompound, "Quillmark Compound Document", "qmd", kWcvtClassNative, true, false},
    {kWcvtText, "Plain Text", "txt", kWcvtClassText, true, true},
    {kWcvtTextLines, "Plain Text with Line Ends", "txt", kWcvtClassText, true, true},
    {kWcvtHtml, "HTML", "htm", kWcvtClassWeb, true, false},
    {kWcvtWave, "Wave Sound", "wav", kWcvtClassSound, true, false},
    {kWcvtMidi, "MIDI Sequence", "mid", kWcvtClassSound, true, false},
    {kWcvtRtf, "Rich Text Format", "rtf", kWcvtClassDocument, false, false},
    {kWcvtBmp, "Windows Bitmap", "bmp", kWcvtClassGraphics, true, false},
    {kWcvtGif, "GIF Picture", "gif", kWcvtClassGraphics, true, false},
    {kWcvtJpeg, "JPEG Picture", "jpg", kWcvtClassGraphics, true, false},
    {kWcvtPng, "PNG Picture", "png", kWcvtClassGraphics, true, false},
};

const WCVTFORMAT* FindFormat(int nCode)
{
    for (const WCVTFORMAT& f : kFormats)
        if (f.nCode == nCode)
            return &f;
    return nullptr;
}

bool StartsWith(std::string_view bytes, std::string_view sig)
{
    return bytes.size() >= sig.size() && bytes.compare(0, sig.size(), sig) == 0;
}

// A Windows bitmap: "BM", then a header size at byte 14 that one of its header kinds has.
bool IsBitmap(std::string_view b)
{
    if (!StartsWith(b, "BM") || b.size() < 18)
        return false;
    const DWORD dwHeader = BYTE(b[14]) | BYTE(b[15]) << 8 | BYTE(b[16]) << 16 | DWORD(BYTE(b[17])) << 24;
    return dwHeader == 12 || dwHeader == 40 || dwHeader == 52 || dwHeader == 56 || dwHeader == 64 ||
           dwHeader == 108 || dwHeader == 124;
}

// An HTML page: after any byte-order mark and white space, a document type of "html", an
// "<html" element, or a comment or head element followed later by "<html" or "<body".
bool IsHtml(std::string_view b)
{
    size_t i = StartsWith(b, "\xEF\xBB\xBF") ? 3 : 0;
    while (i < b.size() && std::isspace(static_cast<unsigned char>(b[i])))
        ++i;
    if (i >= b.size() || b[i] != '<')
        return false;
    std::string lower(b.substr(i));
    for (char& ch : lower)
        ch = char(std::tolower(static_cast<unsigned char>(ch)));
    if (StartsWith(lower, "<!doctype html") || StartsWith(lower, "<html"))
        return true;
    return (StartsWith(lower, "<!--") || StartsWith(lower, "<head")) &&
           (lower.find("<html") != std::string::npos || lower.find("<body") != std::string::npos);
}

int CopyText(const std::string& str, LPSTR pszBuffer, int cbBuffer)
{
    if (pszBuffer == nullptr || cbBuffer <= 0)
        return 0;
    size_t n = std::min(str.size(), size_t(cbBuffer - 1));
    while (n > 0 && n < str.size() && (BYTE(str[n]) & 0xC0) == 0x80)
        --n;   // never cut inside a UTF-8 character
    std::memcpy(pszBuffer, str.data(), n);
    pszBuffer[n] = '\0';
    return int(n);
}

int ListTypes(bool fExport, WORD* pwCodes, int cMax)
{
    int c = 0;
    for (const WCVTFORMAT& f : kFormats) {
        if (!(fExport ? f.fExport : f.fImport))
            continue;
        if (pwCodes != nullptr && c < cMax)
            pwCodes[c] = WORD(f.nCode);
        ++c;
    }
    return c;
}

WCVTNATIVETEXTREADER s_pfnNativeTextReader = nullptr;

}  // namespace

int WcvtDetectBufferFormat(const BYTE* pBuffer, UINT cb, LPCSTR /*pszPath*/)
{
    if (pBuffer == nullptr || cb == 0)
        return kWcvtUnknown;
    const std::string_view b(reinterpret_cast<const char*>(pBuffer), std::min(cb, kWcvtDetectBytes));
    if (StartsWith(b, "\xFFQMC"))
        return kWcvtNative;
    if (StartsWith(b, "GIF87a") || StartsWith(b, "GIF89a"))
        return kWcvtGif;
    if (StartsWith(b, "\xFF\xD8\xFF"))
        return kWcvtJpeg;
    if (StartsWith(b, "\x89PNG\r\n\x1A\n"))
        return kWcvtPng;
    if (IsBitmap(b))
        return kWcvtBmp;
    if (StartsWith(b, "RIFF") && b.size() >= 12 && b.compare(8, 4, "WAVE") == 0)
        return kWcvtWave;
    if (StartsWith(b, "MThd"))
        return kWcvtMidi;
    if (b.find('\0') != std::string_view::npos)
        return kWcvtUnknown;
    if (StartsWith(b, "{\\rtf"))
        return kWcvtRtf;
    if (IsHtml(b))
        return kWcvtHtml;
    return kWcvtText;
}

int WcvtDetectFileFormat(LPCSTR pszFileName)
{
    WFILE* pFile = pszFileName != nullptr ? WioFileOpen(pszFileName, kWioRead) : nullptr;
    if (pFile == nullptr)
        return kWcvtUnknown;
    BYTE ab[kWcvtDetectBytes];
    const LONG cb = wread(pFile, ab, sizeof ab);
    wclose(pFile);
    return cb > 0 ? WcvtDetectBufferFormat(ab, UINT(cb), pszFileName) : kWcvtUnknown;
}

int WcvtImportDrvrIsAvail(int nFormat)
{
    const WCVTFORMAT* pFormat = FindFormat(nFormat);
    return pFormat != nullptr && pFormat->fImport ? nFormat : kWcvtNoConverter;
}

int WcvtClassifyFile(int nFormat)
{
    const WCVTFORMAT* pFormat = FindFormat(nFormat);
    return pFormat != nullptr ? pFormat->nClass : kWcvtClassNone;
}

int WcvtQueryErrorString(int nError, LPSTR pszBuffer, int cbBuffer)
{
    std::string str;
    switch (nError) {
    case kWcvtErrCancelled: str = "The conversion was cancelled."; break;
    case kWcvtErrWrite: str = "The converted file could not be written."; break;
    case kWcvtErrCannotConvert: str = "No converter is available for this format."; break;
    case kWcvtErrDamaged: str = "The document to convert is damaged."; break;
    case kWcvtErrRead: str = "The file to convert could not be read."; break;
    case kWcvtNoConverter: str = "The format of this file is not supported."; break;
    default: str = "The conversion failed (error " + std::to_string(nError) + ")."; break;
    }
    return CopyText(str, pszBuffer, cbBuffer);
}

int WcvtQueryTypeName(int nFormat, LPSTR pszBuffer, int cbBuffer)
{
    const WCVTFORMAT* pFormat = FindFormat(nFormat);
    const std::string str = pFormat != nullptr ? pFormat->pszName : "";
    if (pszBuffer != nullptr && cbBuffer > 0 && str.size() + 1 > size_t(cbBuffer)) {
        pszBuffer[0] = '\0';
        return 0;
    }
    return CopyText(str, pszBuffer, cbBuffer);
}

int WcvtQueryTypeNameAndExt(int nFormat, LPSTR pszBuffer, int cbBuffer)
{
    const WCVTFORMAT* pFormat = FindFormat(nFormat);
    const std::string str = pFormat != nullptr ? std::string(pFormat->pszName) + " (*." + pFormat->pszExt + ")" : "";
    if (pszBuffer != nullptr && cbBuffer > 0 && str.size() + 1 > size_t(cbBuffer)) {
        pszBuffer[0] = '\0';
        return 0;
    }
    return CopyText(str, pszBuffer, cbBuffer);
}

int WcvtQueryToTypes(WORD* pwCodes, int cMax)
{
    return ListTypes(true, pwCodes, cMax);
}

int WcvtQueryFromTypes(WORD* pwCodes, int cMax)
{
    return ListTypes(false, pwCodes, cMax);
}

WCVTNATIVETEXTREADER WcvtSetNativeTextReader(WCVTNATIVETEXTREADER pfn)
{
    const WCVTNATIVETEXTREADER pfnOld = s_pfnNativeTextReader;
    s_pfnNativeTextReader = pfn;
    return pfnOld;
}

int WcvtConvertWFP(WFILE* pFrom, int nFrom, WFILE* pTo, int nTo, DWORD /*dwOptions*/, void* pReserved)
{
    if (WcvtIsPicturePair(nFrom, nTo))
        return WcvtConvertPicture(pFrom, nFrom, pTo, nTo, pReserved);
    const bool fNativeSource = nFrom == kWcvtNative || nFrom == kWcvtNativeCompound || nFrom == kWcvtNativeGraphic;
    const bool fTextTarget = nTo == kWcvtText || nTo == kWcvtTextLines;
    if (!fNativeSource || !fTextTarget || s_pfnNativeTextReader == nullptr || pFrom == nullptr || pTo == nullptr)
        return kWcvtErrCannotConvert;
    std::string strText;
    const int nError = s_pfnNativeTextReader(pFrom, &strText);
    if (nError != 0)
        return nError;
    if (!strText.empty() && wwrite(pTo, strText.data(), DWORD(strText.size())) != LONG(strText.size()))
        return kWcvtErrWrite;
    return 0;
}

int WcvtConvertFile(LPCSTR pszFrom, int nFrom, LPCSTR pszTo, int nTo, DWORD dwOptions, void* pReserved)
{
    WFILE* pFrom = pszFrom != nullptr ? WioFileOpen(pszFrom, kWioRead) : nullptr;
    if (pFrom == nullptr)
        return kWcvtErrRead;
    WFILE* pTo = pszTo != nullptr ? WioFileOpen(pszTo, kWioRead | kWioWrite | kWioCreate | kWioTruncate) : nullptr;
    if (pTo == nullptr) {
        wclose(pFrom);
        return kWcvtErrWrite;
    }
    int nError = WcvtConvertWFP(pFrom, nFrom, pTo, nTo, dwOptions, pReserved);
    wclose(pFrom);
    if (wclose(pTo) != 0 && nError == 0)
        nError = kWcvtErrWrite;
    // A target the conversion did not finish holds nothing anyone can use.
    if (nError != 0)
        (void)WioFileDelete(pszTo);
    return nError;
}

int wIsDocFile(WFILE* /*pFile*/)
{
    return 0;
}

void* wWFPtoOLEstg(WFILE* /*pFile*/)
{
    return nullptr;
}

int wPassword5(WFILE* /*pFile*/)
{
    return 0;
}

int wSetPassword5(WFILE* /*pFile*/, const BYTE* /*pPassword*/, UINT /*cbPassword*/)
{
    return 1;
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
    WcvtResetGraphicOptions();
}

WCHAR16 WcvtNtvToQm(UINT /*uCodePage*/, UINT uChar)
{
    return TpiAnsiToQm(uChar);
}
