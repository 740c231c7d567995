// prnstatusseams.cpp: the stand-in of the print-status object's spooler access.
#include "print/prnstatusseams.h"

#include "print/prnclasses.h"

#include <cstring>
#include <mutex>

namespace {

// Plays the spooler from memory: a test sets printers and their jobs, and status objects open,
// list and close them. The printer map and the handle table are process-wide behind one mutex, so
// printers must be set before an open can succeed. Listing reads the current map rather than a
// copy made at open, so replacing the printers changes what an already open handle reports.
struct PRNSEAMSTATE {
    std::mutex lock;
    std::map<std::string, std::vector<PRNSEAMJOB>> printers;
    std::map<ULONG_PTR, std::string> open;       // handle value to printer name
    ULONG_PTR uNextHandle = 0x5000;
};

PRNSEAMSTATE& PsState()
{
    static auto* s_p = new PRNSEAMSTATE;
    return *s_p;
}

// SEAM: the spool process's work will answer from the system's spooler; the stand-in answers
// from the printers and jobs a test set.
class CPrnStatusObject final : public CComObjectOf<IPrnStatus, IID_IPrnStatus> {
public:
    static HRESULT Make(REFIID riid, void** ppv)
    {
        auto* p = new (std::nothrow) CPrnStatusObject;
        if (p == nullptr)
            return E_OUTOFMEMORY;
        const HRESULT hr = p->QueryInterface(riid, ppv);
        p->Release();
        return hr;
    }

    HRESULT OpenPrinter(LPCSTR pszPrinter, HANDLE* phPrinter, BOOL* pbOk) override
    {
        *pbOk = FALSE;
        *phPrinter = nullptr;
        PRNSEAMSTATE& s = PsState();
        std::lock_guard<std::mutex> guard(s.lock);
        // The null test comes first because a std::string key cannot be built from a null pointer.
        if (pszPrinter == nullptr || s.printers.count(pszPrinter) == 0)
            return S_OK;
        const ULONG_PTR u = s.uNextHandle++;
        s.open[u] = pszPrinter;
        *phPrinter = reinterpret_cast<HANDLE>(u);
        *pbOk = TRUE;
        return S_OK;
    }

    HRESULT EnumJobs(HANDLE hPrinter, DWORD dwFirstJob, DWORD cJobs, DWORD dwLevel, LPBYTE pJob, DWORD cbBuf,
                     LPDWORD pcbNeeded, LPDWORD pcReturned, BOOL* pbOk) override
    {
        *pbOk = FALSE;
        *pcbNeeded = 0;
        *pcReturned = 0;
        PRNSEAMSTATE& s = PsState();
        // Held to the end of the call, since strPrinter, all and the collected job pointers refer
        // into the maps, which a close or a new set of printers would change.
        std::lock_guard<std::mutex> guard(s.lock);
        const auto itOpen = s.open.find(reinterpret_cast<ULONG_PTR>(hPrinter));
        if (dwLevel != 1 || itOpen == s.open.end())
            return S_OK;
        const std::string& strPrinter = itOpen->second;
        // A handle can outlive its printer's entry; operator[] then supplies an empty list and the
        // call reports zero jobs.
        const std::vector<PRNSEAMJOB>& all = s.printers[strPrinter];
        std::vector<const PRNSEAMJOB*> jobs;
        for (DWORD i = dwFirstJob; i < all.size() && jobs.size() < cJobs; ++i)
            jobs.push_back(&all[i]);
        size_t cb = jobs.size() * sizeof(JOB_INFO_1);
        for (const PRNSEAMJOB* p : jobs)
            cb += p->strDocument.size() + 1 + strPrinter.size() + 1;
        *pcbNeeded = DWORD(cb);
        if (cbBuf < cb || pJob == nullptr)
            return S_OK;
        auto* pInfo = reinterpret_cast<JOB_INFO_1*>(pJob);
        // Texts begin right after the last record: with three jobs, at 3 * sizeof(JOB_INFO_1). The
        // size sum above must count exactly the strings that put copies, or the writes would run
        // past the buffer.
        char* pText = reinterpret_cast<char*>(pJob + jobs.size() * sizeof(JOB_INFO_1));
        const auto put = [&pText](const std::string& str) {
            std::memcpy(pText, str.c_str(), str.size() + 1);
            char* p = pText;
            pText += str.size() + 1;
            return p;
        };
        for (const PRNSEAMJOB* p : jobs) {
            JOB_INFO_1 info{};
            info.JobId = p->dwJobId;
            info.pPrinterName = put(strPrinter);
            info.pDocument = put(p->strDocument);
            info.Status = p->dwStatus;
            info.Position = p->dwPosition;
            info.TotalPages = p->dwTotalPages;
            info.PagesPrinted = p->dwPagesPrinted;
            info.Submitted = p->stSubmitted;
            std::memcpy(pInfo++, &info, sizeof info);
        }
        *pcReturned = DWORD(jobs.size());
        *pbOk = TRUE;
        return S_OK;
    }

    // erase returns the number of entries removed, so closing an unknown or already closed handle
    // gives FALSE.
    HRESULT ClosePrinter(HANDLE hPrinter, BOOL* pbOk) override
    {
        PRNSEAMSTATE& s = PsState();
        std::lock_guard<std::mutex> guard(s.lock);
        *pbOk = s.open.erase(reinterpret_cast<ULONG_PTR>(hPrinter)) != 0;
        return S_OK;
    }
};

}  // namespace

void PrnStatusSeamSetPrinters(const std::map<std::string, std::vector<PRNSEAMJOB>>& printers)
{
    PRNSEAMSTATE& s = PsState();
    std::lock_guard<std::mutex> guard(s.lock);
    // Handles already given out stay in the table until closed, so the open count does not drop
    // here.
    s.printers = printers;
}

int PrnStatusSeamOpenCount()
{
    PRNSEAMSTATE& s = PsState();
    std::lock_guard<std::mutex> guard(s.lock);
    return int(s.open.size());
}

HRESULT PrnStatusObjectCreate(const IID& riid, void** ppv) { return CPrnStatusObject::Make(riid, ppv); }
