// notes_test.cpp: the notes-database exchange against a fake hook library on one small
// document: the import of the record's fields (names squeezed, dates parsed, types), the export
// of the summary, the at-sign bookmarks and the statistics, and the sessions with the library's
// loads and the hook's termination.
#include "core/notes.h"

#include "core/optlibs.h"
#include "engine/codetext.h"
#include "support/seamcalls.h"
#include "engine/texttest.h"
#include "core/token.h"
#include "engine/tokenparam.h"
#include "files/sumfields.h"
#include "files/summary.h"
#include "files/statistics.h"
#include "objects/language.h"
#include "support/fakeproofwell.h"
#include "support/userlocale.h"
#include "format/fmtstate.h"
#include "platform/maker/wds/wds.h"
#include "reference/bookmarkseams.h"
#include "tables/langtables.h"

#include <map>
#include <string>
#include <vector>

// A summary record as the tests compare it.
struct FILSUMSET {
    WORD wField;
    std::u16string strValue;
    WORD wType;
    bool operator==(const FILSUMSET&) const = default;
};

// A record, as a failed expectation prints it.
void PrintTo(const FILSUMSET& s, std::ostream* pos)
{
    *pos << s.wField << ":";
    // Narrowing each UTF-16 unit to one char garbles text outside ASCII, but only in the failure
    // message; the comparison itself works on the full strings.
    for (char16_t c : s.strValue)
        *pos << char(c);
    *pos << ":" << s.wType;
}

