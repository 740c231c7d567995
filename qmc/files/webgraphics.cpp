// webgraphics.cpp: the pictures of a published page (box graphics, background, icons), their
// conversion through the conversion service with its log lines, and the HTML converter's
// callback, which serves them with the progress window and the font names.
#include "files/webgraphics.h"

#include "boxes/imagesourceseams.h"
#include "core/regkey.h"
#include "display/viewstate.h"
#include "engine/engstate.h"
#include "files/apphooks.h"
#include "files/createdfiles.h"
#include "files/docname.h"
#include "files/weblog.h"
#include "files/webprogress.h"
#include "files/webpublish.h"
#include "platform/win/resource.h"
#include "format/fonts/cursorstate.h"
#include "engine/notices.h"
#include "graphics/htmlpropseams.h"
#include "platform/maker/qstr/convert.h"
#include "platform/maker/wcvt/wcvt.h"
#include "platform/maker/wcvt/expopts.h"
#include "platform/maker/wds/wds.h"
#include "platform/maker/wio/wio.h"
#include "platform/maker/wres/wres.h"
#include "platform/maker/wutl/wutldib.h"
#include "platform/win/codepage.h"
#include "platform/win/fileops.h"
#include "platform/win/profile.h"
#include "display/dspstate.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <string>
#include <strings.h>
#include <vector>

WEBCOLORCONFIG g_webColorConfig{};

namespace {

constexpr int kWebErrClass = 4;
constexpr int kWebErrNoMemory = 256;
constexpr DWORD kWebErrStyleConversion = 0x40;
// The file layer's modes: a new file made empty, a file read and written, a file read.
constexpr DWORD kWebModeTemp = 0xB;
constexpr DWORD kWebModeDest = 0x400040B;
constexpr DWORD kWebModeSource = 3;
constexpr DWORD kWebModeRead = 1;
// Packet data is copied in pieces of this size; a packet read whole is at most this long.
constexpr LONG kWebPiece = 4096;
constexpr int kWebDpi = 96;
constexpr int kWebDefaultJpegCompression = 80;
constexpr DWORD kWebDefaultTransparent = 0xFFFFFF;
constexpr int kWebErrorTextBytes = 256;
// A box's prefix packet, and the child type of a graphic kept inside the document.
constexpr int kWebBoxPacketType = 64;
constexpr int kWebEmbeddedGraphicType = 112;
constexpr WORD kWebBoxContentImage = 3;

constexpr char kLogGraphic[] = "\r\nGraphic Conversion\r\n";
constexpr char kLogSource[] = "  Source: ";
constexpr char kLogDestination[] = "  Destination: ";
constexpr char kLogNoSourceFile[] = "  FAILED: Could not create source file.\r\n";
constexpr char kLogInvalidFormat[] = "  FAILED: Invalid graphic format.\r\n";
constexpr char kLogBuildError[] = "  FAILED: Error building graphic file.\r\n";
constexpr char kLogCannotOpen[] = "  FAILED: Could not open source file.\r\n";
constexpr char kLogNoDestination[] = "  FAILED: Could not create destination file.\r\n";
constexpr char kLogConvertError[] = "  FAILED: Error converting file.\r\n";

// The colour management file's entry set around each conversion.
constexpr char kColorConfigKey[] = "HKEY_LOCAL_MACHINE\\Software\\Tavix\\Quillmark Suite\\10";
constexpr char kColorConfigValue[] = "ConfigDir";
constexpr char kColorFile[] = "Color.ini";
constexpr char kColorSection[] = "CMStyleDefault settings";
constexpr char kColorEntry[] = "ColorCorrectionMode";
constexpr char kColorMissing[] = "\x01";   // no entry answers this default

} // namespace

void WebCopyName(LPSTR pszDest, LPCSTR pszSource)
{
    const size_t cb = pszSource != nullptr ? std::min(std::strlen(pszSource), size_t(kWebNameChars - 1)) : 0;
    if (cb != 0)
        std::memcpy(pszDest, pszSource, cb);
    pszDest[cb] = '\0';
}

void WebReportNoMemory()
{
    if (g_filAppHooks.pfnReportError != nullptr)
        g_filAppHooks.pfnReportError(kWebErrClass, kWebErrNoMemory, 0, nullptr);
}

