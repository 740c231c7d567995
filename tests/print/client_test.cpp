// client_test.cpp: the print client: its packets, job numbers, the connection to the server,
// the server's launch, Initialize, registration and redirected creation.
#include "prntest.h"

#include "print/prnclasses.h"

#include "platform/com/comalloc.h"
#include "platform/com/comclass.h"
#include "platform/com/guid.h"
#include "platform/win/process.h"
#include "platform/win/winuser.h"
#include "platform/win/thread.h"
#include "support/testhome.h"

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>

namespace {

using PrnClientTest = PrnTest;

// Reads the four-byte job field; the zero check of the short packets below names the same field as
// {34, 4}.
DWORD JobAt(const PRNPACKET& p) { return PrnTestGet32(p.data() + kPrnPacketJob); }

// Every byte outside the named ranges is zero.
void ExpectZeroOutside(const PRNPACKET& p, const std::vector<std::pair<size_t, size_t>>& named)
{
    // Each pair is an offset and a length, and the end is exclusive: {10, 4} covers bytes 10 to
    // 13. The scan returns at the first stray byte, so a shifted layout gives one failure instead
    // of one for every byte.
    for (size_t i = 0; i < p.size(); ++i) {
        bool bNamed = false;
        for (const auto& [off, cb] : named)
            bNamed = bNamed || (i >= off && i < off + cb);
        if (!bNamed && p[i] != 0) {
            ADD_FAILURE() << "byte " << i << " is " << int(p[i]);
            return;
        }
    }
}

TEST_F(PrnClientTest, PacketsOfTheFourCommandsHaveTheirLayout)
{
    ASSERT_TRUE(PrnOpenStatusQueues());
    CPrintJobClient client;
    ASSERT_EQ(client.Initialize(kTestClient, "Quillmark", FALSE), 1);
    // 15 March 2026, 10:20:30: month 3, year digit 6, day 15.
    const DWORD dwDate = 3 * 100000000u + 6 * 10000000u + 14 * 86400u + 10 * 3600u + 20 * 60u + 30u;

    // Connect gives up here, but its packet stays in the mailbox and is copied from there. The
    // other three packets come from PrnTestTakePackets, which is why the list below holds three
    // and not four.
    EXPECT_EQ(client.Connect(), 0) << "nobody takes the packet";
    const PRNPACKET connect = PrnTestMailbox();
    // The entry carries an identifier other than the client's own, so the table can tell that
    // REGCLNT takes the entry's value and not the one given to Initialize.
    client.RegisterClient(PRNCLIENTENTRY{0x00414141, &client});
    client.UnregisterClient(PRNCLIENTENTRY{kTestClient, &client});
    // 200 characters are more than the title field keeps, so the cut can be checked. The first one
    // is outside ASCII to show the encoding and the byte order.
    std::u16string strTitle(200, u'T');
    strTitle[0] = u'\u00e9';
    BYTE abSummary[kPrnJobSummarySize];
    // Gives 0xA0, 0xA1 and so on: no byte is zero and no two of the sixteen are alike, so a short
    // or shifted copy shows.
    for (size_t i = 0; i < sizeof abSummary; ++i)
        abSummary[i] = BYTE(0xA0 + i);
    ASSERT_EQ(client.SendPrintRequest("Laser 5", "LPT1:", strTitle.c_str(), "/tmp/job.qpj", "EN", 4242, abSummary), 1);
    std::vector<PRNPACKET> listed = PrnTestTakePackets();
    ASSERT_EQ(listed.size(), 3u);

    const struct {
        const char* name;
        const PRNPACKET& packet;
        const char* pszCommand;
        DWORD dwClient;
    } rows[] = {
        {"connect", connect, "CONNECT", kTestClient},
        {"register, with the entry's identifier", listed[0], "REGCLNT", 0x00414141},
        {"unregister", listed[1], "UREGCLNT", kTestClient},
        {"print", listed[2], "PRINT", kTestClient},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(PrnTestCommand(row.packet.data()), row.pszCommand);
        EXPECT_EQ(PrnTestGet32(row.packet.data() + kPrnPacketClient), row.dwClient);
        // PRINT carries the job number its caller passed, 4242, so the date rule applies to the
        // other three commands only. Those fill just the command, client and job fields.
        if (std::string(row.pszCommand) != "PRINT") {
            EXPECT_GE(JobAt(row.packet), dwDate) << "a fresh number from the date";
            // The upper bound leaves room for a few increments: numbers drawn within the same
            // second count up from the date value instead of repeating it.
            EXPECT_LE(JobAt(row.packet), dwDate + 3);
            ExpectZeroOutside(row.packet, {{0, 10}, {10, 4}, {34, 4}});
        }
    }
    EXPECT_EQ(JobAt(connect) + 1, JobAt(listed[0])) << "numbers asked within a second follow one another";
    const PRNPACKET& print = listed[2];
    EXPECT_STREQ(reinterpret_cast<const char*>(print.data() + kPrnPacketAppName), "Quillmark");
    EXPECT_EQ(JobAt(print), 4242u);
    EXPECT_EQ(PrnTestGet32(print.data() + kPrnPacketFlags), 0u) << "status tracking is on";
    EXPECT_STREQ(reinterpret_cast<const char*>(print.data() + kPrnPacketJobFile), "/tmp/job.qpj");
    EXPECT_STREQ(reinterpret_cast<const char*>(print.data() + kPrnPacketPrinter), "Laser 5");
    EXPECT_STREQ(reinterpret_cast<const char*>(print.data() + kPrnPacketPort), "LPT1:");
    EXPECT_STREQ(reinterpret_cast<const char*>(print.data() + kPrnPacketLanguage), "EN");
    EXPECT_EQ(print[kPrnPacketTitle], 0xE9);
    EXPECT_EQ(print[kPrnPacketTitle + 1], 0x00) << "UTF-16, low byte first";
    // Index 128 is the 129th character and sits at byte offset 256 of the field, since each UTF-16
    // unit takes two bytes.
    EXPECT_EQ(print[kPrnPacketTitle + 2 * 128], 'T') << "the 129th character is kept";
    EXPECT_EQ(print[kPrnPacketTitle + 2 * 129], 0) << "and the title ends there";
    EXPECT_EQ(std::memcmp(print.data() + kPrnPacketSummary, abSummary, 16), 0);
    // Text ranges are the string length plus its terminator: "Quillmark" takes 10 bytes,
    // "/tmp/job.qpj" 13, "Laser 5" 8, "LPT1:" 6 and "EN" 3. The title takes 129 * 2 = 258.
    // Whatever lies behind a terminator must be zero, so no leftover memory travels in a packet.
    ExpectZeroOutside(print, {{0, 10}, {10, 4}, {14, 10}, {34, 4}, {46, 13}, {306, 8}, {566, 6}, {826, 258},
                              {1086, 3}, {1346, 16}});
}

TEST_F(PrnClientTest, PrintRequestRefusesMissingTextsInOrderAndTakesMissingTitleAndSummary)
{
    CPrintJobClient client;
    ASSERT_EQ(client.Initialize(kTestClient, "Quillmark", FALSE), 1);
    const struct {
        const char* name;
        LPCSTR pszPrinter, pszPort, pszJobFile, pszLanguage;
        int nResult;
    } rows[] = {
        {"no job file", "P", "L", nullptr, "EN", 0},
        {"no printer", nullptr, "L", "/j", "EN", 0},
        {"no port", "P", nullptr, "/j", "EN", 0},
        {"no language", "P", "L", "/j", nullptr, 0},
        {"everything", "P", "L", "/j", "", 1},
    };
    // A null text is refused, while an empty language code is accepted. The title and the summary
    // are null in every row, so the last row also shows that both may be missing.
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(client.SendPrintRequest(row.pszPrinter, row.pszPort, nullptr, row.pszJobFile, row.pszLanguage, 1,
                                          nullptr),
                  row.nResult);
        const std::vector<PRNPACKET> packets = PrnTestTakePackets();
        // The expected result doubles as the packet count: a refused request must return 0 and
        // also leave nothing in the queue.
        ASSERT_EQ(packets.size(), size_t(row.nResult));
        if (row.nResult == 1) {
            EXPECT_EQ(packets[0][kPrnPacketTitle], 0);
            EXPECT_EQ(packets[0][kPrnPacketSummary], 0);
        }
    }
}

