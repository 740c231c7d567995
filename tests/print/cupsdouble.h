// cupsdouble.h: CUPS played by a test: printers with their jobs, and the jobs handed to it.
#pragma once

#include "print/cups.h"

#include <map>
#include <mutex>
#include <string>
#include <vector>

// Stands in for CUPS while it exists: the constructor installs it through CupsSetAccess and the
// destructor takes it out again. A test fills the public lists, the code under test reads them
// through the interface, and jobs it prints end up in handed. The methods share one lock, so calls
// may come from several threads.
struct CupsDouble final : ICupsAccess {
    struct HANDED {
        std::string strPrinter;
        std::string strTitle;
        CUPSJOBOPTIONS options;
        bool fFileThere = false;    // the PDF existed when it was handed over
    };
    std::mutex lock;
    std::vector<CUPSPRINTER> printers;
    // Separate from printers: one listed there but missing here counts as unknown and its jobs are
    // refused.
    std::map<std::string, std::vector<CUPSJOB>> jobs;   // a printer listed here is known
    std::vector<HANDED> handed;
    DWORD dwNextId = 500;
    bool fRefuse = false;

    CupsDouble() { CupsSetAccess(this); }
    ~CupsDouble() override { CupsSetAccess(nullptr); }

    std::vector<CUPSPRINTER> Printers() override
    {
        std::lock_guard<std::mutex> guard(lock);
        return printers;
    }
    bool HasPrinter(const std::string& strPrinter) override
    {
        std::lock_guard<std::mutex> guard(lock);
        return jobs.count(strPrinter) != 0;
    }
    bool Jobs(const std::string& strPrinter, std::vector<CUPSJOB>& out) override
    {
        std::lock_guard<std::mutex> guard(lock);
        const auto it = jobs.find(strPrinter);
        if (it == jobs.end())
            return false;
        out = it->second;
        return true;
    }
    DWORD PrintFile(const std::string& strPrinter, const std::string& strFile, const std::string& strTitle,
                    const CUPSJOBOPTIONS& options, std::string* pError) override
    {
        std::lock_guard<std::mutex> guard(lock);
        FILE* f = std::fopen(strFile.c_str(), "rb");
        // Recorded before the refusal check, so handed also shows refused attempts.
        handed.push_back({strPrinter, strTitle, options, f != nullptr});
        if (f != nullptr)
            std::fclose(f);
        if (fRefuse || jobs.count(strPrinter) == 0) {
            *pError = "refused by the double";
            // Zero means failure, which is why the identifiers start above it.
            return 0;
        }
        return dwNextId++;
    }
};
