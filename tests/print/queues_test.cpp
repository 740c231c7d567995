// queues_test.cpp: the shared queues: headers and sizes, appends, removals and overflow, the
// visitors and snapshots, the backing files and their registry values, and the mailbox.
#include "prntest.h"

#include "platform/win/filemap.h"
#include "platform/win/handles.h"
#include "platform/win/sync.h"
#include "platform/win/waitable.h"
#include "support/testhome.h"

#include <filesystem>
#include <fstream>
#include <functional>

namespace {

using PrnQueueTest = PrnTest;

// Passed to the visitor through its void pointer, because the callback is a lambda without
// captures. It carries the answer to give and brings back the running indexes that were seen.
struct VISIT {
    int nAnswer;            // answered at the record numbered 2
    std::vector<DWORD> indexes;
};

// A record whose first four bytes carry its number (the rest zero).
std::vector<BYTE> Record(DWORD n)
{
    // The record must span kPrnRecordSize bytes, since the queue is handed a bare pointer without
    // a length. The zero bytes also tell a stored record from the 'P' filler of an empty slot.
    std::vector<BYTE> rec(kPrnRecordSize, 0);
    PrnTestPut32(rec.data(), n);
    return rec;
}

// The numbers of the records a queue holds, shared slots first, then the overflow.
std::vector<DWORD> Numbers(PRNQUEUE& q)
{
    std::vector<DWORD> v;
    PrnQueueForEach(
        q,
        [](BYTE* pSlot, PRNLIST*, DWORD, void* pv, void*) -> int {
            // A slot is a four-byte flag word followed by the record, so the number that Record()
            // put in the record's first bytes is read at offset 4.
            static_cast<std::vector<DWORD>*>(pv)->push_back(PrnTestGet32(pSlot + 4));
            return kPrnVisitNext;
        },
        &v, nullptr);
    return v;
}

// Removes the record carrying the number *pv.
int RemoveNumber(BYTE* pSlot, PRNLIST*, DWORD, void* pv, void*)
{
    // A match does not end the walk, so a second record with the same number would be removed too.
    // With no match the answers are all kPrnVisitNext and the queue stays as it was.
    return PrnTestGet32(pSlot + 4) == *static_cast<DWORD*>(pv) ? kPrnVisitRemove : kPrnVisitNext;
}

// Starts from the program's own spec for the queued jobs and replaces the names and sizes, which
// keeps these queues apart from the ones PrnOpenStatusQueues opens. The spec keeps the name's
// pointer, so the name must outlive it; the callers pass literals. An overflow block of 0 means no
// overflow at all.
PRNQUEUESPEC TestSpec(const char* pszName, DWORD cCapacity, WORD cOverflow)
{
    PRNQUEUESPEC spec = PrnQueueSpec(kPrnQueued);
    spec.pszMapping = pszName;
    spec.pszMutex = "QMTestQueueMutex";
    spec.cDefault = cCapacity;
    spec.cOverflowBlock = cOverflow;
    return spec;
}

// True when slot i is in the state a removal leaves behind: flag word 0 and 'P' in each record
// byte. Slots are counted from 0 and i must be below the capacity, as nothing here checks the
// bound.
bool SlotIsFiller(PRNQUEUE& q, DWORD i)
{
    // A slot takes 4 + 1229 = 1233 bytes after the 28-byte header, so slot 2 starts at 28 + 2 *
    // 1233 = 2494.
    const BYTE* pSlot = q.pView + kPrnHdrSize + size_t(i) * (kPrnRecordSize + 4);
    if (PrnTestGet32(pSlot) != 0)
        return false;
    return std::all_of(pSlot + 4, pSlot + 4 + kPrnRecordSize, [](BYTE b) { return b == 'P'; });
}

// The second open finds the mapping still alive through q's handle, so it must attach and leave
// the header and records alone. That is why q stays open until the second queue has been read.
TEST_F(PrnQueueTest, ANewQueueHasItsHeaderAndSizeAndAnOpenedOneKeepsItsContents)
{
    PRNQUEUE q;
    ASSERT_TRUE(PrnOpenSharedQueue(q, TestSpec("QMTestQueueObject", 10, 3)));
    // Seven header words and ten slots: 28 + 12330 = 12358 bytes.
    EXPECT_EQ(PlatFileMappingSize(q.hMapping), 28u + 10 * 1233u);
    // In order: the format, the used count 0, the capacity 10, the change counter, which starts at
    // 1 and not 0, and three words of zero.
    const DWORD aHeader[] = {0x600, 0, 10, 1, 0, 0, 0};
    for (size_t i = 0; i < 7; ++i)
        EXPECT_EQ(PrnQueueHeader(q, 4 * i), aHeader[i]) << "header word " << i;
    ASSERT_TRUE(PrnQueueAppend(q, Record(5).data()));

    PRNQUEUE again;
    ASSERT_TRUE(PrnOpenSharedQueue(again, TestSpec("QMTestQueueObject", 10, 3)));
    EXPECT_EQ(Numbers(again), std::vector<DWORD>{5}) << "the existing mapping is not initialised again";
    // 1 from the creation and 1 from the append; an open that initialised the header again would
    // show 1.
    EXPECT_EQ(PrnQueueHeader(again, kPrnHdrChange), 2u);
    PrnCloseSharedQueue(again);
    PrnCloseSharedQueue(q);

    ASSERT_TRUE(PrnOpenStatusQueues());
    EXPECT_GE(PrnChannel().queues[kPrnSubmit].cbView, kPrnMailboxPacket + kPrnPacketSize)
        << "the mailbox holds a whole packet";
    // The history queue's view covers the 28 header bytes alone, with no room for a slot.
    EXPECT_EQ(PrnChannel().queues[kPrnHistory].cbView, 28u);
}

// The rows run in order on two queues, and each row starts from what the row before left behind,
// so a row can't be moved or dropped without changing the expected values after it.
TEST_F(PrnQueueTest, AppendsRemovalsAndOverflowChangeTheQueueStepByStep)
{
    PRNQUEUE queued;
    PRNQUEUE small;
    ASSERT_TRUE(PrnOpenSharedQueue(queued, TestSpec("QMTestQueuedObject", 10, 3)));
    ASSERT_TRUE(PrnOpenSharedQueue(small, TestSpec("QMTestSmallObject", 3, 0)));
    // The step is a lambda that returns nothing, as ASSERT_TRUE needs. A failing assertion leaves
    // the lambda but not the test, so the checks after the step still run.
    const auto append = [](PRNQUEUE& q, DWORD n) { return [&q, n] { ASSERT_TRUE(PrnQueueAppend(q, Record(n).data())); }; };
    const auto remove = [](PRNQUEUE& q, DWORD n) {
        return [&q, n] {
            DWORD dw = n;
            PrnQueueForEach(q, RemoveNumber, &dw, nullptr);
        };
    };
    // Both ends are included: 12 to 14 appends three records.
    const auto appendMany = [](PRNQUEUE& q, DWORD nFirst, DWORD nLast) {
        return [&q, nFirst, nLast] {
            for (DWORD n = nFirst; n <= nLast; ++n)
                ASSERT_TRUE(PrnQueueAppend(q, Record(n).data()));
        };
    };
    const struct {
        const char* name;
        // A reference, because the step changes this very queue and the checks then read its
        // header and its overflow list.
        PRNQUEUE& q;
        std::function<void()> fnStep;
        DWORD cUsed;
        size_t cOverflow;
        std::vector<DWORD> numbers;
        DWORD cChanges;            // how far the change counter rose
    } rows[] = {
        {"ten fill the shared slots", queued, appendMany(queued, 1, 10), 10, 0, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, 10},
        {"the eleventh overflows", queued, append(queued, 11), 10, 1, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}, 1},
        {"three more", queued, appendMany(queued, 12, 14), 10, 4,
         {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14}, 3},
        {"a removal takes the oldest overflow record in", queued, remove(queued, 3), 10, 3,
         {1, 2, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14}, 1},
        {"a removal from the overflow", queued, remove(queued, 13), 10, 2,
         {1, 2, 4, 5, 6, 7, 8, 9, 10, 11, 12, 14}, 1},
        {"a full queue without overflow drops its oldest", small, appendMany(small, 1, 4), 3, 0, {2, 3, 4}, 4},
        {"a removal leaves filler", small, remove(small, 3), 2, 0, {2, 4}, 1},
        {"removing what is not there changes nothing", small, remove(small, 99), 2, 0, {2, 4}, 0},
    };
    // Removing 3 from the full ten-slot queue closes the gap and moves 11 from the overflow into
    // the last slot. Used stays 10, the overflow falls from 4 to 3, and the counter rises once for
    // the whole operation. In the small queue the fourth append pushes out record 1, which also
    // counts as a single change, hence 4 changes for 4 appends.
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const DWORD dwBefore = PrnQueueHeader(row.q, kPrnHdrChange);
        row.fnStep();
        EXPECT_EQ(PrnQueueHeader(row.q, kPrnHdrUsed), row.cUsed);
        EXPECT_EQ(row.q.overflow.items.size(), row.cOverflow);
        // The count takes in the overflow, which the header's used word leaves out: 10 + 4 = 14
        // after the third row.
        EXPECT_EQ(PrnQueueCount(row.q), row.cUsed + row.cOverflow);
        EXPECT_EQ(Numbers(row.q), row.numbers);
        // The difference is unsigned, so it stays right even if the counter wraps.
        EXPECT_EQ(PrnQueueHeader(row.q, kPrnHdrChange) - dwBefore, row.cChanges);
    }
    EXPECT_EQ(PrnListBlocks(queued.overflow), 1u) << "two overflow records fill one block of three";
    // Removing 3 from {2, 3, 4} moved 4 down into slot 1, so the slot set free is the last one,
    // not the one that held 3.
    EXPECT_TRUE(SlotIsFiller(small, 2)) << "flag word 0 and 'P' bytes";
    PrnCloseSharedQueue(small);
    PrnCloseSharedQueue(queued);
}