TEST_F(PrnClientTest, JobNumbersFollowTheDateAndNeverRepeat)
{
    const struct {
        const char* name;
        std::time_t t;
        DWORD dwJob;
    } rows[] = {
        {"first second of a year", PrnTestMoment(2020, 1, 1, 0, 0, 0), 100000000u},
        {"a spring morning", PrnTestMoment(2026, 3, 15, 10, 20, 30), 361246830u},
        {"the largest", PrnTestMoment(2029, 12, 31, 23, 59, 59), 1292678399u},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // The generator remembers the last number it gave, so without the reset a row could get
        // that number plus one instead of the value its date yields.
        PrnJobNumberResetForTest();
        PlatWallClockSet(row.t);
        DWORD dwJob = 0;
        EXPECT_EQ(PrnNewJobNumber(&dwJob), 1);
        // The number is month * 100000000 + last digit of the year * 10000000 + seconds since the
        // month began. For 31 December 2029, 23:59:59 that is 1200000000 + 90000000 + 30 * 86400 +
        // 86399 = 1292678399.
        EXPECT_EQ(dwJob, row.dwJob);
        EXPECT_LT(dwJob, 0x80000000u);
    }
    // No reset from here on: the last row's number must still be remembered for the next two
    // checks.
    DWORD dwNext = 0;
    PrnNewJobNumber(&dwNext);
    EXPECT_EQ(dwNext, 1292678400u) << "the same second again: one more";
    // By its date alone this moment would give 100000000, which is below the last number, so the
    // generator goes on counting from 1292678400.
    PlatWallClockSet(PrnTestMoment(2020, 1, 1, 0, 0, 0));
    PrnNewJobNumber(&dwNext);
    EXPECT_EQ(dwNext, 1292678401u) << "a clock set back still gives a greater number";
}

