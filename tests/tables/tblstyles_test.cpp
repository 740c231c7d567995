// tblstyles_test.cpp: table style packets written and read back over a table of records, damaged
// packets, the use counts a rewrite leaves, and the style edit's commands on a document's packets.
#include "engine/enginetest.h"

#include "../support/seamcalls.h"
#include "cmdnumbers.h"
#include "codes/libseams.h"
#include "core/tokdispatch.h"
#include "core/token.h"
#include "engine/engstate.h"
#include "engine/pfxcache.h"
#include "engine/pfxcontext.h"
#include "engine/tokenparam.h"
#include "platform/maker/wds/wds.h"
#include "reference/namedsearch.h"
#include "support/linestylepackets.h"
#include "tables/tblstyles.h"

#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace {

// Packet words are stored low byte first, so the bytes 0x13 0x00 give 19. There is no range check:
// i + 1 must lie inside b, which the callers see to by taking their offsets from sizes read
// earlier in the same packet.
WORD U16At(const std::vector<BYTE>& b, size_t i)
{
    return WORD(b[i] | b[i + 1] << 8);
}

// A style with every part present and three row entries; ids start at wBase.
TBLSTYLE FullStyle(WORD wBase)
{
    TBLSTYLE s;
    // The length counts bytes of UTF-16 text, not characters: the four letters of "Full" make 8. A
    // negative length stands for a predefined style's number instead, with no text.
    s.nameLength = 8;
    s.name = u"Full";
    s.kept = {7, 9};
    s.flagsA = 0x3FFF;
    s.flagsB = 0x7FFF;
    s.borderId = wBase;
    s.defaultLineId = WORD(wBase + 1);
    s.fillId = WORD(wBase + 2);
    s.secondFillId = WORD(wBase + 3);
    // Bit k of a line set's side mask goes with ids[k]. 0x0F here covers the first four ids, the
    // body's 0x10 only the fifth, and the first row entry's 0x0C the third and fourth. An id put
    // at a place whose bit is clear would upset the expected id list and the count of 19.
    s.borderSides = {0x0F, {WORD(wBase + 4), WORD(wBase + 5), WORD(wBase + 6), WORD(wBase + 7), 0}};
    s.body = {0x10, {0, 0, 0, 0, WORD(wBase + 8)}};
    s.lastRow = {{0x08, {0, 0, 0, WORD(wBase + 9), 0}}, WORD(wBase + 10), {15, {1, 2, 3, 4}}, {3, {5, 6, 7, 8}, {9, 10, 11, 12}}, {0x1F, 0x1000, 2, 0x55, 3, 2}};
    s.firstCol = {{0x01, {WORD(wBase + 11), 0, 0, 0, 0}}, WORD(wBase + 12), {15, {13, 14, 15, 16}}, {1, {17, 18, 19, 20}, {}}, {0x01, 0x0100, 0, 0, 0, 0}};
    s.lastCol = {{0x02, {0, WORD(wBase + 13), 0, 0, 0}}, WORD(wBase + 14), {15, {21, 22, 23, 24}}, {2, {}, {25, 26, 27, 28}}, {0x08, 0, 0, 0, 0, 3}};
    s.borderColor = {15, {30, 31, 32, 33}};
    s.cellLineColor = {15, {34, 35, 36, 37}};
    s.fillColors = {3, {40, 41, 42, 43}, {44, 45, 46, 47}};
    s.secondFillColors = {1, {48, 49, 50, 51}, {}};
    s.altMode = 3;
    s.altSpan = 2;
    s.altSpan2 = 1;
    s.shadowLocation = 4;
    s.shadowSize = 120;
    s.shadowColor = {60, 61, 62, 63};
    s.bodyAttrs = {0x09, 0x4000, 0, 0, 0, 2};
    s.skewRow = -15;
    s.skewColumn = 30;
    s.skewFlags = 0x21;
    // The count has to agree with the rows assigned at the end, because it decides whether the
    // entries are stored: with a count of 0 they are dropped even when rows is not empty.
    s.rowCount = 3;
    s.firstRow = 0;
    TBLSTYLEROW r0;
    r0.flags = 0x1F;
    r0.lines = {0x0C, {0, 0, WORD(wBase + 15), WORD(wBase + 16), 0}};
    r0.fillId = WORD(wBase + 17);
    r0.lineColor = {15, {70, 71, 72, 73}};
    r0.fillColors = {3, {74, 75, 76, 77}, {78, 79, 80, 81}};
    r0.attrs = {0x11, 0x1000, 0, 0, 0, 0};
    TBLSTYLEROW r1;   // an entry with nothing but its flags word
    TBLSTYLEROW r2;
    r2.flags = 0x02;
    r2.fillId = WORD(wBase + 18);
    s.rows = {r0, r1, r2};
    return s;
}