namespace {

// Converts any function pointer through the neutral type void (*)(), which compilers accept
// without a warning about mismatched signatures. The signature is lost on the way, so whoever
// calls the entry must cast it back to the exact type it was defined with.
template <typename PFN>
FARPROC Entry(PFN pfn)
{
    return reinterpret_cast<FARPROC>(reinterpret_cast<void (*)()>(pfn));
}

// The fake hook: a record of named fields, the answer of its initialisation and what reached it.
struct FAKEHOOK {
    // A name missing here makes FakeGet report failure, while a name mapped to "" is found and
    // hands out an empty text. The import tests depend on that difference.
    std::map<std::string, std::string> fields;   // what nfxGetValues finds
    std::vector<std::string> asked;              // names nfxGetValues was asked for
    std::vector<std::pair<std::string, std::string>> set;   // nfxSetValues, in order
    // Runs parallel to set: entry i is the byte count passed with set[i].
    std::vector<DWORD> setLengths;
    int nInitAnswer = 1;
    int cInit = 0;
    int cTerm = 0;
    // The address last received by FakeGet or FakeSet, kept so that a test can compare it with the
    // locked address of its record handle.
    void* pLastRecord = nullptr;
};
// Global because the hook's entries are plain functions with no context argument. The fixture's
// SetUp replaces it as a whole, so nothing recorded by one test reaches the next.
FAKEHOOK g_hook;

int FakeInit()
{
    ++g_hook.cInit;
    return g_hook.nInitAnswer;
}
void FakeTerm() { ++g_hook.cTerm; }
// Answers 0 with a fresh movable block in *phValue, or 1 with *phValue left untouched when the
// name is unknown. The fake keeps no copy of the handle and does not free it. The two DWORD
// pointers are ignored, so no length is reported and the text has to be read up to its zero.
int FakeGet(void* pRecord, LPCSTR pszName, DWORD*, DWORD*, HGLOBAL* phValue)
{
    g_hook.pLastRecord = pRecord;
    g_hook.asked.emplace_back(pszName);
    const auto it = g_hook.fields.find(pszName);
    if (it == g_hook.fields.end())
        return 1;
    *phValue = GlobalAlloc(GMEM_MOVEABLE, it->second.size() + 1);
    // The extra byte copies the terminating zero, so even an empty value needs a block of one
    // byte.
    std::memcpy(GlobalLock(*phValue), it->second.c_str(), it->second.size() + 1);
    GlobalUnlock(*phValue);
    return 0;
}
// Builds the recorded value from exactly cb bytes. A length that wrongly counted the terminator
// would therefore show up as an extra zero byte in the value.
int FakeSet(void* pRecord, LPCSTR pszName, LPCSTR pszValue, DWORD cb)
{
    g_hook.pLastRecord = pRecord;
    g_hook.set.emplace_back(pszName, std::string(pszValue, cb));
    g_hook.setLengths.push_back(cb);
    return 0;
}
// Fills the entries whose calls no test looks at. They are registered so that looking them up by
// name succeeds.
LONG_PTR Unused() { return 0; }

void RegisterHook()
{
    PlatRegisterComponent(kSysNotesHookLibrary,
                          {{"nfxGetValues", Entry(&FakeGet)}, {"nfxSetValues", Entry(&FakeSet)},
                           {"nfxReOpenNoteDB", Entry(&Unused)}, {"nfxUpdateNoteDB", Entry(&Unused)},
                           {"nfxCreateNoteDB", Entry(&Unused)}, {"nfxNoteCopy", Entry(&Unused)},
                           {"nfxNotesTerm", Entry(&FakeTerm)}, {"nfxNotesInit", Entry(&FakeInit)}});
}

class NotesTest : public TextTest {
protected:
    void SetUp() override
    {
        TextTest::SetUp();
        FmtStateReset();
        EngSeamCallsClear();
        // Both global states start from their defaults, so the counts of sessions and loads that
        // the tests compare begin at zero.
        g_hook = FAKEHOOK{};
        g_notes = NOTESSTATE{};
        // No writing tools unless a test brings them: a start-up run earlier in the process
        // installed the program's own.
        TestUseProofwell(false);
        // The test works on a prefix area of its own. The previous one is parked here, and
        // TearDown puts it back after freeing the test's area.
        m_pSavedArea = g_eng.pfx.pArea;
        g_eng.pfx.pArea = newPrefixArea();
        FilSumReleaseFields();
        RegisterHook();
        // The contents of the record do not matter, because the fake hook notes its address and
        // does not read it.
        m_hRecord = GlobalAlloc(GMEM_MOVEABLE, 16);
        ASSERT_NE(m_hRecord, nullptr);
        // The language's date formats: its default and two rows of its table.
        m_strSavedDefault = g_strTblDefaultDate;
        m_pSavedRows = g_pTblDateRows;
        const std::u16string strDefault = u"M/D/Y";
        g_strTblDefaultDate.assign(strDefault.begin(), strDefault.end());
        const std::u16string further[2] = {u"Y-M-D", u"D.M.Y h:m"};
        // Row 0 stays empty and the two formats go into rows 1 and 2. No terminator is copied: the
        // zero after each text comes from m_rows being zero-initialised.
        for (int k = 0; k < 2; ++k)
            std::copy(further[k].begin(), further[k].end(), m_rows[1 + k]);
        g_pTblDateRows = m_rows;
    }
    void TearDown() override
    {
        // Closes whatever sessions the test left open, so the library is released before its
        // component is unregistered. Passing null leaves the record handle alone, and it is freed
        // separately below. The loop ends only because each close lowers cLoads.
        while (g_notes.cLoads > 0)
            NotesCloseDocument(nullptr);
        if (m_hRecord != nullptr)
            GlobalFree(m_hRecord);
        PlatUnregisterComponent(kSysNotesHookLibrary);
        // Set up by NotesSaveTest and released here for it. In the plain NotesTest cases the
        // pointer may be null, hence the check.
        if (g_eng.pfx.context.pArea != nullptr)
            freePrefixArea(g_eng.pfx.context.pArea);
        g_eng.pfx.context.pArea = nullptr;
        freePrefixArea(g_eng.pfx.pArea);
        g_eng.pfx.pArea = m_pSavedArea;
        FilSumReleaseFields();
        g_strTblDefaultDate = m_strSavedDefault;
        // This pointer has to go back before the fixture is destroyed, since it points into
        // m_rows, a member of the fixture.
        g_pTblDateRows = m_pSavedRows;
        TextTest::TearDown();
    }
    // The summary's records: identifier, value, type.
    static std::vector<FILSUMSET> Imported()
    {
        std::vector<FILSUMSET> v;
        int cCells = 0;
        TOKENPARAM* p = FilSumGetAll(&cCells);
        // Each record takes four cells, of which the fourth is not looked at. The bound i + 3 <
        // cCells skips an incomplete group at the end: 8 cells give records at 0 and 4, and 0
        // cells give none.
        for (int i = 0; i + 3 < cCells; i += 4)
            v.push_back({WORD(p[i].GetValue()), static_cast<const char16_t*>(p[i + 1].GetPointer()),
                         WORD(p[i + 2].GetValue())});
        // The array can go now because push_back has already copied each text into a string of its
        // own.
        EngParamArrayFree(p);
        return v;
    }
    // Sets a summary field with its standard type.
    static void SetField(WORD wField, const char16_t* pwzValue)
    {
        // The field's identifier serves as the token's number and the value as its single string
        // parameter. A failed ASSERT leaves just this helper; the calling test carries on with the
        // failure recorded.
        CQMToken tok(wField);
        ASSERT_NE(tok.SetParamCount(1), 0);
        ASSERT_NE(tok.SetParamString(0, reinterpret_cast<LPCWSTR16>(pwzValue)), 0);
        ASSERT_EQ(FilSumSetField(&tok), 0);
    }

