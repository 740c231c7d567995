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