// The token's parameters: integers and texts in their order.
void FillParams(CQMToken* pTok, std::initializer_list<std::variant<LONG, std::u16string>> params)
{
    (void)pTok->SetParamCount(UINT(params.size()));
    // The index is kept by hand because an initializer_list has no subscript; it has to advance
    // for integers and texts alike, or a later parameter would overwrite an earlier one.
    UINT i = 0;
    for (const auto& p : params) {
        if (std::holds_alternative<LONG>(p))
            (void)pTok->SetParamInteger(i, std::get<LONG>(p));
        else
            (void)pTok->SetParamString(i, reinterpret_cast<LPCWSTR16>(std::get<std::u16string>(p).c_str()));
        ++i;
    }
}

// The smallest named style the tests use: its border and default line parts are present, so its
// packet lists two ids. A caller may leave those ids at their defaults or put real packets there
// to watch their use counts.
TBLSTYLE Named(const char16_t* pwz)
{
    TBLSTYLE s;
    s.name = pwz;
    s.nameLength = SHORT(2 * s.name.size());
    s.flagsA = kTblStyleABorder | kTblStyleADefaultLine;
    return s;
}

}  // namespace

// ---- The packet format ----

TEST(TableStylePacket, WrittenBytesHoldTheSizesAndReadBackAsTheSameRecord)
{
    // A predefined style has the negated number as its name length and no text. Its skew and
    // shadow are plain values, so only the border and the default line count as ids.
    TBLSTYLE predefined;
    predefined.nameLength = -5;
    predefined.flagsA = kTblStyleABorder | kTblStyleADefaultLine | kTblStyleASkew | kTblStyleAShadow;
    predefined.borderId = 2;
    predefined.defaultLineId = 1;
    predefined.skewRow = 10;
    predefined.shadowSize = 60;
    // The fill's flag is set but no colours are given. The fill still adds its id, making three,
    // while the record read back is compared with the recounted one.
    TBLSTYLE fillNoColours = Named(u"Plain");
    fillNoColours.flagsA |= kTblStyleAFill;
    fillNoColours.fillId = 9;
    TBLSTYLE entriesWithoutCount = Named(u"Rows");
    entriesWithoutCount.rows = {TBLSTYLEROW{}};   // count 0: the chain is not stored
    const struct ROW {
        const char* name;
        TBLSTYLE style;
        WORD wIds;      // N
        WORD wRows;     // the entry count read back
    } rows[] = {
        {"every part and three entries", FullStyle(100), 19, 3},
        {"predefined with skew and shadow", predefined, 2, 0},
        {"named, two ids", Named(u"Mine"), 2, 0},
        {"a fill without colours drops the colour part", fillNoColours, 3, 0},
        {"entries without a count", entriesWithoutCount, 2, 0},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        const std::vector<BYTE> b = TblStyleBytes(r.style);
        // The layout is N, then N ids, then S1, S2 with its block, and S3 with its block, each
        // size being a word. For "Mine" N is 2, so S1 is at 6 and S2 at 8; S2 is 4 + 8 = 12, which
        // puts S3 at 6 + 4 + 12 = 22.
        const WORD n = U16At(b, 0);
        EXPECT_EQ(n, r.wIds);
        const WORD s1 = U16At(b, 2 + 2u * n);
        const WORD s2 = U16At(b, 4 + 2u * n);
        ASSERT_LT(size_t(6 + 2u * n + s2), b.size());
        const WORD s3 = U16At(b, 6 + 2u * n + s2);
        // S1 counts all that follows its own word: S2's word and block, then S3's word and block.
        // Adding N's word, the ids and S1's word gives the whole packet, so no byte is left over.
        EXPECT_EQ(b.size(), size_t(2 + 2 * n + 2 + s1));
        EXPECT_EQ(s1, 2 + s2 + 2 + s3);
        EXPECT_EQ(s2, r.style.nameLength > 0 ? 4 + r.style.nameLength : 4);
        TBLSTYLE back;
        ASSERT_TRUE(TblStyleParse(b.data(), b.size(), &back));
        // The written record is recounted before the comparison because the id count and the
        // stored parts are derived from its contents. Comparing with r.style directly would fail,
        // as the record handed in does not have its refCount filled.
        TBLSTYLE want = r.style;
        TblStyleRecount(&want);
        EXPECT_EQ(back, want);
        EXPECT_EQ(back.refCount, r.wIds);
        EXPECT_EQ(back.rowCount, r.wRows);
        EXPECT_EQ(back.rows.size(), size_t(r.wRows));
        EXPECT_EQ(TblStyleBytes(back), b) << "written again, the same bytes";
    }
}

TEST(TableStylePacket, TheFullStyleListsItsIdsInPacketOrder)
{
    const std::vector<BYTE> b = TblStyleBytes(FullStyle(100));
    std::vector<WORD> ids;
    for (WORD k = 0; k < U16At(b, 0); ++k)
        ids.push_back(U16At(b, 2 + 2u * k));
    // border, default line, the five line sets' sides, the entries' lines, then the fills.
    const std::vector<WORD> want = {100, 101, 104, 105, 106, 107, 108, 109, 111, 113, 115, 116,
                                    102, 103, 110, 112, 114, 117, 118};
    EXPECT_EQ(ids, want);
}

