// docwriter_test.cpp: the document options' commands and queries, the option packets and the
// save stamp, and documents written to temporary files and read back.
#include "engine/instest.h"
#include "boxes/model/boxlist.h"
#include "support/gfxeditmode.h"

#include "boxes/seams.h"
#include "graphics/seams.h"

#include "commands/docwriter.h"
#include "commands/undo.h"
#include "codes/styletree.h"
#include "engine/pfxcontext.h"
#include "core/token.h"
#include "engine/docoptions.h"
#include "support/seamcalls.h"
#include "engine/tokenparam.h"
#include "platform/maker/wds/wds.h"
#include "platform/maker/wio/wio.h"
#include "platform/win/clock.h"

#include <ctime>
#include <string>
#include <vector>

namespace {

// Checks how a document's options are set and queried, how they go into packets, and how prefix
// and text are then written to a file. The fixture makes a zeroed document state current and
// clears the writer's global state, so each test begins with known flags. Commands and queries are
// called directly as functions, without the dispatcher. Written files are read back and compared
// with the packets and the text, and a stream with limited room makes the write fail at chosen
// points. Tests that change the style tree or the graphics state put it back themselves, as the
// tear-down does not cover it.
class DocWriter : public InsTest {
protected:
    void SetUp() override
    {
        InsTest::SetUp();
        // Kept for the tear-down: m_home is a member of the fixture, so a pointer to it must not
        // remain in g_eng once the test object is gone.
        m_hSaved = g_eng.hDocCurrent;
        g_eng.hDocCurrent = &m_home;
        g_eng.doc.bRedlineFlags = 0;
        g_eng.doc.wRedlineChar = 0;
        g_eng.doc.bModified = 0;
        g_eng.doc.bDocState = 0;
        // Marked as created here, because the current-document writer clears the undo steps of a
        // document without this flag.
        g_eng.doc.bDocFlags = kEngDocFlagCreated;
        g_edtWrite = EDTWRITESTATE{};
        EngSeamCallsClear();
    }
    void TearDown() override
    {
        g_eng.hDocCurrent = m_hSaved;
        g_edtWrite = EDTWRITESTATE{};
        InsTest::TearDown();
    }
    // Builds a token with integer parameters and hands it straight to the function, so the result
    // is the command's own answer.
    static int Send(int (*pfn)(CQMToken*), WORD wNumber, std::initializer_list<LONG> params)
    {
        CQMToken tok(wNumber);
        (void)tok.SetParamCount(UINT(params.size()));
        UINT i = 0;
        for (LONG l : params)
            (void)tok.SetParamInteger(i++, l);
        return pfn(&tok);
    }
    // The integer cells a value function answers.
    static std::vector<LONG> Ask(TOKENPARAM* (*pfn)(WORD, TOKENPARAM*, int, int*))
    {
        // Starts at 0, so a query that answers nothing gives an empty vector and no cell is
        // touched.
        int cCells = 0;
        TOKENPARAM* p = pfn(0, nullptr, 0, &cCells);
        std::vector<LONG> v;
        for (int k = 0; k < cCells; ++k)
            v.push_back(p[k].GetValue());
        // The caller owns the array; the values are copied out before it is freed.
        EngParamArrayFree(p);
        return v;
    }
    BYTES PacketBytes(DWORD dwId)
    {
        // A negative size counts as 0, as its conversion to size_t would ask for a huge vector.
        BYTES v(size_t(std::max<LONG>(getPrefixSize(m_pArea, dwId), 0)));
        if (!v.empty()) {
            EXPECT_EQ(readPrefixData(m_pArea, dwId, 0, v.data(), LONG(v.size())), LONG(v.size()));
        }
        return v;
    }
    // Every byte of the file, from its start.
    static BYTES FileBytes(WFILE* pFile)
    {
        BYTES v(size_t(wfsize(pFile)));
        // The writer leaves the position behind what it wrote, so reading has to go back to the
        // start.
        wseek(pFile, 0, 0);
        if (!v.empty()) {
            EXPECT_EQ(wread(pFile, v.data(), DWORD(v.size())), LONG(v.size()));
        }
        return v;
    }
    static DWORD U32(const BYTES& v, size_t i) { return WdsGetU32(v.data() + i); }

