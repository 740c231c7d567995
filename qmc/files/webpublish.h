// webpublish.h: publishing the current document as an HTML page: the publishing options kept in
// the "Internet" key, the run's shared state (publish mode, special flag, the converter's last
// error), the converter's callback, and the runs themselves (the publish and view commands, save
// as HTML, the HTML import).
#pragma once

#include "files/webgraphics.h"
#include "platform/win/wintypes.h"

class CQMToken;
class CreatedFileList;
class CreatedHTMLFile;
struct WFILE;

// ---- The publishing options ----

// The options of the "Internet" key that publishing reads; an in-memory record.
struct WEBPUBLISHSETTINGS {
    DWORD launchBrowser;          // "Launch Browser": show the page after a publish
    DWORD publishComments;        // "Publish Comments": the converter writes comments
    DWORD gifInterlaced;          // "GIF Interlaced"
    DWORD gifTransparency;        // "GIF Transparency"
    DWORD gifTransparencyColor;   // "GIF Transparency Color", 0x00BBGGRR
    DWORD jpegQuality;            // "JPEG Quality", 0 to 100 (a 16-bit value in the key)
};
// The options of the program run: the defaults from the start, then what the last run read.
extern WEBPUBLISHSETTINGS g_webPublishSettings;
// The defaults: 0, 1, 0, 0, 0xFFFFFF, 80.
[[nodiscard]] WEBPUBLISHSETTINGS WebDefaultPublishSettings();

inline constexpr char kWebValueLaunchBrowser[] = "Launch Browser";
inline constexpr char kWebValuePublishComments[] = "Publish Comments";
inline constexpr char kWebValueGifInterlaced[] = "GIF Interlaced";
inline constexpr char kWebValueGifTransparency[] = "GIF Transparency";
inline constexpr char kWebValueGifTransparencyColor[] = "GIF Transparency Color";
inline constexpr char kWebValueJpegQuality[] = "JPEG Quality";

// Reads the six options into *pSettings, each missing value taking its default (nothing is
// written back), and lowers a JPEG quality above 100 to 100.
void WebReadInternetSettings(WEBPUBLISHSETTINGS* pSettings);
// Writes the six options of *pSettings with their type codes and widths (flags 4 bytes of
// 0x80000009, the colour 4 bytes of 0x80000002, the quality 2 bytes of 0x8000000B), only when
// the key opens.
void WebWriteInternetSettings(const WEBPUBLISHSETTINGS* pSettings);

// ---- The run in progress ----

// The run in progress besides its publish mode (g_wWebPublishMode).
struct WEBPUBLISHSTATE {
    BOOL fSpecial;
    BOOL fCancelled;              // the user cancelled the last conversion                // the publish of the special name runs: the converter's last argument
    WORD wLastError;              // the converter's last result (0 success)
};
extern WEBPUBLISHSTATE g_webPublishState;

// The name that makes the publish command run as view in browser (case matters).
inline constexpr char kWebSpecialPublishName[] = "__Pwlma_Soyyazkfz_64_Aauvu!.ull";
// The object broker's internet namespace, whose items the import asks about.
inline constexpr char kWebInternetItemPrefix[] = "@DADedadar\\:Internet\\";
inline constexpr int kWebNameBytes = 300;

// ---- The HTML converter ----

// The converter's two functions. Source and destination are open files of the file layer;
// pRelSizes the print settings' relative size block.
using PFNCVTQMTOHTML = WORD (*)(WFILE* pSource, WFILE* pDest, PFNWEBCONVERTERCALLBACK pfnCallback, int nPublishing,
                                const void* pRelSizes, DWORD dwPublishComments, int nSpecial);
// The import request, its fields in the order the converter reads them.
struct WEBIMPORTREQUEST {
    WFILE* pSource;               // the HTML file
    WFILE* pDest;                 // the native file the import writes
    DWORD dwZero;
    const char* pszSourceName;    // the source's name
    DWORD dwConvert;              // 1 to convert, 0 when the user refused an internet item
};
using PFNHTMLCONVERTTOQM = int (*)(WEBIMPORTREQUEST* pRequest, PFNWEBCONVERTERCALLBACK pfnCallback);

