// printsettings.h: the print engine's print-settings interface. Every setting of a print job
// lives behind it: the printer and its port, resolution, copies, ranges, two-sided mode, paper
// and forms. Its operations are reached by their position in the interface (IUnknown's three
// first), so the order of the declarations below is the interface's layout and must not change;
// positions this program never calls are kept as Reserved entries.
//
// Getters fill the caller's variable and answer 0 on success; setters answer 0 on success. Text
// getters write at most cch bytes, the zero included.
#pragma once

#include "platform/com/comobj.h"
#include "platform/maker/qstr/qstrtypes.h"
#include "platform/win/wintypes.h"

#include <string>
#include <vector>

struct PRNFORM;   // a 340-byte paper definition (paper.h)
struct PRNPAGESETUP;   // a 384-byte page setup, the paper's form at its offset 44 (pagesetupdlg.h)

inline constexpr DWORD kPrnSettingsText = 260;      // the size of a settings text (names, paths)
inline constexpr DWORD kPrnRangeText = 82;          // a range text: 81 characters and the zero
inline constexpr DWORD kPrnLanguageText = 4;        // a language code: three letters and the zero
inline constexpr DWORD kPrnPaperDescription = 384;  // the paper description of GetPaperDescription
inline constexpr DWORD kPrnSettingsBlock = 405;     // the block handed to SetBlock