TEST(TableStylePacket, APacketWhoseFieldsRunPastItsDataGivesNoRecord)
{
    const std::vector<BYTE> good = TblStyleBytes(FullStyle(100));
    TBLSTYLE s;
    ASSERT_TRUE(TblStyleParse(good.data(), good.size(), &s));
    // Cuts the packet at every length from 0 to one byte short of the whole. The good packet was
    // parsed first, so a refusal here comes from the missing bytes and not from the record itself.
    for (size_t cb = 0; cb < good.size(); ++cb) {
        SCOPED_TRACE(cb);
        EXPECT_FALSE(TblStyleParse(good.data(), cb, &s));
    }
    // Offsets into the full style's packet, worked out from its own sizes. With N = 19, S1 is at
    // 40 and the name length at 46; S2 is 12, so S3 is at 40 + 2 + 12 + 2 = 56 and the entry count
    // at 62.
    const WORD n = U16At(good, 0);
    const size_t iS1 = 2 + 2u * n, iName = iS1 + 6, iS3 = iS1 + 2 + U16At(good, iS1 + 2) + 2;
    const size_t iCount = iS3 + 6;
    const struct ROW {
        const char* name;
        size_t iAt;
        WORD wValue;
    } rows[] = {
        {"one id more than the parts name", 0, WORD(n + 1)},
        {"one id fewer", 0, WORD(n - 1)},
        {"S1 past the end", iS1, WORD(U16At(good, iS1) + 1)},
        {"an odd name length", iName, 7},
        {"a name longer than S2 leaves room for", iName, 40},
        {"S3 past S1", iS3, WORD(U16At(good, iS3) + 1)},
        {"more row entries than the data holds", iCount, 40},
    };
    // Each row spoils one word of a fresh copy, so that no damage carries over to the next row.
    // The length of the data stays the same, and the parser has to find the contradiction in the
    // fields alone.
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        std::vector<BYTE> bad = good;
        bad[r.iAt] = BYTE(r.wValue);
        bad[r.iAt + 1] = BYTE(r.wValue >> 8);
        EXPECT_FALSE(TblStyleParse(bad.data(), bad.size(), &s));
    }
}

// ---- Packets in a document ----

class TableStyles : public EngineTest {
protected:
    // The order is mirrored in TearDown: the engine comes up first, then the line style packets on
    // top of it. The library seams start at their defaults so that a library failure set by one
    // test does not reach another.
    void SetUp() override
    {
        EngineTest::SetUp();
        m_packets.emplace();
        g_styLibSeams = STYLIBSEAMS{};
        EngSeamCallsClear();
    }
    void TearDown() override
    {
        // A test that stops at a failed assertion can leave an edit open in the global
        // g_tblStyleEdits. The loop closes edits until the call returns 0, and does so while the
        // packets still exist.
        while (TblStyleEditClose(g_tblStyleEdits.bKind) != 0) {
        }
        g_styLibSeams = STYLIBSEAMS{};
        m_packets.reset();
        EngineTest::TearDown();
    }
    static PFXAREA* Area() { return PfxBoundArea(); }
    // The maker's own use counts as one, so a new packet starts at 1 and a style that names it
    // brings it to 2. The content is 4 bytes that no test here reads.
    static WORD NewPacket(BYTE bType) { return WORD(newPrefix(Area(), bType, 0, 4)); }
    static LONG Uses(WORD w) { return getPrefixCount(Area(), w); }
    // Copies the packet into a vector and frees the heap block, so callers own nothing more. A
    // packet that cannot be read gives an empty vector, since the length is taken as 0 when the
    // pointer is null.
    static std::vector<BYTE> Bytes(WORD w)
    {
        LONG cb = 0;
        BYTE* p = PfxReadWholePacket(Area(), w, &cb);
        std::vector<BYTE> v(p, p + (p != nullptr ? cb : 0));
        EngHeapFree(p);
        return v;
    }
    // Calls the command's function directly, past the dispatcher and its state function. The
    // refusals seen through Run are therefore the command's own; SendStyle is the way to reach the
    // state function's.
    static int Run(int (*pfn)(CQMToken*), std::initializer_list<std::variant<LONG, std::u16string>> params)
    {
        CQMToken tok(0);
        FillParams(&tok, params);
        return pfn(&tok);
    }
    // Looks the name up among the stored packets, not in the open edit, so a name changed in an
    // edit is not found until the edit's end has written it. The length is passed in bytes, two
    // for each UTF-16 unit.
    static WORD Find(const char16_t* pwz)
    {
        const std::u16string s = pwz;
        return RefFindNamedPacket(Area(), SHORT(2 * s.size()), reinterpret_cast<LPCWSTR16>(s.c_str()), kTblStylePacketType);
    }
    static WORD FindNumber(SHORT n) { return RefFindNamedPacket(Area(), SHORT(-n), nullptr, kTblStylePacketType); }
    // Gives null both when no edit is open and when the open one is of another kind. The record
    // belongs to the edit and must not be used after the edit's end.
    static TBLSTYLE* Editing()
    {
        return g_tblStyleEdits.bKind == kTblStyleEditKind && g_tblStyleEdits.pCurrent != nullptr ? g_tblStyleEdits.pCurrent->pStyle : nullptr;
    }
    // A packet of the record, as the create command makes one, written through an edit.
    static WORD Store(const TBLSTYLE& s)
    {
        // The packet starts with size 0, so the write that follows has no old ids to release. The
        // edit is a local one around a copy: it is not entered in g_tblStyleEdits, and the
        // caller's record stays as it was.
        const WORD w = WORD(newPrefix(Area(), kTblStylePacketType, kTblStylePacketFlags, 0));
        TBLSTYLE copy = s;
        TBLSTYLEEDIT e{w, 0, {}, &copy};
        TblStyleWritePacket(&e);
        return w;
    }
    std::optional<LineStylePackets> m_packets;
};

