// convopen.h: the conversion open, which turns a file name into an open native document file for
// the engine's loader: a document file passes as it is, any other file is identified by the
// conversion service, confirmed when its kind is doubtful and converted into a temporary native
// file, or handed to the data import, a new graphics box, or the HTML and structured importers.
// Also the two loaders that the document open's flags choose for a converted or plain-text file.
#pragma once

#include "files/docfiles.h"
#include "platform/maker/wio/wio.h"

struct CHARMAP;

// What the conversion open keeps between its caller and itself: the callers set the requests
// before an open and read the results after it; each open clears the results first (the kept
// source stays until it is taken).
struct FILCONVOPEN {
    // Results.
    WORD wDetectedFormat;      // the format code of the last file opened (4 native, 550 a graphics
                               // file, 899 a spreadsheet's class; the real code after the import)
    BOOL fOpenCancelled;       // the user refused the file, or it could not be opened (-97)
    BOOL fImportDialogRan;     // the data-import dialog took the file over
    int nImportError;          // the text import's error, 0 when none
    BOOL fLoadedWithPassword;  // the source carried an old-style password
    WFILE* pKeptSource;        // a converted source left open for the window (the caller takes it)
    int nStructuredMode;       // the structured importer's mode after its import
    // Requests.
    WORD wForcedFormat;        // 0 detect, 0xFFFF keep the detected code, else the code to use
    WFILE* pPreOpened;         // a file the caller opened already (taken and cleared by the open)
    WORD wPreOpenedKind;       // its document kind
    BOOL fReadOnly;            // the caller wants the result read-only
    BOOL fInsertMode;          // a file is being inserted into the current document
    BOOL fLoading;             // the load commands run: a graphics file goes into a new box
    BOOL fCacheMode;           // the open-file cache collects what is opened
    BOOL fSpreadsheetDirect;   // spreadsheet codes 801 to 899 are kept as they are
    BOOL fDoNotAsk;            // a file that cannot be written is not offered read-only
    WORD wImportMode;          // the data import's mode word (1: import into the document)
    // Working state.
    WFILE* pConvSource;        // the foreign file being converted
};
extern FILCONVOPEN g_filConvOpen;

// Format codes the conversion open handles itself.
enum : WORD {
    kFilFmtNative = 4,
    kFilFmtNativeCompound = 6,
    kFilFmtText = 160,
    kFilFmtTextLines = 161,
    kFilFmtHtml = 226,
    kFilFmtHtmlStructured = 227,
    kFilFmtGraphicsBox = 550,
    kFilFmtSpreadsheet = 899,
    kFilFmtKeep = 0xFFFF,      // as a forced format: keep the detected code
    kFilFmtNoMemory = 0xFFFE,
    kFilFmtNoConverter = 0xFFFD,
};

// Notices the conversion open queues, beside kFilNoticeCannotConvert (3, files/docfiles.h).
enum : WORD {
    kFilNoticeCannotOpen = 4,
    kFilNoticeNoConverter = 7,  // with the path
    kFilNoticeWrongPassword = 8,
    kFilNoticeRefused = 36,
    kFilNoticeNoMemory = 33327,
};

// The message that shows the converter's own error text.
inline constexpr int kFilMsgConverterError = 2805;

// Opens the file pName names as a native document file ready for the loader. dwMode: 1 read
// only, 3 read and write (bit 0x2 adds the exclusive open). *pnStatus (may be null) is 1 on entry,
// -1 while a conversion runs, 0 when a file is answered ready for loading, and 0 also when the
// data-import dialog took the file over (null answered). A document file (kind 0x8000) is
// answered unread, detected format 4. Any other file is read (its first 2,048 bytes), detected,
// confirmed when its kind is doubtful (unless a macro runs without prompts) and then handled by
// its code: converted into a temporary native file (answered; the source kept open in
// g_filConvOpen.pKeptSource unless it was HTML, a file is inserted, or it goes to the cache),
// plain text imported into one, a spreadsheet handed to the data import, a graphics file placed
// in a new box while the load commands run (null answered), HTML to the HTML importer, SGML and
// XML to the structured importer. Null on every failure with its notice queued and no file left
// open: 4 cannot open or refused (open-cancelled set), 3 cannot convert, 7 no converter (with
// the path), 8 a password that does not fit, 36 a refused conversion, 33327 no memory. fCache:
// the result goes to the open-file cache.
[[nodiscard]] WFILE* FilOpenWithConversion(const QMFNAME* pName, DWORD dwMode, int* pnStatus, int fCache);

// Converts the open foreign file pSource of format nCode (pszPath its name) into a new temporary
// native file: plain text (160, 161) through the text import (ObjImportTextFile; its error kept
// in g_filConvOpen.nImportError), HTML (226) through the HTML importer, anything else through
// the conversion service (a warning 33313 counts as converted; 33303, 33322 and 33311 show the
// converter's text). Answers the temporary file rewound, its source format nCode, or null with
// *pnError the notice that tells why (3, 4 when the HTML importer refused the page, 36 for a
// refused conversion, or the file layer's error when no temporary file can be made). The source
// stays open. A file that becomes a document of its own (fOwnDocument; not an insertion into a
// document) starts with the current default template's setting codes, as a new document does
// (FilDefaultTemplateSettings, loaders.h): its margins, paper and language are the user's; the
// codes of the file's own text come after them and win.
[[nodiscard]] WFILE* FilConvertIntoTemp(WFILE* pSource, int nCode, LPCSTR pszPath, int* pnError, bool fOwnDocument);

// Marks a file record as a template (fTemplate) or not: the document loader asks it
// (FilIsTemplateFile). Null does nothing.
void FilSetTemplateFile(WFILE* pFile, BOOL fTemplate);
