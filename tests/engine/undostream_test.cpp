// The deletion buffer and the undo recorder: streams read back from their files byte by byte.
#include "engine/steptest.h"
#include "engine/undotest.h"

#include "core/charmap.h"
#include "engine/pairdelete.h"
#include "engine/undostep.h"
#include "platform/maker/wds/wds.h"
#include "engine/enghooks.h"
#include "platform/win/clock.h"
#include "platform/win/heap.h"

#include <fcntl.h>
#include <unistd.h>

namespace {

// Fixture for the recorder tests. A test drives the recorder through the global engine state, then
// reads a slot's stream back with UndoStreamBytes (raw bytes) or UndoSlotItems (decoded items).
// The prefix area and character map belong to the fixture; the engine state merely borrows them.
class UndoStreamTest : public StepTest {
protected:
    void TearDown() override
    {
        // The recorder's stores go first, then the fixture's area and map. Both members are still
        // null in a test that made neither. The engine's borrowed pointers are cleared before the
        // base teardown runs, so it can't meet freed memory through them.
        EngUndoBufferFree();
        freePrefixArea(m_pArea);
        SysCharMapFree(m_pMap);
        g_eng.pfx.pArea = nullptr;
        g_eng.doc.pDocCharMap = nullptr;
        StepTest::TearDown();
    }
    // Gives the live slot by its fixed index, not relative to the ring, so tests must know which
    // slot the current group uses.
    static DELSLOT& Slot(int i) { return g_eng.undo.aSlots[i]; }
    // A prefix area for the current document holding packets under the given ids.
    PFXAREA* DocArea(std::initializer_list<DWORD> ids, BYTE bType = 40)
    {
        m_pArea = newPrefixArea();
        for (DWORD id : ids) {
            // The id is forced because the tests look packets up by number. Each packet's content
            // depends on its id, for example 07 A5 5A 08 for id 7, so a copy can be told from
            // another packet's.
            EXPECT_EQ(forceNewPrefix(m_pArea, id, bType, 0, 4), id);
            const BYTE ab[4] = {BYTE(id), 0xA5, 0x5A, BYTE(id + 1)};
            EXPECT_EQ(writePrefixData(m_pArea, id, 0, ab, 4), 4);
        }
        g_eng.pfx.pArea = m_pArea;
        return m_pArea;
    }
    // Records n plain bytes 'a', 'b', ... with separator 255.
    static void RecordPlain(int n)
    {
        // Letters lie below the escape range, so each call adds exactly two stream bytes, the
        // letter and its separator. Page arithmetic in the tests below relies on n calls giving 2n
        // bytes.
        for (int i = 0; i < n; ++i)
            EngRecordByte(BYTE('a' + i % 26), kUndoSepFollows);
    }
    PFXAREA* m_pArea = nullptr;
    CHARMAP* m_pMap = nullptr;
};

TEST_F(UndoStreamTest, BytesEscapesAndSeparators)
{
    // The escape code stands after the byte it protects because streams are decoded from the end.
    // For 251, 250, 255 the reader meets separator 255, then escape 250, and so takes 251 as data
    // instead of as a control code.
    struct ROW { const char* name; BYTE b; BYTE bSep; std::vector<BYTE> want; };
    const ROW rows[] = {
        {"plain byte", 0x41, kUndoSepFollows, {0x41, 255}},
        {"249 stays itself", 249, kUndoSepStays, {249, 254}},
        {"250 is escaped", 250, kUndoSepFollows, {250, 250, 255}},
        {"251 is escaped after it", 251, kUndoSepFollows, {251, 250, 255}},
        {"255 as data", 255, kUndoSepStays, {255, 250, 254}},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        // Each row needs an empty slot 0; otherwise the bytes of the row before would still stand
        // in front of its own.
        EngUndoBufferFree();
        EngRecordByte(r.b, r.bSep);
        EXPECT_EQ(UndoStreamBytes(Slot(0)), r.want);
        EXPECT_EQ(g_eng.undo.fStepPending, 1);
        EXPECT_EQ(UndoSlotItems(Slot(0)), std::vector<UNDOITEM>{UByte(r.b, r.bSep)});
    }
}

TEST_F(UndoStreamTest, NothingIsRecordedWhileNested)
{
    // Both this value and the later 0x0140 have bit 0x0100 set, so that bit is not what blocks
    // recording. The difference is the low count, 1 here and 0 there.
    g_eng.wUndoChange = 0x0101;
    EngRecordByte('x', kUndoSepFollows);
    EngUndoRecordPutByte('y');
    // Real text stands at the cursor, so an empty slot afterwards can't be explained by there
    // being nothing to record.
    Make({Ch("abc")}, 0);
    EngRecordTextBytes(3, 0);
    EXPECT_EQ(Slot(0).iPagePos, 0);
    EXPECT_EQ(g_eng.undo.fStepPending, 0);
    g_eng.wUndoChange = 0x0140;   // the grouping flag alone does not stop recording
    EngRecordByte('x', kUndoSepFollows);
    EXPECT_EQ(UndoSlotItems(Slot(0)), std::vector<UNDOITEM>{UByte('x')});
}

TEST_F(UndoStreamTest, ItemsEndWhenSeparatorOrAttributesChange)
{
    // An end item carries the mask its item was recorded under, not the one in force when it is
    // written. The end before 'd' therefore holds 0x0102 although the mask is already 0x0004.
    g_fmt.wAttrMask = 0x0102;
    EngRecordByte('a', kUndoSepStays);
    EngRecordByte('b', kUndoSepStays);
    EngRecordByte('c', kUndoSepFollows);   // another separator: the first item ends
    g_fmt.wAttrMask = 0x0004;
    EngRecordByte('d', kUndoSepFollows);   // other attributes: the second item ends
    EXPECT_EQ(UndoSlotItems(Slot(0)), (std::vector<UNDOITEM>{UByte('a', 254), UByte('b', 254), UEnd(0x0102),
                                                             UByte('c'), UEnd(0x0102), UByte('d')}));
    EngUndoStepClose();
    EXPECT_EQ(UndoSlotItems(Slot(0)).back(), UEnd(0x0004)) << "the step ends with the last item's mask";
}

TEST_F(UndoStreamTest, TextBytesRecordOneItemAndLeaveTheCursor)
{
    // The cursor stands after "xy", at offset 2 of 6 bytes. Reading from there must give 'a', 'b',
    // 0xFB and 'z'.
    Make({Ch("xy"), Ch("ab"), B(0xFB), Ch("z")}, 1);
    const DWORD dwCursor = Cursor();
    EngRecordByte('q', kUndoSepFollows);
    // Grouping gives only the first byte the "stays" separator. That differs from the one of 'q'
    // and so ends its item, while the change back at 'b' writes no end.
    EngRecordTextBytes(3, kUndoGrouped);
    EXPECT_EQ(Cursor(), dwCursor);
    EXPECT_EQ(UndoSlotItems(Slot(0)), (std::vector<UNDOITEM>{UByte('q'), UEnd(), UByte('a', 254), UByte('b'),
                                                             UByte(0xFB)}))
        << "only the first byte may end the open item";
    EngUndoBufferFree();
    // Ten bytes are asked for, but four are left from the cursor on.
    EngRecordTextBytes(10, 0);
    EXPECT_EQ(UndoSlotItems(Slot(0)).size(), 4u) << "stops at the end of the text";
    EXPECT_EQ(Cursor(), dwCursor);
}

TEST_F(UndoStreamTest, PagesGoToTheFileWhenAll128BytesAreFilled)
{
    RecordPlain(63);                       // 126 bytes
    EXPECT_EQ(Slot(0).pFile, nullptr) << "no file before the first page is full";
    // The value 250 takes three stream bytes: itself, the escape and the separator. The first two
    // fill the page and the third opens the next one, so an item may straddle a page boundary.
    EngRecordByte(250, kUndoSepFollows);   // 127, 128 and one more
    ASSERT_NE(Slot(0).pFile, nullptr);
    EXPECT_EQ(Slot(0).cPages, 1);
    EXPECT_EQ(Slot(0).iPagePos, 1);
    const std::vector<BYTE> s = UndoStreamBytes(Slot(0));
    ASSERT_EQ(s.size(), 129u);
    EXPECT_EQ(s[126], 250);
    EXPECT_EQ(s[127], 250) << "the 128th byte of the page is on disk";
    EXPECT_EQ(s[128], 255);
    // These 400 bytes join the one already in the page buffer: 401 = 3 * 128 + 17. Three more
    // pages go out, which makes four, and 17 bytes stay in the buffer.
    RecordPlain(200);
    EXPECT_EQ(Slot(0).cPages, 4);
    std::vector<UNDOITEM> want;
    for (int i = 0; i < 63; ++i)
        want.push_back(UByte(BYTE('a' + i % 26)));
    want.push_back(UByte(250));
    for (int i = 0; i < 200; ++i)
        want.push_back(UByte(BYTE('a' + i % 26)));
    EXPECT_EQ(UndoSlotItems(Slot(0)), want);
}

TEST_F(UndoStreamTest, StepCloseWritesTheEndAndTurnsTheRing)
{
    // The mask's high byte equals the step end code on purpose. The mask is stored low byte first
    // and unescaped, which works because a backward reader meets the end code first and then takes
    // two bytes as they are.
    g_fmt.wAttrMask = 0xFD01;
    EngRecordByte('a', kUndoSepFollows);
    // Bits in the high byte don't count as nesting, so this close is a full one.
    g_eng.wUndoChange |= 0x0300;
    EngUndoStepClose();
    EXPECT_EQ(UndoStreamBytes(Slot(0)), (std::vector<BYTE>{'a', 255, 0x01, 0xFD, 0xFD}));
    EXPECT_EQ(g_eng.wUndoChange, 0) << "the whole change word is cleared";
    EXPECT_EQ(g_eng.undo.iRing, 1);
    EXPECT_EQ(g_eng.undo.fStepPending, 0);

    EngUndoStepClose();
    EXPECT_EQ(g_eng.undo.iRing, 1) << "no pending step: nothing moves";
    // The pending mark alone isn't enough to turn the ring; the slot must also hold something.
    EngUndoMarkStepPending();
    EngUndoStepClose();
    EXPECT_EQ(g_eng.undo.iRing, 1) << "a step that recorded nothing keeps the older deletions";
    EXPECT_EQ(Slot(1).iPagePos, 0);

    // Nested: the pending mark goes, no end is written and the ring stays.
    EngRecordByte('b', kUndoSepFollows);
    // A nonzero low count makes the next close a nested one. The step stays open in slot 1, so 'c'
    // follows 'b' with no end item between them.
    g_eng.wUndoChange = 0x0002;
    EngUndoStepClose();
    EXPECT_EQ(g_eng.undo.iRing, 1);
    EXPECT_EQ(g_eng.undo.fStepPending, 0);
    EXPECT_EQ(g_eng.wUndoChange, 0);
    // Recording again also restores the pending mark that the nested close dropped; without it the
    // next close would do nothing.
    EngRecordByte('c', kUndoSepFollows);
    EngUndoStepClose();
    EXPECT_EQ(UndoSlotItems(Slot(1)), (std::vector<UNDOITEM>{UByte('b'), UByte('c'), UEnd(0xFD01)}))
        << "the group goes on after a nested close";
    EXPECT_EQ(g_eng.undo.iRing, 2);
}

TEST_F(UndoStreamTest, FreeingTheRecorderStoresEmptiesThePairTableAndEverySlot)
{
    DocArea({7});
    // 280 bytes make two full pages and leave 24 in the buffer, so the slot has both a file and
    // buffered bytes to lose.
    for (int i = 0; i < 140; ++i)
        EngRecordByte('a', kUndoSepFollows);
    ASSERT_NE(Slot(0).pFile, nullptr) << "a full page went to the stream's file";
    (void)EngUndoRecordAddPacket(7);
    ASSERT_NE(Slot(0).pArea, nullptr);
    ASSERT_EQ(EngPairTableReset(), kEngPairTableReady);
    ASSERT_NE(g_eng.pPairs, nullptr);
    EngFreeRecorderStores();
    EXPECT_EQ(g_eng.pPairs, nullptr);
    for (UINT i = 0; i < kUndoSlots; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(Slot(i).pFile, nullptr);
        EXPECT_EQ(Slot(i).pArea, nullptr);
        EXPECT_EQ(Slot(i).iPagePos, 0);
    }
}

TEST_F(UndoStreamTest, FourStepsLeaveTheLastThree)
{
    // The fourth step wraps round to slot 0 and replaces the first. Step i decodes to 70 * i bytes
    // plus one end item, so slots 0, 1 and 2 hold 281, 141 and 211 items.
    for (int i = 1; i <= 4; ++i) {
        RecordPlain(70 * i);   // steps 2 to 4 reach the file
        EngUndoStepClose();
    }
    EXPECT_EQ(g_eng.undo.iRing, 1);
    const size_t want[3] = {4 * 70 + 1, 2 * 70 + 1, 3 * 70 + 1};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(UndoSlotItems(Slot(i)).size(), want[i]);
    }
}

