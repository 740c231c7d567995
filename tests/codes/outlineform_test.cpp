// outlineform_test.cpp: the outline definition dialog's working record: loading through the
// outline style query, the split of formats, the change tracking and the commit through the
// outline style commands of a real document prefix (the dialog runs; the script edits its data as
// the controls would, then answers OK or Cancel).
#include <gtest/gtest.h>

#include "codes/outlinedoctest.h"

#include "cmdnumbers.h"
#include "codes/libraryseams.h"
#include "codes/outlineform.h"
#include "codes/outlinerecord.h"
#include "codes/outlinestyles.h"
#include "codes/styledefs.h"
#include "core/dispatch.h"
#include "core/token.h"
#include "dialogs/21/outlineformatdlg.h"
#include "dialogs/21/runseams.h"
#include "engine/namedpackets.h"
#include "engine/notices.h"
#include "engine/outlinepackets.h"
#include "engine/tokenparam.h"
#include "platform/afx/wnd.h"
#include "platform/maker/wres/wres.h"
#include "platform/win/msgbox.h"
#include "support/dlgsupport.h"

#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace outline_form_test {

// Stops at the terminator or after cch characters, whichever comes first, so a fixed field filled
// to its end is read without running over. Callers with a bare pointer pass 0xFFFF as the limit.
std::u16string FromW(const WCHAR16* pwz, size_t cch)
{
    std::u16string s;
    for (size_t i = 0; i < cch && pwz[i] != 0; ++i)
        s.push_back(char16_t(pwz[i]));
    return s;
}
LPCWSTR16 W16(const std::u16string& s)
{
    // The result points into the string's own buffer. A temporary argument lasts until the end of
    // the full expression, so it may be used within one call but not kept.
    return reinterpret_cast<LPCWSTR16>(s.c_str());
}
// Copies at most N - 1 characters and fills the rest of the field with zeros, so the text is
// terminated and nothing of a longer earlier value remains.
template <size_t N>
void Put(WCHAR16 (&slot)[N], const std::u16string& s)
{
    size_t i = 0;
    for (; i < s.size() && i + 1 < N; ++i)
        slot[i] = WCHAR16(s[i]);
    for (; i < N; ++i)
        slot[i] = 0;
}

// A sent command as the recorder saw it: its number and its cells as texts or numbers.
struct SENT {
    WORD wNumber;
    // Numbers are kept as decimal text, so one list can hold a command's mixed cells and be
    // compared at once: level 2 with the format "a." is "2", "a.".
    std::vector<std::u16string> cells;
};
std::vector<SENT> g_sent;
// The script and the answer are globals because the dialog runs inside the code under test, and
// the step function that uses them is a plain function without a place for context.
std::function<void(STYOUTLINEDLG*)> g_script;
// What the dialog is closed with.
int g_nAnswer = IDOK;

// Records the token, then runs the real handler.
template <int (*PFN)(CQMToken*)>
int Record(CQMToken* pToken)
{
    // The handler is a template argument, so each instance is a separate plain function with the
    // signature the dispatcher expects. The token is copied before the handler runs, so a refused
    // command is recorded too.
    SENT s{pToken->m_wNumber, {}};
    for (UINT i = 0; i < pToken->m_cParams; ++i) {
        if (pToken->ParamIsString(i)) {
            LPWSTR16 pwz = nullptr;
            pToken->m_pParams[i].StringOrChar(&pwz);
            s.cells.push_back(FromW(pwz, 0xFFFF));
        } else {
            const std::string n = std::to_string(pToken->ParamValue(i));
            s.cells.emplace_back(n.begin(), n.end());
        }
    }
    g_sent.push_back(s);
    return PFN(pToken);
}

// The step each run of the definition dialog takes: the script on the dialog's data, then the
// answer.
void RunScript(HWND hDlg)
{
    // A window that is not the definition dialog gives null: the script is then skipped, but the
    // answer is still pressed so that the modal run ends.
    auto* pDlg = dynamic_cast<CCreateFormatDialog*>(CWnd::FromHandlePermanent(hDlg));
    if (pDlg != nullptr && g_script)
        g_script(pDlg->Data());
    DlgTestScript::Press(hDlg, g_nAnswer);
}

