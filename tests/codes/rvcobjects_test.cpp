// The object formatters over a packet store of their own: packet copies and their texts, list
// marks, headers, printer commands, numbering texts, overstrikes, and a heap that refuses.
#include "codes/rvcinternal.h"
#include "buildpaths.h"
#include "codes/rvctestcodes.h"
#include "codes/revealwnd.h"
#include "boxes/linkedbox.h"
#include "core/brokerseams.h"
#include "core/errreport.h"
#include "core/filname.h"
#include "files/namepacket.h"
#include "files/namesetter.h"
#include "platform/maker/wds/wds.h"
#include "platform/win/heap.h"
#include "sgml/seams.h"

namespace {

// Each test writes packets into a packet area of its own, builds a code that lists their ids, and
// compares the description with text put together from the same resources and code words that the
// formatters use. RvcTestDescribe gives back the text, the result and the bytes passed; a few
// tests read through RvcFormatCodeText or RvcReadPacketText instead. The fixture swaps the pane's
// state, the engine's packet area and the error report for fresh ones and puts the old ones back.
// Tests that change further globals save and restore those themselves.
class RvcObjectsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_saved = g_rvc;
        g_rvc = RVCSTATE{};
        // The detail mode is on for every test, as most expected texts hold the part after the
        // code's name. A test that wants the short form switches it off, and TearDown restores the
        // whole state.
        g_rvc.fDetail = TRUE;
        // The resource file comes first because the code words are loaded from its texts.
        ASSERT_TRUE(WresUseFile(QM_BINARY_DIR "/quillmark.qrs"));
        ASSERT_TRUE(RvcLoadCodeWords());
        m_pSavedArea = g_eng.pfx.context.pArea;
        m_pArea = newPrefixArea();
        ASSERT_NE(m_pArea, nullptr);
        // This sets the context's area only. Tests with file names or box styles also point
        // g_eng.pfx.pArea at the same area.
        g_eng.pfx.context.pArea = m_pArea;
        m_pSavedReport = g_pAppErrorReport;
        g_pAppErrorReport = AppErrorReportCreate();
        AppErrorReportInit(g_pAppErrorReport);
        // Kept pending rather than shown at once, so the test reads what was reported.
        g_pAppErrorReport->fBusy = 0;
        g_pAppErrorReport->fInitialised = 0;
    }
    void TearDown() override
    {
        // Planned refusals end before the clean-up, so that none of its steps runs on a heap still
        // told to fail.
        PlatHeapFailReset();
        AppErrorReportFree(g_pAppErrorReport);
        g_pAppErrorReport = m_pSavedReport;
        // The engine gets its former area back before this one is freed, so its context does not
        // point at freed memory.
        g_eng.pfx.context.pArea = m_pSavedArea;
        freePrefixArea(m_pArea);
        g_rvc = m_saved;
        RvcFreeCodeWords();
        WresReset();
    }
    // Stores the bytes as one packet and returns its id, cut to the 16 bits that a code's packet
    // list holds. Flag 0x01 says that the data starts with a child list. Empty data is allowed:
    // the write then has to answer 0 bytes.
    WORD Packet(const BYTES& data, BYTE bFlags = 0, BYTE bType = 1)
    {
        const DWORD dwId = newPrefix(m_pArea, bType, bFlags, LONG(data.size()));
        EXPECT_NE(dwId, 0u);
        EXPECT_EQ(writePrefixData(m_pArea, dwId, 0, data.data(), LONG(data.size())), LONG(data.size()));
        return WORD(dwId);
    }
    RVCSTATE m_saved{};
    PFXAREA* m_pArea = nullptr;
    PFXAREA* m_pSavedArea = nullptr;
    ERRORREPORT* m_pSavedReport = nullptr;
};


// Lays the text out as 16-bit characters, low byte first: "ab" becomes 61 00 62 00 and, when
// terminated, 00 00. The terminator is left off where the data's length ends the text.
BYTES Wide(const std::u16string& s, bool fTerminate = true)
{
    BYTES b;
    for (char16_t ch : s) {
        b.push_back(BYTE(ch & 0xFF));
        b.push_back(BYTE(ch >> 8));
    }
    if (fTerminate) {
        b.push_back(0);
        b.push_back(0);
    }
    return b;
}

TEST_F(RvcObjectsTest, APacketTextStartsAfterItsChildList)
{
    // Three children: the count word and three ids, so the text starts at byte 8.
    const BYTES data = RvcTestJoin({{3, 0, 7, 0, 8, 0, 9, 0}, {'T', 'X', 'T'}});
    // Flag 0x01 makes the reader skip 2 + 2 * 3 = 8 bytes. The block it returns belongs to the
    // caller, who frees it with EngHeapFree.
    const WORD wId = Packet(data, 0x01);
    LONG cb = 0;
    BYTE* p = RvcReadPacketText(wId, &cb);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(cb, 3);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(p), 3), "TXT");
    EngHeapFree(p);
    // Without the flag the whole packet is its text.
    const WORD wPlain = Packet(data);
    p = RvcReadPacketText(wPlain, &cb);
    ASSERT_NE(p, nullptr);
    // The same 11 bytes without the flag: the count word and the ids now count as text.
    EXPECT_EQ(cb, LONG(data.size()));
    EngHeapFree(p);
    // A child list claiming more than the packet holds gives nothing.
    const WORD wBad = Packet({40, 0, 1, 0}, 0x01);
    // Forty ids and their count word would take 82 bytes, and the packet has 4.
    EXPECT_EQ(RvcReadPacketText(wBad, &cb), nullptr);
}