    DOCSTATE m_home{};
    DOCSTATE* m_hSaved = nullptr;
};

// The method lives in the two bits 0x06 of the redline flags. Method 1 gives 0x04, method 2 gives
// 0x06 and method 3 gives 0x02, so the stored bits are not the method number and the query has to
// map them back.
TEST_F(DocWriter, RedlineMethodSetsItsBitsMarksChangesAndIsAnsweredBack)
{
    const struct {
        const char* name;
        LONG lMethod;
        BYTE bBits;
        bool fMarks;
    } rows[] = {
        {"printer dependent over nothing", 0, 0x00, false},
        {"printer dependent again", 0, 0x00, false},
        {"left margin", 1, 0x04, true},
        {"alternating", 2, 0x06, true},
        {"right margin", 3, 0x02, true},
        {"back to printer dependent", 0, 0x00, true},
    };
    g_eng.doc.bRedlineFlags = kEdtOptBaseline;   // the other bits stay
    // Each row starts from the method the row before it left. That is why method 0 changes nothing
    // in the first two rows but counts as a change in the last, where it replaces method 3.
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // Cleared per row, so the modified and redraw flags seen below belong to this call.
        g_eng.doc.bModified = 0;
        g_eng.redraw.flags = 0;
        EXPECT_EQ(Send(RedlineMethod, 0x0277, {row.lMethod}), 0);
        EXPECT_EQ(g_eng.doc.bRedlineFlags, BYTE(row.bBits | kEdtOptBaseline));
        EXPECT_EQ(g_eng.doc.bModified, row.fMarks ? 0x05 : 0x00);
        EXPECT_EQ((g_eng.redraw.flags & kRedrawWhole) != 0, row.fMarks);
        EXPECT_EQ(Ask(EdtRedlineMethodQuery), std::vector<LONG>{row.lMethod});
    }
}

TEST_F(DocWriter, BaselinePlacementAndRedlineCharacterAreStoredAndAnswered)
{
    EXPECT_EQ(Send(BaselinePlacement, 0x026E, {1}), 0);
    EXPECT_EQ(Ask(EdtBaselineModeQuery), std::vector<LONG>{1});
    // A redline bit is set next to the baseline bit, so that clearing the placement can be seen to
    // leave the other option alone.
    g_eng.doc.bRedlineFlags |= 0x04;
    EXPECT_EQ(Send(BaselinePlacement, 0x026E, {0}), 0);
    EXPECT_EQ(g_eng.doc.bRedlineFlags, 0x04);
    EXPECT_EQ(Ask(EdtBaselineModeQuery), std::vector<LONG>{0});

    CQMToken tok(0x0278);
    (void)tok.SetParamCount(1);
    (void)tok.SetParamString(0, reinterpret_cast<LPCWSTR16>(u"\u00a7x"));
    EXPECT_EQ(EdtSetRedlineCharCommand(&tok), 0);
    // The string had two characters; the first, 0xA7, is the one kept.
    EXPECT_EQ(Ask(EdtRedlineCharQuery), std::vector<LONG>{0xA7});

    // Without a current document the command answers 1 and must leave the flags untouched. The
    // tear-down puts the pointer back.
    g_eng.hDocCurrent = nullptr;
    EXPECT_EQ(Send(BaselinePlacement, 0x026E, {1}), 1);
    EXPECT_EQ(g_eng.doc.bRedlineFlags, 0x04);
}

TEST_F(DocWriter, PackedDateAndTimeFollowTheOldFileSystemForm)
{
    std::tm t{};
    t.tm_year = 2026 - 1900;
    t.tm_mon = 11;
    t.tm_mday = 15;
    t.tm_hour = 8;
    t.tm_min = 30;
    t.tm_sec = 47;
    // The date is the high word: 2026 less 1980 is 46, the month counts from 1 and so is 12, the
    // day is 15. In the low word the seconds are halved, so 47 becomes 23 and the odd second is
    // lost.
    EXPECT_EQ(EdtPackDosDateTime(t), DWORD((46u << 9 | 12u << 5 | 15u) << 16 | (8u << 11 | 30u << 5 | 23u)));
    t.tm_year = 1970 - 1900;
    // The year field starts at bit 25. A year before 1980 has to give 0 there, as a negative
    // difference would spill into a wrong year.
    EXPECT_EQ(EdtPackDosDateTime(t) >> 25, 0u);
}