TEST_F(PrnClientTest, ConnectWaitsForTheServerToTakeThePacket)
{
    ASSERT_TRUE(PrnOpenStatusQueues());
    CPrintJobClient client;
    ASSERT_EQ(client.Initialize(kTestClient, "Quillmark", FALSE), 1);
    // Forcing: a packet left in the mailbox is overwritten.
    PRNPACKET stale{};
    // The mark makes the old packet differ from CONNECT, so the command read back after the first
    // Connect proves that it was replaced.
    stale[0] = 'X';
    ASSERT_TRUE(PrnPostToMailbox(stale, FALSE));

    ULONGLONG ullStart = GetTickCount64();
    // Time is the driven clock's, so the full timeout of 61 * 1000 ms passes without a real wait
    // of a minute.
    EXPECT_EQ(client.Connect(), 0);
    EXPECT_EQ(GetTickCount64() - ullStart, 61000u) << "61 polls a second apart";
    EXPECT_EQ(PrnTestCommand(PrnTestMailbox().data()), "CONNECT");

    // From here on packets are taken while the client sleeps on the driven clock, so it has to be
    // set up before the second Connect.
    ServeOnClock();
    ullStart = GetTickCount64();
    EXPECT_EQ(client.Connect(), 1);
    EXPECT_EQ(GetTickCount64() - ullStart, 2000u) << "taken at the first sleep, seen at the second poll";
    // A single CONNECT is served although two were sent: the first was still in the mailbox and
    // the second took its place.
    EXPECT_EQ(Served(), std::vector<std::string>{"CONNECT"});
}

TEST_F(PrnClientTest, ConnectWithoutAMailboxFails)
{
    // PrnOpenStatusQueues is left out on purpose here; the other connection tests call it first.
    CPrintJobClient client;
    ASSERT_EQ(client.Initialize(kTestClient, "Quillmark", FALSE), 1);
    EXPECT_EQ(client.Connect(), 0) << "nothing was sent, so a clear flag is no answer";
}