namespace {

// Appends text to a bounded output: what does not fit is cut to the size less one, and the cut
// records error class 4, code 256.
void WgAppend(LPSTR pszOutput, int cbOutput, const char* pszText)
{
    if (pszOutput == nullptr || cbOutput <= 0)
        return;
    const size_t cchHave = strnlen(pszOutput, size_t(cbOutput - 1));
    const size_t cchRoom = size_t(cbOutput - 1) - cchHave;
    const size_t cchText = std::strlen(pszText);
    const size_t cch = std::min(cchRoom, cchText);
    std::memcpy(pszOutput + cchHave, pszText, cch);
    pszOutput[cchHave + cch] = '\0';
    if (cch < cchText)
        WebReportNoMemory();
}

// The folder that holds the colour management file, read once per program run; empty when the
// machine's key names none.
const std::string& WgColorConfigDir()
{
    WEBCOLORCONFIG& cfg = g_webColorConfig;
    if (!cfg.fRead) {
        cfg.fRead = TRUE;
        if (!SysRegReadTextAt(kColorConfigKey, kColorConfigValue, 300, FALSE, &cfg.strDir))
            cfg.strDir.clear();
    }
    return cfg.strDir;
}

// Sets the colour correction mode to "0" for one conversion and puts the old value back after it.
// Nothing is written when no folder is configured or the file is not there.
class CWgColorCorrection {
public:
    CWgColorCorrection()
    {
        const std::string& strDir = WgColorConfigDir();
        if (strDir.empty())
            return;
        m_strFile = strDir;
        if (m_strFile.back() != '/')
            m_strFile += '/';
        m_strFile += kColorFile;
        WFILE* pFile = WioFileOpen(m_strFile.c_str(), kWebModeRead);
        if (pFile == nullptr) {
            m_strFile.clear();
            return;
        }
        (void)wclose(pFile);
        // Only an entry that is there is changed, and only for the conversion.
        char szOld[64] = {};
        (void)GetPrivateProfileStringA(kColorSection, kColorEntry, kColorMissing, szOld, sizeof szOld,
                                       m_strFile.c_str());
        if (std::strcmp(szOld, kColorMissing) == 0) {
            m_strFile.clear();
            return;
        }
        m_strOld = szOld;
        (void)WritePrivateProfileStringA(kColorSection, kColorEntry, "0", m_strFile.c_str());
    }
    ~CWgColorCorrection()
    {
        if (!m_strFile.empty())
            (void)WritePrivateProfileStringA(kColorSection, kColorEntry, m_strOld.c_str(), m_strFile.c_str());
    }
    CWgColorCorrection(const CWgColorCorrection&) = delete;
    CWgColorCorrection& operator=(const CWgColorCorrection&) = delete;

private:
    std::string m_strFile;
    std::string m_strOld;
};

// A new temporary file name in the temporary-files folder; empty when none can be made.
std::string WgTempName()
{
    char szFolder[300] = {};
    char szName[300] = {};
    (void)WioGetTempFilesPath(szFolder, sizeof szFolder);
    if (WioTempFileName(szFolder, "qmh", szName, sizeof szName) == 0)
        return {};
    return szName;
}

bool WgStartsWithNoCase(LPCSTR psz, LPCSTR pszPrefix)
{
    return strncasecmp(psz, pszPrefix, std::strlen(pszPrefix)) == 0;
}

void WgLog(const char* psz1, const char* psz2 = nullptr, const char* psz3 = nullptr)
{
    (void)WebLogWrite(psz1);
    if (psz2 != nullptr)
        (void)WebLogWrite(psz2);
    if (psz3 != nullptr)
        (void)WebLogWrite(psz3);
}

// Copies the graphic data of packet dwPacket into the open file pFile in pieces; false when a
// piece cannot be read or written or the total differs from the packet's size.
bool WgCopyPacket(DWORD dwPacket, WFILE* pFile)
{
    PFXAREA* pArea = g_eng.pfx.pArea;
    const LONG cbPacket = getPrefixSize(pArea, dwPacket);
    if (cbPacket < 0)
        return false;
    std::vector<BYTE> piece(static_cast<size_t>(kWebPiece));
    LONG cbDone = 0;
    while (cbDone < cbPacket) {
        const LONG cbRead = readPrefixData(pArea, dwPacket, cbDone, piece.data(), std::min(kWebPiece, cbPacket - cbDone));
        if (cbRead == 0 || cbRead == -1)
            break;
        if (wwrite(pFile, piece.data(), DWORD(cbRead)) != cbRead)
            return false;
        cbDone += cbRead;
    }
    return cbDone == cbPacket;
}

// A packet of these types holds no graphic data.
bool WgIsRefusedType(int nType)
{
    return nType == 'p' || nType == 'q';
}

} // namespace

// ---- Options ----

int WebFormatFromName(LPCSTR pszName)
{
    const size_t cch = pszName != nullptr ? std::strlen(pszName) : 0;
    if (cch >= 4 && strcasecmp(pszName + cch - 4, ".jpg") == 0)
        return kWebFormatJpeg;
    return kWebFormatGif;
}

DWORD WebColorFromItem(LPCSTR pszText)
{
    if (pszText == nullptr)
        return kWebDefaultTransparent;
    char* pszEnd = nullptr;
    const long l = std::strtol(pszText, &pszEnd, 0);
    if (pszEnd == pszText)
        return kWebDefaultTransparent;
    return DWORD(l) & 0xFFFFFF;
}

namespace {
// An item's text, narrowed to 8 bits; empty when absent.
std::string WgItemText(GFXHTMLPROPS* pProps, int nItem)
{
    const WCHAR16* pwz = GfxHtmlPropsFind(pProps, nItem);
    if (pwz == nullptr)
        return {};
    size_t cch = 0;
    while (pwz[cch] != 0)
        ++cch;
    return PlatUtf16ToUtf8(reinterpret_cast<const WCHAR*>(pwz), cch);
}
bool WgHasItem(GFXHTMLPROPS* pProps, int nItem)
{
    return pProps != nullptr && GfxHtmlPropsFind(pProps, nItem) != nullptr;
}
// 0x00BBGGRR and 0x00RRGGBB into each other.
DWORD WgSwapRedBlue(DWORD dw)
{
    return ((dw & 0xFF) << 16) | (dw & 0xFF00) | ((dw >> 16) & 0xFF);
}
} // namespace

