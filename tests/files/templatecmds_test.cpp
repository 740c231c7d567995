// templatecmds_test.cpp: the template commands that need no window of their own: the
// associations and their record, copying and deleting template objects with their questions, the
// script warning kept per window, the old filler's conversion offer, and the editing commands'
// refusals.
#include "files/templatewindow.h"

#include "buildpaths.h"

#include "cmdnumbers.h"
#include "core/appstate.h"
#include "core/dispatch.h"
#include "core/regkey.h"
#include "core/token.h"
#include "dialogs/25/templatedlgseams.h"
#include "engine/docslots.h"
#include "files/templatecmds.h"
#include "files/templatefill.h"
#include "files/templatestores.h"
#include "frame/docwndinfo.h"
#include "frame/seams.h"
#include "platform/maker/qmid/resources.h"
#include "platform/maker/qmid/usertheta.h"
#include "platform/maker/qstr/convert.h"
#include "platform/maker/wds/datastore.h"
#include "platform/maker/wres/wres.h"
#include "platform/win/msgbox.h"
#include "platform/win/registry.h"
#include "platform/win/winuser.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include <string>
#include <vector>

namespace {

// A 16-bit name.
std::u16string TcmWide(const char* psz)
{
    // Each byte becomes one 16-bit unit with no decoding, so the names passed in have to be plain
    // ASCII. An empty name gives an empty string.
    std::u16string s;
    for (; *psz != 0; ++psz)
        s.push_back(char16_t(*psz));
    return s;
}

// The window of templatewindow.h, with the questions' texts and the stand-ins' answers reset.
class TemplateCmdsTest : public TemplateWindowTest {
protected:
    void SetUp() override
    {
        TemplateWindowTest::SetUp();
        // The questions' texts come from the build's resources.
        setenv("QUILLMARK_RESOURCES", QM_BINARY_DIR, 1);
        // The reset comes after the variable is changed, here and again in TearDown, so that
        // resources are looked up anew under the setting now in force.
        WresReset();
        g_dlgTemplateSeams = DLGTEMPLATESEAMS{};
        FilResetScriptAnswers();
        // The script warning test writes a setting under this key that silences the warning.
        // Deleting the tree before and after each test keeps that setting out of the others.
        SysRegDeleteTree(HKEY_CURRENT_USER, "Software\\Tavix\\Quillmark\\10\\HideDialogs");
        PlatMsgBoxReset();
        EngSeamCallsClear();
    }
    void TearDown() override
    {
        PlatMsgBoxReset();
        FilResetScriptAnswers();
        SysRegDeleteTree(HKEY_CURRENT_USER, "Software\\Tavix\\Quillmark\\10\\HideDialogs");
        g_dlgTemplateSeams = DLGTEMPLATESEAMS{};
        // The old filler's test raises a bit in this global. Clearing it here protects the next
        // test even when that one ends early.
        g_dwAppStartMode = 0;
        unsetenv("QUILLMARK_RESOURCES");
        WresReset();
        TemplateWindowTest::TearDown();
    }
    WORD Add(WORD wType, const char* pszName) { return AddObject(wType, pszName); }
    // The template associates these events with the object, as kind nKind.
    void Uses(int nKind, std::initializer_list<WORD> events, WORD wId)
    {
        for (WORD w : events) {
            // Only the entry of kind nKind is filled in. The deletion tests call this twice for
            // one event with different kinds, and count on the second call leaving the first
            // kind's object alone.
            QMIDASSOCSET set;
            set.entries[nKind] = QMIDASSOCENTRY{LONG(wId), m_wStore};
            // A failed ASSERT leaves this helper but not the test that called it, which then runs
            // on with the events set so far.
            ASSERT_TRUE(QmidAssociationSet(w, &set));
        }
    }
    // The resource the template associates with the event as kind nKind; kQmidResNone for none.
    WORD Associated(int nKind, WORD wEvent) const
    {
        // Both tables are indexed by nKind, so their order (toolbar, menu, keyboard, macro) has to
        // match the kQmidAssoc values, and nKind has to lie in 0 to 3.
        static constexpr int kAsk[4] = {kQmidAskToolbar, kQmidAskMenu, kQmidAskKeyboard, kQmidAskMacro};
        static constexpr int kPair[4] = {kQmidAssocPairToolbar, kQmidAssocPairMenu, kQmidAssocPairKeyboard,
                                         kQmidAssocPairMacro};
        QMIDASSOCRESULT r{};
        // The store list holds the template's store alone, so an event the template does not
        // associate comes back as kQmidResNone and not with an object of another store.
        EXPECT_TRUE(QmidAssociationQuery(1, &m_wStore, wEvent, &r, kAsk[nKind]));
        return r.pairs[kPair[nKind]].wResource;
    }
    bool Holds(WORD wType, const char* pszName) const
    {
        const std::u16string w = TcmWide(pszName);
        return QmidResExists(m_wStore, wType, reinterpret_cast<const WCHAR16*>(w.c_str())) != FALSE;
    }
    static int Send(int (*pfn)(CQMToken*), WORD wNumber, std::initializer_list<LONG> ints, const char* pszName,
                    CQMToken* pOut = nullptr)
    {
        CQMToken tok(wNumber);
        // The integers fill the first cells and the name the one after them: {262, 0} with
        // "toolbar" makes three cells, 262, 0 and the text. Commands that expect a name in another
        // position cannot be sent through here.
        const UINT c = UINT(ints.size()) + (pszName != nullptr ? 1 : 0);
        // With nothing to pass, the count is never set and the token goes out without cells, which
        // is how the refusal of an empty TemplateCopyObject is tested.
        if (c != 0) {
            EXPECT_TRUE(tok.SetParamCount(c));
        }
        UINT i = 0;
        for (LONG l : ints)
            (void)tok.SetParamInteger(i++, l);
        if (pszName != nullptr)
            (void)tok.SetParamAnsiString(i, pszName);
        const int n = pfn(&tok);
        // The result block belongs to the local token, so it is handed to the caller's token
        // before this one goes out of scope.
        if (pOut != nullptr && tok.m_pResult != nullptr) {
            pOut->SetResultFromBlock(tok.m_pResult);
        }
        return n;
    }
};

TEST_F(TemplateCmdsTest, SetAssociationMapsEachObjectToItsKindAndLeavesTheOthersUnchanged)
{
    // The command numbers its objects toolbar 0, keyboard 1, macro 2, menu 3, while the tables in
    // Associated run toolbar, menu, keyboard, macro. Each row pins one translation, so a command
    // that passed its number straight through as a kind would fail here.
    struct ROW {
        const char* name;
        LONG lObject;
        WORD wType;
        int nKind;
    } rows[] = {
        {"toolbar", 0, kQmidResToolbar, kQmidAssocToolbar},
        {"keyboard", 1, kQmidResKeyboard, kQmidAssocKeyboard},
        {"macro", 2, kQmidResMacro, kQmidAssocMacro},
        {"menu", 3, kQmidResMenu, kQmidAssocMenu},
    };
    std::vector<std::pair<int, WORD>> set;   // the kinds set so far, with their objects
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        const WORD wId = Add(r.wType, r.name);
        EXPECT_EQ(Send(TemplateSetAssociation, kCmdTemplateSetAssociation, {262, r.lObject}, r.name), 0);
        // The list grows by one each round, so the last round checks four kinds on trigger 262. A
        // command that wrote a record holding just its own kind would wipe the earlier ones and
        // fail from the second row on.
        set.emplace_back(r.nKind, wId);
        // The trigger is passed on as given; the kinds set before keep their objects.
        for (const auto& [nKind, wObject] : set)
            EXPECT_EQ(Associated(nKind, 262), wObject) << "kind " << nKind;
        EXPECT_EQ(Associated(r.nKind, 263), kQmidResNone) << "no other trigger";
    }
    // Read before the refused calls and compared after them, so a call that reports failure but
    // still changes trigger 0 is caught.
    const WORD wBefore = Associated(kQmidAssocToolbar, 0);
    // Object 4 lies outside 0 to 3 and is answered with -95; a valid object number with an unknown
    // name gives -98.
    EXPECT_EQ(Send(TemplateSetAssociation, kCmdTemplateSetAssociation, {0, 4}, "toolbar"), -95);
    EXPECT_EQ(Send(TemplateSetAssociation, kCmdTemplateSetAssociation, {0, 0}, "nothing of that name"), -98);
    EXPECT_EQ(FilSetAssociation(m_wStore, 4, 1, 0), 0) << "another kind sets nothing";
    EXPECT_EQ(Associated(kQmidAssocToolbar, 0), wBefore);
}

