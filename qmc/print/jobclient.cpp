// jobclient.cpp: the print client: connection to the spool process, command packets, job
// numbers, redirected component creation, and the start and stop of the channel's threads.
#include "print/jobclient.h"

#include "print/prnclasses.h"
#include "print/prnqueues.h"

#include "platform/afx/winapp.h"
#include "platform/afx/wnd.h"
#include "platform/com/comalloc.h"
#include "platform/com/comclass.h"
#include "platform/com/guid.h"
#include "platform/path.h"
#include "platform/win/clock.h"
#include "platform/win/codepage.h"
#include "platform/win/ipc.h"
#include "platform/win/process.h"
#include "platform/win/registry.h"
#include "platform/win/shellapi.h"
#include "platform/win/sync.h"
#include "platform/win/thread.h"
#include "platform/win/waitable.h"
#include "platform/win/winuser.h"

#include <algorithm>
#include <cstring>
#include <mutex>
#include <string>
#include <vector>

namespace {

// The count also bounds a circular chain: with A redirecting to B and B back to A, the 32 steps
// end on A again and that class is created, so a circle costs time but does not fail the call.
constexpr DWORD kPcRedirectMaxSteps = 32;     // a chain longer than this is a loop in the registry

void PcPutText(PRNPACKET& packet, size_t off, size_t cbField, LPCSTR psz)
{
    PrnPutText(packet.data() + off, cbField, psz);
}

// The entry sits four bytes into a list item, behind a prefix that takes no part in the
// comparison. It is copied out because the byte buffer need not be aligned for the structure, and
// compared field by field so that padding bytes cannot make equal entries differ.
bool PcSameEntry(const BYTE* pSlot, DWORD dwClient, const CPrintJobClient* pClient)
{
    PRNCLIENTENTRY e;
    std::memcpy(&e, pSlot + 4, sizeof e);
    return e.dwClient == dwClient && e.pClient == pClient;
}

// A redirection value is usable when it is a text longer than one character that does not
// start with '!'.
bool PcReadRedirect(HKEY hKey, LPCSTR pszName, std::string& str)
{
    // Reading into a local leaves the caller's string untouched when the value is missing or
    // refused. The size test has to stand before the look at the first character.
    std::string strValue;
    if (!PrnRegReadText(hKey, pszName, strValue) || strValue.size() <= 1 || strValue[0] == '!')
        return false;
    str = strValue;
    return true;
}

}  // namespace

CPrintJobClient::CPrintJobClient() = default;

// The order matters: the threads stop while the component library is still started, the engine is
// released after them, and CoUninitialize comes last because no interface may be released after
// it.
CPrintJobClient::~CPrintJobClient()
{
    // A job still open when the client goes is never sent: its file goes with it.
    if (m_hJobFile != INVALID_HANDLE_VALUE)
        DeleteJobFile();
    FreeJobMemory();
    if (m_nStarted)
        Shutdown();
    if (m_pEngine != nullptr)
        m_pEngine->Release();
    m_pEngine = nullptr;
    if (m_bComStarted)
        CoUninitialize();
}

IUnknown* CPrintJobClient::EngineObject() const { return m_pEngine; }

// May be called again as long as the threads are not running, for example first without them and
// later with them; the identifier and name are then replaced and a new engine object takes the old
// one's place. A failure after the name is stored leaves the new identifier and name in force.
int CPrintJobClient::Initialize(DWORD dwClient, LPCSTR pszAppName, BOOL bStartThreads)
{
    if (m_nStarted)
        return 0;
    m_dwClient = dwClient;
    m_szAppName[0] = '\0';
    if (pszAppName != nullptr) {
        // A name longer than the field is cut to MAX_PATH - 1 bytes, which leaves room for the
        // terminator.
        const size_t cch = std::min(std::strlen(pszAppName), sizeof m_szAppName - 1);
        std::memcpy(m_szAppName, pszAppName, cch);
        m_szAppName[cch] = '\0';
    }
    // The engine's classes are published by a thread that has the component library started;
    // the client keeps one start of its own for as long as it lives.
    if (!m_bComStarted && ComInitCount() == 0)
        m_bComStarted = SUCCEEDED(CoInitialize(nullptr));
    if (FAILED(PrnPublishClasses()))
        return 0;
    if (m_pEngine != nullptr)
        m_pEngine->Release();
    m_pEngine = nullptr;
    void* pv = nullptr;
    if (FAILED(CoCreateInstance(CLSID_PrnEngine, nullptr, CLSCTX_INPROC_SERVER, IID_IPrnEngine, &pv)) || pv == nullptr)
        return 0;
    m_pEngine = static_cast<IPrnEngine*>(pv);
    if (!bStartThreads)
        return 1;
    m_nStarted = StartStatusThreads();
    return m_nStarted;
}

