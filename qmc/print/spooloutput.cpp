// spooloutput.cpp: the output of a spooled job: the job file read (spoolrender.h), its pages
// drawn into a PDF, and the PDF put where the user asked or handed to CUPS.
#include "print/spooloutput.h"

#include "print/jobformat.h"
#include "print/printsettings.h"
#include "print/spoolrender.h"

#include "core/folders.h"
#include "platform/path.h"
#include "platform/userdirs.h"
#include "platform/win/wingdi.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

constexpr size_t kSoNameMaxBytes = 200;
constexpr int kSoUniqueTries = 1000;
constexpr size_t kSoExtensionMax = 5;   // the longest file extension a title's end is read as
constexpr char kSoBuiltInPort[] = "PDF:";

SPOOLRESULT SoFailure(std::string strError)
{
    SPOOLRESULT r;
    r.strError = std::move(strError);
    return r;
}

// A fresh empty file beside strTarget to draw into; empty when the folder cannot take one.
std::string SoTempBeside(const std::string& strFolder, DWORD dwJob)
{
    if (!PathEnsureDir(strFolder))
        return std::string();
    std::string strTemplate = PathJoin(strFolder, ".spool-" + std::to_string(dwJob) + "-XXXXXX");
    std::vector<char> buf(strTemplate.begin(), strTemplate.end());
    buf.push_back('\0');
    const int fd = mkstemp(buf.data());
    if (fd < 0)
        return std::string();
    close(fd);
    return std::string(buf.data());
}

// Draws the job's pages into a PDF at strFile: true when every page was drawn and the file holds them.
bool SoDrawPdf(const CSpoolJob& job, const std::string& strFile, std::string* pError)
{
    // Vector pages: text stays text and nothing is rasterised, so a page costs its drawing only.
    const HDC hdc = SpoolCreatePrinterDC(job, strFile.c_str(), kSpoolRasterDpi, SPOOLPAGES::Vector);
    if (hdc == nullptr) {
        *pError = "no printer device for " + strFile;
        return false;
    }
    const BOOL bDrawn = SpoolRenderJob(job, hdc);
    DeleteDC(hdc);
    struct stat st {};
    if (!bDrawn || stat(strFile.c_str(), &st) != 0 || st.st_size == 0) {
        *pError = "the pages could not be drawn into " + strFile;
        return false;
    }
    return true;
}

std::string SoTitle(const SPOOLREQUEST& req, const CSpoolJob& job)
{
    return !req.strTitle.empty() ? req.strTitle : job.Info().strTitle;
}

SPOOLRESULT SoWritePdf(const SPOOLREQUEST& req, const CSpoolJob& job)
{
    SYSFOLDERCACHE folders;
    SysFolderCacheBuild(folders);
    const std::string strDocuments = !folders.strPersonal.empty() ? folders.strPersonal : PlatUserDataDir();
    // A job printed to a file names its file as the port of its job file's open record; the
    // request carries the printer's own port ("PDF:"), which names no file.
    const std::string& strJobPort = job.Info().strOutput;
    const bool bJobNamesFile = !strJobPort.empty() && strJobPort != kPrnFilePort && strJobPort != kSoBuiltInPort;
    const std::string strPort = bJobNamesFile || req.strPort.empty() ? strJobPort : req.strPort;
    bool bNamed = false;
    const std::string strTarget = SpoolPdfTarget(strPort, SoTitle(req, job), req.dwJob, strDocuments, &bNamed);
    const std::string strTemp = SoTempBeside(PathSplit(strTarget).strFolder, req.dwJob);
    if (strTemp.empty())
        return SoFailure("cannot write in the folder of " + strTarget);
    std::string strError;
    if (!SoDrawPdf(job, strTemp, &strError)) {
        std::remove(strTemp.c_str());
        return SoFailure(strError);
    }
    SPOOLRESULT r;
    r.strOutput = SpoolPlaceFile(strTemp, strTarget, bNamed);
    if (r.strOutput.empty())
        return SoFailure("cannot put the PDF at " + strTarget);
    r.fOk = true;
    r.dwPages = DWORD(job.Info().nPages);
    return r;
}

SPOOLRESULT SoPrintToCups(const SPOOLREQUEST& req, const CSpoolJob& job)
{
    ICupsAccess* pCups = CupsAccess();
    if (pCups == nullptr)
        return SoFailure("no CUPS for the printer " + req.strPrinter);
    const std::string strTemp = SoTempBeside(PlatTempDir(), req.dwJob);
    if (strTemp.empty())
        return SoFailure("cannot write in the temporary folder");
    std::string strError;
    if (!SoDrawPdf(job, strTemp, &strError)) {
        std::remove(strTemp.c_str());
        return SoFailure(strError);
    }
    SPOOLRESULT r;
    r.dwSpoolId = pCups->PrintFile(req.strPrinter, strTemp, SpoolCupsTitle(SoTitle(req, job), req.dwJob),
                                   SpoolCupsOptions(job), &r.strError);
    // CUPS keeps its own copy of a job it took.
    std::remove(strTemp.c_str());
    if (r.dwSpoolId == 0)
        return SoFailure(r.strError.empty() ? "CUPS refused the job" : r.strError);
    r.fOk = true;
    r.dwPages = DWORD(job.Info().nPages);
    return r;
}

}  // namespace