TEST_F(TemplateCmdsTest, GetAssociationPutsTheNameIntoTheResult)
{
    // Trigger 3 gets a menu and nothing else, so asking for object 3 (menu) finds a name and
    // asking for object 0 (toolbar) finds none.
    Uses(kQmidAssocMenu, {3}, Add(kQmidResMenu, "Main Menu"));
    CQMToken result(0);
    EXPECT_EQ(Send(TemplateGetAssociation, kCmdTemplateGetAssociation, {3, 3}, nullptr, &result), 0);
    ASSERT_NE(result.m_pResult, nullptr);
    // In the result block the kind starts at byte 28, the text's length at 136 and its characters
    // at 138. These checks read single low bytes, enough for a length of 9.
    EXPECT_EQ(result.m_pResult[28], kTokResultWideText);
    EXPECT_EQ(result.m_pResult[136], 9) << "nine characters";
    EXPECT_EQ(result.m_pResult[138], 'M');
    CQMToken none(0);
    // A trigger without such an object is no error: the command still returns 0 and leaves a text
    // result of length 0.
    EXPECT_EQ(Send(TemplateGetAssociation, kCmdTemplateGetAssociation, {3, 0}, nullptr, &none), 0);
    ASSERT_NE(none.m_pResult, nullptr);
    EXPECT_EQ(none.m_pResult[136], 0) << "no toolbar: an empty text";
    EXPECT_EQ(Send(TemplateGetAssociation, kCmdTemplateGetAssociation, {3, 4}, nullptr), -95);
}

