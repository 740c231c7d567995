// services_test.cpp: the small services the display and the engine share: the byte at the
// cursor, closing and reading files, the default named entry, a document's character-map kind,
// relocking a list set, shifting markers and stepping back over skip codes.
#include "display/driver/services.h"

#include "core/charmap.h"
#include "display/viewstate.h"
#include "engine/resstring.h"
#include "engine/steptest.h"
#include "platform/maker/wio/wio.h"
#include "platform/win/heap.h"
#include "platform/win/wingdi.h"
#include "platform/win/winuser.h"
#include "support/dsplistbuilder.h"
#include "display/dspstate.h"

#include <memory>

namespace {

using DspServicesTest = StepTest;

// Peeking answers the byte after the cursor even when its block has to be brought in first, and
// leaves the cursor where it was. The offsets lie on both sides of a 512-byte block edge, at the
// 1024-byte buffer size and on the last byte.
TEST_F(DspServicesTest, PeekByteReadsAfterTheCursorWithoutMovingIt)
{
    BYTES text(3000);
    // Neighbouring offsets hold different letters, so reading one byte too far shows: offset 511
    // holds R and 512 holds S.
    for (size_t i = 0; i < text.size(); ++i)
        text[i] = BYTE('A' + i % 26);
    for (DWORD dwAt : {0u, 511u, 512u, 1024u, 2047u, 2999u}) {
        SCOPED_TRACE(dwAt);
        MakeTextWith(text, dwAt, /*cbBlock=*/512, /*cbBuffer=*/1024);
        // Nothing after the gap in the window: the next block must come in.
        while (EngTextFlushBack() == 0) {
        }
        EXPECT_EQ(DspPeekByte(), text[dwAt]);
        EXPECT_EQ(Cursor(), dwAt);
        EXPECT_EQ(g_eng.bAtEnd, 0);
    }
    MakeTextWith(text, 3000, 512, 1024);
    // At the end the answer is 0 and the end flag is set. The flag is what tells the end from a
    // real zero byte.
    EXPECT_EQ(DspPeekByte(), 0);
    EXPECT_EQ(g_eng.bAtEnd, 1);
    EXPECT_EQ(Cursor(), 3000u);
}

// The content behind a test file. Each one is allocated by OpenStream and freed by StreamClose;
// the mode pointer refers to a variable of the test, which must live until the file is closed.
struct STREAMFILE {
    BYTES bytes;
    DWORD* pdwModeAtClose;
};
// Answers as many bytes as are left from the file's position, at most cb. In an 11-byte file at
// position 11, min(1, 0) gives 0. A position past the end makes the remainder negative, which the
// outer max turns into 0, and the source offset is clamped too, so the copy's pointer stays within
// the content. The position is read here but not moved.
LONG StreamRead(WFILE* pFile, void* pBuffer, DWORD cb)
{
    const auto* s = static_cast<STREAMFILE*>(pFile->pStreamData);
    const LONG n = std::max<LONG>(0, std::min<LONG>(LONG(cb), LONG(s->bytes.size()) - pFile->lPos));
    std::memcpy(pBuffer, s->bytes.data() + std::max<LONG>(0, std::min<LONG>(pFile->lPos, LONG(s->bytes.size()))), size_t(n));
    return n;
}
LONG StreamSize(WFILE* pFile)
{
    return LONG(static_cast<STREAMFILE*>(pFile->pStreamData)->bytes.size());
}
// The mode is copied out at this point because the test cannot look into the file once it is
// closed. The content is freed last, since the pointer for the mode lies in it.
void StreamClose(WFILE* pFile)
{
    auto* s = static_cast<STREAMFILE*>(pFile->pStreamData);
    if (s->pdwModeAtClose != nullptr)
        *s->pdwModeAtClose = pFile->dwMode;
    delete s;
}
const WIOSTREAM kStream = {StreamRead, nullptr, StreamSize, StreamClose};

// The new file owns its content, so each one opened must be closed exactly once, either by wclose
// or by a FilCloseIfNotCurrent that answers 1.
WFILE* OpenStream(BYTES bytes, DWORD* pdwModeAtClose = nullptr)
{
    return WioStreamOpen(&kStream, new STREAMFILE{std::move(bytes), pdwModeAtClose}, kWioRead);
}

// A file that is neither the current text's nor in an undo slot is closed and answers 1, with the
// mark added to its mode first when asked. A file in use, or a null one, answers 0 and is left as
// it is.
TEST_F(DspServicesTest, FilesTheCurrentDocumentUsesStayOpen)
{
    MakeTextWith(Ch("ab"), 0);
    struct ROW { const char* name; int fMark; DWORD dwMode; };
    for (const ROW& r : {ROW{"marked", 1, kWioRead | kFilCloseMarked}, ROW{"unmarked", 0, kWioRead}}) {
        SCOPED_TRACE(r.name);
        // A value no mode here has: if it is still there afterwards, the close callback did not
        // run.
        DWORD dwModeAtClose = 0xDEAD;
        EXPECT_EQ(FilCloseIfNotCurrent(OpenStream({1, 2}, &dwModeAtClose), r.fMark), 1);
        EXPECT_EQ(dwModeAtClose, r.dwMode);
    }

    DWORD dwText = 0xDEAD;
    DWORD dwUndo = 0xDEAD;
    WFILE* pText = OpenStream({1}, &dwText);
    WFILE* pUndo = OpenStream({1}, &dwUndo);
    g_eng.pText->pFile = pText;
    g_eng.undo.aSlots[2].pFile = pUndo;
    EXPECT_EQ(FilCloseIfNotCurrent(pText, 1), 0);
    EXPECT_EQ(FilCloseIfNotCurrent(pUndo, 1), 0);
    EXPECT_EQ(FilCloseIfNotCurrent(nullptr, 1), 0);
    EXPECT_EQ(dwText, 0xDEADu) << "still open";
    EXPECT_EQ(pText->dwMode, DWORD(kWioRead)) << "and not marked";
    // The engine's references are taken away before the files are closed, so that it is not left
    // holding closed files.
    g_eng.pText->pFile = nullptr;
    g_eng.undo.aSlots[2].pFile = nullptr;
    wclose(pText);
    wclose(pUndo);
}

// The byte read is the one at offset 11 from the start, whatever the position: 0xA0 + 11 = 0xAB.
// The position is put back on success and on failure alike.
TEST_F(DspServicesTest, TheFormatByteIsReadInPlaceAndAShortFileFails)
{
    BYTES bytes(20);
    for (BYTE i = 0; i < 20; ++i)
        bytes[i] = BYTE(0xA0 + i);
    WFILE* pFile = OpenStream(bytes);
    ASSERT_EQ(wseek(pFile, 5, 0), 5);
    BYTE b = 0;
    EXPECT_EQ(FilReadFormatByte(pFile, &b), 0);
    EXPECT_EQ(b, 0xAB);
    EXPECT_EQ(wtell(pFile), 5);
    wclose(pFile);

    // Eleven bytes have the offsets 0 to 10, so offset 11 is just past the end. The failure must
    // leave the caller's byte at 0x55.
    pFile = OpenStream(BYTES(11, 0x01));
    ASSERT_EQ(wseek(pFile, 3, 0), 3);
    b = 0x55;
    EXPECT_NE(FilReadFormatByte(pFile, &b), 0) << "no byte 11: a failure, not a format byte";
    EXPECT_EQ(b, 0x55);
    EXPECT_EQ(wtell(pFile), 3);
    wclose(pFile);
    EXPECT_NE(FilReadFormatByte(nullptr, &b), 0);
}

// Each call appends a record of its own: two calls give two records, with no check for an entry
// already there. The block has a fixed size, whatever the length of the text in it.
TEST_F(DspServicesTest, TheDefaultNamedEntryHoldsItsResourceText)
{
    ASSERT_EQ(DspAddDefaultListEntry(), 1);
    ASSERT_EQ(DspAddDefaultListEntry(), 1);
    ASSERT_EQ(g_dsp.namedEntries.cRecords, 2u);
    const auto* pRec = static_cast<const ENGBLOCKREC*>(DAMlock(&g_dsp.namedEntries, 1));
    EXPECT_EQ(pRec->bKind, kEngNamedDefaultKind);
    ASSERT_NE(pRec->pBlock, nullptr);
    EXPECT_EQ(HeapSize(EngHeap(), 0, pRec->pBlock), kEngNamedDefaultBytes);
    WCHAR16* pwz = EngLoadStringW(kEngNamedDefaultText);
    ASSERT_NE(pwz, nullptr);
    EXPECT_EQ(std::u16string(reinterpret_cast<const char16_t*>(pRec->pBlock)),
              std::u16string(reinterpret_cast<const char16_t*>(pwz)));
    EngFreeStringW(pwz);

    // Makes the allocation inside the next call fail, to show that a failed call answers 0 and
    // leaves the list at two records. The failure is switched off again straight afterwards so
    // that it cannot hit anything else.
    PlatHeapFailAt(EngHeap(), 1);
    EXPECT_EQ(DspAddDefaultListEntry(), 0);
    PlatHeapFailReset();
    EXPECT_EQ(g_dsp.namedEntries.cRecords, 2u) << "nothing appended";
}

// The kind comes from the outermost parent, so the sub-document's own 0x81 is passed over for the
// top's 3, also from two levels down. A top without a map, and no document at all, answer 0.
TEST_F(DspServicesTest, ASubDocumentTakesItsParentsCharacterMapKind)
{
    CHARMAP mapA{};
    mapA.bKind = 3;
    CHARMAP mapB{};
    mapB.bKind = 0x81;
    std::unique_ptr<DOCSTATE> top(new (std::nothrow) DOCSTATE{});
    std::unique_ptr<DOCSTATE> sub(new (std::nothrow) DOCSTATE{});
    std::unique_ptr<DOCSTATE> subsub(new (std::nothrow) DOCSTATE{});
    top->pDocCharMap = &mapA;
    sub->pDocCharMap = &mapB;
    sub->hParent = top.get();
    subsub->hParent = sub.get();
    EXPECT_EQ(EngCharMapKind(top.get()), 3);
    EXPECT_EQ(EngCharMapKind(sub.get()), 3);
    EXPECT_EQ(EngCharMapKind(subsub.get()), 3);
    top->pDocCharMap = nullptr;
    EXPECT_EQ(EngCharMapKind(sub.get()), 0) << "the default map";
    EXPECT_EQ(EngCharMapKind(nullptr), 0);

    // The current document's map is read from its live block.
    g_eng.hDocCurrent = top.get();
    // The top's own pointer is still null here, so the answer 0x81 can only have come from the
    // live block.
    g_eng.doc.pDocCharMap = &mapB;
    EXPECT_EQ(EngCharMapKind(sub.get()), 0x81);
    // The document is freed when the test ends, so the engine must not go on naming it as current.
    g_eng.hDocCurrent = nullptr;
}

// The right and bottom fields of the result hold a width and a height: 110 - 10 = 100 and 70 - 20
// = 50. Left and top are copied unchanged.
TEST(DspSmallServices, Extents)
{
    const RECT rc{10, 20, 110, 70};
    RECT ext{};
    DspRectToExtent(&rc, &ext);
    EXPECT_EQ(ext.left, 10);
    EXPECT_EQ(ext.top, 20);
    EXPECT_EQ(ext.right, 100);
    EXPECT_EQ(ext.bottom, 50);
}

// Relocking takes one saved record index for each list and locks the lists that hold records. It
// either succeeds for all of them or undoes the locks already made, and a line record is loaded
// only on success.
TEST_F(DspServicesTest, ARelockFailureLeavesNoListHalfRelocked)
{
    DspListBuilder b;
    const UINT kFilled[] = {kDspListLines, kDspListPages, kDspListColSets, kDspListTables, kDspListCells};
    for (DWORD i = 0; i < 3; ++i)
        b.Line(0x0200, 0, 0, 100 + i);
    b.Page(0, 3);
    for (UINT iList : {kDspListColSets, kDspListTables, kDspListCells}) {
        // The builder's lists differ in record size, so a zeroed record of the right size is added
        // to each directly.
        const DWORD cb = DspListRecordSize(iList);
        std::vector<BYTE> rec(cb);
        ASSERT_NE(DAMadd(&b.lists.list[iList], rec.data()), nullptr);
    }
    DWORD saved[kDspListCount] = {};
    // The third line, whose text starts at 102; the other lists keep index 0.
    saved[kDspListLines] = 2;

    g_fmt.lineRec = DSPLINE{};
    EXPECT_EQ(EngRelockListSet(b.lists.list, saved), 1);
    EXPECT_EQ(g_fmt.lineRec.textStart, 102u) << "the line list's current record";
    for (UINT iList : kFilled)
        EXPECT_NE(b.lists.list[iList].pCurrent, nullptr) << iList;
    EXPECT_EQ(b.lists.list[kDspListRows].pCurrent, nullptr) << "an empty list is not locked";

    // The cell list has one record, so index 7 does not exist. It fails after the other four lists
    // are locked, which is the case where locks have to be given back.
    saved[kDspListCells] = 7;   // the fifth list that holds records cannot be locked there
    // Cleared first, so that the 102 from the successful call cannot be mistaken for a value
    // loaded by this one.
    g_fmt.lineRec = DSPLINE{};
    EXPECT_EQ(EngRelockListSet(b.lists.list, saved), 0);
    for (UINT iList : kFilled)
        EXPECT_EQ(b.lists.list[iList].pCurrent, nullptr) << iList;
    EXPECT_EQ(g_fmt.lineRec.textStart, 0u);
}

// Markers hold their distance from the end of the text, so growth at the cursor adds to those
// before it: 6 becomes 16, while 2, after the cursor, stays. At distance 4, exactly at the cursor,
// a marker also moves to 14 unless its gravity bit holds it. Normal and frozen mode each look at
// their own bit, and a suspended marker is left alone.
TEST_F(DspServicesTest, ShiftedMarkersMoveWhenTheyLieBeforeThePosition)
{
    MakeTextWith(Ch("abcdefgh"), 4);   // the cursor is 4 bytes from the end
    struct ROW { const char* name; DWORD dist; BYTE flags; bool frozen; DWORD after; };
    const ROW rows[] = {
        {"before the cursor", 6, 0, false, 16},
        {"after the cursor", 2, 0, false, 2},
        {"at it", 4, 0, false, 14},
        {"at it with its gravity bit", 4, kEngMarkFollows, false, 4},
        {"at it, frozen mode ignores the normal bit", 4, kEngMarkFollows, true, 14},
        {"at it with the frozen gravity bit", 4, kEngMarkFollowsFrozen, true, 4},
        {"suspended", 6, kEngMarkSuspended, false, 6},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        const BYTE h = EngMarkSave();
        ENGMARK* m = EngMarkSlot(h);
        m->dwDist = r.dist;
        // Added to the flags the save gave the marker, which must stay set.
        m->bFlags |= r.flags;
        g_eng.pfx.marks.bMode = r.frozen ? kEngMarkModeFrozen : 0;
        EngShiftMarkers(10, EngShiftMarkerCallback);
        EXPECT_EQ(m->dwDist, r.after);
        EngMarkFree(h);
    }
}

// Stepping back goes over skip codes and rests only in front of a 0x88; meeting text or the top of
// the text puts the cursor back where it started. In raw mode the letters do not end the search,
// so it gets past both and stops before the 0x88 at the start. The stop column counts parts, not
// bytes: index 3 in the first row lies after the two-letter part and both codes.
TEST_F(DspServicesTest, BackOverSkipCodesStopsOnlyBefore0x88)
{
    struct ROW { const char* name; std::initializer_list<BYTES> parts; BYTE flag; WORD fmtMode; size_t iStop; };
    const ROW rows[] = {
        {"skip codes, then text: back where it was", {Ch("ab"), B(0x8C), B(0x8C)}, 1, 0, 3},
        {"0x88 among them: before it", {Ch("a"), B(0x88), B(0x8C)}, 1, 0, 1},
        {"no trailing-code flag", {Ch("a"), B(0x88), B(0x8C)}, 0, 0, 3},
        {"the top of the text: back where it was", {B(0x8C), B(0x8C)}, 1, 0, 2},
        {"raw steps answer 0xFFFF and are stepped over", {B(0x88), Ch("a"), Ch("b")}, 1, kFmtModeRaw, 0},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        Make(r.parts, r.parts.size());
        g_fmt.fmtMode = r.fmtMode;
        g_eng.fTrailingCodes = r.flag;
        // The count must be the same on every way out, whether the cursor was put back or left
        // before the 0x88; a marker kept on one of them would use up a slot at each call.
        const BYTE cInUse = g_eng.pfx.marks.cInUse;
        EngBackOverSkipCodes();
        EXPECT_EQ(Cursor(), At(r.parts, r.iStop));
        EXPECT_EQ(g_eng.pfx.marks.cInUse, cInUse) << "the marker is given back";
    }
}

}  // namespace