SPOOLRESULT SpoolOutputJob(const SPOOLREQUEST& req)
{
    CSpoolJob job;
    std::string strError;
    if (!job.Read(req.strJobFile, &strError))
        return SoFailure("job file " + req.strJobFile + ": " + strError);
    if (req.strPrinter == kPrnBuiltInPrinter)
        return SoWritePdf(req, job);
    return SoPrintToCups(req, job);
}

std::string SpoolFileNameFromTitle(const std::string& strTitle)
{
    std::string strName;
    for (const char ch : strTitle) {
        const auto u = static_cast<unsigned char>(ch);
        strName += ch == '/' || u < 0x20 || u == 0x7F ? '_' : ch;
    }
    if (!strName.empty() && strName[0] == '.')
        strName[0] = '_';
    if (strName.size() > kSoNameMaxBytes) {
        // Cut before a UTF-8 continuation byte never: step back to a character's first byte.
        size_t n = kSoNameMaxBytes;
        while (n > 0 && (static_cast<unsigned char>(strName[n]) & 0xC0) == 0x80)
            --n;
        strName.resize(n);
    }
    return strName;
}

namespace {

// The part of a title that names the PDF: the last part of an absolute path, without a file's
// extension at its end.
std::string SoStemOfTitle(const std::string& strTitle)
{
    std::string strStem = strTitle;
    if (!strStem.empty() && strStem[0] == '/')
        strStem = strStem.substr(strStem.find_last_of('/') + 1);
    const size_t iDot = strStem.find_last_of('.');
    if (iDot == std::string::npos || iDot == 0)
        return strStem;
    const size_t cchExt = strStem.size() - iDot - 1;
    const auto isAlpha = [](char ch) { return (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z'); };
    const auto isAlnum = [&](char ch) { return isAlpha(ch) || (ch >= '0' && ch <= '9'); };
    if (cchExt < 1 || cchExt > kSoExtensionMax || !isAlpha(strStem[iDot + 1]) ||
        !std::all_of(strStem.begin() + std::ptrdiff_t(iDot) + 1, strStem.end(), isAlnum))
        return strStem;
    strStem.resize(iDot);
    return strStem;
}

}  // namespace

std::string SpoolPdfTarget(const std::string& strPort, const std::string& strTitle, DWORD dwJob,
                           const std::string& strFolder, bool* pbNamed)
{
    const bool bNamed = !strPort.empty() && strPort != kPrnFilePort && strPort != kSoBuiltInPort;
    if (pbNamed != nullptr)
        *pbNamed = bNamed;
    if (bNamed)
        return PathNormalize(PathJoin(strFolder, strPort));
    std::string strName = SpoolFileNameFromTitle(SoStemOfTitle(strTitle));
    if (strName.empty())
        strName = "Job " + std::to_string(dwJob);
    return PathJoin(strFolder, strName + ".pdf");
}

std::string SpoolPlaceFile(const std::string& strTemp, const std::string& strTarget, bool bNamed)
{
    if (bNamed) {
        if (std::rename(strTemp.c_str(), strTarget.c_str()) == 0)
            return strTarget;
        std::remove(strTemp.c_str());
        return std::string();
    }
    // link() fails on a name that is taken, so no file is ever replaced, even by a race.
    const std::string strStem = PathChangeExtension(strTarget, "");
    const std::string strExt = PathExtension(strTarget);
    for (int i = 1; i <= kSoUniqueTries; ++i) {
        const std::string strName = i == 1 ? strTarget : strStem + " (" + std::to_string(i) + ")." + strExt;
        if (link(strTemp.c_str(), strName.c_str()) == 0) {
            std::remove(strTemp.c_str());
            return strName;
        }
        if (errno != EEXIST)
            break;
    }
    std::remove(strTemp.c_str());
    return std::string();
}

std::string SpoolCupsTitle(const std::string& strTitle, DWORD dwJob)
{
    return strTitle + " [OFP#" + std::to_string(dwJob) + "]";
}

CUPSJOBOPTIONS SpoolCupsOptions(const CSpoolJob& job)
{
    const SPOOLJOBINFO& info = job.Info();
    CUPSJOBOPTIONS o;
    o.nCopies = info.nCopies;
    o.nDuplex = info.nDuplex;
    o.fColour = info.fColor;
    o.fCollate = info.fCollate;
    return o;
}