struct IPrintJobSettings : IUnknown {
    // 3: binds the object to its client; a negative answer means it cannot be used.
    virtual HRESULT Initialize(IUnknown* pClient, LPCSTR pszLanguage, DWORD dwClientId) = 0;
    // 4: 1 print now; 2, 8 or 12321 settings taken and nothing printed.
    virtual HRESULT RunPrintDialog(LONG* pnResult) = 0;
    virtual HRESULT Reserved5() = 0;
    // 6: 1 when the user confirmed.
    virtual HRESULT RunPageSetupDialog(LONG* pnResult) = 0;
    virtual HRESULT Reserved7() = 0;
    // 8: non-zero on failure.
    virtual HRESULT ShowPrintJobs() = 0;
    // 9: makes the named printer the selected one.
    virtual HRESULT SelectPrinter(LPCSTR pszPrinter) = 0;
    virtual HRESULT Reserved10() = 0;
    virtual HRESULT Reserved11() = 0;
    // 12 to 16: the selected printer, the system's default printer, the printer's driver, the
    // port it prints to and its device name.
    virtual HRESULT GetPrinterName(LPSTR psz, DWORD cch) = 0;
    virtual HRESULT GetDefaultPrinterName(LPSTR psz, DWORD cch) = 0;
    virtual HRESULT GetDriverName(LPSTR psz, DWORD cch) = 0;
    virtual HRESULT GetPortName(LPSTR psz, DWORD cch) = 0;
    virtual HRESULT GetDeviceName(LPSTR psz, DWORD cch) = 0;
    // 17, 18: the printer driver's own settings block (its size, then its bytes), copied unread.
    virtual HRESULT GetDeviceSettingsSize(DWORD* pcb) = 0;
    virtual HRESULT GetDeviceSettings(BYTE* pb, DWORD cb) = 0;
    virtual HRESULT Reserved19() = 0;
    // 20: the printer prints both sides itself; 21: 0 when it cannot print colour.
    virtual HRESULT GetDuplexCapable(LONG* pf) = 0;
    virtual HRESULT GetColorCapable(LONG* pf) = 0;
    virtual HRESULT Reserved22() = 0;
    // 23: the job is sent in the printer's own page language (record 156 carries it).
    virtual HRESULT GetRawPrinterFlag(LONG* pf) = 0;
    // 24: the printer takes passthrough data.
    virtual HRESULT GetPassthroughFlag(LONG* pf) = 0;
    // 25, 26: the destination: print to a file, and that file.
    virtual HRESULT GetPrintToFile(LONG* pf) = 0;
    virtual HRESULT GetOutputFileName(LPSTR psz, DWORD cch) = 0;
    // 27 to 29: a custom resolution in dots per inch.
    virtual HRESULT GetCustomDpiFlag(LONG* pf) = 0;
    virtual HRESULT GetDpiX(LONG* pn) = 0;
    virtual HRESULT GetDpiY(LONG* pn) = 0;
    // 30: -1 draft, -2 low, -3 medium, -4 high.
    virtual HRESULT GetResolution(LONG* pnCode) = 0;
    virtual HRESULT GetCopies(LONG* pn) = 0;
    // 32: 1 full document, 2 current page, 3 multiple pages, 4 selected text, 5 document
    // summary, 7 document on disk.
    virtual HRESULT GetPrintAction(LONG* pn) = 0;
    // 33 to 36: the range texts of pages, secondary pages, chapters and volumes.
    virtual HRESULT GetPageRangeText(LPSTR psz, DWORD cch) = 0;
    virtual HRESULT GetSecondaryRangeText(LPSTR psz, DWORD cch) = 0;
    virtual HRESULT GetChapterRangeText(LPSTR psz, DWORD cch) = 0;
    virtual HRESULT GetVolumeRangeText(LPSTR psz, DWORD cch) = 0;
    virtual HRESULT GetSourceFileName(LPSTR psz, DWORD cch) = 0;
    virtual HRESULT GetPrintSummary(LONG* pf) = 0;
    virtual HRESULT GetPrintFromDisk(LONG* pf) = 0;
    virtual HRESULT GetPrintInColor(LONG* pf) = 0;
    virtual HRESULT GetGraphicsFlag(LONG* pf) = 0;
    virtual HRESULT GetReverseOrder(LONG* pf) = 0;
    virtual HRESULT GetPrintGraphically(LONG* pf) = 0;
    // 44: 0 none, 1 the document's two-sided codes, 2 odd pages only, 3 even pages only, 4 long
    // edge, 5 short edge.
    virtual HRESULT GetTwoSidedMode(LONG* pn) = 0;
    virtual HRESULT Reserved45() = 0;
    // 46: copies grouped (0) or collated (1).
    virtual HRESULT GetSortOrder(LONG* pn) = 0;
    // 47: the print-status option of the job, copied into the job record.
    virtual HRESULT GetStatusOption(LONG* pn) = 0;
    virtual HRESULT Reserved48() = 0;
    virtual HRESULT GetLanguageCode(LPSTR psz, DWORD cch) = 0;
    // 50: the paper source of the first (1) or the following (2) pages.
    virtual HRESULT GetPaperSource(LONG nWhich, LONG* pn) = 0;
    // 51: the unprintable margins of the form given, or of the current form when null.
    virtual HRESULT GetUnprintableMargins(LONG* plMargins, const PRNFORM* pForm) = 0;
    virtual HRESULT Reserved52() = 0;
    // 53: the printer's device context, or null.
    virtual HRESULT GetPrinterDC(HDC* phdc) = 0;
    virtual HRESULT Reserved54() = 0;
    // 55 to 64: the paper of the job: its kind (1 to 3 carry a paper description), the options
    // and sizes the job start copies, and the 384-byte paper description.
    virtual HRESULT GetPaperKind(LONG* pn) = 0;
    virtual HRESULT GetPaperOption56(LONG* pn) = 0;
    virtual HRESULT GetPaperOption57(LONG* pn) = 0;
    virtual HRESULT GetPaperOption58(LONG* pn) = 0;
    virtual HRESULT GetPaperOption59(LONG* pn) = 0;
    virtual HRESULT GetPaperOption60(LONG* pn) = 0;
    virtual HRESULT GetPaperOption61(LONG* pn) = 0;
    virtual HRESULT GetPaperCountX(LONG* pn) = 0;
    virtual HRESULT GetPaperCountY(LONG* pn) = 0;
    virtual HRESULT GetPaperDescription(BYTE* pb, DWORD cb) = 0;
    virtual HRESULT Reserved65() = 0;
    // 66 to 68: the job's finishing options, copied into the job record unread.
    virtual HRESULT GetFinishing66(LONG* pn) = 0;
    virtual HRESULT GetFinishingText(LPSTR psz, DWORD cch) = 0;
    virtual HRESULT GetFinishing68(LONG* pn) = 0;
    virtual HRESULT Reserved69() = 0;
    virtual HRESULT Reserved70() = 0;
    virtual HRESULT SetDpiX(LONG n) = 0;
    virtual HRESULT SetDpiY(LONG n) = 0;
    virtual HRESULT SetResolution(LONG nCode) = 0;
    virtual HRESULT SetCopies(LONG n) = 0;
    virtual HRESULT SetPrintAction(LONG n) = 0;
    virtual HRESULT SetPageRangeText(LPCSTR psz) = 0;
    virtual HRESULT SetSecondaryRangeText(LPCSTR psz) = 0;
    virtual HRESULT SetChapterRangeText(LPCSTR psz) = 0;
    virtual HRESULT SetVolumeRangeText(LPCSTR psz) = 0;
    virtual HRESULT SetSourceFileName(LPCSTR psz) = 0;
    virtual HRESULT SetPrintSummary(LONG f) = 0;
    virtual HRESULT Reserved82() = 0;
    virtual HRESULT SetPrintInColor(LONG f) = 0;
    virtual HRESULT SetGraphicsFlag(LONG f) = 0;
    virtual HRESULT SetReverseOrder(LONG f) = 0;
    virtual HRESULT SetPrintGraphically(LONG f) = 0;
    // 87: 0 the printer, 1 a file (the kept name); a non-null name is a file or port name.
    virtual HRESULT SetDestination(LONG nKind, LPCSTR pszName) = 0;
    virtual HRESULT SetSelectionPresent(LONG f) = 0;
    virtual HRESULT SetHasSummary(LONG f) = 0;
    virtual HRESULT SetTwoSidedMode(LONG n) = 0;
    virtual HRESULT SetDisplayUnit(LONG n) = 0;
    virtual HRESULT SetUnitText(LPCSTR psz) = 0;
    virtual HRESULT SetSortOrder(LONG n) = 0;
    // 94: a selector and a 405-byte block; *pnResult is handed back to the caller.
    virtual HRESULT SetBlock(LONG nSelector, DWORD cb, const BYTE* pb, LONG* pnResult) = 0;
    virtual HRESULT SetDocumentFolder(LPCSTR psz) = 0;
    virtual HRESULT SetDocumentTitle(LPCSTR psz) = 0;
    // 97: the block a second settings object copies its settings from.
    virtual HRESULT GetSettingsBlock(BYTE* pb, DWORD cb) = 0;
    virtual HRESULT SetDocumentEmpty(LONG f) = 0;
    virtual HRESULT SetTotalPages(LONG n) = 0;
    virtual HRESULT Reserved100() = 0;
    virtual HRESULT Reserved101() = 0;
    virtual HRESULT Reserved102() = 0;
    // 103: the printer form of that size and name.
    virtual HRESULT MatchForm(const PRNFORM* pForm, PRNFORM* pOut, LONG* pfFound) = 0;
    virtual HRESULT Reserved104() = 0;
    virtual HRESULT Reserved105() = 0;
    virtual HRESULT Reserved106() = 0;
    virtual HRESULT Reserved107() = 0;
    virtual HRESULT AddForm(LONG nReserved, const PRNFORM* pForm) = 0;
    virtual HRESULT DeleteForm(LPCSTR pszName) = 0;
    virtual HRESULT ReplaceForm(LPCSTR pszOldName, const PRNFORM* pForm) = 0;
    // 111: a printer form of the record's size.
    virtual HRESULT FindForm(const PRNFORM* pForm, PRNFORM* pOut, LONG* pfFound) = 0;
    virtual HRESULT Reserved112() = 0;
    virtual HRESULT Reserved113() = 0;
    virtual HRESULT Reserved114() = 0;
    virtual HRESULT GetFormByIndex(LONG nIndex, PRNFORM* pOut, LONG* pfFound) = 0;
    virtual HRESULT Reserved116() = 0;
    virtual HRESULT Reserved117() = 0;
    virtual HRESULT Reserved118() = 0;
    virtual HRESULT Reserved119() = 0;
    // 120, 121: the page setup of the print settings (their form with the page's margins,
    // binding and subdivision) with three values the engine keeps (the alternating flag, the
    // two-sided character, the scope of the page-setup dialog) and the booklet flag; the set
    // takes the first two values, the booklet flag and two apply flags.
    virtual HRESULT GetCurrentForm(PRNPAGESETUP* pOut, LONG* plValues, LONG* pfBooklet) = 0;
    virtual HRESULT SetCurrentForm(const PRNPAGESETUP* pSetup, LONG lValue1, LONG lValue2, LONG fBooklet, LONG n1,
                                   LONG n2) = 0;
    virtual HRESULT Reserved122() = 0;
    // 123 to 126: named sets of settings.
    virtual HRESULT AddNamedSettings(LPCSTR pszName) = 0;
    virtual HRESULT DeleteNamedSettings(LPCSTR pszName) = 0;
    virtual HRESULT UseNamedSettings(LPCSTR pszName) = 0;
    virtual HRESULT UpdateNamedSettings(LPCSTR pszName) = 0;
    virtual HRESULT GetRangeFrom(LONG* pn) = 0;
    virtual HRESULT GetRangeTo(LONG* pn) = 0;
    virtual HRESULT SetRangeFrom(WORD n) = 0;
    virtual HRESULT SetRangeTo(WORD n) = 0;
};