TEST_F(TemplateCmdsTest, DeletingAsksFirstAndKeepsWhatTheMainWindowShows)
{
    const WORD wBar = Add(kQmidResToolbar, "Bar");
    const std::u16string wName = TcmWide("Bar");
    const auto* pwz = reinterpret_cast<const WCHAR16*>(wName.c_str());
    // No to the question deletes nothing.
    PlatMsgBoxQueueAnswer(IDNO);
    // FALSE lets the question come up; the later calls pass TRUE and queue no answer. The function
    // returns 1 when the object was deleted and 0 when it was kept.
    EXPECT_EQ(FilDeleteTemplateObject(m_wStore, kFilObjToolbar, pwz, FALSE), 0);
    ASSERT_EQ(PlatMsgBoxCount(), 1u);
    // 0x2124 is MB_YESNO (4), MB_ICONQUESTION (0x20), MB_DEFBUTTON2 (0x100) and MB_TASKMODAL
    // (0x2000), so Enter alone answers No.
    EXPECT_EQ(PlatMsgBoxRecords(1)[0].uType, 0x2124u);
    EXPECT_EQ(PlatMsgBoxRecords(1)[0].strCaption, "Quillmark");
    EXPECT_TRUE(Holds(kQmidResToolbar, "Bar"));
    // Used by the main window: kept, whatever the answer.
    Uses(kQmidAssocToolbar, {0, 5}, wBar);
    // Event 0 is the one that blocks the deletion. Bar is on event 5 as well, which shows below
    // that the check comes before any association is cleared.
    EXPECT_EQ(FilDeleteTemplateObject(m_wStore, kFilObjToolbar, pwz, TRUE), 0);
    EXPECT_TRUE(Holds(kQmidResToolbar, "Bar"));
    EXPECT_EQ(Associated(kQmidAssocToolbar, 5), wBar) << "nothing taken off";
    // Used by other features only: taken off them, then deleted.
    Uses(kQmidAssocToolbar, {0}, Add(kQmidResToolbar, "Other"));
    // Event 0 has just gone to Other, so Bar is left on 5 and now also on 47, and the same call
    // that was refused above succeeds.
    Uses(kQmidAssocToolbar, {47}, wBar);
    Uses(kQmidAssocMacro, {47}, Add(kQmidResMacro, "Kept"));
    EXPECT_EQ(FilDeleteTemplateObject(m_wStore, kFilObjToolbar, pwz, TRUE), 1);
    EXPECT_FALSE(Holds(kQmidResToolbar, "Bar"));
    EXPECT_EQ(Associated(kQmidAssocToolbar, 5), kQmidResNone);
    EXPECT_EQ(Associated(kQmidAssocToolbar, 47), kQmidResNone);
    EXPECT_NE(Associated(kQmidAssocMacro, 47), kQmidResNone) << "the feature's other kinds stay";
}