TEST_F(DocWriter, SaveStampKeepsOnePacketWithTheTimeAndTheModuleVersion)
{
    DWORD dwMost = 0;
    DWORD dwLeast = 0;
    ASSERT_TRUE(EdtModuleFileVersion(&dwMost, &dwLeast));
    EXPECT_EQ(dwMost, 0x000A0000u);   // 10.0
    EXPECT_EQ(dwLeast, 0x00000001u);  // 0.1

    // A stamp copied in with one use goes; one that another document shares stays.
    const DWORD dwCopy = newPrefix(m_pArea, kEdtPktSaveStamp, 8, 12);
    const DWORD dwShared = newPrefix(m_pArea, kEdtPktSaveStamp, 8, 12);
    // The second use is what marks this stamp as shared and keeps it from being removed.
    ASSERT_EQ(incrementPrefixCount(m_pArea, dwShared), 0);
    ASSERT_EQ(EdtWriteSaveStamp(m_pArea), 0);
    const DWORD dwFirst = getPrefix(m_pArea, kEdtPktSaveStamp, 0);
    // The stamp with one use was removed and its id was free again, so the new stamp took the same
    // number.
    EXPECT_EQ(dwFirst, dwCopy);
    // The search begins at the given id, so starting one past the first stamp finds the next one,
    // if there is any.
    EXPECT_EQ(getPrefix(m_pArea, kEdtPktSaveStamp, dwFirst + 1), dwShared);
    ASSERT_EQ(deleteSinglePrefix(m_pArea, dwShared), 0);

    // The moments from the stamp's own clock: time() reads a coarser clock, which can stand a
    // second behind it just past a second's turn.
    const std::time_t before = PlatWallClockNow();
    // Two more writes must still leave one stamp, which the search after dwFirst confirms.
    for (int i = 0; i < 2; ++i)
        ASSERT_EQ(EdtWriteSaveStamp(m_pArea), 0);
    const std::time_t after = PlatWallClockNow();
    EXPECT_EQ(getPrefix(m_pArea, kEdtPktSaveStamp, dwFirst + 1), 0u);
    EXPECT_EQ(getPrefixFlags(m_pArea, dwFirst), 8);
    const BYTES v = PacketBytes(dwFirst);
    // The layout is three 32-bit values: the packed time at 0, the low half of the version at 4
    // and the high half at 8.
    ASSERT_EQ(v.size(), 12u);
    std::tm t0{};
    std::tm t1{};
    (void)localtime_r(&before, &t0);
    (void)localtime_r(&after, &t1);
    // Two-second resolution: the stamp lies between the packed forms of the two moments.
    EXPECT_GE(U32(v, 0), EdtPackDosDateTime(t0));
    // The packed form puts the year in the highest bits and the seconds in the lowest, so plain
    // integer comparison follows the order in time.
    EXPECT_LE(U32(v, 0), EdtPackDosDateTime(t1));
    EXPECT_EQ(U32(v, 4), dwLeast);
    EXPECT_EQ(U32(v, 8), dwMost);
}

