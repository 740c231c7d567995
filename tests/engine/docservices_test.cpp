// docservices_test.cpp: the small services of the engine base: double-byte and Asian character
// tests, the bit-range test, the packet name query, the column test, the per-document pointer,
// the code words handler and the refresh of one style.
#include "engine/areatest.h"
#include "engine/celltext.h"

#include "codes/packetname.h"
#include "core/charmap.h"
#include "engine/bitsets.h"
#include "boxes/seams.h"
#include "engine/docoptions.h"
#include "commands/fontqueries.h"
#include "display/viewstate.h"
#include "engine/pfxbuild.h"
#include "engine/pfxcache.h"
#include "engine/startstate.h"
#include "engine/styledoctest.h"
#include "engine/subdocs.h"
#include "engine/textstore.h"
#include "engine/tokenparam.h"
#include "files/namepacket.h"
#include "platform/maker/wio/wio.h"
#include "platform/win/heap.h"

#include <string>
#include <vector>

namespace {

// Each test here puts values straight into the engine and formatter globals or into small
// hand-built texts, packets and bit sets, calls one service and checks its answer together with
// the state it leaves. Most tests walk a table of rows, named through SCOPED_TRACE, and set the
// fields the row covers again on each pass, because the services read and change shared state.
// That state outlives a test body, so the fixtures or the last lines of a test put it back. The
// packet and style tests work on a prefix area instead, where a packet is made first and then
// asked for by its id.
class DocServices : public StepTest {
protected:
    void TearDown() override
    {
        // The double-byte test points this at a CHARMAP on its own stack, which is gone by the
        // time TearDown runs, so the pointer is dropped before the base class tears down.
        g_eng.pfx.context.pCharMap = nullptr;
        StepTest::TearDown();
    }
};

// A counted buffer of three bytes, its count before it and the report byte after it.
struct LINEBUF {
    // The count 3 is stored low byte first in ab[0] and ab[1], the data fills ab[2] to ab[4], and
    // ab[5] is the byte the step reports into. No row expects 0xEE as a report, so finding it
    // there means the step wrote nothing.
    BYTE ab[2 + 3 + 1] = {3, 0, 'a', 'b', 'c', 0xEE};
    BYTE* Data() { return ab + 2; }
    BYTE Report() const { return ab[5]; }
};

class LineStateStep : public StepTest {
protected:
    // Clears the table, graphic, patch and start state fields that the two tests fill by hand, so
    // that a later test doesn't begin with a pending patch position or a leftover start position.
    void TearDown() override
    {
        g_eng.bTableEditFlags = 0;
        g_eng.bSubstructEdit = 0;
        g_eng.lSubstructBase = g_eng.lSubstructOffset = 0;
        g_eng.wSubstructTop = 0;
        g_eng.bTextPatchFlags = 0;
        g_eng.dwPatchPos = 0;
        g_eng.doc.start = ENGSTARTSTATE{};
        StepTest::TearDown();
    }
};

// Bit 0x01 of the line state gates everything: without it the answer is 1 and nothing changes.
// With 0x08 and both table bits 0x60 the answer is 5 and only the table bits are used up.
// Otherwise the answer is 0 and the report is built from the other bits, 0x02 giving 1 and 0x08
// giving 4, so 0xFF reports 5. From 0xFF the bits 0x44 survive, which shows that the step clears
// selected bits and doesn't zero the byte.
TEST_F(LineStateStep, TheLineStateBitsDecideTheAnswerAndTheReport)
{
    struct ROW {
        const char* pszName;
        BYTE bLine;
        BYTE bTableEdit;
        BYTE bGraphic;
        int nResult;
        BYTE bReport;      // 0xEE: untouched
        BYTE bLineAfter;
        BYTE bTableAfter;
        LONG lStartPos;    // the start state's position afterwards
        WORD wTop;         // the graphic top afterwards
    };
    // The soft start row keeps its table bits 0x60 although both are set, because bit 0x08 is
    // missing from 0x03. The last three rows differ in the graphic state: 0 stores the start
    // position 123, 1 stores the top 7 + 30 = 37 in its place, and 10 stores neither.
    const ROW rows[] = {
        {"no line begun", 0xFE, 0x60, 0, 1, 0xEE, 0xFE, 0x60, 0, 0},
        {"cells wait for the empty token", 0x09, 0x60, 0, 5, 0xEE, 0x09, 0x00, 0, 0},
        {"one of the two table bits is not enough", 0x09, 0x20, 0, 0, 0x04, 0x00, 0x20, 123, 0},
        {"soft start only", 0x03, 0x60, 0, 0, 0x01, 0x00, 0x60, 0, 0},
        {"both, the start state taken", 0xFF, 0x00, 0, 0, 0x05, 0x44, 0x00, 123, 0},
        {"graphic state 1 keeps its top instead", 0x09, 0x00, 1, 0, 0x04, 0x00, 0x00, 0, 7 + 30},
        {"another graphic state takes neither", 0x09, 0x00, 10, 0, 0x04, 0x00, 0x00, 0, 0},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.pszName);
        g_fmt.bLineState = r.bLine;
        g_eng.bTableEditFlags = r.bTableEdit;
        g_eng.bSubstructEdit = r.bGraphic;
        g_eng.lSubstructBase = 7;
        g_eng.lSubstructOffset = 30;
        // The top and, below, the start position are zeroed in each round; otherwise a 123 or 37
        // left by an earlier row could pass for a result of this one.
        g_eng.wSubstructTop = 0;
        // The start position is the sum of both entries, 100 + 23 = 123, so neither entry alone
        // would satisfy the rows.
        g_fmt.alStartPos[0] = 100;
        g_fmt.alStartPos[1] = 23;
        g_eng.doc.start.lPosition = 0;
        LINEBUF buf;
        EXPECT_EQ(FmtLineStateStep(buf.Data()), r.nResult);
        EXPECT_EQ(buf.Report(), r.bReport);
        EXPECT_EQ(buf.ab[0], 3) << "the count stays";
        EXPECT_EQ(g_fmt.bLineState, r.bLineAfter);
        EXPECT_EQ(g_eng.bTableEditFlags, r.bTableAfter);
        EXPECT_EQ(g_eng.doc.start.lPosition, r.lStartPos);
        EXPECT_EQ(g_eng.wSubstructTop, r.wTop);
    }
}

