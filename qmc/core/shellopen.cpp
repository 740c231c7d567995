// shellopen.cpp: the command line a second start hands over: its block posted to the main
// window, then parsed into one command per file, a new document, a template or a compare.
#include "core/shellopen.h"

#include "cmdnumbers.h"
#include "core/app.h"
#include "core/appseams.h"
#include "core/appstate.h"
#include "core/availability.h"
#include "core/cmdline.h"
#include "core/errreport.h"
#include "core/shellcmds.h"
#include "core/shutdown.h"
#include "core/startdocs.h"
#include "core/tokdispatch.h"
#include "core/token.h"
#include "frame/seams.h"
#include "frame/docframe.h"
#include "frame/enumerators.h"
#include "platform/afx/winapp.h"
#include "platform/maker/wutl/wutl.h"
#include "platform/win/heap.h"
#include "platform/win/winuser.h"
#include "reference/compare.h"
#include "reference/loopseams.h"

#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr char kOdmaPrefix[] = "::ODMA";
constexpr char kOdmaDocPrefix[] = "::ODMAWF";
constexpr char kNewDocRest[] = "ewdoc";
constexpr char kComparePrefix[] = "pr-";
constexpr char kCompareOptionsPrefix[] = "prOpt-";
// After the identifier's closing quote: a slash, two letters and one separator come before the
// window number.
constexpr size_t kOdmaSkipAfterSlash = 3;

char* ShoSkipToBlank(char* p)
{
    while (*p != '\0' && !WutlIsBlank(*p))
        ++p;
    return p;
}

// The main window comes to the foreground: shown normally when hidden, restored when minimised.
void ShoBringMainForward()
{
    if (g_hWndMain == nullptr)
        return;
    if (!IsWindowVisible(g_hWndMain))
        ShowWindow(g_hWndMain, SW_SHOWNORMAL);
    if (IsIconic(g_hWndMain))
        ShowWindow(g_hWndMain, SW_SHOWNORMAL);
    else
        SetForegroundWindow(g_hWndMain);
}

// Sends one command with an optional 8-bit text; answers its result.
int ShoSend(WORD wNumber, LPCSTR pszText)
{
    CQMToken token(wNumber);
    if (pszText != nullptr) {
        token.SetParamCount(1);
        token.SetParamAnsiString(0, pszText);
    }
    token.Send();
    return token.m_lResult;
}

// A refused command names the file in error 3806, shown at once.
void ShoReportRefused(LPCSTR pszName)
{
    if (g_hWndMain != nullptr)
        SetForegroundWindow(g_hWndMain);
    AppErrorSetWithArgs(g_pAppErrorReport, kErrClassShellOpen, kIdsErrTooManyDocs, kErrStyleShellOpen,
                        {AppErrArgText(pszName)});
    AppErrorReport(g_pAppErrorReport, TRUE);
}

// A command that opens a window, refused because the most document windows are open.
void ShoSendCounted(WORD wNumber, LPCSTR pszName, LPCSTR pszReportName)
{
    if (ShoSend(wNumber, pszName) == kTokRefused && AppDocWindowCount() >= kMaxDocWindows)
        ShoReportRefused(pszReportName);
}

// The ODMA identifier of a line that begins (at its first quote) with "::ODMAWF", and the
// window number that follows it ("/xx 123"). False when the line holds no whole identifier:
// no closing quote, no slash after it or no digits after the slash and three characters.
bool ShoParseOdma(const char* pszText, std::string* pstrId, std::string* pstrNumber)
{
    const char* pQuote = std::strchr(pszText, '"');
    if (pQuote == nullptr || std::strncmp(pQuote + 1, kOdmaDocPrefix, sizeof kOdmaDocPrefix - 1) != 0)
        return false;
    const char* pClose = std::strchr(pQuote + 1, '"');
    if (pClose == nullptr)
        return false;
    const char* pSlash = std::strchr(pClose + 1, '/');
    if (pSlash == nullptr)
        return false;
    const char* p = pSlash + 1;
    for (size_t i = 0; i < kOdmaSkipAfterSlash; ++i, ++p) {
        if (*p == '\0')
            return false;
    }
    const char* pDigits = p;
    while (*p >= '0' && *p <= '9')
        ++p;
    if (p == pDigits)
        return false;
    pstrId->assign(pQuote + 1, pClose);
    pstrNumber->assign(pDigits, p);
    return true;
}

// After an embedding start: the embedded documents' frames are hidden, a blank document made
// when nothing else is open, and control goes to the user.
void ShoHandOverEmbedding()
{
    if (!g_fAppEmbeddingStart || FrmCurDocWnd() == nullptr)
        return;
    // The document frames, sorted into those of embedded documents and the others.
    class CEmbeddedFramesEnumerator : public CDocFrameEnumerator {
    public:
        BOOL OnDocFrame(CDocFrame* pFrame) override
        {
            const HWND hFrame = pFrame->GetSafeHwnd();
            if (FrmFrameIsEmbedded(hFrame))
                m_embedded.push_back(hFrame);
            else
                ++m_cOthers;
            return TRUE;
        }
        std::vector<HWND> m_embedded;
        int m_cOthers = 0;
    } walk;
    walk.m_fIncludeInPlace = 1;
    (void)walk.EnumerateAll();
    const std::vector<HWND>& embedded = walk.m_embedded;
    const int cOthers = walk.m_cOthers;
    if (cOthers == 0)
        AppNewStartupDocument();
    for (HWND hFrame : embedded)
        ShowWindow(FrmFrameToHide(hFrame), SW_HIDE);
    if (cOthers == 0)
        SetFocus(FrmCurDocWnd());
    g_fAppEmbeddingStart = FALSE;
    AfxOleSetUserCtrl(TRUE);
}