TEST_F(TemplateCmdsTest, DeletingAMacroClearsEveryTriggerThatRunsIt)
{
    const WORD wMacro = Add(kQmidResMacro, "Greet");
    const WORD wOther = Add(kQmidResMacro, "Other");
    // Trigger 258 lies between 257 and 261 but runs another macro, so the clearing has to compare
    // the object and cannot wipe a whole range.
    Uses(kQmidAssocMacro, {257, 261, 269}, wMacro);
    Uses(kQmidAssocMacro, {258}, wOther);
    const WORD wBar = Add(kQmidResToolbar, "Bar");
    Uses(kQmidAssocToolbar, {261}, wBar);
    const std::u16string wName = TcmWide("Greet");
    EXPECT_EQ(FilDeleteTemplateObject(m_wStore, kFilObjMacro, reinterpret_cast<const WCHAR16*>(wName.c_str()), TRUE), 1);
    EXPECT_FALSE(Holds(kQmidResMacro, "Greet"));
    for (WORD w : {257, 261, 269})
        EXPECT_EQ(Associated(kQmidAssocMacro, w), kQmidResNone) << w;
    EXPECT_EQ(Associated(kQmidAssocMacro, 258), wOther) << "another macro's trigger stays";
    EXPECT_EQ(Associated(kQmidAssocToolbar, 261), wBar) << "the trigger's other kinds stay";
    // An abbreviation goes at once, with no association touched.
    Add(kQmidResAbbreviation, "Greet");
    // The name was used by the macro deleted above; the object type is what tells the two apart.
    EXPECT_EQ(FilDeleteTemplateObject(m_wStore, kFilObjAbbreviation, reinterpret_cast<const WCHAR16*>(wName.c_str()), TRUE),
              1);
    EXPECT_FALSE(Holds(kQmidResAbbreviation, "Greet"));
    EXPECT_EQ(Associated(kQmidAssocMacro, 258), wOther);
}

TEST_F(TemplateCmdsTest, CopyingOverAnExistingObjectAsksAndDoesNothingOnNo)
{
    // The program's own toolbar 1 copied into the template under the name "Bar".
    const std::u16string wName = TcmWide("Bar");
    const auto* pwz = reinterpret_cast<const WCHAR16*>(wName.c_str());
    // The source is store 0, resource 1; the target is the template's store under the given name.
    EXPECT_EQ(FilCopyTemplateObject(m_wStore, 0, 1, kQmidResToolbar, pwz), 1) << "nothing to replace: no question";
    EXPECT_EQ(PlatMsgBoxCount(), 0u);
    const WORD wFirst = QmidResFind(m_wStore, kQmidResToolbar, pwz);
    ASSERT_NE(wFirst, kQmidResNone);
    PlatMsgBoxQueueAnswer(IDNO);
    EXPECT_EQ(FilCopyTemplateObject(m_wStore, 0, 1, kQmidResToolbar, pwz), 0);
    ASSERT_EQ(PlatMsgBoxCount(), 1u);
    EXPECT_NE(PlatMsgBoxRecords(1)[0].strText.find("Bar"), std::string::npos) << "the name is in the question";
    EXPECT_EQ(QmidResFind(m_wStore, kQmidResToolbar, pwz), wFirst) << "no copy on no";
    // Yes replaces it: toolbar 2 copied over it.
    PlatMsgBoxQueueAnswer(IDYES);
    EXPECT_EQ(FilCopyTemplateObject(m_wStore, 0, 2, kQmidResToolbar, pwz), 1);
    // The number is looked up again, since the replacement need not keep the one the first copy
    // had.
    const WORD wSecond = QmidResFind(m_wStore, kQmidResToolbar, pwz);
    std::vector<BYTE> copied;
    std::vector<BYTE> source;
    ASSERT_TRUE(QmidResourceData(m_wStore, kQmidResToolbar, wSecond, copied));
    ASSERT_TRUE(QmidResourceData(0, kQmidResToolbar, 2, source));
    EXPECT_EQ(copied, source) << "the second toolbar's items replaced the first's";
    std::vector<BYTE> first;
    ASSERT_TRUE(QmidResourceData(0, kQmidResToolbar, 1, first));
    // This gives the comparison above its meaning: if toolbars 1 and 2 held the same bytes, equal
    // data would not show that anything was replaced.
    EXPECT_NE(copied, first);
    EXPECT_EQ(FilCopyTemplateObject(m_wStore, 0, 199, kQmidResToolbar, pwz), 0) << "no such source";
}