WEBEXPORTCHOICE WebChooseExportOptions(GFXHTMLPROPS* pProps, LPCSTR pszName, LONG width, LONG height)
{
    const WEBPUBLISHSETTINGS& s = g_webPublishSettings;
    WEBEXPORTCHOICE c{};
    c.width = width;
    c.height = height;
    c.nDpi = kWebDpi;
    // The box's own items choose the format (GIF wins); without either the name and the
    // publishing options decide.
    const bool fItemGif = WgHasItem(pProps, kWebPropItemGif);
    const bool fItemJpeg = !fItemGif && WgHasItem(pProps, kWebPropItemJpeg);
    const bool fExplicit = fItemGif || fItemJpeg;
    c.nFormat = fItemGif ? kWebFormatGif : fItemJpeg ? kWebFormatJpeg : WebFormatFromName(pszName);
    if (c.nFormat == kWebFormatJpeg) {
        if (!fExplicit)
            c.nCompression = 100 - int(std::min<DWORD>(s.jpegQuality, 100));
        else if (!WgHasItem(pProps, kWebPropItemQuality))
            c.nCompression = kWebDefaultJpegCompression;
        else
            c.nCompression = 100 - std::clamp(std::atoi(WgItemText(pProps, kWebPropItemQuality).c_str()), 0, 100);
        return c;
    }
    DWORD dwColor = s.gifTransparencyColor;
    if (fExplicit) {
        c.fInterlaced = WgHasItem(pProps, kWebPropItemInterlaced);
        const std::string strColor = WgItemText(pProps, kWebPropItemTransparent);
        c.fTransparent = WgHasItem(pProps, kWebPropItemTransparent) && !strColor.empty();
        if (c.fTransparent)
            dwColor = WebColorFromItem(strColor.c_str());
    } else {
        c.fInterlaced = s.gifInterlaced != 0;
        c.fTransparent = s.gifTransparency != 0;
    }
    if (c.fTransparent)
        c.dwTransparentColor = WgSwapRedBlue(dwColor);
    return c;
}

void WebBuildGraphicOptions(BYTE* pRecord, DWORD dwFlags, int nValue, BOOL fFlag)
{
    std::memset(pRecord, 0, kWebGraphicOptionsBytes);
    WdsPutU16(pRecord, kWebGraphicOptionsBytes);
    DWORD dw = dwFlags | 0x122;
    if (nValue >= 0)
        dw |= 0x1000;
    if (fFlag)
        dw |= 0x2000;
    WdsPutU32(pRecord + 2, dw);
    pRecord[26] = 100;
    if (nValue >= 0)
        pRecord[29] = BYTE(nValue);
}

void WebSetGraphicOptions(DWORD dwFlags, int nValue, BOOL fFlag)
{
    BYTE record[kWebGraphicOptionsBytes];
    WebBuildGraphicOptions(record, dwFlags, nValue, fFlag);
    WshxCVTSetGraphicOptions(record);
}

int WebReportConversionError(int nError)
{
    char szText[kWebErrorTextBytes] = {};
    (void)WcvtQueryErrorString(nError, szText, sizeof szText);
    if (g_filAppHooks.pfnReportError != nullptr)
        g_filAppHooks.pfnReportError(kWebErrClass, kWebErrConversion, kWebErrStyleConversion, szText);
    return EngQueueNoticeCode(kWebNoticeConversion);
}

// ---- Conversions ----

int WebConvertGraphic(LPCSTR pszDest, LPCSTR pszSource, WORD wSourcePacket, int nTarget, void* pInfo)
{
    // 1. A temporary file for the packet's data.
    WgLog(kLogGraphic);
    WFILE* pSource = nullptr;
    std::string strTemp;
    if (wSourcePacket != 0) {
        // 2. The packet's data becomes the source; the temporary file goes at the end.
        strTemp = WgTempName();
        WgLog(kLogSource, strTemp.c_str(), "\r\n");
        pSource = strTemp.empty() ? nullptr : WioFileOpen(strTemp.c_str(), kWebModeTemp);
        if (pSource == nullptr) {
            WgLog(kLogNoSourceFile);
            if (!strTemp.empty())
                (void)WioFileDelete(strTemp.c_str());
            return 0;
        }
        const auto fail = [&](const char* pszLine) {
            WgLog(pszLine);
            (void)wclose(pSource);
            (void)WioFileDelete(strTemp.c_str());
            return 0;
        };
        if (WgIsRefusedType(getPrefixType(g_eng.pfx.pArea, wSourcePacket)))
            return fail(kLogInvalidFormat);
        if (!WgCopyPacket(wSourcePacket, pSource))
            return fail(kLogBuildError);
        (void)wseek(pSource, 0, 0);
    } else {
        // 3. The named file.
        WgLog(kLogSource, pszSource, ".\r\n");
        pSource = WioFileOpen(pszSource, kWebModeSource);
        if (pSource == nullptr) {
            WgLog(kLogCannotOpen);
            return 0;
        }
    }
    // 4. The destination.
    WgLog(kLogDestination, pszDest, ".\r\n");
    int nResult = 0;
    WFILE* pDest = WioFileOpen(pszDest, kWebModeDest);
    if (pDest == nullptr) {
        WgLog(kLogNoDestination);
    } else {
        // 5. The conversion, with the colour correction off for its duration.
        int nError = 0;
        {
            CWgColorCorrection color;
            nError = WcvtConvertWFP(pSource, kWebFormatNative, pDest, nTarget, 0, pInfo);
        }
        if (nError != 0) {
            (void)WebReportConversionError(nError);
            WgLog(kLogConvertError);
        } else {
            nResult = 1;
        }
        (void)wclose(pDest);
    }
    // 6. Both files close; the temporary copy of the packet goes.
    (void)wclose(pSource);
    if (!strTemp.empty())
        (void)WioFileDelete(strTemp.c_str());
    return nResult;
}