// The remembered word is the two bytes at dwPatchPos. They are zeroed only if the line state has
// bit 0x20, patching isn't switched off, the whole word lies before the cursor, and it is in the
// window or in the block directly before it. In each row, cleared or not, the step answers 0 and
// the line state ends at 0.
TEST_F(LineStateStep, TheRememberedWordIsClearedOnceTheWindowHoldsIt)
{
    constexpr DWORD kBlock = 512;
    constexpr DWORD kText = 3000;
    struct ROW {
        const char* pszName;
        DWORD dwPos;
        BYTE bLine;
        BYTE bPatchFlags;
        bool fCleared;
    };
    // The loop below picks out rows 0, 1, 2 and 5 by index, so a row added or moved here needs
    // those numbers changed too. Position kText - 1 serves twice: with the cursor at 2900 it lies
    // wholly behind the cursor, and with the cursor at 3000 the word would cover bytes 2999 and
    // 3000 and so reach past it.
    const ROW rows[] = {
        {"inside the window", 2700, 0x21, 0, true},
        {"in the block before the window", 0, 0x21, 0, true},   // set below
        {"two blocks before the window", 0, 0x21, 0, false},     // set below
        {"patching is off", 2700, 0x21, kEngTextPatchOff, false},
        {"the line has no patch bit", 2700, 0x01, 0, false},
        {"the position lies after the cursor", kText - 1, 0x21, 0, false},
        {"a word the cursor splits", kText - 1, 0x21, 0, false},
    };
    for (size_t i = 0; i < std::size(rows); ++i) {
        ROW r = rows[i];
        SCOPED_TRACE(r.pszName);
        BYTES text(kText);
        // The filler runs through the letters A to Z and is never 0, so a zeroed byte can't be
        // mistaken for original text.
        for (DWORD j = 0; j < kText; ++j)
            text[j] = BYTE(0x41 + j % 26);
        const DWORD dwCursor = i == 5 ? kText - 100 : kText;
        TEXTBUF* pText = MakeTextWith(text, dwCursor, kBlock, 4 * kBlock);
        ASSERT_EQ(EngTextFlushFront(), 0) << "room in the gap for a block brought back";
        // Two blocks in front are needed for row 2, whose position is two blocks before the
        // window; with fewer, the unsigned subtraction would wrap around.
        ASSERT_GE(pText->front.cRecords, 2u);
        // The window begins after the blocks moved to the front store, so its first text position
        // is their number times 512. With four of them it would be 2048, and row 1 would then use
        // 1546 and row 2 would use 1034.
        const DWORD dwWindow = pText->front.cRecords * kBlock;
        if (i == 1)
            r.dwPos = dwWindow - kBlock + 10;
        if (i == 2)
            r.dwPos = dwWindow - 2 * kBlock + 10;
        if (i == 0) {
            // Makes sure that 2700 really lies in the window; otherwise this row would test a
            // block that has to be brought back.
            ASSERT_GE(r.dwPos, dwWindow);
        }
        g_fmt.bLineState = r.bLine;
        g_eng.bTextPatchFlags = r.bPatchFlags;
        g_eng.dwPatchPos = r.dwPos;
        LINEBUF buf;
        EXPECT_EQ(FmtLineStateStep(buf.Data()), 0);
        EXPECT_EQ(g_fmt.bLineState, 0);
        EXPECT_EQ(Broken(pText), "");
        const BYTES after = Text();
        ASSERT_EQ(after.size(), text.size());
        // Compares the whole text and not just the word, so a write at a wrong place, or damage
        // from bringing a block back, shows up as well.
        for (DWORD j = 0; j < kText; ++j) {
            const bool fWord = r.fCleared && (j == r.dwPos || j == r.dwPos + 1);
            ASSERT_EQ(after[j], fWord ? 0 : text[j]) << "byte " << j;
        }
    }
}