TEST_F(RvcObjectsTest, AHeapThatRefusesIsReportedAndAddsNothing)
{
    const WORD wId = Packet(RvcTestJoin({Wide(u"Name")}));
    const BYTES code = RvcTestVarCode(0xD1, 0x18, {}, 0, {wId});
    // Set after the packet exists, so the refusal strikes the description and not the test's own
    // preparation.
    PlatHeapFailAt(EngHeap(), 1);
    const RVCTESTRESULT r = RvcTestDescribe(code);
    // The name and its separator stay; only the text that needed memory is missing.
    EXPECT_EQ(r.strText, TextName(5784) + W(7));
    EXPECT_EQ(g_pAppErrorReport->dwCode, DWORD(kRcwErrNoMemory)) << "class " << g_pAppErrorReport->dwClass;
    PlatHeapFailReset();
    // The same code describes in full once the heap gives memory again, so the failure leaves
    // nothing behind.
    EXPECT_EQ(RvcTestDescribe(code).strText, TextName(5784) + W(7) + "Name");
}

// One table for many formatters. The packets made first differ mainly in where their text begins,
// since each kind of object keeps its name behind a head of its own length.
TEST_F(RvcObjectsTest, EachObjectFormatterWritesWhatItsObjectHolds)
{
    // Sixty characters take 120 bytes. The limit of 110 bytes leaves 55 of them, which is what
    // strMark110 holds, and code word 11 marks the cut.
    BYTES longMark;
    for (int i = 0; i < 60; ++i) {
        longMark.push_back(BYTE('a' + i % 26));
        longMark.push_back(0);
    }
    std::string strMark110;
    for (int i = 0; i < 55; ++i)
        strMark110 += char('a' + i % 26);
    // The command has 103 bytes. The cut at 76 counts bytes of the command and not shown
    // characters: A, the escape and B are 3, so 73 of the 100 c's remain, although the escape
    // takes four characters as <27>.
    BYTES command = {'A', 27, 'B'};
    for (int i = 0; i < 100; ++i)
        command.push_back('c');
    const WORD wCommand = Packet(command);
    // Three characters that are not printed as they are: the first is shown by a resource text,
    // the second by a space and the third by a hyphen, each between code words 5 and 6.
    const WORD wSpecials = Packet(Wide(u"x\xF920y\xF924z\xF925"));
    // A header's name starts at byte 3 of its packet. The code lists the text's packet first and
    // the name's second.
    const WORD wHeaderName = Packet(RvcTestJoin({{0, 0, 0}, Wide(u"Hd")}));
    const WORD wHeaderText = Packet({});
    // The heading starts at byte 2 and the subheading follows the heading's terminator. The
    // special character inside the heading is dropped, so "Hd" is shown.
    const WORD wIndex = Packet(RvcTestJoin({{0, 0}, Wide(u"H\uF90A" u"d"), Wide(u"S")}));
    BYTES bullet(47, 0);
    bullet = RvcTestJoin({bullet, Wide(u"*")});
    const WORD wBullet = Packet(bullet);
    // The short name of a table number type starts at byte 4 of the second listed packet, and the
    // name shown before it at byte 3 of the third. The first packet adds nothing to the text.
    const WORD wShort = Packet(RvcTestJoin({{0, 0, 0, 0}, Wide(u"Short")}));
    const WORD wThird = Packet(RvcTestJoin({{0, 0, 0}, Wide(u"Three")}));
    // The packet holds the full form and then the short form. Without a child list only the full
    // form is shown, and its special character is dropped.
    const WORD wAuthPlain = Packet(RvcTestJoin({Wide(u"Full\uF90Aform"), Wide(u"Short")}));
    // One child, so the texts start at byte 4. With the index present the short form is shown
    // before the full one, the reverse of their order in the packet.
    const WORD wAuthIndexed = Packet(RvcTestJoin({{1, 0, 9, 0}, Wide(u"Full"), Wide(u"Short")}), 0x01);
    // The byte numbers count from the start of the code, and its data begins at byte 7 when no
    // packets are listed, hence the "- 7". Byte 33 is then index 26, the last of the 27.
    BYTES box(27, 0);
    box[28 - 7] = 0x01;   // anchored: the position is byte 33
    box[33 - 7] = 5;
    struct ROW {
        const char* name;
        BYTES code;
        std::string strText;
    } rows[] = {
        {"a list mark cut at 110 bytes", RvcTestVarCode(0xD4, 0x0C, longMark), TextName(5888) + W(7) + strMark110 + W(11)},
        {"a short list mark", RvcTestVarCode(0xD4, 0x0C, Wide(u"ab", false)), TextName(5888) + W(7) + "ab"},
        {"a printer command: the escape shown, cut at 76", RvcTestVarCode(0xD4, 0x15, {1}, 0, {wCommand}),
         TextName(5916) + W(7) + TextPart(5916, 2) + "A<27>B" + std::string(73, 'c')},
        {"a printer command's other kinds", RvcTestVarCode(0xD4, 0x15, {0, 0, 0, 2}), TextName(5916) + W(7) + TextPart(5916, 3)},
        {"a numbering text's specials", RvcTestVarCode(0xD1, 0x18, {}, 0, {wSpecials}),
         TextName(5784) + W(7) + "x" + W(5) + WresLoadText(kWresModuleLanguage, 2780) + W(6) + "y" + W(5) + " " + W(6) + "z" +
             W(5) + "-" + W(6)},
        {"a discontinued header", RvcTestVarCode(0xD6, 0x00, {0}), TextName(5944) + W(7) + TextPart(5944, 1)},
        {"a header on odd pages", RvcTestVarCode(0xD6, 0x00, {1}, 0, {wHeaderText, wHeaderName}),
         TextName(5944) + W(7) + "Hd" + W(9) + TextPart(5944, 3) + TextPart(5944, 5) + W(9)},
        {"an overstrike with an attribute and a number naming no row",
         RvcTestVarCode(0xD4, 0x29, {'a', 0, 114, 0xFC, 'b', 0, 200, 0xFC, 'c', 0, 0, 0}),
         TextName(6170) + W(7) + "a" + W(5) + TextName(6086) + W(6) + "b" + W(5) +
             WresLoadText(kWresModuleLanguage, 6376) + W(6) + "c"},
        {"an index mark's heading and subheading", RvcTestVarCode(0xD4, 0x06, {}, 0, {wIndex}),
         TextName(6146) + W(7) + "Hd" + W(8) + "S"},
        {"a text box", RvcTestVarCode(0xDF, 0x01, {}),
         TextName(6356) + " " + W(13) + TextPart(6356, 2) + TextPart(6356, 4) + W(14)},
        {"an authority mark without an index: the full form alone", RvcTestVarCode(0xD4, 0x07, {}, 0, {wAuthPlain}),
         TextName(6148) + W(7) + "Fullform"},
        {"an authority mark with an index: the short form first", RvcTestVarCode(0xD4, 0x07, {}, 0, {wAuthIndexed}),
         TextName(6148) + W(7) + "Short" + W(9) + "Full" + W(9) + TextPart(6148, 1)},
        {"a box anchored by its byte 28", RvcTestVarCode(0xDF, 0x03, box), TextName(6358) + W(7) + TextPart(6358, 2) + W(9) + W(19)},
        {"a bullet's text at byte 47 of its packet", RvcTestVarCode(0xD3, 0x0E, {}, 0, {wBullet}), TextName(5838) + W(7) + "*"},
        {"a table number type: the third entry's name and the short name", RvcTestVarCode(0xD4, 0x44, {}, 0, {wBullet, wShort, wThird}),
         TextName(5730) + W(7) + "Three" + W(9) + "Short"},
        {"a counter level", RvcTestVarCode(0xD8, 0x00, {0, 0, 9, 0}), TextName(5958) + W(7) + "9"},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        const RVCTESTRESULT r = RvcTestDescribe(row.code);
        EXPECT_EQ(r.strText, row.strText);
        // The reader must end exactly behind the code, even where its text was cut, or the next
        // code would be read from the wrong place.
        EXPECT_EQ(r.cbMoved, row.code.size());
    }
    // The discontinued header shows the same outside the detail mode.
    g_rvc.fDetail = FALSE;
    EXPECT_EQ(RvcTestDescribe(RvcTestVarCode(0xD6, 0x00, {0})).strText, TextName(5944) + W(7) + TextPart(5944, 1));
}

} // namespace