TEST_F(UndoStreamTest, CharacterMapIsCopiedWhenNotTheDefault)
{
    DocArea({3});
    const DWORD dwMap = newPrefix(m_pArea, kCharMapPacketType, 0, 300);
    ASSERT_NE(dwMap, 0u);
    // A mark well inside the packet shows later that its content was copied, not just its type and
    // id.
    const BYTE abMark[2] = {0x77, 0x88};
    writePrefixData(m_pArea, dwMap, 100, abMark, 2);
    m_pMap = SysCharMapNewDefault();
    g_eng.doc.pDocCharMap = m_pMap;
    EngRecordByte('a', kUndoSepFollows);
    EXPECT_EQ(Slot(0).pArea, nullptr) << "the default map needs no copy";
    EXPECT_EQ(Slot(0).pMapBlock, nullptr);
    // Closing turns the ring, so the next byte begins a group in slot 1 and can be checked against
    // the changed map.
    EngUndoStepClose();

    m_pMap->bKind = 1;
    m_pMap->awForward[65] = 0x0141;
    EngRecordByte('a', kUndoSepFollows);
    ASSERT_NE(Slot(1).pArea, nullptr);
    ASSERT_NE(Slot(1).pMapBlock, nullptr);
    // The block starts with the map's kind, followed by the map packet's id as two bytes, low byte
    // first.
    EXPECT_EQ(Slot(1).pMapBlock[0], 1);
    EXPECT_EQ(Slot(1).pMapBlock[1] | (Slot(1).pMapBlock[2] << 8), int(dwMap));
    EXPECT_EQ(getPrefixType(Slot(1).pArea, dwMap), kCharMapPacketType);
    BYTE ab[2] = {};
    EXPECT_EQ(readPrefixData(Slot(1).pArea, dwMap, 100, ab, 2), 2);
    EXPECT_EQ(ab[0], 0x77);
    EXPECT_EQ(ab[1], 0x88);
    EXPECT_EQ(getPrefixType(Slot(1).pArea, 3), 0) << "only the map packet";
}

