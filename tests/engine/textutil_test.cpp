// textutil_test.cpp: the engine's text routines: cell addresses, numbered texts, resource
// blocks, copies, token splitting, international names, packed names and break predicates.
#include "engine/textutil.h"

#include "core/errreport.h"
#include "dialogs/23/colletters.h"
#include "engine/breaks.h"
#include "engine/engstate.h"
#include "engine/packchar.h"
#include "engine/resstring.h"
#include "platform/maker/qstr/wstr.h"
#include "platform/maker/wres/resformat.h"
#include "platform/maker/wres/wres.h"
#include "platform/win/heap.h"
#include "reference/intlsvc.h"
#include "tables/breaktests.h"
#include "support/testhome.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <string>
#include <vector>

namespace {

// The loop reads *pwz at once, so the text must not be null; tests that may get a null pointer
// check it first. The result can be compared and printed by gtest.
std::u16string Text(LPCWSTR16 pwz)
{
    std::u16string s;
    for (; *pwz != 0; ++pwz)
        s += static_cast<char16_t>(*pwz);
    return s;
}

// Loads a resource file of the test's own texts and data blocks.
void UseResources(const std::vector<RESMODULE>& modules, const char* pszName)
{
    const std::vector<uint8_t> image = ResWriteImage(modules);
    const std::string strPath = TestHome() + "/" + pszName;
    // The stream is a temporary, flushed and closed at the end of this statement. WresUseFile
    // below opens the same path and needs the whole image in the file by then.
    std::ofstream(strPath, std::ios::binary)
        .write(reinterpret_cast<const char*>(image.data()), static_cast<std::streamsize>(image.size()));
    ASSERT_TRUE(WresUseFile(strPath.c_str()));
}

// The tests change process-wide state: the resource file in use, an armed heap failure, the
// services object and the last fatal error. TearDown undoes these even after a test leaves early
// on a failed ASSERT, so the next test does not inherit them.
class TextUtil : public ::testing::Test {
protected:
    void TearDown() override
    {
        WresReset();
        PlatHeapFailReset();
        RefIntlSetCannotMake(false);
        AppErrorClearFatal();
    }
};

// Rows and columns count from 0, so row 2, column 1 is B3. After Z comes AA: column 52 lies past
// A-Z and AA-AZ, hence BA. Names of up to four letters cover 26 + 676 + 17576 + 456976 = 475254
// columns, which makes 475253 the last, ZZZZ.
TEST_F(TextUtil, CellAddressesBracketTheAbsoluteParts)
{
    // An offset moves a part only if its absolute flag is clear: row 2 + 3 gives the 6 and column
    // 1 + 2 the D of D6, while a bracketed part keeps its own value.
    struct ROW { const char* name; int row; int col; UINT flags; int rowOff; int colOff; std::u16string text; };
    const ROW rows[] = {
        {"relative", 2, 1, 0, 0, 0, u"B3"},
        {"absolute column", 2, 1, kDlgColAbsolute, 0, 0, u"[B]3"},
        {"absolute row", 2, 1, kDlgRowAbsolute, 0, 0, u"B[3]"},
        {"both absolute", 2, 1, kDlgColAbsolute | kDlgRowAbsolute, 0, 0, u"[B3]"},
        {"column 25", 0, 25, 0, 0, 0, u"Z1"},
        {"column 26", 0, 26, 0, 0, 0, u"AA1"},
        {"column 27", 0, 27, 0, 0, 0, u"AB1"},
        {"column 52", 0, 52, 0, 0, 0, u"BA1"},
        {"offsets move relative parts", 2, 1, 0, 3, 2, u"D6"},
        {"offsets skip an absolute column", 2, 1, kDlgColAbsolute, 3, 2, u"[B]6"},
        {"offsets skip an absolute row", 2, 1, kDlgRowAbsolute, 3, 2, u"D[3]"},
        {"offsets skip both", 2, 1, kDlgColAbsolute | kDlgRowAbsolute, 3, 2, u"[B3]"},
        {"an offset before the first cell stops at A1", 0, 0, 0, -5, -5, u"A1"},
        {"the last column with four letters", 0, 475253, 0, 0, 0, u"ZZZZ1"},
        {"a column past four letters is held there", 0, 475254, 0, 0, 0, u"ZZZZ1"},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        WCHAR16 out[kEngCellAddressChars];
        LPWSTR16 p = out;
        EngFormatCellAddress(r.row, r.col, &p, r.flags, r.rowOff, r.colOff);
        EXPECT_EQ(Text(out), r.text);
        // The formatter moves p on to the terminator it wrote, so a caller can append more text
        // from there.
        EXPECT_EQ(p, out + r.text.size());
        EXPECT_EQ(*p, 0);
    }
}

TEST_F(TextUtil, NumberedItemsMapToTheirTexts)
{
    // Text 0 means that the item has no text. The text numbers do not always rise with the items:
    // 114 has 3244, but 110 has 3245. Items 128 to 136 repeat the pattern of 108 to 116 ten
    // numbers higher.
    struct ROW { UINT item; UINT text; };
    const ROW rows[] = {
        {0, 3183}, {29, 3212}, {30, 0}, {31, 0}, {32, 3436}, {33, 0}, {47, 0}, {48, 3213}, {49, 0},
        {50, 3214}, {108, 3243}, {110, 3245}, {112, 3246}, {114, 3244}, {116, 3247}, {128, 3253},
        {130, 3255}, {132, 3256}, {134, 3254}, {136, 3257}, {148, 3263}, {149, 0}, {150, 0}, {1000, 0},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.item);
        EXPECT_EQ(EngNumberedTextId(r.item), r.text);
    }
    UseResources({{0, {{3183, "Zero"}, {3244, "Item 114"}, {3436, "Item 32"}}}}, "numbered.qrs");
    struct TEXTROW { UINT item; bool isNull; std::u16string text; };
    // Item 1 is not in the loaded file and still gives an empty text, while item 30, whose text
    // number is 0 above, gives null. That null also reaches EngFreeStringW below, which has to
    // accept it.
    const TEXTROW texts[] = {{0, false, u"Zero"}, {114, false, u"Item 114"}, {32, false, u"Item 32"},
                             {1, false, u""}, {30, true, u""}};
    for (const TEXTROW& t : texts) {
        SCOPED_TRACE(t.item);
        LPWSTR16 pwz = EngGetNumberedText(t.item);
        EXPECT_EQ(pwz == nullptr, t.isNull);
        if (pwz != nullptr) {
            EXPECT_EQ(Text(pwz), t.text);
        }
        EngFreeStringW(pwz);
    }
}

