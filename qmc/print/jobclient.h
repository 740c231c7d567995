// jobclient.h: the print client, the one object through which the program reaches the spool
// process: it finds or starts the process, announces, registers and unregisters itself,
// numbers jobs, builds the command packets, and starts and stops the submit and status
// threads over the shared queues (prnqueues.h).
#pragma once

#include "print/prnpacket.h"
#include "print/prnqueues.h"

#include "platform/com/comobj.h"
#include "platform/win/wintypes.h"

#include <string>

struct IPrnEngine;
struct IPrnPropertySource;

// The status callback: (status kind, record count, the records, user data).
using PRNSTATUSCALLBACK = void (*)(int nKind, DWORD cRecords, const BYTE* pRecords, DWORD dwUser);

inline constexpr char kPrnServerWindow[] = "Spoolhost 100";
inline constexpr char kPrnServerProgram[] = "Spoolhost100.EXE";
inline constexpr DWORD kPrnConnectPolls = 61;
inline constexpr DWORD kPrnConnectPollMs = 1000;

// One instance lives for the run (start-up makes it); its destructor stops what Initialize
// started.
class CPrintJobClient {
public:
    CPrintJobClient();
    virtual ~CPrintJobClient();
    CPrintJobClient(const CPrintJobClient&) = delete;
    CPrintJobClient& operator=(const CPrintJobClient&) = delete;

    // Stores the identifier and the name and creates the engine object; with bStartThreads
    // the queues and threads start too. 0 when the threads were started already, when the
    // engine object cannot be made, or when the start fails.
    [[nodiscard]] int Initialize(DWORD dwClient, LPCSTR pszAppName, BOOL bStartThreads);
    [[nodiscard]] int StartStatusThreads();
    int Shutdown();
    // The print engine's settings object; E_FAIL for any failure.
    HRESULT CreateSettingsObject(void** ppSettings);
    // Launches (or finds) the server, then registers this client; the launch's result.
    [[nodiscard]] int EnsureServer(LPCSTR pszSharedFolder, LPCSTR pszLanguage);
    [[nodiscard]] int LaunchServer(LPCSTR pszSharedFolder, LPCSTR pszLanguage);
    [[nodiscard]] int Connect();
    int RegisterClient(const PRNCLIENTENTRY& entry);
    int UnregisterClient(const PRNCLIENTENTRY& entry);
    int ReleaseServer();
    // Queues a PRINT packet; 0 without queueing when the job file, printer, port or language
    // is null (tested in that order). The title (UTF-16) and the 24-byte summary may be null.
    [[nodiscard]] int SendPrintRequest(LPCSTR pszPrinter, LPCSTR pszPort, LPCWSTR pszTitle, LPCSTR pszJobFile,
                                       LPCSTR pszLanguage, DWORD dwJob, const BYTE* pSummary);

    // The status callback and the kinds it wants (bits 0x01 Current, 0x02 Complete, 0x04
    // Queued, 0x08 Printing). The program installs none.
    void SetStatusCallback(PRNSTATUSCALLBACK pfn, DWORD dwUser, DWORD dwInterest);
    [[nodiscard]] PRNSTATUSCALLBACK StatusCallback() const { return m_pfnStatus; }
    [[nodiscard]] DWORD StatusUser() const { return m_dwStatusUser; }
    [[nodiscard]] DWORD StatusInterest() const { return m_dwStatusInterest; }
    [[nodiscard]] DWORD ClientId() const { return m_dwClient; }
    [[nodiscard]] int Started() const { return m_nStarted; }
    [[nodiscard]] int Registered() const { return m_nRegistered; }
    [[nodiscard]] int StatusDisabled() const { return m_nStatusDisabled; }
    [[nodiscard]] IUnknown* EngineObject() const;
    [[nodiscard]] LPCSTR AppName() const { return m_szAppName; }

private:
    void BuildCommand(PRNPACKET& packet, const char* pszCommand, DWORD dwClient);
    void CloseStartedObjects();

    // The job file's members, written by the job lifecycle.
    char m_szJobFile[MAX_PATH] = {};
    DWORD m_dwJob = 0;
    DWORD m_cbScratch = 0;
    BYTE* m_pScratch = nullptr;
    LONG m_cbWritten = 0;
    DWORD m_cbPending = 0;
    BYTE m_abWrite[2944] = {};
    HANDLE m_hJobFile = INVALID_HANDLE_VALUE;
    void* m_pFonts = nullptr;
    void* m_pAttributes = nullptr;
    BYTE m_bJobOpen = 0;
    BYTE m_abSummary[kPrnJobSummarySize] = {};

    IUnknown* m_pStatusObject = nullptr;
    IPrnEngine* m_pEngine = nullptr;
    int m_nStarted = 0;
    int m_nRegistered = 0;
    DWORD m_dwClient = 0;
    char m_szAppName[MAX_PATH] = {};
    PRNSTATUSCALLBACK m_pfnStatus = nullptr;
    DWORD m_dwStatusUser = 0;
    DWORD m_dwStatusInterest = 0;
    WCHAR m_szTitle[260] = {};
    int m_nStatusDisabled = 0;
    bool m_bComStarted = false;     // Initialize started the component library on this thread
};

// The program's client: start-up makes it (AppStartPrintClient) and exit deletes it; null before
// and after, and in tests that make none. The print run and its page loops write through it.
extern CPrintJobClient* g_pAppPrintClient;

// A new job number from the local time: month x 100,000,000 + the year's last digit x
// 10,000,000 + (day - 1) x 86,400 + the seconds of the day; never one not above the last.
int PrnNewJobNumber(DWORD* pdwJob);
// Forgets the last number handed out, so the next one follows the clock alone. For tests.
void PrnJobNumberResetForTest();

// Creates the class rclsid, or the class its redirection chain in HKEY_CLASSES_ROOT leads to
// when the property source names a registry value to follow; the creation's HRESULT.
HRESULT PrnCreateRedirectedObject(REFCLSID rclsid, void** ppv, DWORD dwReserved, IPrnPropertySource* pSource);

// The command line the server is started with: " /L", the language code, " /selfdestruct".
[[nodiscard]] std::string PrnServerCommandLine(LPCSTR pszLanguage);