TEST_F(PrnClientTest, InitializeSucceedsOnceAndStartsThreadsOnlyWhenAsked)
{
    {
        // The inner scope destroys this client before the second one starts with the same
        // identifier, so the checks below begin from a channel without threads.
        CPrintJobClient client;
        EXPECT_EQ(client.Initialize(kTestClient, "Quillmark", FALSE), 1);
        EXPECT_NE(client.EngineObject(), nullptr) << "the engine object is held";
        EXPECT_EQ(client.Started(), 0);
        EXPECT_EQ(PrnChannel().queues[kPrnSubmit].pView, nullptr) << "no queues without the threads";
        EXPECT_EQ(PrnChannel().hSubmitThread, nullptr);
    }
    CPrintJobClient client;
    ASSERT_EQ(client.Initialize(kTestClient, "Quillmark", TRUE), 1);
    EXPECT_EQ(client.Started(), 1);
    EXPECT_NE(PrnChannel().hSubmitThread, nullptr);
    EXPECT_NE(PrnChannel().hStatusThread, nullptr);
    // A second start is refused instead of creating another pair of threads over the handles
    // already held in the channel.
    EXPECT_EQ(client.Initialize(kTestClient, "Quillmark", TRUE), 0) << "the threads run already";
    // Shutdown has to undo all that the threaded Initialize set up. The checks that follow go
    // through the thread handles, the running marks, every queue view, the mutex and the event,
    // since one left over would reach the next test.
    EXPECT_EQ(client.Shutdown(), 1);
    EXPECT_EQ(PrnChannel().hSubmitThread, nullptr);
    EXPECT_EQ(PrnChannel().hStatusThread, nullptr);
    EXPECT_EQ(PrnChannel().nSubmitRunning, 0);
    EXPECT_EQ(PrnChannel().nStatusRunning, 0);
    for (const PRNQUEUE& q : PrnChannel().queues)
        EXPECT_EQ(q.pView, nullptr);
    EXPECT_EQ(PrnChannel().hPacketMutex, nullptr);
    EXPECT_EQ(PrnChannel().hSubmitEvent, nullptr);
}

TEST_F(PrnClientTest, ARunningServerIsUsedAndEachClientIsListedOnce)
{
    ASSERT_TRUE(PrnOpenStatusQueues());
    // This window stands for a server that is already running, and it must outlive the calls
    // below, which find the server through it.
    PRNSERVERWINDOW server;
    ASSERT_NE(server.hWnd, nullptr);
    CPrintJobClient client;
    ASSERT_EQ(client.Initialize(kTestClient, "Quillmark", FALSE), 1);
    const ULONGLONG ullStart = GetTickCount64();
    // The folder holds no program, so a result of 1 can only come from finding the running server.
    EXPECT_EQ(client.LaunchServer("/nowhere", "EN"), 1);
    EXPECT_EQ(GetTickCount64(), ullStart) << "no connection was made";
    EXPECT_EQ(PrnTestGet32(PrnChannel().queues[kPrnSubmit].pView + kPrnHdrFlag), 0u) << "no CONNECT";

    // Two calls stand for two jobs: the client list stays at one entry, but each call sends its
    // own REGCLNT, hence one item and two packets.
    EXPECT_EQ(client.EnsureServer("/nowhere", "EN"), 1);
    EXPECT_EQ(client.EnsureServer("/nowhere", "EN"), 1);
    EXPECT_EQ(PrnChannel().clients.items.size(), 1u) << "a job does not list the client again";
    EXPECT_EQ(client.Registered(), 1);
    std::vector<PRNPACKET> packets = PrnTestTakePackets();
    ASSERT_EQ(packets.size(), 2u) << "each job registers again";
    EXPECT_EQ(PrnTestCommand(packets[1].data()), "REGCLNT");

    // Release undoes the registration on both sides: the client leaves the local list and the
    // server is told with UREGCLNT.
    EXPECT_EQ(client.ReleaseServer(), 1);
    EXPECT_TRUE(PrnChannel().clients.items.empty());
    packets = PrnTestTakePackets();
    ASSERT_EQ(packets.size(), 1u);
    EXPECT_EQ(PrnTestCommand(packets[0].data()), "UREGCLNT");
}