// Undoes the set-up of StartStatusThreads, whole or partial: handles not yet created are null and
// skipped. The threads must have ended before the call, since they work with these handles and
// with the status object. Nulling what was closed makes a second call harmless for them.
void CPrintJobClient::CloseStartedObjects()
{
    PRNCHANNEL& ch = PrnChannel();
    PrnCloseStatusQueues();
    if (m_pStatusObject != nullptr)
        m_pStatusObject->Release();
    m_pStatusObject = nullptr;
    // The channel's pointer shares the one reference held by m_pStatusObject, so it is cleared
    // without a Release of its own.
    ch.pStatus = nullptr;
    for (HANDLE* ph : {&ch.hPacketMutex, &ch.hSubmitWake, &ch.hSubmitEvent, &ch.hStatusStop}) {
        if (*ph != nullptr)
            CloseHandle(*ph);
        *ph = nullptr;
    }
    PrnListClear(ch.packets);
}

// Builds in the order queues, status object, synchronisation handles, submit thread, status
// thread; a failure takes down what was already made and answers 0. It does not set m_nStarted
// itself: Initialize stores the result there, and the destructor relies on that to call Shutdown.
int CPrintJobClient::StartStatusThreads()
{
    PRNCHANNEL& ch = PrnChannel();
    m_nStatusDisabled = 0;
    HKEY hKey = nullptr;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, kPrnStatusKey, 0, KEY_READ, &hKey) == ERROR_SUCCESS) {
        DWORD dwType = 0;
        BYTE ab[4] = {};
        DWORD cb = sizeof ab;
        // Status is switched off by nothing but a four-byte REG_DWORD of zero. A missing key, a
        // missing value, another type or a nonzero number leaves it on.
        if (RegQueryValueExA(hKey, kPrnStatusEnabled, nullptr, &dwType, ab, &cb) == ERROR_SUCCESS &&
            dwType == REG_DWORD && cb == 4 && (ab[0] | ab[1] | ab[2] | ab[3]) == 0)
            m_nStatusDisabled = 1;
        RegCloseKey(hKey);
    }
    if (!PrnOpenStatusQueues())
        return 0;
    void* pv = nullptr;
    if (FAILED(CoCreateInstance(CLSID_PrnEngine, nullptr, CLSCTX_INPROC_SERVER, IID_IPrnStatus, &pv)) || pv == nullptr) {
        CloseStartedObjects();
        return 0;
    }
    m_pStatusObject = static_cast<IPrnStatus*>(pv);
    ch.pStatus = static_cast<IPrnStatus*>(pv);
    ch.hPacketMutex = CreateMutexA(nullptr, FALSE, nullptr);
    // The two submit events reset themselves when a wait is satisfied, while the stop event is
    // manual-reset and stays signalled once set. hSubmitEvent has a name, so another process can
    // open the same event.
    ch.hSubmitWake = CreateEventA(nullptr, FALSE, FALSE, nullptr);
    ch.hSubmitEvent = CreateEventA(nullptr, FALSE, FALSE, kPrnSubmitEvent);
    ch.hStatusStop = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    if (ch.hPacketMutex == nullptr || ch.hSubmitWake == nullptr || ch.hSubmitEvent == nullptr ||
        ch.hStatusStop == nullptr) {
        CloseStartedObjects();
        return 0;
    }
    // The stop flags must be cleared before their threads are created, because an earlier Shutdown
    // leaves them at 1 and a new thread could otherwise end at once.
    ch.nSubmitStop = 0;
    ch.hSubmitThread = CreateThread(nullptr, 0, PrnSubmitThread, nullptr, 0, nullptr);
    if (ch.hSubmitThread == nullptr) {
        CloseStartedObjects();
        return 0;
    }
    // With status disabled the queues and the status object still exist and the submit thread
    // runs; just the status thread is left out, and SendPrintRequest marks its packets with
    // kPrnFlagNoStatus.
    if (!m_nStatusDisabled) {
        ch.nStatusStop = 0;
        ch.hStatusThread = CreateThread(nullptr, 0, PrnStatusThread, nullptr, 0, nullptr);
        if (ch.hStatusThread == nullptr) {
            // The submit thread is already running at this point, so it has to be stopped and
            // waited for before its handles are closed.
            ch.nSubmitStop = 1;
            SetEvent(ch.hSubmitWake);
            WaitForSingleObject(ch.hSubmitThread, INFINITE);
            CloseHandle(ch.hSubmitThread);
            ch.hSubmitThread = nullptr;
            CloseStartedObjects();
            return 0;
        }
    }
    m_dwStatusUser = 0;
    m_dwStatusInterest = 0;
    ch.nHistoryOwner = 0;
    return 1;
}