// Record 2 sits at index 1 and gets the row's answer; the others get kPrnVisitNext. The result is
// 0 after a full walk, 3, 4 or 5 after the plain stops and 7 after a removal that stops.
TEST_F(PrnQueueTest, VisitorAnswersGoOnStopRemoveAndCount)
{
    PRNQUEUE q;
    ASSERT_TRUE(PrnOpenSharedQueue(q, TestSpec("QMTestVisitObject", 3, 3)));
    const struct {
        const char* name;
        int nAnswer;
        int nResult;
        // The index counts visits and not slots: after record 2 is removed at index 1, record 3
        // moves down into its place but is still visited, as index 2.
        std::vector<DWORD> indexes;   // running indexes visited
        std::vector<DWORD> left;
        DWORD cChanges;
    } rows[] = {
        {"go on", kPrnVisitNext, 0, {0, 1, 2, 3, 4}, {1, 2, 3, 4, 5}, 0},
        {"stop with 3", kPrnVisitStop3, 3, {0, 1}, {1, 2, 3, 4, 5}, 0},
        {"stop with 4", kPrnVisitStop4, 4, {0, 1}, {1, 2, 3, 4, 5}, 0},
        {"stop with 5", kPrnVisitStop5, 5, {0, 1}, {1, 2, 3, 4, 5}, 0},
        {"remove and go on", kPrnVisitRemove, 0, {0, 1, 2, 3, 4}, {1, 3, 4, 5}, 1},
        {"remove and stop", kPrnVisitRemoveStop, 7, {0, 1}, {1, 3, 4, 5}, 1},
        {"changed", kPrnVisitChanged, 0, {0, 1, 2, 3, 4}, {1, 2, 3, 4, 5}, 1},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // Empties what the row before left, so each row begins with the same five records. The
        // cast makes the lambda return int, the type the visitor must have.
        while (PrnQueueCount(q) != 0)
            PrnQueueForEach(q, [](BYTE*, PRNLIST*, DWORD, void*, void*) { return int(kPrnVisitRemove); }, nullptr,
                            nullptr);
        for (DWORD n = 1; n <= 5; ++n)
            ASSERT_TRUE(PrnQueueAppend(q, Record(n).data()));     // three shared, two overflow
        VISIT visit{row.nAnswer, {}};
        // Read after the clearing and the five appends, so that only the visit under test is
        // counted.
        const DWORD dwBefore = PrnQueueHeader(q, kPrnHdrChange);
        const int nResult = PrnQueueForEach(
            q,
            [](BYTE* pSlot, PRNLIST*, DWORD i, void* pv, void*) -> int {
                auto* p = static_cast<VISIT*>(pv);
                p->indexes.push_back(i);
                return PrnTestGet32(pSlot + 4) == 2 ? p->nAnswer : kPrnVisitNext;
            },
            &visit, nullptr);
        EXPECT_EQ(nResult, row.nResult);
        EXPECT_EQ(visit.indexes, row.indexes);
        EXPECT_EQ(Numbers(q), row.left);
        // kPrnVisitChanged leaves the records as they are and still raises the counter by 1, which
        // is how a visitor that edits a record in place makes the edit known.
        EXPECT_EQ(PrnQueueHeader(q, kPrnHdrChange) - dwBefore, row.cChanges);
    }
    // A snapshot: the size first (within a limit), then the records without their flag words.
    DWORD cb = 0;
    ASSERT_TRUE(PrnQueueSnapshot(q, nullptr, &cb, 0));
    // Five records of 1229 bytes behind a four-byte count, 6149 bytes in all. The five come from
    // the last row, which removes nothing; a row added after it would have to leave five as well.
    EXPECT_EQ(cb, 5 * 1229u + 4);
    ASSERT_TRUE(PrnQueueSnapshot(q, nullptr, &cb, 2));
    EXPECT_EQ(cb, 2 * 1229u + 4);
    std::vector<BYTE> buf(5 * 1229 + 4);
    cb = DWORD(buf.size());
    ASSERT_TRUE(PrnQueueSnapshot(q, buf.data(), &cb, 0));
    EXPECT_EQ(PrnTestGet32(buf.data()), 5u);
    for (DWORD i = 0; i < 5; ++i)
        EXPECT_EQ(PrnTestGet32(buf.data() + 4 + i * 1229), i + 1) << "record " << i;
    // A buffer sized before the queue grew is not overrun.
    std::vector<BYTE> shortBuf(2 * 1229 + 4, 0xEE);
    // The size given is one byte short of two records: 2461 - 4 = 2457, which holds one record of
    // 1229 and leaves 1228 over. A partial record is not copied, and the 0xEE in the last byte
    // shows that the limit was kept.
    cb = DWORD(shortBuf.size() - 1);
    ASSERT_TRUE(PrnQueueSnapshot(q, shortBuf.data(), &cb, 0));
    EXPECT_EQ(PrnTestGet32(shortBuf.data()), 1u);
    EXPECT_EQ(shortBuf.back(), 0xEE);
    PrnCloseSharedQueue(q);
}