TEST_F(UndoStreamTest, DeletedCodeWithPacketList)
{
    DocArea({5, 7});
    const WORD ids[2] = {5, 7};
    // The byte 0xFC lies in the control range, so the code's data also exercises escaping.
    const BYTES data{0x11, 0xFC};
    VARCODEDEF def{0xD4, 0x20, kVarFlagHasIds};
    def.pIds = ids;
    def.nIds = 2;
    def.pData = data.data();
    def.cbData = UINT(data.size());
    const BYTES code = EngVarCodeMake(def);
    ASSERT_FALSE(code.empty());
    for (int grouped = 0; grouped < 2; ++grouped) {
        SCOPED_TRACE(grouped ? "grouped" : "single");
        EngUndoBufferFree();
        Make({Ch("x"), code, Ch("y")}, 1);
        const DWORD dwCursor = Cursor();
        g_eng.wUndoChange = grouped ? kUndoGrouped : 0;
        // The first argument packs the code's two leading numbers, 0xD4 in the low byte and 0x20
        // in the high byte.
        EngUndoSaveDeletedCode(0x20D4, DWORD(code.size()));
        EXPECT_EQ(Cursor(), dwCursor);
        std::vector<UNDOITEM> want;
        for (size_t i = 0; i < code.size(); ++i)
            want.push_back(UByte(code[i], i == 0 && grouped ? kUndoSepStays : kUndoSepFollows));
        EXPECT_EQ(UndoSlotItems(Slot(0)), want) << "the ids keep their numbers in the stream's area";
        for (DWORD id : {5u, 7u}) {
            EXPECT_EQ(getPrefixType(Slot(0).pArea, id), 40) << id;
            BYTE b = 0;
            // Offset 3 holds id + 1, so 6 for packet 5 and 8 for packet 7.
            EXPECT_EQ(readPrefixData(Slot(0).pArea, id, 3, &b, 1), 1);
            EXPECT_EQ(b, BYTE(id + 1));
        }
        EXPECT_EQ(getPrefixCount(m_pArea, 5), 1) << "the document's packet is not touched";
    }
}

