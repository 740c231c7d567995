// fakesettings.h: a print-settings object for tests: the getters a print job reads answer the
// values the test sets in `values`; every other operation answers E_NOTIMPL. The extended
// interface is offered when the test gives an extended block.
#pragma once

#include "print/pagesetupdlg.h"
#include "print/printsettings.h"

#include "platform/com/comalloc.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

// Stands between a test and the code that reads print settings: the test writes the plain members
// of this struct, and the class below answers its getters from them, mostly through three small
// helpers for numbers, text and values that may be absent. Nothing is cached, so a value changed
// between two calls shows in the second. Both interfaces share one reference count, which frees
// nothing but lets a test see whether holds were given back. An operation that answers E_NOTIMPL
// leaves its output arguments unwritten.
struct PRNFAKESETTINGSVALUES {
    std::string printer = "Laser 5";    // 12
    std::string driver = "laserdrv";    // 14
    std::string port = "LPT1:";         // 15
    std::string device = "Laser device";  // 16
    // Read in two steps: GetDeviceSettingsSize first, then GetDeviceSettings with a buffer of just
    // that size.
    std::vector<BYTE> deviceSettings;   // 17, 18
    LONG duplex = 0;                    // 20
    LONG rawPrinter = 0;                // 23
    LONG passthrough = 0;               // 24
    LONG toFile = 0;                    // 25
    std::string outputFile;             // 26
    // GetDpiX and GetDpiY answer these whether or not customDpi is set; a reader learns whether
    // they apply from GetCustomDpiFlag.
    LONG dpiX = 600, dpiY = 600;        // 28, 29
    LONG copies = 1;                    // 31
    LONG inColor = 0;                   // 40
    LONG graphically = 0;               // 43
    LONG twoSided = 0;                  // 44
    LONG sortOrder = 0;                 // 46
    LONG statusOption = 0;              // 47
    std::string language = "EN";        // 49
    LONG sourceFirst = 0, sourceRest = 0;  // 50 asked with 1 and with 2
    LONG paperKind = 0;                 // 55
    // Indexed by the getter's number less 56, so GetPaperOption58 reads element 2.
    LONG paperOption[6] = {};           // 56 to 61
    LONG countX = 1, countY = 1;        // 62, 63
    // Any length may be set: a shorter one is padded and a longer one is cut when it is read.
    std::vector<BYTE> paperDescription; // 64, zero-filled to 384 bytes
    LONG finishing66 = 0;               // 66
    std::string finishingText;          // 67
    LONG finishing68 = 0;               // 68
    // Three cases: no value hides the interface from QueryInterface, an empty vector offers it and
    // answers a block of size 0, and a filled one is copied out whole.
    std::optional<std::vector<BYTE>> extended;  // the extended interface's block, when it has one
    // Answered only when set (else E_NOTIMPL), as a printer object reads them:
    HRESULT initResult = E_NOTIMPL;     // 3
    // Unset differs from 0: unset answers E_NOTIMPL, while 0 answers S_OK and writes a zero.
    std::optional<LONG> colorCapable;   // 21
    std::optional<LONG> customDpi;      // 27: the custom flag; 28 and 29 are dpiX and dpiY
    std::optional<LONG> resolution;     // 30
    // Copied out in the order given here, without sorting or scaling.
    std::optional<std::array<LONG, 4>> margins;  // 51
    // A plain handle that the fake neither creates nor deletes, so its lifetime is the test's
    // concern.
    HDC printerDC = nullptr;            // 53: answered when set
};

class CPrnFakeSettings : public IPrintJobSettings, public IPrintJobSettingsEx {
public:
    PRNFAKESETTINGSVALUES values;
    // Counts the calls of GetExtendedSettings, failed ones too, so a test can tell a block that
    // was not asked for from one that was refused.
    int nExtendedAsked = 0;