// ReleaseServer comes first so that the unregister packet is queued before the submit thread is
// told to stop. The handles are closed last, after both threads have ended. The waits have no time
// limit, so the call blocks until the threads return.
int CPrintJobClient::Shutdown()
{
    PRNCHANNEL& ch = PrnChannel();
    ReleaseServer();
    {
        std::lock_guard<std::mutex> guard(ch.clientLock);
        PrnListClear(ch.clients);
    }
    // The submit thread drains its list (or gives up on a packet the server never takes).
    ch.nSubmitStop = 1;
    if (ch.hSubmitWake != nullptr)
        SetEvent(ch.hSubmitWake);
    if (ch.hSubmitThread != nullptr) {
        WaitForSingleObject(ch.hSubmitThread, INFINITE);
        CloseHandle(ch.hSubmitThread);
        ch.hSubmitThread = nullptr;
    }
    if (ch.hStatusThread != nullptr) {
        ch.nStatusStop = 1;
        SetEvent(ch.hStatusStop);
        WaitForSingleObject(ch.hStatusThread, INFINITE);
        CloseHandle(ch.hStatusThread);
        ch.hStatusThread = nullptr;
    }
    CloseStartedObjects();
    m_nStarted = 0;
    return 1;
}

HRESULT CPrintJobClient::CreateSettingsObject(void** ppSettings)
{
    if (ppSettings == nullptr)
        return E_FAIL;
    const HRESULT hr = CoCreateInstance(CLSID_PrnEngine, nullptr, CLSCTX_INPROC_SERVER, IID_IPrintJobSettings,
                                        ppSettings);
    return FAILED(hr) ? E_FAIL : hr;
}

// Registration is queued on each successful call, even when the client is already in the list; its
// outcome goes to m_nRegistered and does not change the result returned.
int CPrintJobClient::EnsureServer(LPCSTR pszSharedFolder, LPCSTR pszLanguage)
{
    const int nResult = LaunchServer(pszSharedFolder, pszLanguage);
    if (!nResult)
        return nResult;
    PRNCHANNEL& ch = PrnChannel();
    const PRNCLIENTENTRY entry{m_dwClient, this};
    {
        // One entry per client: every job ensures the server, and the list must not grow with them.
        std::lock_guard<std::mutex> guard(ch.clientLock);
        const bool bListed = std::any_of(ch.clients.items.begin(), ch.clients.items.end(),
                                         [&](const std::vector<BYTE>& item) {
                                             return PcSameEntry(item.data(), m_dwClient, this);
                                         });
        if (!bListed)
            (void)PrnListAppend(ch.clients, &entry);
    }
    m_nRegistered = RegisterClient(entry);
    return nResult;
}

