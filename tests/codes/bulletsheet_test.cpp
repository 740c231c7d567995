// bulletsheet_test.cpp: BulletDlg with the sheet scripted, the application of the last list
// style through OutlineApply, PropOutlModify and the apply-mode buttons of a page.
#include <gtest/gtest.h>

#include "codes/outlinedoctest.h"

#include "bars/controls/vscroll.h"
#include "cmdnumbers.h"
#include "codes/bulletsheet.h"
#include "codes/outlineform.h"
#include "codes/outlinestyles.h"
#include "core/dispatch.h"
#include "core/token.h"
#include "dialogs/21/outlinedlgseams.h"
#include "dialogs/21/runseams.h"
#include "engine/namedpackets.h"
#include "engine/notices.h"
#include "engine/outlineinfoseams.h"
#include "platform/win/msgbox.h"
#include "platform/win/winuser.h"

#include <string>
#include <vector>

namespace bullet_sheet_test {

// The OutlineApply tokens sent: their cell counts and cells as texts or numbers.
struct APPLIED {
    UINT cParams;
    std::u16string name;
    LONG lSysOrUser, lSystem, lMode, lTabs;
};
std::vector<APPLIED> g_applied;
int RecordApply(CQMToken* pToken)
{
    APPLIED a{pToken->m_cParams, {}, 0, 0, 0, 0};
    LPWSTR16 pwz = nullptr;
    pToken->m_pParams[0].StringOrChar(&pwz);
    for (; pwz != nullptr && *pwz != 0; ++pwz)
        a.name.push_back(char16_t(*pwz));
    a.lSysOrUser = pToken->ParamValue(1);
    a.lSystem = pToken->ParamValue(2);
    a.lMode = pToken->ParamValue(3);
    a.lTabs = pToken->m_cParams > 5 ? pToken->ParamValue(5) : 0;
    g_applied.push_back(a);
    return 0;
}

void ChooseNumbers(LASTLISTSTYLE* p)
{
    p->name = u"Numbers";
    p->dwSysOrUser = 0;
    p->bApplyMode = kStyApplyCreate;
    p->dwBullets = 0;
}

class BulletSheet : public OutlineDocTest {
protected:
    void SetUp() override
    {
        OutlineDocTest::SetUp();
        g_applied.clear();
        g_dlgRunSeams = DLGRUNSEAMS{};
        g_pfnDlgBulNumScript = ChooseNumbers;
        g_styTabEvery = STYTABEVERY{};
        g_engOutlineInfo = ENGOUTLINEINFOSEAM{};
        g_styLastListStyle = LASTLISTSTYLE{};
        g_styLastBulletList = LASTLISTSTYLE{};
        g_styLastNumberedList = LASTLISTSTYLE{};
        Make({Ch("x")}, 0);
    }
    void TearDown() override
    {
        StyOutlineEditFree();
        g_pfnDlgBulNumScript = nullptr;
        g_pfnDlgCreateFormatScript = nullptr;
        g_dlgRunSeams = DLGRUNSEAMS{};
        g_styTabEvery = STYTABEVERY{};
        g_engOutlineInfo = ENGOUTLINEINFOSEAM{};
        WORD w = 0;
        while (EngPopNotice(&w, nullptr, 0, FALSE) != 0) {
        }
        OutlineDocTest::TearDown();
    }
    static bool Registered(const char* pszClass)
    {
        WNDCLASSA wc{};
        return GetClassInfoA(nullptr, pszClass, &wc) != 0;
    }
    CTokTestHandler m_apply{kCmdOutlineApply, RecordApply};
};

TEST_F(BulletSheet, CancelSendsNothingAndApplySendsOneOutlineApply)
{
    g_dlgRunSeams.nResult = IDCANCEL;
    EXPECT_EQ(BulletDlg(nullptr), 0);
    EXPECT_TRUE(g_applied.empty());
    EXPECT_EQ(CountCalls("CBulNumSheet"), 1);

    g_dlgRunSeams.nResult = kDlgBulNumApply;
    EXPECT_EQ(BulletDlg(nullptr), 0);
    ASSERT_EQ(g_applied.size(), 1u);
    EXPECT_EQ(g_applied[0].cParams, 5u) << "no TabEvery";
    EXPECT_EQ(g_applied[0].name, u"Numbers");
    EXPECT_EQ(g_applied[0].lMode, kStyApplyCreate);
    EXPECT_EQ(g_styLastNumberedList.name, u"Numbers") << "remembered as the last numbered list";
    EXPECT_EQ(g_styLastBulletList.name, u"");
    EXPECT_EQ(g_styBulletPages.aPages[2].dwKind, kStyBulletPageText) << "the page records are set up";
    EXPECT_EQ(g_styBulletPages.aPages[1].dwPickerId, 1005u);
}

TEST_F(BulletSheet, TheTabEveryDistanceIsASixthParameterOnlyWhenSet)
{
    g_dlgRunSeams.nResult = kDlgBulNumApply;
    struct ROW {
        BOOL fOn;
        LONG lDistance;
        UINT cParams;
    };
    for (const ROW r : {ROW{TRUE, 0, 5}, ROW{FALSE, 600, 5}, ROW{TRUE, 600, 6}}) {
        g_applied.clear();
        g_styTabEvery = STYTABEVERY{r.fOn, r.lDistance};
        EXPECT_EQ(BulletDlg(nullptr), 0);
        ASSERT_EQ(g_applied.size(), 1u);
        EXPECT_EQ(g_applied[0].cParams, r.cParams) << r.fOn << " " << r.lDistance;
        if (r.cParams == 6)
            EXPECT_EQ(g_applied[0].lTabs, 600);
    }
}

TEST_F(BulletSheet, TheSheetsClassesAreRegisteredForItsRunOnly)
{
    ASSERT_FALSE(Registered(kStyTabClass));
    bool fTabDuring = false;
    bool fOutlineDuring = false;
    static bool* s_pTab;
    static bool* s_pOutline;
    s_pTab = &fTabDuring;
    s_pOutline = &fOutlineDuring;
    g_pfnDlgBulNumScript = [](LASTLISTSTYLE*) {
        *s_pTab = Registered(kStyTabClass);
        *s_pOutline = Registered(kVsOutlineClass);
    };
    const bool fOutlineBefore = Registered(kVsOutlineClass);
    EXPECT_EQ(BulletDlg(nullptr), 0);
    EXPECT_TRUE(fTabDuring);
    EXPECT_TRUE(fOutlineDuring);
    EXPECT_FALSE(Registered(kStyTabClass)) << "unregistered after";
    EXPECT_EQ(Registered(kVsOutlineClass), fOutlineBefore) << "a class registered before stays";

    ASSERT_NE(BarVscrollRegisterClasses(), FALSE);
    EXPECT_EQ(BulletDlg(nullptr), 0);
    EXPECT_TRUE(Registered(kVsOutlineClass)) << "another caller's class stays registered";
}

TEST_F(BulletSheet, PropOutlModifyEditsTheDefinitionInEffect)
{
    const CTokTestHandler begin(kCmdOutlineStyleEditBegin, OutlineStyleEditBegin);
    EXPECT_EQ(PropOutlModify(nullptr), 0) << "outside an outline: nothing";
    EXPECT_EQ(CountCalls("CCreateFormatDialog"), 0);

    g_engOutlineInfo.fPresent = TRUE;
    const std::u16string missing = u"Missing";
    std::copy(missing.begin(), missing.end(), g_engOutlineInfo.info.szName);
    EXPECT_EQ(PropOutlModify(nullptr), -96) << "a definition that cannot be loaded";

    // A list style of the document: edited, then applied from the property bar.
    CQMToken create(kCmdOutlineStyleCreate);
    ASSERT_NE(create.SetParamCount(2), 0);
    (void)create.SetParamString(0, reinterpret_cast<LPCWSTR16>(u"Listed"));
    (void)create.SetParamInteger(1, 0);
    (void)OutlineStyleCreate(&create);
    ASSERT_NE(PfxFindFontByName(reinterpret_cast<LPCWSTR16>(u"Listed")), 0);
    g_engOutlineInfo.info = STYOUTLINEINFO{};
    const std::u16string listed = u"Listed";
    std::copy(listed.begin(), listed.end(), g_engOutlineInfo.info.szName);
    EXPECT_EQ(PropOutlModify(nullptr), 0);
    EXPECT_EQ(CountCalls("CCreateFormatDialog"), 1);
    ASSERT_EQ(g_applied.size(), 1u);
    EXPECT_EQ(g_applied[0].name, u"Listed");
    EXPECT_EQ(g_applied[0].lMode, kStyApplyPropertyBar);
    EXPECT_EQ(g_applied[0].lSysOrUser, 0);

    g_applied.clear();
    g_dlgRunSeams.nResult = IDCANCEL;
    EXPECT_EQ(PropOutlModify(nullptr), 0);
    EXPECT_TRUE(g_applied.empty()) << "a cancelled edit applies nothing";
}

TEST_F(BulletSheet, TheApplyModeFollowsTheRememberedButtonOrTheFallbackOrder)
{
    const HWND hPage = CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 200, 200, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(hPage, nullptr);
    const int ids[] = {kStyIdModePropertyBar, kStyIdModeCreate, kStyIdModeEmbed, kStyIdModeResume};
    for (const int nId : ids)
        ASSERT_NE(CreateWindowExA(0, "BUTTON", "", WS_CHILD | BS_AUTORADIOBUTTON, 0, 0, 10, 10, hPage,
                                  reinterpret_cast<HMENU>(intptr_t(nId)), nullptr, nullptr),
                  nullptr);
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
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.nRemembered);
        EXPECT_EQ(StyBulletPageApplyMode(hPage, r.nRemembered, r.dwEnabled), r.bMode);
        EXPECT_EQ(g_styLastListStyle.bApplyMode, r.bMode);
        for (const int nId : ids)
            EXPECT_EQ(IsDlgButtonChecked(hPage, nId) == BST_CHECKED, nId == r.nChecked) << nId;
        EXPECT_EQ(IsWindowEnabled(GetDlgItem(hPage, kStyIdModeResume)) != FALSE, (r.dwEnabled & kStyModeEnableResume) != 0);
    }
    DestroyWindow(hPage);
}