TEST_F(PrnClientTest, LaunchStartsTheSharedFolderProgramThenThePathsAndConnects)
{
    ASSERT_TRUE(PrnOpenStatusQueues());
    ServeOnClock();
    const std::string strFolder = TestHome() + "/shared";
    std::filesystem::create_directories(strFolder);
    const std::string strProgram = strFolder + "/Spoolhost100.EXE";
    {
        std::ofstream f(strProgram);
        f << "#!/bin/sh\nexit 0\n";
    }
    // A newly written file has no execute permission, and without it the launch from the shared
    // folder would fail.
    std::filesystem::permissions(strProgram, std::filesystem::perms::owner_all);
    CPrintJobClient client;
    ASSERT_EQ(client.Initialize(kTestClient, "Quillmark", FALSE), 1);

    const struct {
        const char* name;
        const char* pszFolder;
        const char* pszLanguage;
        std::vector<std::string> argv;
        int nResult;
    } rows[] = {
        {"from the shared folder", strFolder.c_str(), "EN", {strProgram, "/LEN", "/selfdestruct"}, 1},
        {"an empty language code", strFolder.c_str(), "", {strProgram, "/L", "/selfdestruct"}, 1},
        {"nowhere: the bare name through the paths", "/nowhere", "EN", {"Spoolhost100.EXE", "/LEN", "/selfdestruct"},
         0},
        {"no folder: the bare name", nullptr, "DE", {"Spoolhost100.EXE", "/LDE", "/selfdestruct"}, 0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // In the first two rows the script starts and the connection is served. In the last two
        // the bare name is found nowhere, so the result is 0, yet the arguments of that last
        // attempt are still recorded and compared.
        EXPECT_EQ(client.LaunchServer(row.pszFolder, row.pszLanguage), row.nResult);
        EXPECT_EQ(PlatLastProcessArgvForTest(), row.argv);
    }
    // Four rows but two CONNECT packets: a launch that starts no program does not go on to
    // connect.
    EXPECT_EQ(Served(), (std::vector<std::string>{"CONNECT", "CONNECT"})) << "each launch connects";
    EXPECT_EQ(PrnServerCommandLine(""), " /L /selfdestruct");
    EXPECT_EQ(PrnServerCommandLine("EN"), " /LEN /selfdestruct");
}

TEST_F(PrnClientTest, AServerThatNeverShowsAWindowLeavesTheDecisionToTheConnection)
{
    ASSERT_TRUE(PrnOpenStatusQueues());
    ServeOnClock();
    const std::string strFolder = TestHome() + "/windowless";
    const std::string strPidFile = strFolder + "/pid";
    std::filesystem::create_directories(strFolder);
    const std::string strProgram = strFolder + "/Spoolhost100.EXE";
    // The shell writes its own process number and then replaces itself with sleep through exec, so
    // the number in the file stays that of the long-running process.
    std::ofstream(strProgram) << "#!/bin/sh\necho $$ > " << strPidFile << "\nexec sleep 30\n";
    std::filesystem::permissions(strProgram, std::filesystem::perms::owner_all);
    CPrintJobClient client;
    ASSERT_EQ(client.Initialize(kTestClient, "Quillmark", FALSE), 1);
    const ULONGLONG ullStart = GetTickCount64();
    EXPECT_EQ(client.LaunchServer(strFolder.c_str(), "EN"), 1);
    // The window wait uses up its 61 polls of 1000 ms, then Connect needs 2000 ms as with any
    // served packet. The launch still returns 1, because the answered CONNECT decides and not the
    // window.
    EXPECT_GE(GetTickCount64() - ullStart, 61000u + 2000u) << "the wait for a window ends with the polls' time";
    EXPECT_EQ(Served(), std::vector<std::string>{"CONNECT"});
    // The program is still running: end it.
    // The clock is driven, so the launch's wait took no real time: the shell may not have
    // written its pid yet, and a loaded machine can take seconds to start it.
    std::string strPid;
    (void)PrnTestWaitUntil(
        [&] {
            // The file is opened anew on each try. While it is missing or empty the string stays
            // empty and the wait goes on.
            std::getline(std::ifstream(strPidFile) >> std::ws, strPid);
            return !strPid.empty();
        },
        std::chrono::seconds(60));
    // Stops here if no number arrived, since std::stol throws on an empty string.
    ASSERT_FALSE(strPid.empty());
    kill(pid_t(std::stol(strPid)), SIGKILL);
}

// Classes of the redirection tests: each object records which class made it.
const CLSID kClassA = {0x1D000001, 0, 0, {0, 0, 0, 0, 0, 0, 0, 1}};
const CLSID kClassB = {0x1D000002, 0, 0, {0, 0, 0, 0, 0, 0, 0, 2}};
const CLSID kClassC = {0x1D000003, 0, 0, {0, 0, 0, 0, 0, 0, 0, 3}};
// Holds the letter of the class that made the latest object; zero means that none was made since
// the last reset.
char s_chMade = 0;

// The letter is a template argument, so each factory gets a function of its own and no state is
// needed to know which class was asked.
template <char CH>
HRESULT MakeRedirected(REFIID riid, void** ppv)
{
    if (!(riid == IID_IPrnRedirected))
        return E_NOINTERFACE;
    struct OBJ final : CComObjectOf<IUnknown, IID_IPrnRedirected> {};
    s_chMade = CH;
    *ppv = static_cast<IUnknown*>(new OBJ);
    return S_OK;
}
CComMakerFactory s_factoryA(MakeRedirected<'A'>);
CComMakerFactory s_factoryB(MakeRedirected<'B'>);
CComMakerFactory s_factoryC(MakeRedirected<'C'>);

// A property source answering one VARIANT.
struct SOURCE final : IPrnPropertySource {
    // Set by each row before use. The object lives on the test's stack, so AddRef and Release
    // return a constant and never delete it.
    std::function<void(VARIANT*)> fnAnswer;
    HRESULT QueryInterface(REFIID, void** ppv) override { return *ppv = nullptr, E_NOINTERFACE; }
    ULONG AddRef() override { return 1; }
    ULONG Release() override { return 1; }
    HRESULT GetPropCount(DWORD* pc) override { return *pc = 1, S_OK; }
    HRESULT GetProp(DWORD dwId, VARIANT* pvar) override
    {
        // Checks that the redirection asks for its own property and for no other.
        EXPECT_EQ(dwId, kPrnRedirectPropId);
        fnAnswer(pvar);
        return S_OK;
    }
};

// Stores the text bytes with whatever type is given, so the REG_DWORD row differs from a usable
// one in its type alone. An empty name sets the key's default value.
void SetRedirect(const CLSID& clsid, LPCSTR pszName, DWORD dwType, const std::string& strValue)
{
    HKEY hKey = nullptr;
    const std::string strKey = "CLSID\\" + ComGuidToString(clsid) + "\\OFRedirector";
    ASSERT_EQ(RegCreateKeyA(HKEY_CLASSES_ROOT, strKey.c_str(), &hKey), ERROR_SUCCESS);
    RegSetValueExA(hKey, pszName, 0, dwType, reinterpret_cast<const BYTE*>(strValue.c_str()),
                   DWORD(strValue.size() + 1));
    RegCloseKey(hKey);
}

void ClearRedirects()
{
    // The subkey goes first, because RegDeleteKeyA does not remove a key that still has subkeys.
    // Results are ignored, as most rows create only some of these keys.
    for (const CLSID* p : {&kClassA, &kClassB, &kClassC}) {
        const std::string strClass = "CLSID\\" + ComGuidToString(*p);
        RegDeleteKeyA(HKEY_CLASSES_ROOT, (strClass + "\\OFRedirector").c_str());
        RegDeleteKeyA(HKEY_CLASSES_ROOT, strClass.c_str());
    }
}

TEST_F(PrnClientTest, RedirectionFollowsUsableValuesToTheLastClass)
{
    ASSERT_TRUE(SUCCEEDED(CoInitialize(nullptr)));
    DWORD adw[3] = {};
    CoRegisterClassObject(kClassA, &s_factoryA, CLSCTX_INPROC_SERVER, REGCLS_MULTIPLEUSE, &adw[0]);
    CoRegisterClassObject(kClassB, &s_factoryB, CLSCTX_INPROC_SERVER, REGCLS_MULTIPLEUSE, &adw[1]);
    CoRegisterClassObject(kClassC, &s_factoryC, CLSCTX_INPROC_SERVER, REGCLS_MULTIPLEUSE, &adw[2]);
    const std::string strB = ComGuidToString(kClassB);
    const std::string strC = ComGuidToString(kClassC);
    const std::string strA = ComGuidToString(kClassA);
    // Every answer allocates a new BSTR, which then belongs to whoever receives the VARIANT. The
    // captured pointer refers to a string literal and so stays valid.
    const auto text = [](const char16_t* psz) {
        return [psz](VARIANT* pv) {
            pv->vt = VT_BSTR;
            pv->bstrVal = SysAllocString(psz);
        };
    };
    const struct {
        const char* name;
        std::function<void()> fnKeys;
        std::function<void(VARIANT*)> fnAnswer;     // empty: no property source
        char chMade;
    } rows[] = {
        {"no source: the class itself", [&] { SetRedirect(kClassA, "", REG_SZ, strB); }, {}, 'A'},
        {"a source answering a number", [&] { SetRedirect(kClassA, "Via", REG_SZ, strB); },
         [](VARIANT* pv) { pv->vt = VT_I4; pv->lVal = 7; }, 'A'},
        {"the named value, then a class without a key",
         [&] { SetRedirect(kClassA, "Via", REG_SZ, strB); }, text(u"Via"), 'B'},
        {"a chain of two", [&] { SetRedirect(kClassA, "Via", REG_SZ, strB); SetRedirect(kClassB, "Via", REG_SZ, strC); },
         text(u"Via"), 'C'},
        {"a missing named value falls to the default", [&] { SetRedirect(kClassA, "", REG_SZ, strC); }, text(u"Via"),
         'C'},
        {"'!' stops at the class that holds it",
         [&] { SetRedirect(kClassA, "Via", REG_SZ, "!" + strB); SetRedirect(kClassA, "", REG_SZ, "!x"); },
         text(u"Via"), 'A'},
        {"one character is unusable, the default is used",
         [&] { SetRedirect(kClassA, "Via", REG_SZ, "x"); SetRedirect(kClassA, "", REG_SZ, strB); }, text(u"Via"),
         'B'},
        {"a number value is unusable", [&] { SetRedirect(kClassA, "Via", REG_DWORD, strB); }, text(u"Via"), 'A'},
        {"a circle ends", [&] { SetRedirect(kClassA, "Via", REG_SZ, strB); SetRedirect(kClassB, "Via", REG_SZ, strA); },
         text(u"Via"), 'A'},
    };
    // In the chain row A's value "Via" names B, B's names C, and C has no key, so C makes the
    // object. In the circle row B leads back to A, and the search must end there instead of
    // running on.
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // Values left by the row before would add redirections to this one, so the keys are
        // cleared before the row writes its own.
        ClearRedirects();
        row.fnKeys();
        SOURCE source;
        source.fnAnswer = row.fnAnswer;
        s_chMade = 0;
        IUnknown* p = nullptr;
        // An empty function means that no source is passed at all, which is not the same case as a
        // source whose answer is unusable.
        EXPECT_EQ(PrnCreateRedirectedObject(kClassA, reinterpret_cast<void**>(&p), 0,
                                            row.fnAnswer ? &source : nullptr),
                  S_OK);
        EXPECT_EQ(s_chMade, row.chMade);
        if (p != nullptr)
            p->Release();
    }
    ClearRedirects();
    // The factories are revoked before CoUninitialize, while COM is still running on this thread.
    for (DWORD dw : adw)
        CoRevokeClassObject(dw);
    CoUninitialize();
}

}  // namespace