    // IUnknown, shared by both interfaces; the object lives on the test's stack.
    HRESULT QueryInterface(REFIID riid, void** ppv) override
    {
        *ppv = nullptr;
        // Each interface base brings its own IUnknown, so casting straight to IUnknown would be
        // ambiguous. Going through one fixed base gives the same identity pointer whichever
        // interface the caller holds, as COM requires.
        if (riid == IID_IUnknown)
            *ppv = static_cast<IPrintJobSettings*>(this);
        else if (riid == IID_IPrintJobSettingsEx && values.extended.has_value())
            *ppv = static_cast<IPrintJobSettingsEx*>(this);
        // The pointer was set to null at the top, so a refused caller gets null and no reference
        // is counted.
        if (*ppv == nullptr)
            return E_NOINTERFACE;
        ++m_cRef;
        return S_OK;
    }
    ULONG AddRef() override { return ++m_cRef; }
    // Reaching 0 deletes nothing. The count starts at 1 for the test's own hold, so balanced
    // callers bring it back to 1.
    ULONG Release() override { return --m_cRef; }
    // Meant to be compared with a count taken earlier: a higher number says that some holder is
    // still alive, which is how FontDoc::PrinterLive works.
    ULONG References() const { return m_cRef; }

    // The caller owns the block and frees it with CoTaskMemFree. At least one byte is allocated,
    // so an empty block still gives a pointer to free, with a size of 0.
    HRESULT GetExtendedSettings(BYTE** ppBlock, DWORD* pcb) override
    {
        ++nExtendedAsked;
        *ppBlock = nullptr;
        *pcb = 0;
        // Reachable although QueryInterface hides the interface: the test may clear `extended`
        // after a caller has taken the pointer.
        if (!values.extended.has_value())
            return E_FAIL;
        *ppBlock = static_cast<BYTE*>(CoTaskMemAlloc(std::max<size_t>(values.extended->size(), 1)));
        std::copy(values.extended->begin(), values.extended->end(), *ppBlock);
        *pcb = DWORD(values.extended->size());
        return S_OK;
    }