// The header is shared memory, so its used count has to be checked against the capacity before it
// is used to walk the slots.
TEST_F(PrnQueueTest, AHeaderCountingPastItsCapacityIsRebuilt)
{
    PRNQUEUE q;
    ASSERT_TRUE(PrnOpenSharedQueue(q, TestSpec("QMTestDamagedObject", 2, 0)));
    ASSERT_TRUE(PrnQueueAppend(q, Record(1).data()));
    PrnTestPut32(q.pView + kPrnHdrUsed, 0x7FFFFFFF);     // another process wrote nonsense
    // Asking for the count is enough to trigger the rebuild. The queue comes back empty with its
    // capacity of 2 restored, and record 1 is lost.
    EXPECT_EQ(PrnQueueCount(q), 0u);
    EXPECT_EQ(PrnQueueHeader(q, kPrnHdrCapacity), 2u);
    ASSERT_TRUE(PrnQueueAppend(q, Record(2).data()));
    EXPECT_EQ(Numbers(q), std::vector<DWORD>{2});
    PrnCloseSharedQueue(q);
}

DWORD ReadDword(LPCSTR pszName)
{
    HKEY hKey = nullptr;
    // Stays in place when the key or the value is missing, so a failed read can't pass for one of
    // the counts expected here.
    DWORD dw = 0xFFFFFFFF;
    DWORD cb = sizeof dw;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, kPrnStatusKey, 0, KEY_READ, &hKey) == ERROR_SUCCESS) {
        RegQueryValueExA(hKey, pszName, nullptr, nullptr, reinterpret_cast<BYTE*>(&dw), &cb);
        RegCloseKey(hKey);
    }
    return dw;
}

