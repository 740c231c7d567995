// webgraphics.h: the graphics of published pages: box graphics, the background image and the
// comment, footnote and endnote icons turned into GIF or JPEG files through the conversion
// service, the image tags, and the log lines of every conversion. The converter's callback and
// the XML export ask through these routines; the created-file records call them from Create.
#pragma once

#include "platform/win/wintypes.h"

#include <string>

class CreatedFile;

// Format codes of the conversion service used here.
inline constexpr int kWebFormatGif = 565;
inline constexpr int kWebFormatJpeg = 573;
inline constexpr int kWebFormatNative = 551;   // the program's own vector graphics
inline constexpr int kWebFormatDib = 555;      // device-independent bitmap

// The box request record the caller fills for one box (in and out).
struct WEBBOXREQUEST {
    std::string linkUrl;      // out: URL of the file the box links to
    std::string text1, text2; // not used here
    std::string imagePath;    // out: subfolderName + "/" + the graphic's file name
    LONG width = 0;           // in: document units; out: pixels at 100 %
    LONG height = 0;
    std::string text3;        // not used here
    std::string altText;      // out: the alternative text
    WORD propertiesPacket = 0;   // the prefix packet of the box's HTML properties
    WORD linkPacket = 0;         // the packet of the file the box links to, or 0
};

// The box's image settings, one per box of the XML export and inside every CreatedBoxFile.
struct WEBBOXIMAGEINFO {
    const void* box = nullptr;   // the box record the settings were copied from
    int format = 0;              // 0 none, 2 GIF, 3 JPEG (file kinds)
    BOOL explicitFormat = FALSE; // an HTML item chose the format
    BOOL interlaced = FALSE;
    BOOL transparent = FALSE;
    COLORREF colour = 0;
    char nameText[300] = {};
    char sourceName[300] = {};
    char linkName[300] = {};
    WORD sourceFormat = 0;
    int sourceKind = 0;          // 2 GIF, 3 JPEG, else 0
    BOOL external = FALSE;       // the source file exists
    int choice = 0;              // 0 convert the source file, 1 or 2 the box's data
    WORD dataPacket = 0;         // the box's image packet, whose graphic choices 1 and 2 convert
};

// Callback code 0: converts the graphic of the box whose prefix packet is wPacket; 0.
int WebConvertBoxGraphic(WORD wPacket, LPSTR pszOut, int cbOut, WEBBOXREQUEST* pRequest);
// Callback code 2: the link of the background image named by the packet.
void WebBackgroundLink(WORD wPacket, LPSTR pszOut, int cbOut);
// Callback codes 4, 5, 6: the image tags of the icons.
void WebCommentIconTag(LPSTR pszOut, int cbOut);
void WebFootnoteIconTag(LPSTR pszOut, int cbOut);
void WebEndnoteIconTag(LPSTR pszOut, int cbOut);
// Callback code 9: converts the named file into the program's graphics format; 1 with the
// temporary file's name in pszOut.
int WebConvertNamedGraphic(LPCSTR pszName, LPSTR pszOut);
// Converts a source (file name, or the data of wSourcePacket) to the destination; 1 on success.
int WebConvertGraphic(LPCSTR pszDestination, LPCSTR pszSource, WORD wSourcePacket, int nTarget, void* pInfo);
// 565 or 573 for a bitmap file of the format by its colour depth; 0 when it cannot be read.
[[nodiscard]] int WebChooseBitmapFormat(LPCSTR pszName, int nFormat);
// 573 for a ".jpg" name, else 565.
[[nodiscard]] int WebFormatFromName(LPCSTR pszName);
// The image file a box shows; 1 when it exists (outputs 300 bytes).
int WebBoxSourceName(WORD wPacket, LPSTR pszName, LPSTR pszStripped);
// The 33-byte graphic options record to the conversion service.
void WebSetGraphicOptions(DWORD dwFlags, int nValue, BOOL fFlag);
// Reports a conversion error once (class 4, 2805) and queues engine notice 3.
int WebReportConversionError(int nError);
// The XML export's box requests.
void WebRunBoxRequest(int nCode, LPARAM lArgument, LPSTR pszOut, int cbOut);
void WebXmlImageName(const void* pBox, LPCSTR pszName, LPCSTR pszKindText, int nNumber, LPSTR pszOut);