int WebConvertNamedGraphic(LPCSTR pszName, LPSTR pszOutput)
{
    const int nFormat = WcvtDetectFileFormat(pszName);
    const std::string strTemp = WgTempName();
    WgLog(kLogGraphic, kLogSource, pszName);
    WgLog("\r\n");
    WFILE* pSource = WioFileOpen(pszName, kWebModeRead);
    if (pSource == nullptr) {
        WgLog(kLogCannotOpen);
        if (!strTemp.empty())
            (void)WioFileDelete(strTemp.c_str());
        return 0;
    }
    WgLog(kLogDestination, strTemp.c_str(), ".\r\n");
    WFILE* pDest = strTemp.empty() ? nullptr : WioFileOpen(strTemp.c_str(), kWebModeDest);
    if (pDest == nullptr) {
        WgLog(kLogNoDestination);
        (void)wclose(pSource);
        if (!strTemp.empty())
            (void)WioFileDelete(strTemp.c_str());
        return 0;
    }
    const int nError = WcvtConvertWFP(pSource, nFormat, pDest, kWebFormatNative, 0, nullptr);
    (void)wclose(pDest);
    (void)wclose(pSource);
    if (nError != 0) {
        (void)WebReportConversionError(nError);
        WgLog(kLogConvertError);
        (void)WioFileDelete(strTemp.c_str());
        return 0;
    }
    if (pszOutput != nullptr) {
        pszOutput[0] = '\0';
        WgAppend(pszOutput, kWebNameChars, strTemp.c_str());
    }
    return 1;
}

// ---- Box graphics ----

namespace {
// The ids of a packet's child list (a 16-bit count, then the ids), checked against its size;
// empty for a packet without one.
std::vector<WORD> WgChildren(DWORD dwPacket)
{
    PFXAREA* pArea = g_eng.pfx.pArea;
    std::vector<WORD> ids;
    if ((getPrefixFlags(pArea, dwPacket) & kPfxFlagChildList) == 0)
        return ids;
    const LONG cbPacket = getPrefixSize(pArea, dwPacket);
    BYTE abCount[2] = {};
    if (cbPacket < 2 || readPrefixData(pArea, dwPacket, 0, abCount, 2) != 2)
        return ids;
    const LONG cChildren = WdsGetU16(abCount);
    if (2 + 2 * cChildren > cbPacket)
        return ids;
    std::vector<BYTE> ab(size_t(2 * cChildren));
    if (cChildren == 0 || readPrefixData(pArea, dwPacket, 2, ab.data(), LONG(ab.size())) != LONG(ab.size()))
        return ids;
    for (LONG i = 0; i < cChildren; ++i)
        ids.push_back(WdsGetU16(ab.data() + 2 * i));
    return ids;
}

// The packet's graphic data: the first child of a packet with a child list, else the packet.
DWORD WgGraphicDataPacket(DWORD dwPacket)
{
    if ((getPrefixFlags(g_eng.pfx.pArea, dwPacket) & kPfxFlagChildList) == 0)
        return dwPacket;
    const std::vector<WORD> ids = WgChildren(dwPacket);
    return ids.empty() ? 0 : ids.front();
}

// The file name the graphic's packet keeps, "*OLE*" published as "ole.gif"; empty when none.
std::string WgGraphicName(DWORD dwPacket)
{
    QMFNAME* pName = readPrefixFilename(g_eng.pfx.pArea, dwPacket);
    if (pName == nullptr)
        return {};
    char szName[kWebNameBytes] = {};
    WioQMFNameToAnsi(pName, szName, kWebNameBytes);
    wfreeQMFNAME(pName);
    if (strcasecmp(szName, "*OLE*") == 0)
        return "ole.gif";
    return szName;
}

// Document units to pixels at 100 %: divided by the view's document units per pixel, rounded to
// nearest, then scaled back from the view's zoom.
LONG WgPixels(LONG lUnits, const VWSCALE& scale, WORD wZoom)
{
    const LONG lPerPixel = scale.wDen != 0 ? scale.wDen : 1;
    const LONG lPixels = (lUnits + lPerPixel / 2) / lPerPixel;
    return lPixels * 100 / (wZoom != 0 ? wZoom : 100);
}
} // namespace