    // Ignores its arguments. The default of E_NOTIMPL is a failure code, so a test that needs a
    // working printer object sets S_OK first, as FontDoc::SetUp does.
    HRESULT Initialize(IUnknown*, LPCSTR, DWORD) override { return values.initResult; }
    HRESULT RunPrintDialog(LONG*) override { return E_NOTIMPL; }
    HRESULT Reserved5() override { return E_NOTIMPL; }
    HRESULT RunPageSetupDialog(LONG*) override { return E_NOTIMPL; }
    HRESULT Reserved7() override { return E_NOTIMPL; }
    HRESULT ShowPrintJobs() override { return E_NOTIMPL; }
    HRESULT SelectPrinter(LPCSTR) override { return E_NOTIMPL; }
    HRESULT Reserved10() override { return E_NOTIMPL; }
    HRESULT Reserved11() override { return E_NOTIMPL; }
    HRESULT GetPrinterName(LPSTR psz, DWORD cch) override
    {
        return Text(values.printer, psz, cch);
    }
    HRESULT GetDefaultPrinterName(LPSTR, DWORD) override { return E_NOTIMPL; }
    HRESULT GetDriverName(LPSTR psz, DWORD cch) override
    {
        return Text(values.driver, psz, cch);
    }
    HRESULT GetPortName(LPSTR psz, DWORD cch) override
    {
        return Text(values.port, psz, cch);
    }
    HRESULT GetDeviceName(LPSTR psz, DWORD cch) override
    {
        return Text(values.device, psz, cch);
    }
    HRESULT GetDeviceSettingsSize(DWORD* pcb) override
    {
        *pcb = DWORD(values.deviceSettings.size());
        return S_OK;
    }
    HRESULT GetDeviceSettings(BYTE* pb, DWORD cb) override
    {
        // The size must match exactly: with 100 bytes set, a buffer of 99 or of 200 is refused and
        // left untouched.
        if (cb != values.deviceSettings.size())
            return E_INVALIDARG;
        std::copy(values.deviceSettings.begin(), values.deviceSettings.end(), pb);
        return S_OK;
    }
    HRESULT Reserved19() override { return E_NOTIMPL; }
    HRESULT GetDuplexCapable(LONG* pf) override
    {
        return Number(values.duplex, pf);
    }
    HRESULT GetColorCapable(LONG* pf) override { return Optional(values.colorCapable, pf); }
    HRESULT Reserved22() override { return E_NOTIMPL; }
    HRESULT GetRawPrinterFlag(LONG* pf) override
    {
        return Number(values.rawPrinter, pf);
    }
    HRESULT GetPassthroughFlag(LONG* pf) override
    {
        return Number(values.passthrough, pf);
    }
    HRESULT GetPrintToFile(LONG* pf) override
    {
        return Number(values.toFile, pf);
    }
    HRESULT GetOutputFileName(LPSTR psz, DWORD cch) override
    {
        return Text(values.outputFile, psz, cch);
    }
    // A stored 0 is an answer of its own, S_OK with the flag off, and so can be told from a
    // printer that does not know the flag.
    HRESULT GetCustomDpiFlag(LONG* pf) override { return Optional(values.customDpi, pf); }
    HRESULT GetDpiX(LONG* pn) override
    {
        return Number(values.dpiX, pn);
    }
    HRESULT GetDpiY(LONG* pn) override
    {
        return Number(values.dpiY, pn);
    }
    // Passed on unchanged, negative numbers included: the print quality test sets -5 to 0 here.
    HRESULT GetResolution(LONG* pn) override { return Optional(values.resolution, pn); }
    HRESULT GetCopies(LONG* pn) override
    {
        return Number(values.copies, pn);
    }
    HRESULT GetPrintAction(LONG*) override { return E_NOTIMPL; }
    HRESULT GetPageRangeText(LPSTR, DWORD) override { return E_NOTIMPL; }
    HRESULT GetSecondaryRangeText(LPSTR, DWORD) override { return E_NOTIMPL; }
    HRESULT GetChapterRangeText(LPSTR, DWORD) override { return E_NOTIMPL; }
    HRESULT GetVolumeRangeText(LPSTR, DWORD) override { return E_NOTIMPL; }
    HRESULT GetSourceFileName(LPSTR, DWORD) override { return E_NOTIMPL; }
    HRESULT GetPrintSummary(LONG*) override { return E_NOTIMPL; }
    HRESULT GetPrintFromDisk(LONG*) override { return E_NOTIMPL; }
    HRESULT GetPrintInColor(LONG* pf) override
    {
        return Number(values.inColor, pf);
    }
    HRESULT GetGraphicsFlag(LONG*) override { return E_NOTIMPL; }
    HRESULT GetReverseOrder(LONG*) override { return E_NOTIMPL; }
    HRESULT GetPrintGraphically(LONG* pf) override
    {
        return Number(values.graphically, pf);
    }
    HRESULT GetTwoSidedMode(LONG* pn) override
    {
        return Number(values.twoSided, pn);
    }
    HRESULT Reserved45() override { return E_NOTIMPL; }
    HRESULT GetSortOrder(LONG* pn) override
    {
        return Number(values.sortOrder, pn);
    }
    HRESULT GetStatusOption(LONG* pn) override
    {
        return Number(values.statusOption, pn);
    }
    HRESULT Reserved48() override { return E_NOTIMPL; }
    HRESULT GetLanguageCode(LPSTR psz, DWORD cch) override
    {
        return Text(values.language, psz, cch);
    }
    HRESULT GetPaperSource(LONG nWhich, LONG* pn) override
    {
        // 1 picks sourceFirst and 2 picks sourceRest; any other number is refused before pn is
        // written.
        if (nWhich != 1 && nWhich != 2)
            return E_INVALIDARG;
        return Number(nWhich == 1 ? values.sourceFirst : values.sourceRest, pn);
    }
    HRESULT GetUnprintableMargins(LONG* pl, const PRNFORM*) override
    {
        if (!values.margins.has_value())
            return E_NOTIMPL;
        // Writes four LONGs, so pl needs room for four. The form argument is ignored, and the
        // margins are the same for any paper.
        std::copy(values.margins->begin(), values.margins->end(), pl);
        return S_OK;
    }
    HRESULT Reserved52() override { return E_NOTIMPL; }
    HRESULT GetPrinterDC(HDC* phdc) override
    {
        if (values.printerDC == nullptr)
            return E_NOTIMPL;
        *phdc = values.printerDC;
        return S_OK;
    }
    HRESULT Reserved54() override { return E_NOTIMPL; }
    HRESULT GetPaperKind(LONG* pn) override
    {
        return Number(values.paperKind, pn);
    }
    HRESULT GetPaperOption56(LONG* pn) override
    {
        return Number(values.paperOption[0], pn);
    }
    HRESULT GetPaperOption57(LONG* pn) override
    {
        return Number(values.paperOption[1], pn);
    }
    HRESULT GetPaperOption58(LONG* pn) override
    {
        return Number(values.paperOption[2], pn);
    }
    HRESULT GetPaperOption59(LONG* pn) override
    {
        return Number(values.paperOption[3], pn);
    }
    HRESULT GetPaperOption60(LONG* pn) override
    {
        return Number(values.paperOption[4], pn);
    }
    HRESULT GetPaperOption61(LONG* pn) override
    {
        return Number(values.paperOption[5], pn);
    }
    HRESULT GetPaperCountX(LONG* pn) override
    {
        return Number(values.countX, pn);
    }
    HRESULT GetPaperCountY(LONG* pn) override
    {
        return Number(values.countY, pn);
    }
    HRESULT GetPaperDescription(BYTE* pb, DWORD cb) override
    {
        // Just the one size is accepted, so the fill below covers the caller's whole buffer and
        // nothing beyond it.
        if (cb != kPrnPaperDescription)
            return E_INVALIDARG;
        // Zeroed before the copy, so a short description ends in zeros and not in what the buffer
        // held before: 10 bytes set leave 374 zeros of the 384.
        std::fill_n(pb, cb, BYTE(0));
        // The smaller length bounds the copy on both sides: it neither reads past the vector nor
        // writes past the buffer.
        std::copy_n(values.paperDescription.begin(), std::min<size_t>(cb, values.paperDescription.size()), pb);
        return S_OK;
    }
    HRESULT Reserved65() override { return E_NOTIMPL; }
    HRESULT GetFinishing66(LONG* pn) override
    {
        return Number(values.finishing66, pn);
    }
    HRESULT GetFinishingText(LPSTR psz, DWORD cch) override
    {
        return Text(values.finishingText, psz, cch);
    }
    HRESULT GetFinishing68(LONG* pn) override
    {
        return Number(values.finishing68, pn);
    }
    HRESULT Reserved69() override { return E_NOTIMPL; }
    HRESULT Reserved70() override { return E_NOTIMPL; }
    // The setters drop their arguments and leave `values` alone, so a later getter still answers
    // what the test put there.
    HRESULT SetDpiX(LONG) override { return E_NOTIMPL; }
    HRESULT SetDpiY(LONG) override { return E_NOTIMPL; }
    HRESULT SetResolution(LONG) override { return E_NOTIMPL; }
    HRESULT SetCopies(LONG) override { return E_NOTIMPL; }
    HRESULT SetPrintAction(LONG) override { return E_NOTIMPL; }
    HRESULT SetPageRangeText(LPCSTR) override { return E_NOTIMPL; }
    HRESULT SetSecondaryRangeText(LPCSTR) override { return E_NOTIMPL; }
    HRESULT SetChapterRangeText(LPCSTR) override { return E_NOTIMPL; }
    HRESULT SetVolumeRangeText(LPCSTR) override { return E_NOTIMPL; }
    HRESULT SetSourceFileName(LPCSTR) override { return E_NOTIMPL; }
    HRESULT SetPrintSummary(LONG) override { return E_NOTIMPL; }
    HRESULT Reserved82() override { return E_NOTIMPL; }
    HRESULT SetPrintInColor(LONG) override { return E_NOTIMPL; }
    HRESULT SetGraphicsFlag(LONG) override { return E_NOTIMPL; }
    HRESULT SetReverseOrder(LONG) override { return E_NOTIMPL; }
    HRESULT SetPrintGraphically(LONG) override { return E_NOTIMPL; }
    HRESULT SetDestination(LONG, LPCSTR) override { return E_NOTIMPL; }
    HRESULT SetSelectionPresent(LONG) override { return E_NOTIMPL; }
    HRESULT SetHasSummary(LONG) override { return E_NOTIMPL; }
    HRESULT SetTwoSidedMode(LONG) override { return E_NOTIMPL; }
    HRESULT SetDisplayUnit(LONG) override { return E_NOTIMPL; }
    HRESULT SetUnitText(LPCSTR) override { return E_NOTIMPL; }
    HRESULT SetSortOrder(LONG) override { return E_NOTIMPL; }
    HRESULT SetBlock(LONG, DWORD, const BYTE*, LONG*) override { return E_NOTIMPL; }
    HRESULT SetDocumentFolder(LPCSTR) override { return E_NOTIMPL; }
    HRESULT SetDocumentTitle(LPCSTR) override { return E_NOTIMPL; }
    HRESULT GetSettingsBlock(BYTE*, DWORD) override { return E_NOTIMPL; }
    HRESULT SetDocumentEmpty(LONG) override { return E_NOTIMPL; }
    HRESULT SetTotalPages(LONG) override { return E_NOTIMPL; }
    HRESULT Reserved100() override { return E_NOTIMPL; }
    HRESULT Reserved101() override { return E_NOTIMPL; }
    HRESULT Reserved102() override { return E_NOTIMPL; }
    HRESULT MatchForm(const PRNFORM*, PRNFORM*, LONG*) override { return E_NOTIMPL; }
    HRESULT Reserved104() override { return E_NOTIMPL; }
    HRESULT Reserved105() override { return E_NOTIMPL; }
    HRESULT Reserved106() override { return E_NOTIMPL; }
    HRESULT Reserved107() override { return E_NOTIMPL; }
    HRESULT AddForm(LONG, const PRNFORM*) override { return E_NOTIMPL; }
    HRESULT DeleteForm(LPCSTR) override { return E_NOTIMPL; }
    HRESULT ReplaceForm(LPCSTR, const PRNFORM*) override { return E_NOTIMPL; }
    HRESULT FindForm(const PRNFORM*, PRNFORM*, LONG*) override { return E_NOTIMPL; }
    HRESULT Reserved112() override { return E_NOTIMPL; }
    HRESULT Reserved113() override { return E_NOTIMPL; }
    HRESULT Reserved114() override { return E_NOTIMPL; }
    HRESULT GetFormByIndex(LONG, PRNFORM*, LONG*) override { return E_NOTIMPL; }
    HRESULT Reserved116() override { return E_NOTIMPL; }
    HRESULT Reserved117() override { return E_NOTIMPL; }
    HRESULT Reserved118() override { return E_NOTIMPL; }
    HRESULT Reserved119() override { return E_NOTIMPL; }
    HRESULT GetCurrentForm(PRNPAGESETUP*, LONG*, LONG*) override { return E_NOTIMPL; }
    HRESULT SetCurrentForm(const PRNPAGESETUP*, LONG, LONG, LONG, LONG, LONG) override { return E_NOTIMPL; }
    HRESULT Reserved122() override { return E_NOTIMPL; }
    HRESULT AddNamedSettings(LPCSTR) override { return E_NOTIMPL; }
    HRESULT DeleteNamedSettings(LPCSTR) override { return E_NOTIMPL; }
    HRESULT UseNamedSettings(LPCSTR) override { return E_NOTIMPL; }
    HRESULT UpdateNamedSettings(LPCSTR) override { return E_NOTIMPL; }
    HRESULT GetRangeFrom(LONG*) override { return E_NOTIMPL; }
    HRESULT GetRangeTo(LONG*) override { return E_NOTIMPL; }
    HRESULT SetRangeFrom(WORD) override { return E_NOTIMPL; }
    HRESULT SetRangeTo(WORD) override { return E_NOTIMPL; }

private:
    static HRESULT Number(LONG l, LONG* pl)
    {
        *pl = l;
        return S_OK;
    }
    // Copies what fits and ends it with a null. A cut text still answers S_OK, so the caller is
    // not told. "Laser 5" with cch 4 gives "Las"; with cch 8 it gives all seven characters and the
    // null.
    static HRESULT Text(const std::string& str, LPSTR psz, DWORD cch)
    {
        // Refused first because cch is unsigned: cch - 1 would wrap to the largest DWORD, and the
        // copy would write into a buffer that has no room.
        if (cch == 0)
            return E_INVALIDARG;
        const size_t n = std::min<size_t>(str.size(), cch - 1);
        std::memcpy(psz, str.data(), n);
        psz[n] = '\0';
        return S_OK;
    }
    ULONG m_cRef = 1;
    // Without a value the caller's variable keeps what it held, so a default set before the call
    // survives.
    static HRESULT Optional(const std::optional<LONG>& o, LONG* pl)
    {
        if (!o.has_value())
            return E_NOTIMPL;
        *pl = *o;
        return S_OK;
    }
};