TEST_F(BulletSheet, ResumeOrCreateAsksOnlyForTheListInEffect)
{
    LASTLISTSTYLE request{};
    request.name = u"Mine";
    EXPECT_EQ(StyListResumeOrCreate(&request), 1);
    EXPECT_EQ(request.bApplyMode, kStyApplyCreate) << "no outline in effect";
    EXPECT_EQ(CountCalls("CResumeCreateDlg"), 0);

    g_engOutlineInfo.fPresent = TRUE;
    const std::u16string other = u"Other";
    std::copy(other.begin(), other.end(), g_engOutlineInfo.info.szName);
    EXPECT_EQ(StyListResumeOrCreate(&request), 1);
    EXPECT_EQ(request.bApplyMode, kStyApplyCreate) << "another list";
    EXPECT_EQ(CountCalls("CResumeCreateDlg"), 0);

    g_engOutlineInfo.info = STYOUTLINEINFO{};
    std::copy(request.name.begin(), request.name.end(), g_engOutlineInfo.info.szName);
    for (const int nAnswer : {0x3F3, 0x3F4, int(IDCANCEL)}) {
        g_dlgRunSeams.nResult = nAnswer;
        request.bApplyMode = 9;
        EXPECT_EQ(StyListResumeOrCreate(&request), nAnswer == IDCANCEL ? 0 : 1);
        if (nAnswer != IDCANCEL)
            EXPECT_EQ(request.bApplyMode, nAnswer == 0x3F3 ? kStyApplyResume : kStyApplyCreate);
    }
    EXPECT_EQ(CountCalls("CResumeCreateDlg"), 3);
}

}  // namespace bullet_sheet_test