int WebConvertBoxGraphic(WORD wPacket, LPSTR /*pszOutput*/, int /*cbOutput*/, WEBBOXREQUEST* pRequest)
{
    CreatedFileList* pList = WebCurrentCreatedFileList();
    if (pRequest == nullptr || pList == nullptr)
        return 0;
    // 1. The graphic's packet, its data and name; a packet too large to read whole is left alone.
    if (wPacket == 0 || getPrefixSize(g_eng.pfx.pArea, wPacket) > kWebPiece)
        return 0;
    const WORD wData = WORD(WgGraphicDataPacket(wPacket));
    const std::string strName = WgGraphicName(wPacket);
    // 2. The size in pixels at 100 %.
    if (const VIEWSTATE* pView = g_dsp.pView; pView != nullptr) {
        pRequest->width = WgPixels(pRequest->width, pView->scaleH, pView->wZoom);
        pRequest->height = WgPixels(pRequest->height, pView->scaleV, pView->wZoom);
    }
    // 3. The box's HTML properties.
    GFXHTMLPROPS* pProps = GfxHtmlPropsLoad(pRequest->propertiesPacket);
    if (pProps == nullptr) {
        WebReportNoMemory();
        return 0;
    }
    // 4. and 5. The format and its options.
    const WEBEXPORTCHOICE choice = WebChooseExportOptions(pProps, strName.c_str(), pRequest->width, pRequest->height);
    // 6. The linked file as a URL.
    if (pRequest->linkPacket != 0) {
        if (QMFNAME* pLink = readPrefixFilename(g_eng.pfx.pArea, pRequest->linkPacket); pLink != nullptr) {
            char szLink[kWebNameChars] = {};
            WioQMFNameToAnsi(pLink, szLink, kWebNameChars);
            wfreeQMFNAME(pLink);
            WebFileUrl(szLink);
            pRequest->linkUrl = szLink;
        }
    }
    // 7. The published file and its record, in the helper folder (made when the run found no box
    // to prepare it for).
    const std::string strHelpers = std::string(pList->folder) + pList->subfolderName;
    (void)CreateDirectoryA(strHelpers.c_str(), nullptr);
    const int nKind = choice.nFormat == kWebFormatJpeg ? kWebFileJpeg : kWebFileGif;
    char szDest[kWebNameChars] = {};
    pList->MakeBoxGraphicName(nKind, strName.c_str(), szDest);
    auto* pRecord = new (std::nothrow) CreatedBoxFile(pList, szDest, nullptr);
    if (pList->Add(pRecord) == 0) {
        GfxHtmlPropsFree(pProps);
        return 0;
    }
    const char* pszFile = std::strrchr(szDest, '/');
    pszFile = pszFile != nullptr ? pszFile + 1 : szDest;
    pRequest->imagePath = std::string(pList->subfolderName) + "/" + pszFile;
    const std::string strAlt = WgItemText(pProps, kWebPropItemAltText);
    pRequest->altText = strAlt.empty() ? strName : strAlt;
    // 8. The export options join the conversion's information block.
    CVTINFO info;
    WcvtInitInfo(&info);
    std::unique_ptr<Omfd_CVT::ExportOptions> pOptions;
    if (choice.nFormat == kWebFormatJpeg)
        pOptions = std::make_unique<Omfd_CVT::JPGExportOptions>(int(choice.width), int(choice.height), choice.nDpi,
                                                                choice.nCompression);
    else
        pOptions = std::make_unique<Omfd_CVT::GIFExportOptions>(int(choice.width), int(choice.height), choice.nDpi,
                                                                choice.fInterlaced != FALSE,
                                                                choice.fTransparent != FALSE, choice.dwTransparentColor);
    const bool fAdded = pOptions->isValid() && WcvtAddExportOptions(&info, pOptions.get()) != FALSE;
    // 9. The conversion, its name shown meanwhile.
    CWebProgress& progress = WebProgress();
    progress.ShowName(pRequest->imagePath.c_str());
    if (WebConvertGraphic(szDest, strName.c_str(), wData, choice.nFormat, &info) != 0)
        pRecord->created = TRUE;
    progress.HideName();
    if (fAdded)
        (void)WcvtRemoveExportOptions(&info, pOptions.get());
    GfxHtmlPropsFree(pProps);
    return 0;
}

int WebBoxSourceName(WORD wPacket, LPSTR pszName, LPSTR pszStripped)
{
    pszName[0] = '\0';
    pszStripped[0] = '\0';
    if (wPacket == 0)
        return 0;
    // An embedded graphic (a box packet whose children hold the picture itself) has no file.
    if (getPrefixType(g_eng.pfx.pArea, wPacket) == kWebBoxPacketType) {
        for (const WORD wChild : WgChildren(wPacket)) {
            if (getPrefixType(g_eng.pfx.pArea, wChild) == kWebEmbeddedGraphicType)
                return 0;
        }
    }
    const std::string strName = WgGraphicName(wPacket);
    if (strName.empty() || strName == " ")
        return 0;
    std::string strPath;
    const int nFound = GfxResolveImageFile(strName.c_str(), &strPath);
    WebCopyName(pszName, strPath.c_str());
    WebStripInternetPrefix(pszName, pszStripped, kWebNameChars);
    return nFound;
}