    // Null means that there is nothing left to free. A test that passes the handle to a close must
    // clear it, or TearDown would free the block a second time.
    HGLOBAL m_hRecord = nullptr;
    PFXAREA* m_pSavedArea = nullptr;
    TBLTEXT m_strSavedDefault;
    WCHAR16 (*m_pSavedRows)[kTblDateRowChars] = nullptr;
    WCHAR16 m_rows[kTblDateRows][kTblDateRowChars] = {};
};

TEST_F(NotesTest, OpeningImportsTheFieldsBySqueezedNameWithTheirTypes)
{
    // "2/3/2001" fits the default format M/D/Y and becomes month 2, day 3. "2001-04-05" does not,
    // and is read by the table row Y-M-D as month 4, day 5. RevisionDate has a value that would be
    // found, so its absence from the result shows that the name was not requested.
    g_hook.fields = {{"Author", "Ann Author"},       {"Abstract", "A short one"}, {"CreationDate", "2/3/2001"},
                     {"DateCompleted", "2001-04-05"}, {"Typist", "T. Yp"},       {"RevisionDate", "never"},
                     {"Subject", ""}};
    EXPECT_NE(NotesOpenDocument(m_hRecord, nullptr), 0);
    // The records come in ascending order of identifier, not in the alphabetical order of the
    // names. Subject was found with an empty value and still produces a record, unlike a name that
    // is not found.
    const std::vector<FILSUMSET> expected = {
        {1, u"A short one", kFilSumTypeText},
        {5, u"Ann Author", kFilSumTypeText},
        {14, u"2001,2,3,0,0,0", kFilSumTypeDate},
        {15, u"2001,4,5,0,0,0", kFilSumTypeDate},
        {46, u"", kFilSumTypeText},
        {48, u"T. Yp", kFilSumTypeText},
    };
    EXPECT_EQ(Imported(), expected);
    // Field 39 is never asked for; every other standard field is.
    EXPECT_EQ(std::count(g_hook.asked.begin(), g_hook.asked.end(), "RevisionDate"), 0);
    // Counts the requests, not the hits: names the fake does not know are in the list as well.
    EXPECT_EQ(g_hook.asked.size(), 50u);
    EXPECT_EQ(g_notes.cSessions, 1);
    // Locking the handle again yields the same address and raises its lock count, so the unlock
    // below must stay paired with it.
    EXPECT_EQ(g_hook.pLastRecord, GlobalLock(m_hRecord)) << "the hook works on the locked record";
    GlobalUnlock(m_hRecord);
}

TEST_F(NotesTest, ADateNoFormatParsesIsSkipped)
{
    // The second value is read by the row D.M.Y h:m: day 5, month 6, 7:08, with the seconds filled
    // in as 0. The unreadable date costs just its own field, and the open still succeeds.
    g_hook.fields = {{"CreationDate", "not a date"}, {"DateCompleted", "5.6.2002 7:8"}};
    EXPECT_NE(NotesOpenDocument(m_hRecord, nullptr), 0);
    EXPECT_EQ(Imported(), (std::vector<FILSUMSET>{{15, u"2002,6,5,7,8,0", kFilSumTypeDate}}));
}

TEST_F(NotesTest, NoHookOrARefusedInitOpensNothingAndKeepsNothing)
{
    PlatUnregisterComponent(kSysNotesHookLibrary);
    EXPECT_EQ(NotesOpenDocument(m_hRecord, nullptr), 0);
    EXPECT_EQ(g_notes.cSessions, 0);

    RegisterHook();
    g_hook.nInitAnswer = 0;
    EXPECT_EQ(NotesOpenDocument(m_hRecord, nullptr), 0);
    // One call in all: the first attempt found no library and so had no initialisation to call.
    EXPECT_EQ(g_hook.cInit, 1);
    EXPECT_EQ(g_notes.cSessions, 0);
    EXPECT_EQ(g_notes.cLoads, 0);
    EXPECT_EQ(PlatLibraryFind(kSysNotesHookLibrary), nullptr) << "the library was let go";
    EXPECT_TRUE(Imported().empty());
    // A close after the failed open terminates nothing.
    NotesCloseDocument(nullptr);
    EXPECT_EQ(g_hook.cTerm, 0);
}

TEST_F(NotesTest, TheLastSessionThatOpenedTerminatesAndEachCloseLetsOneLoadGo)
{
    HGLOBAL hSecond = GlobalAlloc(GMEM_MOVEABLE, 16);
    // Two sessions share one library. Each open adds a load, which gives a reference count of 2,
    // and each close takes one away. Termination waits for the close that ends the last session.
    ASSERT_EQ(NotesOpenDocument(m_hRecord, nullptr), 1);
    ASSERT_EQ(NotesOpenDocument(hSecond, nullptr), 1);
    const HMODULE hHook = PlatLibraryFind(kSysNotesHookLibrary);
    ASSERT_NE(hHook, nullptr);
    EXPECT_EQ(PlatLibraryRefCount(hHook), 2u);
    NotesCloseDocument(hSecond);
    EXPECT_EQ(g_hook.cTerm, 0);
    EXPECT_EQ(PlatLibraryRefCount(hHook), 1u);
    NotesCloseDocument(m_hRecord);
    m_hRecord = nullptr;   // freed by the close
    EXPECT_EQ(g_hook.cTerm, 1);
    EXPECT_EQ(PlatLibraryFind(kSysNotesHookLibrary), nullptr);
    NotesCloseDocument(nullptr);
    EXPECT_EQ(g_hook.cTerm, 1) << "no second termination";
    EXPECT_EQ(g_notes.cSessions, 0);
}

// The save on one small document: a summary, bookmarks in the text and its statistics.
class NotesSaveTest : public NotesTest {
protected:
    void SetUp() override
    {
        NotesTest::SetUp();
        ASSERT_EQ(NotesOpenDocument(m_hRecord, nullptr), 1);
        // Drops anything recorded during the open, so that set[0] in the tests below is the first
        // value sent by the save, the document class.
        g_hook.set.clear();
        g_hook.setLengths.clear();
        g_eng.pfx.context.pArea = newPrefixArea();
        ASSERT_NE(g_eng.pfx.context.pArea, nullptr);
        MakeTextWith(Ch("text"), 0);
    }
    // A bookmark packet: two bytes, the flags byte, the 16-bit name.
    DWORD Bookmark(const std::u16string& strName, BYTE bFlags = 0)
    {
        // The name is written low byte first and closed by a 16-bit zero. "@" with no flags gives
        // the seven bytes 0, 0, 0, 0x40, 0, 0, 0.
        std::vector<BYTE> data = {0, 0, bFlags};
        for (char16_t c : strName) {
            data.push_back(BYTE(c));
            data.push_back(BYTE(c >> 8));
        }
        data.push_back(0);
        data.push_back(0);
        PFXAREA* pArea = g_eng.pfx.context.pArea;
        const DWORD dwId = newPrefix(pArea, kRefPacketBookmark, 0, LONG(data.size()));
        writePrefixData(pArea, dwId, 0, data.data(), LONG(data.size()));
        return dwId;
    }
    // Builds the code that ties a place in the text to a bookmark packet by its identifier. In
    // these tests subgroup 0x24 opens the bookmark's range and 0x25 closes it. The identifier is
    // cut to 16 bits.
    static BYTES Mark(BYTE bSubgroup, DWORD dwId)
    {
        const WORD aw[] = {WORD(dwId)};
        VARCODEDEF def{0xD4, bSubgroup, kVarFlagHasIds};
        def.pIds = aw;
        def.nIds = 1;
        return EngVarCodeMake(def);
    }
    static std::vector<std::string> Names()
    {
        std::vector<std::string> v;
        for (const auto& [name, value] : g_hook.set)
            v.push_back(name);
        return v;
    }
};

TEST_F(NotesSaveTest, TheSummaryGoesOutAfterTheDocumentClass)
{
    const CScopedUserLocale locale(nullptr);   // the built-in short date "M/d/yyyy"
    // Five fields are set and three go out: the empty field 2 and field 77, which has no
    // definition, are passed over. The date leaves in the user's short format without its time.
    // Spaces are squeezed out of names, not out of values.
    SetField(5, u"Ann Author");
    SetField(14, u"2003,7,8,9,10,11");
    SetField(2, u"");
    SetField(77, u"no definition");
    SetField(46, u"With spaces kept");
    EXPECT_EQ(NotesSaveDocument(m_hRecord), 1);
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"DocumentClass", "Quillmark Document"},
        {"Author", "Ann Author"},
        {"CreationDate", "7/8/2003"},
        {"Subject", "With spaces kept"},
    };
    EXPECT_EQ(g_hook.set, expected);
    // "Quillmark Document" has 18 characters, so the length passed excludes the terminating zero.
    EXPECT_EQ(g_hook.setLengths[0], 18u);
}