// The settings object's extended interface: the printer driver's extended settings, a block the
// print job carries unread.
inline constexpr IID IID_IPrintJobSettingsEx = {0x6B2F4E24, 0x71C3, 0x4A8D,
                                                {0x9E, 0x21, 0x50, 0x52, 0x4E, 0x53, 0x58, 0x02}};
struct IPrintJobSettingsEx : IUnknown {
    // A new block (freed with CoTaskMemFree) and its size; S_OK, or a failure with no block.
    virtual HRESULT GetExtendedSettings(BYTE** ppBlock, DWORD* pcb) = 0;
};

// The program's current print-settings object: null until the print device is set up. The
// holder takes no reference; whoever sets it keeps the object alive until it sets another.
[[nodiscard]] IPrintJobSettings* PrnCurrentSettings();
void PrnSetCurrentSettings(IPrintJobSettings* pSettings);

// ---- The program's own settings object (printsettings.cpp) ----
// Where named sets of settings are kept: one binary value per set, named by the set.
inline constexpr char kPrnNamedSettingsKey[] = "HKEY_CURRENT_USER\\Software\\Tavix\\Quillmark\\10\\Print Settings";
// The printer every run has: it prints to a PDF file.
inline constexpr char kPrnBuiltInPrinter[] = "Quillmark PDF";
// The client identifier Initialize takes: "QM9" in the low three bytes.
inline constexpr DWORD kPrnClientId = 0x394D51;