BOOL WebBoxImageInfo(const void* pBox, int /*nNumber*/, WEBBOXIMAGEINFO* pInfo)
{
    // 1. The box's settings; the rest starts empty.
    *pInfo = WEBBOXIMAGEINFO{};
    pInfo->box = pBox;
    BOXIMAGESOURCE src{};
    if (pBox == nullptr || BoxImageSource(pBox, &src) == FALSE)
        return FALSE;
    pInfo->dataPacket = src.wImagePacket;
    // 2. The HTML items: 11 JPEG, 10 GIF (10 wins); a GIF is transparent in near-white unless
    // item 13 says otherwise.
    if (GFXHTMLPROPS* pProps = GfxHtmlPropsLoad(src.wPropertiesPacket); pProps == nullptr) {
        WebReportNoMemory();
    } else {
        if (WgHasItem(pProps, kWebPropItemJpeg))
            pInfo->format = kWebFileJpeg;
        if (WgHasItem(pProps, kWebPropItemGif))
            pInfo->format = kWebFileGif;
        pInfo->explicitFormat = pInfo->format != 0 ? TRUE : FALSE;
        if (pInfo->format != kWebFileJpeg) {
            pInfo->colour = 0xFEFEFE;
            pInfo->transparent = TRUE;
            if (WgHasItem(pProps, kWebPropItemTransparent)) {
                const std::string strColor = WgItemText(pProps, kWebPropItemTransparent);
                if (strColor.empty())
                    pInfo->transparent = FALSE;
                else
                    pInfo->colour = WebColorFromItem(strColor.c_str());
            }
            pInfo->interlaced = WgHasItem(pProps, kWebPropItemInterlaced) ? TRUE : FALSE;
        }
        WebCopyName(pInfo->nameText, WgItemText(pProps, kWebPropItemName).c_str());
        GfxHtmlPropsFree(pProps);
    }
    // 3. An image box's file.
    if (src.wContentType == kWebBoxContentImage) {
        pInfo->external = WebBoxSourceName(src.wImagePacket, pInfo->sourceName, pInfo->linkName);
        if (pInfo->external)
            pInfo->sourceFormat = WORD(WcvtDetectFileFormat(pInfo->sourceName));
    }
    // 4. A GIF or JPEG file already fits the page.
    bool fUnchanged = false;
    if (pInfo->external && (pInfo->sourceFormat == kWebFormatGif || pInfo->sourceFormat == kWebFormatJpeg)) {
        pInfo->sourceKind = pInfo->sourceFormat == kWebFormatGif ? kWebFileGif : kWebFileJpeg;
        if (pInfo->format == 0)
            pInfo->format = pInfo->sourceKind;
        fUnchanged = src.fUnchanged != FALSE;
    }
    // 5.
    if (pInfo->format == 0)
        pInfo->format = kWebFileGif;
    // 6. What the file is made from: 0 the source file converted, 2 the file used as it is, 1
    // the box's graphic data.
    pInfo->choice = 1;
    if (pInfo->external) {
        if (pInfo->sourceKind != 0) {
            if (fUnchanged && pInfo->format == pInfo->sourceKind)
                pInfo->choice = 2;
            else if (fUnchanged && pInfo->format == kWebFileJpeg)
                pInfo->choice = 0;
        } else if (WgStartsWithNoCase(pInfo->linkName, "ftp://") || WgStartsWithNoCase(pInfo->linkName, "http://")) {
            pInfo->choice = 2;
        }
    } else if (pInfo->sourceName[0] != '\0') {
        pInfo->choice = 2;
    }
    return TRUE;
}

void WebXmlImageName(const void* pBox, LPCSTR pszName, LPCSTR pszKindText, int nNumber, LPSTR pszOut)
{
    pszOut[0] = '\0';
    if (pszName != nullptr && pszName[0] != '\0') {
        WebSplitPath(pszName, nullptr, nullptr, pszOut, nullptr);
    } else {
        // The document's name part (five letters at most), or a text for an address or no name,
        // then the document's number and "{kind number}".
        std::string strDoc;
        std::u16string str16;
        if (FilDocumentName(true, &str16))
            strDoc = PlatUtf16ToUtf8(reinterpret_cast<const WCHAR*>(str16.c_str()), str16.size());
        const bool fAddress = WgStartsWithNoCase(strDoc.c_str(), "ftp://") || WgStartsWithNoCase(strDoc.c_str(), "http://");
        std::string strBase;
        if (!fAddress && !strDoc.empty()) {
            char szPart[kWebNameChars] = {};
            WebSplitPath(strDoc.c_str(), nullptr, nullptr, szPart, nullptr);
            strBase = std::string(szPart).substr(0, 5);
            for (char& ch : strBase)
                ch = char(std::tolower(static_cast<unsigned char>(ch)));
        } else {
            strBase = WresLoadText(0, fAddress ? kIdsWebNameAddress : kWebTextNoName);
        }
        strBase += std::to_string(g_eng.doc.bDocNumber) + "{" + (pszKindText != nullptr ? pszKindText : "");
        if (nNumber != -1)
            strBase += std::to_string(nNumber);
        strBase += "}";
        WebCopyName(pszOut, strBase.c_str());
    }
    // The box's format gives the extension; JPEG when the box gives no settings.
    WEBBOXIMAGEINFO info;
    const int nKind = WebBoxImageInfo(pBox, nNumber, &info) ? info.format : kWebFileJpeg;
    WebSetExtension(pszOut, nKind, TRUE);
    for (char* p = pszOut; *p != '\0'; ++p)
        *p = char(std::tolower(static_cast<unsigned char>(*p)));
}

void WebRunBoxRequest(int nCode, LPARAM lArgument, LPSTR pszOutput, int cbOutput)
{
    WEBBOXREQUEST request{};
    (void)WebConverterCallback(nCode, lArgument, pszOutput, cbOutput, &request);
}

// ---- Background and icons ----