TEST_F(TableStyles, EveryWriteTakesTheNewUsesBeforeItReleasesTheOld)
{
    // Three packets with one use each. The first write adds the style's use to the border and the
    // line, hence 2 for both; wOther stays at 1 until it replaces the line.
    const WORD wBorder = NewPacket('D'), wLine = NewPacket('B'), wOther = NewPacket('B');
    TBLSTYLE s = Named(u"Counts");
    s.borderId = wBorder;
    s.defaultLineId = wLine;
    const WORD w = WORD(newPrefix(Area(), kTblStylePacketType, kTblStylePacketFlags, 0));
    TBLSTYLEEDIT e{w, 0, {}, &s};
    TblStyleWritePacket(&e);   // a packet of size 0 releases nothing
    EXPECT_EQ(Uses(wBorder), 2);
    EXPECT_EQ(Uses(wLine), 2);
    // The line is now held by the style alone: written again, it must not pass through no uses.
    ASSERT_EQ(deletePrefix(Area(), wLine), 0);
    // This is the state where order counts. Releasing first would take the line from 1 to 0 and
    // remove the packet, leaving the style with an id of nothing; taking first goes 1, 2, 1.
    ASSERT_EQ(Uses(wLine), 1);
    TblStyleWritePacket(&e);
    EXPECT_EQ(getPrefixType(Area(), wLine), 'B') << "the packet survives";
    EXPECT_EQ(Uses(wLine), 1);
    EXPECT_EQ(Uses(wBorder), 2);
    // Another line in its place: the old one gives its use up, the new one takes one.
    s.defaultLineId = wOther;
    TblStyleWritePacket(&e);
    // One use from making the packet and one from the style.
    EXPECT_EQ(Uses(wOther), 2);
    EXPECT_EQ(getPrefixType(Area(), wLine), 0) << "its last use went with the style's";
    EXPECT_EQ(TblStylePacketIds(Area(), w), (std::vector<WORD>{wBorder, wOther}));
}

TEST_F(TableStyles, LoadingGivesTheWrittenRecordAndADamagedPacketNone)
{
    const WORD w = Store(FullStyle(200));   // ids of no packet: none takes a use
    TBLSTYLEEDIT e{};
    TblStyleLoad(&e, w);
    ASSERT_NE(e.pStyle, nullptr);
    TBLSTYLE want = FullStyle(200);
    TblStyleRecount(&want);
    EXPECT_EQ(*e.pStyle, want);
    EXPECT_EQ(e.wPacket, w);
    // The ids, S1 and S2 are still in place after the cut, but S1 now promises three bytes more
    // than the packet has, so the load must refuse the record and leave pStyle null.
    ASSERT_EQ(setPrefixSize(Area(), w, LONG(Bytes(w).size() - 3)), 0);
    TblStyleLoad(&e, w);
    EXPECT_EQ(e.pStyle, nullptr) << "cut short";
    TblStyleLoad(&e, 0);
    EXPECT_EQ(e.pStyle, nullptr);
    EXPECT_EQ(e.wPacket, 0);
}

TEST_F(TableStyles, CreateCapturesANewNameAndLoadsAnExistingOne)
{
    ASSERT_EQ(Run(TableStyleCreate, {u"Mine"}), 0);
    // The packet is already in the document while the edit is open: create stores it at once
    // instead of waiting for the end command.
    const WORD w = Find(u"Mine");
    ASSERT_NE(w, 0);
    ASSERT_NE(Editing(), nullptr);
    EXPECT_EQ(g_tblStyleEdits.pCurrent->wPacket, w);
    EXPECT_EQ(Editing()->flagsA, kTblStyleABorder | kTblStyleADefaultLine);
    EXPECT_EQ(Run(TableStyleCreate, {u"Other"}), kTokBadParam) << "an edit is open";
    ASSERT_EQ(Run(TableStyleEnd, {1}), 0);
    EXPECT_EQ(g_tblStyleEdits.pCurrent, nullptr);

    // Give the stored style a part of its own; creating the name again opens that, unchanged.
    TBLSTYLEEDIT loaded{};
    // A load outside the edit commands hands the record to the caller, who deletes it. The record
    // is copied by value first, so that it can be changed and written after the delete.
    TblStyleLoad(&loaded, w);
    ASSERT_NE(loaded.pStyle, nullptr);
    TBLSTYLE s = *loaded.pStyle;
    delete loaded.pStyle;
    s.altMode = 2;
    s.altSpan = 3;
    TBLSTYLEEDIT e{w, 0, {}, &s};
    TblStyleWritePacket(&e);
    // The bytes are taken after the direct write, so the comparison below shows that opening an
    // existing name does not write the packet again. An altMode of 2 in the edit shows that the
    // stored record was loaded and not a fresh one captured.
    const std::vector<BYTE> before = Bytes(w);
    EngSeamCallsClear();
    ASSERT_EQ(Run(TableStyleCreate, {u"Mine"}), 0);
    ASSERT_NE(Editing(), nullptr);
    EXPECT_EQ(g_tblStyleEdits.pCurrent->wPacket, w);
    EXPECT_EQ(Editing()->altMode, 2);
    EXPECT_EQ(Bytes(w), before);
}