// Writes twice with one area: the first time the packets are created, the second time they are
// found and updated in place.
TEST_F(DocWriter, BodyWriterPutsTheOptionPacketsThePrefixAndTheTextIntoTheFile)
{
    // A text longer than a block, with the cursor in the middle: front list, window and gap.
    BYTES text;
    for (int i = 0; i < 5000; ++i)
        text.push_back(BYTE('a' + i % 26));
    // The cursor splits the 5000 bytes in half, so text before and after it must be joined again
    // in the right order.
    MakeTextWith(text, 2500, 1024, 4096);
    g_eng.doc.bRedlineFlags = 0x04 | kEdtOptBaseline;
    g_eng.doc.wRedlineChar = 0x2020;
    // This value makes the writer set the modified pair in the settings byte; the second write
    // uses 0x04 and expects the pair to be absent.
    g_eng.doc.bModified = 0x0C;
    // Unlike values in each place, so that a swapped or shifted field shows in the packet bytes.
    g_eng.pfx.adwFileValues[0] = 0x11223344;
    g_eng.pfx.adwFileValues[1] = 0x55667788;
    g_eng.doc.abFileSettings[0] = 0xAB;

    WFILE* pFile = MakeFile({});
    ASSERT_EQ(EdtWriteDocumentBody(pFile, FALSE), 0);

    // A new area: the packets come in the writer's order.
    const BYTE types[] = {119, kEdtPktEngineValues, kEdtPktSettings, kEdtPktPageCount, kEdtPktWeb};
    for (DWORD i = 0; i < 5; ++i)
        EXPECT_EQ(getPrefixType(m_pArea, i + 1), types[i]) << "packet " << i + 1;
    EXPECT_EQ(PacketBytes(1), (BYTES{0, 0, 0, 0}));   // no undo steps
    const BYTES v52 = PacketBytes(2);
    ASSERT_EQ(v52.size(), 20u);
    EXPECT_EQ(U32(v52, 0), 0x11223344u);
    EXPECT_EQ(U32(v52, 4), 0x55667788u);
    // Two of the file values were set, which fill the first 8 of the 20 bytes; the rest must be
    // zero and not left-over memory.
    EXPECT_EQ(BYTES(v52.begin() + 8, v52.end()), BYTES(12, 0));
    const BYTES v2 = PacketBytes(3);
    ASSERT_EQ(v2.size(), 15u);
    // Byte 0 joins the redline bits, the baseline bit and the modified pair; the redline character
    // follows as a word at offset 2.
    EXPECT_EQ(v2[0], 0x04 | kEdtOptBaseline | kEdtOptModifiedPair);
    EXPECT_EQ(WdsGetU16(v2.data() + 2), 0x2020);
    EXPECT_EQ(getPrefixFlags(m_pArea, 3), 8);
    EXPECT_EQ(getPrefixSize(m_pArea, 4), 2);
    const BYTES v109 = PacketBytes(5);
    ASSERT_EQ(v109.size(), 23u);
    EXPECT_EQ(getPrefixFlags(m_pArea, 5), 9);
    // A new web packet begins with version 2 and has no ids yet in the four bytes after it.
    EXPECT_EQ(BYTES(v109.begin(), v109.begin() + 6), (BYTES{2, 0, 0, 0, 0, 0}));
    EXPECT_EQ(v109[8], 0xAB);

    // The file: the prefix, then the text as the document reads it.
    const BYTES file = FileBytes(pFile);
    const LONG cbPrefix = diskPrefixSize(m_pArea);
    // The file is the prefix and then the text with nothing between them, so the prefix size is
    // also the offset at which the text begins.
    ASSERT_EQ(file.size(), size_t(cbPrefix) + text.size());
    EXPECT_EQ(BYTES(file.begin() + cbPrefix, file.end()), text);
    WFILE* pBack = MakeFile(file);
    PFXAREA* pRead = newPrefixArea();
    // Loading the prefix into a fresh area shows that the file alone is enough to rebuild the
    // packets under the same ids.
    ASSERT_EQ(loadFilePrefixes(pRead, pBack), 0);
    EXPECT_EQ(getPrefixType(pRead, 5), kEdtPktWeb);
    freePrefixArea(pRead);

    // Written again: an existing packet 109 keeps its first six bytes, the modified pair is gone;
    // bytes 6 and 7 take the low half of the web state word.
    const BYTE abIds[6] = {2, 0, 7, 0, 9, 0};
    ASSERT_EQ(writePrefixData(m_pArea, 5, 0, abIds, 6), 6);
    g_eng.doc.bModified = 0x04;
    const DWORD dwSavedWeb = g_eng.doc.bDocMode;
    // The third flag lies above bit 15, so it is there to prove that it does not reach the stored
    // word.
    g_eng.doc.bDocMode = kEngDocModeWeb | kEngDocModeWebForm | kEngDocModeOpaqueUnit;
    ASSERT_EQ(EdtWriteDocumentBody(MakeFile({}), TRUE), 0);
    const BYTES again = PacketBytes(5);
    ASSERT_EQ(again.size(), 23u);
    EXPECT_EQ(BYTES(again.begin(), again.begin() + 6), BYTES(abIds, abIds + 6));
    EXPECT_EQ(WdsGetU16(again.data() + 6), kEngDocModeWeb | kEngDocModeWebForm) << "the low 16 bits only";
    g_eng.doc.bDocMode = dwSavedWeb;
    EXPECT_EQ(PacketBytes(3)[0], 0x04 | kEdtOptBaseline);
    // A search from id 6 on finds nothing, so the second write reused packet 5 and did not add
    // another.
    EXPECT_EQ(getPrefix(m_pArea, 109, 6), 0u);
}

