// jobfile.cpp: the print job file: its name, creation and header, the buffered writer and the
// scratch buffer every record goes through, the record framing, and the job's start from the
// print settings (SubmitJob) and its end (EndJob) with the PRINT request.
#include "print/jobclient.h"

#include "print/jobformat.h"
#include "print/printsettings.h"

#include "platform/afx/winapp.h"
#include "platform/afx/wnd.h"
#include "platform/com/comalloc.h"
#include "platform/path.h"
#include "platform/win/codepage.h"
#include "platform/win/filedirs.h"
#include "platform/win/filehandle.h"
#include "platform/win/fileops.h"
#include "platform/win/filestat.h"
#include "platform/win/handles.h"
#include "platform/win/msgbox.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

// A job number names at most this many files that exist before one is free; past them the
// folder is not one a job can be created in.
constexpr int kPjCreateTries = 10000;

// The settings' answers, with the value the job takes when a getter fails.
struct PJSETTINGS {
    // Every text starts empty and the flag starts at 0, so a setting that cannot be read reaches
    // OpenJobFile as an empty name, never as uninitialised bytes.
    char szPrinter[kPrnSettingsText] = {};
    char szDriver[kPrnSettingsText] = {};
    char szPort[kPrnSettingsText] = {};
    char szDevice[kPrnSettingsText] = {};
    char szOutput[kPrnSettingsText] = {};
    char szLanguage[kPrnLanguageText] = {};
    LONG fToFile = 0;
};

// The getter is passed as a member pointer, so one function serves every LONG setting. lPreset is
// returned when the call fails, even if the getter had already changed l, and it also stands when
// a getter succeeds without storing anything.
template <typename GETTER>
LONG PjGetLong(IPrintJobSettings* pSettings, GETTER pfn, LONG lPreset = 0)
{
    LONG l = lPreset;
    if (FAILED((pSettings->*pfn)(&l)))
        return lPreset;
    return l;
}

// psz is emptied before the call and again on failure, so a getter that fails halfway leaves no
// partial text. The last byte is forced to zero because later code runs string functions on the
// result; cch must therefore be at least 1.
template <typename GETTER>
void PjGetText(IPrintJobSettings* pSettings, GETTER pfn, char* psz, DWORD cch)
{
    psz[0] = '\0';
    if (FAILED((pSettings->*pfn)(psz, cch)))
        psz[0] = '\0';
    psz[cch - 1] = '\0';
}

// This getter takes a selector as well as the result, so it does not fit PjGetLong.
// WriteHeaderRecords asks with 1 for the first source and with 2 for the rest; a failure counts as
// source 0.
LONG PjGetSource(IPrintJobSettings* pSettings, LONG nWhich)
{
    LONG l = 0;
    if (FAILED(pSettings->GetPaperSource(nWhich, &l)))
        return 0;
    return l;
}

// The system's temporary folder, where jobs are made.
std::string PjTempFolder()
{
    char sz[MAX_PATH] = {};
    const DWORD cch = GetTempPathA(sizeof sz, sz);
    // GetTempPathA returns 0 on failure and the size it needs when the buffer is too small. Both
    // give an empty string, which CreateJobFile turns into kPrnJobCannotCreate.
    if (cch == 0 || cch >= sizeof sz)
        return std::string();
    return std::string(sz, cch);
}

}  // namespace

// --- Names and creation ---------------------------------------------------------------------------

