// textstore_test.cpp: the text store: sizes, block traffic with the front list, the pending
// chain and a file tail, moves, peeks, byte primitives, insertions, copies, failures that must
// leave the text as it was, and a randomised run against a plain byte vector.
#include "engine/texttest.h"

#include "core/charmap.h"
#include "core/qmexception.h"
#include "engine/codes.h"
#include "format/codestep.h"
#include "engine/textdelete.h"
#include "platform/maker/dam/dam.h"
#include "platform/maker/wds/wds.h"
#include "platform/win/heap.h"

#include <algorithm>
#include <random>

namespace {

class TextStore : public TextTest {};

// A variable-length code without a packet list, from the code writer.
BYTES VarCode(BYTE bGroup, BYTE bSub, const BYTES& data, BYTE bFlags = 0)
{
    VARCODEDEF def{bGroup, bSub, bFlags};
    def.pData = data.data();
    def.cbData = UINT(data.size());
    return EngVarCodeMake(def);
}

TEST_F(TextStore, BufferSizeIsAtLeastFourBlocks)
{
    struct ROW {
        const char* name;
        DWORD cbAsk, cbBlockAsk, cbBuffer, cbBlock;
    } rows[] = {
        {"work text, default block", 6144, 0, 16384, 4096},
        {"new document", 32768, 8192, 32768, 8192},
        {"sub-document", 8192, 2048, 8192, 2048},
        {"between three and four blocks", 12288, 4096, 16384, 4096},
        {"more than asked blocks need", 40000, 2048, 40000, 2048},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        TEXTBUF* t = MakeText(row.cbAsk, row.cbBlockAsk);
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(DWORD(t->pBufEnd - t->pBufStart), row.cbBuffer);
        EXPECT_EQ(t->cbBlock, row.cbBlock);
        EXPECT_EQ(t->pGapStart, t->pBufStart);
        EXPECT_EQ(t->pGapEnd, t->pBufEnd);
        EXPECT_EQ(t->bFlags, 0);
        EXPECT_EQ(Broken(t), "");
    }
    PlatHeapFailAt(EngHeap(), 1);
    EXPECT_EQ(EngAllocTextBlock(8192, 2048), nullptr);
}

TEST_F(TextStore, AnEmptyTextAnswersTheEndEverywhere)
{
    MakeText(8192, 2048);
    g_eng.bAtEnd = 0;
    EXPECT_EQ(EngCodePeek(), 0);
    EXPECT_EQ(g_eng.bAtEnd, 1);
    EXPECT_EQ(EngTextRefill(), 1);
    EXPECT_EQ(EngTextRefillBack(), 1);
    EXPECT_EQ(EngTextStepBackRaw(), 0);
    EXPECT_EQ(EngCodePeekBack(), 0);
    EXPECT_EQ(EngTextGetByte(), 0);
    EXPECT_EQ(EngTextGetWordBack(), 0);
    EXPECT_EQ(EngTextMoveForward(1), 1);
    EXPECT_EQ(EngTextMoveBack(1), 1);
    EXPECT_EQ(EngLoadNextTextBlock(), kEngLoadNoFile);
    EXPECT_EQ(EngTextLength(), 0u);
}

TEST_F(TextStore, OpeningTheGapTakesABlockFromTheLargerSide)
{
    // 6,000 bytes before the cursor, 2,192 after: the gap is closed.
    const BYTES text = Pattern(8192);
    TEXTBUF* t = MakeTextWith(text, 8192);
    ASSERT_EQ(t->front.cRecords, 0u);
    EngTextMoveBack(2192);
    ASSERT_EQ(t->pGapStart, t->pGapEnd);
    EngInsertByte('x');
    EXPECT_EQ(t->front.cRecords, 1u);   // the first block went to the front list
    EXPECT_EQ(t->pPendHead, nullptr);
    EXPECT_EQ(EngTextCursorOffset(), 6000u);
    BYTES want = text;
    want.insert(want.begin() + 6000, 'x');
    EXPECT_EQ(Text(), want);

    // The after-gap side larger: its last block goes to the pending chain.
    MakeTextWith(text, 8192);
    EngTextMoveBack(6000);
    EngTextPutByte('y');
    EXPECT_EQ(m_pText->front.cRecords, 0u);
    EXPECT_EQ(m_pText->cBlocksAfter, 1u);
    EXPECT_EQ(EngTextCursorOffset(), 2193u);
    EXPECT_EQ(Broken(m_pText), "");
}

TEST_F(TextStore, AFileTailIsReadBlockByBlockIntoThePendingChain)
{
    const BYTES file = Pattern(4 + 3 * 2048, 5);   // a 4-byte header, then three blocks
    MakeTextWith(Pattern(100), 100);
    WFILE* pFile = MakeFile(file);
    EngTextAttachFile(pFile, 3);
    EXPECT_EQ(m_pText->dwFileOffset, 4u);
    EXPECT_EQ(m_pText->cBlocksAfter, 3u);
    BYTES want = Pattern(100);
    want.insert(want.end(), file.begin() + 4, file.end());
    EXPECT_EQ(Text(), want);

    // A block that cannot be allocated or read leaves the chain and offsets as they were.
    PlatHeapFailAt(EngHeap(), 1);
    EXPECT_EQ(EngLoadNextTextBlock(), 1);
    EXPECT_EQ(m_pText->pPendHead, nullptr);
    EXPECT_EQ(m_pText->dwFileOffset, 4u);

    EXPECT_EQ(EngLoadNextTextBlock(), 0);
    EXPECT_EQ(EngLoadNextTextBlock(), 0);
    EXPECT_EQ(m_pText->cBlocksAfter, 3u);   // blocks only moved from the file to the chain
    EXPECT_EQ(EngLoadNextTextBlock(), kEngLoadConsumed);
    EXPECT_EQ(m_pText->pFile, nullptr);
    EXPECT_EQ(EngLoadNextTextBlock(), kEngLoadNoFile);
    EXPECT_EQ(Text(), want);
    EXPECT_EQ(Broken(m_pText), "");

    // Dropping the tail frees the chain and leaves the window's text.
    EngTextDiscardTail();
    EXPECT_EQ(m_pText->pPendHead, nullptr);
    EXPECT_EQ(m_pText->cBlocksAfter, 0u);
    EXPECT_EQ(Text(), Pattern(100));
    EXPECT_EQ(EngTextRefill(), 1);
}

TEST_F(TextStore, PendingBlocksAreFoundThroughTheCacheAndReadOnDemand)
{
    const BYTES file = Pattern(3 * 2048, 9);
    MakeTextWith(Pattern(10), 10);
    EngTextAttachFile(MakeFile(file), 3);
    BYTE* pData = nullptr;
    EXPECT_NE(EngTextPendingBlock(2, &pData), nullptr);   // reads blocks 0, 1 and 2
    EXPECT_EQ(BYTES(pData, pData + 2048), BYTES(file.begin() + 4096, file.end()));
    EXPECT_EQ(m_pText->iPendCached, 2u);
    EXPECT_NE(EngTextPendingBlock(1, &pData), nullptr);   // behind the cache: from the head
    EXPECT_EQ(BYTES(pData, pData + 2048), BYTES(file.begin() + 2048, file.begin() + 4096));
    EXPECT_EQ(EngTextPendingBlock(3, &pData), nullptr);   // no such block
    EXPECT_EQ(pData, nullptr);
    EXPECT_EQ(Broken(m_pText), "");

    // A short read gives null and leaves the chain as it was.
    MakeTextWith(Pattern(10), 10);
    WFILE* pShort = MakeFile(Pattern(2 * 2048));
    EngTextAttachFile(pShort, 2);
    EXPECT_EQ(EngLoadNextTextBlock(), 0);
    m_pText->dwFileOffset = 3000;   // the next read runs past the end of the file
    EXPECT_EQ(EngTextPendingBlock(1, &pData), nullptr);
    EXPECT_EQ(m_pText->pPendHead, m_pText->pPendTail);
    EXPECT_EQ(m_pText->dwFileOffset, 3000u);
}

TEST_F(TextStore, RawMovesCarryBytesAcrossBlocksAndReportTheEnds)
{
    const BYTES text = Pattern(20000);
    MakeTextWith(text, 20000);
    EngTextMoveBackLong(20000);
    EXPECT_EQ(EngTextCursorOffset(), 0u);
    EXPECT_EQ(m_pText->front.cRecords, 0u);
    EXPECT_EQ(EngTextMoveForward(12345), 0);
    EXPECT_EQ(g_eng.bAtEnd, 0);
    EXPECT_EQ(EngTextCursorOffset(), 12345u);
    EXPECT_EQ(EngTextMoveForward(10000), 1);   // the text ends after 7,655
    EXPECT_EQ(g_eng.bAtEnd, 1);
    EXPECT_EQ(EngTextCursorOffset(), 20000u);
    EXPECT_EQ(EngTextMoveBack(0x10005), 0);    // a 16-bit count: 5
    EXPECT_EQ(EngTextCursorOffset(), 19995u);
    EngTextMoveBackLong(-4);
    EXPECT_EQ(EngTextCursorOffset(), 19995u);
    EngTextMoveBackLong(70000);                // past the top: stops there
    EXPECT_EQ(EngTextCursorOffset(), 0u);
    EXPECT_EQ(EngTextMoveForwardLong(0), 0);
    EXPECT_EQ(EngTextMoveForwardLong(19999), 0);
    EXPECT_EQ(EngTextMoveForwardLong(70000), 1);
    EXPECT_EQ(Text(), text);
    EXPECT_EQ(Broken(m_pText), "");

    // Making bytes present on either side.
    EngTextMoveBackLong(10000);
    EXPECT_EQ(EngTextEnsure(5000), 0);
    EXPECT_GE(DWORD(m_pText->pBufEnd - m_pText->pGapEnd), 5000u);
    EXPECT_EQ(FmtEnsureBytesAhead(5000), 0);
    EXPECT_GE(DWORD(m_pText->pGapStart - m_pText->pBufStart), 5000u);
    EXPECT_EQ(EngTextEnsure(10001), 1);
    EngTextMoveBackLong(19999);
    EXPECT_EQ(FmtEnsureBytesAhead(2), 1);
    EXPECT_EQ(g_eng.bAtEnd, 1);
    EXPECT_EQ(Text(), text);
}

TEST_F(TextStore, CommitAllEmptiesTheFrontListAndResetsTheRunningState)
{
    const BYTES text = Pattern(15000);
    MakeTextWith(text, 12000);
    ASSERT_GT(m_pText->front.cRecords, 0u);
    g_eng.alRunPos[2] = 77;
    g_eng.lRunLine = 9;
    g_fmt.lineWidth = 300;
    g_fmt.docCharCount = 42;
    g_fmt.lineChars = 5;
    EngTextCommitAll();
    EXPECT_EQ(m_pText->front.cRecords, 0u);
    EXPECT_EQ(EngTextCursorOffset(), 0u);
    EXPECT_NE(g_eng.doc.bFmtFlags & kEngFmtMovedRaw, 0);
    EXPECT_EQ(g_fmt.lineWidth, 0);
    EXPECT_EQ(g_fmt.docCharCount, 0u);
    EXPECT_EQ(g_fmt.lineChars, 0);
    EXPECT_EQ(g_eng.alRunPos[2], 0);
    EXPECT_EQ(g_eng.lRunLine, 1);
    EXPECT_EQ(Text(), text);
    EXPECT_EQ(Broken(m_pText), "");

    // At the top already: nothing moves, so the flag stays clear.
    g_eng.doc.bFmtFlags = 0;
    EngTextCommitAll();
    EXPECT_EQ(g_eng.doc.bFmtFlags, 0);
}

TEST_F(TextStore, PeeksAndDecodeReadCodesOnBothSidesWithoutChangingAnything)
{
    // A variable-length code whose first 3 bytes end a 2,048-byte block, with data, after text.
    // Blocks after the window end at multiples of 2,048 from the end of the text, so with a
    // text of six blocks the code straddles a block edge.
    BYTES text = Pattern(2045);
    const BYTES code = VarCode(0xD4, 0x5F, {1, 2, 3, 4});
    text.insert(text.end(), code.begin(), code.end());
    text.insert(text.end(), {0xF2, 0x45, 0xF2, 0xFF, 'a'});
    const BYTES rest = Pattern(6 * 2048 - text.size());
    text.insert(text.end(), rest.begin(), rest.end());
    MakeTextWith(text, DWORD(text.size()));
    EngTextCommitAll();
    EngTextMoveForward(2045);
    // Push the code's tail out of the window, so that decoding has to load it.
    while (EngTextFlushBack() == 0) {
    }
    ASSERT_EQ(m_pText->pBufEnd - m_pText->pGapEnd, 3);

    g_eng.bAtEnd = 1;
    EXPECT_EQ(EngCodePeek(), 0x5FD4);
    EXPECT_EQ(g_eng.bAtEnd, 0);
    BYTE bCode = 0, bSub = 0;
    DWORD cb = 0;
    BYTE *pData = nullptr, *pContent = nullptr;
    ASSERT_EQ(EngCodeDecode(&bCode, &bSub, &cb, &pData, &pContent), 0);
    EXPECT_EQ(bCode, 0xD4);
    EXPECT_EQ(bSub, 0x5F);
    EXPECT_EQ(cb, 14u);
    EXPECT_GE(m_pText->pBufEnd - m_pText->pGapEnd, 14);   // the whole code lies after the gap
    EXPECT_EQ(pData, m_pText->pGapEnd + 4);
    EXPECT_EQ(pContent, m_pText->pGapEnd + 7);
    EXPECT_EQ(pContent[0], 1);

    // Backwards over the code: the peek steps back and comes forward again.
    EngTextMoveForward(14);
    const DWORD dwAt = EngTextCursorOffset();
    EXPECT_EQ(EngCodePeekBack(), 0x5FD4);
    EXPECT_EQ(EngTextCursorOffset(), dwAt);
    EXPECT_EQ(EngTextStepBackRaw(), 14);
    EXPECT_EQ(EngTextCursorOffset(), dwAt - 14);
    EngTextMoveForward(14);

    struct ROW {
        const char* name;
        BYTE bCode, bSub;
        DWORD cb;
        int nData;   // data pointer - code, -1 for null
    } rows[] = {
        {"attribute on", 0xF2, 0x45, 3, 1},
        {"one-byte fixed code", 0xFF, 0, 1, 1},
        {"character", 'a', 0, 1, 0},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        ASSERT_EQ(EngCodeDecode(&bCode, &bSub, &cb, &pData, &pContent), 0);
        EXPECT_EQ(bCode, row.bCode);
        EXPECT_EQ(bSub, row.bSub);
        EXPECT_EQ(cb, row.cb);
        EXPECT_EQ(pData - m_pText->pGapEnd, row.nData);
        // The interpreter answers an attribute code's word with its six attribute bits.
        const WORD wMask = row.bCode == kCodeAttrOn ? kCodeAttrWordMask : 0xFFFF;
        EXPECT_EQ(FmtCodeAdvance(), WORD(row.bCode | row.bSub << 8) & wMask);
    }
    EXPECT_EQ(EngCodePeekBack(), 'a');
    EngTextStepBackRaw();
    EXPECT_EQ(EngCodePeekBack(), 0xFF);
    EXPECT_EQ(EngTextStepBackRaw(), 1);
    EXPECT_EQ(EngCodePeekBack(), 0x45F2);
    EXPECT_EQ(EngTextStepBackRaw(), 3);
    EXPECT_EQ(Text(), text);
}

TEST_F(TextStore, SubCode8DIsFoundOnlyAmongTheSubCodesOfABreakCode)
{
    struct ROW {
        const char* name;
        BYTES code;
        int nWant;
    } rows[] = {
        {"a sub-code 0x8D after an empty sub-code", VarCode(kGroupBreak, 3, {0, 0, 0x00, 0x8D}), 1},
        {"0x8D inside the length-counted block", VarCode(kGroupBreak, 3, {2, 0, 0x8D, 0x8D, 0x00}), 0},
        {"another group", VarCode(kGroupFormat, 3, {0, 0, 0x8D}), 0},
        {"a character", {'a'}, 0},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        BYTES text = Pattern(3000);
        text.insert(text.begin() + 1000, row.code.begin(), row.code.end());
        MakeTextWith(text, 1000);
        EXPECT_EQ(EngVarCodeHasSubcode8D(), row.nWant);
        EXPECT_EQ(EngTextCursorOffset(), 1000u);
    }
    MakeText(8192, 2048);
    EXPECT_EQ(EngVarCodeHasSubcode8D(), 0);
}

TEST_F(TextStore, TheOneByteCodeAtTheEndIsReadAlone)
{
    MakeTextWith({'a', 0xFF}, 1);
    EXPECT_EQ(EngCodePeek(), 0xFF);
    BYTE bCode = 0, bSub = 9;
    DWORD cb = 0;
    BYTE *pData = nullptr, *pContent = nullptr;
    ASSERT_EQ(EngCodeDecode(&bCode, &bSub, &cb, &pData, &pContent), 0);
    EXPECT_EQ(bSub, 0);
    EXPECT_EQ(cb, 1u);
    EXPECT_EQ(pContent, m_pText->pBufEnd);   // behind the code, never read
}

TEST_F(TextStore, ADoubleByteMapStepsOverCharactersWhole)
{
    CHARMAP* pMap = SysCharMapNewDefault();
    ASSERT_NE(pMap, nullptr);
    pMap->bKind = kCharMapKindJapanese;
    pMap->wWidth = 2;
    g_eng.pfx.context.pCharMap = pMap;
    MakeTextWith({0x30, 0x21, 0x80, 0x31, 0x22}, 5);
    EXPECT_EQ(EngTextStepBackRaw(), 2);
    EXPECT_EQ(EngTextStepBackRaw(), 1);
    EXPECT_EQ(EngTextStepBackRaw(), 2);
    EXPECT_EQ(EngTextStepBackRaw(), 0);
    g_eng.pfx.context.pCharMap = nullptr;
    SysCharMapFree(pMap);
}

TEST_F(TextStore, BytePrimitivesTakeAndPutAtTheGap)
{
    MakeTextWith({1, 2, 3, 4, 5, 6}, 3);
    const BYTE hMark = EngMarkSave();
    const DWORD dwMark = EngMarkSlot(hMark)->dwDist;
    EXPECT_EQ(EngTextGetByte(), 4);
    EXPECT_EQ(EngTextGetWord(), 0x0605);
    EXPECT_EQ(EngTextGetWord(), 0);   // nothing after the gap
    EXPECT_EQ(g_eng.bAtEnd, 1);
    EXPECT_EQ(EngTextPeekWordBack(), 0x0302);
    EXPECT_EQ(EngTextGetByteBack(), 3);
    EXPECT_EQ(EngTextGetWordBack(), 0x0201);
    EXPECT_EQ(EngTextGetByteBack(), 0);
    EXPECT_EQ(g_eng.bAtEnd, 1);
    EngTextPutByte(0x10);
    EngTextPutWord(0x1211);
    EngTextPutByteAfter(0x20);
    EngTextPutWordAfter(0x2221);
    EXPECT_EQ(Text(), (BYTES{0x10, 0x11, 0x12, 0x21, 0x22, 0x20}));
    EXPECT_EQ(EngMarkSlot(hMark)->dwDist, dwMark);   // the primitives leave markers alone
    EXPECT_EQ(EngDeleteByte(), 0x21);
    EXPECT_EQ(Text(), (BYTES{0x10, 0x11, 0x12, 0x22, 0x20}));
    EXPECT_EQ(EngMarkSlot(hMark)->dwDist, 2u);        // the deletion did move it to the cursor
}

TEST_F(TextStore, InsertBytesLeavesTheCursorBeforeTheText)
{
    const BYTES text = Pattern(300);
    const BYTES ins = Pattern(5000, 3);
    MakeTextWith(text, 100);
    EngInsertBytes(ins.data(), 4000, 1000);
    EXPECT_EQ(EngTextCursorOffset(), 100u);
    BYTES want = text;
    want.insert(want.begin() + 100, ins.begin() + 1000, ins.end());
    EXPECT_EQ(Text(), want);
    EXPECT_EQ(Broken(m_pText), "");
}

// A count past 64 KB goes in whole with the cursor before it; when room runs out at any of the
// allocations on the way, the exception comes with the text and the marker as they were.
TEST_F(TextStore, LongInsertionsGoInWholeOrNotAtAll)
{
    const BYTES text = Pattern(3000);
    const BYTES ins = Pattern(140000, 7);
    BYTES want = text;
    want.insert(want.begin() + 100, ins.begin(), ins.end());
    bool bFailed = false, bDone = false;
    for (unsigned nth = 1; nth <= 400 && !bDone; ++nth) {
        SCOPED_TRACE(nth);
        MakeTextWith(text, 100);
        const BYTE hMark = EngMarkSave();
        PlatHeapFailAt(EngHeap(), nth);
        try {
            EngInsertBytesLong(ins.data(), DWORD(ins.size()));
            bDone = true;
        } catch (const CQuillmarkException&) {
            bFailed = true;
        }
        PlatHeapFailReset();
        EXPECT_EQ(Text(), bDone ? want : text);
        EXPECT_EQ(EngTextCursorOffset(), 100u);
        if (!bDone) {
            EXPECT_EQ(EngMarkCompare(hMark), 2) << "the marker stays at the cursor";
        }
        EXPECT_EQ(Broken(m_pText), "");
        EngMarkFree(hMark);
    }
    EXPECT_TRUE(bFailed) << "some allocation on the way failed";
    EXPECT_TRUE(bDone) << "the insertion went in once the allocations were allowed";
}

TEST_F(TextStore, InsertionsThatFindNoRoomChangeNothing)
{
    // The window is all text, most of it after the cursor: opening the gap needs a pending node
    // from the engine heap, which refuses, and the 100 bytes before the cursor are no block.
    const BYTES text = Pattern(8192);
    MakeTextWith(text, 100);
    ASSERT_EQ(m_pText->pGapStart, m_pText->pGapEnd);
    const BYTE hMark = EngMarkSave();
    struct ROW {
        const char* name;
        void (*pfn)();
    } rows[] = {
        {"EngInsertByte", [] { EngInsertByte(1); }},
        {"EngInsertWord", [] { (void)EngInsertWord(1); }},
        {"EngPutCodeWord", [] { EngPutCodeWord(1); }},
        {"EngTextPutByte", [] { EngTextPutByte(1); }},
        {"EngTextPutWordAfter", [] { EngTextPutWordAfter(1); }},
        {"EngInsertBytes", [] {
             const BYTE ab[3] = {1, 2, 3};
             EngInsertBytes(ab, 3, 0);
         }},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        PlatHeapFailAt(EngHeap(), 1);
        EXPECT_THROW(row.pfn(), CQuillmarkException);
        PlatHeapFailReset();
        EXPECT_EQ(Text(), text);
        EXPECT_EQ(EngMarkCompare(hMark), 2);
        EXPECT_EQ(EngMarkSlot(hMark)->dwDist, 8092u);
        EXPECT_EQ(Broken(m_pText), "");
    }
    PlatHeapFailAt(EngHeap(), 1);
    EXPECT_EQ(EngReserveBytes(1), 1);
    PlatHeapFailAt(EngHeap(), 1);
    EXPECT_EQ(EngMarksShiftForInsert(1), 1);
    PlatHeapFailReset();
    EXPECT_EQ(EngMarkSlot(hMark)->dwDist, 8092u);
}

TEST_F(TextStore, RefillsThatFailThrowAndLeaveTheText)
{
    // Forward: nothing after the gap, and the next block lies in a file that is too short.
    const BYTES start = Pattern(100);
    MakeTextWith(start, 100);
    EngTextAttachFile(MakeFile(Pattern(2048, 4)), 1);
    m_pText->dwFileOffset = 1000;   // a read from here is short
    EXPECT_THROW(EngTextRefill(), CQuillmarkException);
    EXPECT_EQ(EngTextCursorOffset(), 100u);
    EXPECT_EQ(m_pText->cBlocksAfter, 1u);
    EXPECT_EQ(BYTES(m_pText->pBufStart, m_pText->pGapStart), start);
    EXPECT_EQ(m_pText->pGapEnd, m_pText->pBufEnd);
    EXPECT_EQ(Broken(m_pText), "");

    // Backward: the window is all text after the cursor, so a block must go to the pending
    // chain first, and the engine heap refuses its node.
    const BYTES text = Pattern(10240);
    MakeTextWith(text, 10240);
    ASSERT_EQ(m_pText->front.cRecords, 1u);
    ASSERT_EQ(EngTextMoveBack(8192), 0);
    ASSERT_EQ(m_pText->pGapStart, m_pText->pBufStart);
    ASSERT_EQ(m_pText->pGapEnd, m_pText->pGapStart);
    PlatHeapFailAt(EngHeap(), 1);
    EXPECT_THROW(EngTextRefillBack(), CQuillmarkException);
    PlatHeapFailReset();
    EXPECT_EQ(Text(), text);
    EXPECT_EQ(EngTextCursorOffset(), 2048u);
    EXPECT_EQ(Broken(m_pText), "");

    // Forward again: the flush that makes room is refused by block memory.
    MakeTextWith(Pattern(8192), 8192);
    EngTextAttachFile(MakeFile(Pattern(2048, 6)), 1);
    const BYTES whole = Text();
    PlatHeapFailAt(DamHeap(), 1);
    EXPECT_THROW(EngTextRefill(), CQuillmarkException);
    PlatHeapFailReset();
    EXPECT_EQ(Text(), whole);
    EXPECT_EQ(EngTextCursorOffset(), 8192u);
    EXPECT_EQ(EngTextRefill(), 0);
    EXPECT_EQ(Text(), whole);
}

TEST_F(TextStore, PacketTextGoesInWholeOrNotAtAll)
{
    PFXAREA* pArea = newPrefixArea();
    ASSERT_NE(pArea, nullptr);
    const BYTES body = Pattern(9000, 2);
    auto fPacket = [&](BYTE bFlags, const BYTES& header) {
        const DWORD id = newPrefix(pArea, 40, bFlags, 0);
        writePrefixData(pArea, id, 0, header.data(), LONG(header.size()));
        writePrefixData(pArea, id, LONG(header.size()), body.data(), LONG(body.size()));
        return id;
    };
    auto fLe32 = [](DWORD v) { return BYTES{BYTE(v), BYTE(v >> 8), BYTE(v >> 16), BYTE(v >> 24)}; };
    auto fHeader = [&](BYTES lead, WORD cPieces, DWORD dwStart, const std::vector<DWORD>& lengths) {
        lead.insert(lead.end(), {BYTE(cPieces), BYTE(cPieces >> 8)});
        const BYTES s = fLe32(dwStart);
        lead.insert(lead.end(), s.begin(), s.end());
        for (DWORD cb : lengths) {
            const BYTES l = fLe32(cb);
            lead.insert(lead.end(), l.begin(), l.end());
        }
        return lead;
    };

    const BYTES text = Pattern(50);
    MakeTextWith(text, 20);
    const BYTE hAt = EngMarkSave();   // at the cursor: stays before the new text
    EngTextMoveBack(10);
    const BYTE hBefore = EngMarkSave();
    EngTextMoveForward(10);
    const DWORD dwBefore = EngMarkSlot(hBefore)->dwDist;
    const DWORD dwAt = EngMarkSlot(hAt)->dwDist;

    struct ROW {
        const char* name;
        DWORD id;
        int nWant;
    } rows[] = {
        {"one piece", fPacket(0x02, fHeader({}, 1, 10, {9000})), 1},
        {"child list and two pieces", fPacket(0x03, fHeader({2, 0, 7, 0, 8, 0}, 2, 20, {4000, 5000})), 1},
        {"text start past the packet", fPacket(0x02, fHeader({}, 1, 20000, {5})), 0},
        {"length past the packet", fPacket(0x02, fHeader({}, 1, 10, {9001})), 0},
        {"lengths cannot be read", fPacket(0x02, fHeader({}, 0x7000, 10, {9000})), 0},
        {"child list longer than the packet", fPacket(0x03, fHeader({0xFF, 0x7F}, 1, 10, {9000})), 0},
        {"missing packet", 999, 0},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        g_eng.doc.bFmtFlags = 0;
        ASSERT_EQ(EngInsertPacketText(pArea, row.id), row.nWant);
        BYTES want = text;
        if (row.nWant == 1)
            want.insert(want.begin() + 20, body.begin(), body.end());
        EXPECT_EQ(Text(), want);
        EXPECT_EQ(EngTextCursorOffset(), 20u);
        EXPECT_EQ(EngMarkSlot(hAt)->dwDist, dwAt + (row.nWant == 1 ? 9000 : 0));
        EXPECT_EQ(EngMarkSlot(hBefore)->dwDist, dwBefore + (row.nWant == 1 ? 9000 : 0));
        EXPECT_EQ(g_eng.doc.bFmtFlags & kEngFmtReformat, row.nWant == 1 ? kEngFmtReformat : 0);
        if (row.nWant == 1)
            EngDeleteBytes(9000);
    }
    freePrefixArea(pArea);
}

TEST_F(TextStore, AFileTailGoesInOrComesOutAgain)
{
    const BYTES file = Pattern(20000, 8);
    WFILE* pFile = MakeFile(file);
    const BYTES text = Pattern(30);
    MakeTextWith(text, 10);
    const BYTE hMark = EngMarkSave();
    ASSERT_EQ(EngInsertFileTail(pFile, 15000), 0);
    BYTES want = text;
    want.insert(want.begin() + 10, file.begin() + 5000, file.end());
    EXPECT_EQ(Text(), want);
    EXPECT_EQ(EngTextCursorOffset(), 10u);
    EXPECT_EQ(EngMarkCompare(hMark), 2);
    EXPECT_EQ(EngInsertFileTail(pFile, 20001), kWioErrBadArg);
    EXPECT_EQ(Text(), want);
}

// A read-only file whose reads below lFailBelow fall short, with an error or without one.
struct FLAKYFILE {
    BYTES data;
    LONG lFailBelow;
    bool bError;
};

LONG FlakyRead(WFILE* pFile, void* pBuffer, DWORD cb)
{
    const auto* p = static_cast<const FLAKYFILE*>(pFile->pStreamData);
    if (pFile->lPos < p->lFailBelow) {
        if (p->bError) {
            commonerr = kWioErrIo;
            return -1;
        }
        cb /= 2;
    }
    const DWORD cbGive = std::min<DWORD>(cb, DWORD(p->data.size()) - DWORD(pFile->lPos));
    std::memcpy(pBuffer, p->data.data() + pFile->lPos, cbGive);
    return LONG(cbGive);
}
LONG FlakySize(WFILE* pFile)
{
    return LONG(static_cast<const FLAKYFILE*>(pFile->pStreamData)->data.size());
}
void FlakyClose(WFILE* pFile)
{
    delete static_cast<FLAKYFILE*>(pFile->pStreamData);
}
const WIOSTREAM kFlakyStream = {FlakyRead, nullptr, FlakySize, FlakyClose};

TEST_F(TextStore, AFileTailThatCannotBeReadComesOut)
{
    // Pieces go in from the end of the file backwards: the first (the free gap, 8,162 bytes)
    // reads, the next one starts below 10,000 and falls short.
    const BYTES file = Pattern(20000, 8);
    struct ROW {
        const char* name;
        bool bError;
        int nWant;
        DWORD cbKept;   // bytes of the file's end that stay inserted
    } rows[] = {
        {"an error takes out what arrived before it", true, kWioErrIo, 0},
        {"a short read without an error takes out its own piece", false, 0, 8162},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        WFILE* pFile = WioStreamOpen(&kFlakyStream, new FLAKYFILE{file, 10000, row.bError}, kWioRead);
        ASSERT_NE(pFile, nullptr);
        m_files.push_back(pFile);
        const BYTES text = Pattern(30);
        MakeTextWith(text, 10);
        const BYTE hMark = EngMarkSave();
        const DWORD dwMark = EngMarkSlot(hMark)->dwDist;
        EXPECT_EQ(EngInsertFileTail(pFile, 15000), row.nWant);
        BYTES want = text;
        want.insert(want.begin() + 10, file.end() - row.cbKept, file.end());
        EXPECT_EQ(Text(), want);
        EXPECT_EQ(EngTextCursorOffset(), 10u);
        EXPECT_EQ(EngMarkSlot(hMark)->dwDist, dwMark + row.cbKept);
        EngMarkFree(hMark);
    }
}

TEST_F(TextStore, CopiesOfTextBeforeTheCursor)
{
    const BYTES text = Pattern(12000);
    MakeTextWith(text, 11000);
    ASSERT_GE(m_pText->front.cRecords, 2u);
    BYTES out(5000, 0);
    BYTE* pDest = out.data();
    DWORD cCount = 3000;
    EXPECT_EQ(EngTextCopyFrontBlocks(&pDest, 1000, &cCount, m_pText->front.cRecords), 3000u);
    EXPECT_EQ(cCount, 0u);
    EXPECT_EQ(pDest, out.data() + 3000);
    EXPECT_EQ(BYTES(out.begin(), out.begin() + 3000), BYTES(text.begin() + 1000, text.begin() + 4000));

    // Across the front list into the window, and cut at the cursor.
    const DWORD dwFront = m_pText->front.cRecords * 2048;
    cCount = 5000;
    EngTextCopyBefore(out.data(), dwFront - 100, &cCount);
    const DWORD cWant = std::min<DWORD>(5000, 11000 - (dwFront - 100));
    EXPECT_EQ(cCount, cWant);
    EXPECT_EQ(BYTES(out.begin(), out.begin() + cWant), BYTES(text.begin() + dwFront - 100, text.begin() + dwFront - 100 + cWant));
}

TEST_F(TextStore, AMovedRecordIsRebased)
{
    const BYTES text = Pattern(9000);
    MakeTextWith(text, 5000);
    const size_t cb = sizeof(TEXTBUF) + size_t(m_pText->pBufEnd - m_pText->pBufStart);
    auto* pMoved = static_cast<TEXTBUF*>(HeapAlloc(EngHeap(), 0, cb));
    ASSERT_NE(pMoved, nullptr);
    std::memcpy(pMoved, m_pText, cb);
    HeapFree(EngHeap(), 0, m_pText);   // moved, not duplicated: the old place is gone
    m_pText = pMoved;
    EngTextBufSetCurrent(pMoved);
    EXPECT_EQ(Broken(pMoved), "");
    EXPECT_EQ(EngTextCursorOffset(), 5000u);
    EXPECT_EQ(Text(), text);
    EngTextMoveBackLong(5000);
    EngInsertByte('q');
    EXPECT_EQ(Text()[0], 'q');
    EngTextBufSetCurrent(nullptr);
    EXPECT_EQ(g_eng.pText, nullptr);
}

// Random insertions, deletions, raw moves and refills against a plain byte vector, with a file
// tail to read and four markers to follow, checked after every step.
TEST_F(TextStore, RandomEditsMatchAPlainVector)
{
    std::mt19937 rng(20261214);
    auto fRand = [&](DWORD n) { return DWORD(rng() % n); };
    BYTES model = Pattern(3000, 11);
    const BYTES tail = Pattern(6 * 2048, 12);
    MakeTextWith(model, 1500);
    EngTextAttachFile(MakeFile(tail), 6);
    model.insert(model.end(), tail.begin(), tail.end());
    DWORD dwCursor = 1500;

    struct MARK {
        BYTE h;
        DWORD dwOffset;
        bool bGravity;
    };
    std::vector<MARK> marks;
    for (int i = 0; i < 4; ++i) {
        EngTextMoveForward(300);
        dwCursor += 300;
        const bool bGravity = (i & 1) != 0;
        marks.push_back({bGravity ? EngMarkSaveBefore() : EngMarkSave(), dwCursor, bGravity});
    }

    for (int nStep = 0; nStep < 1200; ++nStep) {
        const DWORD nOp = fRand(8);
        const DWORD cbText = DWORD(model.size());
        if (nOp == 0) {
            const BYTES ins = Pattern(1 + fRand(5000), nStep);
            EngInsertBytes(ins.data(), DWORD(ins.size()), 0);
            model.insert(model.begin() + dwCursor, ins.begin(), ins.end());
            for (MARK& m : marks)
                if (m.dwOffset > dwCursor || (m.dwOffset == dwCursor && m.bGravity))
                    m.dwOffset += DWORD(ins.size());
        } else if (nOp == 1) {
            const DWORD n = std::min(fRand(4000), cbText - dwCursor);
            EngDeleteBytes(n);
            model.erase(model.begin() + dwCursor, model.begin() + dwCursor + n);
            for (MARK& m : marks)
                m.dwOffset = m.dwOffset > dwCursor + n ? m.dwOffset - n : std::min(m.dwOffset, dwCursor);
        } else if (nOp == 2) {
            const DWORD n = std::min(fRand(4000), dwCursor);
            EXPECT_EQ(EngRemoveBytesBefore(n), n);
            model.erase(model.begin() + dwCursor - n, model.begin() + dwCursor);
            for (MARK& m : marks)
                m.dwOffset = m.dwOffset >= dwCursor ? m.dwOffset - n : std::min(m.dwOffset, dwCursor - n);
            dwCursor -= n;
        } else if (nOp == 3) {
            const DWORD n = fRand(9000);
            const int nWant = n > cbText - dwCursor ? 1 : 0;
            EXPECT_EQ(EngTextMoveForward(n), nWant);
            dwCursor = std::min(dwCursor + n, cbText);
        } else if (nOp == 4) {
            const DWORD n = fRand(9000);
            EngTextMoveBackLong(LONG(n));
            dwCursor = n > dwCursor ? 0 : dwCursor - n;
        } else if (nOp == 5) {
            if (fRand(2) == 0)
                (void)EngTextRefill();
            else
                (void)EngTextRefillBack();
        } else if (nOp == 6) {
            BYTE* pData = nullptr;
            const DWORD iBlock = fRand(3);
            const DWORD dwAt = EngTextCursorOffset() + DWORD(m_pText->pBufEnd - m_pText->pGapEnd) + iBlock * 2048;
            if (EngTextPendingBlock(iBlock, &pData) != nullptr) {
                EXPECT_EQ(BYTES(pData, pData + 2048), BYTES(model.begin() + dwAt, model.begin() + dwAt + 2048));
            }
        } else {
            const DWORD i = fRand(DWORD(marks.size()));
            EngMarkSeek(marks[i].h);
            dwCursor = marks[i].dwOffset;
        }
        const std::string broken = Broken(m_pText);
        ASSERT_EQ(broken, "") << "step " << nStep << " op " << nOp;
        ASSERT_EQ(EngTextCursorOffset(), dwCursor) << "step " << nStep << " op " << nOp;
        ASSERT_EQ(EngTextLength(), model.size()) << "step " << nStep;
        for (const MARK& m : marks) {
            ASSERT_EQ(EngMarkSlot(m.h)->dwDist, DWORD(model.size()) - m.dwOffset) << "step " << nStep << " op " << nOp;
        }
        ASSERT_TRUE(Text() == model) << "step " << nStep << " op " << nOp;
    }
}

}  // namespace
