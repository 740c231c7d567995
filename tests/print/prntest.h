// prntest.h: what the print client's tests share: a fixture on the driven clock with a fixed
// date, a clean registry key for the status files, and a server played by the test.
#pragma once

#include "print/jobclient.h"
#include "print/paper.h"
#include "print/prnqueues.h"

#include "platform/win/clock.h"
#include "platform/win/registry.h"
#include "platform/win/winuser.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <ctime>
#include <fstream>
#include <iterator>
#include <mutex>
#include <regex>
#include <string>
#include <thread>
#include <vector>

inline constexpr DWORD kTestClient = 'Q' | ('M' << 8) | ('9' << 16);

// Looks until pred holds: false only when the bound passes, which happens only when the code
// is broken.
template <class PRED>
bool PrnTestWaitUntil(PRED pred, std::chrono::seconds bound = std::chrono::seconds(20))
{
    const auto tEnd = std::chrono::steady_clock::now() + bound;
    while (!pred()) {
        if (std::chrono::steady_clock::now() > tEnd)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

inline DWORD PrnTestGet32(const BYTE* p)
{
    return DWORD(p[0]) | DWORD(p[1]) << 8 | DWORD(p[2]) << 16 | DWORD(p[3]) << 24;
}

inline void PrnTestPut32(BYTE* p, DWORD v)
{
    for (int i = 0; i < 4; ++i)
        p[i] = BYTE(v >> (8 * i));
}

// The bytes of a file (none when it cannot be read).
inline std::vector<BYTE> PrnTestFileBytes(const std::string& strPath)
{
    std::ifstream in(strPath, std::ios::binary);
    return std::vector<BYTE>(std::istreambuf_iterator<char>(in), {});
}

// The pages of a PDF: how many, and each page's media box ("w x h" in points).
struct PRNPDFPAGES {
    int nPages = 0;
    std::vector<std::string> boxes;
};

inline PRNPDFPAGES PrnTestPdfPages(const std::vector<BYTE>& bytes)
{
    const std::string pdf(bytes.begin(), bytes.end());
    PRNPDFPAGES r;
    const std::regex page(R"(/Type\s*/Page[^s])");
    r.nPages = int(std::distance(std::sregex_iterator(pdf.begin(), pdf.end(), page), std::sregex_iterator()));
    const std::regex box(R"(/MediaBox\s*\[\s*0\s+0\s+([0-9.]+)\s+([0-9.]+)\s*\])");
    for (auto it = std::sregex_iterator(pdf.begin(), pdf.end(), box); it != std::sregex_iterator(); ++it)
        r.boxes.push_back((*it)[1].str() + " x " + (*it)[2].str());
    return r;
}

// A local date and time as the wall clock's moment.
inline std::time_t PrnTestMoment(int nYear, int nMonth, int nDay, int nHour, int nMinute, int nSecond)
{
    std::tm tm{};
    tm.tm_year = nYear - 1900;
    tm.tm_mon = nMonth - 1;
    tm.tm_mday = nDay;
    tm.tm_hour = nHour;
    tm.tm_min = nMinute;
    tm.tm_sec = nSecond;
    tm.tm_isdst = -1;
    return std::mktime(&tm);
}

// The command word of a packet.
inline std::string PrnTestCommand(const BYTE* pPacket)
{
    return std::string(reinterpret_cast<const char*>(pPacket), strnlen(reinterpret_cast<const char*>(pPacket), 10));
}

// Takes every packet from the in-process packet list, oldest first.
inline std::vector<PRNPACKET> PrnTestTakePackets()
{
    std::vector<PRNPACKET> v;
    PRNPACKET p;
    while (PrnListTake(PrnChannel().packets, p.data()))
        v.push_back(p);
    return v;
}

// The packet the mailbox holds.
inline PRNPACKET PrnTestMailbox()
{
    PRNPACKET p{};
    const PRNQUEUE& q = PrnChannel().queues[kPrnSubmit];
    if (q.pView != nullptr)
        std::memcpy(p.data(), q.pView + kPrnMailboxPacket, p.size());
    return p;
}

// A top-level window titled as the server's main window, in this process.
struct PRNSERVERWINDOW {
    HWND hWnd = nullptr;
    PRNSERVERWINDOW()
    {
        WNDCLASSA wc{};
        wc.lpfnWndProc = DefWindowProcA;
        wc.lpszClassName = "QMTestSpoolhost";
        RegisterClassA(&wc);
        hWnd = CreateWindowExA(0, "QMTestSpoolhost", kPrnServerWindow, WS_OVERLAPPED, 0, 0, 10, 10, nullptr, nullptr,
                               nullptr, nullptr);
    }
    ~PRNSERVERWINDOW() { DestroyWindow(hWnd); }
};

// Every test starts on the driven clock at a fixed date, without the status files' registry
// key, and leaves the channel closed.
struct PrnTest : ::testing::Test {
    void SetUp() override
    {
        PlatClockDrive(100000);
        PlatWallClockSet(PrnTestMoment(2026, 3, 15, 10, 20, 30));
        PrnJobNumberResetForTest();
        RegDeleteKeyA(HKEY_CURRENT_USER, kPrnStatusKey);
    }
    void TearDown() override
    {
        for (int nId : m_listeners)
            PlatClockRemoveListener(nId);
        PrnCloseStatusQueues();
        PrnListClear(PrnChannel().packets);
        PrnListClear(PrnChannel().clients);
        PlatWallClockSet(0);
        PlatClockRelease();
    }
    // The server, played on the clock: whenever the clock moves (the client sleeps between its
    // looks), a packet waiting in the mailbox is taken and its command recorded.
    void ServeOnClock()
    {
        m_listeners.push_back(PlatClockAddListener([this] {
            PRNQUEUE& q = PrnChannel().queues[kPrnSubmit];
            if (q.pView == nullptr)
                return;
            PrnQueueLock(q);
            if (PrnTestGet32(q.pView + kPrnHdrFlag) == 1) {
                std::lock_guard<std::mutex> guard(m_lock);
                m_served.push_back(PrnTestCommand(q.pView + kPrnMailboxPacket));
                PrnTestPut32(q.pView + kPrnHdrFlag, 0);
            }
            PrnQueueUnlock(q);
        }));
    }
    std::vector<std::string> Served()
    {
        std::lock_guard<std::mutex> guard(m_lock);
        return m_served;
    }
    std::vector<int> m_listeners;
    std::mutex m_lock;
    std::vector<std::string> m_served;
};

// Writes the paper record (75) of the pages that follow: a form of the length, width (1/1200
// inch) and orientation given. The writer's answer.
inline int PrnTestPutPaper(CPrintJobClient& client, LONG lLength, LONG lWidth, LONG lOrientation)
{
    PRNFORM form{};
    form.lLength = lLength;
    form.lWidth = lWidth;
    form.lOrientation = lOrientation;
    BYTE abForm[kPrnFormBytes];
    PrnFormWrite(form, abForm);
    return client.WritePaperRecord(abForm);
}