std::string PrnServerCommandLine(LPCSTR pszLanguage)
{
    return std::string(" /L") + (pszLanguage != nullptr ? pszLanguage : "") + " /selfdestruct";
}

// An existing server window counts as success at once, without a connect packet. Otherwise the
// program is started, from the shared folder if one is given, and Connect decides whether it
// answers.
int CPrintJobClient::LaunchServer(LPCSTR pszSharedFolder, LPCSTR pszLanguage)
{
    if (FindWindowA(nullptr, kPrnServerWindow) != nullptr)
        return 1;
    const std::string strProgram = pszSharedFolder != nullptr && *pszSharedFolder != '\0'
                                       ? PathJoin(pszSharedFolder, kPrnServerProgram)
                                       : std::string(kPrnServerProgram);
    const std::string strCommand = PrnServerCommandLine(pszLanguage);
    // The program gets the command line's words as its arguments.
    std::vector<std::string> args;
    // Runs of spaces yield no empty words. For the language "de" the text is " /Lde
    // /selfdestruct": the space at 0 gives nothing, the next one at 5 ends "/Lde", and then find
    // returns npos, which min turns into the size, so the rest becomes "/selfdestruct".
    for (size_t i = 0; i < strCommand.size();) {
        const size_t nEnd = std::min(strCommand.find(' ', i), strCommand.size());
        if (nEnd > i)
            args.push_back(strCommand.substr(i, nEnd - i));
        i = nEnd + 1;
    }
    PROCESS_INFORMATION pi{};
    if (PlatCreateProcessArgv(strProgram.c_str(), args, &pi)) {
        // A server that never shows a window must not hold the program for good: wait as long
        // as the connection's polls would, then let them decide.
        (void)PlatWaitForInputIdle(pi.dwProcessId, kPrnConnectPolls * kPrnConnectPollMs);
    } else {
        // Second attempt when the process could not be created: the bare program name without the
        // folder, so that the shell looks for it, and the command line in one piece.
        const HINSTANCE hInst = ShellExecuteA(nullptr, "open", kPrnServerProgram, strCommand.c_str(), nullptr,
                                              SW_SHOWNORMAL);
        // ShellExecute reports success by a value above 32; lower ones are error codes.
        if (reinterpret_cast<ULONG_PTR>(hInst) <= 32)
            return 0;
    }
    CWnd* pMain = AfxGetMainWnd();
    // The started server may have taken the foreground. The main window gets it back before
    // Connect, which can block for about a minute.
    if (pMain != nullptr && pMain->m_hWnd != nullptr)
        SetForegroundWindow(pMain->m_hWnd);
    return Connect();
}

// The packet is zeroed first, so fields not set here go out as zeros. The command draws a job
// number of its own from PrnNewJobNumber, the same sequence that numbers print jobs, so commands
// leave gaps in it.
void CPrintJobClient::BuildCommand(PRNPACKET& packet, const char* pszCommand, DWORD dwClient)
{
    packet.fill(0);
    PcPutText(packet, kPrnPacketVerb, kPrnPacketVerbSize, pszCommand);
    PrnPut32(packet.data() + kPrnPacketClient, dwClient);
    DWORD dwJob = 0;
    PrnNewJobNumber(&dwJob);
    PrnPut32(packet.data() + kPrnPacketJob, dwJob);
}

// Posts straight to the mailbox instead of queueing, because the caller needs the answer now. A
// cleared mailbox flag means the packet was taken. With 61 polls of 1000 ms it gives up after
// about 61 seconds; the sleep also follows a successful poll, so success takes at least one
// second.
int CPrintJobClient::Connect()
{
    PRNPACKET packet;
    BuildCommand(packet, kPrnCmdConnect, m_dwClient);
    PRNQUEUE& mailbox = PrnChannel().queues[kPrnSubmit];
    // Without a mailbox nothing was sent, and a clear flag would read as an answer.
    if (!PrnPostToMailbox(packet, TRUE))
        return 0;
    int nResult = 0;
    for (DWORD nPoll = 0; nPoll < kPrnConnectPolls && !nResult; ++nPoll) {
        if (PrnQueueGetFlag(mailbox) == 0)
            nResult = 1;
        Sleep(kPrnConnectPollMs);
    }
    return nResult;
}