TEST_F(TemplateCmdsTest, TheScriptWarningRunsOnceATriggerHasAMacroAndIsKeptPerWindow)
{
    // Made-up handles, used as keys for the kept answers.
    const HWND hA = reinterpret_cast<HWND>(0x1001);
    const HWND hB = reinterpret_cast<HWND>(0x1002);
    // No trigger with a macro: no warning, answer 0.
    EXPECT_EQ(FilCheckScriptTemplate(hA, kSlot), 0);
    EXPECT_EQ(g_dlgTemplateSeams.nScriptWarningAnswer, IDOK);
    EXPECT_EQ(EngSeamLastValue("CScriptWarningDlg"), -1);
    // A macro on trigger 264: the warning; refused is 1, kept for that window only.
    Uses(kQmidAssocMacro, {264}, Add(kQmidResMacro, "Opening"));
    g_dlgTemplateSeams.nScriptWarningAnswer = IDCANCEL;
    EXPECT_EQ(FilCheckScriptTemplate(hB, kSlot), 1);
    EXPECT_EQ(FilScriptAnswerOf(hB), 1);
    EXPECT_EQ(FilScriptAnswerOf(hA), 0);
    // The setting 2 is read once and then never warns.
    FilResetScriptAnswers();
    {
        // The block closes the key before the check reads the value. The four bytes are the number
        // 2, low byte first.
        CSysRegKey key(kFilHideDialogsKey);
        const BYTE ab[4] = {2, 0, 0, 0};
        ASSERT_EQ(key.SetValue(kFilContainsScriptValue, REG_DWORD, ab, 4, FALSE, FALSE), ERROR_SUCCESS);
    }
    EngSeamCallsClear();
    EXPECT_EQ(FilCheckScriptTemplate(hB, kSlot), 0);
    EXPECT_EQ(EngSeamLastValue("CScriptWarningDlg"), -1);
}

TEST_F(TemplateCmdsTest, TheOldFillerIsOfferedItsConversionOnlyWithoutBookmarkInformation)
{
    const WORD wFiller = Add(kQmidResMacro, "<dofiller>");
    Uses(kQmidAssocMacro, {261}, wFiller);
    int cPlayed = 0;
    // The handler is a plain function pointer, so the lambda cannot capture the counter and
    // reaches it through this static, which is pointed at the local on each run.
    static int* s_pcPlayed = nullptr;
    s_pcPlayed = &cPlayed;
    CTokTestHandler play(kCmdMacroFilePlay, [](CQMToken*) {
        ++*s_pcPlayed;
        return 0;
    });
    PlatMsgBoxQueueAnswer(IDNO);
    // The function returns 0 after No and after Yes alike, so the box count and the count of
    // played macros are what tell the cases apart.
    EXPECT_EQ(FilCheckTemplateFiller(), 0);
    EXPECT_EQ(PlatMsgBoxCount(), 1u);
    EXPECT_EQ(cPlayed, 0);
    PlatMsgBoxQueueAnswer(IDYES);
    EXPECT_EQ(FilCheckTemplateFiller(), 0);
    EXPECT_EQ(cPlayed, 1) << "yes plays the converting macro";
    // With the start mode's bit 1, or bookmark information, nothing is asked.
    PlatMsgBoxReset();
    g_dwAppStartMode = kAppStartModeBit1;
    EXPECT_EQ(FilCheckTemplateFiller(), 0);
    g_dwAppStartMode = 0;
    const std::u16string wInfo = TcmWide(kFilBookmarkInfoEntry);
    // The entry is added without data: that it exists is enough to stop the offer.
    ASSERT_NE(WdsAdd(m_wStore, kQmidResAbbreviation, reinterpret_cast<const WCHAR16*>(wInfo.c_str()), -1, nullptr, 0),
              kWdsNoId);
    EXPECT_EQ(FilCheckTemplateFiller(), 0);
    EXPECT_EQ(PlatMsgBoxCount(), 0u);
    EXPECT_EQ(cPlayed, 1);
}

TEST_F(TemplateCmdsTest, TheEditingCommandsRefuseMissingAndUnusableNames)
{
    CQMToken none(kCmdTemplateEdit);
    // The numbers tell the cases apart: 161 for no name at all, 158 for a path that cannot be
    // used. TemplateSelect answers -98 to both.
    EXPECT_EQ(TemplateEdit(&none), 161);
    EXPECT_EQ(Send(TemplateEdit, kCmdTemplateEdit, {}, "/no/such/folder/x.qmt"), 158);
    EXPECT_EQ(Send(TemplateCreate, kCmdTemplateCreate, {}, "/no/such/folder/x.qmt"), 158);
    EXPECT_EQ(Send(TemplateSelect, kCmdTemplateSelect, {}, "/no/such/folder/x.qmt"), -98);
    CQMToken noSelect(kCmdTemplateSelect);
    EXPECT_EQ(TemplateSelect(&noSelect), -98);
    EXPECT_EQ(Send(TemplateCopyObject, kCmdTemplateCopyObject, {}, nullptr), -95);
}

}   // namespace