std::string ReadText(LPCSTR pszName)
{
    HKEY hKey = nullptr;
    char sz[MAX_PATH] = {};
    // One byte is held back, so the zero-filled buffer still ends in a zero when the stored text
    // comes without one.
    DWORD cb = sizeof sz - 1;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, kPrnStatusKey, 0, KEY_READ, &hKey) == ERROR_SUCCESS) {
        RegQueryValueExA(hKey, pszName, nullptr, nullptr, reinterpret_cast<BYTE*>(sz), &cb);
        RegCloseKey(hKey);
    }
    return sz;
}

void WriteDword(LPCSTR pszName, DWORD dw)
{
    HKEY hKey = nullptr;
    ASSERT_EQ(RegCreateKeyA(HKEY_CURRENT_USER, kPrnStatusKey, &hKey), ERROR_SUCCESS);
    RegSetValueExA(hKey, pszName, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&dw), sizeof dw);
    RegCloseKey(hKey);
}

// The registry value gives the capacity and the file gives the contents. A file whose size or
// format does not fit that capacity is filled anew instead of being read.
TEST_F(PrnQueueTest, BackingFilesAreMadeInTheDataFolderAndRebuiltWhenTheyDoNotFit)
{
    std::error_code ec;
    // A sound file is kept as it is, so one left by an earlier run would bring its own contents
    // into the checks of a new file.
    std::filesystem::remove(TestHome() + "/data/VOD100JCM.{PB", ec);
    std::filesystem::remove(TestHome() + "/data/VOD100JPR.{PB", ec);
    ASSERT_TRUE(PrnOpenStatusQueues());
    // Closed first, so that the bytes compared are those a close leaves on disk.
    PrnCloseStatusQueues();
    const std::string strComplete = ReadText("PrintStatusCompleteJobs");
    const std::string strPrinting = ReadText("PrintStatusPrintingJobs");
    EXPECT_EQ(strComplete, TestHome() + "/data/VOD100JCM.{PB");
    EXPECT_EQ(strPrinting, TestHome() + "/data/VOD100JPR.{PB");
    EXPECT_EQ(ReadDword("PrintStatusCompleteCount"), 10u);
    for (const auto& [strPath, cCapacity] : {std::pair{strComplete, 10u}, std::pair{strPrinting, 50u}}) {
        SCOPED_TRACE(strPath);
        const std::vector<BYTE> bytes = PrnTestFileBytes(strPath);
        ASSERT_EQ(bytes.size(), 28u + cCapacity * 1233u);
        EXPECT_EQ(PrnTestGet32(bytes.data()), 0x600u);
        EXPECT_EQ(PrnTestGet32(bytes.data() + 4), 0u);
        EXPECT_EQ(PrnTestGet32(bytes.data() + 8), cCapacity);
        // The file's change word is 0 here, while a new queue without a file starts it at 1.
        EXPECT_TRUE(std::all_of(bytes.begin() + 12, bytes.begin() + 28, [](BYTE b) { return b == 0; }));
        EXPECT_TRUE(std::all_of(bytes.begin() + 28, bytes.end(), [](BYTE b) { return b == 'P'; }));
    }

    // Cuts the file to cbKeep bytes and replaces its format word. With 28 + 50 * 1233 = 61678
    // bytes the length of a fifty-slot file is kept and the format alone differs.
    const auto damage = [&](size_t cbKeep, DWORD dwFormat) {
        return [=] {
            std::vector<BYTE> bytes = PrnTestFileBytes(strComplete);
            bytes.resize(cbKeep);
            if (cbKeep >= 4)
                PrnTestPut32(bytes.data(), dwFormat);
            std::ofstream(strComplete, std::ios::binary | std::ios::trunc)
                .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        };
    };
    const struct {
        const char* name;
        std::function<void()> fnBefore;
        DWORD cCapacity;
        bool bRebuilt;
    } rows[] = {
        {"a sound file is kept", [] {}, 10, false},
        {"a count of 0 gives one record", [] { WriteDword("PrintStatusCompleteCount", 0); }, 1, true},
        {"a count of 70 gives fifty", [] { WriteDword("PrintStatusCompleteCount", 70); }, 50, true},
        {"a short header", damage(20, 0x600), 50, true},
        {"another format", damage(28 + 50 * 1233, 0x700), 50, true},
        {"the format's low bits are not compared", damage(28 + 50 * 1233, 0x6AB), 50, false},
    };
    // The count of 70 written by the third row stays in the registry, so the rows after it also
    // expect fifty slots.
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // A record in the file shows whether it was rebuilt.
        {
            std::fstream f(strComplete, std::ios::binary | std::ios::in | std::ios::out);
            // Offset 32 is the first record byte of slot 0, after the header and the flag word.
            // The mark goes in before fnBefore, so the damaged copies of full length still carry
            // it and a 'P' found there later proves a rebuild.
            f.seekp(28 + 4);
            f.put('Z');
        }
        row.fnBefore();
        ASSERT_TRUE(PrnOpenStatusQueues());
        EXPECT_EQ(PrnChannel().queues[kPrnComplete].cCapacity, row.cCapacity);
        PrnCloseStatusQueues();
        const std::vector<BYTE> bytes = PrnTestFileBytes(strComplete);
        ASSERT_GE(bytes.size(), 33u);
        EXPECT_EQ(bytes[32], row.bRebuilt ? 'P' : 'Z');
        EXPECT_EQ(bytes.size(), 28u + row.cCapacity * 1233u);
    }
}