namespace {

TEST_F(RvcObjectsTest, ABookmarkShowsOnlyWhenItsPacketSaysSo)
{
    // Byte 2 of the packet decides: 0x40 gives the selection's text in place of the name, and 0x80
    // hides the bookmark. The name starts at byte 4, so a packet of two bytes has no full head and
    // is hidden as well.
    struct ROW {
        const char* name;
        BYTES packet;
        bool fShown;
        std::string strDetail;
    } rows[] = {
        {"a named bookmark", RvcTestJoin({{0, 0, 0, 0}, Wide(u"Mark")}), true, W(7) + "Mark"},
        {"the selection's bookmark", RvcTestJoin({{0, 0, 0x40, 0}, Wide(u"Mark")}), true,
         W(7) + WresLoadText(kWresModuleLanguage, 3424)},
        {"a bookmark the pane does not show", RvcTestJoin({{0, 0, 0x80, 0}, Wide(u"Mark")}), false, ""},
        {"a packet shorter than its head", {0, 0}, false, ""},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        const BYTES code = RvcTestVarCode(0xD4, 0x25, {}, 0, {Packet(row.packet)});
        const RVCTESTRESULT r = RvcTestDescribe(code);
        // A hidden code is reported by its result and not just by an empty text.
        EXPECT_EQ(r.dwResult == kRvcResultHidden, !row.fShown);
        EXPECT_EQ(r.strText, row.fShown ? TextName(6166) + row.strDetail : "");
        // Hidden codes are passed over in full like shown ones.
        EXPECT_EQ(r.cbMoved, code.size());
    }
}

} // namespace

namespace {

// The date format code as the date format command writes it: the language's two letters, then
// the format as 16-bit characters and a 0 (a field is the field mark with the field's number).
BYTES RvcTestDateFormatCode(const std::u16string& strFormat)
{
    // The format "a" gives the data 'E', 'N', 61 00 and the terminator 00 00.
    BYTES data = {'E', 'N'};
    for (char16_t ch : strFormat) {
        data.push_back(BYTE(ch & 0xFF));
        data.push_back(BYTE(ch >> 8));
    }
    data.push_back(0);
    data.push_back(0);
    return RvcTestVarCode(0xD4, 0x22, data);
}

TEST_F(RvcObjectsTest, ADateFormatNamesItsFieldsAndWritesItsOtherCharacters)
{
    // The part that every row shares, even the one with an empty format: the code's name, the
    // language letters and the separators.
    const std::string strLead = TextName(5920) + W(7) + "EN" + W(8) + " ";
    // A field is shown as a bracketed text whose part number is one above the field's: U+FA03 is
    // field 3 and shows part 4.
    auto Field = [](int k) { return "[" + TextPart(5920, k) + "]"; };
    struct ROW {
        const char* name;
        std::u16string strFormat;
        std::string strDetail;
    };
    // The last row has 120 characters, or 240 bytes, of which 200 bytes are shown: 100 characters.
    // A field number without a name, such as 9, leaves no brackets behind.
    const ROW rows[] = {
        {"every field by its name, the year first",
         u"\uFA00\uFA01\uFA02\uFA03\uFA04\uFA05\uFA06",
         Field(1) + Field(2) + Field(3) + Field(4) + Field(5) + Field(6) + Field(7)},
        {"fields among characters", u"\uFA03, \uFA01 \uFA02, \uFA00",
         Field(4) + ", " + Field(2) + " " + Field(3) + ", " + Field(1)},
        {"a field the program does not know shows nothing", u"a\uFA09b", "ab"},
        {"an empty format", u"", ""},
        {"the format stops after 200 bytes", std::u16string(120, u'x'), std::string(100, 'x')},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        const BYTES code = RvcTestDateFormatCode(row.strFormat);
        const RVCTESTRESULT r = RvcTestDescribe(code);
        EXPECT_EQ(r.strText, strLead + row.strDetail);
        // The limit cuts the text only; the reader still passes the whole code.
        EXPECT_EQ(r.cbMoved, code.size());
    }
    // Guards the first row: were the highest part empty, both sides would show "[]" and the
    // comparison would prove nothing.
    EXPECT_FALSE(TextPart(5920, 7).empty());
}

} // namespace

