// editqueries_test.cpp: the characters beside the insertion point, the external function code,
// the numbering value of a text and the first cased letter.
#include "cmdnumbers.h"
#include "engine/instest.h"

#include "boxes/fontpacket.h"
#include "commands/editqueries.h"
#include "core/charmap.h"
#include "core/exec.h"
#include "core/token.h"
#include "engine/fontlists.h"
#include "platform/maker/dam/dam.h"
#include "engine/markers.h"
#include "engine/tokenparam.h"
#include "format/cursorx.h"
#include "format/fmtstate.h"
#include "format/fonts/actualfont.h"
#include "format/markgoto.h"
#include "platform/maker/wds/wds.h"
#include "platform/maker/wutl/langnames.h"
#include "tools/findseams.h"

#include <string>
#include <vector>

namespace {

// Fixture that lends the engine's global document a default character map for the length of one
// test. The map is a member of the fixture, so the global pointer is good only between SetUp and
// TearDown.
class EditQueries : public InsTest {
protected:
    void SetUp() override
    {
        InsTest::SetUp();
        SysCharMapSetDefault(&m_map);
        g_eng.doc.pDocCharMap = &m_map;
    }
    void TearDown() override
    {
        // The global points into this fixture, so it is cleared before m_map goes away with the
        // test object.
        g_eng.doc.pDocCharMap = nullptr;
        InsTest::TearDown();
    }
    // The one character a character query answers, or -1 when it answers no string cell.
    static LONG Answer(WORD wNumber)
    {
        // The query hands over an array that the caller frees, so the character is copied into l
        // before the free. The free is also reached with a null array, when the query gives no
        // cells.
        int cCells = 0;
        TOKENPARAM* pCells = EdtCharQuery(wNumber, nullptr, 0, &cCells);
        LONG l = -1;
        // An empty string cell yields its terminator, 0, which is what the rows expect for a tab
        // code and for both ends of the text. That keeps 0 apart from -1, the result when there is
        // no single string cell.
        if (pCells != nullptr && cCells == 1 && pCells[0].IsString() && pCells[0].GetPointer() != nullptr)
            l = static_cast<LPCWSTR16>(pCells[0].GetPointer())[0];
        EngParamArrayFree(pCells);
        return l;
    }
    CHARMAP m_map{};
};

TEST_F(EditQueries, TheCharactersBesideTheInsertionPoint)
{
    // iCursor counts pieces, not characters. In the soft space row, 2 puts the insertion point
    // behind both "a" and the 0x80 code, so the code itself is the left neighbour.
    struct ROW {
        const char* name;
        std::initializer_list<BYTES> parts;
        size_t iCursor;   // before this piece
        LONG lLeft, lRight;
    } rows[] = {
        {"plain characters", {Ch("a"), Ch("b")}, 1, 'a', 'b'},
        {"a soft space is a space", {Ch("a"), B(0x80), Ch("b")}, 2, ' ', 'b'},
        {"a tab code is 0", {Ch("a"), W(0x10E0), Ch("b")}, 2, 0, 'b'},
        {"an extended character by its value", {Ext(0x0141), Ch("b")}, 1, 0x0141, 'b'},
        {"the end of the text", {Ch("a")}, 1, 'a', 0},
        {"the top of the text", {Ch("a")}, 0, 0, 'a'},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        Make(row.parts, row.iCursor);
        g_eng.doc.hSavedInsertMark = EngMarkSave();
        // The position is read after the mark is saved, so the later comparison covers the two
        // queries alone and not the saving of the mark.
        const DWORD dwCursor = Cursor();
        EXPECT_EQ(Answer(kCmdEnvLeftChar), row.lLeft);
        EXPECT_EQ(Answer(kCmdEnvRightChar), row.lRight);
        EXPECT_EQ(Cursor(), dwCursor) << "the insertion point stays";
        // Each row makes a new text and a new mark, so the old mark is freed and the field set
        // back to none before the next round.
        EngMarkFree(g_eng.doc.hSavedInsertMark);
        g_eng.doc.hSavedInsertMark = kEngMarkNone;
    }
}

TEST_F(EditQueries, TheOverstrikeNearestTheInsertionPoint)
{
    // The data is 16-bit text with the low byte first and a zero unit at the end: 'n', 0, 'x', 0,
    // 0, 0 reads back as "nx".
    const BYTES after = W(0x29D4, 0, {'n', 0, 'x', 0, 0, 0});
    const BYTES before = W(0x29D4, 0, {'b', 0, 0, 0});
    // In the first row overstrikes stand on both sides of the insertion point and the one after it
    // wins, although the other comes earlier in the text. The second row drops it, so the search
    // has to fall back to "b".
    struct ROW {
        const char* name;
        std::initializer_list<BYTES> parts;
        size_t iCursor;
        std::u16string answer;
        int cCells;
    } rows[] = {
        {"the next one first", {before, Ch("a"), after, Ch("b")}, 2, u"nx", 1},
        {"else the one before", {before, Ch("a"), Ch("b")}, 2, u"b", 1},
        {"none", {Ch("a"), Ch("b")}, 1, u"", 0},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        Make(row.parts, row.iCursor);
        const DWORD dwCursor = Cursor();
        // Starting from -1 shows that the query writes the count itself, even when it finds
        // nothing and the expected count is 0.
        int cCells = -1;
        TOKENPARAM* pCells = EdtOverstrikeQuery(0x414D, nullptr, 0, &cCells);
        EXPECT_EQ(cCells, row.cCells);
        // The text is copied out of the cell, so it can still be compared after the array is
        // freed. It stays empty when there is no answer, which matches the last row.
        std::u16string got;
        if (pCells != nullptr && pCells[0].GetPointer() != nullptr)
            got = reinterpret_cast<const char16_t*>(pCells[0].GetPointer());
        EngParamArrayFree(pCells);
        EXPECT_EQ(got, row.answer);
        EXPECT_EQ(Cursor(), dwCursor);
    }
}

TEST_F(EditQueries, TheInterpreterFlagsAreAnsweredThroughTheQueryExecutor)
{
    Make({Ch("ab")}, 1);
    for (BYTE b : {BYTE(0x00), BYTE(0x03)}) {
        SCOPED_TRACE(int(b));
        g_fmt.interpFlags = b;
        EXPECT_EQ(EngQueryEnvValue(0x419B, 0), LONG(b));
    }
    // The flags are global state, so they go back to zero for the tests that follow.
    g_fmt.interpFlags = 0;
}

TEST_F(EditQueries, TheLanguageIsTheDocumentsCode)
{
    // The code is packed with its first letter in the low byte: 'd' is 0x64 and 'e' is 0x65,
    // giving 0x6564, and the query unpacks it to "de" in that order.
    g_eng.wDocLanguage = WORD('d' | ('e' << 8));
    int cCells = 0;
    TOKENPARAM* pCells = TokRunEnvQuery(0x405D, nullptr, 0, &cCells);
    ASSERT_NE(pCells, nullptr);
    ASSERT_EQ(cCells, 1);
    EXPECT_EQ(std::u16string(reinterpret_cast<const char16_t*>(pCells[0].GetPointer())), u"de");
    EngParamArrayFree(pCells);
    g_eng.wDocLanguage = 0;
}

// Query 0x405F: the language's display name and the code's three bytes.
TEST_F(EditQueries, TheLanguageNameAndItsCodeBytes)
{
    // The answer has four cells: the name, then three code bytes. The third byte is 0 in these
    // rows because the code fills only two. An unknown code still gives all four cells, with an
    // empty name.
    struct ROW {
        const char* name;
        WORD wCode;
        std::u16string display;
        BYTE ab[3];
    } rows[] = {
        {"German", WORD('D' | ('E' << 8)), u"German", {'D', 'E', 0}},
        {"the code changed: asked again", WORD('C' | ('F' << 8)), u"French (Canada)", {'C', 'F', 0}},
        {"a code without a name", WORD('T' | ('1' << 8)), u"", {'T', '1', 0}},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        g_eng.wDocLanguage = row.wCode;
        int cCells = 0;
        TOKENPARAM* pCells = TokRunEnvQuery(0x405F, nullptr, 0, &cCells);
        ASSERT_NE(pCells, nullptr);
        ASSERT_EQ(cCells, 4);
        EXPECT_EQ(std::u16string(reinterpret_cast<const char16_t*>(pCells[0].GetPointer())), row.display);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(pCells[1 + i].GetValue(), row.ab[i]) << "code byte " << i;
        EngParamArrayFree(pCells);
    }
    g_eng.wDocLanguage = 0;
}

TEST(LanguageNames, CodesGiveTheirNamesCutToTheBuffer)
{
    // Eight bytes leave room for seven letters and the terminator, so the name is cut to "English"
    // and the returned length is that of the cut text.
    char sz[8] = {'x'};
    EXPECT_EQ(WutlGetLanguageName("us", sz, int(sizeof sz)), 7) << "case ignored, cut to the buffer";
    EXPECT_STREQ(sz, "English");
    char szFull[66] = {};
    EXPECT_EQ(WutlGetLanguageName("BR", szFull, int(sizeof szFull)), 19);
    EXPECT_STREQ(szFull, "Portuguese (Brazil)");
    // Without a buffer the function returns the full length, 19 for "Portuguese (Brazil)", so a
    // caller can measure before allocating.
    EXPECT_EQ(WutlGetLanguageName("BR", nullptr, 0), 19) << "the length alone";
    for (const char* psz : {"", "Q", "ZZ", "USA"}) {
        SCOPED_TRACE(psz);
        // The buffer is made non-empty first, so finding a 0 there afterwards proves that a failed
        // lookup writes an empty string and does not just leave the buffer alone.
        szFull[0] = 'x';
        EXPECT_EQ(WutlGetLanguageName(psz, szFull, int(sizeof szFull)), 0);
        EXPECT_EQ(szFull[0], 0);
    }
    EXPECT_EQ(WutlGetLanguageName(nullptr, szFull, int(sizeof szFull)), 0);
}

TEST_F(EditQueries, ThirdPartyCreateStoresTheIdAndTheBytes)
{
    // The expected data is the id, low byte first, followed by the block's bytes without their
    // 4-byte count. Id 0x1234 with the block {3, 0, 0, 0, 7, 8, 9} becomes 0x34, 0x12, 7, 8, 9.
    struct ROW {
        const char* name;
        BYTES block;   // the counted block of Data; empty: no Data parameter
        BYTES data;
    } rows[] = {
        {"no data bytes", {}, {0x34, 0x12}},
        {"an empty block", {0, 0, 0, 0}, {0x34, 0x12}},
        {"three bytes", {3, 0, 0, 0, 7, 8, 9}, {0x34, 0x12, 7, 8, 9}},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        Make({Ch("ab")}, 1);
        CQMToken tok(0x0426);
        // One parameter leaves Data out altogether, while two with a zero count pass an empty
        // block. Both must store the id alone.
        ASSERT_TRUE(tok.SetParamCount(row.block.empty() ? 1 : 2));
        tok.SetParamInteger(0, 0x1234);
        // This copy outlives the call to ThirdPartyCreate, so the address given to the token stays
        // valid while the command reads it.
        BYTES block = row.block;
        if (!block.empty())
            tok.SetParamPointer(1, block.data());
        EXPECT_EQ(ThirdPartyCreate(&tok), 0);
        ExpectText({Ch("ab"), W(kCodeWordExternal, 0, row.data)});
    }
}

// An external function code of an id with data bytes.
BYTES External(WORD wId, BYTES bytes = {})
{
    // The id comes first, low byte before high, then the extra bytes: External(9, {5, 6}) holds 9,
    // 0, 5, 6.
    BYTES data{BYTE(wId), BYTE(wId >> 8)};
    data.insert(data.end(), bytes.begin(), bytes.end());
    return W(kCodeWordExternal, 0, data);
}

// Adds calls to the two third-party queries that take plain integers and free the answer arrays
// themselves.
class ThirdParty : public EditQueries {
protected:
    void TearDown() override
    {
        // Tests here set the global wrap setting, and resetting it in TearDown also covers a test
        // that stopped early.
        g_fFndSearchWrap = FALSE;
        EditQueries::TearDown();
    }
    static std::vector<TOKENPARAM> Args(std::initializer_list<LONG> values)
    {
        // The cells are filled in the order given, so {9, 1, 0} for the search by id means id 9,
        // from the insertion point, forwards.
        std::vector<TOKENPARAM> v(values.size());
        size_t i = 0;
        for (LONG l : values)
            (void)v[i++].SetInteger(l, 0);
        return v;
    }
    // The answer of a query as its integer, its counted bytes, or nothing.
    static BYTES FindById(std::initializer_list<LONG> args, int* pcCells)
    {
        std::vector<TOKENPARAM> a = Args(args);
        TOKENPARAM* pCells = EdtThirdPartyFindById(0x4237, a.data(), int(a.size()), pcCells);
        BYTES v;
        // A code found without extra bytes and a code not found both return an empty vector. The
        // caller has to look at *pcCells to tell them apart.
        if (pCells != nullptr && *pcCells == 1) {
            // The answer starts with a 4-byte count, of which the low two bytes are read here, and
            // the data follows it. {2, 0, 0, 0, 5, 6} gives 5, 6.
            const auto* p = static_cast<const BYTE*>(pCells[0].GetPointer());
            if (p != nullptr)
                v.assign(p + 4, p + 4 + (p[0] | (p[1] << 8)));
        }
        EngParamArrayFree(pCells);
        return v;
    }
    static LONG Find(std::initializer_list<LONG> args)
    {
        std::vector<TOKENPARAM> a = Args(args);
        int cCells = 0;
        TOKENPARAM* pCells = EdtThirdPartyFind(0x4236, a.data(), int(a.size()), &cCells);
        // -1 stands for no single answer cell, so it cannot be mistaken for the ids 7 and 9 used
        // below.
        const LONG l = pCells != nullptr && cCells == 1 ? pCells[0].GetValue() : -1;
        EngParamArrayFree(pCells);
        return l;
    }
};

TEST_F(ThirdParty, FindAnswersTheIdOfTheNextOrPreviousCode)
{
    // Piece 2 is just behind code 7 and before "b", so 9 is the next code and 7 the previous one.
    // Each search that starts there can therefore give only one right id.
    Make({Ch("a"), External(7), Ch("b"), External(9), Ch("c")}, 2);
    g_eng.doc.hSavedInsertMark = EngMarkSave();
    EXPECT_EQ(Find({0, 0}), 7) << "from the top forwards";
    // A search may leave the insertion point elsewhere, so it is put back before each search that
    // starts from it.
    EngMarkGoto(g_eng.doc.hSavedInsertMark);
    EXPECT_EQ(Find({1, 0}), 9) << "from the insertion point forwards";
    EngMarkGoto(g_eng.doc.hSavedInsertMark);
    EXPECT_EQ(Find({1, 1}), 7) << "from the insertion point backwards";
    EXPECT_EQ(g_fFndSearchWrap, FALSE) << "the wrap setting is put back";
}

TEST_F(ThirdParty, FindByIdStopsWhenItComesRoundAndPutsBackTheWrapAndTheCursor)
{
    // The insertion point is behind code 7, so a forward search for 7 passes 9 and has to come
    // round the end of the text. Id 8 is in no code, so those rows show that the search ends. Both
    // wrap settings occur, so restoring a fixed value would fail.
    struct ROW {
        const char* name;
        BOOL fWrap;
        LONG lId, lFrom, lDirection;
        BYTES answer;
        bool bFound;
    } rows[] = {
        {"a later code forwards", FALSE, 9, 1, 0, {5, 6}, true},
        {"an earlier code found by coming round", TRUE, 7, 1, 0, {}, true},
        {"backwards", FALSE, 7, 1, 1, {}, true},
        {"no code of that id: only others, with wrapping", FALSE, 8, 1, 0, {}, false},
        {"no code of that id backwards", TRUE, 8, 1, 1, {}, false},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        Make({Ch("a"), External(7), Ch("b"), External(9, {5, 6}), Ch("c")}, 2);
        g_eng.doc.hSavedInsertMark = EngMarkSave();
        const DWORD dwCursor = Cursor();
        g_fFndSearchWrap = row.fWrap;
        int cCells = -1;
        EXPECT_EQ(FindById({row.lId, row.lFrom, row.lDirection}, &cCells), row.answer);
        EXPECT_EQ(cCells, row.bFound ? 1 : 0);
        EXPECT_EQ(g_fFndSearchWrap, row.fWrap) << "the user's setting is back";
        // The position is checked only when nothing was found. For a found code this test makes no
        // claim about where the insertion point ends up.
        if (!row.bFound) {
            EXPECT_EQ(Cursor(), dwCursor) << "nothing found: the insertion point stays";
        }
        EngMarkFree(g_eng.doc.hSavedInsertMark);
        g_eng.doc.hSavedInsertMark = kEngMarkNone;
    }
}

TEST_F(ThirdParty, DeleteRemovesTheCodeOfTheId)
{
    Make({Ch("a"), External(7), Ch("b"), External(9), Ch("c")}, 0);
    CQMToken tok(0x0427);
    ASSERT_TRUE(tok.SetParamCount(3));
    tok.SetParamInteger(0, 9);
    tok.SetParamInteger(1, 0);
    tok.SetParamInteger(2, 0);
    EXPECT_EQ(ThirdPartyDelete(&tok), 0);
    ExpectText({Ch("a"), External(7), Ch("b"), Ch("c")});
    // An id that is not in the text also returns 0 and changes nothing, so the return value does
    // not tell whether a code was removed.
    tok.SetParamInteger(0, 8);
    EXPECT_EQ(ThirdPartyDelete(&tok), 0);
    ExpectText({Ch("a"), External(7), Ch("b"), Ch("c")});
}

TEST_F(EditQueries, FontIndexByPacketId)
{
    EXPECT_EQ(EdtFindFontIndex(5), -1) << "no font list";
    DAMLIST* pList = DAMalloc(sizeof(FONTENTRY), sizeof(FONTENTRY) * 5);
    ASSERT_NE(pList, nullptr);
    g_eng.pfx.fonts.apLists[0] = pList;
    // The ids are added out of numeric order, so the index expected below is the place in the
    // list: 4 is at 0, 9 at 1 and 5 at 2.
    for (WORD w : {WORD(4), WORD(9), WORD(5)}) {
        FONTENTRY e{};
        e.wPacketId = w;
        ASSERT_NE(DAMadd(pList, &e), nullptr);
    }
    EXPECT_EQ(EdtFindFontIndex(9), 1);
    EXPECT_EQ(EdtFindFontIndex(5), 2);
    // A missing id gives the number of entries, one past the last index, while a missing list
    // gives -1. A caller has to rule out both before using the result as an index.
    EXPECT_EQ(EdtFindFontIndex(7), 3) << "none: the count";
    // The global slot is emptied before the list is freed, so it does not keep a pointer to
    // released memory.
    g_eng.pfx.fonts.apLists[0] = nullptr;
    DAMfree(pList);
}

// envDocumentFont answers the initial font or the font in effect from its font-list entry.
TEST_F(EditQueries, TheDocumentFontIsTheInitialFontOrTheFontInEffect)
{
    Make({Ch("ab")}, 1);
    int cCells = 0;
    // This has to run before EngFontListsCreate below, because it tests the answer when no font
    // list exists.
    EXPECT_EQ(TokRunEnvQuery(0x405C, nullptr, 0, &cCells), nullptr) << "no font list";
    EXPECT_EQ(cCells, 0);
    ASSERT_EQ(EngFontListsCreate(&g_eng.pfx.fonts, g_eng.pfx.pArea), 1);
    // Two fonts listed with their packets: Serif (Family 2048, italic, weight 96, width 32) and
    // Mono (Family 4096).
    auto make = [](const char16_t* pwzFace, std::vector<LONG> values) {
        CQMToken tok(0x00BF);
        (void)tok.SetParamCount(UINT(1 + values.size()));
        (void)tok.SetParamString(0, reinterpret_cast<LPCWSTR16>(pwzFace));
        // Parameter 0 is the face, so value i goes to parameter 1 + i. Mono passes only its
        // family, and the attributes, weight and width left out are expected back as 0.
        for (size_t i = 0; i < values.size(); ++i)
            (void)tok.SetParamInteger(UINT(1 + i), values[i]);
        return BoxFontPacketFromParams(&tok, int(tok.m_cParams), 600, 0, 0);
    };
    const WORD wSerif = make(u"Serif", {2048, 1, 96, 32});
    const WORD wMono = make(u"Mono", {4096});
    ASSERT_NE(wSerif, 0);
    ASSERT_NE(wMono, 0);
    ASSERT_NE(FntWriteInitialFontPacket(g_eng.pfx.pArea, kEngInitialFontPacket, ENGFONTREF{1, wSerif, 720}, FALSE), 0u);
    // The current font refers to its list entry by index, not by packet id, so the id is
    // translated first. The size is kept beside the index and comes back as the last cell.
    g_eng.curFont.iEntry = WORD(EdtFindFontIndex(wMono));
    g_eng.curFont.wSize = 480;

    struct ROW {
        const char* name;
        LONG lParam;
        std::u16string face;
        std::vector<LONG> values;   // Family, Attributes, Weight, Width, size
    } rows[] = {
        {"the initial font", 0, u"Serif", {2048, 1, 96, 32, 720}},
        {"the font in effect", 1, u"Mono", {4096, 0, 0, 0, 480}},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        TOKENPARAM arg{};
        (void)arg.SetInteger(row.lParam, 0);
        TOKENPARAM* pCells = TokRunEnvQuery(0x405C, &arg, 1, &cCells);
        ASSERT_NE(pCells, nullptr);
        ASSERT_EQ(cCells, 6);
        EXPECT_EQ(std::u16string(reinterpret_cast<const char16_t*>(pCells[0].GetPointer())), row.face);
        // Cell 0 is the face, so cell i matches values[i - 1]; cell 5 is the size, 720 for the
        // initial font and 480 for the one in effect.
        for (int i = 1; i < 6; ++i)
            EXPECT_EQ(pCells[i].GetValue(), row.values[size_t(i - 1)]) << "cell " << i;
        EngParamArrayFree(pCells);
    }
    // The current font holds an index into the lists, so it is cleared before they are freed.
    g_eng.curFont = ENGCURFONT{};
    EngFontListsFree(&g_eng.pfx.fonts);
}

// Query 0x419A answers the insertion point's horizontal position from the saved position.
TEST_F(EditQueries, TheHorizontalPositionIsAMeasureCell)
{
    Make({Ch("abc")}, 2);
    int cCells = 0;
    TEXTBUF* pText = g_eng.pText;
    // The text pointer is taken away only for this one query and put back straight after, since
    // the rest of the test and the teardown work with the real text.
    g_eng.pText = nullptr;
    EXPECT_EQ(TokRunEnvQuery(0x419A, nullptr, 0, &cCells), nullptr) << "no text: no cells";
    EXPECT_EQ(cCells, 0);
    g_eng.pText = pText;
    g_fmt.xLineLeft = 1200;
    g_fmt.lineWidth = 300;
    TOKENPARAM* pCells = TokRunEnvQuery(0x419A, nullptr, 0, &cCells);
    ASSERT_NE(pCells, nullptr);
    ASSERT_EQ(cCells, 1);
    EXPECT_TRUE(pCells[0].IsMeasure());
    // The expected value comes from FmtCursorX with the same line state, so the test checks that
    // the query agrees with it and does not fix the formula here.
    EXPECT_EQ(pCells[0].GetMeasure(), FmtCursorX());
    EngParamArrayFree(pCells);
}

// A packet's room in a clip stream: its data, the number's header, 4 bytes per child.
TEST_F(EditQueries, APacketsStreamSizeCountsItsHeaderDataAndReferences)
{
    PFXAREA* pArea = g_eng.pfx.pArea;
    const DWORD dwPlain = newPrefix(pArea, 40, 0, 12);
    const DWORD dwParent = newPrefix(pArea, 41, kPfxFlagChildList, 8);
    ASSERT_NE(dwPlain, 0u);
    ASSERT_NE(dwParent, 0u);
    // The first two bytes are the count and each id takes two more, so 8 bytes hold exactly three
    // ids. Two of them are 0 and still count as references.
    const BYTE abList[8] = {3, 0, BYTE(dwPlain), 0, 0, 0, 0, 0};   // three children
    ASSERT_EQ(writePrefixData(pArea, dwParent, 0, abList, 8), 8);
    struct ROW {
        const char* name;
        DWORD dwPacket;
        BOOL fWithNumber;
        DWORD cb;
    } rows[] = {
        {"data alone", dwPlain, FALSE, 12},
        {"with its number", dwPlain, TRUE, 17},
        {"three references", dwParent, FALSE, 8 + 12},
        {"missing", 0xFFF0, TRUE, 0},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(EdtPacketStreamSize(row.dwPacket, row.fWithNumber), row.cb);
    }
    // A count that claims more ids than the data holds counts only the three held.
    const BYTE abClaim[2] = {200, 0};
    // Only the count is overwritten, and the data stays 8 bytes long. (8 - 2) / 2 leaves three
    // ids, so the size is 8 + 5 + 12 = 25 despite the claimed 200.
    ASSERT_EQ(writePrefixData(pArea, dwParent, 0, abClaim, 2), 2);
    EXPECT_EQ(EdtPacketStreamSize(dwParent, TRUE), 8u + 5 + 4 * 3);
}

TEST(EditNumbering, NumberingTextsGiveTheirValues)
{
    const std::u16string custom = u"*+#";
    // A doubled letter adds one alphabet: "AA" is 26 + 1 = 27 and "ZZ" 26 + 26 = 52. In the
    // three-character custom list "#" has index 2 and gives 3, while "++" gives 1 + 3 + 1 = 5; the
    // result byte is then 0x80 plus the number of repeats. A refused text gives 0xFFFF and 0xFF,
    // as 70000 does because it exceeds 16 bits.
    struct ROW {
        const char* name;
        std::u16string text;
        UINT uType;
        WORD wValue;
        BYTE bResult;
    } rows[] = {
        {"AA", u"AA", 1, 27, 0},
        {"bb in the other case", u"bb", 2, 28, 0},
        {"ZZ", u"ZZ", 1, 52, 0},
        {"mixed letters", u"AB", 1, 0xFFFF, 0xFF},
        {"digits", u"125", 0, 125, 0},
        {"too large", u"70000", 0, 0xFFFF, 0xFF},
        {"zero", u"0", 0, 0xFFFF, 0xFF},
        {"roman", u"xiv", 3, 14, 0},
        {"custom once", u"#", 5, 3, 0x81},
        {"custom twice: index 1 + one list length + 1", u"++", 5, 5, 0x82},
        {"not in the list", u"%", 5, 0xFFFF, 0xFF},
        {"empty", u"", 0, 0xFFFF, 0xFF},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        // 0x55 is not an expected result in any row, so a result byte left unwritten makes the
        // test fail.
        BYTE bResult = 0x55;
        EXPECT_EQ(EdtParseNumberingValue(reinterpret_cast<LPCWSTR16>(row.text.c_str()), row.uType,
                                         reinterpret_cast<LPCWSTR16>(custom.c_str()), &bResult),
                  row.wValue);
        EXPECT_EQ(bResult, row.bResult);
    }
}

TEST(EditNumbering, TheFirstCasedLetterAndItsCase)
{
    // The answer is 0 both for a lower-case letter and for no letter at all; only the position -1
    // marks the second case. Positions count from the start of the text, not from iFrom: "Ab"
    // searched from 1 skips the "A" and reports the "b" at 1.
    struct ROW {
        const char* name;
        std::u16string text;
        int iFrom;
        int iAnswer;
        int iPos;
    } rows[] = {
        {"upper after digits", u"12Ab", 0, 1, 2},
        {"lower", u"- ab", 0, 0, 2},
        {"from a later place", u"Ab", 1, 0, 1},
        {"none", u"12 -", 0, 0, -1},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        // 99 is outside every row's text, so the check shows that the position is written even
        // when no letter is found.
        int iPos = 99;
        EXPECT_EQ(EdtFirstCasedLetterIsUpper(reinterpret_cast<LPCWSTR16>(row.text.c_str()), int(row.text.size()),
                                             row.iFrom, &iPos),
                  row.iAnswer);
        EXPECT_EQ(iPos, row.iPos);
    }
}

}  // namespace
