// cups.cpp: the only code that calls libcups: printers with their papers, margins and
// resolutions, a printer's jobs, and printing a PDF file; and the switch that puts a test's
// double in its place.
#include "print/cups.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <ctime>

#ifdef QM_HAVE_CUPS
#include <cups/cups.h>
#endif

namespace {

// Holds the test's double, null while none is set. The pointer is borrowed: nothing here deletes
// it. Being atomic, it can be swapped while another thread reads it, but that gives no protection
// to the object behind it.
std::atomic<ICupsAccess*> s_pCupsDouble{nullptr};

// A time of zero or less, or one that cannot be converted, comes back as an all-zero SYSTEMTIME,
// so callers must take year 0 as "no time". struct tm counts years from 1900 and months from 0:
// 124 and 0 become 2024 and 1. Weekdays count from Sunday as 0 in both and need no shift.
SYSTEMTIME CpLocalTime(time_t t)
{
    SYSTEMTIME st{};
    struct tm tmLocal {};
    if (t <= 0 || localtime_r(&t, &tmLocal) == nullptr)
        return st;
    st.wYear = WORD(tmLocal.tm_year + 1900);
    st.wMonth = WORD(tmLocal.tm_mon + 1);
    st.wDayOfWeek = WORD(tmLocal.tm_wday);
    st.wDay = WORD(tmLocal.tm_mday);
    st.wHour = WORD(tmLocal.tm_hour);
    st.wMinute = WORD(tmLocal.tm_min);
    st.wSecond = WORD(tmLocal.tm_sec);
    return st;
}

#ifdef QM_HAVE_CUPS

// Text CUPS hands back may be null.
std::string CpText(const char* psz) { return psz != nullptr ? std::string(psz) : std::string(); }

// Each IPP state gives at most one status bit. A pending job matches no case and gets 0, so no bit
// means waiting, not an error.
DWORD CpStatus(ipp_jstate_t state)
{
    switch (state) {
    case IPP_JSTATE_HELD: return kCupsJobPaused;
    case IPP_JSTATE_PROCESSING: return kCupsJobPrinting;
    case IPP_JSTATE_STOPPED:
    case IPP_JSTATE_ABORTED: return kCupsJobError;
    case IPP_JSTATE_CANCELED: return kCupsJobDeleting;
    case IPP_JSTATE_COMPLETED: return kCupsJobPrinted;
    default: return 0;
    }
}

// Reads one printer's papers, colour, two-sided modes and resolutions from its description.
CUPSPRINTER CpDescribe(cups_dest_t* pDest)
{
    CUPSPRINTER p;
    p.strName = CpText(pDest->name);
    p.fDefault = pDest->is_default != 0;
    cups_dinfo_t* pInfo = cupsCopyDestInfo(CUPS_HTTP_DEFAULT, pDest);
    // Without a description the printer is still returned, with its name and default flag but no
    // papers or resolutions. Past this point pInfo must be freed, so a new early return below
    // would leak it.
    if (pInfo == nullptr)
        return p;
    // A negative count is taken as no papers.
    const int cMedia = std::max(0, cupsGetDestMediaCount(CUPS_HTTP_DEFAULT, pDest, pInfo, CUPS_MEDIA_FLAGS_DEFAULT));
    for (int i = 0; i < cMedia; ++i) {
        cups_size_t size{};
        if (!cupsGetDestMediaByIndex(CUPS_HTTP_DEFAULT, pDest, pInfo, i, CUPS_MEDIA_FLAGS_DEFAULT, &size))
            continue;
        CUPSMEDIA m;
        m.strName = std::string(size.media, strnlen(size.media, sizeof size.media));
        m.lWidth = CupsHundredthsMmToUnits(size.width);
        m.lLength = CupsHundredthsMmToUnits(size.length);
        m.lLeft = CupsHundredthsMmToUnits(size.left);
        m.lTop = CupsHundredthsMmToUnits(size.top);
        m.lRight = CupsHundredthsMmToUnits(size.right);
        m.lBottom = CupsHundredthsMmToUnits(size.bottom);
        // A paper without a size cannot be laid out on.
        if (m.lWidth > 0 && m.lLength > 0)
            p.media.push_back(m);
    }
    // A printer that does not report the attribute keeps fColour false; one "color" among the
    // values is enough to set it.
    if (ipp_attribute_t* pAttr = cupsFindDestSupported(CUPS_HTTP_DEFAULT, pDest, pInfo, "print-color-mode")) {
        for (int i = 0; i < ippGetCount(pAttr); ++i)
            p.fColour = p.fColour || CpText(ippGetString(pAttr, i, nullptr)) == "color";
    }
    // Counts the modes instead of reading them: a printer that lists just one is taken as unable
    // to print on both sides.
    if (ipp_attribute_t* pAttr = cupsFindDestSupported(CUPS_HTTP_DEFAULT, pDest, pInfo, "sides"))
        p.fDuplex = ippGetCount(pAttr) > 1;
    if (ipp_attribute_t* pAttr = cupsFindDestSupported(CUPS_HTTP_DEFAULT, pDest, pInfo, "printer-resolution")) {
        for (int i = 0; i < ippGetCount(pAttr); ++i) {
            int nY = 0;
            ipp_res_t units = IPP_RES_PER_INCH;
            int nX = ippGetResolution(pAttr, i, &nY, &units);
            // Resolutions per centimetre are brought to dots per inch: 118 gives 299.72, plus 0.5
            // and cut, 300. Only the horizontal value is kept; nY is read because the call needs a
            // place for it.
            if (units == IPP_RES_PER_CM)
                nX = int(nX * 2.54 + 0.5);
            if (nX > 0 && nX <= 9600)
                p.resolutions.push_back(nX);
        }
        // The sort must come first, since unique drops only equal neighbours. 600x600, 300x300 and
        // 300x600 arrive as 600, 300, 300 and leave 300, 600.
        std::sort(p.resolutions.begin(), p.resolutions.end());
        p.resolutions.erase(std::unique(p.resolutions.begin(), p.resolutions.end()), p.resolutions.end());
    }
    cupsFreeDestInfo(pInfo);
    return p;
}

// Keeps no state of its own. What CUPS allocates is copied into the program's own strings and
// vectors and freed within the same method, so no CUPS pointer leaves the class.
class CCupsLibrary final : public ICupsAccess {
public:
    std::vector<CUPSPRINTER> Printers() override
    {
        std::vector<CUPSPRINTER> printers;
        cups_dest_t* pDests = nullptr;
        const int cDests = cupsGetDests2(CUPS_HTTP_DEFAULT, &pDests);
        for (int i = 0; i < cDests; ++i) {
            // Instances are option sets of a printer, not printers of their own.
            if (pDests[i].name == nullptr || pDests[i].instance != nullptr)
                continue;
            printers.push_back(CpDescribe(&pDests[i]));
        }
        cupsFreeDests(cDests, pDests);
        return printers;
    }