// The print settings' relative size block the converter reads: a changed flag, then the
// percentages fine, small, large, very large, extra large, superscript and subscript.
struct WEBRELSIZES {
    DWORD dwChanged;
    WORD awPercent[7];
};

// ---- The run's list of created files ----

// A fresh list for the current document window (its settings made when missing): the window's
// previous list is discarded (its temporary files go) and a new one made from pszName (null: a
// run without a page name). The new list is also the run's current list. Null, with error class
// 4, code 256, when it cannot be made; null without a document window.
[[nodiscard]] CreatedFileList* WebGetCreatedFileList(LPCSTR pszName);
// The list of the run in progress (the last one WebGetCreatedFileList made), or null.
[[nodiscard]] CreatedFileList* WebCurrentCreatedFileList();

// ---- The runs ----

// The document kind of an HTML document.
inline constexpr WORD kWebHtmlDocumentKind = 226;

// The file layer's date and time words of the file at pszPath; both 0 when it cannot be read.
void WebGetFileDateTime(LPCSTR pszPath, WORD* pwDate, WORD* pwTime);

// Makes the page of the current document into the current list's output folder (pszName: the
// destination, or null for a view in the browser): expands subdocuments, loads the converter,
// replaces the list's page record, prepares the list, writes the document to a temporary native
// file and converts it. Answers the page record, or null when the converter is missing, the page
// record cannot be made, the temporary document or the page file cannot be made, or the
// conversion failed (its result stays in g_webPublishState.wLastError and the log).
[[nodiscard]] CreatedHTMLFile* WebCreateHTMLFile(LPCSTR pszName);

// Command 0x86BB: publishes to the file of parameter 0 (the special name runs as a view in the
// browser). 0 when the page was written, -96 when no list or page was made or the user cancelled.
int WebPublishToHTML(CQMToken* pToken);
// WebPublish (0x8519): publishes to parameter 0, uploads when the list names a server, and gives
// an untitled document the page's name. 0 when the page was written, else -96.
int WebPublish(CQMToken* pToken);
// WebViewInWebBrowser (0x8518): publishes a temporary page and shows it in the browser. 0, or 4
// when no page was made or the user cancelled.
int WebViewInWebBrowser(CQMToken* pToken);
// Save as HTML (format 226 of the save pipeline): converts the native file pSource into pDest;
// pszName (kWebNameBytes, in and out) is completed to an absolute name. 1 on success, else 0.
int WebSaveAsHTML(WFILE* pSource, WFILE* pDest, LONG lIgnored, LPSTR pszName);
// The HTML import: converts the HTML file pSource into the native file pDest. The converter's
// result (non-zero on success), or 0 without the converter.
[[nodiscard]] int WebImportHTML(WFILE* pSource, WFILE* pDest, LPCSTR pszName);
// The launcher of WebPublishDlg (0x80B7): runs the publish dialog modally; 1.
int WebPublishDlgLauncher(HWND__* hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam);

// ---- The XML save's entries (the XML document's list of created files) ----
// Publish mode 1 and the current list's destination folder: 1; without a list the
// out-of-memory error (class 4, 256) is recorded and 0.
int WebListForXmlSave(LPCSTR pszFolder);
// Fills the XML save dialog's list box with the files a save into pszFolder creates (the current
// list prepared in listing mode); 1, or 0 without a list.
int WebListFilesForXmlDialog(HWND hList, LPCSTR pszFolder);
// Sweeps the current list and uploads it (WebStartUpload); mode 0 again. The upload's result.
int WebUploadForXmlSave();

// String numbers of the runs.
inline constexpr UINT kIdsWebImportCaption = 6464;
inline constexpr UINT kIdsWebImportInternetItem = 6465;
inline constexpr UINT kIdsWebCaptionPublished = 5497;