TEST_F(TextUtil, ResourceBlocksAreCopiedOrZeroFilled)
{
    // Number 1 is present just as a text of type 0, which must not be found when a block of that
    // number is asked for. Block 9 cannot be decoded because G is no hex digit.
    UseResources({{0, {{1, "text"}}}, {kEngResourceBlockType, {{7, "01 02 00 ff 10"}, {8, ""}, {9, "0G"}}}},
                 "blocks.qrs");
    struct ROW { const char* name; UINT number; std::vector<BYTE> bytes; };
    const ROW rows[] = {
        {"a block with a zero byte inside", 7, {0x01, 0x02, 0x00, 0xFF, 0x10}},
        {"a missing block", 6, {0, 0, 0, 0}},
        {"a text resource of the same number is no block", 1, {0, 0, 0, 0}},
        {"a block that is not byte pairs", 9, {0, 0, 0, 0}},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        const size_t cBefore = PlatHeapBlockCount(EngHeap());
        auto* pb = static_cast<BYTE*>(EngLoadResourceBlock(r.number));
        ASSERT_NE(pb, nullptr);
        // This has to be an ASSERT: the next line reads r.bytes.size() bytes from pb and would run
        // past a shorter block.
        ASSERT_EQ(HeapSize(EngHeap(), 0, pb), r.bytes.size());
        EXPECT_EQ(std::vector<BYTE>(pb, pb + r.bytes.size()), r.bytes);
        HeapFree(EngHeap(), 0, pb);
        EXPECT_EQ(PlatHeapBlockCount(EngHeap()), cBefore);
    }
    EXPECT_EQ(AppErrorLastFatal(), -1);   // a missing block is no error
    // The zero-filled answer needs an allocation too, so when that fails a missing block gives
    // null after all.
    PlatHeapFailAt(EngHeap(), 1);
    EXPECT_EQ(EngLoadResourceBlock(6), nullptr);
}

