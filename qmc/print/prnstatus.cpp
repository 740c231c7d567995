// prnstatus.cpp: the print-status object over CUPS and the built-in printer.
#include "print/prnstatus.h"

#include "print/cups.h"
#include "print/printsettings.h"
#include "print/prnclasses.h"

#include <cstring>
#include <map>
#include <mutex>
#include <new>
#include <string>
#include <vector>

namespace {

// Answers spooler questions by giving each opened printer a number as its handle and looking the
// name up again when jobs are listed. The table of open handles is process-wide and guarded by one
// mutex, so a handle opened through one status object also works through another. A caller opens a
// printer, lists its jobs once for the size and once for the data, then closes it. Refusals come
// back in *pbOk, while these three calls still return S_OK.
struct PRNSTATUSSTATE {
    std::mutex lock;
    std::map<ULONG_PTR, std::string> open;       // handle value to printer name
    // Counts up only, so a closed handle's number is not handed to a later printer; starting above
    // zero keeps handles apart from null.
    ULONG_PTR uNextHandle = 0x5000;
};

PRNSTATUSSTATE& PsState()
{
    // Never deleted, so the mutex and table stay usable by code that still runs during static
    // destruction.
    static auto* s_p = new PRNSTATUSSTATE;
    return *s_p;
}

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

    // The built-in printer is always there; a CUPS printer when CUPS knows it.
    HRESULT OpenPrinter(LPCSTR pszPrinter, HANDLE* phPrinter, BOOL* pbOk) override
    {
        *pbOk = FALSE;
        *phPrinter = nullptr;
        if (pszPrinter == nullptr)
            return S_OK;
        const std::string strPrinter = pszPrinter;
        if (strPrinter != kPrnBuiltInPrinter) {
            ICupsAccess* pCups = CupsAccess();
            if (pCups == nullptr || !pCups->HasPrinter(strPrinter))
                return S_OK;
        }
        // Locked only now, so a slow CUPS lookup does not hold up other threads' handle calls.
        PRNSTATUSSTATE& s = PsState();
        std::lock_guard<std::mutex> guard(s.lock);
        const ULONG_PTR u = s.uNextHandle++;
        s.open[u] = strPrinter;
        *phPrinter = reinterpret_cast<HANDLE>(u);
        *pbOk = TRUE;
        return S_OK;
    }

    // Level 1 only: the records first, then the texts their pointers lead to, all in pJob.
    HRESULT EnumJobs(HANDLE hPrinter, DWORD dwFirstJob, DWORD cJobs, DWORD dwLevel, LPBYTE pJob, DWORD cbBuf,
                     LPDWORD pcbNeeded, LPDWORD pcReturned, BOOL* pbOk) override
    {
        *pbOk = FALSE;
        *pcbNeeded = 0;
        *pcReturned = 0;
        // Copied out under the lock, so the CUPS query runs unlocked and a concurrent ClosePrinter
        // cannot take the name away.
        std::string strPrinter;
        {
            PRNSTATUSSTATE& s = PsState();
            std::lock_guard<std::mutex> guard(s.lock);
            const auto itOpen = s.open.find(reinterpret_cast<ULONG_PTR>(hPrinter));
            if (dwLevel != 1 || itOpen == s.open.end())
                return S_OK;
            strPrinter = itOpen->second;
        }
        std::vector<CUPSJOB> all;
        if (strPrinter != kPrnBuiltInPrinter) {
            ICupsAccess* pCups = CupsAccess();
            if (pCups == nullptr || !pCups->Jobs(strPrinter, all))
                return S_OK;
        }
        std::vector<const CUPSJOB*> jobs;
        for (size_t i = dwFirstJob; i < all.size() && jobs.size() < cJobs && jobs.size() < kCupsMaxJobs; ++i)
            jobs.push_back(&all[i]);
        size_t cb = jobs.size() * sizeof(JOB_INFO_1);
        // Each job carries its own copy of the printer name: title "A" on printer "Lp" adds 2 + 3
        // = 5 bytes to its record.
        for (const CUPSJOB* p : jobs)
            cb += p->strTitle.size() + 1 + strPrinter.size() + 1;
        *pcbNeeded = DWORD(cb);
        // The size is already reported, so a probe with a short buffer learns what to allocate.
        // With no jobs cb is 0, and a non-null buffer succeeds with zero records.
        if (cbBuf < cb || pJob == nullptr)
            return S_OK;
        char* pText = reinterpret_cast<char*>(pJob + jobs.size() * sizeof(JOB_INFO_1));
        const auto put = [&pText](const std::string& str) {
            std::memcpy(pText, str.c_str(), str.size() + 1);
            char* p = pText;
            pText += str.size() + 1;
            return p;
        };
        BYTE* pInfo = pJob;
        for (const CUPSJOB* p : jobs) {
            JOB_INFO_1 info{};
            info.JobId = p->dwId;
            info.pPrinterName = put(strPrinter);
            info.pDocument = put(p->strTitle);
            info.Status = p->dwStatus;
            info.Position = p->dwPosition;
            info.PagesPrinted = p->dwPagesPrinted;
            info.Submitted = p->stSubmitted;
            // Copied as bytes because pJob need not be aligned for JOB_INFO_1. The text pointers
            // lead into pJob, so they hold only while that buffer stays in place.
            std::memcpy(pInfo, &info, sizeof info);
            pInfo += sizeof info;
        }
        *pcReturned = DWORD(jobs.size());
        *pbOk = TRUE;
        return S_OK;
    }

    HRESULT ClosePrinter(HANDLE hPrinter, BOOL* pbOk) override
    {
        PRNSTATUSSTATE& s = PsState();
        std::lock_guard<std::mutex> guard(s.lock);
        *pbOk = s.open.erase(reinterpret_cast<ULONG_PTR>(hPrinter)) != 0;
        return S_OK;
    }
};

}  // namespace

int PrnStatusOpenCount()
{
    PRNSTATUSSTATE& s = PsState();
    std::lock_guard<std::mutex> guard(s.lock);
    return int(s.open.size());
}

HRESULT PrnStatusObjectCreate(const IID& riid, void** ppv) { return CPrnStatusObject::Make(riid, ppv); }