TEST_F(TableStyles, EditMaterialisesAMissingPredefinedStyleAndRefusesNumbersPastTheLast)
{
    // The number has no packet at first, which makes the one found after the command the command's
    // own work. Ending with 0 drops the edit, not the packet.
    ASSERT_EQ(FindNumber(5), 0);
    ASSERT_EQ(Run(TableStyleEdit, {5}), 0);
    const WORD w = FindNumber(5);
    ASSERT_NE(w, 0);
    ASSERT_NE(Editing(), nullptr);
    EXPECT_EQ(g_tblStyleEdits.pCurrent->wPacket, w);
    EXPECT_EQ(Editing()->nameLength, -5);
    ASSERT_EQ(Run(TableStyleEnd, {0}), 0);

    // Each style is refused before an edit opens, and the check after the loop shows that number
    // 44 left no packet behind either.
    const struct ROW {
        const char* name;
        std::variant<LONG, std::u16string> style;
    } refused[] = {{"44", LONG(44)}, {"-1", LONG(-1)}, {"a name found nowhere", std::u16string(u"Nobody")}};
    for (const ROW& r : refused) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(Run(TableStyleEdit, {r.style, 0}), kTokBadParam);
        EXPECT_EQ(g_tblStyleEdits.pCurrent, nullptr);
    }
    EXPECT_EQ(FindNumber(44), 0);
    // 127 (no style) is accepted and leaves no edit: there is no record to edit.
    EXPECT_EQ(Run(TableStyleEdit, {127}), 0);
    EXPECT_EQ(g_tblStyleEdits.pCurrent, nullptr);
}

TEST_F(TableStyles, ATakenNameIsRefusedAndCancellingAReplaceKeepsThePacket)
{
    (void)Store(Named(u"Taken"));
    // The edit holds "Mine" while another packet holds "Taken". Name refuses a name that another
    // style has, and Replace accepts that same name; neither touches a stored packet before the
    // end.
    ASSERT_EQ(Run(TableStyleCreate, {u"Mine"}), 0);
    const WORD w = Find(u"Mine");
    ASSERT_NE(Editing(), nullptr);
    EXPECT_EQ(Run(TableStyleName, {u"Taken"}), kTokBadParam);
    EXPECT_EQ(Editing()->name, u"Mine");
    EXPECT_EQ(Run(TableStyleName, {u"Fresh"}), 0);
    EXPECT_EQ(Editing()->name, u"Fresh");
    EXPECT_EQ(Find(u"Mine"), w) << "nothing written before the end";

    const std::vector<BYTE> before = Bytes(w);
    ASSERT_EQ(Run(TableStyleReplace, {u"Taken"}), 0);
    EXPECT_EQ(Editing()->name, u"Taken");
    // State 0 gives up the edit: the bytes of w stay as they were, and since the replace was only
    // noted in the edit, the packet named "Taken" survives too.
    ASSERT_EQ(Run(TableStyleEnd, {0}), 0);
    EXPECT_EQ(g_tblStyleEdits.pCurrent, nullptr);
    EXPECT_EQ(Bytes(w), before);
    EXPECT_NE(Find(u"Taken"), 0) << "the other style is left alone";
    EXPECT_EQ(Run(TableStyleEnd, {1}), kTokBadParam) << "no edit is open";
}

TEST_F(TableStyles, EndSavesUnderTheNewName)
{
    ASSERT_EQ(Run(TableStyleCreate, {u"Mine"}), 0);
    const WORD w = Find(u"Mine");
    ASSERT_EQ(Run(TableStyleName, {u"Renamed"}), 0);
    // A refused state must leave the edit open, or the valid end below would itself fail with
    // kTokBadParam.
    const struct ROW {
        LONG lState;
        int nWant;
    } bad[] = {{2, kTokBadParam}, {-1, kTokBadParam}};
    for (const ROW& r : bad)
        EXPECT_EQ(Run(TableStyleEnd, {r.lState}), r.nWant);
    ASSERT_EQ(Run(TableStyleEnd, {1}), 0);
    // The same packet id comes back under the new name, so a table that refers to the style by id
    // keeps it through a rename.
    EXPECT_EQ(Find(u"Renamed"), w);
    EXPECT_EQ(Find(u"Mine"), 0);
}