TEST_F(TextUtil, CopiesOfTexts)
{
    // Both bytes of 0x4545 are non-zero, so a copy made through 8-bit characters would lose half
    // of it. The block is exactly 3 * 2 = 6 bytes, terminator included.
    const WCHAR16 wz[] = {'a', 0x4545, 0};
    LPWSTR16 pwz = EngCopyWideString(wz);
    ASSERT_NE(pwz, nullptr);
    EXPECT_EQ(HeapSize(EngHeap(), 0, pwz), sizeof wz);
    EXPECT_EQ(std::memcmp(pwz, wz, sizeof wz), 0);
    HeapFree(EngHeap(), 0, pwz);
    LPSTR psz = EngCopyString("abc");
    ASSERT_NE(psz, nullptr);
    EXPECT_EQ(HeapSize(EngHeap(), 0, psz), 4u);
    EXPECT_STREQ(psz, "abc");
    HeapFree(EngHeap(), 0, psz);
    EXPECT_EQ(EngCopyWideString(nullptr), nullptr);
    EXPECT_EQ(EngCopyString(nullptr), nullptr);
    PlatHeapFailAt(EngHeap(), 1);
    EXPECT_EQ(EngCopyString("abc"), nullptr);
}

TEST_F(TextUtil, OwnedBlocksAreFreedOnlyWithAnOwner)
{
    HANDLE hHeap = HeapCreate(0, 0, 0);
    ASSERT_NE(hHeap, nullptr);
    // A count of 2 frees the block at once instead of counting down to 1, and a count of 0 leaves
    // it allocated. Either way the pointer becomes null and the count 0.
    struct ROW { const char* name; bool block; int owners; size_t blocksLeft; };
    const ROW rows[] = {
        {"block and owner", true, 2, 0},
        {"no owner", true, 0, 1},
        {"no block", false, 1, 0},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        // pKeep holds the address because EngFreeOwnedBlock nulls p even when it leaves the block.
        // The row without an owner frees the block through pKeep, so the next row starts from an
        // empty heap.
        void* pKeep = r.block ? HeapAlloc(hHeap, 0, 8) : nullptr;
        void* p = pKeep;
        int nOwners = r.owners;
        EngFreeOwnedBlock(hHeap, &p, &nOwners);
        EXPECT_EQ(p, nullptr);
        EXPECT_EQ(nOwners, 0);
        EXPECT_EQ(PlatHeapBlockCount(hHeap), r.blocksLeft);
        if (r.blocksLeft != 0)
            HeapFree(hHeap, 0, pKeep);
    }
    HeapDestroy(hHeap);
}

TEST_F(TextUtil, StrTokSplitsAtTheSeparatorsFirstCharacter)
{
    struct ROW { const char* name; std::string text; const char* sep; std::vector<std::string> tokens; };
    // Empty tokens are kept, unlike with the C library's strtok, so "a,b,,c" gives four. The
    // literals are split before b because a hex escape would otherwise take the b as one more
    // digit.
    const ROW rows[] = {
        {"plain", "a,b,,c", ",;", {"a", "b", "", "c"}},
        {"only the first separator character counts", "a;b,c", ",;", {"a;b", "c"}},
        {"a trailing separator leaves an empty token", "a,", ",", {"a", ""}},
        {"an empty text is one empty token", "", ",", {""}},
        // 0xC3 0xAC is one character whose second byte is no separator even when it looks like one.
        {"multi-byte characters are stepped over whole", "\xC3\xAC\xAC|x", "\xAC", {"\xC3\xAC\xAC|x"}},
        {"a multi-byte separator is one character", "a\xC3\xA9" "b\xC3\xA9", "\xC3\xA9,", {"a", "b", ""}},
        {"its first byte alone is no separator", "a\xC3\xA8" "b", "\xC3\xA9", {"a\xC3\xA8" "b"}},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        // SysStrTok wants a writable text and goes on from a remembered place when given null, so
        // each row works on its own copy, which must outlive the calls below.
        std::vector<char> buf(r.text.begin(), r.text.end());
        buf.push_back('\0');
        std::vector<std::string> got;
        for (LPSTR p = SysStrTok(buf.data(), r.sep); p != nullptr && got.size() < 10; p = SysStrTok(nullptr, r.sep))
            got.emplace_back(p);
        EXPECT_EQ(got, r.tokens);
        EXPECT_EQ(SysStrTok(nullptr, r.sep), nullptr);   // stays finished
    }
}

