// jobclient.h: the print client, the one object through which the program reaches the spool
// process: it finds or starts the process, announces, registers and unregisters itself,
// numbers jobs, builds the command packets, and starts and stops the submit and status
// threads over the shared queues (prnqueues.h).
#pragma once

#include "print/jobformat.h"
#include "print/prnpacket.h"
#include "print/prnqueues.h"

#include "platform/com/comobj.h"
#include "platform/win/wintypes.h"

#include <memory>
#include <string>
#include <vector>

struct IPrnEngine;
struct IPrnPropertySource;
struct IPrintJobSettings;
struct LOGFONTA;
struct OFTFontDescriptor;
struct OFTMETRICS;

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

    // --- The job file (jobfile.cpp) ------------------------------------------------------------
    // Every write answers kPrnJobOk (1) or an error code of jobformat.h. Once a write to the file
    // has failed, every later write answers kPrnJobWriteFailed too: a job with a lost piece is
    // never completed, CloseJobFile deletes it.

    // Starts a job: prints nothing without a settings object (0); shows "Can not run
    // Spoolhost100.exe" and answers 0 when the server cannot be reached; otherwise opens the job
    // file in the system's temporary folder and writes the job's header records from the
    // settings. 1 when the job is open, else the failing code (the file deleted, the server
    // registration released). The flag is not used.
    [[nodiscard]] int SubmitJob(IPrintJobSettings* pSettings, LPCSTR pszSharedFolder, int nFlag);
    // The second entry point with SubmitJob's arguments, forwarding to it unchanged.
    [[nodiscard]] int SubmitPrintJob(IPrintJobSettings* pSettings, LPCSTR pszSharedFolder, int nFlag);
    // Ends the job: with bAbort the file is deleted and nothing is sent; otherwise the summary
    // and the size are written, the file is closed and a PRINT request queued for it. The title
    // goes with the request; without one the job's title (record 64) goes.
    void EndJob(IPrintJobSettings* pSettings, BOOL bAbort, LPCWSTR pszTitle);

    // Creates the job file, writes the header, the 40 zero bytes and record 135 (the four names
    // and the extra text), resets the attributes and the summary, and opens the job. 0 when a
    // name is null; else 1 or the failing code (the file deleted). The flag is not used.
    [[nodiscard]] int OpenJobFile(LPCSTR pszPrinter, LPCSTR pszDriver, LPCSTR pszPort, LPCSTR pszDevice,
                                  LPCSTR pszExtra, int nFlag, LPCSTR pszFolder);
    // Closes the job. With bAbort the file is closed and deleted (1). Otherwise the path (at
    // most MAX_PATH bytes), the job number and the summary's first 16 bytes are copied out where
    // asked, the summary and the file's size are written and the file closed: 1, or the
    // failing code with the file deleted. kPrnJobWriteFailed when no job file is open.
    [[nodiscard]] int CloseJobFile(BOOL bAbort, LPSTR pszPath, DWORD* pdwJob, BYTE* pSummary16);
    // Creates a job file under a new job number in the folder (the system's temporary folder
    // when it is null, empty or kPrnJobFolderMax characters or longer): 1, or 5.
    [[nodiscard]] int CreateJobFile(LPCSTR pszFolder);
    // The 8.3 name of a job: the year digit, the month ('1' to '9', 'A' to 'C'), the seconds
    // within the month in 6 lower-case hexadecimal digits, ".qcg".
    [[nodiscard]] static std::string MakeJobFileName(DWORD dwJob);

    [[nodiscard]] BOOL IsJobOpen() const { return m_bJobOpen != 0; }
    // Appends bytes through the write buffer: 1, or 6 when the file cannot be written.
    [[nodiscard]] int Write(const void* pv, DWORD cb);
    // Writes the buffered bytes out: 1 or 6.
    [[nodiscard]] int Flush();
    // A block of at least cb bytes to assemble a record in: the scratch buffer below its size; a
    // new scratch buffer of cb + 1 bytes below kPrnScratchSeparate; from there on a block of its
    // own, which the caller gives back with ReleaseScratch. 1, or 4 without memory.
    [[nodiscard]] int GetScratch(BYTE** ppb, DWORD cb);
    // Frees a block GetScratch gave that is not the scratch buffer; nothing for the buffer.
    void ReleaseScratch(BYTE* pb);

    // A record: the type, the payload's length and the payload. 1 or the write's code.
    [[nodiscard]] int PutRecord(WORD wType, const void* pPayload, DWORD cbPayload);
    int PutEmptyRecord(WORD wType);
    int PutByteRecord(WORD wType, BYTE b);
    int PutTwoByteRecord(WORD wType, BYTE b1, BYTE b2);
    int PutLongRecord(WORD wType, DWORD dw);
    int PutTwoLongRecord(WORD wType, DWORD dw1, DWORD dw2);
    // Records 174, 176 and 102: 1, or 0 when the record cannot be written.
    int WriteJobRecord(const BYTE* pJobRecord);
    int WriteExtendedSettings(const BYTE* pBlock, DWORD cb);
    int WritePaperRecord(const BYTE* pPageDescription);

    // --- Device-call records (jobrecords.cpp); each answers 1 or the write's code ----------------
    // Text records: the encoding byte (1, or 2 with the second array), the UTF-16 text of cch
    // characters without terminator, then the second array of cch 16-bit values when given.
    int PutTextRecord(WORD wType, LPCWSTR pszText, DWORD cch, const WORD* pSecond);
    int PutOp57(const PRNTEXTPLACEMENT& place, LPCWSTR pszText, DWORD cch, const WORD* pSecond);
    int PutOp61(BYTE b, const BYTE* pBytes, DWORD cb);     // 6 when cb does not fit 16 bits
    int PutOp62(BYTE bFlags, const BYTE ab[3], DWORD dwValue, LPCSTR pszText, const BYTE* pNames);
    int PutOp63();
    // Record 64 (the UTF-16 title, its zero, the byte 1), then record 140 with 0. The title is
    // kept as the job's.
    int SetJobTitle(LPCWSTR pszTitle);
    int PutOp65(const LONG al[4], BYTE b1, BYTE b2, LONG l5, LONG l6);
    int PutOp67(BYTE bMode);
    int PutOp68();
    int PutOp70();
    int EndPage();                          // record 71, a page counted, then record 140 with 0
    int PutOp72(DWORD dw);
    int PutOp73(const BYTE* pBytes, DWORD cb);
    int PutOp74();
    // Record 75 from a paper block, keeping the summary's largest paper dimensions.
    int PutPaperBlock(const PRNPAPERBLOCK& paper);
    int PutOp77();
    int PutOp78(LONG l1, LONG l2);
    int PutOp79(LONG l1, LONG l2);
    int PutOp80(WORD w);
    int SetRotation(float fDegrees);
    int PutOp82(const LONG al[5]);
    int PutOp87(DWORD dw);
    int PutOp88(const DWORD adw[4]);
    int PutOp89(BYTE b, const LONG al[5]);
    int PutOp90(const BYTE* pBytes, DWORD cb);
    int PutOp91();
    int PutOp93(BOOL bFlag1, BOOL bFlag2, const BYTE ab[3], LPCSTR pszText, const BYTE* pNames);
    int PutOp94();
    int PutOp95(BYTE b1, BYTE b2, DWORD dwValue, LPCSTR pszText);
    int PutOp96(LPCSTR pszText);
    int PutOp97(const DWORD adw[4]);
    int PutOp99(const LONG al[6], BYTE b1, BYTE b2, BYTE b3);
    int PutOp100(DWORD dw);
    int PutOp101(const DWORD adw[4]);
    int PutOp128(BYTE b);
    int PutOp129(BYTE b);
    int PutOp139(BYTE b, LONG l1, LONG l2, WORD w1, WORD w2);
    int PutOp140(WORD w);
    int PutOp141(const LONG al[4], WORD w);
    int PutOp142();
    int PutOp143();
    int PutOp148(LONG l1, LONG l2);
    int PutOp153(LONG l1, LONG l2);
    int PutOp154(LONG l1, LONG l2);
    int PutOp163(DWORD dw);
    int PutOp167(const DWORD adw[3]);
    int PutOp168(LONG l1, LONG l2, WORD w, BYTE b);
    int PutOp169(LPCWSTR pszText, DWORD cch);
    // The text with each character's advance (job units), encoding 2.
    int PutOp169(LPCWSTR pszText, DWORD cch, const WORD* pAdvances);
    int PutOp170(DWORD dw);
    int PutOp171(DWORD dw);
    int PutOp173(LONG l1, LONG l2);

    // Fonts: a definition is written once per identifier (record 144); a selection writes
    // record 146 (or 56 with two values) unless the font is current already.
    int DefineFontFromMetrics(DWORD dwFont, const OFTFontDescriptor& desc, const OFTMETRICS& metrics,
                              const LOGFONTA& lf);
    int DefineFontDirect(DWORD dwFont, const PRNFONTVALUES& values, LPCWSTR pszFace, const LOGFONTA& lf);
    int DefineFont(DWORD dwFont, const PRNFONTVALUES& values, LPCWSTR pszFace, const std::vector<PRNFONTBLOCK>& blocks);
    int SelectFont(DWORD dwFont);
    int SelectFontScaled(DWORD dwFont, WORD w1, WORD w2);

    // The attribute stack: push (record 149), pop (147; 256 with nothing saved), reset (69).
    int PushAttributes();
    int PopAttributes();
    int ResetAttributes();

    [[nodiscard]] LPCSTR JobFilePath() const { return m_szJobFile; }
    [[nodiscard]] DWORD JobNumber() const { return m_dwJob; }
    [[nodiscard]] const BYTE* Summary() const { return m_abSummary; }
    [[nodiscard]] const PRNATTRBLOCK* Attributes() const { return m_pAttributes.get(); }
    [[nodiscard]] LPCWSTR JobTitle() const { return m_szTitle; }