namespace {

// Page 1 is the one the lookups lean on: its body runs from 1100 to 1900 in the draft view and
// from 1300 to 2100 in the page view, so one position can fall inside the body in one view and
// outside it in the other.
class DspPageLookupTest : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        // Three pages 1000 high in the draft view, 1200 in the page view, each with a body from
        // 100 to 900 below its top.
        for (DWORD i = 0; i < 3; ++i) {
            DSPPAGE p{};
            p.absTopNormal = 1000 * i;
            p.absTopPage = 1200 * i;
            p.pageHeightNormal = 1000;
            p.pageHeightPage = 1200;
            p.bodyOffset = 100;
            p.bodyBottom = 900;
            b.Add(kDspListPages, p);
        }
        g_dsp.pView = &view;
    }
    void TearDown() override
    {
        g_dsp.pView = nullptr;
        EngineTest::TearDown();
    }
    DspListBuilder b;
    VIEWSTATE view{};
};

// The range gives the first and last page it touches, and the position separately gives the page
// whose body holds it. Position 1050 lies above page 1's body at 1100, so no page is found
// although the range still names page 1; page 0, ending at 1000, is not counted for merely
// touching the range. In the page view 2100 is the body's bottom and already outside.
TEST_F(DspPageLookupTest, PagesCoveringARangeAndThePageWhoseBodyHoldsAPosition)
{
    struct ROW { const char* name; WORD mode; LONG pos, top, bottom; DWORD found, first, last; };
    const ROW rows[] = {
        {"inside the second page's body", kVwViewDraft, 1500, 1400, 1600, 1, 1, 1},
        {"a range over three pages", kVwViewDraft, 2500, 500, 2500, 2, 0, 2},
        {"in a page's top margin", kVwViewDraft, 1050, 1000, 1100, kDspSlotEmpty, 1, 1},
        {"below the last page", kVwViewDraft, 3500, 3100, 3200, kDspSlotEmpty, kDspSlotEmpty, kDspSlotEmpty},
        {"the page view's own tops", kVwViewPage, 1500, 1400, 1600, 1, 1, 1},
        {"a draft top is no page-view top", kVwViewPage, 2100, 2000, 2100, kDspSlotEmpty, 1, 1},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        view.wViewMode = r.mode;
        // Started at 0, a valid page index, so the row below the last page proves that the empty
        // value is written to both.
        DWORD iFirst = 0;
        DWORD iLast = 0;
        EXPECT_EQ(DspFindPageAt(&b.lists, r.pos, r.top, r.bottom, &iFirst, &iLast), r.found);
        EXPECT_EQ(iFirst, r.first);
        EXPECT_EQ(iLast, r.last);
    }
}