TEST_F(TextUtil, IntlNamesComeFromTheServicesObject)
{
    LPWSTR16 pwz = EngGetIntlName(17);
    ASSERT_NE(pwz, nullptr);
    // 256 bytes are 128 two-byte characters; the last, index 127, is checked below to be zero, so
    // the text ends within its block.
    EXPECT_EQ(HeapSize(EngHeap(), 0, pwz), 256u);
    ASSERT_NE(RefIntlServices(), nullptr);
    const char* pszName = RefIntlServices()->GetItemText(17, 0);
    EXPECT_EQ(Text(pwz), std::u16string(pszName, pszName + std::strlen(pszName)));
    EXPECT_EQ(pwz[127], 0);
    HeapFree(EngHeap(), 0, pwz);

    PlatHeapFailAt(EngHeap(), 1);
    EXPECT_EQ(EngGetIntlName(17), nullptr);
    EXPECT_EQ(AppErrorLastFatal(), 3);

    AppErrorClearFatal();
    RefIntlSetCannotMake(true);
    const size_t cBefore = PlatHeapBlockCount(EngHeap());
    EXPECT_EQ(EngGetIntlName(17), nullptr);
    EXPECT_EQ(PlatHeapBlockCount(EngHeap()), cBefore);
}

TEST_F(TextUtil, BracketedCodeNamesAreHeapTextInBrackets)
{
    LPWSTR16 pwz = EngBracketedCodeName(0xCC);
    ASSERT_NE(pwz, nullptr);
    const std::u16string s = Text(pwz);
    ASSERT_GE(s.size(), 2u);
    EXPECT_EQ(s.front(), u'[');
    EXPECT_EQ(s.back(), u']');
    HeapFree(EngHeap(), 0, pwz);
}

TEST_F(TextUtil, UIntToTextWritesDecimal)
{
    // The largest 32-bit value has ten digits, and the eleventh byte is for the terminator, which
    // the returned length leaves out.
    char sz[11];
    EXPECT_EQ(EngUIntToText(4294967295u, sz), 10);
    EXPECT_STREQ(sz, "4294967295");
    EXPECT_EQ(EngUIntToText(0, sz), 1);
    EXPECT_STREQ(sz, "0");
}

TEST_F(TextUtil, PackedNamesKeepTheLowByte)
{
    // A number below 128 is one byte with bit 0x80 set: 16 gives 0x90. Others take two bytes, low
    // seven bits first: 200 gives 0x48 | 0x80 = 0xC8, then 1 | 0x80 = 0x81. The number is cut to
    // its low byte first, so 0x1C8 packs like 200 and 0x100 like 0. The result is the second byte.
    struct ROW { UINT number; BYTE bytes[4]; BYTE result; };
    const ROW rows[] = {
        {16, {0x90, 0, 0, 0}, 0}, {127, {0xFF, 0, 0, 0}, 0}, {128, {0x80, 0x81, 0, 0}, 0x81},
        {200, {0xC8, 0x81, 0, 0}, 0x81}, {0x1C8, {0xC8, 0x81, 0, 0}, 0x81}, {0x100, {0x80, 0, 0, 0}, 0},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.number);
        // The 0xEE filling shows that all four bytes are written, with zero in the unused ones.
        BYTE ab[4] = {0xEE, 0xEE, 0xEE, 0xEE};
        EXPECT_EQ(EngPackCharCode(r.number, ab), r.result);
        EXPECT_EQ(std::memcmp(ab, r.bytes, 4), 0);
    }
}