TEST_F(UndoStreamTest, DamagedCodeIsRecordedAsItStandsWithoutIds)
{
    DocArea({5, 7});
    const WORD ids[1] = {5};
    VARCODEDEF def{0xD4, 0x20, kVarFlagHasIds};
    def.pIds = ids;
    def.nIds = 1;
    BYTES code = EngVarCodeMake(def);
    ASSERT_FALSE(code.empty());
    // The code still has its full length but claims 40 ids where one is stored. Its bytes must be
    // recorded unchanged, with no packet copied for them.
    code[kVarOffIdCount] = 40;   // a list far longer than the code
    Make({code, Ch("y")}, 0);
    EngUndoSaveDeletedCode(0x20D4, DWORD(code.size()));
    std::vector<UNDOITEM> want;
    for (BYTE b : code)
        want.push_back(UByte(b));
    EXPECT_EQ(UndoSlotItems(Slot(0)), want);
    EXPECT_EQ(Slot(0).pArea, nullptr) << "no id of a damaged list is used";
    EXPECT_EQ(Cursor(), 0u);
}

TEST_F(UndoStreamTest, FailureAbandonsTheStreamSilently)
{
    RecordPlain(63);
    // 126 bytes are buffered, so the two for 'z' complete the page and cause the file to be made.
    // The failure is armed just before that, so that it hits this allocation.
    PlatHeapFailAt(GetProcessHeap(), 1);   // the file's record cannot be made
    EngRecordByte('z', kUndoSepFollows);
    PlatHeapFailReset();
    EXPECT_EQ(g_eng.undo.cFailures, 1);
    EXPECT_EQ(Slot(0).pFile, nullptr);
    EXPECT_EQ(Slot(0).cPages, 0);
    EXPECT_EQ(Slot(0).iPagePos, 0);
    // Without the failure these 600 bytes would fill four pages. The position staying at 0 shows
    // that the rest of the group is dropped, not buffered.
    RecordPlain(300);
    EXPECT_EQ(Slot(0).pFile, nullptr) << "no full page is written after a failure";
    EXPECT_EQ(Slot(0).cPages, 0);
    EXPECT_EQ(Slot(0).iPagePos, 0);
    EngUndoStepClose();
    EXPECT_EQ(g_eng.undo.iRing, 1) << "the failed group still takes its slot";

    RecordPlain(2);
    EXPECT_EQ(g_eng.undo.cFailures, 0) << "a new group starts afresh";
    EXPECT_EQ(UndoSlotItems(Slot(1)).size(), 2u);
}

