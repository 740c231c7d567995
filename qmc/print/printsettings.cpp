// printsettings.cpp: the program's print-settings object (every setting of a print job, held in
// memory for the run), its printers with their forms and resolutions, the named sets of settings
// kept in the registry, and the holder of the program's current settings object.
#include "print/printsettings.h"

#include "core/regkey.h"
#include "platform/maker/wds/wds.h"
#include "platform/win/codepage.h"
#include "platform/win/registry.h"
#include "print/cups.h"
#include "print/enginedlgs.h"
#include "print/pagesetupdlg.h"
#include "print/paper.h"
#include "print/prnclasses.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <mutex>
#include <new>
#include <string>
#include <vector>

namespace {

// Borrowed: PrnSetCurrentSettings stores the pointer without taking a reference, so whoever sets
// an object here keeps it alive for as long as it is current.
IPrintJobSettings* g_pCurrentSettings = nullptr;
// Owned: holds the one reference that PrnProgramSettings obtained, given back in
// PrnReleaseProgramSettings. The same object may also be the current one, which is why the release
// has to look at both pointers.
IPrintJobSettings* g_pProgramSettings = nullptr;

constexpr HRESULT kSetFail = E_FAIL;
// A form's size matches another's within this many 1/1200 inch, so that sizes given in
// millimetres and rounded either way still meet.
constexpr LONG kSetSizeSlack = 6;

// ---- Printers ----

struct PRNSTDFORM {
    const char* pszName;
    LONG lWidth;    // 1/1200 inch, portrait
    LONG lLength;
    LONG lType;
};

// The standard papers and envelopes of the built-in printer (sizes in millimetres rounded to
// 1/1200 inch). A PDF page has no unprintable margins.
constexpr PRNSTDFORM kPdfForms[] = {
    {"Letter", 10200, 13200, kPrnPaperStandard},
    {"Legal", 10200, 16800, kPrnPaperStandard},
    {"Executive", 8700, 12600, kPrnPaperStandard},
    {"Statement", 6600, 10200, kPrnPaperStandard},
    {"Tabloid", 13200, 20400, kPrnPaperStandard},
    {"Folio", 10200, 15600, kPrnPaperStandard},
    {"A3", 14031, 19843, kPrnPaperStandard},
    {"A4", 9921, 14031, kPrnPaperStandard},
    {"A5", 6992, 9921, kPrnPaperStandard},
    {"A6", 4961, 6992, kPrnPaperStandard},
    {"B4 (JIS)", 12142, 17197, kPrnPaperStandard},
    {"B5 (JIS)", 8598, 12142, kPrnPaperStandard},
    {"Envelope #10", 4950, 11400, kPrnPaperEnvelope},
    {"Envelope Monarch", 4650, 9000, kPrnPaperEnvelope},
    {"Envelope DL", 5197, 10394, kPrnPaperEnvelope},
    {"Envelope C5", 7654, 10819, kPrnPaperEnvelope},
    {"Envelope C6", 5386, 7654, kPrnPaperEnvelope},
    {"Envelope B5", 8315, 11811, kPrnPaperEnvelope},
};

// A printer the settings can select. A PDF file has no device resolution: the built-in printer
// answers 1200 dots per inch at every quality, the document's own unit, so that the print view
// measures at 1:1 and the spool renderer rasterises at its own resolution.
struct PRNPRINTERDEF {
    const char* pszName;
    const char* pszPort;
    const char* pszDriver;
    LONG fColour;
    LONG fDuplex;
    LONG fPassthrough;
    // Indexed by -code - 1, so code -1 reads element 0 and code -4 element 3.
    std::array<LONG, 4> alDpi;   // for the resolution codes -1 (draft) to -4 (high)
    const std::vector<CUPSMEDIA>* pMedia = nullptr;   // a CUPS printer's papers; null: the PDF forms
};

// The built-in printer has to stay at index 0: new settings objects, the default-printer fallback
// and PrnSettingsDpi take kPrinters[0] without a search.
constexpr PRNPRINTERDEF kPrinters[] = {
    {kPrnBuiltInPrinter, "PDF:", "Quillmark PDF", 1, 0, 0, {1200, 1200, 1200, 1200}},
};

// A printer added for the run: its texts, and the definition that points at them. The list
// never moves a printer, since settings objects keep pointers to their selected one.
struct PRNADDEDPRINTER {
    std::string strName, strPort, strDriver;
    PRNPRINTERDEF def{};
};

// A deque, because growing it at the end leaves its elements in place; a vector would move them
// and break the text pointers in each def as well as the settings objects' printer pointers.
std::deque<PRNADDEDPRINTER>& SetAddedPrinters()
{
    static std::deque<PRNADDEDPRINTER> s_added;
    return s_added;
}

// A CUPS printer as the settings know it. Entries are only ever added (a printer CUPS stops
// listing is marked unlisted), so a settings object's printer pointer stays good for the run.
struct PRNCUPSENTRY {
    // The def below points into this record, at the characters of strName and at the media vector,
    // so the name stays unchanged once the entry exists and the entry itself is not moved.
    CUPSPRINTER info;
    PRNPRINTERDEF def{};
    // False means the last read of CUPS did not report this printer. Lookups and name lists skip
    // it, but objects that had already selected it go on using the entry.
    bool bListed = false;
};

// The lock covers both the entries and bRead. The first caller that needs the list fills it, and
// later callers use what was read until PrnRefreshPrinterList asks again.
struct PRNCUPSLIST {
    std::mutex lock;
    std::deque<PRNCUPSENTRY> entries;
    bool bRead = false;
};

// The list is allocated once and not freed, so the lock and the entries still exist while other
// static objects are being destroyed at exit.
PRNCUPSLIST& SetCups()
{
    static auto* s_p = new PRNCUPSLIST;
    return *s_p;
}

// The four resolution codes, draft to high, from the resolutions CUPS reports (lowest first):
// draft the lowest, high the highest, the two between spread over the rest; 300 without any.
std::array<LONG, 4> SetCupsDpi(const std::vector<LONG>& resolutions)
{
    // These values stand when CUPS reports no resolution at all, so the four codes always have a
    // usable number behind them.
    std::array<LONG, 4> al{300, 300, 300, 300};
    if (resolutions.empty())
        return al;
    const size_t n = resolutions.size();
    // The index is i * (n - 1) / 3 rounded to the nearest whole number. With 300, 600 and 1200 (n
    // = 3) the indexes are 0, 1, 1, 2, giving 300, 600, 600, 1200. With one resolution all four
    // are 0, and the last is n - 1 for any n, so the index stays inside the vector.
    for (size_t i = 0; i < 4; ++i)
        al[i] = resolutions[(i * (n - 1) + 1) / 3];
    return al;
}

// Reads the printers from CUPS into the list; the caller holds the list's lock.
void SetReadCupsLocked(PRNCUPSLIST& list)
{
    // Set before CUPS is asked, so a system without CUPS is asked once and then treated as having
    // no printers, rather than being tried again at each lookup.
    list.bRead = true;
    // Every entry is first taken off the list and put back below only if CUPS still reports it. If
    // CUPS cannot be reached, all of them stay unlisted.
    for (PRNCUPSENTRY& e : list.entries)
        e.bListed = false;
    ICupsAccess* pCups = CupsAccess();
    if (pCups == nullptr)
        return;
    // The reference is not const because the papers and resolutions are moved out of p further
    // down. Its name is copied, not moved.
    for (CUPSPRINTER& p : pCups->Printers()) {
        // A name the settings could not hold, or the built-in printer's, is not offered.
        if (p.strName.empty() || p.strName.size() >= kPrnSettingsText || p.strName == kPrnBuiltInPrinter)
            continue;
        // A printer seen before is updated in its old entry, so pointers to its def remain good
        // across a refresh and show the new data.
        auto it = std::find_if(list.entries.begin(), list.entries.end(),
                               [&p](const PRNCUPSENTRY& e) { return e.info.strName == p.strName; });
        if (it == list.entries.end()) {
            list.entries.emplace_back();
            // Adding to a deque invalidates its iterators, though not references to its elements,
            // so the position is taken anew.
            it = list.entries.end() - 1;
            it->info.strName = p.strName;
        }
        it->info.fColour = p.fColour;
        it->info.fDuplex = p.fDuplex;
        it->info.fDefault = p.fDefault;
        it->info.media = std::move(p.media);
        it->info.resolutions = std::move(p.resolutions);
        // Taken from the entry's own string and not from p, which goes away with the list CUPS
        // returned.
        const char* pszName = it->info.strName.c_str();
        // The name serves as the port as well. The last member points at the entry's own papers;
        // being non-null, it is what makes LoadForms and GetUnprintableMargins use CUPS papers
        // instead of the PDF forms.
        it->def = {pszName, pszName, "CUPS", it->info.fColour ? 1 : 0, it->info.fDuplex ? 1 : 0, 0,
                   SetCupsDpi(it->info.resolutions), &it->info.media};
        it->bListed = true;
    }
}

// Looks among the built-in printer, then the added ones, then the listed CUPS printers, comparing
// names exactly, letter case included. It takes the CUPS lock, which is not recursive, so a caller
// must not hold that lock already. Null means the name is unknown or no longer listed.
const PRNPRINTERDEF* SetFindPrinter(const std::string& strName)
{
    // A built-in or added name is answered before CUPS is involved, so making a settings set for
    // the PDF printer does not start a read of the CUPS printers.
    for (const PRNPRINTERDEF& p : kPrinters) {
        if (strName == p.pszName)
            return &p;
    }
    for (const PRNADDEDPRINTER& a : SetAddedPrinters()) {
        if (strName == a.strName)
            return &a.def;
    }
    PRNCUPSLIST& list = SetCups();
    std::lock_guard<std::mutex> guard(list.lock);
    if (!list.bRead)
        SetReadCupsLocked(list);
    for (const PRNCUPSENTRY& e : list.entries) {
        if (e.bListed && strName == e.def.pszName)
            return &e.def;
    }
    return nullptr;
}

// The system's default printer: the one CUPS names its default, else the built-in printer.
std::string SetDefaultPrinterName()
{
    PRNCUPSLIST& list = SetCups();
    std::lock_guard<std::mutex> guard(list.lock);
    if (!list.bRead)
        SetReadCupsLocked(list);
    // An unlisted entry keeps the fDefault of its last reading, so bListed has to be tested too,
    // or a printer that is gone could still be named the default.
    for (const PRNCUPSENTRY& e : list.entries) {
        if (e.bListed && e.info.fDefault)
            return e.info.strName;
    }
    return kPrinters[0].pszName;
}

bool SetSameName(const std::string& a, const std::string& b)
{
    // The lengths are compared first because std::equal reads as many characters from b as a has.
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               // The cast matters for characters above 127: where char is signed they are
               // negative, and tolower is undefined for negative values other than EOF.
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

bool SetNear(LONG a, LONG b)
{
    // For example, a width of 9921 (A4) is met by 9915 to 9927. B5 (JIS) and Envelope B5 differ by
    // 283 in width and so stay apart.
    return std::labs(a - b) <= kSetSizeSlack;
}

// Copies as much as fits and always ends the text with a zero. A text that had to be cut still
// answers S_OK, so the caller gets no sign of the cut.
HRESULT SetCopyText(const std::string& s, LPSTR psz, DWORD cch)
{
    if (psz == nullptr || cch == 0)
        return E_POINTER;
    // Zero sizes were refused above, so cch - 1 cannot wrap. With cch = 5, "Letter" arrives as
    // "Lett" and its zero.
    const size_t n = std::min<size_t>(s.size(), cch - 1);
    std::memcpy(psz, s.data(), n);
    psz[n] = 0;
    return S_OK;
}

// A null pointer becomes an empty text, so the methods that look up names treat a missing name as
// one that is not found.
std::string SetTextOf(LPCSTR psz)
{
    return psz != nullptr ? std::string(psz) : std::string();
}

// ---- What the settings hold ----

// Everything a named set saves. Range texts keep at most 81 characters.
struct PRNJOBSETTINGS {
    // Repeats the name of the printer the object's m_pPrinter points at. The name is what gets
    // saved; the pointer is found again from it on loading.
    std::string strPrinter = kPrnBuiltInPrinter;
    // A code from -1 to -4, used only while fCustomDpi is 0; PrnSettingsDpi turns it into dots per
    // inch through the printer's alDpi.
    LONG lResolution = -4;
    // Set by SetDpi and cleared by SetResolution, so whichever was called last decides which kind
    // of resolution applies. The two values below are kept when it is cleared.
    LONG fCustomDpi = 0;
    LONG lDpiX = 0;
    LONG lDpiY = 0;
    LONG lCopies = 1;
    LONG lAction = 1;
    // In order: page, secondary, chapter and volume range; the text getters and setters use these
    // fixed indexes.
    std::array<std::string, 4> astrRange;
    std::string strSourceFile;
    LONG fSummary = 0;
    LONG fFromDisk = 0;
    LONG fInColor = 1;
    LONG fGraphicsFlag = 0;
    LONG fReverse = 0;
    LONG fGraphically = 0;
    LONG lTwoSided = 0;
    LONG lSortOrder = 0;
    LONG fToFile = 0;
    std::string strOutputFile;
    PRNFORM form{};
    // In order: alternating, two-sided and scope, as the page-setup dialog fills them.
    // SetCurrentForm sets the first two and leaves the third.
    std::array<LONG, 3> alFormValues{};
    LONG fBooklet = 0;
    WORD wRangeFrom = 0;
    WORD wRangeTo = 0;
};

// The first entry of kPdfForms, Letter upright, is the form a new settings object starts with, so
// reordering that table changes the default paper.
PRNFORM SetDefaultForm()
{
    PRNFORM f{};
    PrnFormSetName(&f, kPdfForms[0].pszName);
    f.lWidth = kPdfForms[0].lWidth;
    f.lLength = kPdfForms[0].lLength;
    f.lType = kPdfForms[0].lType;
    f.lOrientation = kPrnPortrait;
    return f;
}

// ---- Named sets: the saved bytes, field by field, little-endian ----

constexpr DWORD kSetVersion = 1;
// 15 values from lResolution to fToFile, 3 form values, the booklet flag and the 2 ends of the
// range. Adding a saved value means changing this count, the list in SetSave and the list in
// SetLoad together; the version tells old bytes from new.
constexpr LONG kSetLongs = 21;   // the 32-bit values after the version, in SetSave's order

// Negative values are stored in two's complement: -4 becomes the bytes FC FF FF FF, and
// SETREADER::Long turns them back into -4.
void SetPutLong(std::vector<BYTE>& v, LONG l)
{
    // An offset is kept rather than a pointer, since the resize may move the bytes.
    const size_t at = v.size();
    v.resize(at + 4);
    WdsPutU32(v.data() + at, DWORD(l));
}

// Writes a 16-bit byte count and then the characters without a closing zero: "A4" becomes 02 00 41
// 34. An empty text is just the count 0.
void SetPutText(std::vector<BYTE>& v, const std::string& s)
{
    // The cut keeps the count and the bytes that follow in step; a longer text whose count wrapped
    // would throw off every later read.
    const WORD cb = WORD(std::min<size_t>(s.size(), 0xFFFF));
    const size_t at = v.size();
    v.resize(at + 2);
    WdsPutU16(v.data() + at, cb);
    v.insert(v.end(), s.begin(), s.begin() + cb);
}

// Reads what SetPutLong and SetPutText wrote; every read checks what remains first.
struct SETREADER {
    // p and cb move together: the next unread byte and how many bytes are left.
    const BYTE* p;
    size_t cb;
    // Once false it stays false, and a failed read returns 0 or an empty text without moving on. A
    // caller can therefore make a whole series of reads and test this once at the end.
    bool fOk = true;
    LONG Long()
    {
        if (cb < 4) {
            fOk = false;
            return 0;
        }
        const LONG l = LONG(WdsGetU32(p));
        p += 4;
        cb -= 4;
        return l;
    }
    // Refuses a text longer than cchMax instead of cutting it, so damaged bytes are noticed and
    // not taken for a shorter text.
    std::string Text(size_t cchMax)
    {
        if (cb < 2) {
            fOk = false;
            return {};
        }
        const size_t n = WdsGetU16(p);
        // The test above makes sure cb is at least 2, so cb - 2 cannot wrap around.
        if (n > cb - 2 || n > cchMax) {
            fOk = false;
            return {};
        }
        std::string s(reinterpret_cast<const char*>(p + 2), n);
        p += 2 + n;
        cb -= 2 + n;
        return s;
    }
};

// The layout is the version, 21 longs, seven counted texts and the fixed-size form: 88 bytes come
// before the first text. SetLoad reads in exactly this order, and sets already in the registry
// depend on it.
std::vector<BYTE> SetSave(const PRNJOBSETTINGS& s)
{
    std::vector<BYTE> v;
    SetPutLong(v, LONG(kSetVersion));
    // SetLoad lists the same fields in the same order. Swapping two of them in one place only
    // would exchange their values without any error, as all are plain longs.
    for (LONG l : {s.lResolution, s.fCustomDpi, s.lDpiX, s.lDpiY, s.lCopies, s.lAction, s.fSummary, s.fFromDisk,
                   s.fInColor, s.fGraphicsFlag, s.fReverse, s.fGraphically, s.lTwoSided, s.lSortOrder, s.fToFile,
                   s.alFormValues[0], s.alFormValues[1], s.alFormValues[2], s.fBooklet, LONG(s.wRangeFrom),
                   LONG(s.wRangeTo)})
        SetPutLong(v, l);
    SetPutText(v, s.strPrinter);
    for (const std::string& r : s.astrRange)
        SetPutText(v, r);
    SetPutText(v, s.strSourceFile);
    SetPutText(v, s.strOutputFile);
    // The form comes last and has a fixed size, which lets SetLoad check the total length by what
    // remains after the texts.
    const size_t at = v.size();
    v.resize(at + kPrnFormBytes);
    PrnFormWrite(s.form, v.data() + at);
    return v;
}

// With fPadded, bytes past the form (a block's zero padding) are allowed.
bool SetLoad(const BYTE* pb, size_t cb, PRNJOBSETTINGS* pOut, bool fPadded = false)
{
    // Everything is read into locals and *pOut is written only at the very end, so a refused block
    // leaves the caller's settings as they were.
    SETREADER r{pb, cb};
    // A block shorter than four bytes reads as 0 and fails here too.
    if (r.Long() != LONG(kSetVersion) || !r.fOk)
        return false;
    std::array<LONG, kSetLongs> al{};
    // A block that ends early fills the rest with zeros; the fOk test after the texts catches that
    // before any of the values is used.
    for (LONG& l : al)
        l = r.Long();
    PRNJOBSETTINGS s;
    // The limits match those of SetText and SetRange, one less than the buffer size with its zero,
    // so texts the setters accepted can be read back.
    s.strPrinter = r.Text(kPrnSettingsText - 1);
    for (std::string& t : s.astrRange)
        t = r.Text(kPrnRangeText - 1);
    s.strSourceFile = r.Text(kPrnSettingsText - 1);
    s.strOutputFile = r.Text(kPrnSettingsText - 1);
    // Without padding the form must account for exactly the bytes that are left; anything more or
    // less means that the block was not written by SetSave in this layout.
    if (!r.fOk || r.cb < kPrnFormBytes || (!fPadded && r.cb != kPrnFormBytes))
        return false;
    PrnFormRead(r.p, &s.form);
    size_t i = 0;
    // Takes al[0] to al[18], in SetSave's order. The two ends of the range follow separately as
    // al[19] and al[20] because they are WORDs and cannot share the LONG pointer list.
    for (LONG* pl : {&s.lResolution, &s.fCustomDpi, &s.lDpiX, &s.lDpiY, &s.lCopies, &s.lAction, &s.fSummary,
                     &s.fFromDisk, &s.fInColor, &s.fGraphicsFlag, &s.fReverse, &s.fGraphically, &s.lTwoSided,
                     &s.lSortOrder, &s.fToFile, &s.alFormValues[0], &s.alFormValues[1], &s.alFormValues[2],
                     &s.fBooklet})
        *pl = al[i++];
    s.wRangeFrom = WORD(al[i++]);
    s.wRangeTo = WORD(al[i]);
    // A set saved for a printer that has since gone is refused as a whole, rather than loaded with
    // another printer in its place.
    if (SetFindPrinter(s.strPrinter) == nullptr)
        return false;
    *pOut = s;
    return true;
}

// ---- The object ----

// The settings object, on the interface I (the print-settings interface or one built on it)
// answering the identifiers Iids.
template <class I, const IID&... Iids>
class CPrintSettingsOf : public CComObjectOf<I, Iids...> {
public:
    // Begins on the built-in printer without any lookup. The form is set here because
    // PRNJOBSETTINGS itself starts with an all-zero one.
    CPrintSettingsOf()
    {
        m_s.form = SetDefaultForm();
        m_pPrinter = &kPrinters[0];
        LoadForms();
    }

    // Accepts only callers that pass the expected client id. The client pointer is stored without
    // taking a reference and may be null, as it is when PrnProgramSettings calls this.
    HRESULT Initialize(IUnknown* pClient, LPCSTR pszLanguage, DWORD dwClientId) override
    {
        if (dwClientId != kPrnClientId)
            return E_INVALIDARG;
        m_pClient = pClient;
        m_strLanguage = SetTextOf(pszLanguage).substr(0, kPrnLanguageText - 1);
        return S_OK;
    }
    // The print dialog over these settings: 1 print, 2 settings kept, 0 cancelled.
    HRESULT RunPrintDialog(LONG* pnResult) override { return PrnRunPrintDialog(this, pnResult); }
    HRESULT Reserved5() override { return kSetFail; }
    HRESULT RunPageSetupDialog(LONG* pnResult) override { return PageSetupDialog(pnResult); }
    HRESULT Reserved7() override { return kSetFail; }
    // The print-jobs window: S_OK once it closed, a failure when it could not be shown.
    HRESULT ShowPrintJobs() override { return PrnShowPrintJobs(); }
    // An unknown or null name changes nothing. A known one rebuilds the form list, which drops
    // forms added with AddForm; the current form in m_s stays as it was, whether or not the new
    // printer lists it.
    HRESULT SelectPrinter(LPCSTR pszPrinter) override
    {
        const PRNPRINTERDEF* p = SetFindPrinter(SetTextOf(pszPrinter));
        if (p == nullptr)
            return kSetFail;
        m_pPrinter = p;
        m_s.strPrinter = p->pszName;
        LoadForms();
        return S_OK;
    }
    HRESULT Reserved10() override { return kSetFail; }
    HRESULT Reserved11() override { return kSetFail; }
    HRESULT GetPrinterName(LPSTR psz, DWORD cch) override { return SetCopyText(m_pPrinter->pszName, psz, cch); }
    // This is the system's default printer and not the one selected here; the answer can change
    // after a refresh of the CUPS list.
    HRESULT GetDefaultPrinterName(LPSTR psz, DWORD cch) override { return SetCopyText(SetDefaultPrinterName(), psz, cch); }
    HRESULT GetDriverName(LPSTR psz, DWORD cch) override { return SetCopyText(m_pPrinter->pszDriver, psz, cch); }
    HRESULT GetPortName(LPSTR psz, DWORD cch) override { return SetCopyText(m_pPrinter->pszPort, psz, cch); }
    HRESULT GetDeviceName(LPSTR psz, DWORD cch) override { return SetCopyText(m_pPrinter->pszName, psz, cch); }
    // The built-in printer has no driver settings block.
    HRESULT GetDeviceSettingsSize(DWORD* pcb) override { return Put(pcb, DWORD(0)); }
    // Nothing is written, in keeping with the size of 0 that GetDeviceSettingsSize reports.
    HRESULT GetDeviceSettings(BYTE* /*pb*/, DWORD /*cb*/) override { return S_OK; }
    HRESULT Reserved19() override { return kSetFail; }
    HRESULT GetDuplexCapable(LONG* pf) override { return Put(pf, m_pPrinter->fDuplex); }
    HRESULT GetColorCapable(LONG* pf) override { return Put(pf, m_pPrinter->fColour); }
    HRESULT Reserved22() override { return kSetFail; }
    HRESULT GetRawPrinterFlag(LONG* pf) override { return Put(pf, LONG(0)); }
    HRESULT GetPassthroughFlag(LONG* pf) override { return Put(pf, m_pPrinter->fPassthrough); }
    HRESULT GetPrintToFile(LONG* pf) override { return Put(pf, m_s.fToFile); }
    HRESULT GetOutputFileName(LPSTR psz, DWORD cch) override { return SetCopyText(m_s.strOutputFile, psz, cch); }
    HRESULT GetCustomDpiFlag(LONG* pf) override { return Put(pf, m_s.fCustomDpi); }
    HRESULT GetDpiX(LONG* pn) override { return Put(pn, m_s.lDpiX); }
    HRESULT GetDpiY(LONG* pn) override { return Put(pn, m_s.lDpiY); }
    HRESULT GetResolution(LONG* pnCode) override { return Put(pnCode, m_s.lResolution); }
    HRESULT GetCopies(LONG* pn) override { return Put(pn, m_s.lCopies); }
    HRESULT GetPrintAction(LONG* pn) override { return Put(pn, m_s.lAction); }
    HRESULT GetPageRangeText(LPSTR psz, DWORD cch) override { return SetCopyText(m_s.astrRange[0], psz, cch); }
    HRESULT GetSecondaryRangeText(LPSTR psz, DWORD cch) override { return SetCopyText(m_s.astrRange[1], psz, cch); }
    HRESULT GetChapterRangeText(LPSTR psz, DWORD cch) override { return SetCopyText(m_s.astrRange[2], psz, cch); }
    HRESULT GetVolumeRangeText(LPSTR psz, DWORD cch) override { return SetCopyText(m_s.astrRange[3], psz, cch); }
    HRESULT GetSourceFileName(LPSTR psz, DWORD cch) override { return SetCopyText(m_s.strSourceFile, psz, cch); }
    HRESULT GetPrintSummary(LONG* pf) override { return Put(pf, m_s.fSummary); }
    HRESULT GetPrintFromDisk(LONG* pf) override { return Put(pf, m_s.fFromDisk); }
    HRESULT GetPrintInColor(LONG* pf) override { return Put(pf, m_s.fInColor); }
    HRESULT GetGraphicsFlag(LONG* pf) override { return Put(pf, m_s.fGraphicsFlag); }
    HRESULT GetReverseOrder(LONG* pf) override { return Put(pf, m_s.fReverse); }
    HRESULT GetPrintGraphically(LONG* pf) override { return Put(pf, m_s.fGraphically); }
    HRESULT GetTwoSidedMode(LONG* pn) override { return Put(pn, m_s.lTwoSided); }
    HRESULT Reserved45() override { return kSetFail; }
    HRESULT GetSortOrder(LONG* pn) override { return Put(pn, m_s.lSortOrder); }
    HRESULT GetStatusOption(LONG* pn) override { return Put(pn, LONG(0)); }
    HRESULT Reserved48() override { return kSetFail; }
    HRESULT GetLanguageCode(LPSTR psz, DWORD cch) override { return SetCopyText(m_strLanguage, psz, cch); }
    // Both the first and the following pages come from the form's own source.
    HRESULT GetPaperSource(LONG /*nWhich*/, LONG* pn) override { return Put(pn, m_s.form.lLocation); }
    // A PDF page has no unprintable margins, whatever the form.
    // A CUPS paper's margins are as CUPS reports them (left, top, right, bottom; turned for
    // landscape); a PDF page and a paper the printer does not list have none.
    HRESULT GetUnprintableMargins(LONG* plMargins, const PRNFORM* pForm) override
    {
        if (plMargins == nullptr)
            return E_POINTER;
        // plMargins must have room for four values. They are cleared first, so each early way out
        // below answers "no margins" and not leftover data.
        std::fill(plMargins, plMargins + 4, 0);
        if (pForm == nullptr || m_pPrinter->pMedia == nullptr)
            return S_OK;
        const std::string strName = PrnFormName(*pForm);
        for (const CUPSMEDIA& m : *m_pPrinter->pMedia) {
            // Papers are met by name alone, so a form with its own name but a CUPS paper's size
            // gets zero margins.
            if (!SetSameName(m.strName, strName))
                continue;
            const LONG al[4] = {m.lLeft, m.lTop, m.lRight, m.lBottom};
            const bool bLandscape = pForm->lOrientation == kPrnLandscape;
            // Landscape turns the sheet a quarter clockwise: the bottom margin becomes the left
            // one, the left the top, the top the right and the right the bottom. Margins of 10,
            // 20, 30, 40 come out as 40, 10, 20, 30.
            for (int i = 0; i < 4; ++i)
                plMargins[i] = bLandscape ? al[(i + 3) % 4] : al[i];
            break;
        }
        return S_OK;
    }
    HRESULT Reserved52() override { return kSetFail; }
    // The built-in printer has no device context of its own: the print device makes one.
    HRESULT GetPrinterDC(HDC* phdc) override { return Put(phdc, HDC(nullptr)); }
    HRESULT Reserved54() override { return kSetFail; }
    // Kind 0: the job carries no paper description; its options and counts are 0.
    HRESULT GetPaperKind(LONG* pn) override { return Put(pn, LONG(0)); }
    HRESULT GetPaperOption56(LONG* pn) override { return Put(pn, LONG(0)); }
    HRESULT GetPaperOption57(LONG* pn) override { return Put(pn, LONG(0)); }
    HRESULT GetPaperOption58(LONG* pn) override { return Put(pn, LONG(0)); }
    HRESULT GetPaperOption59(LONG* pn) override { return Put(pn, LONG(0)); }
    HRESULT GetPaperOption60(LONG* pn) override { return Put(pn, LONG(0)); }
    HRESULT GetPaperOption61(LONG* pn) override { return Put(pn, LONG(0)); }
    HRESULT GetPaperCountX(LONG* pn) override { return Put(pn, LONG(0)); }
    HRESULT GetPaperCountY(LONG* pn) override { return Put(pn, LONG(0)); }
    HRESULT GetPaperDescription(BYTE* pb, DWORD cb) override
    {
        if (pb == nullptr)
            return E_POINTER;
        std::memset(pb, 0, cb);
        return S_OK;
    }
    HRESULT Reserved65() override { return kSetFail; }
    HRESULT GetFinishing66(LONG* pn) override { return Put(pn, LONG(0)); }
    HRESULT GetFinishingText(LPSTR psz, DWORD cch) override { return SetCopyText({}, psz, cch); }
    HRESULT GetFinishing68(LONG* pn) override { return Put(pn, LONG(0)); }
    HRESULT Reserved69() override { return kSetFail; }
    HRESULT Reserved70() override { return kSetFail; }
    // A custom resolution is set by its two values; either positive value sets the flag.
    HRESULT SetDpiX(LONG n) override { return SetDpi(&m_s.lDpiX, n); }
    HRESULT SetDpiY(LONG n) override { return SetDpi(&m_s.lDpiY, n); }
    HRESULT SetResolution(LONG nCode) override
    {
        // Only the four codes that alDpi has a value for are accepted; exact dots per inch go
        // through SetDpiX and SetDpiY.
        if (nCode < -4 || nCode > -1)
            return E_INVALIDARG;
        m_s.lResolution = nCode;
        m_s.fCustomDpi = 0;
        return S_OK;
    }
    HRESULT SetCopies(LONG n) override { return SetInRange(&m_s.lCopies, n, 1, 0x7FFF); }
    HRESULT SetPrintAction(LONG n) override
    {
        // Leaves 1 to 5 and 7 as the accepted actions.
        if (n < 1 || n > 7 || n == 6)
            return E_INVALIDARG;
        m_s.lAction = n;
        return S_OK;
    }
    HRESULT SetPageRangeText(LPCSTR psz) override { return SetRange(0, psz); }
    HRESULT SetSecondaryRangeText(LPCSTR psz) override { return SetRange(1, psz); }
    HRESULT SetChapterRangeText(LPCSTR psz) override { return SetRange(2, psz); }
    HRESULT SetVolumeRangeText(LPCSTR psz) override { return SetRange(3, psz); }
    HRESULT SetSourceFileName(LPCSTR psz) override { return SetText(&m_s.strSourceFile, psz); }
    HRESULT SetPrintSummary(LONG f) override { return SetFlag(&m_s.fSummary, f); }
    HRESULT Reserved82() override { return kSetFail; }
    // 0 black, 1 full colour, 2 solid colour; a printer without colour takes only black.
    HRESULT SetPrintInColor(LONG f) override
    {
        if (f < 0 || f > 2)
            return E_INVALIDARG;
        if (f != 0 && !m_pPrinter->fColour)
            return kSetFail;
        return SetFlag(&m_s.fInColor, f);
    }
    HRESULT SetGraphicsFlag(LONG f) override { return SetFlag(&m_s.fGraphicsFlag, f); }
    HRESULT SetReverseOrder(LONG f) override { return SetFlag(&m_s.fReverse, f); }
    HRESULT SetPrintGraphically(LONG f) override { return SetFlag(&m_s.fGraphically, f); }
    // A given name decides by itself: the job goes to that file and nKind is not looked at. With a
    // null name, nKind 0 or 1 switches the flag and the stored file name is kept.
    HRESULT SetDestination(LONG nKind, LPCSTR pszName) override
    {
        if (pszName != nullptr) {
            const HRESULT hr = SetText(&m_s.strOutputFile, pszName);
            if (hr != S_OK || m_s.strOutputFile.empty())
                return kSetFail;
            m_s.fToFile = 1;
            return S_OK;
        }
        if (nKind != 0 && nKind != 1)
            return E_INVALIDARG;
        m_s.fToFile = nKind;
        return S_OK;
    }
    HRESULT SetSelectionPresent(LONG f) override { return SetFlag(&m_fSelection, f); }
    HRESULT SetHasSummary(LONG f) override { return SetFlag(&m_fHasSummary, f); }
    HRESULT SetTwoSidedMode(LONG n) override { return SetInRange(&m_s.lTwoSided, n, 0, 5); }
    HRESULT SetDisplayUnit(LONG n) override { m_lDisplayUnit = n; return S_OK; }
    HRESULT SetUnitText(LPCSTR psz) override { return SetText(&m_strUnitText, psz); }
    HRESULT SetSortOrder(LONG n) override { return SetInRange(&m_s.lSortOrder, n, 0, 2); }
    // The block is kept as given; the engine's answer is always 0.
    HRESULT SetBlock(LONG nSelector, DWORD cb, const BYTE* pb, LONG* pnResult) override
    {
        // The size must be exactly kPrnSettingsBlock; a shorter or longer block is refused and the
        // one kept before stays.
        if (pb == nullptr || cb != kPrnSettingsBlock || pnResult == nullptr)
            return E_INVALIDARG;
        m_lBlockSelector = nSelector;
        m_block.assign(pb, pb + cb);
        *pnResult = 0;
        return S_OK;
    }
    HRESULT SetDocumentFolder(LPCSTR psz) override { return SetText(&m_strFolder, psz); }
    HRESULT SetDocumentTitle(LPCSTR psz) override { return SetText(&m_strTitle, psz); }
    // The block a second settings object would copy from: the named-set bytes, cut to cb.
    HRESULT GetSettingsBlock(BYTE* pb, DWORD cb) override
    {
        if (pb == nullptr)
            return E_POINTER;
        // The rest of the caller's buffer is zeros, which is why CPdfSettingsObject::CopySettings
        // loads with fPadded. If cb is smaller than the saved bytes the form at the end is cut,
        // and SetLoad then refuses the block.
        const std::vector<BYTE> v = SetSave(m_s);
        std::memset(pb, 0, cb);
        std::memcpy(pb, v.data(), std::min<size_t>(cb, v.size()));
        return S_OK;
    }
    HRESULT SetDocumentEmpty(LONG f) override { return SetFlag(&m_fDocEmpty, f); }
    HRESULT SetTotalPages(LONG n) override { return SetInRange(&m_lTotalPages, n, 0, 0x7FFFFFFF); }
    HRESULT Reserved100() override { return kSetFail; }
    HRESULT Reserved101() override { return kSetFail; }
    HRESULT Reserved102() override { return kSetFail; }
    // A form of the same name (letter case ignored), else one of the same size either way round;
    // a form met turned answers landscape with its sizes as the record has them.
    HRESULT MatchForm(const PRNFORM* pForm, PRNFORM* pOut, LONG* pfFound) override
    {
        if (pForm == nullptr || pOut == nullptr || pfFound == nullptr)
            return E_POINTER;
        *pfFound = 0;
        // The name is tried over the whole list before any size, so a form of the right name wins
        // even if its size differs; the answer then carries the listed sizes.
        const std::string strName = PrnFormName(*pForm);
        for (const PRNFORM& f : m_forms) {
            // A record without a name meets nothing here and goes straight on to the search by
            // size.
            if (strName.empty() || !SetSameName(PrnFormName(f), strName))
                continue;
            *pOut = f;
            *pfFound = 1;
            // A paper of the form's sizes turned lies landscape.
            if (!SetNear(f.lWidth, pForm->lWidth) && SetNear(f.lWidth, pForm->lLength) &&
                SetNear(f.lLength, pForm->lWidth)) {
                pOut->lOrientation = kPrnLandscape;
                // Asking for "letter" at 13200 by 10200 finds Letter, 10200 by 13200, and answers
                // landscape with 13200 by 10200. Requiring first that the widths differ keeps a
                // nearly square form upright.
                std::swap(pOut->lWidth, pOut->lLength);
            }
            return S_OK;
        }
        return FindForm(pForm, pOut, pfFound);
    }
    HRESULT Reserved104() override { return kSetFail; }
    HRESULT Reserved105() override { return kSetFail; }
    HRESULT Reserved106() override { return kSetFail; }
    HRESULT Reserved107() override { return kSetFail; }
    // The form must have a positive size and a name not yet in the list, letter case ignored. It
    // lives only in this object's list and is lost when LoadForms next runs.
    HRESULT AddForm(LONG /*nReserved*/, const PRNFORM* pForm) override
    {
        if (pForm == nullptr || pForm->szName[0] == 0 || pForm->lWidth <= 0 || pForm->lLength <= 0)
            return E_INVALIDARG;
        if (FormIndex(PrnFormName(*pForm)) >= 0)
            return kSetFail;
        m_forms.push_back(*pForm);
        // The name was copied as a fixed array and might fill it completely, so the last byte is
        // forced to zero.
        m_forms.back().szName[kPrnFormNameBytes - 1] = 0;
        return S_OK;
    }
    HRESULT DeleteForm(LPCSTR pszName) override
    {
        // The printer's own forms can be deleted too; they return when LoadForms next runs. The
        // current form is a separate copy and is not affected.
        const int i = FormIndex(SetTextOf(pszName));
        if (i < 0)
            return kSetFail;
        m_forms.erase(m_forms.begin() + i);
        return S_OK;
    }
    HRESULT ReplaceForm(LPCSTR pszOldName, const PRNFORM* pForm) override
    {
        const int i = FormIndex(SetTextOf(pszOldName));
        if (i < 0 || pForm == nullptr || pForm->szName[0] == 0)
            return kSetFail;
        // Replaced in place, so the other forms keep the indexes that GetFormByIndex uses.
        m_forms[size_t(i)] = *pForm;
        m_forms[size_t(i)].szName[kPrnFormNameBytes - 1] = 0;
        return S_OK;
    }
    HRESULT FindForm(const PRNFORM* pForm, PRNFORM* pOut, LONG* pfFound) override
    {
        if (pForm == nullptr || pOut == nullptr || pfFound == nullptr)
            return E_POINTER;
        *pfFound = 0;
        // All forms are tried upright before any is tried turned, so a form that fits as it is
        // wins over an earlier one that would fit only when rotated.
        for (const PRNFORM& f : m_forms) {
            if (SetNear(f.lWidth, pForm->lWidth) && SetNear(f.lLength, pForm->lLength)) {
                *pOut = f;
                *pfFound = 1;
                return S_OK;
            }
        }
        for (const PRNFORM& f : m_forms) {
            // A record of 9921 by 6992 matches none of the PDF forms upright, but meets A5 (6992
            // by 9921) here and is answered as landscape, 9921 by 6992.
            if (SetNear(f.lWidth, pForm->lLength) && SetNear(f.lLength, pForm->lWidth)) {
                *pOut = f;
                pOut->lOrientation = kPrnLandscape;
                std::swap(pOut->lWidth, pOut->lLength);
                *pfFound = 1;
                return S_OK;
            }
        }
        // Not finding a form is no error: the answer is S_OK with *pfFound 0 and *pOut untouched,
        // so callers must look at the flag.
        return S_OK;
    }
    HRESULT Reserved112() override { return kSetFail; }
    HRESULT Reserved113() override { return kSetFail; }
    HRESULT Reserved114() override { return kSetFail; }
    // An index outside the list answers S_OK with *pfFound 0, so a caller can count up from 0
    // until nothing is found.
    HRESULT GetFormByIndex(LONG nIndex, PRNFORM* pOut, LONG* pfFound) override
    {
        if (pOut == nullptr || pfFound == nullptr)
            return E_POINTER;
        *pfFound = nIndex >= 0 && size_t(nIndex) < m_forms.size() ? 1 : 0;
        if (*pfFound != 0)
            *pOut = m_forms[size_t(nIndex)];
        return S_OK;
    }
    HRESULT Reserved116() override { return kSetFail; }
    HRESULT Reserved117() override { return kSetFail; }
    HRESULT Reserved118() override { return kSetFail; }
    HRESULT Reserved119() override { return kSetFail; }
    // plValues must have room for three values. The form in the answer comes from m_s and replaces
    // whatever m_page holds, since loading a named set changes only m_s.
    HRESULT GetCurrentForm(PRNPAGESETUP* pOut, LONG* plValues, LONG* pfBooklet) override
    {
        if (pOut == nullptr || plValues == nullptr || pfBooklet == nullptr)
            return E_POINTER;
        *pOut = m_page;
        pOut->form = m_s.form;
        std::copy(m_s.alFormValues.begin(), m_s.alFormValues.end(), plValues);
        *pfBooklet = m_s.fBooklet;
        return S_OK;
    }
    // The two apply flags that follow the booklet flag mean nothing to our dialog.
    HRESULT SetCurrentForm(const PRNPAGESETUP* pSetup, LONG lValue1, LONG lValue2, LONG fBooklet, LONG /*n1*/,
                           LONG /*n2*/) override
    {
        if (pSetup == nullptr)
            return E_POINTER;
        // m_page takes the whole record, its form included, but the copy in m_s is the one that is
        // read back and saved.
        m_page = *pSetup;
        m_s.form = pSetup->form;
        m_s.form.szName[kPrnFormNameBytes - 1] = 0;
        m_s.alFormValues[0] = lValue1;
        m_s.alFormValues[1] = lValue2;
        m_s.fBooklet = fBooklet != 0 ? 1 : 0;
        return S_OK;
    }
    HRESULT Reserved122() override { return kSetFail; }
    HRESULT AddNamedSettings(LPCSTR pszName) override
    {
        // With a null target ReadSet only tells whether the set exists; its bytes are not decoded.
        // An empty name counts as absent here and is then refused by WriteSet.
        if (ReadSet(SetTextOf(pszName), nullptr))
            return kSetFail;
        return WriteSet(SetTextOf(pszName));
    }
    HRESULT DeleteNamedSettings(LPCSTR pszName) override
    {
        const std::string s = SetTextOf(pszName);
        if (s.empty())
            return E_INVALIDARG;
        CSysRegKey key(kPrnNamedSettingsKey);
        if (!key.IsOpen() || key.DeleteValue(s.c_str()) != ERROR_SUCCESS)
            return kSetFail;
        return S_OK;
    }
    HRESULT UseNamedSettings(LPCSTR pszName) override
    {
        // Loaded into a local first, so a missing or unreadable set leaves the current settings
        // untouched.
        PRNJOBSETTINGS s;
        if (!ReadSet(SetTextOf(pszName), &s))
            return kSetFail;
        const PRNPRINTERDEF* p = SetFindPrinter(s.strPrinter);
        m_s = s;
        // The form list is rebuilt only when the printer really changes, so forms added during the
        // run survive switching between sets for the same printer.
        if (p != m_pPrinter) {
            m_pPrinter = p;
            LoadForms();
        }
        return S_OK;
    }
    HRESULT UpdateNamedSettings(LPCSTR pszName) override
    {
        // The reverse of AddNamedSettings: the set must already exist, so a mistyped name fails
        // instead of creating a new set.
        if (!ReadSet(SetTextOf(pszName), nullptr))
            return kSetFail;
        return WriteSet(SetTextOf(pszName));
    }
    HRESULT GetRangeFrom(LONG* pn) override { return Put(pn, LONG(m_s.wRangeFrom)); }
    HRESULT GetRangeTo(LONG* pn) override { return Put(pn, LONG(m_s.wRangeTo)); }
    HRESULT SetRangeFrom(WORD n) override { m_s.wRangeFrom = n; return S_OK; }
    HRESULT SetRangeTo(WORD n) override { m_s.wRangeTo = n; return S_OK; }

protected:
    // T is deduced from both arguments, which must agree exactly. That is why callers write
    // LONG(0), DWORD(0) or HDC(nullptr) instead of a bare 0.
    template <class T>
    static HRESULT Put(T* p, T v)
    {
        if (p == nullptr)
            return E_POINTER;
        *p = v;
        return S_OK;
    }
    static HRESULT Cancelled(LONG* pnResult)
    {
        if (pnResult != nullptr)
            *pnResult = 0;
        return S_OK;
    }
    // The page-setup dialog over the current setup and the printer's forms; a confirmed choice
    // becomes the current setup, its scope the third value. The booklet flag stays as it was.
    HRESULT PageSetupDialog(LONG* pnResult)
    {
        if (pnResult == nullptr)
            return E_POINTER;
        // The dialog works on copies of the setup, the forms and the values; the object takes them
        // over only when the answer is 1, so cancelling leaves nothing to undo.
        PRNPAGESETUPRUN run;
        run.setup = m_page;
        run.setup.form = m_s.form;
        run.forms = m_forms;
        run.lAlternating = m_s.alFormValues[0];
        run.lTwoSided = m_s.alFormValues[1];
        run.lScope = m_s.alFormValues[2];
        *pnResult = PrnRunPageSetupDialog(&run);
        if (*pnResult != 1)
            return S_OK;
        m_page = run.setup;
        m_s.form = run.setup.form;
        m_s.alFormValues = {run.lAlternating, run.lTwoSided, run.lScope};
        return S_OK;
    }
    // Stores any nonzero value as 1, so readers and the saved bytes see only 0 or 1.
    static HRESULT SetFlag(LONG* pl, LONG f)
    {
        *pl = f != 0 ? 1 : 0;
        return S_OK;
    }
    // Both limits are allowed values. A value outside them is refused rather than moved to the
    // nearest limit, and the old one stays.
    static HRESULT SetInRange(LONG* pl, LONG n, LONG lMin, LONG lMax)
    {
        if (n < lMin || n > lMax)
            return E_INVALIDARG;
        *pl = n;
        return S_OK;
    }
    // An empty text is accepted and clears the value, while null is an error. The length limit
    // leaves room for the closing zero in a buffer of kPrnSettingsText bytes.
    static HRESULT SetText(std::string* ps, LPCSTR psz)
    {
        if (psz == nullptr)
            return E_POINTER;
        const std::string s(psz);
        if (s.size() >= kPrnSettingsText)
            return E_INVALIDARG;
        *ps = s;
        return S_OK;
    }
    HRESULT SetRange(size_t i, LPCSTR psz)
    {
        if (psz == nullptr)
            return E_POINTER;
        const std::string s(psz);
        if (s.size() >= kPrnRangeText)
            return E_INVALIDARG;
        m_s.astrRange[i] = s;
        return S_OK;
    }
    HRESULT SetDpi(LONG* pl, LONG n)
    {
        if (n <= 0 || n > 9600)
            return E_INVALIDARG;
        *pl = n;
        m_s.fCustomDpi = 1;
        // If the other direction has no value yet it takes this one, because PrnSettingsDpi uses a
        // custom resolution only when both are positive. On a new object SetDpiX(600) gives 600 by
        // 600, and SetDpiY(300) after it gives 600 by 300.
        if (m_s.lDpiX <= 0)
            m_s.lDpiX = n;
        if (m_s.lDpiY <= 0)
            m_s.lDpiY = n;
        return S_OK;
    }
    // Builds the list anew as copies from the selected printer, so a later refresh of the CUPS
    // papers does not show here until this runs again. Forms added, replaced or deleted by the
    // program are forgotten.
    void LoadForms()
    {
        m_forms.clear();
        // Tests for a paper list and not for its contents: a CUPS printer that reports no papers
        // gets an empty form list, while the built-in and the added printers get the PDF forms.
        if (m_pPrinter->pMedia != nullptr) {
            for (const CUPSMEDIA& m : *m_pPrinter->pMedia) {
                PRNFORM f{};
                PrnFormSetName(&f, m.strName.c_str());
                f.lWidth = m.lWidth;
                f.lLength = m.lLength;
                f.lType = kPrnPaperStandard;
                f.lOrientation = kPrnPortrait;
                f.lLocation = kPrnLocationContinuous;
                m_forms.push_back(f);
            }
            return;
        }
        for (const PRNSTDFORM& d : kPdfForms) {
            PRNFORM f{};
            PrnFormSetName(&f, d.pszName);
            f.lWidth = d.lWidth;
            f.lLength = d.lLength;
            f.lType = d.lType;
            f.lOrientation = kPrnPortrait;
            f.lLocation = kPrnLocationContinuous;
            m_forms.push_back(f);
        }
    }
    // The first form of that name, letter case ignored, or -1. The forms' order makes the result
    // usable as an index into m_forms only until the list next changes.
    int FormIndex(const std::string& strName) const
    {
        for (size_t i = 0; i < m_forms.size(); ++i) {
            if (SetSameName(PrnFormName(m_forms[i]), strName))
                return int(i);
        }
        return -1;
    }
    static bool ReadSet(const std::string& strName, PRNJOBSETTINGS* pOut)
    {
        if (strName.empty())
            return false;
        CSysRegKey key(kPrnNamedSettingsKey);
        if (!key.IsOpen())
            return false;
        DWORD dwType = 0;
        DWORD cb = 0;
        // This first query asks only for the type and size, so the buffer can be made to fit. A
        // value of another type is not taken for a named set.
        if (key.QueryValue(strName.c_str(), &dwType, nullptr, nullptr, &cb, FALSE) != ERROR_SUCCESS ||
            dwType != REG_BINARY)
            return false;
        if (pOut == nullptr)
            return true;
        std::vector<BYTE> v(cb);
        if (key.QueryValue(strName.c_str(), &dwType, nullptr, v.data(), &cb, FALSE) != ERROR_SUCCESS)
            return false;
        // The second query updates cb, and the smaller of the two sizes keeps the reader within
        // the buffer. SetLoad then checks version, lengths and printer.
        return SetLoad(v.data(), std::min<size_t>(cb, v.size()), pOut);
    }
    // Saves the present settings over whatever is stored under the name; AddNamedSettings and
    // UpdateNamedSettings have checked beforehand whether the name may or must exist. REG_BINARY
    // is the type ReadSet insists on.
    HRESULT WriteSet(const std::string& strName) const
    {
        if (strName.empty())
            return E_INVALIDARG;
        CSysRegKey key(kPrnNamedSettingsKey);
        const std::vector<BYTE> v = SetSave(m_s);
        if (!key.IsOpen() || !SysRegWriteValue(key, strName.c_str(), REG_BINARY, v.data(), DWORD(v.size())))
            return kSetFail;
        return S_OK;
    }

protected:
    PRNJOBSETTINGS m_s;
    // Set from the constructor on and not owned: it points into the built-in table, the added
    // printers or the CUPS entries, all of which keep their elements in place. Whoever changes it
    // also sets m_s.strPrinter and calls LoadForms.
    const PRNPRINTERDEF* m_pPrinter = nullptr;
    std::vector<PRNFORM> m_forms;   // the selected printer's forms, then those added this run
    PRNPAGESETUP m_page = {0, 1200, 1200, 1200, 1200, 1, 1, 0, 0, 0, 0, {}};   // its form is m_s.form
    IUnknown* m_pClient = nullptr;  // the print client; it outlives the object
    std::string m_strLanguage;
    // Values the program only forwards, kept as given.
    LONG m_fSelection = 0;
    LONG m_fHasSummary = 0;
    LONG m_lDisplayUnit = 0;
    std::string m_strUnitText;
    LONG m_lBlockSelector = 0;
    std::vector<BYTE> m_block;
    std::string m_strFolder;
    std::string m_strTitle;
    LONG m_fDocEmpty = 0;
    LONG m_lTotalPages = 0;
};

using CPrintSettingsObject = CPrintSettingsOf<IPrintJobSettings, IID_IPrintJobSettings>;

// The PDF settings object: settings fixed to the built-in PDF printer, which take the other
// settings from a block of the current object (operation 168) and ask for the PDF file's name
// in their dialog (operation 166).
class CPdfSettingsObject final : public CPrintSettingsOf<IPdfJobSettings, IID_IPdfJobSettings, IID_IPrintJobSettings> {
public:
#define QM_PDF_RESERVED(n) \
    HRESULT Reserved##n() override { return kSetFail; }
    // Number 166 is left out of the run because RunPdfDialog takes that place, and CopySettings
    // follows 167.
    QM_PDF_RESERVED(131) QM_PDF_RESERVED(132) QM_PDF_RESERVED(133) QM_PDF_RESERVED(134) QM_PDF_RESERVED(135)
    QM_PDF_RESERVED(136) QM_PDF_RESERVED(137) QM_PDF_RESERVED(138) QM_PDF_RESERVED(139) QM_PDF_RESERVED(140)
    QM_PDF_RESERVED(141) QM_PDF_RESERVED(142) QM_PDF_RESERVED(143) QM_PDF_RESERVED(144) QM_PDF_RESERVED(145)
    QM_PDF_RESERVED(146) QM_PDF_RESERVED(147) QM_PDF_RESERVED(148) QM_PDF_RESERVED(149) QM_PDF_RESERVED(150)
    QM_PDF_RESERVED(151) QM_PDF_RESERVED(152) QM_PDF_RESERVED(153) QM_PDF_RESERVED(154) QM_PDF_RESERVED(155)
    QM_PDF_RESERVED(156) QM_PDF_RESERVED(157) QM_PDF_RESERVED(158) QM_PDF_RESERVED(159) QM_PDF_RESERVED(160)
    QM_PDF_RESERVED(161) QM_PDF_RESERVED(162) QM_PDF_RESERVED(163) QM_PDF_RESERVED(164) QM_PDF_RESERVED(165)
    QM_PDF_RESERVED(167)
#undef QM_PDF_RESERVED
    HRESULT RunPdfDialog(LONG* pnCancelled) override { return PrnRunPdfFileDialog(this, pnCancelled); }
    // Takes every setting of the block but the printer, which stays the PDF printer; a PDF page is
    // printed on one side, so the two-sided mode is cleared.
    HRESULT CopySettings(const BYTE* pb, DWORD cb) override
    {
        if (pb == nullptr)
            return E_POINTER;
        // The block goes through a local, so a refused one changes nothing, and the printer and
        // two-sided values are replaced before it reaches m_s.
        PRNJOBSETTINGS s;
        if (!SetLoad(pb, cb, &s, /*fPadded=*/true))
            return kSetFail;
        s.strPrinter = kPrnBuiltInPrinter;
        s.lTwoSided = 0;
        m_s = s;
        return S_OK;
    }
    // Only the PDF printer can be selected.
    HRESULT SelectPrinter(LPCSTR pszPrinter) override
    {
        // Only compares the name; the printer, its forms and the other settings are left as they
        // are.
        return SetTextOf(pszPrinter) == kPrnBuiltInPrinter ? S_OK : kSetFail;
    }
};

}  // namespace

HRESULT PrnPdfSettingsCreate(REFIID riid, void** ppv)
{
    if (ppv == nullptr)
        return E_POINTER;
    *ppv = nullptr;
    auto* p = new (std::nothrow) CPdfSettingsObject;
    if (p == nullptr)
        return E_OUTOFMEMORY;
    // QueryInterface takes the caller's reference, and the Release after it drops the one from
    // creation. If riid is not answered, that Release destroys the object and *ppv stays without
    // one.
    const HRESULT hr = p->QueryInterface(riid, ppv);
    p->Release();
    return hr;
}

// May return null, and adds no reference for the caller; PrnProgramSettings is the one that makes
// an object when there is none.
IPrintJobSettings* PrnCurrentSettings()
{
    return g_pCurrentSettings;
}

// Neither the old nor the new object's reference count changes. An owner must set another object
// or null here before it releases the current one.
void PrnSetCurrentSettings(IPrintJobSettings* pSettings)
{
    g_pCurrentSettings = pSettings;
}

std::string PrnAnsiFromWide(LPCWSTR16 pwz)
{
    if (pwz == nullptr)
        return {};
    const auto pw = reinterpret_cast<LPCWSTR>(pwz);
    const int cb = WideCharToMultiByte(CP_ACP, 0, pw, -1, nullptr, 0, nullptr, nullptr);
    // With a length of -1 the count includes the closing zero, so 0 is a failed conversion and 1
    // an empty text; both give an empty string.
    if (cb <= 1)
        return {};
    std::string s(size_t(cb), '\0');
    (void)WideCharToMultiByte(CP_ACP, 0, pw, -1, s.data(), cb, nullptr, nullptr);
    // Drops the closing zero that the conversion wrote: "A4" needs 3 bytes and ends as a string of
    // 2.
    s.resize(size_t(cb - 1));
    return s;
}

HRESULT PrnSettingsObjectCreate(REFIID riid, void** ppv)
{
    if (ppv == nullptr)
        return E_POINTER;
    *ppv = nullptr;
    auto* p = new (std::nothrow) CPrintSettingsObject;
    if (p == nullptr)
        return E_OUTOFMEMORY;
    const HRESULT hr = p->QueryInterface(riid, ppv);
    p->Release();
    return hr;
}

// Gives the current object if one is set, else the program's own, which is made at the first need
// and kept for later calls. The caller receives a borrowed pointer and must not release it. Null
// means the object could not be made.
IPrintJobSettings* PrnProgramSettings()
{
    if (g_pCurrentSettings != nullptr)
        return g_pCurrentSettings;
    if (g_pProgramSettings == nullptr) {
        void* pv = nullptr;
        if (FAILED(PrnSettingsObjectCreate(IID_IPrintJobSettings, &pv)))
            return nullptr;
        // The cast from void* holds because exactly this interface was asked for in the call
        // above.
        auto* p = static_cast<IPrintJobSettings*>(pv);
        if (FAILED(p->Initialize(nullptr, "", kPrnClientId))) {
            p->Release();
            return nullptr;
        }
        // Stored only after Initialize succeeded, so a half-prepared object does not become the
        // program's own; its creation reference passes to this variable.
        g_pProgramSettings = p;
    }
    g_pCurrentSettings = g_pProgramSettings;
    return g_pCurrentSettings;
}

void PrnReleaseProgramSettings()
{
    if (g_pProgramSettings == nullptr)
        return;
    // The current pointer is cleared only if it is the program's object, since it would otherwise
    // point at a released one. An object set by someone else stays current.
    if (g_pCurrentSettings == g_pProgramSettings)
        g_pCurrentSettings = nullptr;
    g_pProgramSettings->Release();
    g_pProgramSettings = nullptr;
}

// Returns copies, so the caller needs no lock afterwards. The built-in printer comes first, then
// added ones, then the listed CUPS printers in the order they were first seen.
std::vector<std::string> PrnPrinterNames()
{
    std::vector<std::string> names;
    for (const PRNPRINTERDEF& p : kPrinters)
        names.emplace_back(p.pszName);
    for (const PRNADDEDPRINTER& a : SetAddedPrinters())
        names.push_back(a.strName);
    PRNCUPSLIST& list = SetCups();
    std::lock_guard<std::mutex> guard(list.lock);
    if (!list.bRead)
        SetReadCupsLocked(list);
    for (const PRNCUPSENTRY& e : list.entries) {
        if (e.bListed)
            names.push_back(e.info.strName);
    }
    return names;
}

// Reads CUPS again even if that was done before. Settings objects keep their selected printer, but
// their form lists stay as loaded until a printer is selected anew.
void PrnRefreshPrinterList()
{
    PRNCUPSLIST& list = SetCups();
    std::lock_guard<std::mutex> guard(list.lock);
    SetReadCupsLocked(list);
}

void PrnSettingsDpi(IPrintJobSettings* pSettings, LONG* plDpiX, LONG* plDpiY)
{
    // The built-in printer's value for code -4, 1200, is written first, so both results are set on
    // every way out. The two result pointers must not be null.
    const PRNPRINTERDEF& builtIn = kPrinters[0];
    *plDpiX = *plDpiY = builtIn.alDpi[3];
    if (pSettings == nullptr)
        return;
    LONG fCustom = 0;
    LONG lX = 0;
    LONG lY = 0;
    // A custom resolution counts only if its flag is set and both values are positive; otherwise
    // the resolution code decides.
    if (pSettings->GetCustomDpiFlag(&fCustom) == S_OK && fCustom != 0 && pSettings->GetDpiX(&lX) == S_OK &&
        pSettings->GetDpiY(&lY) == S_OK && lX > 0 && lY > 0) {
        *plDpiX = lX;
        *plDpiY = lY;
        return;
    }
    char sz[kPrnSettingsText] = {};
    LONG lCode = -4;
    (void)pSettings->GetResolution(&lCode);
    // Works through the interface and looks the printer up by name, so it does not depend on which
    // class implements the settings. A name no longer found falls back to the built-in printer.
    const PRNPRINTERDEF* p =
        pSettings->GetPrinterName(sz, sizeof sz) == S_OK ? SetFindPrinter(sz) : nullptr;
    if (p == nullptr)
        p = &builtIn;
    // Code -1 gives index 0 and -4 gives 3. A code outside that range is read as -4, the highest
    // quality.
    const size_t i = lCode >= -4 && lCode <= -1 ? size_t(-lCode - 1) : 3;
    *plDpiX = *plDpiY = p->alDpi[i];
}

BOOL PrnAddPrinter(const PRNPRINTERSPEC& spec)
{
    // The name must fit the settings' text limit and be new among all printers, CUPS ones
    // included; this check may therefore cause the first read of the CUPS list.
    if (spec.strName.empty() || spec.strName.size() >= kPrnSettingsText || SetFindPrinter(spec.strName) != nullptr)
        return FALSE;
    for (LONG l : spec.alDpi) {
        if (l < 1)
            return FALSE;
    }
    // The record is placed in the list before its texts are filled in, and def takes its pointers
    // last. A short string keeps its characters inside itself, so pointers taken before a move
    // into the list would be left dangling.
    PRNADDEDPRINTER& a = SetAddedPrinters().emplace_back();
    a.strName = spec.strName;
    a.strPort = spec.strPort;
    a.strDriver = spec.strDriver;
    // The paper list is not given and stays null, so an added printer offers the PDF forms and
    // reports no unprintable margins.
    a.def = PRNPRINTERDEF{a.strName.c_str(), a.strPort.c_str(), a.strDriver.c_str(), spec.fColour, spec.fDuplex,
                          spec.fPassthrough, {spec.alDpi[0], spec.alDpi[1], spec.alDpi[2], spec.alDpi[3]}};
    return TRUE;
}
