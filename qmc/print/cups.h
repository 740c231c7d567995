// cups.h: the program's reach into CUPS, the system's print service: its printers with their
// papers and resolutions, a printer's jobs, and handing it a PDF to print. Everything else
// reaches CUPS through CupsAccess(), so a test puts a double in its place and no test needs a
// running CUPS.
#pragma once

#include "platform/win/wintypes.h"

#include <string>
#include <vector>

// Job status bits as the spooler reports them in a job list and as the status records carry them.
inline constexpr DWORD kCupsJobPaused = 0x0001;
inline constexpr DWORD kCupsJobError = 0x0002;
inline constexpr DWORD kCupsJobDeleting = 0x0004;
inline constexpr DWORD kCupsJobPrinting = 0x0010;
inline constexpr DWORD kCupsJobPrinted = 0x0080;
// The most jobs of one printer a job list gives.
inline constexpr size_t kCupsMaxJobs = 100;

// One job of a printer.
struct CUPSJOB {
    DWORD dwId = 0;
    std::string strTitle;          // the document name the job was handed over with
    DWORD dwStatus = 0;            // kCupsJob* bits
    DWORD dwPosition = 0;          // 1 for the first job in the printer's list
    DWORD dwPagesPrinted = 0;
    SYSTEMTIME stSubmitted{};      // local time
};

// One paper a printer takes, in 1/1200 inch, portrait.
struct CUPSMEDIA {
    std::string strName;
    LONG lWidth = 0;
    LONG lLength = 0;
    LONG lLeft = 0;                // unprintable margins
    LONG lTop = 0;
    LONG lRight = 0;
    LONG lBottom = 0;
};

struct CUPSPRINTER {
    std::string strName;
    bool fColour = false;
    bool fDuplex = false;
    bool fDefault = false;          // CUPS's default printer
    std::vector<CUPSMEDIA> media;
    std::vector<LONG> resolutions;  // dots per inch, lowest first
};

// What goes with a job: copies, two-sided mode (1 one-sided, 2 long edge, 3 short edge), colour.
struct CUPSJOBOPTIONS {
    int nCopies = 1;
    int nDuplex = 1;
    bool fColour = true;
    bool fCollate = false;
};

class ICupsAccess {
public:
    virtual ~ICupsAccess() = default;
    // The printers CUPS knows (empty when it cannot be reached).
    virtual std::vector<CUPSPRINTER> Printers() = 0;
    // Whether CUPS knows the printer.
    virtual bool HasPrinter(const std::string& strPrinter) = 0;
    // Up to kCupsMaxJobs of the printer's unfinished jobs; false when CUPS does not know it.
    virtual bool Jobs(const std::string& strPrinter, std::vector<CUPSJOB>& jobs) = 0;
    // Hands the PDF file to the printer: the job's identifier, or 0 with the reason in *pError
    // when CUPS refused it.
    virtual DWORD PrintFile(const std::string& strPrinter, const std::string& strFile, const std::string& strTitle,
                            const CUPSJOBOPTIONS& options, std::string* pError) = 0;
};

// The access in force: a double a test set, else the real CUPS (when the build has it and the
// environment variable QUILLMARK_CUPS is not "off"), else null: no CUPS, "Quillmark PDF" alone.
[[nodiscard]] ICupsAccess* CupsAccess();
// Puts a double in place of CUPS (null: back to the real one). The caller keeps it alive.
void CupsSetAccess(ICupsAccess* pAccess);
// The option pairs a job is handed over with ("copies", "sides", "print-color-mode", "collate").
[[nodiscard]] std::vector<std::pair<std::string, std::string>> CupsJobOptionPairs(const CUPSJOBOPTIONS& options);
// A size CUPS gives in hundredths of a millimetre, in 1/1200 inch (rounded; negative as 0).
[[nodiscard]] LONG CupsHundredthsMmToUnits(int nHundredths);
