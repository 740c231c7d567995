// jobrecords_test.cpp: the device-call records of a print job: each writer's payload, settings
// that are not written twice, fonts, the attribute stack, the summary, and lengths that do not
// fit their fields.
#include "jobtest.h"

#include "platform/maker/oft/oft.h"
#include "platform/maker/qstr/convert.h"
#include "platform/win/wingdi.h"

#include <functional>

namespace {

using PrnRecordTest = PrnJobTest;
using WRITER = std::function<int(CPrintJobClient&)>;

// What a record must read back as: its type and its payload without the 6-byte framing.
struct EXPECTEDRECORD {
    WORD wType;
    std::vector<BYTE> payload;
};

// The name record of records 62 and 93, with a text in each field.
std::vector<BYTE> NameRecord()
{
    // The zero fill ends each text that is shorter than its field, because the copies below bring
    // no zero of their own.
    std::vector<BYTE> r(kPrnNameRecordSize, 0);
    const char* apsz[] = {"first", "second", "third", "", "fifth", "sixth"};
    for (size_t i = 0; i < kPrnNameFields; ++i)
        std::memcpy(r.data() + kPrnNameFieldOffset[i], apsz[i], std::strlen(apsz[i]));
    // The last field filled to its end: its text stops there.
    std::memset(r.data() + 896, 'z', 256);
    return r;
}

std::vector<BYTE> NamesBlock()
{
    // The names as the writer must put them out: a u16 length that counts the closing zero, then
    // the text with that zero. An empty name is thus not left out but written as length 1 and one
    // zero byte.
    PRNBYTES b;
    for (const char* psz : {"first", "second", "third", "", "fifth"})
        b.u16(WORD(std::strlen(psz) + 1)).text8(psz);
    // The last field has 256 characters and no zero, so it is cut to 255 and closed with one,
    // which makes 256 again.
    return b.u16(256).text8(std::string(255, 'z'));
}

PRNFONTVALUES Values()
{
    // The values differ from field to field, so that two fields written in the wrong order show up
    // in the payload.
    PRNFONTVALUES v{};
    for (int i = 0; i < 8; ++i)
        v.awValue[i] = WORD(0x100 + i);
    v.abFirst[0] = 0xA1;
    v.abFirst[1] = 0xA2;
    v.wValue = 0xB0B1;
    v.abSecond[0] = 0xC1;
    v.abSecond[1] = 0xC2;
    v.abSecond[2] = 0xC3;
    return v;
}

LOGFONTA LogFont()
{
    LOGFONTA lf{};
    // A negative height also checks that the sign survives being written as a u32.
    lf.lfHeight = -50;
    lf.lfWidth = 0;
    lf.lfEscapement = 900;
    lf.lfOrientation = 900;
    lf.lfWeight = 700;
    lf.lfItalic = 1;
    lf.lfCharSet = 0;
    lf.lfPitchAndFamily = VARIABLE_PITCH | FF_ROMAN;
    // The array was zeroed above, so the bytes behind the name are known; LogFontBytes copies the
    // whole array, not just the name.
    std::strcpy(lf.lfFaceName, "Liberation Serif");
    return lf;
}

std::vector<BYTE> LogFontBytes(const LOGFONTA& lf)
{
    // Five 32-bit values, eight single bytes and the 32 bytes of the face name make 60 bytes, the
    // length that FontDefinition puts in its descriptor.
    PRNBYTES b;
    b.u32(DWORD(lf.lfHeight)).u32(DWORD(lf.lfWidth)).u32(DWORD(lf.lfEscapement)).u32(DWORD(lf.lfOrientation));
    b.u32(DWORD(lf.lfWeight));
    // The order here is the order in the file and has to follow the LOGFONTA fields.
    for (BYTE x : {lf.lfItalic, lf.lfUnderline, lf.lfStrikeOut, lf.lfCharSet, lf.lfOutPrecision, lf.lfClipPrecision,
                   lf.lfQuality, lf.lfPitchAndFamily})
        b.u8(x);
    b.v.insert(b.v.end(), lf.lfFaceName, lf.lfFaceName + LF_FACESIZE);
    return b;
}

// Record 144 for a font with one logical-font block.
std::vector<BYTE> FontDefinition(DWORD dwFont, const PRNFONTVALUES& v, const std::u16string& strFace, const LOGFONTA& lf)
{
    // The fixed part is 4 bytes of font number, 16 of words, 7 of small values and 256 of face
    // name, 283 in all. The block count, one 10-byte descriptor and the 60-byte logical font
    // follow, so the payload is 354 bytes long.
    PRNBYTES b;
    b.u32(dwFont);
    for (WORD w : v.awValue)
        b.u16(w);
    b.u8(v.abFirst[0]).u8(v.abFirst[1]).u16(v.wValue).u8(v.abSecond[0]).u8(v.abSecond[1]).u8(v.abSecond[2]);
    // The name field is 256 bytes whatever the name: "Three" takes 10 and is followed by 246
    // zeros. A name over 128 characters would make the count negative, so callers keep to the 127
    // that the client accepts.
    b.text16(strFace).zeros(256 - 2 * strFace.size());
    b.u8(1);
    // Kind 3, 60 bytes long, at offset 10. Offsets count from the first descriptor, so with a
    // single descriptor the block starts right behind it.
    b.u16(3).u32(60).u32(10);
    return b.bytes(LogFontBytes(lf));
}

TEST_F(PrnRecordTest, EachWriterFramesItsPayload)
{
    const std::vector<BYTE> names = NameRecord();
    const BYTE ab3[3] = {0x31, 0x32, 0x33};
    // Six values for writers that take different numbers of them: records 65 and 141 carry the
    // first four, 82 and 89 five, and 99 all six. The -1 shows that signed values keep their bits.
    const LONG al[6] = {-1, 2, 0x30303030, 4, 5, 6};
    // Record 167 carries only the first three of these, so the fourth must not turn up in its
    // payload.
    const DWORD adw[4] = {0x11, 0x22, 0x33, 0x44};
    const WORD awSecond[3] = {0xAAAA, 0xBBBB, 0xCCCC};
    const PRNTEXTPLACEMENT place{{0x0102, 0x0304}, {-5, 6, 7}, 1.5f};
    std::vector<BYTE> page(kPrnPageDescriptionSize);
    // Counting bytes make a shifted or shortened copy of the page description visible.
    for (size_t i = 0; i < page.size(); ++i)
        page[i] = BYTE(i);
    // The rows that select a font define it first, since selecting an unknown font is refused.
    // They list only the selection, because the comparison runs over the last records of the job.
    const auto defineFont7 = [](CPrintJobClient& c) { return c.DefineFontDirect(7, Values(), u"F", LogFont()); };

    // Records 62 and 93 show in their first byte that names follow: 0x05 becomes 0x85 with names,
    // and the two flags of 93 become 0x83. Record 87 keeps only the bits of 0x1E17FFFF. A title
    // and a page end each leave a record 140 with value 0 behind them.
    const struct {
        const char* name;
        WRITER write;
        std::vector<EXPECTEDRECORD> records;   // the last records the writer leaves
    } rows[] = {
        {"56 scaled selection",
         [&](CPrintJobClient& c) { return defineFont7(c) == 1 ? c.SelectFontScaled(7, 0x1234, 0x5678) : 0; },
         {{56, PRNBYTES().u32(7).u16(0x1234).u16(0x5678)}}},
        {"57 placed text",
         [&](CPrintJobClient& c) { return c.PutOp57(place, u"Hi\u00e9", 3, nullptr); },
         {{57, PRNBYTES().u8(1).u16(0x0102).u16(0x0304).u32(DWORD(-5)).u32(6).u32(7).f32(1.5f).text16(u"Hi\u00e9")}}},
        {"57 with a second array",
         [&](CPrintJobClient& c) { return c.PutOp57(place, u"abc", 3, awSecond); },
         {{57, PRNBYTES().u8(2).u16(0x0102).u16(0x0304).u32(DWORD(-5)).u32(6).u32(7).f32(1.5f).text16(u"abc")
                   .u16(0xAAAA).u16(0xBBBB).u16(0xCCCC)}}},
        {"61 byte string", [](CPrintJobClient& c) { return c.PutOp61(9, reinterpret_cast<const BYTE*>("xyz"), 3); },
         {{61, {9, 'x', 'y', 'z'}}}},
        {"62 with text and names",
         [&](CPrintJobClient& c) { return c.PutOp62(0x05, ab3, 0xDEADBEEF, "text", names.data()); },
         {{62, PRNBYTES().u8(0x85).u8(0x31).u8(0x32).u8(0x33).u32(0xDEADBEEF).u16(5).text8("text").bytes(NamesBlock())}}},
        {"62 all zero",
         [](CPrintJobClient& c) {
             // With neither text nor names the record keeps its shape: a text length of 0 and 12
             // zero bytes, one u16 length of 0 for each of the six names.
             const BYTE z[3] = {};
             return c.PutOp62(0, z, 0, nullptr, nullptr);
         },
         {{62, PRNBYTES().u8(0).zeros(3).u32(0).u16(0).zeros(12)}}},
        {"63", [](CPrintJobClient& c) { return c.PutOp63(); }, {{63, {}}}},
        {"64 title, then 140",
         [](CPrintJobClient& c) { return c.SetJobTitle(u"T\u00e9"); },
         {{64, PRNBYTES().text16(u"T\u00e9").u16(0).u8(1)}, {140, {0, 0}}}},
        {"65", [&](CPrintJobClient& c) { return c.PutOp65(al, 0xB1, 0xB2, 7, -8); },
         {{65, PRNBYTES().u32(DWORD(-1)).u32(2).u32(0x30303030).u32(4).u8(0xB1).u8(0xB2).u32(7).u32(DWORD(-8))}}},
        {"67", [](CPrintJobClient& c) { return c.PutOp67(0x41); }, {{67, {0x41}}}},
        {"68", [](CPrintJobClient& c) { return c.PutOp68(); }, {{68, {}}}},
        {"69 reset", [](CPrintJobClient& c) { return c.ResetAttributes(); }, {{69, {}}}},
        {"70", [](CPrintJobClient& c) { return c.PutOp70(); }, {{70, {}}}},
        {"71 page end, then 140", [](CPrintJobClient& c) { return c.EndPage(); }, {{71, {}}, {140, {0, 0}}}},
        {"72", [](CPrintJobClient& c) { return c.PutOp72(0x72727272); }, {{72, PRNBYTES().u32(0x72727272)}}},
        {"73", [](CPrintJobClient& c) { return c.PutOp73(reinterpret_cast<const BYTE*>("ab"), 2); },
         {{73, PRNBYTES().u32(2).u8('a').u8('b')}}},
        {"74", [](CPrintJobClient& c) { return c.PutOp74(); }, {{74, {}}}},
        {"77", [](CPrintJobClient& c) { return c.PutOp77(); }, {{77, {}}}},
        {"78", [](CPrintJobClient& c) { return c.PutOp78(1, -2); }, {{78, PRNBYTES().u32(1).u32(DWORD(-2))}}},
        {"79", [](CPrintJobClient& c) { return c.PutOp79(3, 4); }, {{79, PRNBYTES().u32(3).u32(4)}}},
        {"80", [](CPrintJobClient& c) { return c.PutOp80(0x8081); }, {{80, {0x81, 0x80}}}},
        {"81 rotation", [](CPrintJobClient& c) { return c.SetRotation(-22.5f); }, {{81, PRNBYTES().f32(-22.5f)}}},
        {"82", [&](CPrintJobClient& c) { return c.PutOp82(al); },
         {{82, PRNBYTES().u32(DWORD(-1)).u32(2).u32(0x30303030).u32(4).u32(5)}}},
        {"87 masked", [](CPrintJobClient& c) { return c.PutOp87(0xFFFFFFFF); }, {{87, PRNBYTES().u32(0x1E17FFFF)}}},
        {"88", [&](CPrintJobClient& c) { return c.PutOp88(adw); },
         {{88, PRNBYTES().u32(0x11).u32(0x22).u32(0x33).u32(0x44)}}},
        {"89", [&](CPrintJobClient& c) { return c.PutOp89(0x89, al); },
         {{89, PRNBYTES().u8(0x89).u32(DWORD(-1)).u32(2).u32(0x30303030).u32(4).u32(5)}}},
        {"90", [](CPrintJobClient& c) { return c.PutOp90(nullptr, 0); }, {{90, PRNBYTES().u32(0)}}},
        {"91", [](CPrintJobClient& c) { return c.PutOp91(); }, {{91, {}}}},
        {"93 with flags and names",
         [&](CPrintJobClient& c) { return c.PutOp93(TRUE, TRUE, ab3, "t93", names.data()); },
         {{93, PRNBYTES().u8(0x83).u8(0).u8(0x31).u8(0x32).u8(0x33).u16(4).text8("t93").bytes(NamesBlock())}}},
        {"93 without names", [&](CPrintJobClient& c) { return c.PutOp93(FALSE, TRUE, ab3, nullptr, nullptr); },
         {{93, PRNBYTES().u8(0x02).u8(0).u8(0x31).u8(0x32).u8(0x33).u16(0).zeros(12)}}},
        {"94", [](CPrintJobClient& c) { return c.PutOp94(); }, {{94, {}}}},
        {"95", [](CPrintJobClient& c) { return c.PutOp95(1, 2, 0x95, "ninety"); },
         {{95, PRNBYTES().u8(1).u8(2).u32(0x95).u16(7).text8("ninety")}}},
        {"96", [](CPrintJobClient& c) { return c.PutOp96("n"); }, {{96, PRNBYTES().u16(2).text8("n")}}},
        {"96 without text", [](CPrintJobClient& c) { return c.PutOp96(nullptr); }, {{96, {0, 0}}}},
        {"97", [&](CPrintJobClient& c) { return c.PutOp97(adw); },
         {{97, PRNBYTES().u32(0x11).u32(0x22).u32(0x33).u32(0x44)}}},
        {"99", [&](CPrintJobClient& c) { return c.PutOp99(al, 7, 8, 9); },
         {{99, PRNBYTES().u32(DWORD(-1)).u32(2).u32(0x30303030).u32(4).u32(5).u32(6).u8(1).u8(7).u8(8).u8(9)}}},
        {"100", [](CPrintJobClient& c) { return c.PutOp100(0); }, {{100, PRNBYTES().u32(0)}}},
        {"101", [&](CPrintJobClient& c) { return c.PutOp101(adw); },
         {{101, PRNBYTES().u32(0x11).u32(0x22).u32(0x33).u32(0x44)}}},
        {"102 page description", [&](CPrintJobClient& c) { return c.WritePaperRecord(page.data()); }, {{102, page}}},
        {"128", [](CPrintJobClient& c) { return c.PutOp128(1); }, {{128, {1}}}},
        {"129", [](CPrintJobClient& c) { return c.PutOp129(2); }, {{129, {2}}}},
        {"139", [](CPrintJobClient& c) { return c.PutOp139(3, 4, 5, 6, 7); },
         {{139, PRNBYTES().u8(3).u32(4).u32(5).u16(6).u16(7)}}},
        {"140", [](CPrintJobClient& c) { return c.PutOp140(0x1401); }, {{140, {0x01, 0x14}}}},
        {"141", [&](CPrintJobClient& c) { return c.PutOp141(al, 0x4141); },
         {{141, PRNBYTES().u32(DWORD(-1)).u32(2).u32(0x30303030).u32(4).u16(0x4141)}}},
        {"142", [](CPrintJobClient& c) { return c.PutOp142(); }, {{142, {}}}},
        {"143", [](CPrintJobClient& c) { return c.PutOp143(); }, {{143, {}}}},
        {"144 definition", defineFont7, {{144, FontDefinition(7, Values(), u"F", LogFont())}}},
        {"146 selection", [&](CPrintJobClient& c) { return defineFont7(c) == 1 ? c.SelectFont(7) : 0; },
         {{146, PRNBYTES().u32(7)}}},
        {"147 pop", [](CPrintJobClient& c) { return c.PushAttributes() == 1 ? c.PopAttributes() : 0; },
         {{149, {}}, {147, {}}}},
        {"148", [](CPrintJobClient& c) { return c.PutOp148(1, 2); }, {{148, PRNBYTES().u32(1).u32(2)}}},
        {"153", [](CPrintJobClient& c) { return c.PutOp153(3, 4); }, {{153, PRNBYTES().u32(3).u32(4)}}},
        {"154", [](CPrintJobClient& c) { return c.PutOp154(5, 6); }, {{154, PRNBYTES().u32(5).u32(6)}}},
        {"163", [](CPrintJobClient& c) { return c.PutOp163(0x163); }, {{163, PRNBYTES().u32(0x163)}}},
        {"167", [&](CPrintJobClient& c) { return c.PutOp167(adw); }, {{167, PRNBYTES().u32(0x11).u32(0x22).u32(0x33)}}},
        {"168", [](CPrintJobClient& c) { return c.PutOp168(1, 2, 3, 4); },
         {{168, PRNBYTES().u32(1).u32(2).u16(3).u8(4)}}},
        {"169", [](CPrintJobClient& c) { return c.PutOp169(u"xy", 2); }, {{169, PRNBYTES().u8(1).text16(u"xy")}}},
        {"170", [](CPrintJobClient& c) { return c.PutOp170(170); }, {{170, PRNBYTES().u32(170)}}},
        {"171", [](CPrintJobClient& c) { return c.PutOp171(171); }, {{171, PRNBYTES().u32(171)}}},
        {"173", [](CPrintJobClient& c) { return c.PutOp173(-1, 1); }, {{173, PRNBYTES().u32(DWORD(-1)).u32(1)}}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // Each row gets a job of its own, so a value kept from an earlier row cannot suppress a
        // record.
        OpenJob();
        EXPECT_EQ(row.write(m_client), 1);
        const PRNJOBREAD job = CloseAndRead();
        // The extra one is record 135, which opening the job writes. The assert also keeps the
        // subtraction below from wrapping around when records are missing.
        ASSERT_GE(job.records.size(), row.records.size() + 1);
        // Counted from the end, so that record 135 and any preparing definition are passed over.
        const size_t iFirst = job.records.size() - row.records.size();
        for (size_t i = 0; i < row.records.size(); ++i) {
            EXPECT_EQ(job.records[iFirst + i].wType, row.records[i].wType);
            EXPECT_EQ(job.records[iFirst + i].payload, row.records[i].payload);
        }
    }
}

TEST_F(PrnRecordTest, RepeatedSettingsAreWrittenOnce)
{
    // Each pair differs only in its last value, so a comparison that stops early would take the
    // second call for a repeat.
    const DWORD a4[4] = {1, 2, 3, 4}, b4[4] = {1, 2, 3, 5};
    const DWORD a3[3] = {1, 2, 3}, b3[3] = {1, 2, 4};
    const struct {
        // 0xE1E80000 is exactly the complement of the mask 0x1E17FFFF, so both calls of the first
        // row come down to 0x12145678 and one record is written. A new job counts 0 as the last
        // value of 87, so a first 0 writes nothing. Records 97 and 101 are written even when
        // repeated.
        const char* name;
        WRITER write;
        // Only the records after the font definition. Selection compares the font number alone:
        // once font 9 is current, choosing it again, scaled or not, writes nothing.
        std::vector<WORD> types;
    } rows[] = {
        {"87 differing only outside its mask",
         [](CPrintJobClient& c) { return c.PutOp87(0x12345678) + c.PutOp87(0x12345678 | 0xE1E80000); }, {87}},
        {"87 of 0 after the reset", [](CPrintJobClient& c) { return c.PutOp87(0) + c.PutOp87(1); }, {87}},
        {"87 changed", [](CPrintJobClient& c) { return c.PutOp87(1) + c.PutOp87(2); }, {87, 87}},
        {"88 equal", [&](CPrintJobClient& c) { return c.PutOp88(a4) + c.PutOp88(a4); }, {88}},
        {"88 changed", [&](CPrintJobClient& c) { return c.PutOp88(a4) + c.PutOp88(b4); }, {88, 88}},
        {"163 equal", [](CPrintJobClient& c) { return c.PutOp163(5) + c.PutOp163(5); }, {163}},
        {"167 equal", [&](CPrintJobClient& c) { return c.PutOp167(a3) + c.PutOp167(a3); }, {167}},
        {"167 changed", [&](CPrintJobClient& c) { return c.PutOp167(a3) + c.PutOp167(b3); }, {167, 167}},
        {"97 always", [&](CPrintJobClient& c) { return c.PutOp97(a4) + c.PutOp97(a4); }, {97, 97}},
        {"101 always", [&](CPrintJobClient& c) { return c.PutOp101(a4) + c.PutOp101(a4); }, {101, 101}},
        {"146 of the current font",
         [](CPrintJobClient& c) { return c.SelectFont(9) + c.SelectFont(9) + c.SelectFontScaled(9, 1, 2); }, {146}},
        {"56 then 146 of the same font",
         [](CPrintJobClient& c) { return c.SelectFontScaled(9, 1, 2) + c.SelectFont(9); }, {56}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        OpenJob();
        // Every row has this definition, needed or not, so that all expected lists can begin with
        // 135 and 144.
        ASSERT_EQ(m_client.DefineFontDirect(9, Values(), u"Nine", LogFont()), 1);
        const int nSum = row.write(m_client);
        // A call that writes nothing because the value is unchanged also answers 1. The sum is
        // therefore 2 for rows of two calls and 3 for the row of three, however many records come
        // out.
        EXPECT_EQ(nSum, nSum > 2 ? 3 : 2) << "every call answers 1";
        std::vector<WORD> expected{135, 144};
        expected.insert(expected.end(), row.types.begin(), row.types.end());
        EXPECT_EQ(CloseAndRead().Types(), expected);
    }
}

TEST_F(PrnRecordTest, FontsAreDefinedOnceAndSelectedOnlyWhenDefined)
{
    OpenJob();
    // Nothing is defined yet, and both kinds of selection have to say so without leaving a record;
    // the list of types at the end would show one.
    EXPECT_EQ(m_client.SelectFont(3), kPrnJobFontUndefined);
    EXPECT_EQ(m_client.SelectFontScaled(3, 1, 1), kPrnJobFontUndefined);
    EXPECT_EQ(m_client.Attributes()->dwFont, kPrnNoFont) << "a failed selection selects nothing";
    ASSERT_EQ(m_client.DefineFontDirect(3, Values(), u"Three", LogFont()), 1);
    EXPECT_EQ(m_client.Attributes()->dwFont, kPrnNoFont) << "defining does not select";
    // The number decides, not the content: a second definition of font 3 is refused although its
    // face differs, and the first one stays in force, as its payload shows below.
    EXPECT_EQ(m_client.DefineFontDirect(3, Values(), u"Other", LogFont()), kPrnJobFontDefinedTwice);
    EXPECT_EQ(m_client.SelectFont(3), 1) << "the selection after a second definition still works";
    ASSERT_EQ(m_client.DefineFontDirect(4, Values(), u"Four", LogFont()), 1);
    EXPECT_EQ(m_client.SelectFont(4), 1);
    EXPECT_EQ(m_client.SelectFont(3), 1) << "an older font of the list is found";

    // The face field holds 128 UTF-16 characters including the closing zero, so 127 is the longest
    // name that fits and 128 would leave no room for the zero.
    const std::u16string str127(127, u'x'), str128(128, u'x');
    EXPECT_EQ(m_client.DefineFontDirect(5, Values(), str128.c_str(), LogFont()), kPrnJobFaceTooLong);
    EXPECT_EQ(m_client.SelectFont(5), kPrnJobFontUndefined) << "a refused font is not in the list";
    ASSERT_EQ(m_client.DefineFontDirect(6, Values(), str127.c_str(), LogFont()), 1);

    // Two blocks: each descriptor's offset counts from the first descriptor.
    std::vector<PRNFONTBLOCK> blocks(2);
    blocks[0].wKind = 7;
    blocks[0].bytes = {1, 2, 3};
    blocks[1].wKind = 8;
    blocks[1].bytes = {4, 5};
    // An empty face name is allowed, and blocks of any kind and length are passed through as
    // given.
    ASSERT_EQ(m_client.DefineFont(10, Values(), u"", blocks), 1);

    const PRNJOBREAD job = CloseAndRead();
    // In order: the names, font 3 defined and selected, font 4 defined and selected, font 3
    // selected again, then fonts 6 and 10 defined. The refused calls appear nowhere.
    EXPECT_EQ(job.Types(), (std::vector<WORD>{135, 144, 146, 144, 146, 146, 144, 144}));
    EXPECT_EQ(job.records[1].payload, FontDefinition(3, Values(), u"Three", LogFont()));
    EXPECT_EQ(job.records[6].payload, FontDefinition(6, Values(), str127, LogFont()));
    PRNPAYLOAD p(job.records[7].payload);
    EXPECT_EQ(p.U32(), 10u);
    // Skips the rest of the 283 fixed bytes; the font number has already taken four.
    p.Bytes(283 - 4);
    EXPECT_EQ(p.U8(), 2u);
    // Two descriptors take 20 bytes, so the first block starts at offset 20 and, being 3 bytes
    // long, puts the second at 23.
    EXPECT_EQ(p.Bytes(20), std::vector<BYTE>(PRNBYTES().u16(7).u32(3).u32(20).u16(8).u32(2).u32(23)));
    EXPECT_EQ(p.Bytes(5), (std::vector<BYTE>{1, 2, 3, 4, 5}));
    EXPECT_TRUE(p.AtEnd());
}

TEST_F(PrnRecordTest, DefinitionsFromTheFontLibraryComposeStyleAndFamily)
{
    const struct {
        const char* name;
        BYTE bStyle, bFamily;
        // The style word consists of bit pairs, 10 for off and 01 for on; with everything off it
        // is 0x2AA. From the lowest pair up they are small caps, italic, outline and shadow, and
        // the fifth turns with family 0x04 or 0x08. Italic alone changes 1010 to 0110 in the low
        // byte's lower half, giving 0x2A6.
        WORD wStyle;
        // The family bits change places within their pairs: 0x04 with 0x08 and 0x10 with 0x20,
        // while 0x03 stays. So 0x13 becomes 0x23. When both bits of a pair are set, only one comes
        // out.
        BYTE bFamilyByte;
    } rows[] = {
        {"plain", 0x00, 0x00, 0x2AA, 0x00},
        {"small caps", 0x08, 0x00, 0x2A9, 0x00},
        {"shadow", 0x04, 0x00, 0x26A, 0x00},
        {"outline", 0x02, 0x00, 0x29A, 0x00},
        {"italic", 0x01, 0x00, 0x2A6, 0x00},
        {"all four", 0x0F, 0x00, 0x255, 0x00},
        {"family 0x04", 0x00, 0x04, 0x1AA, 0x08},
        {"family 0x08", 0x00, 0x08, 0x1AA, 0x04},
        {"family 0x0C keeps 0x08 for 0x04", 0x00, 0x0C, 0x1AA, 0x08},
        {"family 0x10 and 0x03", 0x00, 0x13, 0x2AA, 0x23},
        {"family 0x20", 0x00, 0x20, 0x2AA, 0x10},
        {"family 0x30 keeps 0x20 for 0x10", 0x00, 0x30, 0x2AA, 0x20},
    };
    OFTMETRICS m{};
    m.nSize = 240;
    m.nAscent = 45;
    m.nDescent = 12;
    m.nAvgWidth = 20;
    m.nMaxWidth = 70000;   // beyond 16 bits: held at the largest value
    m.nUnitsPerEm = 2048;
    const LOGFONTA lf = LogFont();
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        OFTFontDescriptor d{};
        // The name goes in as UTF-8 and has to come out in the record as UTF-16: the bytes c3 a9
        // are the single character é.
        Q6azTowzN(d.szFace, "Face \xc3\xa9", kOftFaceChars);
        d.desc[kOftDescAttributes] = row.bStyle;
        d.desc[kOftDescFamily] = row.bFamily;
        d.desc[kOftDescWidth] = 100;
        d.desc[kOftDescCharSet] = 1;
        d.desc[kOftDescType] = kOftTypeTrueType;
        OpenJob();
        ASSERT_EQ(m_client.DefineFontFromMetrics(0x51, d, m, lf), 1);
        const PRNJOBREAD job = CloseAndRead();
        // Record 135 and the definition; the definition is indexed below.
        ASSERT_EQ(job.records.size(), 2u);
        PRNFONTVALUES v{};
        // Style, weight, width, size, ascent, descent, average and largest width. The 700 is the
        // weight of the logical font, as neither the descriptor nor the metrics carries it here.
        // 70000 does not fit a word and becomes 0xFFFF instead of the 4464 that dropping the upper
        // bits would leave.
        const WORD aw[8] = {row.wStyle, 700, 100, 240, 45, 12, 20, 0xFFFF};
        std::copy_n(aw, 8, v.awValue);
        v.abFirst[0] = row.bFamilyByte;
        v.abFirst[1] = 1;
        v.wValue = 2048;
        v.abSecond[0] = 1;
        // This byte comes from the logical font, whose character set is 0, and not from the
        // descriptor, which says 1.
        v.abSecond[1] = lf.lfCharSet;
        v.abSecond[2] = lf.lfPitchAndFamily;
        EXPECT_EQ(job.records[1].payload, FontDefinition(0x51, v, u"Face \u00e9", lf));
    }
}

TEST_F(PrnRecordTest, AFontOfTheLibraryIsDefinedFromItsOwnMetrics)
{
    OFTTESTFACE face;
    face.strName = "QM Print Face";
    face.nWeightClass = 700;
    face.sets = {0};
    // The face has to be registered before the document is asked for it by name below.
    OftRegisterTestFace(face);
    COFTDocument doc(nullptr, "print");
    doc.AssociateResolution(600, 600);
    OFTFontDescriptor ask{};
    Q6azTowzN(ask.szFace, "QM Print Face", kOftFaceChars);
    ask.fSize = 240;
    ask.nSizeUnits = kOftSizeUnitsQMU;
    CActualFont* pFont = doc.GetActualFont(ask, 0);
    ASSERT_NE(pFont, nullptr);
    OFTFontDescriptor desc{};
    OFTMETRICS metrics{};
    LOGFONTA lf{};
    // The client does not look into the font library itself: the caller fetches descriptor,
    // metrics and logical font and hands all three over.
    ASSERT_TRUE(doc.GetFontDescriptor(pFont, &desc));
    ASSERT_TRUE(doc.GetFontMetrics(pFont, &metrics, nullptr, 0));
    ASSERT_TRUE(doc.GetWindowsFontMetrics(pFont, &lf, nullptr));
    OpenJob();
    ASSERT_EQ(m_client.DefineFontFromMetrics(0x77, desc, metrics, lf), 1);
    ASSERT_EQ(m_client.SelectFont(0x77), 1);
    const PRNJOBREAD job = CloseAndRead();
    // job holds copies of everything read, so the faces can go now, ahead of the asserts below
    // that may end the test early.
    OftClearTestFaces();
    ASSERT_EQ(job.Types(), (std::vector<WORD>{135, 144, 146}));
    PRNPAYLOAD p(job.records[1].payload);
    EXPECT_EQ(p.U32(), 0x77u);
    EXPECT_EQ(p.U16(), 0x2AAu) << "an upright face of no decorative family";
    EXPECT_EQ(p.U16(), 700u) << "the face's weight";
    // Steps over the width word, which this test leaves unchecked.
    p.U16();
    EXPECT_EQ(p.U16(), WORD(metrics.nSize));
    EXPECT_EQ(p.U16(), WORD(metrics.nAscent));
    // Steps over descent, average and largest width (6 bytes), the two single bytes, the word and
    // the three single bytes that come before the face name.
    p.Bytes(6 + 2 + 2 + 3);
    EXPECT_EQ(p.Text16(13), u"QM Print Face");
    // The name took 26 of its 256 bytes. The other 230, the block count and the 10-byte descriptor
    // lie between it and the logical font.
    p.Bytes(256 - 26 + 1 + 10);
    EXPECT_EQ(p.Bytes(60), LogFontBytes(lf));
    EXPECT_TRUE(p.AtEnd());
}

TEST_F(PrnRecordTest, TheAttributeStackSavesAndRestoresTheKeptSettings)
{
    OpenJob();
    // A pop without a push is refused and writes no record 147; the current settings remain
    // usable.
    EXPECT_EQ(m_client.PopAttributes(), kPrnJobNothingSaved);
    ASSERT_NE(m_client.Attributes(), nullptr);
    EXPECT_EQ(m_client.Attributes()->bMode, kPrnAttrModeReset) << "the block stays in place";
    ASSERT_EQ(m_client.DefineFontDirect(1, Values(), u"One", LogFont()), 1);
    ASSERT_EQ(m_client.SelectFont(1), 1);
    ASSERT_EQ(m_client.PutOp87(5), 1);
    ASSERT_EQ(m_client.SetRotation(90.0f), 1);
    ASSERT_EQ(m_client.PushAttributes(), 1);
    EXPECT_EQ(m_client.Attributes()->dwLast87, 5u) << "the copy keeps the values";
    EXPECT_EQ(m_client.Attributes()->fRotation, 90.0f);
    // Changes the value after the push, so that the pop has something to bring back.
    ASSERT_EQ(m_client.PutOp87(6), 1);
    ASSERT_EQ(m_client.PopAttributes(), 1);
    EXPECT_EQ(m_client.Attributes()->dwLast87, 5u);
    EXPECT_EQ(m_client.PutOp87(5), 1) << "the saved value is the last one again: nothing written";
    // There was one push and it has been used up.
    EXPECT_EQ(m_client.PopAttributes(), kPrnJobNothingSaved);
    ASSERT_EQ(m_client.PushAttributes(), 1);
    // The reset comes between a push and its pop and discards the saved block too, so the pop
    // below finds nothing.
    ASSERT_EQ(m_client.ResetAttributes(), 1);
    EXPECT_EQ(m_client.Attributes()->dwFont, kPrnNoFont);
    EXPECT_EQ(m_client.Attributes()->bMode, kPrnAttrModeReset);
    EXPECT_EQ(m_client.Attributes()->dwLast87, 0u);
    EXPECT_EQ(m_client.PopAttributes(), kPrnJobNothingSaved) << "a reset block saves nothing";
    // The reset drops the selection but not the definition: font 1 can be chosen without defining
    // it again, and the selection is written anew.
    EXPECT_EQ(m_client.SelectFont(1), 1);
    // Written this time, because the reset set the last value back to 0.
    EXPECT_EQ(m_client.PutOp87(5), 1);
    // The second 87 is the 6 written after the push; the 5 repeated after the pop is missing. One
    // 147 stands against two 149, since the reset did away with the second saved block.
    EXPECT_EQ(CloseAndRead().Types(), (std::vector<WORD>{135, 144, 146, 87, 81, 149, 87, 147, 149, 69, 146, 87}));
}

TEST_F(PrnRecordTest, TheSummaryCountsPagesRecordsAndFlags)
{
    const LONG al[5] = {};
    const auto paper = [](LONG lWidth, LONG lHeight, DWORD dwOrient) {
        PRNPAPERBLOCK p{};
        p.alFirst[1] = lWidth;
        p.alFirst[2] = lHeight;
        p.alSecond[4] = LONG(dwOrient);
        return p;
    };
    // The colour flag needs a non-zero value among the first three and a non-zero fourth. The 9
    // with a fourth of 1 sets it; three zeros, or three fives with a fourth of 0, do not.
    const DWORD color[4] = {0, 0, 9, 1}, noColor[4] = {0, 0, 0, 1}, noFourth[4] = {5, 5, 5, 0};
    const struct {
        const char* name;
        WRITER write;
        // Pages, records 65, records 82, flags and the two sides of the paper. The flags add up:
        // records 72 and 89 together give 3, record 67 with bit 0x02 or 0x04 gives 4, and colour
        // gives 8.
        DWORD adwSummary[6];
    } rows[] = {
        {"two pages", [](CPrintJobClient& c) { return c.EndPage() + c.EndPage(); }, {2, 0, 0, 0, 0, 0}},
        {"records 65 and 82",
         [&](CPrintJobClient& c) { return c.PutOp65(al, 0, 0, 0, 0) + c.PutOp82(al) + c.PutOp82(al); },
         {0, 1, 2, 0, 0, 0}},
        {"72 and 89", [&](CPrintJobClient& c) { return c.PutOp72(0) + c.PutOp89(0, al); }, {0, 0, 0, 3, 0, 0}},
        {"67 with 0x02", [](CPrintJobClient& c) { return c.PutOp67(0x02); }, {0, 0, 0, 4, 0, 0}},
        {"67 with 0x04", [](CPrintJobClient& c) { return c.PutOp67(0x04); }, {0, 0, 0, 4, 0, 0}},
        {"67 with 0x09", [](CPrintJobClient& c) { return c.PutOp67(0x09); }, {0, 0, 0, 0, 0, 0}},
        {"88 in colour", [&](CPrintJobClient& c) { return c.PutOp88(color); }, {0, 0, 0, 8, 0, 0}},
        {"97 without colour", [&](CPrintJobClient& c) { return c.PutOp97(noColor); }, {0, 0, 0, 0, 0, 0}},
        {"101 without a fourth value", [&](CPrintJobClient& c) { return c.PutOp101(noFourth); }, {0, 0, 0, 0, 0, 0}},
        {"101 in colour", [&](CPrintJobClient& c) { return c.PutOp101(color); }, {0, 0, 0, 8, 0, 0}},
        {"the largest paper, turned for 0x20 and 128",
         [&](CPrintJobClient& c) {
             // Each side has its own maximum, taken after turning. The papers count as 100 x 200,
             // 50 x 300 and 120 x 150, so the result is 120 x 300, a size that none of them has.
             return c.PutPaperBlock(paper(100, 200, kPrnOrientPortrait)) +
                    c.PutPaperBlock(paper(300, 50, kPrnOrientLandscape)) +
                    c.PutPaperBlock(paper(150, 120, kPrnOrientTurned));
         },
         {0, 0, 0, 0, 120, 300}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        OpenJob();
        // The rows add up different numbers of calls, so only a positive answer is asked for; the
        // summary words are the real check.
        EXPECT_GT(row.write(m_client), 0);
        const PRNJOBREAD job = CloseAndRead();
        for (size_t i = 0; i < 6; ++i)
            EXPECT_EQ(job.SummaryWord(i), row.adwSummary[i]) << "word " << i;
    }
}

TEST_F(PrnRecordTest, LengthsThatDoNotFitTheirFieldsAreRefused)
{
    // The u16 text length counts the closing zero: 65534 characters and the zero make 65535, the
    // largest value it holds, and one more character is refused.
    const std::string str65534(65534, 'a'), str65535(65535, 'a');
    const std::vector<BYTE> b65535(65535, 'b'), b65536(65536, 'b');
    const BYTE ab3[3] = {};
    const struct {
        const char* name;
        WRITER write;
        int nResult;
    } rows[] = {
        {"61 of 65,535 bytes", [&](CPrintJobClient& c) { return c.PutOp61(1, b65535.data(), 65535); }, 1},
        {"61 of 65,536 bytes", [&](CPrintJobClient& c) { return c.PutOp61(1, b65536.data(), 65536); }, 6},
        {"62 whose text and zero fit", [&](CPrintJobClient& c) { return c.PutOp62(0, ab3, 0, str65534.c_str(), nullptr); },
         1},
        {"62 one longer", [&](CPrintJobClient& c) { return c.PutOp62(0, ab3, 0, str65535.c_str(), nullptr); }, 6},
        {"93 one longer", [&](CPrintJobClient& c) { return c.PutOp93(0, 0, ab3, str65535.c_str(), nullptr); }, 6},
        {"95 one longer", [&](CPrintJobClient& c) { return c.PutOp95(0, 0, 0, str65535.c_str()); }, 6},
        {"96 whose text fits", [&](CPrintJobClient& c) { return c.PutOp96(str65534.c_str()); }, 1},
        {"96 one longer", [&](CPrintJobClient& c) { return c.PutOp96(str65535.c_str()); }, 6},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        OpenJob();
        EXPECT_EQ(row.write(m_client), row.nResult);
        const PRNJOBREAD job = CloseAndRead();
        // Two records are the names and the one under test; after a refusal only the names are
        // left, with no half-written record behind them.
        EXPECT_EQ(job.records.size(), row.nResult == 1 ? 2u : 1u) << "a refused record writes nothing";
        if (row.nResult == 1) {
            PRNPAYLOAD p(job.records[1].payload);
            // The payload is longer than its text because of the fields around it. It passes 65535
            // without trouble, since the framing has a 32-bit length.
            EXPECT_GT(p.Left(), 65535u);
        }
    }
    // Record 135 carries names of any length: its only length is the framing's.
    const std::string strExtra(70000, 'e');
    ASSERT_EQ(m_client.OpenJobFile("p", "d", "o", "v", strExtra.c_str(), 0, m_strFolder.c_str()), 1);
    const PRNJOBREAD job = CloseAndRead();
    ASSERT_EQ(job.records.size(), 1u);
    // The four one-letter names take two bytes each with their zeros, 8 in all, and the last one
    // 70000 + 1.
    EXPECT_EQ(job.records[0].payload.size(), 8u + 70001u);
}

// No job is opened here, and the answer is the same for all rows: select and pop report the failed
// write and not an undefined font or an empty stack.
TEST_F(PrnRecordTest, WithoutAJobTheWritersWriteNothing)
{
    const DWORD adw[4] = {};
    const struct {
        const char* name;
        WRITER write;
    } rows[] = {
        {"87", [](CPrintJobClient& c) { return c.PutOp87(1); }},
        {"88", [&](CPrintJobClient& c) { return c.PutOp88(adw); }},
        {"push", [](CPrintJobClient& c) { return c.PushAttributes(); }},
        {"pop", [](CPrintJobClient& c) { return c.PopAttributes(); }},
        {"reset", [](CPrintJobClient& c) { return c.ResetAttributes(); }},
        {"select", [](CPrintJobClient& c) { return c.SelectFont(1); }},
        {"rotation", [](CPrintJobClient& c) { return c.SetRotation(1); }},
        {"page", [](CPrintJobClient& c) { return c.EndPage(); }},
        {"text", [](CPrintJobClient& c) { return c.PutOp169(u"a", 1); }},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(row.write(m_client), kPrnJobWriteFailed);
    }
    // The refused calls must not have created a job file either.
    EXPECT_EQ(FilesInFolder(), 0u);
}

}  // namespace