// The style tree's packets go with the document as it keeps the tree: a document that does not
// keep it is written without them (packets 92 and 93 a load left or an inserted file brought);
// one that keeps it writes its tree into packet 92 (header: flags, counter, record size 26).
TEST_F(DocWriter, TheStyleTreePacketsAreWrittenAsTheDocumentKeepsThem)
{
    MakeTextWith(BYTES{'a', 'b'}, 1, 1024, 4096);
    // A zeroed state has no tracking flag, which is how the writer knows that the document keeps
    // no tree.
    g_styTree = STYTREESTATE{};
    const DWORD dwTree = newPrefix(m_pArea, 92, 8, 0);
    const DWORD dwMore = newPrefix(m_pArea, 93, 0, 0);
    ASSERT_NE(dwTree, 0u);
    ASSERT_NE(dwMore, 0u);
    // The fixture closes the files it makes.
    ASSERT_EQ(EdtWriteDocumentBody(MakeFile({}), FALSE), 0);
    EXPECT_EQ(getPrefixType(m_pArea, dwTree), 0) << "no tree kept: packet 92 goes";
    EXPECT_EQ(getPrefixType(m_pArea, dwMore), 0) << "and 93";

    // Kept: the tree of one node is written.
    STYLETREE* pSaved = g_eng.pfx.pStyleTree;
    // The cache readers work on one bound area at a time. The earlier binding is noted so that it
    // can be restored at the end.
    PFXAREA* pBound = PfxBoundArea();
    PfxBindCacheReaders(m_pArea);
    g_styTree.bFlags = kStyTreeTracking;
    g_eng.pfx.pStyleTree = StyTreeCreate();
    ASSERT_NE(g_eng.pfx.pStyleTree, nullptr);
    g_eng.pfx.pStyleTree->dwCounter = 7;
    // One pending node gives the tree something to write and also causes the incomplete flag that
    // is checked below.
    StyTreeAppendPending(5, 0x60D4, 0);
    EXPECT_EQ(EdtWriteDocumentBody(MakeFile({}), FALSE), 0);
    const DWORD dwWritten = getPrefix(m_pArea, 92, 0);
    ASSERT_NE(dwWritten, 0u);
    const BYTES v = PacketBytes(dwWritten);
    // The header takes 7 bytes: flags 1, counter 4 and record size 2. One node adds a single
    // record of 26 bytes.
    ASSERT_EQ(v.size(), 7u + 26u);
    EXPECT_EQ(v[0] & 0x02, 0x02) << "a pending node marks the tree incomplete";
    EXPECT_EQ(U32(v, 1), 7u);
    EXPECT_EQ(WdsGetU16(v.data() + 5), 26);
    // The test made this tree and frees it before the saved pointer goes back; after that the
    // pointer to it would be lost.
    StyTreeFree(g_eng.pfx.pStyleTree);
    g_eng.pfx.pStyleTree = pSaved;
    g_styTree = STYTREESTATE{};
    PfxBindCacheReaders(pBound);
}

TEST_F(DocWriter, WholeDocumentWriteDropsTheType58Packet)
{
    MakeTextWith(BYTES{'x', 'y'}, 1);
    const DWORD dw58 = newPrefix(m_pArea, 58, 0x08, 4);
    // TRUE asks for the whole document to be written, the case in which this packet must go.
    ASSERT_EQ(EdtWriteDocumentBody(MakeFile({}), TRUE), 0);
    EXPECT_EQ(getPrefixType(m_pArea, dw58), 0);
}

// A file that takes only so many bytes, then answers short writes with the disk-full error.
LONG g_cbRoom = 0;
// With room for 10 bytes, a write of 1024 returns 10, leaves room 0 and sets the error; a write
// that fits leaves commonerr alone.
LONG LimitedWrite(WFILE* /*pFile*/, const void* /*pBuffer*/, DWORD cb)
{
    const LONG cbTaken = std::min<LONG>(LONG(cb), g_cbRoom);
    g_cbRoom -= cbTaken;
    if (cbTaken < LONG(cb))
        commonerr = kWioErrDiskFull;
    return cbTaken;
}
LONG LimitedRead(WFILE* /*pFile*/, void* /*pBuffer*/, DWORD /*cb*/) { return 0; }
// Nothing is stored, so the position reached serves as the size.
LONG LimitedSize(WFILE* pFile) { return pFile->lPos; }
void LimitedClose(WFILE* /*pFile*/) {}
constexpr WIOSTREAM kLimited = {LimitedRead, LimitedWrite, LimitedSize, LimitedClose};