private:
    void BuildCommand(PRNPACKET& packet, const char* pszCommand, DWORD dwClient);
    void CloseStartedObjects();
    void ResetJobState();
    void FreeJobMemory();
    void DeleteJobFile();
    int WriteHeaderRecords(IPrintJobSettings* pSettings, LPCSTR pszSharedFolder);
    int PutNamedTextRecord(WORD wType, const BYTE* pHead, DWORD cbHead, LPCSTR pszText, const BYTE* pNames);
    void SummaryAdd(size_t off, DWORD dw);
    void SummaryMax(size_t off, LONG l);
    void SummaryFlag(DWORD dwFlag);
    int PutColorRecord(WORD wType, const DWORD adw[4]);
    int PutSelection(WORD wType, DWORD dwFont, const BYTE* pExtra, DWORD cbExtra);
    const PRNFONTNODE* FindFont(DWORD dwFont) const;

    // The job file's members, written by the job lifecycle.
    char m_szJobFile[MAX_PATH] = {};
    DWORD m_dwJob = 0;
    DWORD m_cbScratch = 0;
    BYTE* m_pScratch = nullptr;
    DWORD m_cbWritten = 0;
    DWORD m_cbPending = 0;
    BYTE m_abWrite[kPrnWriteBufferSize] = {};
    HANDLE m_hJobFile = INVALID_HANDLE_VALUE;
    std::unique_ptr<PRNFONTNODE> m_pFonts;
    std::unique_ptr<PRNATTRBLOCK> m_pAttributes;
    BYTE m_bJobOpen = 0;
    BYTE m_bWriteFailed = 0;   // a write to the file failed: the job can only be deleted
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