    bool HasPrinter(const std::string& strPrinter) override
    {
        cups_dest_t* pDest = cupsGetNamedDest(CUPS_HTTP_DEFAULT, strPrinter.c_str(), nullptr);
        if (pDest == nullptr)
            return false;
        cupsFreeDests(1, pDest);
        return true;
    }

    // The printer is looked up first because an empty job list alone cannot tell an idle printer
    // from an unknown one. The list is cleared before that, so false also leaves it empty.
    bool Jobs(const std::string& strPrinter, std::vector<CUPSJOB>& jobs) override
    {
        jobs.clear();
        if (!HasPrinter(strPrinter))
            return false;
        cups_job_t* pJobs = nullptr;
        // myjobs 0 asks for the jobs of all users, not just the current one.
        const int cJobs = cupsGetJobs2(CUPS_HTTP_DEFAULT, &pJobs, strPrinter.c_str(), /*myjobs=*/0,
                                       CUPS_WHICHJOBS_ACTIVE);
        for (int i = 0; i < cJobs && jobs.size() < kCupsMaxJobs; ++i) {
            CUPSJOB job;
            job.dwId = DWORD(pJobs[i].id);
            job.strTitle = CpText(pJobs[i].title);
            job.dwStatus = CpStatus(pJobs[i].state);
            job.dwPosition = DWORD(jobs.size() + 1);
            job.stSubmitted = CpLocalTime(pJobs[i].creation_time);
            jobs.push_back(job);
        }
        cupsFreeJobs(cJobs, pJobs);
        return true;
    }