TEST_F(DocWriter, AShortWriteEndsTheWriterWithTheFileError)
{
    BYTES text(3000, BYTE('q'));
    MakeTextWith(text, 1500, 1024, 4096);
    const struct {
        const char* name;
        // The text is 3000 bytes long, so every room given here is too small and the write has to
        // stop at a different stage in each row.
        LONG cbRoomPastPrefix;   // -1: not even the prefix fits
    } rows[] = {{"prefix", -1}, {"front block", 10}, {"window", 1100}, {"text end", 2900}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // The packets exist after a first write, so the prefix's size is known beforehand.
        g_cbRoom = 1 << 20;
        // The first write has ample room. It is made for its effect on the area, since
        // diskPrefixSize must already count the option packets.
        WFILE* pProbe = WioStreamOpen(&kLimited, nullptr, kWioRead | kWioWrite);
        ASSERT_NE(pProbe, nullptr);
        ASSERT_EQ(EdtWriteDocumentBody(pProbe, FALSE), 0);
        wclose(pProbe);
        // Eight bytes cut the write off inside the prefix; the other rows let the prefix through
        // and add the room for part of the text.
        g_cbRoom = row.cbRoomPastPrefix < 0 ? 8 : diskPrefixSize(m_pArea) + row.cbRoomPastPrefix;
        // Cleared so that the error returned stems from this write and not from the row before.
        commonerr = 0;
        WFILE* pFile = WioStreamOpen(&kLimited, nullptr, kWioRead | kWioWrite);
        ASSERT_NE(pFile, nullptr);
        EXPECT_EQ(EdtWriteDocumentBody(pFile, FALSE), kWioErrDiskFull);
        wclose(pFile);
    }
}

// A graphics box being edited is committed before the write, inside an update batch, and
// selected again after it, also when the write fails.
TEST_F(DocWriter, ABoxBeingEditedIsCommittedFirstAndSelectedAgain)
{
    MakeTextWith(BYTES(40, BYTE('b')), 20, 1024, 4096);
    // Mode 2 needs the box ended and selected again; mode 1 must cause neither call, though a
    // current box is set there too.
    const struct ROW {
        const char* pszName;
        int nEditMode;
        bool fFileFails;
    } rows[] = {{"box edited", 2, false}, {"box edited, the write fails", 2, true}, {"a line edited", 1, false}};
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.pszName);
        TestSetGraphicEditMode(row.nEditMode);
        BoxLists().wCurrentBox = 4;
        // The batch count is compared with this value afterwards, so a path that opened a batch
        // and did not close it is noticed, the failing write included.
        const WORD cBatch = g_eng.cUpdateBatch;
        EngSeamCallsClear();
        g_cbRoom = row.fFileFails ? 8 : 1 << 20;
        WFILE* pFile = WioStreamOpen(&kLimited, nullptr, kWioRead | kWioWrite);
        ASSERT_NE(pFile, nullptr);
        // The row decides whether an error is expected: 8 bytes of room fail, a megabyte is
        // enough.
        EXPECT_EQ(EdtWriteDocumentBody(pFile, FALSE) != 0, row.fFileFails);
        wclose(pFile);
        std::vector<std::string> names;
        // Other recorded calls are passed over. The box number is joined to the name, so one
        // comparison checks the order of the calls and that box 4 came back.
        for (const SEAMCALL& c : EngSeamCalls()) {
            const std::string name = c.pszName;
            if (name == "GfxEndBoxEditing" || name == "GfxSelectBoxByNumber")
                names.push_back(name + (name == "GfxSelectBoxByNumber" ? std::to_string(c.lValue) : ""));
        }
        if (row.nEditMode == 2)
            EXPECT_EQ(names, (std::vector<std::string>{"GfxEndBoxEditing", "GfxSelectBoxByNumber4"}));
        else
            EXPECT_EQ(names, std::vector<std::string>{});
        EXPECT_EQ(g_eng.cUpdateBatch, cBatch) << "the batch state is restored";
    }
    // The fixture does not reset these, so they are put back here for the tests that follow.
    g_gfxSeams = GFXSEAMS{};
    TestSetGraphicEditMode(0);
    BoxLists().wCurrentBox = 0;
}