// Parses the line's files and switches and sends their commands. False when the line ended
// with TemplateCreate or FileNew, which skip the embedding hand-over.
bool ShoOpenLine(char* pszText)
{
    bool fTemplate = false;
    bool fNewDoc = false;
    const char* pszLastName = "";
    char* p = pszText;
    while (*p != '\0') {
        if (WutlIsBlank(*p)) {
            ++p;
            continue;
        }
        // A cluster of switch letters; '/' starts a path here, and "::ODMA" a document name.
        if ((*p == '-' || *p == ':') && std::strncmp(p, kOdmaPrefix, sizeof kOdmaPrefix - 1) != 0) {
            for (++p; *p != '\0' && !WutlIsBlank(*p); ++p) {
                if (*p == 't' || *p == 'T') {
                    fTemplate = true;
                    if (p[1] == '-')
                        p[1] = ' ';
                    continue;
                }
                if (*p == 'n' || *p == 'N') {
                    if (std::strstr(p, kNewDocRest) != nullptr)
                        fNewDoc = true;
                    p = ShoSkipToBlank(p);
                    break;
                }
                if (*p == 'C') {
                    // The compare takes the whole rest of the line, as the second start wrote it.
                    char* pFrom = p;
                    if (char* pCpr = std::strstr(p, kComparePrefix); pCpr != nullptr) {
                        CmpStartCompare(pCpr + sizeof kComparePrefix - 1);
                        pFrom = ShoSkipToBlank(pCpr);
                    }
                    if (char* pOpt = std::strstr(pFrom, kCompareOptionsPrefix); pOpt != nullptr) {
                        RefOpenCompareOptions(pOpt + sizeof kCompareOptionsPrefix - 1);
                        pFrom = ShoSkipToBlank(pOpt);
                    }
                    p = ShoSkipToBlank(pFrom);
                    break;
                }
            }
            continue;
        }
        // A file name: quoted to the next quote (or the end), else to the next blank.
        char* pszName = p;
        if (*p == '"') {
            pszName = ++p;
            while (*p != '\0' && *p != '"')
                ++p;
        } else {
            p = ShoSkipToBlank(p);
        }
        if (*p != '\0')
            *p++ = '\0';
        pszLastName = pszName;
        if (AppExiting())
            continue;
        ShoSendCounted(fTemplate ? kCmdTemplateEdit : kCmdFileOpen, pszName, pszName);
        fTemplate = false;
    }
    if (fTemplate) {
        if (!AppExiting())
            ShoSendCounted(kCmdTemplateCreate, nullptr, pszLastName);
        return false;
    }
    if (fNewDoc) {
        if (!AppExiting() && ShoSend(kCmdFileNew, nullptr) == kTokRefused)
            ShoReportRefused(pszLastName);
        return false;
    }
    return true;
}

}  // namespace

UINT AppShellOpenMessage()
{
    static const UINT s_uMessage = RegisterWindowMessageA(kShellOpenMessageName);
    return s_uMessage;
}

void AppPostShellOpen(LPCSTR pszCmdLine, DWORD cb)
{
    if (pszCmdLine == nullptr)
        return;
    // The receiver's check keeps cb within 16 bits with the terminator last; the copy is
    // terminated all the same, so AppShellOpen never depends on its callers.
    auto* pBlock = static_cast<char*>(HeapAlloc(GetProcessHeap(), 0, static_cast<SIZE_T>(cb) + 1));
    if (pBlock == nullptr) {
        AppErrorSetFatal(kFatalHandOverLost);
        return;
    }
    std::memcpy(pBlock, pszCmdLine, cb);
    pBlock[cb] = '\0';
    if (!PostMessageA(g_hWndMain, AppShellOpenMessage(), cb, reinterpret_cast<LPARAM>(pBlock)))
        HeapFree(GetProcessHeap(), 0, pBlock);
}

void AppShellOpen(LPSTR pszText)
{
    if (!g_fAppHoldMainWindow)
        ShoBringMainForward();
    if (pszText == nullptr)
        return;
    std::string strId;
    std::string strNumber;
    bool fHandOver = true;
    if (ShoParseOdma(pszText, &strId, &strNumber)) {
        // The window number replaces any earlier value of "wi".
        AppParamCallback(kAppSwitchNames[kSwitchWi], strNumber.c_str(), g_appSwitches[kSwitchWi].dwMajor + 1, 1);
        if (!AppExiting()) {
            CQMToken token(kCmdFileOpen);
            token.SetInternal(kTokOriginUser);
            token.SetParamCount(1);
            token.SetParamAnsiString(0, strId.c_str());
            token.Send();
        }
    } else {
        fHandOver = ShoOpenLine(pszText);
    }
    if (fHandOver)
        ShoHandOverEmbedding();
    HeapFree(GetProcessHeap(), 0, pszText);
}