void WebBackgroundLink(WORD wPacket, LPSTR pszOutput, int cbOutput)
{
    CreatedFileList* pList = WebCurrentCreatedFileList();
    if (pList == nullptr)
        return;
    CreatedFile* pRecord = pList->GetBackground(wPacket);
    if (pRecord == nullptr)
        return;
    (void)pRecord->Create();
    WgAppend(pszOutput, cbOutput, pRecord->GetLink());
}

namespace {
void WgIconTag(CreatedFile* pRecord, UINT uAlt, LPSTR pszOutput, int cbOutput)
{
    if (pRecord == nullptr)
        return;
    (void)pRecord->Create();
    // The tag is appended whole, so that a cut records the lack of room once.
    std::string strTag = "<img src=\"";
    strTag += pRecord->GetLink();
    strTag += "\" alt=\"";
    strTag += WresLoadText(0, uAlt);
    strTag += "\" width=\"16\" height=\"14\"";
    strTag += " border=\"0\">";
    WgAppend(pszOutput, cbOutput, strTag.c_str());
}
} // namespace

void WebCommentIconTag(LPSTR pszOutput, int cbOutput)
{
    if (CreatedFileList* pList = WebCurrentCreatedFileList(); pList != nullptr)
        WgIconTag(pList->GetCommentIcon(), kIdsWebAltComment, pszOutput, cbOutput);
}
void WebFootnoteIconTag(LPSTR pszOutput, int cbOutput)
{
    if (CreatedFileList* pList = WebCurrentCreatedFileList(); pList != nullptr)
        WgIconTag(pList->GetFootnoteIcon(), kIdsWebAltFootnote, pszOutput, cbOutput);
}
void WebEndnoteIconTag(LPSTR pszOutput, int cbOutput)
{
    if (CreatedFileList* pList = WebCurrentCreatedFileList(); pList != nullptr)
        WgIconTag(pList->GetEndnoteIcon(), kIdsWebAltEndnote, pszOutput, cbOutput);
}

namespace {
// The colour depth of a bitmap file: 8 when it names 1 to 256 colours, 24 for a larger count,
// else its bit count; 0 when it cannot be read.
int WgBitmapDepth(LPCSTR pszPath)
{
    BITMAPINFOHEADER* pDib = WutlReadDib(pszPath);
    if (pDib == nullptr)
        return 0;
    const DWORD cColors = pDib->biClrUsed;
    int nDepth = pDib->biBitCount;
    if (cColors >= 1 && cColors <= 256)
        nDepth = 8;
    else if (cColors > 256)
        nDepth = 24;
    WutlFreeDib(pDib);
    return nDepth;
}
} // namespace

int WebChooseBitmapFormat(LPCSTR pszName, int nFormat)
{
    // A picture of another format is read through a bitmap copy in a temporary file.
    std::string strTemp;
    std::string strBitmap = pszName != nullptr ? pszName : "";
    if (nFormat != kWebFormatDib) {
        strTemp = WgTempName();
        WebSetGraphicOptions(0x200, -1, FALSE);
        if (strTemp.empty() || WcvtConvertFile(pszName, nFormat, strTemp.c_str(), kWebFormatDib, 0, nullptr) != 0) {
            if (!strTemp.empty())
                (void)WioFileDelete(strTemp.c_str());
            (void)EngQueueNoticeCode(kWebNoticeConversion);
            return 0;
        }
        strBitmap = strTemp;
    }
    const int nDepth = WgBitmapDepth(strBitmap.c_str());
    if (!strTemp.empty())
        (void)WioFileDelete(strTemp.c_str());
    if (nDepth == 0) {
        (void)EngQueueNoticeCode(kWebNoticeConversion);
        return 0;
    }
    return nDepth < 9 ? kWebFormatGif : kWebFormatJpeg;
}

// ---- The records' files ----

int CreatedBackgroundFile::Create()
{
    if (!NeedsCreating())
        return 0;
    CWebProgress& progress = WebProgress();
    progress.ShowName(source);
    WebSetGraphicOptions(0, -1, FALSE);
    const int nTarget = fileKind == kWebFileJpeg ? kWebFormatJpeg : kWebFormatGif;
    const int nError = WcvtConvertFile(source, sourceFormat, destination, nTarget, 0, nullptr);
    if (nError != 0) {
        (void)WebReportConversionError(nError);
        return 0;
    }
    progress.HideName();
    created = TRUE;
    return 1;
}

namespace {
// The icons' GIF pictures, loaded from the resources once per program run.
struct WGICON {
    const BYTE* pBytes;
    DWORD cb;
    bool fTried;
};
WGICON g_wgIcons[3] = {};

const WGICON& WgIcon(int nKind)
{
    const int i = nKind - kCreatedCommentIcon;
    WGICON& icon = g_wgIcons[i];
    if (!icon.fTried) {
        icon.fTried = true;
        const HRSRC hInfo = FindResourceA(nullptr, MAKEINTRESOURCEA(kWebIconResourceFirst + i), "GIF");
        const HGLOBAL hData = hInfo != nullptr ? LoadResource(nullptr, hInfo) : nullptr;
        if (hData != nullptr) {
            icon.pBytes = static_cast<const BYTE*>(LockResource(hData));
            icon.cb = SizeofResource(nullptr, hInfo);
        }
    }
    return icon;
}
} // namespace