TEST_F(DocWriter, WebBaseUrlComesFromTheFlaggedVersionedPacket)
{
    EXPECT_EQ(Ask(EdtWebBaseUrlQuery).size(), 0u);   // no packet 109

    QMFNAME* pName = WioQMFNameAlloc(kQmfnAnsi, "/srv/web/base.html");
    ASSERT_NE(pName, nullptr);
    const DWORD dwName = QmxCreatePrefixFilename(m_pArea, pName, 110);
    // The packet was made from the name, which is not needed afterwards and belongs to the test.
    wfreeQMFNAME(pName);
    ASSERT_NE(dwName, 0u);
    // The first word is the version, filled in per row; the second is the id of the file name
    // packet, which fits one byte here.
    BYTE ab[23] = {0, 0, BYTE(dwName), 0};
    // An answer needs both conditions. Flags 9 with version 0 fail, flags 8 with version 2 fail,
    // and flags 9 with version 1 succeed.
    const struct {
        const char* name;
        BYTE bFlags;
        WORD wVersion;
        bool fAnswer;
    } rows[] = {
        {"version 0", 9, 0, false},
        {"no child list", 8, 2, false},
        {"version 1", 9, 1, true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const DWORD dwId = newPrefix(m_pArea, kEdtPktWeb, row.bFlags, 23);
        WdsPutU16(ab, row.wVersion);
        ASSERT_EQ(writePrefixData(m_pArea, dwId, 0, ab, 23), 23);
        int cCells = 0;
        TOKENPARAM* p = EdtWebBaseUrlQuery(0x421A, nullptr, 0, &cCells);
        EXPECT_EQ(cCells, row.fAnswer ? 1 : 0);
        if (cCells == 1) {
            // The name is reached through the answer's cell, so it is read before the array is
            // freed.
            const auto* pBack = static_cast<const QMFNAME*>(p[0].GetPointer());
            char sz[256] = {};
            ASSERT_GT(WioQMFNameToAnsi(pBack, sz, sizeof sz), 0);
            EXPECT_EQ(std::string(sz), "/srv/web/base.html");
        }
        EngParamArrayFree(p);
        // Removed so that the next row's packet is the one the query finds.
        ASSERT_EQ(deleteSinglePrefix(m_pArea, dwId), 0);
    }
}

// Two rules are checked side by side: undo steps go if the document was not created here or the
// save option asks for it, and the text-after flag depends on the cursor alone.
TEST_F(DocWriter, WritingTheCurrentDocumentNotesTextAfterTheCursorAndClearsUndoWhenAsked)
{
    const struct {
        const char* name;
        BYTE bDocFlags;
        BYTE bSaveOptions;
        DWORD dwCursor;
        bool fCleared;
        bool fAfter;
    } rows[] = {
        {"created document, cursor inside", kEngDocFlagCreated, 0, 1, false, true},
        {"created document, cursor at the end", kEngDocFlagCreated, 0, 3, false, false},
        {"document not made here", 0, 0, 1, true, true},
        {"save option", kEngDocFlagCreated, kEdtSaveClearUndo, 3, true, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        MakeTextWith(BYTES{'a', 'b', 'c'}, row.dwCursor);
        g_eng.doc.bDocFlags = row.bDocFlags;
        g_edtWrite.bSaveOptions = row.bSaveOptions;
        // One step is put in place so that clearing is visible; an empty list would look cleared
        // in every row.
        g_eng.doc.cUndoSteps = 1;
        g_eng.doc.aUndoSteps[0] = UNDOSTEP{7, 0, 0, 0, 0};
        // Set to the opposite of what is expected, so the check holds only if the writer really
        // sets or clears the flag.
        g_eng.doc.bDocState = row.fAfter ? 0 : kEdtDocStateTextAfter;
        WFILE* pFile = MakeFile({});
        ASSERT_EQ(EdtWriteCurrentDocument(pFile), 0);
        EXPECT_EQ(g_eng.doc.cUndoSteps == 0, row.fCleared);
        EXPECT_EQ((g_eng.doc.bDocState & kEdtDocStateTextAfter) != 0, row.fAfter);
        const BYTES file = FileBytes(pFile);
        ASSERT_GE(file.size(), 3u);
        // The prefix comes first and its length is of no interest here, so the text is compared
        // from the end of the file.
        EXPECT_EQ(BYTES(file.end() - 3, file.end()), (BYTES{'a', 'b', 'c'}));
        g_eng.doc.cUndoSteps = 0;
    }
}

} // namespace