// In the draft view the page's top comes off: 1250 - 1000 = 250. The page and web views give the
// position back unchanged; taking off the page-view top of 1200 would have shown as 50.
TEST_F(DspPageLookupTest, OnlyTheDraftViewMeasuresFromThePageTop)
{
    const DSPPAGE* pPage = b.At<DSPPAGE>(kDspListPages, 1);
    view.wViewMode = kVwViewDraft;
    EXPECT_EQ(DspPageRelativeY(1250, pPage), 250);
    view.wViewMode = kVwViewPage;
    EXPECT_EQ(DspPageRelativeY(1250, pPage), 1250);
    view.wViewMode = kVwViewWeb;
    EXPECT_EQ(DspPageRelativeY(1250, pPage), 1250);
}

}  // namespace

namespace {

// A notice code sets bit 0x02 beside the 0x01 already there, so the step sees 0x03, and only the
// added bit is cleared afterwards. For any other code the one after the cursor is deleted: with
// the cursor behind the a, that is the b.
TEST_F(DspServicesTest, ABracketsNoticeRunsMarkedAndAnyOtherCodeIsDeleted)
{
    Make({Ch("a"), Ch("bc")}, 1);
    g_eng.bNoticeFlags = 0x01;
    EngSeamCallsClear();
    EXPECT_EQ(EngCodeNotice(0xF1), 0);
    EXPECT_EQ(SeamValues("EngNoticeStep"), std::vector<LONG>{0x03}) << "bit 0x02 is set around the step";
    EXPECT_EQ(g_eng.bNoticeFlags, 0x01) << "and cleared again";
    EXPECT_EQ(Text(), Ch("abc")) << "nothing deleted";

    (void)EngCodeNotice('b');
    EXPECT_EQ(Text(), Ch("ac")) << "the code after the cursor is gone";
    EXPECT_EQ(g_eng.bNoticeFlags, 0x01);
}

}  // namespace