TEST_F(DocServices, TheNextCharacterIsDoubleByteBySetAndTheCursorStaysPut)
{
    CHARMAP map{};
    SysCharMapSetDefault(&map);
    // The high byte of a mapped value is the character set and the low byte the character: 0x0B41
    // is set 11, 0x2441 set 36 and 0x2341 set 35. The remaining letters keep the default map,
    // which makes "a" the plain case.
    map.awForward['J'] = 0x0B41;     // set 11
    map.awForward['K'] = 0x2441;     // set 36
    map.awForward['L'] = 0x2341;     // set 35
    g_eng.pfx.context.pCharMap = &map;
    struct ROW {
        const char* name;
        // An initializer_list doesn't own its elements. They live as long as the rows array
        // because the rows are brace-initialised in place; a ROW filled by assignment would be
        // left pointing at dead temporaries.
        std::initializer_list<BYTES> text;
        int nAnswer;
    };
    const ROW rows[] = {
        {"a plain letter", {Ch("a")}, 0},
        {"a mapped letter of set 11", {Ch("J")}, 1},
        {"a mapped letter of set 36", {Ch("K")}, 1},
        {"set 35 is not", {Ch("L")}, 0},
        {"an extended character of set 40", {Ext(0x2801)}, 1},
        {"an extended character of set 11", {Ext(0x0B05)}, 1},
        {"an extended character of set 4", {Ext(0x0405)}, 0},
        {"a format code passed first", {W(0x02D4), Ext(0x2801)}, 1},
        {"a stored space stops it", {B(0x80), Ext(0x2801)}, 0},
        {"the end", {}, 0},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        Make(r.text, 0);
        EXPECT_EQ(EngNextCharIsDoubleByte(), r.nAnswer);
        EXPECT_EQ(Cursor(), 0u);
    }
    // From the middle of a text the cursor comes back to the middle.
    Make({Ch("ab"), W(0x02D4), Ext(0x2801)}, 1);
    // The start is read back from the text store instead of being assumed. The query has to pass
    // the format code to reach the character of set 40, and must still end where it began.
    const DWORD dwAt = Cursor();
    EXPECT_EQ(EngNextCharIsDoubleByte(), 1);
    EXPECT_EQ(Cursor(), dwAt);
}

