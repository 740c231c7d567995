// bulletsheet_test.cpp: BulletDlg with the sheet driven headless, the application of the last list
// style through OutlineApply, PropOutlModify and the apply-mode buttons of a page.
#include <gtest/gtest.h>

#include "codes/outlinedoctest.h"
#include "support/resumecreateanswer.h"
#include "support/dlgsupport.h"

#include "bars/controls/vscroll.h"
#include "cmdnumbers.h"
#include "codes/autolist.h"
#include "codes/bulletsheet.h"
#include "codes/outlineform.h"
#include "codes/outlinestyles.h"
#include "core/dispatch.h"
#include "core/token.h"
#include "dialogs/21/bulnumsheet.h"
#include "dialogs/21/outlinedlgseams.h"
#include "dialogs/21/runseams.h"
#include "engine/namedpackets.h"
#include "engine/notices.h"
#include "engine/outlineinfo.h"
#include "engine/outlinenumbers.h"
#include "engine/textstore.h"
#include "platform/win/msgbox.h"
#include "platform/win/winuser.h"

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace bullet_sheet_test {

// The OutlineApply tokens sent: their cell counts and cells as texts or numbers.
struct APPLIED {
    UINT cParams;
    std::u16string name;
    // The cells at index 1, 2, 3 and 5 as numbers. The cell at index 4 is not kept, and lTabs
    // stays 0 when the token has fewer than six cells.
    LONG lSysOrUser, lSystem, lMode, lTabs;
};
// Shared by the recording handler and the tests. SetUp empties it, and a test that runs the sheet
// again clears it first, so that a size of 1 means one token from that run.
std::vector<APPLIED> g_applied;
// Stands in for the OutlineApply handler: it copies what the checks need out of the token and
// returns 0 without applying a list.
int RecordApply(CQMToken* pToken)
{
    APPLIED a{pToken->m_cParams, {}, 0, 0, 0, 0};
    LPWSTR16 pwz = nullptr;
    pToken->m_pParams[0].StringOrChar(&pwz);
    // A null text pointer leaves the name empty, just as an empty text does.
    for (; pwz != nullptr && *pwz != 0; ++pwz)
        a.name.push_back(char16_t(*pwz));
    a.lSysOrUser = pToken->ParamValue(1);
    a.lSystem = pToken->ParamValue(2);
    a.lMode = pToken->ParamValue(3);
    // A token of five cells ends at index 4, so the sixth is read only after the count has shown
    // it to be there.
    a.lTabs = pToken->m_cParams > 5 ? pToken->ParamValue(5) : 0;
    g_applied.push_back(a);
    return 0;
}

// Sends one outline style command straight to its handler.
void RunCommand(int (*pfn)(CQMToken*), WORD wNumber, const char16_t* pszName, LONG lValue)
{
    // The place of lValue depends on the name: with a name the token is (name, value), without one
    // it is (value) alone. The handler's result is dropped, so callers check the effect instead.
    CQMToken tok(wNumber);
    ASSERT_NE(tok.SetParamCount(pszName != nullptr ? 2 : 1), 0);
    if (pszName != nullptr) {
        (void)tok.SetParamString(0, reinterpret_cast<LPCWSTR16>(pszName));
        (void)tok.SetParamInteger(1, lValue);
    } else {
        (void)tok.SetParamInteger(0, lValue);
    }
    (void)pfn(&tok);
}

// The sheet's steps: choose the first picture of the page and press OK, or Cancel.
void ChooseFirst(HWND hDlg)
{
    (void)SendMessageA(GetDlgItem(hDlg, int(kStyBulletPickerList)), LB_SETCURSEL, 0, 0);
    // OK must follow the selection, because the picture selected at that moment is the one
    // applied.
    DlgTestScript::Press(hDlg, IDOK);
}

// Fixture for the sheet and its helpers. DlgTestScript supplies the dialog steps, m_apply catches
// the token that results, and the globals which remember the last list are compared afterwards.
class BulletSheet : public OutlineDocTest {
protected:
    // A text in which the outline definition wId is in effect at the cursor: its definition code
    // starts the text, the cursor after "x".
    void InEffect(WORD wId)
    {
        Make({Ch("x")}, 1);
        // The cursor stands after "x" once the text is made. Going back to 0 puts the definition
        // code in front of the character it has to govern.
        EngTextMoveRawTo(0);
        ASSERT_EQ(EngInsertOutlineDefinition(wId, 1), 0);
        // Formatting has to pass over the new code before the outline counts as current, which the
        // query below confirms by returning 1.
        FormatTextToEnd();
        STYOUTLINEINFO info{};
        ASSERT_EQ(StyOutlineCurrentInfo(&info), 1);
    }
    static WORD Named(const std::u16string& name)
    {
        // A missing name is reported by EXPECT and 0 is returned, since ASSERT cannot be used in a
        // function that returns a value.
        const WORD w = PfxFindFontByName(reinterpret_cast<LPCWSTR16>(name.c_str()));
        EXPECT_NE(w, 0);
        return w;
    }
    void SetUp() override
    {
        OutlineDocTest::SetUp();
        g_applied.clear();
        // These globals outlive a test. Without the reset, a remembered list or a tab distance
        // from an earlier test would change which style is preset or how many cells are sent.
        g_dlgRunSeams = DLGRUNSEAMS{};
        g_styTabEvery = STYTABEVERY{};
        g_styLastListStyle = LASTLISTSTYLE{};
        g_styLastBulletList = LASTLISTSTYLE{};
        g_styLastNumberedList = LASTLISTSTYLE{};
        Make({Ch("x")}, 0);
        std::ifstream in(QM_SOURCE_DIR "/res/en/dialogs.txt", std::ios::binary);
        const std::string dialogs((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // The sheet is built from the dialog templates in this text, so the resources must be in
        // place before a test opens it.
        ASSERT_TRUE(DlgTestUseResources(dialogs));
        // A numbered list style of the document, which the numbers page shows.
        RunCommand(OutlineStyleCreate, kCmdOutlineStyleCreate, u"Numbers", 0);
        // The flags are set between begin and end, while "Numbers" is the style being edited. The
        // end command takes no name, just the value 1.
        RunCommand(OutlineStyleEditBegin, kCmdOutlineStyleEditBegin, u"Numbers", 0);
        StyOutlineSetFlags28();
        RunCommand(OutlineStyleEditEnd, kCmdOutlineStyleEditEnd, nullptr, 1);
        // RunCommand drops the handlers' results, so this lookup is what shows that the style
        // exists.
        ASSERT_NE(PfxFindFontByName(reinterpret_cast<LPCWSTR16>(u"Numbers")), 0);
    }
    void TearDown() override
    {
        // The edit state is freed before the base class takes the document down.
        StyOutlineEditFree();
        WresReset();
        g_dlgRunSeams = DLGRUNSEAMS{};
        g_styTabEvery = STYTABEVERY{};
        WORD w = 0;
        // Drains the queued notices until none is left, so that the next test does not find them.
        while (EngPopNotice(&w, nullptr, 0, FALSE) != 0) {
        }
        OutlineDocTest::TearDown();
    }
    // BulletDlg with the script's window as the active window the sheet is owned by.
    static int Sheet(const DlgTestScript& script)
    {
        SetActiveWindow(script.Owner());
        return BulletDlg(nullptr);
    }
    static bool Registered(const char* pszClass)
    {
        WNDCLASSA wc{};
        return GetClassInfoA(nullptr, pszClass, &wc) != 0;
    }
    // Lives as long as the fixture object, so an OutlineApply sent during a test ends up in
    // g_applied.
    CTokTestHandler m_apply{kCmdOutlineApply, RecordApply};
};

TEST_F(BulletSheet, CancelSendsNothingAndApplySendsOneOutlineApply)
{
    DlgTestScript script;
    script.Set({[](HWND h) { DlgTestScript::Press(h, IDCANCEL); }});
    // The result is 0 for Cancel and for OK alike, so the recorded tokens are what tells the two
    // apart.
    EXPECT_EQ(Sheet(script), 0);
    // Without this count, an empty g_applied could also mean that the sheet had never opened.
    EXPECT_EQ(script.StepsRun(), 1u) << "the sheet opened";
    EXPECT_TRUE(g_applied.empty());

    script.Set({ChooseFirst});
    EXPECT_EQ(Sheet(script), 0);
    ASSERT_EQ(g_applied.size(), 1u);
    EXPECT_EQ(g_applied[0].cParams, 5u) << "no TabEvery";
    EXPECT_EQ(g_applied[0].name, u"Numbers");
    EXPECT_EQ(g_applied[0].lSysOrUser, 0);
    EXPECT_EQ(g_applied[0].lMode, kStyApplyCreate) << "a new list unless another button is chosen";
    EXPECT_EQ(g_styLastNumberedList.name, u"Numbers") << "remembered as the last numbered list";
    EXPECT_EQ(g_styLastBulletList.name, u"");
    EXPECT_EQ(g_styBulletPages.aPages[2].dwKind, kStyBulletPageText) << "the page records are set up";
    EXPECT_EQ(g_styBulletPages.aPages[1].pPicker, nullptr) << "the pickers go with the sheet";

    // The bullets page lists the system bullet definitions, read without adding them to the
    // document; the one chosen is applied as a system definition.
    g_applied.clear();
    // Taken before the bullets page is shown, to compare with the count after its definitions have
    // been listed and one of them chosen.
    const size_t cOutlines = StyDocumentOutlineStyles().size();
    // Static so that the step below can write it without capturing anything.
    static LRESULT s_cListed;
    // Two steps for one run of the sheet: the first presses the button of the bullets page, the
    // second counts that page's list and chooses from it.
    script.Set({[](HWND h) { DlgTestScript::Press(h, kBnsIdBullets); },
                [](HWND h) {
                    s_cListed = SendMessageA(GetDlgItem(h, int(kStyBulletNameList)), LB_GETCOUNT, 0, 0);
                    ChooseFirst(h);
                }});
    EXPECT_EQ(Sheet(script), 0);
    EXPECT_GT(s_cListed, 0);
    EXPECT_EQ(StyDocumentOutlineStyles().size(), cOutlines) << "listing adds no definition";
    ASSERT_EQ(g_applied.size(), 1u);
    EXPECT_EQ(g_applied[0].lSysOrUser, 1);
    EXPECT_NE(g_applied[0].lSystem, 0);
    // The number sent in the token and the number remembered must agree, or the sheet would later
    // preset another bullet list than the one applied.
    EXPECT_EQ(g_styLastBulletList.dwStyleId, DWORD(g_applied[0].lSystem)) << "remembered as the last bullet list";
}

TEST_F(BulletSheet, TheTabEveryDistanceIsASixthParameterOnlyWhenSet)
{
    DlgTestScript script;
    struct ROW {
        BOOL fOn;
        LONG lDistance;
        UINT cParams;
    };
    // The switch and a distance other than 0 are both needed: on with 0 gives 5 cells, off with
    // 600 gives 5, on with 600 gives 6.
    for (const ROW r : {ROW{TRUE, 0, 5}, ROW{FALSE, 600, 5}, ROW{TRUE, 600, 6}}) {
        g_applied.clear();
        g_styTabEvery = STYTABEVERY{r.fOn, r.lDistance};
        script.Set({ChooseFirst});
        EXPECT_EQ(Sheet(script), 0);
        ASSERT_EQ(g_applied.size(), 1u);
        EXPECT_EQ(g_applied[0].cParams, r.cParams) << r.fOn << " " << r.lDistance;
        if (r.cParams == 6) {
            EXPECT_EQ(g_applied[0].lTabs, 600);
        }
    }
}

TEST_F(BulletSheet, TheSheetsClassesAreRegisteredForItsRunOnly)
{
    ASSERT_FALSE(Registered(kStyTabClass));
    // The outline class may already be registered when the test starts, so its state is saved and
    // compared rather than taken to be absent.
    const bool fOutlineBefore = Registered(kVsOutlineClass);
    bool fTabDuring = false;
    bool fOutlineDuring = false;
    DlgTestScript script;
    // The classes are looked up inside the step because the sheet is open just then; after
    // BulletDlg returns it is too late to see them.
    script.Set({[&](HWND h) {
        fTabDuring = Registered(kStyTabClass);
        fOutlineDuring = Registered(kVsOutlineClass);
        DlgTestScript::Press(h, IDCANCEL);
    }});
    EXPECT_EQ(Sheet(script), 0);
    EXPECT_TRUE(fTabDuring);
    EXPECT_TRUE(fOutlineDuring);
    EXPECT_FALSE(Registered(kStyTabClass)) << "unregistered after";
    EXPECT_EQ(Registered(kVsOutlineClass), fOutlineBefore) << "a class registered before stays as it was";

    // Registers the outline class ahead of the sheet. The sheet may unregister what it registered
    // itself, but not this one.
    ASSERT_NE(BarVscrollRegisterClasses(), FALSE);
    script.Set({[](HWND h) { DlgTestScript::Press(h, IDCANCEL); }});
    EXPECT_EQ(Sheet(script), 0);
    EXPECT_TRUE(Registered(kVsOutlineClass)) << "another caller's class stays registered";
}

TEST_F(BulletSheet, PropOutlModifyEditsTheDefinitionInEffect)
{
    // Routes the edit-begin token to the real handler, so that PropOutlModify opens the definition
    // for editing as it does in the program.
    const CTokTestHandler begin(kCmdOutlineStyleEditBegin, OutlineStyleEditBegin);
    // The definition dialog runs three times: closed with OK, then twice with Cancel.
    DlgTestScript script;
    // The steps are used up in order across the calls below, so StepsRun goes 0, 2 and 3 at the
    // points where it is checked.
    script.Set({[](HWND h) { DlgTestScript::Press(h, IDOK); }, [](HWND h) { DlgTestScript::Press(h, IDCANCEL); },
                [](HWND h) { DlgTestScript::Press(h, IDCANCEL); }});
    SetActiveWindow(script.Owner());
    EXPECT_EQ(PropOutlModify(nullptr), 0) << "outside an outline: nothing";
    EXPECT_EQ(script.StepsRun(), 0u);

    // A list style of the document: edited, then applied from the property bar.
    CQMToken create(kCmdOutlineStyleCreate);
    ASSERT_NE(create.SetParamCount(2), 0);
    (void)create.SetParamString(0, reinterpret_cast<LPCWSTR16>(u"Listed"));
    (void)create.SetParamInteger(1, 0);
    (void)OutlineStyleCreate(&create);
    ASSERT_NE(PfxFindFontByName(reinterpret_cast<LPCWSTR16>(u"Listed")), 0);
    InEffect(Named(u"Listed"));
    EXPECT_EQ(PropOutlModify(nullptr), 0);
    EXPECT_EQ(script.Captions(), std::vector<std::string>{"List Definition"}) << "the definition dialog ran";
    ASSERT_EQ(g_applied.size(), 1u);
    EXPECT_EQ(g_applied[0].name, u"Listed");
    EXPECT_EQ(g_applied[0].lMode, kStyApplyPropertyBar);
    EXPECT_EQ(g_applied[0].lSysOrUser, 0);

    g_applied.clear();
    // Made active again before a further run, so that the dialog's owner does not depend on which
    // window the last dialog left active.
    SetActiveWindow(script.Owner());
    EXPECT_EQ(PropOutlModify(nullptr), 0);
    EXPECT_EQ(script.StepsRun(), 2u) << "the dialog ran again and was cancelled";
    EXPECT_TRUE(g_applied.empty()) << "a cancelled edit applies nothing";

    // A system definition in effect is taken by its number and edited in the personal library;
    // with no such library open it is edited in the document: the dialog runs, Cancel applies
    // nothing.
    WCHAR16 wz[2] = {};
    // The number 45 becomes a packed name, the name gives the id wId for the text, and the checks
    // below expect 45 back as dwStyleId.
    PfxPackedName(45, wz);
    WORD wId = 0;
    BYTE bKind = 0;
    ASSERT_EQ(PfxFontGetOrAdd(wz, &wId, &bKind), 0);
    InEffect(wId);
    SetActiveWindow(script.Owner());
    EXPECT_EQ(PropOutlModify(nullptr), 0);
    // The request is remembered before the dialog's outcome counts: Cancel sends no token, yet the
    // style and mode are already stored.
    EXPECT_EQ(g_styLastListStyle.dwSysOrUser, 1u);
    EXPECT_EQ(g_styLastListStyle.dwStyleId, 45u);
    EXPECT_EQ(g_styLastListStyle.bApplyMode, kStyApplyPropertyBar);
    EXPECT_EQ(script.StepsRun(), 3u) << "the system definition's dialog ran";
    EXPECT_EQ(script.Overruns(), 0);
    EXPECT_EQ(script.Captions(), std::vector<std::string>(3, "List Definition"));
    EXPECT_TRUE(g_applied.empty());
}

TEST_F(BulletSheet, TheApplyModeFollowsTheRememberedButtonOrTheFallbackOrder)
{
    // A plain window serves as the page, since the function under test finds the buttons by their
    // ids.
    const HWND hPage = CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 200, 200, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(hPage, nullptr);
    const int ids[] = {kStyIdModePropertyBar, kStyIdModeCreate, kStyIdModeEmbed, kStyIdModeResume};
    for (const int nId : ids)
        ASSERT_NE(CreateWindowExA(0, "BUTTON", "", WS_CHILD | BS_AUTORADIOBUTTON, 0, 0, 10, 10, hPage,
                                  reinterpret_cast<HMENU>(intptr_t(nId)), nullptr, nullptr),
                  nullptr);
    // The enable bits are separate from the button ids: a row can remember a button whose bit is
    // missing, which is what forces the fallback.
    constexpr DWORD kAll = kStyModeEnablePropertyBar | kStyModeEnableCreate | kStyModeEnableEmbed | kStyModeEnableResume;
    struct ROW {
        int nRemembered;
        DWORD dwEnabled;
        BYTE bMode;
        int nChecked;
    };
    const ROW rows[] = {
        {kStyIdModeResume, kAll, 0, kStyIdModeResume},
        {kStyIdModeCreate, kAll, 1, kStyIdModeCreate},
        {kStyIdModeEmbed, kAll, 2, kStyIdModeEmbed},
        {kStyIdModePropertyBar, kAll, 3, kStyIdModePropertyBar},
        {kStyIdModeResume, kAll & ~kStyModeEnableResume, 1, kStyIdModeCreate},      // disabled: fallback
        {0, kStyModeEnableEmbed | kStyModeEnableResume | kStyModeEnablePropertyBar, 2, kStyIdModeEmbed},
        {0, kStyModeEnableResume | kStyModeEnablePropertyBar, 0, kStyIdModeResume},
    };
    // A remembered button wins if it is enabled. Otherwise the rows show create first, then embed,
    // then resume: with resume remembered but disabled the mode is 1, and with create missing as
    // well it is 2.
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.nRemembered);
        EXPECT_EQ(StyBulletPageApplyMode(hPage, r.nRemembered, r.dwEnabled), r.bMode);
        EXPECT_EQ(g_styLastListStyle.bApplyMode, r.bMode);
        // The page is reused for every row, so the button checked by the previous row must also be
        // cleared.
        for (const int nId : ids)
            EXPECT_EQ(IsDlgButtonChecked(hPage, nId) == BST_CHECKED, nId == r.nChecked) << nId;
        // Checked in both directions: the fifth row disables the resume button and the sixth
        // enables it again.
        EXPECT_EQ(IsWindowEnabled(GetDlgItem(hPage, kStyIdModeResume)) != FALSE, (r.dwEnabled & kStyModeEnableResume) != 0);
    }
    DestroyWindow(hPage);
}

TEST_F(BulletSheet, ResumeOrCreateAsksOnlyForTheListInEffect)
{
    ResumeCreateAnswer question;
    question.Answer(IDCANCEL);
    LASTLISTSTYLE request{};
    request.name = u"Mine";
    // A result of 1 lets the caller go on, with the mode filled in; 0 means that the user
    // cancelled.
    EXPECT_EQ(StyListResumeOrCreate(&request), 1);
    EXPECT_EQ(request.bApplyMode, kStyApplyCreate) << "no outline in effect";
    EXPECT_EQ(question.Asked(), 0u);

    // Both styles must exist before either is put in effect, because Named looks them up by name.
    for (const char16_t* pwz : {u"Other", u"Mine"}) {
        CQMToken create(kCmdOutlineStyleCreate);
        ASSERT_NE(create.SetParamCount(2), 0);
        (void)create.SetParamString(0, reinterpret_cast<LPCWSTR16>(pwz));
        (void)create.SetParamInteger(1, 0);
        (void)OutlineStyleCreate(&create);
    }
    InEffect(Named(u"Other"));
    EXPECT_EQ(StyListResumeOrCreate(&request), 1);
    EXPECT_EQ(request.bApplyMode, kStyApplyCreate) << "another list";
    EXPECT_EQ(question.Asked(), 0u);

    InEffect(Named(request.name));
    // The first answer resumes the list, the second creates a new one, and IDCANCEL gives the
    // result 0.
    for (const int nAnswer : {0x3F3, 0x3F4, int(IDCANCEL)}) {
        question.Answer(nAnswer);
        // 9 is none of the modes 0 to 3, so a mode left over from the previous round cannot pass
        // for a new one.
        request.bApplyMode = 9;
        EXPECT_EQ(StyListResumeOrCreate(&request), nAnswer == IDCANCEL ? 0 : 1);
        if (nAnswer != IDCANCEL) {
            EXPECT_EQ(request.bApplyMode, nAnswer == 0x3F3 ? kStyApplyResume : kStyApplyCreate);
        }
        // One question per round: the count is 1 after each answer and does not add up over the
        // three.
        EXPECT_EQ(question.Asked(), 1u);
    }
}

}  // namespace bullet_sheet_test