// A 16-bit text as the settings object's 8-bit text (the ANSI code page); empty for null.
[[nodiscard]] std::string PrnAnsiFromWide(LPCWSTR16 pwz);

// Makes a new settings object (the maker of the settings class, CLSID_PrnSettings) answering riid.
HRESULT PrnSettingsObjectCreate(REFIID riid, void** ppv);
// The current settings object; when none is current, the program's own one is made (once),
// initialised and made current. Null only when it cannot be made.
[[nodiscard]] IPrintJobSettings* PrnProgramSettings();
// Releases the program's own settings object (clearing the holder when it is current): at exit,
// and by tests for a fresh start.
void PrnReleaseProgramSettings();
// The printers the settings can select: "Quillmark PDF" first, then the CUPS printers (read
// from CUPS at the first use in the run; none without CUPS).
[[nodiscard]] std::vector<std::string> PrnPrinterNames();
// Reads CUPS's printers again: new ones join the list, ones CUPS no longer lists leave it.
void PrnRefreshPrinterList();
// The resolution the settings print at, in dots per inch: the custom resolution when one is set,
// else the selected printer's resolution for the settings' resolution code.
void PrnSettingsDpi(IPrintJobSettings* pSettings, LONG* plDpiX, LONG* plDpiY);

// A printer the settings can select besides the built-in one.
struct PRNPRINTERSPEC {
    std::string strName;
    std::string strPort;
    std::string strDriver;
    LONG fColour = 1;
    LONG fDuplex = 0;
    LONG fPassthrough = 0;
    LONG alDpi[4] = {1200, 1200, 1200, 1200};   // for the resolution codes -1 (draft) to -4 (high)
};
// Adds a printer for the rest of the run; FALSE when the name is empty, too long or taken, or a
// resolution is below 1.
BOOL PrnAddPrinter(const PRNPRINTERSPEC& spec);