TEST_F(NotesSaveTest, AtSignBookmarksGoOutWithTheirTextAndTheCursorComesBack)
{
    // The packets are made in this order, and the values go out in the same order, not by position
    // in the text: @ comes before @Other although the code of @Other stands earlier. The name
    // without an at-sign and the hidden bookmark are left out.
    const DWORD dwTitle = Bookmark(u"@Doc Title");
    const DWORD dwPlain = Bookmark(u"plain");
    const DWORD dwHidden = Bookmark(u"@Hidden", kRefBookmarkHidden);
    const DWORD dwBare = Bookmark(u"@");
    const DWORD dwOther = Bookmark(u"@Other");
    // Collection starts after the opening code, so "Top " is missing. Codes 128 and 200 become
    // spaces and 132 a hyphen. Everything from 141 to 142 is dropped together with its "zz", and
    // 0x9F adds nothing. The closing code of another bookmark does not end the range.
    MakeTextWith(Txt({Ch("Top "), Mark(0x24, dwTitle), Ch("ab"), B(128), Ch("c"), B(132), Ch("d"), B(141), Ch("zz"),
                      B(142), Ext(0x263A), Mark(0x25, dwOther), B(200), Ch("e"), B(0x9F), Mark(0x25, dwTitle),
                      Ch(" after"), Mark(0x24, dwBare), Ch("xy"), Mark(0x24, dwPlain), Mark(0x24, dwHidden)}),
                 2);
    const DWORD dwCursor = EngTextCursorOffset();
    EXPECT_EQ(NotesSaveDocument(m_hRecord), 1);
    std::vector<std::pair<std::string, std::string>> bookmarks(g_hook.set.begin() + 1, g_hook.set.end());
    // The extended character goes out as the program's character set converts it.
    const char16_t awExt[] = {0x263A, 0};
    // Going through the same conversion keeps the expectation independent of the character set in
    // use. The check that follows makes sure the character did not simply vanish on both sides.
    const std::string strExt = NotesFieldText(awExt, FALSE);
    ASSERT_FALSE(strExt.empty());
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"DocTitle", "ab c-d" + strExt + " e"},
        {"", "xy"},                              // "@" alone: an empty name; its text runs to the end
        {"Other", ""},                           // its start code is not in the text
    };
    EXPECT_EQ(bookmarks, expected);
    EXPECT_EQ(EngTextCursorOffset(), dwCursor) << "the cursor is back at its place";
}