TEST_F(TextUtil, BreakPredicates)
{
    // The last two answers are negated: 0 means the code is such a break. For the single-byte
    // break codes here the index is 0xD0 - code, so 0xCC gives 4 and 0xAE gives 34. For group 0xD0
    // it is the high byte, so 0x04D0 gives 4 too. 0xAD and subgroup 35 would both give 35, which
    // is no break.
    struct ROW { const char* name; WORD code; UINT index; int notHard; int notCell; };
    const ROW rows[] = {
        {"0xCC hard return", 0x00CC, 4, 0, 0},
        {"0xCF", 0x00CF, 1, 1, 1},
        {"0xAE", 0x00AE, 34, 0, 0},
        {"0xB9 is a cell break by its byte", 0x00B9, 23, 0, 0},
        {"0xBA (kind 2)", 0x00BA, 22, 1, 1},
        {"0xC7 hard page", 0x00C7, 9, 0, 0},
        {"group 0xD0 subgroup 0", 0x00D0, 0, 0, 0},
        {"group 0xD0 subgroup 4", 0x04D0, 4, 0, 0},
        {"group 0xD0 subgroup 2", 0x02D0, 2, 1, 1},
        {"group 0xD0 subgroup 35 is no break", 0x23D0, kEngNoBreak, 1, 1},
        {"any word whose low byte is 0xB9", 0x12B9, 23, 0, 0},
        {"0x2AD4 ends a cell", 0x2AD4, kEngNoBreak, 1, 0},
        {"0x2BD4", 0x2BD4, kEngNoBreak, 1, 1},
        {"a character", 0x0041, kEngNoBreak, 1, 1},
        {"0xAD is below the break codes", 0x00AD, kEngNoBreak, 1, 1},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(EngBreakIndex(r.code), r.index);
        EXPECT_EQ(EngIsNotHardBreak(r.code), r.notHard);
        EXPECT_EQ(EngIsNotCellBreak(r.code), r.notCell);
    }
    // Hard breaks are the kinds with bit 0x01: 1, 3, 5 and 11.
    int cHard = 0;
    // The loop counts the hard kinds over the whole table, 26 in all, so a changed kind can show
    // up even for an index that no row above names.
    for (UINT i = 0; i < kEngBreakCount; ++i)
        cHard += (EngBreakKind(i) & kEngBreakKindHard) != 0;
    EXPECT_EQ(cHard, 1 + 16 + 6 + 3);
    EXPECT_EQ(EngBreakFlags(9), kEngBreakHardPage);
    EXPECT_EQ(EngBreakFlags(19), 0x75);
}

// The table layer's three tests read the same tables: a table end is a row end, a row end a cell
// end; the word 0x2AD4 and the byte 0xB9 that end a cell for the cell-break collection are no
// table breaks.
TEST_F(TextUtil, TableBreakTestsReadTheBreakFlags)
{
    // The answers are negated and nested, so a 0 stands only with zeros to its left. 0xC5 has
    // index 0xD0 - 0xC5 = 11 and reads 0, 0, 1; 0x12D0 carries index 18 in its high byte and reads
    // 0, 0, 0.
    struct ROW { const char* name; WORD code; int notCell; int notRow; int notEnd; };
    const ROW rows[] = {
        {"0xC6 (index 10) ends a cell", 0x00C6, 0, 1, 1},
        {"0xC5 (index 11) ends a row", 0x00C5, 0, 0, 1},
        {"0xBF (index 17) ends the table", 0x00BF, 0, 0, 0},
        {"0xBD (index 19) ends the table", 0x00BD, 0, 0, 0},
        {"group 0xD0 subgroup 11 ends a row", 0x0BD0, 0, 0, 1},
        {"group 0xD0 subgroup 18 ends the table", 0x12D0, 0, 0, 0},
        {"group 0xD0 subgroup 35 is no break", 0x23D0, 1, 1, 1},
        {"0xCC hard return", 0x00CC, 1, 1, 1},
        {"0xB9", 0x00B9, 1, 1, 1},
        {"0x2AD4", 0x2AD4, 1, 1, 1},
        {"a character", 0x0041, 1, 1, 1},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(TblIsNotCellBreak(r.code), r.notCell);
        EXPECT_EQ(TblIsNotRowBreak(r.code), r.notRow);
        EXPECT_EQ(TblIsNotTableEnd(r.code), r.notEnd);
    }
}

}  // namespace