int CPrintJobClient::RegisterClient(const PRNCLIENTENTRY& entry)
{
    PRNPACKET packet;
    BuildCommand(packet, kPrnCmdRegister, entry.dwClient);
    return PrnQueuePacket(packet);
}

int CPrintJobClient::UnregisterClient(const PRNCLIENTENTRY& entry)
{
    PRNPACKET packet;
    BuildCommand(packet, kPrnCmdUnregister, entry.dwClient);
    return PrnQueuePacket(packet);
}

// Takes this client out of the list and queues the unregister packet if the registration was
// queued before. The lock is given up before the packet is queued.
int CPrintJobClient::ReleaseServer()
{
    PRNCHANNEL& ch = PrnChannel();
    {
        std::lock_guard<std::mutex> guard(ch.clientLock);
        std::erase_if(ch.clients.items,
                      [&](const std::vector<BYTE>& item) { return PcSameEntry(item.data(), m_dwClient, this); });
    }
    if (m_nRegistered)
        UnregisterClient(PRNCLIENTENTRY{m_dwClient, this});
    return 1;
}

// Built by hand rather than with BuildCommand, since it must carry the caller's job number and not
// a new one. A non-null pSummary must point to at least kPrnPacketSummaryCopied bytes.
int CPrintJobClient::SendPrintRequest(LPCSTR pszPrinter, LPCSTR pszPort, LPCWSTR pszTitle, LPCSTR pszJobFile,
                                      LPCSTR pszLanguage, DWORD dwJob, const BYTE* pSummary)
{
    if (pszJobFile == nullptr || pszPrinter == nullptr || pszPort == nullptr || pszLanguage == nullptr)
        return 0;
    PRNPACKET packet;
    packet.fill(0);
    PcPutText(packet, kPrnPacketVerb, kPrnPacketVerbSize, kPrnCmdPrint);
    PrnPut32(packet.data() + kPrnPacketClient, m_dwClient);
    PcPutText(packet, kPrnPacketAppName, kPrnPacketAppNameSize, m_szAppName);
    PrnPut32(packet.data() + kPrnPacketJob, dwJob);
    PrnPut32(packet.data() + kPrnPacketFlags, m_nStatusDisabled ? kPrnFlagNoStatus : 0);
    PcPutText(packet, kPrnPacketJobFile, kPrnPacketTextSize, pszJobFile);
    PcPutText(packet, kPrnPacketPrinter, kPrnPacketTextSize, pszPrinter);
    PcPutText(packet, kPrnPacketPort, kPrnPacketTextSize, pszPort);
    // Characters are stored low byte first whatever the machine's order: U+20AC becomes AC 20. A
    // title that is too long is cut at kPrnPacketTitleChars, and the zero fill ends a shorter one.
    for (size_t i = 0; pszTitle != nullptr && i < kPrnPacketTitleChars && pszTitle[i] != 0; ++i) {
        packet[kPrnPacketTitle + 2 * i] = BYTE(pszTitle[i]);
        packet[kPrnPacketTitle + 2 * i + 1] = BYTE(pszTitle[i] >> 8);
    }
    PcPutText(packet, kPrnPacketLanguage, kPrnPacketTextSize, pszLanguage);
    if (pSummary != nullptr)
        std::memcpy(packet.data() + kPrnPacketSummary, pSummary, kPrnPacketSummaryCopied);
    return PrnQueuePacket(packet);
}

void CPrintJobClient::SetStatusCallback(PRNSTATUSCALLBACK pfn, DWORD dwUser, DWORD dwInterest)
{
    // The lock makes the three values change together for code that reads them while holding
    // clientLock.
    std::lock_guard<std::mutex> guard(PrnChannel().clientLock);
    m_pfnStatus = pfn;
    m_dwStatusUser = dwUser;
    m_dwStatusInterest = dwInterest;
}