TEST_F(UndoStreamTest, AllocationFailureOfTheMapCopyAbandons)
{
    DocArea({});
    ASSERT_NE(newPrefix(m_pArea, kCharMapPacketType, 0, 16), 0u);
    m_pMap = SysCharMapNewDefault();
    m_pMap->bKind = 1;
    g_eng.doc.pDocCharMap = m_pMap;
    // This failure is set on the engine's heap, unlike the process heap used for the file's record
    // above.
    PlatHeapFailAt(EngHeap(), 1);
    EngRecordByte('a', kUndoSepFollows);
    PlatHeapFailReset();
    EXPECT_EQ(g_eng.undo.cFailures, 1);
    EXPECT_EQ(Slot(0).pArea, nullptr);
    EXPECT_EQ(Slot(0).pMapBlock, nullptr);
    EXPECT_EQ(Slot(0).iPagePos, 0) << "nothing of the group is kept without its map";
}

}  // namespace

namespace {

TEST_F(UndoStreamTest, ModeSwitchesRunTheEditingStep)
{
    struct ROW { const char* name; void (*pfn)(); BYTE bSep; };
    const ROW rows[] = {
        {"grouping on", EngRecorderGroupOn, kUndoSepStays},
        {"grouping off", EngRecorderGroupOff, kUndoSepFollows},
        {"reformat", EngSetReformatFlag, kUndoSepFollows},
        {"reformat grouped", EngSetReformatGrouped, kUndoSepStays},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        EngUndoBufferFree();
        Make({Ch("abc")}, 0);
        // Each row starts with the grouping bit opposite to what its switch should produce, so a
        // switch that left the bit alone would record the wrong separator.
        g_eng.wUndoChange = r.bSep == kUndoSepStays ? 0 : kUndoGrouped;   // the switch decides
        r.pfn();
        EXPECT_EQ(EngTextLength(), 2u) << "the step deleted the character after the cursor";
        EXPECT_EQ(UndoSlotItems(Slot(0)), std::vector<UNDOITEM>{UByte('a', r.bSep)});
        EXPECT_EQ(g_eng.wUndoChange & kUndoGrouped, 0) << "the step clears the grouping bit";
        EXPECT_EQ(g_eng.bDeleteMode, 0) << "and the mode bit";
    }
}

}  // namespace