namespace {

TEST_F(RvcObjectsTest, FileNamePacketsShowTheirNames)
{
    // File names are read through the engine's second area pointer, so that one has to lead to the
    // test's packets too. It is put back at the end, before TearDown frees the area.
    PFXAREA* pSavedDocArea = g_eng.pfx.pArea;
    g_eng.pfx.pArea = m_pArea;
    FILNAMEHOLDER h;
    FilNameInitForm(&h, kQmfnAnsi, "/d/picture.png");
    // The name is stored in the packet, so the holder can go right after this; an id of 0 means
    // that storing failed.
    const DWORD dwFile = FilNameStoreInPacket(&h, m_pArea, 0, 0x40, 0, 0, kFilNameModeChild);
    FilNameDestroy(&h);
    ASSERT_NE(dwFile, 0u);
    // A packet that keeps no file. It takes the first place in a box's list, where no file is
    // looked for, so a file is found only from the second place on.
    const WORD wOther = Packet({1, 2, 3});
    // A sub-document shows its whole path, a box only the last part of it. Subgroups 0, 1 and 2 of
    // a box code pick anchor texts 1, 2 and 3.
    struct ROW {
        const char* name;
        BYTES code;
        std::string strText;
    } rows[] = {
        {"a sub-document", RvcTestVarCode(0xD4, 0x09, {}, 0, {WORD(dwFile)}), TextName(5890) + W(7) + "/d/picture.png"},
        {"a box whose second packet keeps a file: the file without its folder",
         RvcTestVarCode(0xDF, 0x00, {}, 0, {wOther, WORD(dwFile)}),
         TextName(6356) + " " + W(13) + TextPart(6356, 1) + TextPart(6356, 4) + W(14) + W(7) + "picture.png"},
        {"a box without a file", RvcTestVarCode(0xDF, 0x02, {}, 0, {wOther}),
         TextName(6356) + " " + W(13) + TextPart(6356, 3) + TextPart(6356, 4) + W(14)},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(RvcTestDescribe(row.code).strText, row.strText);
    }
    g_eng.pfx.pArea = pSavedDocArea;
}

// A file-name packet of the current document holding the name in its form.
DWORD RvcTestFilePacket(PFXAREA* pArea, WORD wForm, const void* pName)
{
    FILNAMEHOLDER h;
    FilNameInitForm(&h, wForm, pName);
    // The callers check the id for 0 before they build codes with it, as this helper checks
    // nothing itself.
    const DWORD dwFile = FilNameStoreInPacket(&h, pArea, 0, 0x40, 0, 0, kFilNameModeChild);
    FilNameDestroy(&h);
    return dwFile;
}

TEST_F(RvcObjectsTest, AVirtualFileNameShowsTheBrokersTextAndAWideNameItsOwnCharacters)
{
    PFXAREA* pSavedDocArea = g_eng.pfx.pArea;
    g_eng.pfx.pArea = m_pArea;
    const SYSBROKERSEAMS savedBroker = g_sysBrokerSeams;
    const std::string strVirtual = "@DADedadar\\::ODMA\\DMS\\DOC-12";
    const std::string strUnknown = "@dadedadar\\::ODMA\\DMS\\DOC-99";
    // Answers are kept under the pair of name and attribute number. Only the first name gets one;
    // the second has none and must come through unchanged.
    g_sysBrokerSeams.attributes[{strVirtual, 20481}] = "Quarterly report";
    const WORD wVirtual = WORD(RvcTestFilePacket(m_pArea, kQmfnAnsi, strVirtual.c_str()));
    const WORD wUnknown = WORD(RvcTestFilePacket(m_pArea, kQmfnAnsi, strUnknown.c_str()));
    // The Greek capital omega, U+03A9, lies outside the 8-bit characters, so losing the high byte
    // on the way would show at once.
    static const char16_t kWide[] = u"/d/\u03A9mega.png";
    const WORD wWide = WORD(RvcTestFilePacket(m_pArea, kQmfnWide, kWide));
    ASSERT_NE(wVirtual, 0);
    ASSERT_NE(wUnknown, 0);
    ASSERT_NE(wWide, 0);
    const WORD wOther = Packet({1, 2, 3});
    // The box rows use subgroup 1, so their anchor text is part 2. The separator before the file
    // name is already included here.
    const std::string strBox = TextName(6356) + " " + W(13) + TextPart(6356, 2) + TextPart(6356, 4) + W(14) + W(7);
    // A 16-bit (UTF-16) name is written in the description's 8-bit text, UTF-8.
    const std::string strOmega = "\xCE\xA9";
    struct ROW {
        const char* name;
        BYTES code;
        std::string strText;
    } rows[] = {
        {"a sub-document kept by a document manager", RvcTestVarCode(0xD4, 0x09, {}, 0, {wVirtual}),
         TextName(5890) + W(7) + "Quarterly report"},
        {"a virtual name the broker has no text for stays as it is", RvcTestVarCode(0xD4, 0x09, {}, 0, {wUnknown}),
         TextName(5890) + W(7) + strUnknown},
        {"a box whose file names a virtual folder", RvcTestVarCode(0xDF, 0x01, {}, 0, {wOther, wVirtual}),
         strBox + "Quarterly report"},
        {"a sixteen-bit name keeps its characters", RvcTestVarCode(0xD4, 0x09, {}, 0, {wWide}),
         TextName(5890) + W(7) + "/d/" + strOmega + "mega.png"},
        {"a box's sixteen-bit file without its folder", RvcTestVarCode(0xDF, 0x01, {}, 0, {wOther, wWide}),
         strBox + strOmega + "mega.png"},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(RvcTestDescribe(row.code).strText, row.strText);
    }
    // Both the broker and the area pointer are restored, since TearDown knows of neither.
    g_sysBrokerSeams = savedBroker;
    g_eng.pfx.pArea = pSavedDocArea;
}

// A box code of the text over a box style packet written for it: with a predefined type (cbName
// 0 or below) or a style of the user's own name.
BYTES RvcTestBoxCode(PFXAREA* pArea, BYTE bSubgroup, SHORT cbName, const std::u16string& strName = u"",
                     const std::vector<WORD>& extraIds = {})
{
    BOXATTRS a{};
    // The length is in bytes, two for each character. A predefined type passes its negated number
    // and no name pointer.
    BoxAttrsInit(&a, 0, cbName, cbName > 0 ? reinterpret_cast<const WCHAR16*>(strName.c_str()) : nullptr);
    return BoxStyleCode(pArea, a, bSubgroup, 1, extraIds);
}

TEST_F(RvcObjectsTest, ABoxNamesItsAnchorAndTheStyleItsAttributesGive)
{
    PFXAREA* pSavedDocArea = g_eng.pfx.pArea;
    g_eng.pfx.pArea = m_pArea;
    // Eight characters, so the row passes a length of 16. The ampersand is stored with the name
    // but not shown, which gives "Sidebar".
    const std::u16string strStyle = u"Side&bar";
    const DWORD dwFile = RvcTestFilePacket(m_pArea, kQmfnAnsi, "/home/u/art/logo.png");
    ASSERT_NE(dwFile, 0u);
    // A box style packet whose data is cut short: its attributes cannot be read.
    const WORD wDamaged = Packet({9, 0, 1}, 0, 65);
    // The start of every box description here. The anchor part is the code's subgroup plus one, so
    // subgroup 1 expects part 2.
    auto Head = [](int nAnchorPart) {
        return TextName(6356) + " " + W(13) + TextPart(6356, nAnchorPart) + TextPart(6356, 4) + W(14);
    };
    // The text grows in steps: the anchor, then the style, then the file's last part. When the
    // style cannot be read, the description stops after the anchor and adds no separator.
    struct ROW {
        const char* name;
        BYTES code;
        std::string strText;
    } rows[] = {
        {"a text box in a paragraph", RvcTestBoxCode(m_pArea, 1, -SHORT(kBoxTypeText)), Head(2) + W(7) + TextPart(6356, 11)},
        {"a figure on the page", RvcTestBoxCode(m_pArea, 0, -SHORT(kBoxTypeFigure)), Head(1) + W(7) + TextPart(6356, 9)},
        {"an inline equation at a character", RvcTestBoxCode(m_pArea, 2, -SHORT(kBoxTypeInlineEquation)),
         Head(3) + W(7) + TextPart(6356, 16)},
        {"a style of the user's, its name without the hot-key mark",
         RvcTestBoxCode(m_pArea, 1, SHORT(2 * strStyle.size()), strStyle), Head(2) + W(7) + "Sidebar"},
        {"a watermark box keeping a file, shown without its folders",
         RvcTestBoxCode(m_pArea, 0, -SHORT(kBoxTypeWatermark), u"", {WORD(dwFile)}),
         Head(1) + W(7) + TextPart(6356, 15) + W(7) + "logo.png"},
        {"a damaged style packet names no style", RvcTestVarCode(0xDF, 0x01, BYTES(14, 0), 0, {wDamaged}), Head(2)},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        const RVCTESTRESULT r = RvcTestDescribe(row.code);
        EXPECT_EQ(r.strText, row.strText);
        EXPECT_EQ(r.cbMoved, row.code.size());
    }
    g_eng.pfx.pArea = pSavedDocArea;
}


// The counters the program defines for the box kinds (a one-character name 0x80 + n) are named
// by their own texts wherever a code names the counter: the counter codes and a
// cross-reference's target; a counter of the user's by its own name. With a prefix list a
// counter code's level is its byte 10, a setting's level count byte 10 and its level byte 11.
TEST_F(RvcObjectsTest, ACounterIsNamedByItsOwnNameOrTheProgramsName)
{
    // U+0083 is 0x80 + 3, so the name comes from text 2740 + 3 = 2743.
    const WORD wProgram = Packet(Wide(u"\u0083"));
    const WORD wUser = Packet(Wide(u"Steps"));
    // A name of one character above the program's five counters names none of them (text 2747
    // is another text altogether).
    const WORD wBeyond = Packet(Wide(u"\u0087"));
    const std::string strProgram = WresLoadText(kWresModuleLanguage, 2740 + 3);
    // An empty resource text would let the rows pass without any name being shown.
    ASSERT_FALSE(strProgram.empty()) << "the text box counter's name";
    // Levels are stored from 0 and shown from 1: data 1 shows "2" and data 0 shows "1". The list
    // of one packet takes three bytes, which moves the data from byte 7 to byte 10. In the
    // setting's {1, 0, 7, 0} these are the level count 1, the level 0 and the word 7, the value
    // shown last.
    struct ROW {
        const char* name;
        BYTES code;
        std::string strText;
    } rows[] = {
        {"an increment of the text box counter", RvcTestVarCode(0xDB, 0x00, {1}, 0, {wProgram}),
         TextName(6018) + W(7) + strProgram + W(8) + " " + TextPart(6018, 1) + "2"},
        {"an increment of the user's counter", RvcTestVarCode(0xDB, 0x00, {0}, 0, {wUser}),
         TextName(6018) + W(7) + "Steps" + W(8) + " " + TextPart(6018, 1) + "1"},
        {"an increment of a counter named beyond the program's counters", RvcTestVarCode(0xDB, 0x00, {0}, 0, {wBeyond}),
         TextName(6018) + W(7) + " " + W(8) + " " + TextPart(6018, 1) + "1"},
        {"a setting of the text box counter", RvcTestVarCode(0xD8, 0x00, {1, 0, 7, 0}, 0, {wProgram}),
         TextName(5958) + W(7) + strProgram + TextPart(5958, 1) + "1" + W(8) + "7"},
        {"a cross-reference to the text box counter", RvcTestVarCode(0xD5, 0x00, {0, 0, 0, 0, 0}, 0, {wProgram}),
         TextName(5926) + W(7) + strProgram + W(7)},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(RvcTestDescribe(row.code).strText, row.strText);
    }
}

// A border or fill style packet: no children, the bookkeeping, then the counted name.
BYTES StylePacket(SHORT nLength, const std::u16string& strName = u"")
{
    // The signed word at byte 8 is either the length in bytes of the name that follows or the
    // negated number of a predefined style: "Thick" has 10, and the predefined fill 3 is stored as
    // FD FF.
    BYTES b = {0, 0, 0, 0, 0, 0, 0, 0, BYTE(nLength & 0xFF), BYTE(WORD(nLength) >> 8)};
    for (char16_t ch : strName) {
        b.push_back(BYTE(ch & 0xFF));
        b.push_back(BYTE(ch >> 8));
    }
    return b;
}

TEST_F(RvcObjectsTest, BordersImportsAndLinksNameWhatTheirDataHolds)
{
    // The predefined fill 3 (black at 40 %) stands at position 5 of the fill list; the list's
    // first entry names no style.
    const std::string strFill3 = WresLoadText(kWresModuleLanguage, 2643 + 5);
    // Text 2643 is the first of the fill names. It is what a border code shows when it lists a
    // border packet but no fill packet.
    const std::string strNoFill = WresLoadText(kWresModuleLanguage, 2643);
    ASSERT_FALSE(strFill3.empty());
    // The packet types differ, 'D' for a border and 'C' for a fill; the code lists the border
    // first and the fill second.
    const WORD wBorder = Packet(StylePacket(10, u"Thick"), 0, 'D');
    const WORD wFill = Packet(StylePacket(-3), 0, 'C');
    // The predefined border 1 stands at position 2 of the border list (its single border).
    const WORD wBorderOne = Packet(StylePacket(-1), 0, 'D');
    const std::string strBorder1 = WresLoadText(kWresModuleLanguage, 2610 + 2);
    ASSERT_FALSE(strBorder1.empty());
    // An imported range list (kind bytes 14 and 16 at data bytes 7 and 9): the name's word count
    // 0, the range count 2, then two ranges of 12 bytes.
    const BYTES ranges = {0, 0, 0, 0, 0, 0, 0, 1, 0, 2, 0, 0, 2, 0,
                          0, 0, 0, 0, 0, 0, 2, 0, 9, 0, 0, 0,
                          27, 0, 4, 0, 0, 0, 30, 0, 4, 0, 0, 0};
    // Byte 16 is 1 for a named range and 2 for a range list. The name fills the data from index 12
    // to its end and needs no terminator.
    BYTES importName(12, 0);
    importName[14 - 7] = 1;
    importName[16 - 7] = 1;
    importName = RvcTestJoin({importName, {'S', 0, 'a', 0, 'l', 0, 'e', 0, 's', 0}});
    // Only byte 14 is set, and the kind's text is all that is shown after the lead.
    BYTES sheet(12, 0);
    sheet[14 - 7] = 130;
    // The word at the start and the text at byte 11 serve two rows: a linked text shows "Doc",
    // while a linked number shows the word 4 less one, so "3".
    const WORD wLinkText = Packet(RvcTestJoin({{4, 0}, BYTES(9, 0), Wide(u"Doc")}));
    const WORD wLinkName = Packet(RvcTestJoin({{0, 0, 0}, Wide(u"Lk")}));
    // In the range list a corner is a column word and a four-byte row, both from 0. Column 0 and
    // row 0 give A1, 2 and 9 give C10. Past Z the letters double: 26 is AA, so 27 is AB and 30 is
    // AE, both with row 4 shown as 5.
    struct ROW {
        const char* name;
        BYTES code;
        std::string strText;
    } rows[] = {
        {"a border's own style name and a predefined fill by its place in the fill list", RvcTestVarCode(0xD3, 0x0F, {}, 0, {wBorder, wFill}),
         TextName(5840) + W(7) + "Thick" + W(7) + strFill3},
        {"a predefined border by its place in the border list", RvcTestVarCode(0xD1, 0x10, {}, 0, {wBorderOne, wFill}),
         TextName(5780) + W(7) + strBorder1 + W(7) + strFill3},
        {"a border without a fill packet names the first style", RvcTestVarCode(0xD2, 0x03, {}, 0, {wBorder}),
         TextName(5822) + W(7) + "Thick" + W(7) + strNoFill},
        {"a border without packets adds nothing", RvcTestVarCode(0xD1, 0x10, {}), TextName(5780)},
        {"an imported named range", RvcTestVarCode(0xD4, 0x3A, importName),
         TextName(5902) + W(9) + TextPart(5902, 1) + W(7) + "Sales"},
        {"an imported range list: column letters and rows from 1",
         RvcTestVarCode(0xD4, 0x3A, ranges),
         TextName(5902) + W(9) + TextPart(5902, 1) + W(9) + "A1" + W(7) + "C10" + W(9) + "AB5" + W(7) + "AE5"},
        {"an imported sheet kind", RvcTestVarCode(0xD4, 0x3B, sheet), TextName(5902) + W(9) + TextPart(5902, 9)},
        {"a linked text: the link's name, its text kind and the closing word",
         RvcTestVarCode(0xD3, 0x16, {1, 2}, 0, {wLinkText, wLinkName}),
         TextName(6144) + W(7) + "Lk" + W(9) + TextPart(6144, 2) + "Doc" + TextPart(6144, 6)},
        {"a linked number", RvcTestVarCode(0xD3, 0x16, {0, 0}, 0, {wLinkText}), TextName(6144) + W(7) + "3"},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(RvcTestDescribe(row.code).strText, row.strText);
    }
}


TEST_F(RvcObjectsTest, ATableNamesItsLinkedEntryItsShortNameAndItsStyle)
{
    // Nine packets listed; both linked words carry 0x8000 and one bit is set in both bytes, so
    // the linked name is entry 9 and the style entry 8.
    const WORD wOther = Packet({1, 2, 3});
    // The short name starts at byte 4 of its packet and is the fourth entry of the list, in every
    // variant of the code below.
    const WORD wShort = Packet(RvcTestJoin({{0, 0, 0, 0}, Wide(u"Tbl")}));
    const WORD wLinked = Packet(RvcTestJoin({{0, 0, 0}, Wide(u"Sheet")}));
    const WORD wStyle = Packet({1, 2, 3});   // no style record: the first predefined style
    // Indices 11 and 15 are the high bytes of the two linked words, where 0x80 makes 0x8000.
    // Indices 16 and 17 are the bytes compared for a common bit.
    BYTES data(18, 0);
    data[11] = 0x80;
    data[15] = 0x80;
    data[16] = 0x01;
    data[17] = 0x01;
    const BYTES start = RvcTestVarCode(0xD4, 0x2A, data, 0, {wOther, wOther, wOther, wShort, wOther, wOther, wOther, wStyle, wLinked});
    // The table's start code, one character of content, its end code and then a 'q' that lies
    // outside the table.
    const BYTES text = RvcTestJoin({start, {'x'}, RvcTestVarCode(0xD4, 0x2B, {}), {'q'}});
    CRvcTestText doc(text);
    CODEREADER r;
    ASSERT_GE(EngReaderOpenAt(&r, 0), 0);
    char sz[kRvcDescBufferSize];
    (void)RvcFormatCodeText(nullptr, sz, &r);
    // The linked name and the short name stand together without a separator. The style's name
    // follows, and the table's content closes the text.
    EXPECT_EQ(std::string(sz), TextName(5728) + W(7) + "Sheet" + "Tbl" + W(9) + WresLoadText(kWresModuleLanguage, 4551) + W(7) + "x");
    EXPECT_EQ(EngReaderPeekByteAt(&r, 0), 'q') << "the table's range is passed";

    // Without the linked bits the linked name is entry 8 and the style entry 7 (another packet).
    data[17] = 0;
    // With index 17 cleared the two bytes share no bit, so both places move down by one. Entry 7
    // is a packet without a style record, which again gives the first predefined style.
    const BYTES plain = RvcTestJoin({RvcTestVarCode(0xD4, 0x2A, data, 0, {wOther, wOther, wOther, wShort, wOther, wOther, wOther, wLinked}),
                                     RvcTestVarCode(0xD4, 0x2B, {})});
    CRvcTestText doc2(plain);
    // The reader is opened again for each text, since the call before has moved it past the table.
    ASSERT_GE(EngReaderOpenAt(&r, 0), 0);
    (void)RvcFormatCodeText(nullptr, sz, &r);
    EXPECT_EQ(std::string(sz), TextName(5728) + W(7) + "Sheet" + "Tbl" + W(9) + WresLoadText(kWresModuleLanguage, 4551) + W(7));
    // Without a linked entry the short name follows the name's separator.
    const BYTES unlinked = RvcTestJoin({RvcTestVarCode(0xD4, 0x2A, data, 0, {wOther, wOther, wOther, wShort}),
                                        RvcTestVarCode(0xD4, 0x2B, {})});
    CRvcTestText doc3(unlinked);
    ASSERT_GE(EngReaderOpenAt(&r, 0), 0);
    (void)RvcFormatCodeText(nullptr, sz, &r);
    EXPECT_EQ(std::string(sz), TextName(5728) + W(7) + "Tbl" + W(7));
    // Outside the detail mode only the name.
    g_rvc.fDetail = FALSE;
    ASSERT_GE(EngReaderOpenAt(&r, 0), 0);
    (void)RvcFormatCodeText(nullptr, sz, &r);
    EXPECT_EQ(std::string(sz), TextName(5728));
}


// An attribute packet without an index: the count, then 16-byte records of name offset, value
// offset, value bytes and quote kind, the texts after them.
BYTES AttributePacket(const std::vector<std::pair<std::u16string, std::u16string>>& attrs, const std::vector<DWORD>& quotes)
{
    const size_t n = attrs.size();
    BYTES head = {BYTE(n & 0xFF), BYTE(n >> 8), 0, 0, 0, 0};
    BYTES records;
    BYTES texts;
    // Offsets count from the start of the packet. With two attributes the texts start at 6 + 32 =
    // 38: "id" with its terminator takes 6 bytes, so its value is at 44, and a value of two
    // characters puts the next name at 48.
    const DWORD dwTexts = DWORD(6 + 16 * n);
    // Appends a 32-bit number with its low byte first.
    auto put = [](BYTES& b, DWORD d) {
        for (int i = 0; i < 4; ++i)
            b.push_back(BYTE(d >> (8 * i)));
    };
    for (size_t i = 0; i < n; ++i) {
        const DWORD dwName = dwTexts + DWORD(texts.size());
        const BYTES name = Wide(attrs[i].first);
        texts.insert(texts.end(), name.begin(), name.end());
        const DWORD dwValue = dwTexts + DWORD(texts.size());
        // No terminator here, as the record carries the value's length in bytes.
        const BYTES value = Wide(attrs[i].second, false);
        texts.insert(texts.end(), value.begin(), value.end());
        put(records, dwName);
        put(records, dwValue);
        put(records, DWORD(value.size()));
        // The quote list is read by the attribute's place, so it must have at least as many
        // entries as the attributes.
        put(records, quotes[i]);
    }
    return RvcTestJoin({head, records, texts});
}

TEST_F(RvcObjectsTest, AnSgmlStartTagListsItsAttributesWithinTheirLimits)
{
    const SGCSEAMS saved = g_sgcSeams;
    g_sgcSeams.fSgmlDocument = TRUE;
    // Element 5 is the one that the attribute block below names, so the description starts with
    // "para".
    g_sgcSeams.elementNames[5] = "para";
    // The start tag's attribute block: one word (the element) and its terminator.
    const BYTES block = {1, 0, 5, 0, 0, 0};
    const std::string strLead = TextName(6364) + W(7) + "para";
    const std::u16string strLong(50, u'v');
    // Quote kind 1 gives single quotes and kind 0 double ones. The second value has 50 characters,
    // of which 40 are shown; code word 11 marks the cut, and the closing quote still follows.
    const WORD wPlain = Packet(AttributePacket({{u"id", u"x1"}, {u"title", strLong}}, {1, 0}));
    EXPECT_EQ(RvcTestDescribe(RvcTestVarCode(0xE1, 0x20, block, 0x02, {wPlain})).strText,
              strLead + " id='x1' title=\"" + std::string(40, 'v') + W(11) + "\"");

    // With an index: the child list names the value packets, whose codes are the values.
    // Text packets: one piece of two characters after the text header.
    const WORD wValueA = Packet({1, 0, 10, 0, 0, 0, 2, 0, 0, 0, 'p', 'q'}, 0x02);
    const WORD wValueB = Packet({1, 0, 10, 0, 0, 0, 2, 0, 0, 0, 'r', 's'}, 0x02);
    // After the child list each attribute has a quote word and a terminated name but no value. The
    // value is the child at the same place: "a" takes the first packet and "b" the second.
    const WORD wIndexed = Packet(RvcTestJoin({{2, 0, BYTE(wValueA), BYTE(wValueA >> 8), BYTE(wValueB), BYTE(wValueB >> 8)},
                                              {1, 0}, Wide(u"a"), {0, 0}, Wide(u"b")}),
                                 0x01);
    EXPECT_EQ(RvcTestDescribe(RvcTestVarCode(0xE1, 0x20, block, 0x02, {wIndexed})).strText,
              strLead + " a='pq' b=\"rs\"");

    // A long list stops after 150 characters with word 11.
    std::vector<std::pair<std::u16string, std::u16string>> many;
    // Each attribute shows as 19 characters, its leading blank and quotes included. Eight of them
    // make 152, the first sum above 150; all twenty would make 380.
    for (int i = 0; i < 20; ++i)
        many.emplace_back(u"name" + std::u16string(1, char16_t(u'a' + i)), u"valuevalue");
    const WORD wMany = Packet(AttributePacket(many, std::vector<DWORD>(20, 0)));
    const std::string strMany = RvcTestDescribe(RvcTestVarCode(0xE1, 0x20, block, 0x02, {wMany})).strText;
    EXPECT_EQ(strMany.substr(strMany.size() - W(11).size()), W(11));
    // The bounds leave up to 40 characters for the attribute that crosses the limit and for the
    // closing word, and do not fix the exact length.
    EXPECT_LT(strMany.size(), strLead.size() + 150 + 40);
    EXPECT_GT(strMany.size(), strLead.size() + 150);

    // A record pointing outside its packet ends the list; outside SGML documents no list.
    BYTES bad = AttributePacket({{u"id", u"x1"}}, {1});
    // Byte 6 is the low byte of the first record's name offset. It was 22, and 200 lies beyond the
    // packet's 32 bytes.
    bad[6] = 200;
    const WORD wBad = Packet(bad);
    EXPECT_EQ(RvcTestDescribe(RvcTestVarCode(0xE1, 0x20, block, 0x02, {wBad})).strText, strLead);
    g_sgcSeams.fSgmlDocument = FALSE;
    // Outside an SGML document the name comes from the text behind the block and not from the
    // element's number, and the attribute packet, though listed, adds nothing.
    EXPECT_EQ(RvcTestDescribe(RvcTestVarCode(0xE1, 0x20, RvcTestJoin({block, Wide(u"own")}), 0x02, {wPlain})).strText,
              TextName(6364) + W(7) + "own");
    g_sgcSeams = saved;
}

} // namespace