// The flag word is 1 while a packet waits. An unforced post then retries and gives up, leaving
// both the old packet and the event alone.
TEST_F(PrnQueueTest, TheMailboxTakesAPacketWhenFreeOrForcedAndSignalsTheServer)
{
    ASSERT_TRUE(PrnOpenStatusQueues());
    // An auto-reset event: the wait that sees the signal also clears it, so the later timeout
    // shows that the refused post did not signal.
    const HANDLE hServerEvent = CreateEventA(nullptr, FALSE, FALSE, kPrnSubmitEvent);
    PrnChannel().hSubmitEvent = hServerEvent;
    PRNPACKET first{};
    first[0] = '1';
    PRNPACKET second{};
    second[0] = '2';
    // The tick count is on the driven clock, so the waiting time can be compared exactly.
    const ULONGLONG ullStart = GetTickCount64();
    EXPECT_TRUE(PrnPostToMailbox(first, FALSE));
    EXPECT_EQ(GetTickCount64(), ullStart) << "a free mailbox takes it at the first attempt";
    EXPECT_EQ(WaitForSingleObject(hServerEvent, 0), DWORD(WAIT_OBJECT_0));
    EXPECT_EQ(PrnQueueGetFlag(PrnChannel().queues[kPrnSubmit]), 1u);

    EXPECT_FALSE(PrnPostToMailbox(second, FALSE));
    EXPECT_EQ(GetTickCount64() - ullStart, 500u) << "five attempts 100 ms apart";
    EXPECT_EQ(PrnTestMailbox()[0], '1');
    EXPECT_EQ(WaitForSingleObject(hServerEvent, 0), DWORD(WAIT_TIMEOUT));

    EXPECT_TRUE(PrnPostToMailbox(second, TRUE));
    EXPECT_EQ(PrnTestMailbox()[0], '2') << "forcing overwrites";
    // Taken out of the channel before the handle is closed, since TearDown still closes the
    // channel.
    PrnChannel().hSubmitEvent = nullptr;
    CloseHandle(hServerEvent);
}

// The small mapping must exist before the queues are opened, so that the open attaches to it and
// keeps its size of 28 + 1233 = 1261 bytes. Forcing overrides a waiting packet but not the size
// check.
TEST_F(PrnQueueTest, AMailboxTooSmallForThePacketIsNeverWritten)
{
    // A spool process that made the mailbox at its record size alone.
    const HANDLE hSmall = CreateFileMappingA(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, 28 + 1233,
                                             "VOD100SubmitJobObject");
    ASSERT_NE(hSmall, nullptr);
    ASSERT_TRUE(PrnOpenStatusQueues());
    EXPECT_EQ(PrnChannel().queues[kPrnSubmit].cbView, 1261u);
    PRNPACKET packet{};
    EXPECT_FALSE(PrnPostToMailbox(packet, TRUE));
    // The flag stays 0, so a server looking at the mailbox finds no packet announced.
    EXPECT_EQ(PrnQueueGetFlag(PrnChannel().queues[kPrnSubmit]), 0u);
    PrnCloseStatusQueues();
    CloseHandle(hSmall);
}

}  // namespace