TEST_F(TableStyles, DeletingAStyleInUseIsRefusedUnlessItIsPredefined)
{
    const WORD wNamed = Store(Named(u"Used"));
    // The stored style has one use of its own, so a second one means that something refers to it.
    // Delete goes by this count.
    ASSERT_EQ(incrementPrefixCount(Area(), wNamed), 0);   // a table's use
    EXPECT_EQ(Run(TableStyleDelete, {u"Used"}), kTokBadParam);
    EXPECT_EQ(Find(u"Used"), wNamed);

    // A predefined style in use is not removed, since its content can be made again from its
    // number. The bytes kept here are what the rebuilt packet is compared with.
    const WORD wPre = TblStyleResolve(-7, nullptr, FALSE);
    EXPECT_EQ(FindNumber(7), wPre);
    ASSERT_NE(wPre, 0);
    const std::vector<BYTE> built = Bytes(wPre);
    ASSERT_EQ(incrementPrefixCount(Area(), wPre), 0);
    // A damaged copy in the document is rebuilt in place.
    std::vector<BYTE> damaged = built;
    // Flipping the last byte changes the content but not the size. The id has to stay the same
    // through the rebuild, because the use added above still refers to it.
    damaged.back() ^= 0xFF;
    ASSERT_EQ(writePrefixData(Area(), wPre, 0, damaged.data(), LONG(damaged.size())), LONG(damaged.size()));
    EXPECT_EQ(Run(TableStyleDelete, {7}), 0);
    EXPECT_EQ(FindNumber(7), wPre);
    EXPECT_EQ(Bytes(wPre), built);

    const WORD wFree = Store(Named(u"Free"));
    EXPECT_EQ(Run(TableStyleDelete, {u"Free"}), 0);
    EXPECT_EQ(Find(u"Free"), 0);
    EXPECT_EQ(getPrefixType(Area(), wFree), 0);
}

TEST_F(TableStyles, ALibraryThatCannotBeMadeCurrentQueuesNotice21)
{
    // The seam makes choosing a library fail. The command still returns 0, so the queued notice is
    // the only sign of the failure; no edit opens and no packet is made in the document.
    g_styLibSeams.nSelectLibrary = 1;
    const int cNotices = g_eng.cNotices;
    EXPECT_EQ(Run(TableStyleCreate, {u"Lib", 1}), 0);
    EXPECT_EQ(g_eng.cNotices, cNotices + 1);
    EXPECT_EQ(g_tblStyleEdits.pCurrent, nullptr);
    EXPECT_EQ(Find(u"Lib"), 0);
    // With the document (library 0) the library is never asked for.
    EXPECT_EQ(Run(TableStyleCreate, {u"Doc", 0}), 0);
    EXPECT_NE(Find(u"Doc"), 0);
    EXPECT_EQ(g_eng.cNotices, cNotices + 1);
}

TEST_F(TableStyles, TheNameQueryListsNamedStylesOnly)
{
    // Starts at -1 so that the 0 expected below must have been written by the query and cannot be
    // a leftover value.
    int n = -1;
    EXPECT_EQ(TblQueryTableStyleNames(0x41F1, nullptr, 0, &n), nullptr);
    EXPECT_EQ(n, 0);
    (void)Store(Named(u"First"));
    ASSERT_NE(TblStyleResolve(-3, nullptr, FALSE), 0);   // predefined, no name
    (void)Store(Named(u"Second"));
    const WORD wDamaged = Store(Named(u"Cut"));
    // With two ids S1 is at 6 and S2 at 8, so 9 bytes end in the middle of S2's word and the name
    // cannot be read. The query passes over this packet and goes on, instead of failing as a
    // whole.
    ASSERT_EQ(setPrefixSize(Area(), wDamaged, 9), 0);
    TOKENPARAM* p = TblQueryTableStyleNames(0x41F1, nullptr, 0, &n);
    ASSERT_NE(p, nullptr);
    std::vector<std::u16string> names;
    for (int i = 0; i < n; ++i) {
        std::u16string s;
        for (auto q = static_cast<const char16_t*>(p[i].GetPointer()); q != nullptr && *q != 0; ++q)
            s.push_back(*q);
        names.push_back(s);
    }
    (void)EngParamArrayFree(p);
    EXPECT_EQ(names, (std::vector<std::u16string>{u"First", u"Second"}));
}