std::string CPrintJobClient::MakeJobFileName(DWORD dwJob)
{
    // A job number is month x 10^8 + year digit x 10^7 + the seconds within the month, so the
    // decimal digits split the same way whether the month takes one digit or two.
    static constexpr char kMonthChars[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    // Worked through: 361234567 gives month 3, year digit 6 and seconds 1234567, which is 12d687
    // in hexadecimal, so the name is 6312d687.qcg. Month 12 would give the letter C in second
    // place.
    const DWORD dwMonth = dwJob / 100000000u;
    const DWORD dwYear = dwJob / 10000000u % 10;
    const DWORD dwSeconds = dwJob % 10000000u;   // below 0x989680: six hexadecimal digits
    // The name takes 12 characters, two plus six plus the four of the extension, and its zero, so
    // 16 bytes hold it. The % 36 keeps the index inside kMonthChars for any 32-bit job number,
    // whose leading part can reach 42.
    char sz[16];
    std::snprintf(sz, sizeof sz, "%c%c%06x%s", char('0' + dwYear), kMonthChars[dwMonth % 36], unsigned(dwSeconds),
                  kPrnJobFileExtension);
    return sz;
}

// Picks a folder, then draws job numbers until one names no existing file. The members m_dwJob,
// m_szJobFile and m_hJobFile are set together and only after the file is open, so a failure leaves
// them as they were and DeleteJobFile has no wrong name to act on.
int CPrintJobClient::CreateJobFile(LPCSTR pszFolder)
{
    // A null, empty or overlong folder is replaced by the temporary folder without an error. The
    // limit leaves room under the usual path length for the 12-character name that is joined on.
    const std::string strFolder = pszFolder != nullptr && *pszFolder != '\0' && std::strlen(pszFolder) < kPrnJobFolderMax
                                      ? std::string(pszFolder)
                                      : PjTempFolder();
    if (strFolder.empty())
        return kPrnJobCannotCreate;
    for (int nTry = 0; nTry < kPjCreateTries; ++nTry) {
        DWORD dwJob = 0;
        PrnNewJobNumber(&dwJob);
        const std::string strPath = PathJoin(strFolder, MakeJobFileName(dwJob));
        if (strPath.size() >= sizeof m_szJobFile)
            return kPrnJobCannotCreate;
        // CREATE_ALWAYS below would empty a file that is already there, so an existing name has to
        // be passed over before the create.
        if (GetFileAttributesA(strPath.c_str()) != INVALID_FILE_ATTRIBUTES)
            continue;   // a file of that name is there: the next number
        // The share mode is 0: no other process can open the job until CloseJobFile has closed
        // this handle.
        const HANDLE h = CreateFileA(strPath.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL,
                                     nullptr);
        if (h == INVALID_HANDLE_VALUE)
            return kPrnJobCannotCreate;
        m_dwJob = dwJob;
        std::memcpy(m_szJobFile, strPath.c_str(), strPath.size() + 1);
        m_hJobFile = h;
        return kPrnJobOk;
    }
    return kPrnJobCannotCreate;
}

// --- Job state ------------------------------------------------------------------------------------

void CPrintJobClient::FreeJobMemory()
{
    std::free(m_pScratch);
    m_pScratch = nullptr;
    m_cbScratch = 0;
    m_pFonts.reset();
    m_pAttributes.reset();
}

// Forgets the handle without closing it, so an open file must have been closed or deleted first,
// as OpenJobFile does. The file name is left alone here; OpenJobFile clears it separately.
void CPrintJobClient::ResetJobState()
{
    FreeJobMemory();
    m_cbWritten = 0;
    m_cbPending = 0;
    m_hJobFile = INVALID_HANDLE_VALUE;
    m_bJobOpen = 0;
    m_bWriteFailed = 0;
    std::memset(m_abSummary, 0, sizeof m_abSummary);
}

// The handle is closed before the delete because the file was opened without sharing, and Windows
// would refuse to delete it while it is open. Buffered bytes are dropped, not written. The name
// stays in m_szJobFile, so callers rely on the handle, not the name, to tell whether a job is
// open.
void CPrintJobClient::DeleteJobFile()
{
    if (m_hJobFile != INVALID_HANDLE_VALUE)
        CloseHandle(m_hJobFile);
    m_hJobFile = INVALID_HANDLE_VALUE;
    m_cbPending = 0;
    m_bJobOpen = 0;
    if (m_szJobFile[0] != '\0')
        DeleteFileA(m_szJobFile);
}

// --- The writer -----------------------------------------------------------------------------------

int CPrintJobClient::Flush()
{
    if (m_hJobFile == INVALID_HANDLE_VALUE || m_bWriteFailed)
        return kPrnJobWriteFailed;
    if (m_cbPending == 0)
        return kPrnJobOk;
    DWORD cbDone = 0;
    const BOOL bOk = WriteFile(m_hJobFile, m_abWrite, m_cbPending, &cbDone, nullptr);
    const bool bWhole = bOk && cbDone == m_cbPending;
    // The buffer is emptied whatever the outcome; after a failure the bytes are not tried again,
    // and the flag below keeps anything from being written behind the gap.
    m_cbPending = 0;
    if (!bWhole) {
        m_bWriteFailed = 1;
        return kPrnJobWriteFailed;
    }
    return kPrnJobOk;
}

// Copies the bytes into m_abWrite and flushes whenever it is full, so a block of any size passes
// through the same buffer. Success means the bytes were accepted, not that they are on disk; that
// takes a Flush.
int CPrintJobClient::Write(const void* pv, DWORD cb)
{
    if (m_hJobFile == INVALID_HANDLE_VALUE || m_bWriteFailed)
        return kPrnJobWriteFailed;
    // The size field at offset 20 is 32 bits: a job that would outgrow it cannot be written.
    if (cb > 0xFFFFFFFFu - m_cbWritten) {
        m_bWriteFailed = 1;
        return kPrnJobWriteFailed;
    }
    // Counts bytes as they are accepted, including those still buffered. CloseJobFile relies on
    // this total for the size field in the header.
    m_cbWritten += cb;
    const BYTE* p = static_cast<const BYTE*>(pv);
    // m_cbPending never exceeds the buffer size, so the subtraction cannot wrap. With 2940 bytes
    // pending and 10 to write, 4 fill the buffer, 2944 are flushed and 6 go to the start. An exact
    // fit stays buffered: the next non-empty write copies nothing, flushes and then goes on.
    while (cb > kPrnWriteBufferSize - m_cbPending) {
        const DWORD cbFill = kPrnWriteBufferSize - m_cbPending;
        std::memcpy(m_abWrite + m_cbPending, p, cbFill);
        m_cbPending += cbFill;
        if (const int n = Flush(); n != kPrnJobOk)
            return n;
        p += cbFill;
        cb -= cbFill;
    }
    // A zero-length write may come with a null pointer, which must not reach memcpy.
    if (cb != 0)
        std::memcpy(m_abWrite + m_cbPending, p, cb);
    m_cbPending += cb;
    return kPrnJobOk;
}

// Gives a buffer for assembling one record. Requests below the current size share m_pScratch,
// larger ones under 12000 bytes replace it, and from 12000 on the caller gets a separate block.
// The contents are undefined, and since the shared buffer is handed out again each time, only one
// user may hold it at once.
int CPrintJobClient::GetScratch(BYTE** ppb, DWORD cb)
{
    *ppb = nullptr;
    // The comparison is strict, so a request equal to m_cbScratch allocates again. As the stored
    // size stays below 12000, a request for a separate block never ends up here.
    if (m_pScratch != nullptr && cb < m_cbScratch) {
        *ppb = m_pScratch;
        return kPrnJobOk;
    }
    if (cb < kPrnScratchSeparate) {
        BYTE* p = static_cast<BYTE*>(std::malloc(size_t(cb) + 1));
        if (p == nullptr)
            return kPrnJobNoMemory;
        // The old buffer is freed only once the new one exists, so running out of memory leaves
        // the job with a working scratch buffer. Its contents are not carried over.
        std::free(m_pScratch);
        m_pScratch = p;
        m_cbScratch = cb;
        *ppb = p;
        return kPrnJobOk;
    }
    BYTE* p = static_cast<BYTE*>(std::malloc(cb));
    if (p == nullptr)
        return kPrnJobNoMemory;
    *ppb = p;
    return kPrnJobOk;
}

// Frees only a separate block; the shared buffer stays for the next record. Call it before the
// next GetScratch: if that call replaced m_pScratch, an old shared pointer would no longer match
// and would be freed a second time.
void CPrintJobClient::ReleaseScratch(BYTE* pb)
{
    if (pb != nullptr && pb != m_pScratch)
        std::free(pb);
}

// Writes the 6-byte header and then the payload as two writes, so a payload of 17 bytes adds 23 to
// the file. The length field holds 17. pPayload may be null only when cbPayload is 0.
int CPrintJobClient::PutRecord(WORD wType, const void* pPayload, DWORD cbPayload)
{
    BYTE abHdr[kPrnRecordHdrSize];
    PrnPut16(abHdr, wType);
    PrnPut32(abHdr + 2, cbPayload);
    if (const int n = Write(abHdr, sizeof abHdr); n != kPrnJobOk)
        return n;
    if (cbPayload == 0)
        return kPrnJobOk;
    return Write(pPayload, cbPayload);
}

int CPrintJobClient::PutEmptyRecord(WORD wType) { return PutRecord(wType, nullptr, 0); }

int CPrintJobClient::PutByteRecord(WORD wType, BYTE b) { return PutRecord(wType, &b, 1); }

int CPrintJobClient::PutTwoByteRecord(WORD wType, BYTE b1, BYTE b2)
{
    const BYTE ab[2] = {b1, b2};
    return PutRecord(wType, ab, sizeof ab);
}

int CPrintJobClient::PutLongRecord(WORD wType, DWORD dw)
{
    BYTE ab[4];
    PrnPut32(ab, dw);
    return PutRecord(wType, ab, sizeof ab);
}

int CPrintJobClient::PutTwoLongRecord(WORD wType, DWORD dw1, DWORD dw2)
{
    BYTE ab[8];
    PrnPut32(ab, dw1);
    PrnPut32(ab + 4, dw2);
    return PutRecord(wType, ab, sizeof ab);
}

// Returns 1 or 0, not the kPrnJob codes, as do the two writers below; the reason for a failure is
// lost here but shows again in the next PutRecord. pJobRecord must point to kPrnJobRecordSize
// bytes.
int CPrintJobClient::WriteJobRecord(const BYTE* pJobRecord)
{
    return PutRecord(kPrnRecJobRecord, pJobRecord, kPrnJobRecordSize) == kPrnJobOk ? 1 : 0;
}

int CPrintJobClient::WriteExtendedSettings(const BYTE* pBlock, DWORD cb)
{
    return PutRecord(kPrnRecExtendedSettings, pBlock, cb) == kPrnJobOk ? 1 : 0;
}

// The block has a fixed length, so pPageDescription must give 340 readable bytes.
int CPrintJobClient::WritePaperRecord(const BYTE* pPageDescription)
{
    return PutRecord(kPrnRecPageDescription, pPageDescription, kPrnPageDescriptionSize) == kPrnJobOk ? 1 : 0;
}

// --- Opening and closing --------------------------------------------------------------------------

int CPrintJobClient::OpenJobFile(LPCSTR pszPrinter, LPCSTR pszDriver, LPCSTR pszPort, LPCSTR pszDevice,
                                 LPCSTR pszExtra, int, LPCSTR pszFolder)
{
    // A missing name gives 0, which is none of the kPrnJob codes, and returns before any state
    // changes, so a job already open stays open.
    if (pszPrinter == nullptr || pszDriver == nullptr || pszPort == nullptr || pszDevice == nullptr)
        return 0;
    // A job that was never ended is given up: its file would never be sent.
    if (m_hJobFile != INVALID_HANDLE_VALUE)
        DeleteJobFile();
    // Comes after the delete above because it overwrites the handle. A job that was closed
    // properly has no handle any more, so its finished file is not deleted when the next job
    // opens.
    ResetJobState();
    m_szJobFile[0] = '\0';
    m_pAttributes = std::make_unique<PRNATTRBLOCK>();
    m_pAttributes->dwFont = kPrnNoFont;
    m_pAttributes->bMode = kPrnAttrModeReset;
    // The scratch buffer is allocated before the file is created, so a lack of memory leaves no
    // file behind.
    m_pScratch = static_cast<BYTE*>(std::malloc(kPrnScratchStart));
    if (m_pScratch == nullptr)
        return kPrnJobNoMemory;
    m_cbScratch = kPrnScratchStart;
    if (const int n = CreateJobFile(pszFolder); n != kPrnJobOk)
        return n;

    // One zero-filled array covers the 28-byte header and the 40-byte gap, which puts the first
    // record at offset 68. The file size at offset 20 stays zero until CloseJobFile fills it in.
    BYTE abHdr[kPrnJobHdrSize + kPrnJobGapSize] = {};
    std::memcpy(abHdr, kPrnJobSignature, sizeof kPrnJobSignature);
    PrnPut32(abHdr + kPrnJobHdrFirstRecord, kPrnJobFirstRecord);
    abHdr[kPrnJobHdrProduct] = kPrnJobProduct;
    abHdr[kPrnJobHdrKind] = kPrnJobFileKind;
    abHdr[kPrnJobHdrMajor] = kPrnJobMajor;
    PrnPut16(abHdr + kPrnJobHdrGapOffset, WORD(kPrnJobHdrSize));
    abHdr[kPrnJobHdrVersion] = kPrnJobVersion;
    int n = Write(abHdr, sizeof abHdr);

    // Record 135: the four names and the extra text, each with its zero. Its only length is the
    // framing's 32-bit one, so the names are never cut.
    const LPCSTR apsz[] = {pszPrinter, pszDriver, pszPort, pszDevice, pszExtra != nullptr ? pszExtra : ""};
    // The total counts a zero for each text, and an absent extra text still takes one byte. P1,
    // D1, LPT1:, Dev and no extra text need 3 + 3 + 6 + 4 + 1 = 17 bytes.
    size_t cbNames = 0;
    for (LPCSTR psz : apsz)
        cbNames += std::strlen(psz) + 1;
    BYTE* pb = nullptr;
    if (n == kPrnJobOk)
        n = cbNames > 0xFFFFFFFFu ? kPrnJobWriteFailed : GetScratch(&pb, DWORD(cbNames));
    if (n == kPrnJobOk) {
        BYTE* p = pb;
        for (LPCSTR psz : apsz) {
            const size_t cb = std::strlen(psz) + 1;
            std::memcpy(p, psz, cb);
            p += cb;
        }
        n = PutRecord(kPrnRecPrinterNames, pb, DWORD(cbNames));
        ReleaseScratch(pb);
    }
    // Any failure since the create ends here, so a half-written header never stays on disk and the
    // caller has nothing to clean up.
    if (n != kPrnJobOk) {
        DeleteJobFile();
        return n;
    }
    // Set last, so the job counts as open only once its header and names have been accepted by the
    // writer.
    m_bJobOpen = 1;
    return kPrnJobOk;
}

// Ends the file in one of two ways: an abort deletes it and leaves the output arguments untouched;
// otherwise the summary is appended and the size is put in the header. The outputs are optional
// and are filled before the final writes, so they mean something only when the result is
// kPrnJobOk. pszPath needs room for the whole of m_szJobFile.
int CPrintJobClient::CloseJobFile(BOOL bAbort, LPSTR pszPath, DWORD* pdwJob, BYTE* pSummary16)
{
    m_bJobOpen = 0;
    if (m_hJobFile == INVALID_HANDLE_VALUE)
        return kPrnJobWriteFailed;
    if (bAbort) {
        DeleteJobFile();
        return kPrnJobOk;
    }
    if (pszPath != nullptr)
        std::memcpy(pszPath, m_szJobFile, std::strlen(m_szJobFile) + 1);
    if (pSummary16 != nullptr)
        std::memcpy(pSummary16, m_abSummary, kPrnPacketSummaryCopied);
    if (pdwJob != nullptr)
        *pdwJob = m_dwJob;

    // The summary goes out before the size is taken, because the size includes it. The Flush must
    // come before the seek: bytes still buffered belong at the end of the file and would otherwise
    // land on the header.
    int n = Write(m_abSummary, sizeof m_abSummary);
    if (n == kPrnJobOk)
        n = Flush();
    if (n == kPrnJobOk && SetFilePointer(m_hJobFile, LONG(kPrnJobHdrFileSize), nullptr, FILE_BEGIN) !=
                              kPrnJobHdrFileSize)
        n = kPrnJobWriteFailed;
    if (n == kPrnJobOk) {
        // The size counts every byte before these four: the whole file, summary included.
        BYTE abSize[4];
        // A job with only record 135 from a 17-byte payload has 68 + 23 + 24 = 115 bytes, and 115
        // goes to offsets 20 to 23. Write adds these four to m_cbWritten as well, but the value
        // has been taken by then and they replace bytes already counted.
        PrnPut32(abSize, m_cbWritten);
        n = Write(abSize, sizeof abSize);
    }
    if (n == kPrnJobOk)
        n = Flush();
    if (n != kPrnJobOk) {
        DeleteJobFile();
        return n;
    }
    // Closing ends the exclusive access, so the file can be opened by others from here on. It
    // stays on disk, and m_szJobFile still names it.
    CloseHandle(m_hJobFile);
    m_hJobFile = INVALID_HANDLE_VALUE;
    return kPrnJobOk;
}

// --- Starting and ending a job --------------------------------------------------------------------

int CPrintJobClient::SubmitPrintJob(IPrintJobSettings* pSettings, LPCSTR pszSharedFolder, int nFlag)
{
    return SubmitJob(pSettings, pszSharedFolder, nFlag);
}

// Takes a job up to its first page: reads the settings, gets the server running, opens the file
// and writes the header records. On success the file stays open for further records until EndJob.
// Results other than kPrnJobOk mean that no job is open; 0 stands for missing settings or a server
// that did not start.
int CPrintJobClient::SubmitJob(IPrintJobSettings* pSettings, LPCSTR pszSharedFolder, int nFlag)
{
    if (pSettings == nullptr)
        return 0;
    PJSETTINGS s;
    // Read first because it decides where the port comes from: with the flag set and an output
    // file out.prn the port is out.prn, with no output file it is FILE:, and otherwise the
    // settings' port is used.
    s.fToFile = PjGetLong(pSettings, &IPrintJobSettings::GetPrintToFile);
    PjGetText(pSettings, &IPrintJobSettings::GetOutputFileName, s.szOutput, sizeof s.szOutput);
    // A job printed to a file names the file as its port.
    if (s.fToFile)
        PrnPutText(reinterpret_cast<BYTE*>(s.szPort), sizeof s.szPort, s.szOutput[0] != '\0' ? s.szOutput : kPrnFilePort);
    else
        PjGetText(pSettings, &IPrintJobSettings::GetPortName, s.szPort, sizeof s.szPort);
    PjGetText(pSettings, &IPrintJobSettings::GetPrinterName, s.szPrinter, sizeof s.szPrinter);
    PjGetText(pSettings, &IPrintJobSettings::GetDriverName, s.szDriver, sizeof s.szDriver);
    PjGetText(pSettings, &IPrintJobSettings::GetDeviceName, s.szDevice, sizeof s.szDevice);
    PjGetText(pSettings, &IPrintJobSettings::GetLanguageCode, s.szLanguage, sizeof s.szLanguage);

    // Done before the file is created, so a server that cannot run leaves nothing to delete. Every
    // failure after this point calls ReleaseServer to match it.
    if (!EnsureServer(pszSharedFolder, s.szLanguage)) {
        CWnd* pMain = AfxGetMainWnd();
        MessageBoxA(pMain != nullptr ? pMain->m_hWnd : nullptr, kPrnCannotRunServer, m_szAppName,
                    MB_OK | MB_ICONWARNING);
        return 0;
    }
    // The job is made in the local temporary folder; pszSharedFolder goes only to EnsureServer and
    // into the job record.
    const std::string strTemp = PjTempFolder();
    const int nOpen = OpenJobFile(s.szPrinter, s.szDriver, s.szPort, s.szDevice, /*pszExtra=*/nullptr, nFlag,
                                  strTemp.c_str());
    if (nOpen != kPrnJobOk) {
        ReleaseServer();
        return nOpen;
    }
    const int n = WriteHeaderRecords(pSettings, pszSharedFolder);
    if (n != kPrnJobOk) {
        (void)CloseJobFile(/*bAbort=*/TRUE, nullptr, nullptr, nullptr);
        ReleaseServer();
        return n;
    }
    return kPrnJobOk;
}

namespace {

// The paper block of record 75 from the settings' 384-byte paper description.
PRNPAPERBLOCK PjPaperBlock(const BYTE* pDesc)
{
    // Starts all zero, so the slots not assigned below, such as alFirst[5], alSecond[0] and
    // alSecond[3], are written as zeros.
    PRNPAPERBLOCK paper{};
    const auto word = [pDesc](size_t off) { return LONG(PrnGet32(pDesc + off)); };
    paper.alFirst[0] = word(kPrnPaperDescValue340);
    // The block wants width before height and, further down, the X margin before the Y margin,
    // while the description stores each pair the other way round. The offsets must not be sorted.
    paper.alFirst[1] = word(kPrnPaperDescWidth);
    paper.alFirst[2] = word(kPrnPaperDescHeight);
    paper.alFirst[3] = word(kPrnPaperDescValue320);
    paper.alFirst[4] = word(kPrnPaperDescValue324);
    // The low byte comes first: bytes 34 and 12 in hexadecimal give 0x1234.
    paper.wValue = WORD(pDesc[kPrnPaperDescWord344] | pDesc[kPrnPaperDescWord344 + 1] << 8);
    paper.abBytes[0] = pDesc[kPrnPaperDescByte328];
    paper.alSecond[1] = word(kPrnPaperDescMarginX);
    paper.alSecond[2] = word(kPrnPaperDescMarginY);
    const LONG lOrient = word(kPrnPaperDescOrientation);
    paper.alSecond[4] = lOrient == 1 ? LONG(kPrnOrientPortrait) : lOrient == 2 ? LONG(kPrnOrientLandscape) : 0;
    // The name is 8-bit text (UTF-8 here); the record carries it as UTF-16 like every other text.
    char szName[kPrnPaperDescNameMax + 1] = {};
    // The name in the description may fill its field without a zero, so the length is capped at 89
    // and the extra byte of szName, already zero, ends it.
    std::memcpy(szName, pDesc + kPrnPaperDescName, strnlen(reinterpret_cast<const char*>(pDesc + kPrnPaperDescName),
                                                         kPrnPaperDescNameMax));
    // The count includes the terminating zero: A4 gives 3, so the zero is put at index 2. A failed
    // conversion returns 0 and leaves an empty name. 89 bytes of UTF-8 never need more than 89
    // UTF-16 units, so the result fits.
    const int cch = MultiByteToWideChar(CP_UTF8, 0, szName, -1, paper.szName, int(kPrnPaperDescNameMax + 1));
    paper.szName[cch > 0 ? cch - 1 : 0] = 0;
    return paper;
}

}  // namespace

// Fills the job record from the settings, then writes the records a job begins with, reusing the
// values already read so the records agree with it. OpenJobFile must have succeeded before. The
// first failed record ends it with its code, and SubmitJob then deletes the file.
int CPrintJobClient::WriteHeaderRecords(IPrintJobSettings* pSettings, LPCSTR pszSharedFolder)
{
    using S = IPrintJobSettings;
    // Held in its own memory and not in the scratch buffer, because pDesc points into it and is
    // still read after the device settings have passed through the scratch buffer. Zero filling
    // makes unset bytes well defined.
    std::vector<BYTE> job(kPrnJobRecordSize, 0);
    BYTE* const pJob = job.data();
    const auto text = [&](size_t off, auto pfn) {
        char sz[kPrnSettingsText] = {};
        PjGetText(pSettings, pfn, sz, sizeof sz);
        PrnPutText(pJob + off, kPrnJobText, sz);
    };
    // Stores the answer and also returns it, for the values that later records need again.
    const auto number = [&](size_t off, auto pfn, LONG lPreset = 0) {
        const LONG l = PjGetLong(pSettings, pfn, lPreset);
        PrnPut32(pJob + off, DWORD(l));
        return l;
    };
    PrnPutText(pJob + kPrnJobAppName, kPrnJobText, m_szAppName);
    PrnPut32(pJob + kPrnJobClient, m_dwClient);
    PrnPutText(pJob + kPrnJobSharedFolder, kPrnJobText, pszSharedFolder);
    text(kPrnJobOutputFile, &S::GetOutputFileName);
    text(kPrnJobPrinter, &S::GetPrinterName);
    text(kPrnJobDriver, &S::GetDriverName);
    text(kPrnJobDevice, &S::GetDeviceName);
    text(kPrnJobPort, &S::GetPortName);
    char szLanguage[kPrnLanguageText] = {};
    PjGetText(pSettings, &S::GetLanguageCode, szLanguage, sizeof szLanguage);
    // The size given is 4 although the field has 3 bytes, so it reaches offset 1831, where the
    // print-to-file number begins. That number is stored on the next line and must stay after this
    // one.
    PrnPutText(pJob + kPrnJobLanguage, kPrnJobLanguageSize + 1, szLanguage);
    number(kPrnJobToFile, &S::GetPrintToFile);
    const LONG fColor = number(kPrnJobInColor, &S::GetPrintInColor);
    const LONG fGraphically = number(kPrnJobGraphically, &S::GetPrintGraphically);
    const LONG lDpiX = number(kPrnJobDpiX, &S::GetDpiX);
    const LONG lDpiY = number(kPrnJobDpiY, &S::GetDpiY);
    const LONG lSort = number(kPrnJobSortOrder, &S::GetSortOrder);
    const LONG lCopies = number(kPrnJobCopies, &S::GetCopies);
    const LONG fRaw = number(kPrnJobRawPrinter, &S::GetRawPrinterFlag);
    number(kPrnJobPassthrough, &S::GetPassthroughFlag);
    const LONG lSourceFirst = PjGetSource(pSettings, 1);
    const LONG lSourceRest = PjGetSource(pSettings, 2);
    PrnPut32(pJob + kPrnJobSourceFirst, DWORD(lSourceFirst));
    PrnPut32(pJob + kPrnJobSourceRest, DWORD(lSourceRest));
    const LONG lTwoSided = number(kPrnJobTwoSided, &S::GetTwoSidedMode);
    const LONG lPaperKind = number(kPrnJobPaperKind, &S::GetPaperKind);
    // A count that cannot be read becomes 1, not 0, so the paper set-up still describes one sheet
    // each way.
    const LONG lCountX = number(kPrnJobPaperCountX, &S::GetPaperCountX, 1);
    const LONG lCountY = number(kPrnJobPaperCountY, &S::GetPaperCountY, 1);
    BYTE* const pDesc = pJob + kPrnJobPaperDescription;
    // The description is read straight into the job record. A getter that fails may have filled
    // part of it, so all 384 bytes are cleared and the later reads through pDesc find zeros.
    if (FAILED(pSettings->GetPaperDescription(pDesc, kPrnPaperDescription)))
        std::memset(pDesc, 0, kPrnPaperDescription);
    number(kPrnJobPaperOption56, &S::GetPaperOption56, 1);
    const LONG l57 = number(kPrnJobPaperOption56 + 4, &S::GetPaperOption57, 1);
    const LONG l58 = number(kPrnJobPaperOption56 + 8, &S::GetPaperOption58, 1);
    // Has no preset of 1 like the options before it. PutOp99 below gets the inverse, 1 when this
    // is 0, so a failed getter also sends 1.
    const LONG l59 = number(kPrnJobPaperOption56 + 12, &S::GetPaperOption59);
    number(kPrnJobPaperOption56 + 16, &S::GetPaperOption60);
    number(kPrnJobPaperOption56 + 20, &S::GetPaperOption61);
    number(kPrnJobFinishing66, &S::GetFinishing66);
    text(kPrnJobFinishingText, &S::GetFinishingText);
    number(kPrnJobFinishing68, &S::GetFinishing68);
    number(kPrnJobStatusOption, &S::GetStatusOption);

    // The printer driver's extended settings go first, when the settings have them; the job
    // record says so. Neither record's result stops the job: a failed write fails every later one.
    void* pv = nullptr;
    if (SUCCEEDED(pSettings->QueryInterface(IID_IPrintJobSettingsEx, &pv)) && pv != nullptr) {
        auto* pEx = static_cast<IPrintJobSettingsEx*>(pv);
        BYTE* pBlock = nullptr;
        DWORD cbBlock = 0;
        const HRESULT hr = pEx->GetExtendedSettings(&pBlock, &cbBlock);
        pEx->Release();
        // The block belongs to this function once the call succeeds, so it stays valid after pEx
        // is released and is freed with CoTaskMemFree. The marker has to be set before
        // WriteJobRecord, since the record is copied out there.
        if (SUCCEEDED(hr) && pBlock != nullptr) {
            (void)WriteExtendedSettings(pBlock, cbBlock);
            CoTaskMemFree(pBlock);
            PrnPut32(pJob + kPrnJobExtended, kPrnJobExtendedMarker);
        }
    }
    (void)WriteJobRecord(pJob);

    int n = PutTwoLongRecord(kPrnRecPaperSources, DWORD(lSourceFirst), DWORD(lSourceRest));
    if (n != kPrnJobOk)
        return n;
    // Record 130: the driver's block whole; its only length is the framing's 32-bit one.
    DWORD cbDevice = 0;
    // An unknown size is treated as 0: record 130 is still written, with an empty payload.
    if (FAILED(pSettings->GetDeviceSettingsSize(&cbDevice)))
        cbDevice = 0;
    BYTE* pDevice = nullptr;
    if ((n = GetScratch(&pDevice, cbDevice)) != kPrnJobOk)
        return n;
    // The scratch buffer holds leftovers from earlier use, so a failed getter must not let them
    // into the file. The record keeps its announced size and carries zeros.
    if (cbDevice != 0 && FAILED(pSettings->GetDeviceSettings(pDevice, cbDevice)))
        std::memset(pDevice, 0, cbDevice);
    n = PutRecord(kPrnRecDeviceSettings, pDevice, cbDevice);
    // Released before the result is tested, so a separate block is freed on the failure path too.
    ReleaseScratch(pDevice);
    if (n != kPrnJobOk)
        return n;
    if ((n = PutTwoLongRecord(kPrnRecResolution, DWORD(lDpiX), DWORD(lDpiY))) != kPrnJobOk)
        return n;

    // The flags occupy separate bits, so adding them equals combining them. Two-sided mode 4,
    // sorted and in colour gives 0x100 + 0x80000 + 0x10000000 = 0x10080100. One of collated and
    // grouped is present in every job; two-sided values other than 4 and 5 add nothing.
    DWORD dwStart = PjGetLong(pSettings, &S::GetPrintToFile) ? kPrnStartToFile : 0;
    if (lTwoSided == 4)
        dwStart += kPrnStartLongEdge;
    else if (lTwoSided == 5)
        dwStart += kPrnStartShortEdge;
    dwStart += lSort ? kPrnStartCollated : kPrnStartGrouped;
    if (fColor)
        dwStart += kPrnStartColor;
    if (fGraphically)
        dwStart += kPrnStartGraphically;
    BYTE abStart[6];
    PrnPut32(abStart, dwStart);
    PrnPut16(abStart + 4, WORD(lCopies));
    if ((n = PutRecord(kPrnRecStartFlags, abStart, sizeof abStart)) != kPrnJobOk)
        return n;
    if ((n = PutLongRecord(kPrnRecRawMode, fRaw ? kPrnRawModeOn : 0)) != kPrnJobOk)
        return n;
    if ((n = PutByteRecord(kPrnRecColorMode, fColor ? kPrnColorModeColor : kPrnColorModeMono)) != kPrnJobOk)
        return n;

    // Kinds 1 to 3 carry a paper of their own: its set-up and its block; kind 1 a second block.
    if (lPaperKind < 1 || lPaperKind > 3)
        return kPrnJobOk;
    // The description's words go out in the order 4, 12, 8, 16, not in the order of their offsets.
    const LONG alSetup[6] = {lCountX, lCountY, LONG(PrnGet32(pDesc + kPrnPaperDescValue4)),
                             LONG(PrnGet32(pDesc + kPrnPaperDescValue12)), LONG(PrnGet32(pDesc + kPrnPaperDescValue8)),
                             LONG(PrnGet32(pDesc + kPrnPaperDescValue16))};
    if ((n = PutOp99(alSetup, BYTE(l57), BYTE(l58), l59 == 0 ? 1 : 0)) != kPrnJobOk)
        return n;
    const PRNPAPERBLOCK paper = PjPaperBlock(pDesc);
    if ((n = PutPaperBlock(paper)) != kPrnJobOk)
        return n;
    if (lPaperKind != 1)
        return kPrnJobOk;
    // Kind 1 repeats the same paper block after this record; kinds 2 and 3 have already returned
    // with one block.
    if ((n = PutOp100(0)) != kPrnJobOk)
        return n;
    return PutPaperBlock(paper);
}

// Closes the job and asks for it to be printed. The request is sent only after a successful close,
// when the file is complete and no longer held exclusively. A null title falls back to m_szTitle.
void CPrintJobClient::EndJob(IPrintJobSettings* pSettings, BOOL bAbort, LPCWSTR pszTitle)
{
    char szPath[MAX_PATH] = {};
    DWORD dwJob = 0;
    BYTE abSummary[kPrnJobSummarySize] = {};   // the request carries the first 16 bytes
    // CloseJobFile stands first in the condition so that it runs in every case: an abort or
    // missing settings still ends the job, and only the request is left out.
    if (CloseJobFile(bAbort, szPath, &dwJob, abSummary) != kPrnJobOk || bAbort || pSettings == nullptr)
        return;
    char szPrinter[kPrnSettingsText] = {};
    char szPort[kPrnSettingsText] = {};
    char szLanguage[kPrnLanguageText] = {};
    PjGetText(pSettings, &IPrintJobSettings::GetPrinterName, szPrinter, sizeof szPrinter);
    PjGetText(pSettings, &IPrintJobSettings::GetPortName, szPort, sizeof szPort);
    PjGetText(pSettings, &IPrintJobSettings::GetLanguageCode, szLanguage, sizeof szLanguage);
    (void)SendPrintRequest(szPrinter, szPort, pszTitle != nullptr ? pszTitle : m_szTitle, szPath, szLanguage, dwJob,
                           abSummary);
}