TEST_F(NotesSaveTest, ABookmarkTextStopsAt512Characters)
{
    const DWORD dwLong = Bookmark(u"@Long");
    // The closing code stands after 600 characters, so it is the limit and not the end of the
    // range that stops the text.
    MakeTextWith(Txt({Mark(0x24, dwLong), Ch(std::string(600, 'q')), Mark(0x25, dwLong)}), 0);
    NotesSaveDocument(m_hRecord);
    ASSERT_EQ(g_hook.set.size(), 2u);
    EXPECT_EQ(g_hook.set[1].first, "Long");
    EXPECT_EQ(g_hook.set[1].second, std::string(512, 'q'));
}

TEST_F(NotesSaveTest, TheStatisticsGoOutOnlyForADocumentWithCharacters)
{
    // Statistics need both a ready language module and some text. Each of the last two rows takes
    // away one of these conditions and expects no statistics at all.
    struct ROW {
        const char* name;
        bool fLanguage;
        const char* pszText;
        size_t cFields;
    } rows[] = {
        {"counted", true, "ab cd.", 9},
        {"no characters", true, "", 0},
        {"the language module is not ready", false, "ab cd.", 0},
    };
    g_lngHooks.pfnCharPair = TestSentenceClasses;
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        // The session stays open across the rows, so the values of the previous row have to be
        // cleared before the next save.
        g_hook.set.clear();
        TestUseProofwell(row.fLanguage);
        MakeTextWith(Ch(row.pszText), 0);
        NotesSaveDocument(m_hRecord);
        EXPECT_EQ(g_hook.set.size(), 1 + row.cFields) << "the document class goes out in any case";
        if (row.cFields == 9) {
            const std::vector<std::pair<std::string, std::string>> tail(g_hook.set.begin() + 1, g_hook.set.end());
            // In "ab cd." the space is not counted, which leaves 5 characters in 2 words and 1
            // sentence.
            const std::vector<std::pair<std::string, std::string>> expected = {
                {"SizeInCharacters", "5"}, {"SizeInWords", "2"},         {"LineCount", "2"},
                {"SentenceCount", "1"},    {"ParagraphCount", "1"},      {"SizeInPages", "1"},
                {"AvgWordLength", "3"},    {"AvgWordsPerSentence", "2"}, {"MaxWordsPerSentence", "2"},
            };
            EXPECT_EQ(tail, expected) << "lines and pages count from 1";
        }
    }
    TestUseProofwell(false);
    // The fixture's TearDown does not reset these hooks, so the test does it itself; otherwise
    // later tests in the process would run with the sentence classes installed here.
    g_lngHooks = LNGHOOKS{};
}

TEST(NotesFieldText, SqueezesEverySpaceOnlyWhenAsked)
{
    // Leading, doubled and trailing spaces all go, not just the repeated ones.
    EXPECT_EQ(NotesFieldText(u" Doc  Title ", TRUE), "DocTitle");
    EXPECT_EQ(NotesFieldText(u" Doc  Title ", FALSE), " Doc  Title ");
}

} // namespace