namespace {
std::mutex s_pcJobLock;
DWORD s_dwPcLastJob = 0;
}  // namespace

void PrnJobNumberResetForTest()
{
    std::lock_guard<std::mutex> guard(s_pcJobLock);
    s_dwPcLastJob = 0;
}

int PrnNewJobNumber(DWORD* pdwJob)
{
    SYSTEMTIME st{};
    GetLocalTime(&st);
    // Guards against a zeroed time: a day of 0 would make dwDay - 1 wrap round to a huge unsigned
    // value.
    const DWORD dwMonth = st.wMonth == 0 ? 1 : st.wMonth;
    const DWORD dwDay = st.wDay == 0 ? 1 : st.wDay;
    // The parts cannot run into each other: 31 days hold 2,678,400 seconds, below the year digit's
    // step of 10,000,000, and the largest sum, in month 12, fits 32 bits. Day 5 of month 3 in a
    // year ending in 4, at 14:30:15, gives 300,000,000 + 40,000,000 + 345,600 + 52,215 =
    // 340,397,815.
    DWORD dwJob = dwMonth * 100000000u + DWORD(st.wYear % 10) * 10000000u + (dwDay - 1) * 86400u +
                  DWORD(st.wHour) * 3600u + DWORD(st.wMinute) * 60u + st.wSecond;
    std::lock_guard<std::mutex> guard(s_pcJobLock);
    // Keeps numbers rising within the process when the clock does not: a second call in the same
    // second gets 340,397,816 after 340,397,815. The same holds when the clock is set back or the
    // year turns, as month 1 gives a smaller number than month 12; counting then goes on from the
    // last one.
    if (dwJob <= s_dwPcLastJob)
        dwJob = s_dwPcLastJob + 1;
    s_dwPcLastJob = dwJob;
    if (pdwJob != nullptr)
        *pdwJob = dwJob;
    return 1;
}

HRESULT PrnCreateRedirectedObject(REFCLSID rclsid, void** ppv, DWORD, IPrnPropertySource* pSource)
{
    CLSID clsid = rclsid;
    std::string strValue;
    bool bRedirect = false;
    if (pSource != nullptr) {
        VARIANT var;
        VariantInit(&var);
        if (SUCCEEDED(pSource->GetProp(kPrnRedirectPropId, &var)) && var.vt == VT_BSTR && var.bstrVal != nullptr) {
            char sz[MAX_PATH] = {};
            // One byte less than the buffer is offered, so the zero from the initialisation always
            // ends the text.
            WideCharToMultiByte(CP_UTF8, 0, var.bstrVal, -1, sz, sizeof sz - 1, nullptr, nullptr);
            strValue = sz;
            bRedirect = true;
        }
        VariantClear(&var);
    }
    // Each step follows the class's redirector to the next class; a class without a usable
    // redirection ends the chain, and so does a chain that runs in a circle.
    for (DWORD nStep = 0; bRedirect && nStep < kPcRedirectMaxSteps; ++nStep) {
        const std::string strKey = "CLSID\\" + ComGuidToString(clsid) + "\\OFRedirector";
        HKEY hKey = nullptr;
        if (RegOpenKeyExA(HKEY_CLASSES_ROOT, strKey.c_str(), 0, KEY_READ, &hKey) != ERROR_SUCCESS)
            break;
        std::string strNext;
        // The value named by the property is tried first and the second lookup serves when that
        // one is not usable. The same name is used at each step of the chain.
        const bool bUsable = PcReadRedirect(hKey, strValue.c_str(), strNext) || PcReadRedirect(hKey, "", strNext);
        RegCloseKey(hKey);
        // Parsing into a separate variable keeps the last good class when the text is not a valid
        // identifier, so a broken link creates the class reached so far instead of failing.
        CLSID next{};
        if (!bUsable || !ComGuidFromString(strNext.c_str(), &next))
            break;
        clsid = next;
    }
    return CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, IID_IPrnRedirected, ppv);
}