// The image settings of the box record pBox (its number nNumber) into *pInfo: the format its HTML
// items choose (GIF when none does and its file is neither GIF nor JPEG), GIF transparency in
// 0xFEFEFE unless item 13 says otherwise, its image file, and what the published file is made
// from (choice). FALSE, with *pInfo empty but for the box, when the record gives no settings.
BOOL WebBoxImageInfo(const void* pBox, int nNumber, WEBBOXIMAGEINFO* pInfo);

// Records the lack of memory (error class 4, code 256) through the file layer's report.
void WebReportNoMemory();
// Copies a name into a kWebNameChars field (null: empty), cut to fit.
void WebCopyName(LPSTR pszDest, LPCSTR pszSource);

// ---- Export options of box graphics ----

// The numbered items of a box's HTML properties that publishing reads.
enum : int {
    kWebPropItemAltText = 0,
    kWebPropItemName = 9,
    kWebPropItemGif = 10,
    kWebPropItemJpeg = 11,
    kWebPropItemInterlaced = 12,
    kWebPropItemTransparent = 13,
    kWebPropItemQuality = 14,
};
// The export options chosen for one box graphic.
struct WEBEXPORTCHOICE {
    int nFormat;                  // kWebFormatGif or kWebFormatJpeg
    LONG width;                   // pixels
    LONG height;
    int nDpi;                     // 96
    int nCompression;             // JPEG: 100 - quality
    BOOL fInterlaced;             // GIF
    BOOL fTransparent;            // GIF
    DWORD dwTransparentColor;     // GIF, 0x00RRGGBB: the settings' 0x00BBGGRR with red and blue exchanged
};
struct GFXHTMLPROPS;
// Chooses the format and options of a box graphic named pszName from the box's HTML items
// (pProps, may be null) or, when no item names a format, from the publishing options: item 10
// GIF (it wins), item 11 JPEG; JPEG compression 100 - item 14, 80 without item 14, 100 - the
// options' quality when no item chose; GIF interlaced by item 12, transparent by item 13 with a
// colour text.
[[nodiscard]] WEBEXPORTCHOICE WebChooseExportOptions(GFXHTMLPROPS* pProps, LPCSTR pszName, LONG width, LONG height);
// A colour item's text as strtol base 0 reads it (decimal, octal, 0x-hexadecimal); 0xFFFFFF when
// it holds no number.
[[nodiscard]] DWORD WebColorFromItem(LPCSTR pszText);
// The 33-byte graphic options record of the conversion service: word 33, flags OR 0x122 (OR
// 0x1000 for a value that is not negative, OR 0x2000 with fFlag) at byte 2, 100 at byte 26, the
// value at byte 29 when not negative.
inline constexpr int kWebGraphicOptionsBytes = 33;
void WebBuildGraphicOptions(BYTE* pRecord, DWORD dwFlags, int nValue, BOOL fFlag);

// The colour management folder of the machine ("ConfigDir"), read once per program run.
struct WEBCOLORCONFIG {
    BOOL fRead;                   // the key was read
    std::string strDir;           // the folder, empty when none is configured
};
extern WEBCOLORCONFIG g_webColorConfig;

// The converter's callback codes this layer serves, with their texts.
inline constexpr UINT kIdsWebNameAddress = 5310;   // name part of an address document
inline constexpr UINT kIdsWebAltComment = 6461;
inline constexpr UINT kIdsWebIconProgressFirst = 6455;   // 6455 comment, 6456 footnote, 6457 endnote
inline constexpr UINT kWebIconResourceFirst = 7327;      // GIF resources 7327 to 7329, the same order
inline constexpr UINT kIdsWebAltFootnote = 6462;
inline constexpr UINT kIdsWebAltEndnote = 6463;
inline constexpr UINT kIdsWebProgressConvert = 6467;
inline constexpr UINT kIdsWebProgressConvertMore = 6468;
inline constexpr int kWebErrConversion = 2805;
inline constexpr WORD kWebNoticeConversion = 3;

// The callback both converter functions call back. nCode is the request (0 to 11), lArgument
// and pExtra its inputs, pszOut (cbOut bytes, may be null) receives an answer; its first byte is
// cleared first. Answers 1, or 0 once the user has cancelled the progress window.
DWORD WebConverterCallback(int nCode, LPARAM lArgument, LPSTR pszOut, int cbOut, void* pExtra);
using PFNWEBCONVERTERCALLBACK = DWORD (*)(int nCode, LPARAM lArgument, LPSTR pszOut, int cbOut, void* pExtra);