namespace {

TEST_F(UndoStreamTest, WriteFailureOfALaterPageAbandons)
{
    // 64 letters are exactly 128 bytes, so the page is written and the file is open before the
    // descriptor is replaced.
    RecordPlain(64);   // the first page goes to a new file
    ASSERT_NE(Slot(0).pFile, nullptr);
    ASSERT_GE(Slot(0).pFile->fd, 0);
    // The file's descriptor now writes to a full disk.
    const int fdFull = open("/dev/full", O_WRONLY);
    ASSERT_GE(fdFull, 0);
    // dup2 keeps the descriptor number the file already holds, so the recorder goes on using it
    // unaware. Writes to /dev/full fail with "no space left", and the next full page is the first
    // to meet that.
    ASSERT_GE(dup2(fdFull, Slot(0).pFile->fd), 0);
    close(fdFull);
    RecordPlain(64);
    EXPECT_EQ(g_eng.undo.cFailures, 1);
    EXPECT_EQ(Slot(0).pFile, nullptr) << "the file is closed";
    EXPECT_EQ(Slot(0).cPages, 0);
    EngUndoStepClose();
    EXPECT_EQ(Slot(0).iPagePos, 0) << "no step end after a failure";
    EXPECT_EQ(g_eng.undo.iRing, 1);
}

}  // namespace

namespace {

// The recorder wait's idle step: counts its calls, moves the driven clock and, on a chosen
// call, raises the recorder's nesting counter.
struct WAITPROBE {
    int cCalls = 0;
    int nChangeAt = 0;      // the call that changes the counter; 0 never
    DWORD dwMsPerStep = 0;  // driven milliseconds each step takes
};
// The hook is a plain function pointer with no context argument, so the probe's settings and count
// have to be global.
WAITPROBE g_waitProbe;

int WaitProbeStep(int /*nJob*/)
{
    // Counting comes before the comparison, so calls are numbered from 1 and a setting of 0 never
    // matches.
    ++g_waitProbe.cCalls;
    if (g_waitProbe.cCalls == g_waitProbe.nChangeAt)
        ++g_eng.wUndoChange;
    PlatClockAdvance(g_waitProbe.dwMsPerStep);
    return 1;
}

class RecorderWaitTest : public StepTest {
protected:
    void SetUp() override
    {
        StepTest::SetUp();
        // With a driven clock, time passes only when the probe advances it, which makes the number
        // of steps before the time bound exact.
        PlatClockDrive(1000);
        g_engHooks.pfnIdleStep = WaitProbeStep;
        g_waitProbe = WAITPROBE{};
    }
    void TearDown() override
    {
        g_engHooks.pfnIdleStep = nullptr;
        PlatClockRelease();
        // A row may leave the counter raised, which would look like nesting to whatever runs next.
        g_eng.wUndoChange = 0;
        StepTest::TearDown();
    }
};

TEST_F(RecorderWaitTest, WaitsUntilTheCounterMovesAndGivesUpAtEitherBound)
{
    struct ROW {
        const char* name;
        int nChangeAt;
        DWORD dwMsPerStep;
        int nOut;
        int cCalls;
    };
    // A result of 0 means the counter moved, 1 that the wait gave up. Zero milliseconds per step
    // leaves only the step bound to end the wait; at 500 each the time bound comes first, after
    // kEngRecorderWaitMs / 500 calls.
    const ROW rows[] = {
        {"changes on the third step", 3, 1, 0, 3},
        {"never changes: the step bound", 0, 0, 1, int(kEngRecorderWaitSteps)},
        {"never changes: the time bound", 0, 500, 1, int(kEngRecorderWaitMs / 500)},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        g_waitProbe = WAITPROBE{0, r.nChangeAt, r.dwMsPerStep};
        // The wait starts with the grouping bit set. That the first row still takes three calls
        // shows that clearing this bit isn't mistaken for the counter moving.
        g_eng.wUndoChange = kUndoGrouped;
        EXPECT_EQ(EngWaitRecorderTick(FALSE), r.nOut);
        EXPECT_EQ(g_waitProbe.cCalls, r.cCalls);
        EXPECT_EQ(g_eng.wUndoChange & kUndoGrouped, 0) << "grouping cleared first";
    }
}

}  // namespace