TEST_F(DocServices, AsianCharactersByMode)
{
    struct ROW {
        BYTE bMode;
        WCHAR16 wChar;
        int nAnswer;
    };
    // Mode 0 answers 0 even for set 36, which both other modes accept. The set alone doesn't
    // decide: 0x0456 and 0x040C are both in set 4, yet the first counts only in mode 2 and the
    // second only in mode 1.
    const ROW rows[] = {
        {0, 0x2401, 0}, {0, 0x0456, 0}, {1, 0x0456, 0}, {2, 0x0456, 1}, {1, 0x2401, 1}, {2, 0x2401, 1},
        {1, 0x0B20, 1}, {2, 0x0B20, 0}, {1, 0x040C, 1}, {2, 0x040C, 0}, {1, 0x2341, 0},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE("mode " + std::to_string(r.bMode) + ", character " + std::to_string(r.wChar));
        g_eng.bAsianMode = r.bMode;
        EXPECT_EQ(EngCharIsAsian(r.wChar), r.nAnswer);
    }
    // The fixture's own TearDown clears only the character map, so the mode is put back here.
    g_eng.bAsianMode = 0;
}

TEST_F(DocServices, BitRangesEqualAValueOnlyInsideTheSet)
{
    SYSBITSET sets[kSysCompatSets] = {};
    ASSERT_EQ(SysCompatibilityDefaults(sets), 1);
    const SYSBITSET* p = &sets[2];   // bits 1, 3 and 4 of six
    struct ROW {
        const char* name;
        LONG start, count;
        int value;
        bool fAnswer;
    };
    // The set holds six bits, and a range is inside if start + count is at most 6. So 6 with count
    // 0 is accepted, while 7 with count 0 and 5 with count 2 are not. The rows outside ask for
    // value 0, so treating missing bits as clear would give the wrong answer.
    const ROW rows[] = {
        {"count 0 inside", 6, 0, 1, true},
        {"3 and 4 set", 3, 2, 1, true},
        {"2 to 4 not all set", 2, 3, 1, false},
        {"0 clear", 0, 1, 0, true},
        {"5 clear", 5, 1, 0, true},
        {"negative start", -1, 1, 0, false},
        {"past the end", 5, 2, 0, false},
        {"count 0 past the end", 7, 0, 0, false},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(SysBitSetRangeIs(p, r.start, r.count, r.value), r.fAnswer);
    }
    SysBitSetArrayFree(sets);
}

TEST_F(DocServices, TheColumnTestReturnsToTheSavedMarkAndComparesByCountOrPosition)
{
    struct ROW {
        const char* name;
        BYTE bColumns, fDef;
        WORD iColumn, cCount, wPos, wLimit;
        int nAnswer;
    };
    // Bit 0x01 of bColumns turns columns on. With a column count, the column number must be below
    // it, so 3 of 3 is already the last. With count 0 the column number is ignored, as the row
    // with column 5 shows, and the position must be strictly below the limit.
    const ROW rows[] = {
        {"columns off", 0x02, 1, 0, 3, 0, 0, 0},
        {"no definition", 0x01, 0, 0, 3, 0, 0, 0},
        {"column 1 of 3", 0x01, 1, 1, 3, 0, 0, 1},
        {"column 3 of 3", 0x01, 1, 3, 3, 0, 0, 0},
        {"count 0, position below the limit", 0x01, 1, 5, 0, 10, 20, 1},
        {"count 0, position at the limit", 0x01, 1, 0, 0, 20, 20, 0},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        g_eng.doc.bColumns = r.bColumns;
        g_fmt.fColumnDef = r.fDef;
        g_fmt.iColumn = r.iColumn;
        g_fmt.cColumnDefColumns = r.cCount;
        g_fmt.wColumnDefPos = r.wPos;
        g_fmt.wColumnDefLimit = r.wLimit;
        EXPECT_EQ(FmtCursorBeforeLastColumn(), r.nAnswer);
    }
    g_eng.doc.bColumns = 0;
}

TEST_F(DocServices, TheCodeWordsHandlerStoresTwoWordsAndMarksTheThird)
{
    // The handler gets a pointer and no length, so the array must hold the full code. Words are
    // read low byte first: 34 12 becomes 0x1234.
    const BYTE ab[] = {0x34, 0x12, 0x78, 0x56, 0xFF};
    EXPECT_EQ(EngCodeSetWordsHandler(ab), 0);
    EXPECT_EQ(g_eng.awCodeWords[0], 0x1234);
    EXPECT_EQ(g_eng.awCodeWords[1], 0x5678);
    EXPECT_EQ(g_eng.sCodeWordsMark, -1);
}