TEST_F(TableStyles, AStyleIsNamedToTheDialogsByNameOrByNumber)
{
    // The three packets stand for the three results: text for a name, the positive number for a
    // predefined style (name length -12 gives 12), and the integer 0 for a packet that cannot be
    // read. Only packet 0 gives no parameter at all.
    const WORD wNamed = Store(Named(u"Mine"));
    const WORD wPredefined = TblStyleResolve(-12, nullptr, FALSE);
    const WORD wCut = Store(Named(u"Cut"));
    ASSERT_EQ(setPrefixSize(Area(), wCut, 5), 0);
    ASSERT_NE(wPredefined, 0);
    EXPECT_EQ(TblStyleNameParam(0), nullptr);
    const struct ROW {
        const char* name;
        WORD wPacket;
        bool fText;
        LONG lValue;
        std::u16string text;
    } rows[] = {
        {"a name", wNamed, true, 0, u"Mine"},
        {"a predefined number", wPredefined, false, 12, {}},
        {"a packet that cannot be read", wCut, false, 0, {}},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        TOKENPARAM* p = TblStyleNameParam(r.wPacket);
        ASSERT_NE(p, nullptr);
        ASSERT_EQ(EngParamArrayCount(p), 1u);
        // The type has to be checked before the value is read, as a string is reached through its
        // pointer and a number through GetValue.
        EXPECT_EQ(p[0].dwType == kTpString, r.fText);
        if (r.fText) {
            std::u16string s;
            for (auto q = static_cast<const char16_t*>(p[0].GetPointer()); q != nullptr && *q != 0; ++q)
                s.push_back(*q);
            EXPECT_EQ(s, r.text);
        } else {
            EXPECT_EQ(p[0].GetValue(), r.lValue);
        }
        (void)EngParamArrayFree(p);
    }
}

// ---- A captured style copied into a library ----

namespace {

// A packet of type bType in pArea holding no ids and the counted name (nLength below 1: a
// predefined number, no text), in the layout the named-packet search reads.
WORD NamedPacket(PFXAREA* pArea, BYTE bType, SHORT nLength, const std::u16string& name = {})
{
    // Ten zero bytes hold N = 0 and the words up to the name length, which lies at 2 + 2N + 6 = 8.
    // The text follows from byte 10, so "Sky" with length 6 makes a packet of 16 bytes.
    std::vector<BYTE> b(10, 0);
    b[8] = BYTE(nLength);
    b[9] = BYTE(WORD(nLength) >> 8);
    for (char16_t c : name) {
        b.push_back(BYTE(c));
        b.push_back(BYTE(c >> 8));
    }
    const WORD w = WORD(newPrefix(pArea, bType, 0, 0));
    EXPECT_EQ(writePrefixData(pArea, w, 0, b.data(), LONG(b.size())), LONG(b.size()));
    (void)setPrefixSize(pArea, w, LONG(b.size()));
    return w;
}

}  // namespace

// The bound area is the library; the style's ids are those of a document's packets.
TEST_F(TableStyles, ACapturedStyleNamesTheLibrarysPacketsCopyingThoseItLacks)
{
    // This second area plays the document and is freed at the end of the test; the bound area
    // plays the library, because the copy writes into whichever area is bound.
    PFXAREA* pDoc = newPrefixArea();
    ASSERT_NE(pDoc, nullptr);
    // Padding, so that the document's ids are not the library's by chance.
    for (int i = 0; i < 5; ++i)
        (void)NamedPacket(pDoc, 'Z', 2, u"x");
    const WORD wDocBorder = NamedPacket(pDoc, 'D', -2);
    const WORD wDocThin = NamedPacket(pDoc, 'B', 8, u"Thin");
    const WORD wDocSky = NamedPacket(pDoc, 'C', 6, u"Sky");
    // A packet of size 0 has a type but no name to search the library by, so the reference to it
    // is expected to become 0 and not an id that means something else there.
    const WORD wDocBroken = WORD(newPrefix(pDoc, 'B', 0, 0));   // no name can be read from it
    const WORD wLibSky = NamedPacket(Area(), 'C', 6, u"sky");   // names are matched without case

    TBLSTYLE s = Named(u"Cap");
    s.flagsA = kTblStyleABorder | kTblStyleADefaultLine | kTblStyleAFill | kTblStyleABodyLines;
    s.borderId = wDocBorder;
    s.defaultLineId = wDocThin;
    s.fillId = wDocSky;
    s.secondFillId = wDocThin;                       // not present: left as it is
    // Mask 0x11 makes the first and the fifth id present. The first repeats the default line, to
    // show that a packet already copied is found again; the fifth is the unreadable one.
    s.body = {0x11, {wDocThin, 0, 0, 0, wDocBroken}};
    TBLSTYLEROW entry;
    entry.flags = kTblEntryFill;
    entry.fillId = wDocSky;
    s.rows = {entry};
    s.rowCount = 1;

    // When the source is the bound area itself, the ids are already right. Translating them would
    // look up document ids in the wrong area, so the record must come back unchanged.
    const TBLSTYLE unchanged = s;
    TblStyleCopyRefsToLibrary(&s, Area());
    EXPECT_EQ(s, unchanged) << "the document itself is no library";

    TblStyleCopyRefsToLibrary(&s, pDoc);
    // Found by number or name in the bound area, not by id: the padding packets make the two
    // areas' ids differ, so an id carried over untranslated would show in the comparisons below.
    const WORD wLibBorder = RefFindNamedPacket(Area(), -2, nullptr, 'D');
    const WORD wLibThin = RefFindNamedPacket(Area(), 8, reinterpret_cast<LPCWSTR16>(u"Thin"), 'B');
    ASSERT_NE(wLibBorder, 0) << "the predefined border is copied by its number";
    ASSERT_NE(wLibThin, 0) << "the line style is copied by its name";
    EXPECT_EQ(s.borderId, wLibBorder);
    EXPECT_EQ(s.defaultLineId, wLibThin);
    EXPECT_EQ(s.body.ids[0], wLibThin) << "one copy for both uses";
    EXPECT_EQ(s.body.ids[4], 0) << "a packet without a readable name names nothing";
    EXPECT_EQ(s.fillId, wLibSky) << "the library's own fill of that name";
    EXPECT_EQ(s.rows[0].fillId, wLibSky);
    EXPECT_EQ(s.secondFillId, wDocThin);
    int cSky = 0;
    // Steps through the fill packets by asking for the next one from id + 1, and ends at 0 or at a
    // value beyond a WORD id. A count of 1 shows that "Sky" was matched with "sky" for both the
    // style's fill and the row entry's.
    for (DWORD id = getPrefix(Area(), 'C', 1); id != 0 && id <= 0xFFFF; id = getPrefix(Area(), 'C', id + 1))
        ++cSky;
    EXPECT_EQ(cSky, 1) << "no second fill copied";
    freePrefixArea(pDoc);
}