    DWORD PrintFile(const std::string& strPrinter, const std::string& strFile, const std::string& strTitle,
                    const CUPSJOBOPTIONS& options, std::string* pError) override
    {
        cups_option_t* pOptions = nullptr;
        int cOptions = 0;
        // cupsAddOption may move the array and returns the new count, so both pOptions and
        // cOptions have to be carried from call to call.
        for (const auto& [strName, strValue] : CupsJobOptionPairs(options))
            cOptions = cupsAddOption(strName.c_str(), strValue.c_str(), cOptions, &pOptions);
        const int nJob = cupsPrintFile2(CUPS_HTTP_DEFAULT, strPrinter.c_str(), strFile.c_str(), strTitle.c_str(),
                                        cOptions, pOptions);
        cupsFreeOptions(cOptions, pOptions);
        if (nJob <= 0 && pError != nullptr)
            *pError = "CUPS refused the job for " + strPrinter + ": " + CpText(cupsLastErrorString());
        return nJob > 0 ? DWORD(nJob) : 0;
    }
};

#endif

// Only the exact text "off" switches CUPS off; an unset variable, an empty one or "OFF" leaves it
// on.
bool CpRealEnabled()
{
#ifdef QM_HAVE_CUPS
    const char* psz = std::getenv("QUILLMARK_CUPS");
    return psz == nullptr || std::strcmp(psz, "off") != 0;
#else
    return false;
#endif
}

}  // namespace

ICupsAccess* CupsAccess()
{
    // The double is asked for first, so it works even with QUILLMARK_CUPS set to "off" or in a
    // build without libcups.
    if (ICupsAccess* p = s_pCupsDouble.load())
        return p;
    if (!CpRealEnabled())
        return nullptr;
#ifdef QM_HAVE_CUPS
    // Made on first use and never deleted, so the pointer stays good for code that still runs
    // during program exit.
    static auto* s_pLibrary = new CCupsLibrary;
    return s_pLibrary;
#else
    return nullptr;
#endif
}

// Affects later CupsAccess() calls only; a caller that already holds a pointer goes on using the
// old object.
void CupsSetAccess(ICupsAccess* pAccess) { s_pCupsDouble.store(pAccess); }

std::vector<std::pair<std::string, std::string>> CupsJobOptionPairs(const CUPSJOBOPTIONS& options)
{
    std::vector<std::pair<std::string, std::string>> pairs;
    // Copies are held to 1 to 9999: 0 is sent as "1", 12000 as "9999".
    pairs.emplace_back("copies", std::to_string(std::clamp(options.nCopies, 1, 9999)));
    const char* pszSides = options.nDuplex == 2   ? "two-sided-long-edge"
                           : options.nDuplex == 3 ? "two-sided-short-edge"
                                                  : "one-sided";
    pairs.emplace_back("sides", pszSides);
    pairs.emplace_back("print-color-mode", options.fColour ? "color" : "monochrome");
    // Collating means nothing for a single copy, so the pair is left out then.
    if (options.nCopies > 1)
        pairs.emplace_back("collate", options.fCollate ? "true" : "false");
    return pairs;
}

// The product is formed in 64 bits, because a large int times 1200 would overflow 32. A4's width
// of 21000 gives 9921.26 and so 9921; 2540, one inch, gives exactly 1200.
LONG CupsHundredthsMmToUnits(int nHundredths)
{
    if (nHundredths <= 0)
        return 0;
    // 1/1200 inch = 2540/1200 hundredths of a millimetre.
    return LONG((long long)nHundredths * 1200 / 2540.0 + 0.5);
}
