// text-to-pdf.cpp: prints a plain-text file to a PDF through the program's own road and reports
// what it cost. The program starts headless in a fresh home, opens the file with the open
// command (a document in the default template), names the PDF with the print destination
// command and prints the whole document to the built-in "Quillmark PDF" printer: the run lays
// the document out, draws its pages into a job, and the spool program turns the job into the
// PDF. Reported: wall time, processor time and peak memory of this process and of the spool
// process, and the PDF's page count; then the wall time of the same print again, with the spool
// process already running (peak memory counts both prints).
//
//   text-to-pdf INPUT.txt OUTPUT.pdf
#include "cmdnumbers.h"
#include "core/app.h"
#include "core/catalogue.h"
#include "core/connect.h"
#include "core/doctemplate.h"
#include "core/entry.h"
#include "core/exitsettings.h"
#include "core/settingreaders.h"
#include "core/token.h"
#include "engine/engstate.h"
#include "platform/afx/doctempl.h"
#include "platform/afx/wnd.h"
#include "platform/win/ipc.h"
#include "platform/win/winuser.h"
#include "print/jobclient.h"

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/resource.h>
#include <thread>
#include <unistd.h>

namespace {

constexpr auto kPdfBound = std::chrono::minutes(30);   // a print that takes longer has failed

// One value of /proc/PID/status ("VmHWM:" and the like), in KiB; 0 when it cannot be read.
long ProcStatusKiB(pid_t pid, const char* pszField)
{
    std::ifstream in("/proc/" + std::to_string(pid) + "/status");
    std::string strLine;
    const size_t cchField = std::strlen(pszField);
    while (std::getline(in, strLine)) {
        if (strLine.compare(0, cchField, pszField) == 0)
            return std::atol(strLine.c_str() + cchField);
    }
    return 0;
}

// The processor seconds (user and system) a process has used so far; 0 when unreadable.
double ProcCpuSeconds(pid_t pid)
{
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string strStat((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const size_t at = strStat.rfind(')');
    if (at == std::string::npos)
        return 0;
    std::istringstream fields(strStat.substr(at + 2));
    std::string strField;
    unsigned long ulUser = 0, ulSystem = 0;
    // After the name: state is field 3; utime and stime are fields 14 and 15.
    for (int i = 3; i <= 15 && fields >> strField; ++i) {
        if (i == 14)
            ulUser = std::stoul(strField);
        else if (i == 15)
            ulSystem = std::stoul(strField);
    }
    return double(ulUser + ulSystem) / double(sysconf(_SC_CLK_TCK));
}

// The pages of a PDF: its page objects ("/Type /Page", not "/Pages").
int PdfPageCount(const std::string& strPdf)
{
    int n = 0;
    for (size_t at = strPdf.find("/Type /Page"); at != std::string::npos; at = strPdf.find("/Type /Page", at + 1)) {
        if (at + 11 >= strPdf.size() || strPdf[at + 11] != 's')
            ++n;
    }
    return n;
}

// The PDF once it is written whole (its trailer's end mark is there); empty until then.
std::string FinishedPdf(const std::string& strPath)
{
    std::ifstream in(strPath, std::ios::binary);
    std::string s((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const size_t at = s.rfind("%%EOF");
    return at != std::string::npos && s.size() - at < 16 ? s : std::string();
}

int SendWithText(const char* pszCommand, const std::string& strText)
{
    WORD w = 0;
    if (!TokNameToNumber(pszCommand, &w))
        return -1;
    CQMToken tok(w);
    if (!strText.empty()) {
        (void)tok.SetParamCount(1);
        (void)tok.SetParamAnsiString(0, strText.c_str());
    }
    return tok.Send();
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: text-to-pdf INPUT.txt OUTPUT.pdf\n");
        return 2;
    }
    const std::string strInput = std::filesystem::absolute(argv[1]).string();
    const std::string strOutput = std::filesystem::absolute(argv[2]).string();
    std::error_code ec;
    std::filesystem::remove(strOutput, ec);

    // A fresh home, as on a new machine.
    std::string strHome = (std::filesystem::temp_directory_path() / "qmpdf-XXXXXX").string();
    if (mkdtemp(strHome.data()) == nullptr) {
        std::perror("mkdtemp");
        return 2;
    }
    setenv("QUILLMARK_HOME", strHome.c_str(), 1);
    setenv("XDG_CONFIG_HOME", (strHome + "/xdg-config").c_str(), 1);
    setenv("XDG_DATA_HOME", (strHome + "/xdg-data").c_str(), 1);
    setenv("XDG_RUNTIME_DIR", (strHome + "/xdg-run").c_str(), 1);

    const auto tStart = std::chrono::steady_clock::now();
    AppConnectSubsystems();
    char szProgram[] = "quillmark";
    char* apszArgs[] = {szProgram, nullptr};
    const STATICSTATEARGS args{1, apszArgs};
    InitStaticState(&args);
    g_appExitSettings.wSaveWorkspace = kSaveWorkspaceNever;
    CQMApp app;
    char szLine[] = "";
    if (!AfxWinInit(nullptr, nullptr, szLine, SW_HIDE) || !app.InitInstance() || app.m_pMainWnd == nullptr) {
        std::fprintf(stderr, "text-to-pdf: the program did not start\n");
        return 1;
    }

    int nResult = 0;
    pid_t pidSpool = 0;
    long lSpoolPeakKiB = 0;
    double dSpoolCpu = 0;
    int cPages = 0;
    double dWall = 0;
    double dAgainWall = -1;   // the second print's wall time; negative when it did not come out
    double dSelfCpu = 0;
    long lSelfPeakKiB = 0;
    const auto readSelf = [&]() {
        rusage self{};
        getrusage(RUSAGE_SELF, &self);
        dSelfCpu = double(self.ru_utime.tv_sec + self.ru_stime.tv_sec) +
                   double(self.ru_utime.tv_usec + self.ru_stime.tv_usec) / 1e6;
        lSelfPeakKiB = self.ru_maxrss;
    };
    if (SendWithText("FileOpen", strInput) != 0) {
        std::fprintf(stderr, "text-to-pdf: %s did not open\n", strInput.c_str());
        nResult = 1;
    } else if (SendWithText("PrintDestination", strOutput) != 0) {
        std::fprintf(stderr, "text-to-pdf: the destination was refused\n");
        nResult = 1;
    } else if (SendWithText("PrintFullDoc", "") != 0) {
        std::fprintf(stderr, "text-to-pdf: the print failed\n");
        nResult = 1;
    } else {
        // The spool process writes the PDF; its figures are read while it still runs.
        const auto waitForPdf = [&]() {
            std::string strPdf;
            for (auto tEnd = std::chrono::steady_clock::now() + kPdfBound; std::chrono::steady_clock::now() < tEnd;) {
                if (pidSpool == 0) {
                    const HWND hServer = FindWindowA(nullptr, kPrnServerWindow);
                    pidSpool = hServer != nullptr ? pid_t(IpcRemoteProcessId(hServer)) : 0;
                }
                if (pidSpool != 0) {
                    lSpoolPeakKiB = std::max(lSpoolPeakKiB, ProcStatusKiB(pidSpool, "VmHWM:"));
                    dSpoolCpu = std::max(dSpoolCpu, ProcCpuSeconds(pidSpool));
                }
                strPdf = FinishedPdf(strOutput);
                if (!strPdf.empty())
                    break;
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
            }
            return strPdf;
        };
        const std::string strPdf = waitForPdf();
        if (strPdf.empty()) {
            std::fprintf(stderr, "text-to-pdf: no PDF was written\n");
            nResult = 1;
        }
        cPages = PdfPageCount(strPdf);
        dWall = std::chrono::duration<double>(std::chrono::steady_clock::now() - tStart).count();
        readSelf();
        const double dFirstSpoolCpu = dSpoolCpu;
        // The figures above are the first print's; the same print again, the spool process already running: what a print costs after
        // the session's first, which also starts the spool process and connects to it.
        const auto tAgain = std::chrono::steady_clock::now();
        std::filesystem::remove(strOutput, ec);
        if (nResult == 0 && SendWithText("PrintFullDoc", "") == 0 && !waitForPdf().empty())
            dAgainWall = std::chrono::duration<double>(std::chrono::steady_clock::now() - tAgain).count();
        dSpoolCpu = dFirstSpoolCpu;
    }
    if (dWall == 0) {
        dWall = std::chrono::duration<double>(std::chrono::steady_clock::now() - tStart).count();
        readSelf();
    }

    if (pidSpool != 0)
        kill(pidSpool, SIGTERM);
    if (CDocTemplate* pTemplate = [&]() -> CDocTemplate* {
            POSITION pos = app.GetFirstDocTemplatePosition();
            return pos != nullptr ? app.GetNextDocTemplate(pos) : nullptr;
        }())
        pTemplate->CloseAllDocuments(FALSE);
    std::filesystem::remove_all(strHome, ec);

    // One line a figure, then one line for the comparison script to read.
    std::printf("pages        %d\n", cPages);
    std::printf("wall s       %.2f\n", dWall);
    std::printf("again wall s %.2f (the same print, the spool process running)\n", dAgainWall);
    std::printf("cpu s        %.2f (program %.2f, spool %.2f)\n", dSelfCpu + dSpoolCpu, dSelfCpu, dSpoolCpu);
    std::printf("peak MiB     %.1f (program %.1f, spool %.1f)\n", double(lSelfPeakKiB + lSpoolPeakKiB) / 1024.0,
                double(lSelfPeakKiB) / 1024.0, double(lSpoolPeakKiB) / 1024.0);
    std::printf("RESULT pages=%d wall=%.3f cpu=%.3f peak=%.1f\n", cPages, dWall, dSelfCpu + dSpoolCpu,
                double(lSelfPeakKiB + lSpoolPeakKiB) / 1024.0);
    std::fflush(stdout);
    // The program's own exit clean-up is not part of the measure.
    _exit(nResult);
}