// ---- The commands' state function ----

namespace {

// Sends style command wNumber through the dispatcher, as a macro does: its result (0 done).
int SendStyle(WORD wNumber, std::initializer_list<std::variant<LONG, std::u16string>> params)
{
    // Unlike Run, the token carries the real command number, by which the dispatcher finds the
    // state function and the command; a refusal comes back as a value other than 0.
    CQMToken tok(wNumber);
    FillParams(&tok, params);
    return tok.Send();
}

}  // namespace

// Refused commands do nothing and say so to the macro that sent them; the others run.
TEST_F(TableStyles, TheStateFunctionRefusesWhatTheRulesRefuse)
{
    const WORD wUsed = Store(Named(u"Used"));
    ASSERT_EQ(incrementPrefixCount(Area(), wUsed), 0);   // a table uses it
    const WORD wFree = Store(Named(u"Free"));
    ASSERT_NE(wFree, 0);
    using P = std::initializer_list<std::variant<LONG, std::u16string>>;
    // The order of the rows matters: the first nine need that no edit is open, and the last one
    // opens the edit which the second table works on. A row added after it would run in the other
    // state.
    const struct ROW {
        const char* name;
        WORD wNumber;
        P params;
        bool fRefused;
    } closed[] = {
        {"create without a style", kCmdTableStyleCreate, {}, true},
        {"create with a library that is no integer", kCmdTableStyleCreate, {u"New", u"1"}, true},
        {"edit of number 44", kCmdTableStyleEdit, {44}, true},
        {"edit of a name found nowhere", kCmdTableStyleEdit, {u"Nowhere", 0}, true},
        {"end without an edit", kCmdTableStyleEnd, {1}, true},
        {"name without an edit", kCmdTableStyleName, {u"X"}, true},
        {"replace without an edit", kCmdTableStyleReplace, {u"Free"}, true},
        {"delete of a missing style", kCmdTableStyleDelete, {u"Missing"}, true},
        {"delete of a style a table uses", kCmdTableStyleDelete, {u"Used"}, true},
        {"edit of a style of the document", kCmdTableStyleEdit, {u"Free", 0}, false},
    };
    for (const ROW& r : closed) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(SendStyle(r.wNumber, r.params) != 0, r.fRefused);
    }
    EXPECT_NE(Find(u"Used"), 0) << "the used style stays";
    ASSERT_NE(Editing(), nullptr) << "the edit is open";
    // These rows run with the edit on "Free" open. The refused ones must leave it open and
    // unchanged, and the accepted rename comes last so that its name is the one checked
    // afterwards.
    const ROW open[] = {
        {"create while an edit is open", kCmdTableStyleCreate, {u"Other"}, true},
        {"a name another style has", kCmdTableStyleName, {u"Used"}, true},
        {"replace by a missing style", kCmdTableStyleReplace, {u"Missing"}, true},
        {"end with a state of 2", kCmdTableStyleEnd, {2}, true},
        {"a new name", kCmdTableStyleName, {u"Renamed"}, false},
    };
    for (const ROW& r : open) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(SendStyle(r.wNumber, r.params) != 0, r.fRefused);
        ASSERT_NE(Editing(), nullptr) << "the edit stays open";
    }
    EXPECT_EQ(Editing()->name, u"Renamed");
    EXPECT_EQ(Find(u"Other"), 0);
    // The end writes the new name into the packet. Its only use is its own, as no table was given
    // one, so the delete that follows is allowed, unlike that of "Used".
    EXPECT_EQ(SendStyle(kCmdTableStyleEnd, {1}), 0);
    EXPECT_EQ(Editing(), nullptr);
    EXPECT_NE(Find(u"Renamed"), 0);
    EXPECT_EQ(SendStyle(kCmdTableStyleDelete, {u"Renamed"}), 0);
    EXPECT_EQ(Find(u"Renamed"), 0);
}