TEST_F(DocServices, TheFixedSubDocumentEntryAndThePerDocumentPointer)
{
    DOCSTATE doc{};
    EXPECT_EQ(EngSubDocFixedEntry(&doc), nullptr);
    EXPECT_EQ(EngSubDocFixedEntry(nullptr), nullptr);
    DOCSTATE sub{};
    ASSERT_EQ(EngAnchorListAdd(&doc, &sub, 5, 0), 1);
    EXPECT_EQ(EngSubDocFixedEntry(&doc), nullptr) << "entry 0 is the fixed one, empty until set";
    // The entries start kEngSubDocEntriesAt bytes into the list block, so the offset is added to a
    // byte pointer before the cast to entries.
    auto* pEntries =
        reinterpret_cast<ENGSUBDOCENTRY*>(reinterpret_cast<BYTE*>(doc.pSubDocs) + kEngSubDocEntriesAt);
    pEntries[0].hDoc = &sub;
    EXPECT_EQ(EngSubDocFixedEntry(&doc), &sub);
    // The list was allocated for a DOCSTATE on the stack that no fixture knows of, so the test
    // frees it itself.
    EngHeapFree(doc.pSubDocs);

    // Another document's pointer goes to its own block; the current one's to the engine's copy.
    VIEWSTATE view{};
    view.hDoc = &doc;
    int nData = 0;
    EngSetDocumentData(&view, &nData);
    EXPECT_EQ(doc.pDocData, &nData);
    DOCSTATE* hSaved = g_eng.hDocCurrent;
    // Only the handle is set and no selection takes place. That is enough to make the setter write
    // to g_eng.doc, and sub's own block must keep its null pointer.
    g_eng.hDocCurrent = &sub;
    view.hDoc = &sub;
    EngSetDocumentData(&view, &nData);
    EXPECT_EQ(g_eng.doc.pDocData, &nData);
    EXPECT_EQ(sub.pDocData, nullptr);
    // The handle and the data pointer refer to locals of this test, so both are put back before it
    // returns.
    g_eng.hDocCurrent = hSaved;
    g_eng.doc.pDocData = nullptr;
}

class PacketName : public AreaTest {};

TEST_F(PacketName, TheQueryAnswersTheNameFromByte4OfTheCurrentPacket)
{
    // Stores the bytes as a packet of type B and gives its id as a WORD, the width of wCurPacket.
    auto packet = [this](const std::vector<BYTE>& bytes) {
        const DWORD id = newPrefix(m_pArea, 'B', 0, LONG(bytes.size()));
        EXPECT_EQ(writePrefixData(m_pArea, id, 0, bytes.data(), LONG(bytes.size())), LONG(bytes.size()));
        return WORD(id);
    };
    // Builds cb zero bytes and writes the name from byte 4, low byte first, leaving out characters
    // that don't fit whole. For "Ab" in 6 or 7 bytes only the A is written, at bytes 4 and 5.
    auto named = [](const std::u16string& name, size_t cb) {
        std::vector<BYTE> v(cb, 0);
        for (size_t i = 0; i < name.size() && 5 + 2 * i < cb; ++i) {
            v[4 + 2 * i] = BYTE(name[i]);
            v[5 + 2 * i] = BYTE(name[i] >> 8);
        }
        return v;
    };
    struct ROW {
        const char* name;
        WORD wId;
        const char16_t* pszAnswer;     // null: no array
    };
    // Of 48 bytes read, 44 are left after byte 4, which makes 22 characters of the 30 stored. Six
    // bytes hold the A but give no array; a seventh byte is needed before the name is answered.
    const ROW rows[] = {
        {"a short name", packet(named(u"Rule", 20)), u"Rule"},
        {"a name cut at the 48 bytes read", packet(named(std::u16string(30, u'x'), 80)), u"xxxxxxxxxxxxxxxxxxxxxx"},
        {"six bytes", packet(named(u"Ab", 6)), nullptr},
        {"seven bytes", packet(named(u"Ab", 7)), u"A"},
        {"an empty name", packet(named(u"", 20)), nullptr},
        {"id 0", 0, nullptr},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        g_eng.wCurPacket = r.wId;
        // Starts at -1 so that the 0 expected for a missing name proves that the query wrote the
        // count.
        int nCount = -1;
        TOKENPARAM* p = EngQueryPacketName(0x4188, nullptr, 0, &nCount);
        if (r.pszAnswer == nullptr) {
            EXPECT_EQ(p, nullptr);
            EXPECT_EQ(nCount, 0);
            continue;
        }
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(nCount, 1);
        EXPECT_TRUE(p[0].IsString());
        EXPECT_EQ(CellText(p[0]), r.pszAnswer);
        EngParamArrayFree(p);
    }
    g_eng.wCurPacket = 0;
}