// ---- The PDF settings object ----
// A settings object fixed to the built-in PDF printer. Besides the print-settings operations it
// has two of its own, past the end of that interface: its dialog (166) and the copy of the
// settings from a block that another settings object filled (168, from operation 97).
inline constexpr CLSID CLSID_PrnPdfSettings = {0x6B2F4E13, 0x71C3, 0x4A8D,
                                               {0x9E, 0x21, 0x50, 0x52, 0x4E, 0x50, 0x44, 0x01}};
inline constexpr IID IID_IPdfJobSettings = {0x6B2F4E25, 0x71C3, 0x4A8D,
                                            {0x9E, 0x21, 0x50, 0x52, 0x4E, 0x50, 0x44, 0x02}};
// The size of the block a PDF object copies its settings from (operation 97 fills it).
inline constexpr DWORD kPrnSettingsCopyBlock = 2560;

struct IPdfJobSettings : IPrintJobSettings {
#define QM_PDF_RESERVED_SLOT(n) virtual HRESULT Reserved##n() = 0;
    QM_PDF_RESERVED_SLOT(131) QM_PDF_RESERVED_SLOT(132) QM_PDF_RESERVED_SLOT(133) QM_PDF_RESERVED_SLOT(134)
    QM_PDF_RESERVED_SLOT(135) QM_PDF_RESERVED_SLOT(136) QM_PDF_RESERVED_SLOT(137) QM_PDF_RESERVED_SLOT(138)
    QM_PDF_RESERVED_SLOT(139) QM_PDF_RESERVED_SLOT(140) QM_PDF_RESERVED_SLOT(141) QM_PDF_RESERVED_SLOT(142)
    QM_PDF_RESERVED_SLOT(143) QM_PDF_RESERVED_SLOT(144) QM_PDF_RESERVED_SLOT(145) QM_PDF_RESERVED_SLOT(146)
    QM_PDF_RESERVED_SLOT(147) QM_PDF_RESERVED_SLOT(148) QM_PDF_RESERVED_SLOT(149) QM_PDF_RESERVED_SLOT(150)
    QM_PDF_RESERVED_SLOT(151) QM_PDF_RESERVED_SLOT(152) QM_PDF_RESERVED_SLOT(153) QM_PDF_RESERVED_SLOT(154)
    QM_PDF_RESERVED_SLOT(155) QM_PDF_RESERVED_SLOT(156) QM_PDF_RESERVED_SLOT(157) QM_PDF_RESERVED_SLOT(158)
    QM_PDF_RESERVED_SLOT(159) QM_PDF_RESERVED_SLOT(160) QM_PDF_RESERVED_SLOT(161) QM_PDF_RESERVED_SLOT(162)
    QM_PDF_RESERVED_SLOT(163) QM_PDF_RESERVED_SLOT(164) QM_PDF_RESERVED_SLOT(165)
    // 166: asks for the PDF file; *pnCancelled 0 when the user confirmed, non-zero when cancelled.
    virtual HRESULT RunPdfDialog(LONG* pnCancelled) = 0;
    QM_PDF_RESERVED_SLOT(167)
#undef QM_PDF_RESERVED_SLOT
    // 168: takes the settings of a block filled by another object's GetSettingsBlock (97); the
    // printer stays the PDF printer.
    virtual HRESULT CopySettings(const BYTE* pb, DWORD cb) = 0;
};

// Makes a new PDF settings object (the maker of CLSID_PrnPdfSettings) answering riid.
HRESULT PrnPdfSettingsCreate(REFIID riid, void** ppv);