int CreatedIconFile::Create()
{
    if (!NeedsCreating())
        return 0;
    CWebProgress& progress = WebProgress();
    progress.ShowName(WresLoadText(0, kIdsWebIconProgressFirst + UINT(kind - kCreatedCommentIcon)).c_str());
    const WGICON& icon = WgIcon(kind);
    int nResult = 0;
    if (icon.pBytes != nullptr) {
        if (WFILE* pFile = WioFileOpen(destination, kWebModeDest); pFile != nullptr) {
            const bool fWhole = wwrite(pFile, icon.pBytes, icon.cb) == LONG(icon.cb);
            const bool fClosed = wclose(pFile) == 0;
            if (fWhole && fClosed) {
                created = TRUE;
                nResult = 1;
            }
        }
    }
    progress.HideName();
    return nResult;
}

int CreatedBoxFile::Create()
{
    if (!NeedsCreating() || info == nullptr)
        return 0;
    const int nTarget = info->format == kWebFileJpeg ? kWebFormatJpeg : kWebFormatGif;
    if (info->choice == 0) {
        // The box's own image file converts straight into the destination.
        WebSetGraphicOptions(0, -1, FALSE);
        const int nError = WcvtConvertFile(info->sourceName, info->sourceFormat, destination, nTarget, 0, nullptr);
        if (nError != 0) {
            (void)WioFileDelete(destination);
            (void)WebReportConversionError(nError);
            return 0;
        }
        created = TRUE;
        return 1;
    }
    // Else the graphic comes from the box's image packet (its first child when it has a list).
    const WORD wData = info->dataPacket != 0 ? WORD(WgGraphicDataPacket(info->dataPacket)) : WORD(0);
    if (wData == 0 || WebConvertGraphic(destination, source, wData, nTarget, nullptr) == 0)
        return 0;
    created = TRUE;
    return 1;
}

// ---- The converter's callback ----

namespace {

using WGREQUEST = void (*)(LPARAM lArgument, LPSTR pszOutput, int cbOutput, void* pExtra);

void WgNothing(LPARAM, LPSTR, int, void*) {}
void WgBox(LPARAM l, LPSTR psz, int cb, void* pExtra)
{
    (void)WebConvertBoxGraphic(WORD(l), psz, cb, static_cast<WEBBOXREQUEST*>(pExtra));
}
void WgBackground(LPARAM l, LPSTR psz, int cb, void*) { WebBackgroundLink(WORD(l), psz, cb); }
void WgComment(LPARAM, LPSTR psz, int cb, void*) { WebCommentIconTag(psz, cb); }
void WgFootnote(LPARAM, LPSTR psz, int cb, void*) { WebFootnoteIconTag(psz, cb); }
void WgEndnote(LPARAM, LPSTR psz, int cb, void*) { WebEndnoteIconTag(psz, cb); }
// A document font's "face style" names; empty when the number names no font.
void WgFontNames(LPARAM l, LPSTR psz, int cb, void*)
{
    if (psz == nullptr || cb <= 0)
        return;
    std::u16string strFace;
    std::u16string strStyle;
    if (DspGetFontFaceNames(WORD(l), &strFace, &strStyle) == 0)
        return;
    const std::u16string strBoth = strFace + u" " + strStyle;
    const std::string str = PlatUtf16ToUtf8(reinterpret_cast<const WCHAR*>(strBoth.c_str()), strBoth.size());
    const size_t cch = std::min(str.size(), size_t(cb - 1));
    std::memcpy(psz, str.data(), cch);
    psz[cch] = '\0';
    psz[cb - 1] = '\0';
}
void WgAdvance(LPARAM l, LPSTR, int, void*) { WebProgress().Advance(int(l)); }
void WgNamedGraphic(LPARAM, LPSTR psz, int cb, void* pExtra)
{
    const char* pszName = static_cast<const char*>(pExtra);
    if (pszName == nullptr)
        return;
    WebProgress().ShowName(pszName);
    (void)cb;
    (void)WebConvertNamedGraphic(pszName, psz);
    WebProgress().HideName();
}
void WgStart(LPARAM l, LPSTR, int, void* pExtra)
{
    const UINT uText = pExtra == nullptr ? kIdsWebProgressConvert : kIdsWebProgressConvertMore;
    WebProgress().Start(WresLoadText(0, uText).c_str(), int(l));
}
void WgFinish(LPARAM, LPSTR, int, void*) { WebProgress().Finish(); }

// The requests by code.
constexpr WGREQUEST kWgRequests[] = {
    WgBox,          // 0 a box graphic
    WgNothing,      // 1
    WgBackground,   // 2 the background's link
    WgNothing,      // 3
    WgComment,      // 4 the comment icon's tag
    WgFootnote,     // 5 the footnote icon's tag
    WgEndnote,      // 6 the endnote icon's tag
    WgFontNames,    // 7 a font's names
    WgAdvance,      // 8 progress: advance
    WgNamedGraphic, // 9 a graphic file into the program's graphics format
    WgStart,        // 10 progress: a new range
    WgFinish,       // 11 progress: finished
};

} // namespace

DWORD WebConverterCallback(int nCode, LPARAM lArgument, LPSTR pszOutput, int cbOutput, void* pExtra)
{
    if (pszOutput != nullptr && cbOutput > 0)
        pszOutput[0] = '\0';
    if (nCode >= 0 && size_t(nCode) < std::size(kWgRequests))
        kWgRequests[nCode](lArgument, pszOutput, cbOutput, pExtra);
    return WebProgress().IsCancelled() ? 0 : 1;
}