TEST_F(PacketName, AnIntegerCellOrNoticeOneWhenMemoryRunsOut)
{
    int nCount = -1;
    TOKENPARAM* p = EngParamCellInt(42, &nCount);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(nCount, 1);
    EXPECT_EQ(p[0].GetValue(), 42);
    EngParamArrayFree(p);
    // Makes the next allocation fail. nCount still holds 1 from the first call, so the 0 checked
    // below must come from the failing call.
    PlatHeapFailAt(nullptr, 1);
    EXPECT_EQ(EngParamCellInt(42, &nCount), nullptr);
    PlatHeapFailReset();
    EXPECT_EQ(nCount, 0);
    EXPECT_EQ(NoticeCodes(), std::vector<WORD>{kEngNoticeNoMemory});
}

class StyleRefreshOne : public StyleDocTest {
protected:
    // A re-evaluated style is written back with its checksum, which the cache then holds.
    static void Forget(DWORD id) { PfxCacheGet(id)->wHeader = 0; }
    // A nonzero header counts as evaluated only after Forget has zeroed it. Both helpers use the
    // cache entry without a null check, which is why the test first asserts that its styles can be
    // fetched.
    static bool Evaluated(DWORD id) { return PfxCacheGet(id)->wHeader != 0; }
    pfxbuild::BYTES Bytes(DWORD id)
    {
        pfxbuild::BYTES v(size_t(getPrefixSize(m_pArea, id)));
        EXPECT_EQ(readPrefixData(m_pArea, id, 0, v.data(), LONG(v.size())), LONG(v.size()));
        return v;
    }
};

TEST_F(StyleRefreshOne, OneStyleIsRefreshedOnlyWithNothingPendingAndNoOutline)
{
    pfxbuild::BYTES body = pfxbuild::StylePacket(2, 0, u"Body", {pfxbuild::BYTES{'a'}, {}, {}, {}});
    body[27] = 0x40;
    const DWORD idStyle = Add('0', body);
    const DWORD idOutline = Add('1', pfxbuild::Outline(0x00, 0, u"List"));
    ASSERT_NE(PfxCacheGet(idStyle), nullptr);
    ASSERT_NE(PfxCacheGet(idOutline), nullptr);
    const pfxbuild::BYTES outline = Bytes(idOutline);
    Forget(idStyle);
    // An outline's id and an id that isn't in the area are both passed while the style is
    // forgotten; neither call may evaluate that style as a side effect.
    PfxRefreshStyleIfPresent(WORD(idOutline));
    PfxRefreshStyleIfPresent(999);
    EXPECT_EQ(Bytes(idOutline), outline) << "an outline definition is not re-evaluated";
    EXPECT_FALSE(Evaluated(idStyle));
    PfxRefreshStyleIfPresent(WORD(idStyle));
    EXPECT_TRUE(Evaluated(idStyle)) << "the style is re-evaluated";
    // A style waiting for the refresh keeps the single refresh from running.
    ASSERT_NE(PfxCacheGet(Add('0', pfxbuild::Style(2, 0x20, 0, u"Head"))), nullptr);
    // The successful refresh above filled the header again, so it has to be zeroed once more for
    // the last check to mean anything.
    Forget(idStyle);
    PfxRefreshStyleIfPresent(WORD(idStyle));
    EXPECT_FALSE(Evaluated(idStyle));
}

}  // namespace