// Runs the real dialog code against a real prefix area. Handlers for the edit commands are wrapped
// to record what is sent, and a scripted step edits the dialog's data and closes it. Tests then
// check both the commands and the stored definition.
class OutlineForm : public OutlineDocTest {
protected:
    void SetUp() override
    {
        OutlineDocTest::SetUp();
        g_sent.clear();
        g_script = nullptr;
        g_dlgRunSeams = DLGRUNSEAMS{};
        g_nAnswer = IDOK;
        std::ifstream in(QM_SOURCE_DIR "/res/en/dialogs.txt", std::ios::binary);
        const std::string dialogs((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // The dialog templates come from the resource text in the source tree. If they cannot be
        // used, the fatal assertion ends SetUp and the test body is not run.
        ASSERT_TRUE(DlgTestUseResources(dialogs));
        m_script = std::make_unique<DlgTestScript>();
        // One identical step is queued for each possible run; what a run does is decided by
        // g_script and g_nAnswer at that moment.
        m_script->Set(std::vector<DlgTestScript::Step>(kDialogRuns, RunScript));
        SetActiveWindow(m_script->Owner());
        g_styLibrarySeams = STYLIBRARYSEAMS{};
        g_styOutlineForm = OUTLINEFORM{};
        Make({Ch("x")}, 0);
        // Last in SetUp, so notices from building the document do not count as the test's own.
        Drain();
    }
    void TearDown() override
    {
        // A test may leave an edit open, as the one for the formatter's editor does, so it is
        // freed while the prefix area still exists.
        StyOutlineEditFree();
        m_script.reset();
        WresReset();
        g_script = nullptr;
        g_nAnswer = IDOK;
        g_dlgRunSeams = DLGRUNSEAMS{};
        g_styLibrarySeams = STYLIBRARYSEAMS{};
        Drain();
        OutlineDocTest::TearDown();
    }
    // Empties the queue and returns the notices in the order they were popped.
    static std::vector<WORD> Drain()
    {
        std::vector<WORD> v;
        WORD w = 0;
        while (EngPopNotice(&w, nullptr, 0, FALSE) != 0)
            v.push_back(w);
        return v;
    }
    // Makes an outline style of the name through its command.
    static WORD Create(const std::u16string& name)
    {
        // The handler is called directly, so creating a style adds nothing to g_sent. Its result
        // is ignored: the caller checks the returned id, which is 0 when no style of that name
        // exists.
        CQMToken tok(kCmdOutlineStyleCreate);
        EXPECT_NE(tok.SetParamCount(2), 0);
        (void)tok.SetParamString(0, W16(name));
        (void)tok.SetParamInteger(1, 0);
        (void)OutlineStyleCreate(&tok);
        return PfxFindFontByName(W16(name));
    }
    static STYOUTLINEREC Load(const std::u16string& name)
    {
        // Zeroed first, so a failed load yields an empty record; the failed expectations are
        // reported but do not end the test.
        STYOUTLINEREC rec{};
        const WORD wId = PfxFindFontByName(W16(name));
        EXPECT_NE(wId, 0);
        EXPECT_EQ(PfxLoadDefinitionPacket(wId, &rec), 0);
        return rec;
    }
    static std::vector<WORD> Numbers()
    {
        std::vector<WORD> v;
        for (const SENT& s : g_sent)
            v.push_back(s.wNumber);
        return v;
    }
    // Edits the style with the scripted dialog: its result.
    int Edit(const std::u16string& name, std::function<void(STYOUTLINEDLG*)> script)
    {
        // The script stays in place after the run and is replaced by the next Edit. A null script
        // closes the dialog without touching its data.
        g_script = std::move(script);
        STYOUTLINEDLG dlg{};
        // The owner is made active again before each run of the dialog.
        SetActiveWindow(m_script->Owner());
        return StyOutlineEditExisting(&dlg, W16(name), 0);
    }

    // Enough runs of the dialog for any test here.
    static constexpr size_t kDialogRuns = 16;
    // Built in SetUp, because it needs the dialog resources, and released in TearDown before they
    // are reset.
    std::unique_ptr<DlgTestScript> m_script;
    // These members replace the command handlers for the whole life of the fixture object. The
    // create command is not among them; the one test that wants it recorded hooks it itself.
    CTokTestHandler m_begin{kCmdOutlineStyleEditBegin, Record<OutlineStyleEditBegin>};
    CTokTestHandler m_end{kCmdOutlineStyleEditEnd, Record<OutlineStyleEditEnd>};
    CTokTestHandler m_rename{kCmdOutlineStyleRename, Record<OutlineStyleRename>};
    CTokTestHandler m_desc{kCmdOutlineStyleDescription, Record<OutlineStyleDescription>};
    CTokTestHandler m_type{kCmdOutlineStyleType, Record<OutlineStyleType>};
    CTokTestHandler m_format{kCmdOutlineStyleNumberFormat, Record<OutlineStyleNumberFormat>};
    CTokTestHandler m_level{kCmdOutlineStyleLevel, Record<OutlineStyleLevel>};
    CTokTestHandler m_zeros{kCmdOutlineStyleLeadingZeros, Record<OutlineStyleLeadingZeros>};
    CTokTestHandler m_numbers{kCmdOutlineStyleNumbersOnly, Record<OutlineStyleNumbersOnly>};
};

// ---- The query's answer as the loader reads it -----------------------------------------------

// The cells a fake query answers: how many of the five, and their contents.
int g_cFakeCells = 0;
BYTE g_bFakeFlags = 0;
// Stands in for the outline query and answers with the first g_cFakeCells of five cells:
// description, flags, formats, styles and leading zeros. With no cells it returns null, which the
// loader must take as not found.
TOKENPARAM* FakeInfo(WORD /*wNumber*/, TOKENPARAM* /*pArgs*/, int /*nArgs*/, int* pnCount)
{
    *pnCount = 0;
    if (g_cFakeCells == 0)
        return nullptr;
    TOKENPARAM* p = EngParamArrayAlloc(size_t(g_cFakeCells));
    // Nine strings, each with its own terminator, and the literal's closing zero ends the list.
    // The arrays are static because the cells only borrow them and are read after this function
    // has returned.
    static const char16_t kFormats[] = u"A)\0B)\0C)\0D)\0E)\0F)\0G)\0H)\0I)\0";
    static const char16_t kStyles[] = u"S1\0S2\0S3\0S4\0S5\0S6\0S7\0S8\0S9\0";
    static const char kZeros[] = {1, 2, 3, 0, 0, 0, 0, 0, 1};
    (void)p[0].SetString(W16(u"About"), 0);
    if (g_cFakeCells > 1)
        (void)p[1].SetInteger(g_bFakeFlags, 0);
    if (g_cFakeCells > 2)
        (void)p[2].SetString(reinterpret_cast<LPCWSTR16>(kFormats), kTpfBorrowed);
    if (g_cFakeCells > 3)
        (void)p[3].SetString(reinterpret_cast<LPCWSTR16>(kStyles), kTpfBorrowed);
    if (g_cFakeCells > 4)
        (void)p[4].SetAnsiString(kZeros, kTpfBorrowed);
    *pnCount = g_cFakeCells;
    return p;
}

// Each row adds one more cell to the answer, and the loader must default whatever is still
// missing. Formats need three cells and styles four; with the numbers-only flag the level style
// text is still read, but the styles are marked as not present.
TEST_F(OutlineForm, TheLoaderTakesWhatTheCellsHoldAndDefaultsTheRest)
{
    const CTokTestHandler query(kStyQueryOutlineInfo, ENVENTRY{FakeInfo, 0, 0});
    struct ROW {
        int cCells;
        BYTE bFlags;
        const char16_t* pszFormat1;
        const char16_t* pszStyle1;
        DWORD dwStylesPresent;
        BYTE bZeros1;
    };
    // A system style's packed name is a single character, made here by the same function the
    // program uses, so the expected default is not written out by hand.
    const WCHAR16 wcPacked68 = [] {
        WCHAR16 wz[2] = {};
        PfxPackedName(68, wz);
        return wz[0];
    }();
    // Named so that it outlives the rows, which keep only pointers to its characters.
    const std::u16string packed68(1, char16_t(wcPacked68));
    const ROW rows[] = {
        {1, 0, u"1.", packed68.c_str(), 0, 0},     // description only: every default
        {2, 0x20, u"1.", packed68.c_str(), 0, 0},  // fewer than four cells: the default styles
        {3, 0x20, u"A)", packed68.c_str(), 0, 0},
        {4, 0x20, u"A)", u"S1", 1, 0},
        {4, 0x24, u"A)", u"S1", 0, 0},             // numbers only: no level styles
        {5, 0x20, u"A)", u"S1", 1, 1},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.cCells);
        g_cFakeCells = r.cCells;
        g_bFakeFlags = r.bFlags;
        // A fresh form for each row, so a value cannot be left over from the row before.
        OUTLINEFORM f{};
        ASSERT_EQ(StyOutlineFormLoad(&f, W16(u"Mine"), 0, 0), 0);
        EXPECT_EQ(FromW(f.szName, kOfNameChars), u"Mine");
        EXPECT_EQ(FromW(f.szDescription, kOfDescriptionChars), u"About");
        EXPECT_EQ(f.bFlags, r.cCells > 1 ? r.bFlags : 0);
        EXPECT_EQ(FromW(f.aszFormats[0], kOfFormatChars), r.pszFormat1);
        EXPECT_EQ(f.dwFormatsPresent, r.cCells >= 3 ? 1u : 0u);
        EXPECT_EQ(FromW(f.aszStyles[0], kOfStyleChars), r.pszStyle1);
        EXPECT_EQ(f.dwStylesPresent, r.dwStylesPresent);
        EXPECT_EQ(f.abLeadingZeros[0], r.bZeros1);
        if (r.cCells < 3) {
            const char16_t* kDefaults[] = {u"1.", u"a.", u"i.", u"(1)", u"(a)", u"(i)", u"1)", u"a)", u"i)"};
            for (int i = 0; i < kOfLevels; ++i) {
                EXPECT_EQ(FromW(f.aszFormats[i], kOfFormatChars), kDefaults[i]) << i;
                // Every level's default style must be a packed system name, numbered on from 68:
                // level 1 has 68 and level 9 has 76.
                UINT uNumber = 0;
                EXPECT_EQ(PfxPackedSystemNumber(f.aszStyles[i], &uNumber), 1);
                EXPECT_EQ(uNumber, 68u + UINT(i));
            }
        }
    }
    g_cFakeCells = 0;
    OUTLINEFORM f{};
    EXPECT_EQ(StyOutlineFormLoad(&f, W16(u"Gone"), 0, 0), 1) << "no answer: not found";
}

// With the flag cleared, loading first shows an OK/Cancel box. Cancel gives the same result 1 as a
// style that is not found; OK goes on and notes the warning in the form. With the flag set there
// must be no box.
TEST_F(OutlineForm, ALibraryWithoutItsReadyFlagAsksFirstAndCancelStops)
{
    ASSERT_NE(Create(u"Lib"), 0);
    g_styLibrarySeams.abFlags[0] = 0;
    OUTLINEFORM f{};
    // The answer is queued before the call, because the box is answered while the load is running.
    PlatMsgBoxQueueAnswer(IDCANCEL);
    EXPECT_EQ(StyOutlineFormLoad(&f, W16(u"Lib"), 0, 0), 1);
    ASSERT_FALSE(PlatMsgBoxRecords(1).empty());
    EXPECT_EQ(PlatMsgBoxRecords(1)[0].uType & 0xF, UINT(MB_OKCANCEL));
    PlatMsgBoxQueueAnswer(IDOK);
    EXPECT_EQ(StyOutlineFormLoad(&f, W16(u"Lib"), 0, 0), 0);
    EXPECT_EQ(f.dwLibraryWarning, 1u);
    g_styLibrarySeams.abFlags[0] = kStyLibraryReady;
    // Earlier boxes stay on record, so the check is that the number does not grow.
    const size_t cBoxes = PlatMsgBoxRecords(256).size();
    EXPECT_EQ(StyOutlineFormLoad(&f, W16(u"Lib"), 0, 0), 0);
    EXPECT_EQ(PlatMsgBoxRecords(256).size(), cBoxes) << "a ready library asks nothing";
}

// ---- Splitting ---------------------------------------------------------------------------------

TEST(OutlineFormat, SplittingFindsTheLastPlaceholderAndJoiningRestoresTheFormat)
{
    // The split looks for the last character that can stand for a number and has no letter beside
    // it. In "Chapter 1" that is the 1; the space before it is not a letter and goes along, giving
    // "Chapter" and " 1". In "Xa1" the a is a letter and stays in front. Without a placeholder the
    // whole text is the front part.
    struct ROW {
        const char16_t* pszFormat;
        const char16_t* pszBefore;
        const char16_t* pszNumber;
    };
    const ROW rows[] = {
        {u"(1)", u"", u"(1)"},                 // a non-letter before the number goes with it
        {u"Item", u"Item", u""},               // no placeholder: I is flanked by a letter
        {u"Chapter 1", u"Chapter", u" 1"},     // the word, then the space with the number
        {u"Part A", u"Part", u" A"},
        {u"Xa1", u"Xa", u"1"},                 // a letter before the number stays in front
        {u"a.", u"", u"a."},
        {u"1.1", u"1", u".1"},                 // the last placeholder counts
        {u"Section iv", u"Section iv", u""},   // i and v flanked by letters
        {u"", u"", u""},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(std::string(r.pszFormat, r.pszFormat + std::char_traits<char16_t>::length(r.pszFormat)));
        STYOUTLINELEVEL l{};
        Put(l.szFormat, r.pszFormat);
        StyOutlineFormatSplit(&l);
        EXPECT_EQ(FromW(l.szBefore, kOfFormatChars), r.pszBefore);
        EXPECT_EQ(FromW(l.szNumber, kOfNumberChars), r.pszNumber);
        // The format is emptied before joining, so the result can only come from the two parts.
        Put(l.szFormat, u"");
        StyOutlineFormatJoin(&l);
        EXPECT_EQ(FromW(l.szFormat, kOfFormatChars), r.pszFormat);
    }
}

TEST(OutlineFormat, LettersAndLibraryNames)
{
    EXPECT_EQ(StyIsNotLetter(u'a'), 0);
    EXPECT_EQ(StyIsNotLetter(u'Z'), 0);
    EXPECT_EQ(StyIsNotLetter(u'1'), 1);
    EXPECT_EQ(StyIsNotLetter(u'('), 1);
    EXPECT_EQ(StyIsNotLetter(0xE9), 1) << "accented letters are not A-Z";
    // The low byte of 0x141 is 0x41, the letter A, so a test on the low byte alone would get this
    // one wrong.
    EXPECT_EQ(StyIsNotLetter(0x141), 1);

    g_styLibrarySeams = STYLIBRARYSEAMS{};
    g_styLibrarySeams.personalFile = u"C:\\Lib\\Personal.qmt";
    g_styLibrarySeams.sharedFile = u"D:\\Shared.qmt";
    struct ROW {
        std::u16string entry;
        int nLibrary;
    };
    // An entry has four fields divided by U+F909, and the fourth is the library's file. It is
    // compared without regard to case: 1 is the personal library, 2 the shared one and 0 no match.
    // An entry with fewer fields must not match, even if its last one is a known file.
    const ROW rows[] = {
        {u"Heading\uF909x\uF909y\uF909c:\\lib\\PERSONAL.QMT", 1},
        {u"Heading\uF909x\uF909y\uF909d:\\shared.QMT", 2},
        {u"Heading\uF909x\uF909y\uF909e:\\other.qmt", 0},
        {u"Heading\uF909x\uF909C:\\Lib\\Personal.qmt", 0},   // only three fields
        {u"Heading", 0},
    };
    for (const ROW& r : rows) {
        // The matcher writes into the text it is given, so it works on a copy of the row's entry.
        std::u16string entry = r.entry;
        // Starts at a value that is not a valid answer, so a result of 0 proves that the function
        // stored it.
        int nLibrary = -1;
        EXPECT_EQ(StyMatchLibraryName(reinterpret_cast<WCHAR16*>(entry.data()), &nLibrary), r.nLibrary);
        EXPECT_EQ(nLibrary, r.nLibrary);
        EXPECT_EQ(FromW(reinterpret_cast<const WCHAR16*>(entry.c_str()), 0xFFFF), u"Heading") << "separators end the fields";
    }
    g_styLibrarySeams = STYLIBRARYSEAMS{};
}

// ---- Change tracking and the commit ------------------------------------------------------------

TEST_F(OutlineForm, AStyleWithoutFormatsShowsTheDefaultsAndCommitsOnlyAChangedLevel)
{
    ASSERT_NE(Create(u"Plain"), 0);
    // With no script the dialog opens and closes with OK, and the result is still 1 although
    // nothing was changed.
    ASSERT_EQ(Edit(u"Plain", nullptr), 1);
    EXPECT_EQ(Numbers(), (std::vector<WORD>{kCmdOutlineStyleEditBegin, kCmdOutlineStyleEditEnd}))
        << "nothing changed: nothing but the edit";
    EXPECT_EQ(FromW(g_styOutlineForm.aszFormats[1], kOfFormatChars), u"a.");
    // The form shows the default formats but records that the style itself has none, which keeps
    // them from being written back unasked.
    EXPECT_EQ(g_styOutlineForm.dwFormatsPresent, 0u);
    EXPECT_EQ(FromW(Load(u"Plain").aszLevelNames[1], kStyOutlineName), u"") << "the defaults were not written";

    g_sent.clear();
    // Marking a change is enough to commit a level; its text need not differ. Index 1 is the
    // second level, so the command carries level 2 and the default "a.".
    ASSERT_EQ(Edit(u"Plain", [](STYOUTLINEDLG* p) { StyOutlineFormNoteChange(p, kOfIdNumber, 1); }), 1);
    ASSERT_EQ(g_sent.size(), 3u);
    EXPECT_EQ(g_sent[1].wNumber, kCmdOutlineStyleNumberFormat);
    EXPECT_EQ(g_sent[1].cells, (std::vector<std::u16string>{u"2", u"a."}));
    EXPECT_EQ(g_sent[2].cells, (std::vector<std::u16string>{u"1"})) << "saved on OK";
    EXPECT_EQ(FromW(Load(u"Plain").aszLevelNames[1], kStyOutlineName), u"a.");
    EXPECT_TRUE(Drain().empty());
}

TEST_F(OutlineForm, TheCommitSendsOnlyWhatChangedInItsOrder)
{
    ASSERT_NE(Create(u"Steps"), 0);
    CQMToken named(kCmdStyleCreate);
    ASSERT_NE(named.SetParamCount(1), 0);
    (void)named.SetParamString(0, W16(u"Heading 1"));
    (void)StyleCreate(&named);
    const WORD wHeading = PfxFindFontByName(W16(u"Heading 1"));
    ASSERT_NE(wHeading, 0);
    // Each edit of the data is followed by a note naming the control and the level, because the
    // commit goes by the notes and not by comparing the data.
    const int n = Edit(u"Steps", [](STYOUTLINEDLG* p) {
        Put(p->szName, u"Stairs");
        StyOutlineFormNoteChange(p, kOfIdName, 0);
        Put(p->szDescription, u"Going up");
        StyOutlineFormNoteChange(p, kOfIdDescription, 0);
        p->bFlags = 0x60;
        StyOutlineFormNoteChange(p, kOfIdTypeBullets, 0);
        Put(p->aLevels[2].szBefore, u"Step");
        Put(p->aLevels[2].szNumber, u" 1");
        // Only the front part is noted, but the command carries the whole format: "Step" and " 1"
        // are joined to "Step 1".
        StyOutlineFormNoteChange(p, kOfIdBefore, 2);
        p->dwStylesPresent = 1;
        p->aLevels[3].bStyleNumber = kOfStyleNamed;
        // The entry has the four-field form of a style list; only the part before the first
        // separator is the name to look up.
        Put(p->aLevels[3].szStyle, u"Heading 1\uF909Heading\uF909x\uF909lib.qmt");
        StyOutlineFormNoteChange(p, kOfIdLevelStyle, 3);
        p->aLevels[0].bLeadingZeros = 2;
        StyOutlineFormNoteChange(p, kOfIdLeadingZeros, 0);
    });
    ASSERT_EQ(n, 1);
    EXPECT_EQ(Numbers(), (std::vector<WORD>{kCmdOutlineStyleEditBegin, kCmdOutlineStyleRename,
                                            kCmdOutlineStyleDescription, kCmdOutlineStyleType,
                                            kCmdOutlineStyleNumberFormat, kCmdOutlineStyleLevel,
                                            kCmdOutlineStyleLeadingZeros, kCmdOutlineStyleEditEnd}));
    // The checks below index into the list, so a wrong count has to stop the test first.
    ASSERT_EQ(g_sent.size(), 8u);
    EXPECT_EQ(g_sent[3].cells, (std::vector<std::u16string>{u"1", u"0"})) << "Bullets for kind 0x60";
    EXPECT_EQ(g_sent[4].cells, (std::vector<std::u16string>{u"3", u"Step 1"}));
    EXPECT_EQ(g_sent[5].cells, (std::vector<std::u16string>{u"4", u"Heading 1"})) << "cut at the first separator";
    EXPECT_EQ(g_sent[6].cells, (std::vector<std::u16string>{u"1", u"2"}));
    // Loaded under the new name, which also shows that the rename reached the stored style.
    const STYOUTLINEREC rec = Load(u"Stairs");
    EXPECT_EQ(FromW(rec.szSecond, kStyOutlineName), u"Going up");
    EXPECT_EQ(FromW(rec.aszLevelNames[2], kStyOutlineName), u"Step 1");
    EXPECT_EQ(rec.bFlags & 0x60, 0x60);
    EXPECT_EQ(rec.abOptions[0], 2);
    EXPECT_EQ(rec.awLevelIds[3], wHeading);
    EXPECT_EQ(FromW(g_styOutlineForm.szName, kOfNameChars), u"Stairs");
}

TEST_F(OutlineForm, ASingleLevelDefinitionWritesItsFormatIntoEveryLevel)
{
    ASSERT_NE(Create(u"One"), 0);
    ASSERT_EQ(Edit(u"One", [](STYOUTLINEDLG* p) {
                  // One level is edited and only level 0 is noted, yet the commit must send the
                  // format nine times, once per level, so that no level keeps an older one.
                  p->bFlags |= kOfFlagSingleLevel;
                  p->cLevels = 1;
                  Put(p->aLevels[0].szBefore, u"");
                  Put(p->aLevels[0].szNumber, u"[1]");
                  StyOutlineFormNoteChange(p, kOfIdNumber, 0);
              }),
              1);
    int cFormats = 0;
    for (const SENT& s : g_sent)
        if (s.wNumber == kCmdOutlineStyleNumberFormat) {
            ++cFormats;
            EXPECT_EQ(s.cells[1], u"[1]");
        }
    EXPECT_EQ(cFormats, 9);
    const STYOUTLINEREC rec = Load(u"One");
    EXPECT_EQ(FromW(rec.aszLevelNames[7], kStyOutlineName), u"[1]");
    // The record keeps the ninth level's format in a field of its own, so it is checked apart from
    // the array.
    EXPECT_EQ(FromW(rec.szName9, kStyOutlineName), u"[1]");
}

TEST_F(OutlineForm, TheFirstFailingCommandStopsTheCommitAndRestoresTheRecord)
{
    ASSERT_NE(Create(u"Keep"), 0);
    // A named style holds the name the rename asks for: the rename is refused.
    CQMToken named(kCmdStyleCreate);
    ASSERT_NE(named.SetParamCount(1), 0);
    (void)named.SetParamString(0, W16(u"Taken"));
    (void)StyleCreate(&named);
    ASSERT_NE(PfxFindFontByName(W16(u"Taken")), 0);
    // Takes away the notices of the setup, so what the edit queues is not mixed with them.
    Drain();
    const int n = Edit(u"Keep", [](STYOUTLINEDLG* p) {
        Put(p->szName, u"Taken");
        StyOutlineFormNoteChange(p, kOfIdName, 0);
        // The formats are noted as well, so there is something left to send after the rename; that
        // nothing is sent shows that the commit stopped.
        StyOutlineFormNoteChange(p, kOfIdAllFormats, 0);
    });
    EXPECT_EQ(n, 0);
    EXPECT_EQ(Numbers(), (std::vector<WORD>{kCmdOutlineStyleEditBegin, kCmdOutlineStyleRename, kCmdOutlineStyleEditEnd}))
        << "nothing after the refused rename";
    // The closing command goes out even after a failure, with 0 in place of 1, so the edit does
    // not stay open.
    EXPECT_EQ(g_sent.back().cells, (std::vector<std::u16string>{u"0"})) << "the edit is cancelled";
    EXPECT_EQ(FromW(g_styOutlineForm.szName, kOfNameChars), u"Keep") << "the record as it was";
    EXPECT_NE(PfxFindFontByName(W16(u"Keep")), 0);
    EXPECT_EQ(g_pStyOutlineEdit, nullptr);

    g_sent.clear();
    g_nAnswer = IDCANCEL;
    // A change is noted and then Cancel is pressed: the edit is still begun and ended, but no
    // command goes between the two.
    EXPECT_EQ(Edit(u"Keep", [](STYOUTLINEDLG* p) { StyOutlineFormNoteChange(p, kOfIdAllFormats, 0); }), 0);
    EXPECT_EQ(Numbers(), (std::vector<WORD>{kCmdOutlineStyleEditBegin, kCmdOutlineStyleEditEnd})) << "Cancel commits nothing";
}

TEST_F(OutlineForm, NumbersOnlyGoesLastWithStateOneWithoutLevelStyles)
{
    ASSERT_NE(Create(u"Nums"), 0);
    ASSERT_EQ(Edit(u"Nums", [](STYOUTLINEDLG* p) {
                  // With no level styles present, the numbers-only command must carry state 1.
                  p->dwStylesPresent = 0;
                  StyOutlineFormNoteChange(p, kOfIdNumbersOnly, 0);
              }),
              1);
    // The next lines count back from the end of the list, where the last entry is the end of the
    // edit and the one before it must be numbers-only.
    ASSERT_GE(g_sent.size(), 3u);
    EXPECT_EQ(g_sent[g_sent.size() - 2].wNumber, kCmdOutlineStyleNumbersOnly);
    EXPECT_EQ(g_sent[g_sent.size() - 2].cells, (std::vector<std::u16string>{u"1"}));
    EXPECT_EQ(Load(u"Nums").bFlags & kOfFlagNumbersOnly, kOfFlagNumbersOnly);
}

TEST_F(OutlineForm, ANewDefinitionIsMadeUnderATemporaryNameAndNamedByTheDialog)
{
    const CTokTestHandler create(kCmdOutlineStyleCreate, Record<OutlineStyleCreate>);
    // The name is written without noting a change, and a new definition must still take it from
    // the dialog.
    g_script = [](STYOUTLINEDLG* p) { Put(p->szName, u"Fresh"); };
    STYOUTLINEDLG dlg{};
    WCHAR16 wzName[kOfNameChars] = {};
    SetActiveWindow(m_script->Owner());
    EXPECT_EQ(StyOutlineEditNew(&dlg, wzName), 1);
    EXPECT_EQ(FromW(wzName, kOfNameChars), u"Fresh");
    EXPECT_NE(PfxFindFontByName(W16(u"Fresh")), 0);
    // The new style is created under this name of eleven question marks and renamed when the
    // dialog is accepted, so it must not be found afterwards.
    EXPECT_EQ(PfxFindFontByName(W16(u"???????????")), 0);

    g_nAnswer = IDCANCEL;
    STYOUTLINEDLG again{};
    SetActiveWindow(m_script->Owner());
    EXPECT_EQ(StyOutlineEditNew(&again, wzName), 0);
    // On Cancel the style already exists under the temporary name, so the editor has to remove it
    // again.
    EXPECT_EQ(PfxFindFontByName(W16(u"???????????")), 0) << "a cancelled definition leaves no temporary style";
}

TEST_F(OutlineForm, TheFormattersEditorRunCommitsIntoTheOpenEdit)
{
    ASSERT_NE(Create(u"Old"), 0);
    CQMToken begin(kCmdOutlineStyleEditBegin);
    // The edit is opened by calling the handler directly, as if the formatter had begun it, so the
    // begin command does not appear in g_sent.
    ASSERT_NE(begin.SetParamCount(2), 0);
    (void)begin.SetParamString(0, W16(u"Old"));
    (void)begin.SetParamInteger(1, 0);
    (void)OutlineStyleEditBegin(&begin);
    ASSERT_NE(g_pStyOutlineEdit, nullptr);
    g_script = [](STYOUTLINEDLG* p) { StyOutlineFormNoteChange(p, kOfIdNumber, 0); };
    SetActiveWindow(m_script->Owner());
    StyOutlineEditorRun(W16(u"Old"));
    ASSERT_NE(g_pStyOutlineEdit, nullptr) << "the formatter ends the edit itself";
    // Read from the record of the open edit, because the change has not been saved to the style
    // yet.
    EXPECT_EQ(FromW(g_pStyOutlineEdit->pRec->aszLevelNames[0], kStyOutlineName), u"1.");
    // The editor must neither begin nor end an edit of its own here: the format command is the
    // only one sent.
    EXPECT_EQ(Numbers(), (std::vector<WORD>{kCmdOutlineStyleNumberFormat}));
}

TEST_F(OutlineForm, TheQueryAnswersTheDefinitionAndRefusesOtherStyles)
{
    ASSERT_NE(Create(u"Q"), 0);
    ASSERT_EQ(Edit(u"Q", [](STYOUTLINEDLG* p) {
                  // The description is made equal to the style's name on purpose; the loader then
                  // leaves it empty.
                  Put(p->szDescription, u"Q");
                  StyOutlineFormNoteChange(p, kOfIdDescription, 0);
                  StyOutlineFormNoteChange(p, kOfIdAllFormats, 0);
              }),
              1);
    OUTLINEFORM f{};
    ASSERT_EQ(StyOutlineFormLoad(&f, W16(u"Q"), 0, 0), 0);
    EXPECT_EQ(FromW(f.szDescription, kOfDescriptionChars), u"") << "a description that repeats the name is none";
    // One note for all formats covers every level, so index 8, the ninth, now holds its default
    // "i)" in the style itself.
    EXPECT_EQ(FromW(f.aszFormats[8], kOfFormatChars), u"i)") << "all nine formats went in";
    EXPECT_EQ(f.dwFormatsPresent, 1u);
    // The queue is emptied so that the notice checked at the end can only come from the unknown
    // name.
    Drain();
    EXPECT_EQ(StyOutlineFormLoad(&f, W16(u"Nobody"), 0, 0), 1);
    EXPECT_FALSE(Drain().empty()) << "an unknown name is its notice";
}

}  // namespace outline_form_test
