// templatecmds_test.cpp: the template commands that need no window of their own: the
// associations and their record, copying and deleting template objects with their questions, the
// script warning kept per window, the old filler's conversion offer, and the editing commands'
// refusals.
#include "files/templatewindow.h"

#include "buildpaths.h"

#include "bars/assocseams.h"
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
#include "platform/maker/qmid/resseams.h"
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
        WresReset();
        g_qmidResSeams = QMIDRESSEAMS{};
        g_qmidAssocSeams = QMIDASSOCSEAMS{};
        g_barAssocSeams = BARASSOCSEAMS{};
        g_dlgTemplateSeams = DLGTEMPLATESEAMS{};
        FilResetScriptAnswers();
        SysRegDeleteTree(HKEY_CURRENT_USER, "Software\\Tavix\\Quillmark\\10\\HideDialogs");
        PlatMsgBoxReset();
        EngSeamCallsClear();
    }
    void TearDown() override
    {
        PlatMsgBoxReset();
        FilResetScriptAnswers();
        SysRegDeleteTree(HKEY_CURRENT_USER, "Software\\Tavix\\Quillmark\\10\\HideDialogs");
        g_qmidResSeams = QMIDRESSEAMS{};
        g_qmidAssocSeams = QMIDASSOCSEAMS{};
        g_barAssocSeams = BARASSOCSEAMS{};
        g_dlgTemplateSeams = DLGTEMPLATESEAMS{};
        g_dwAppStartMode = 0;
        unsetenv("QUILLMARK_RESOURCES");
        WresReset();
        TemplateWindowTest::TearDown();
    }
    WORD Add(WORD wType, const char* pszName) { return AddObject(wType, pszName); }
    // The association query answers: the object's item for these events.
    void Uses(int nAsk, std::initializer_list<WORD> events, WORD wId)
    {
        for (WORD w : events)
            g_qmidAssocSeams.byEvent[QmidAssocSeamKey(nAsk, w)] = QMIDASSOCIATION{1, 0, WdsItem(m_wStore, wId)};
    }
    // The features QmidAssociationSet was called for, in order.
    static std::vector<LONG> SetFeatures()
    {
        std::vector<LONG> out;
        for (const SEAMCALL& c : EngSeamCalls()) {
            if (std::string(c.pszName) == "QmidAssociationSet")
                out.push_back(c.lValue);
        }
        return out;
    }
    static int Send(int (*pfn)(CQMToken*), WORD wNumber, std::initializer_list<LONG> ints, const char* pszName,
                    CQMToken* pOut = nullptr)
    {
        CQMToken tok(wNumber);
        const UINT c = UINT(ints.size()) + (pszName != nullptr ? 1 : 0);
        if (c != 0) {
            EXPECT_TRUE(tok.SetParamCount(c));
        }
        UINT i = 0;
        for (LONG l : ints)
            (void)tok.SetParamInteger(i++, l);
        if (pszName != nullptr)
            (void)tok.SetParamAnsiString(i, pszName);
        const int n = pfn(&tok);
        if (pOut != nullptr && tok.m_pResult != nullptr) {
            pOut->SetResultFromBlock(tok.m_pResult);
        }
        return n;
    }
};

TEST_F(TemplateCmdsTest, SetAssociationMapsEachObjectToItsKindAndLeavesTheOthersUnchanged)
{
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
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        const WORD wId = Add(r.wType, r.name);
        g_qmidResSeams = QMIDRESSEAMS{};
        EXPECT_EQ(Send(TemplateSetAssociation, kCmdTemplateSetAssociation, {262, r.lObject}, r.name), 0);
        ASSERT_EQ(g_qmidResSeams.cSets, 1);
        EXPECT_EQ(g_qmidResSeams.wLastFeature, 262) << "a trigger is passed on as given";
        for (int k = 0; k < 4; ++k) {
            const QMIDASSOCENTRY& e = g_qmidResSeams.lastSet.entries[k];
            if (k == r.nKind) {
                EXPECT_EQ(e.lId, LONG(wId));
                EXPECT_EQ(e.wStore, m_wStore);
            } else {
                EXPECT_EQ(e.lId, kQmidAssocUnchanged) << "entry " << k;
            }
        }
    }
    g_qmidResSeams = QMIDRESSEAMS{};
    EXPECT_EQ(Send(TemplateSetAssociation, kCmdTemplateSetAssociation, {0, 4}, "toolbar"), -95);
    EXPECT_EQ(Send(TemplateSetAssociation, kCmdTemplateSetAssociation, {0, 0}, "nothing of that name"), -98);
    EXPECT_EQ(g_qmidResSeams.cSets, 0);
    EXPECT_EQ(FilSetAssociation(m_wStore, 4, 1, 0), 0) << "another kind sets nothing";
    EXPECT_EQ(g_qmidResSeams.cSets, 0);
}

TEST_F(TemplateCmdsTest, GetAssociationPutsTheNameIntoTheResult)
{
    g_barAssocSeams.names[BarAssocSeamKey(3, kBarAssocMenu)] = u"Main Menu";
    CQMToken result(0);
    EXPECT_EQ(Send(TemplateGetAssociation, kCmdTemplateGetAssociation, {3, 3}, nullptr, &result), 0);
    ASSERT_NE(result.m_pResult, nullptr);
    EXPECT_EQ(result.m_pResult[28], kTokResultWideText);
    EXPECT_EQ(result.m_pResult[136], 9) << "nine characters";
    EXPECT_EQ(result.m_pResult[138], 'M');
    CQMToken none(0);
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
    EXPECT_EQ(FilDeleteTemplateObject(m_wStore, kFilObjToolbar, pwz, FALSE), 0);
    ASSERT_EQ(PlatMsgBoxCount(), 1u);
    EXPECT_EQ(PlatMsgBoxRecords(1)[0].uType, 0x2124u);
    EXPECT_EQ(PlatMsgBoxRecords(1)[0].strCaption, "Quillmark");
    EXPECT_EQ(EngSeamLastValue("QmidResDelete"), -1);
    // Used by the main window: kept, whatever the answer.
    Uses(kQmidAskToolbar, {0, 5}, wBar);
    EXPECT_EQ(FilDeleteTemplateObject(m_wStore, kFilObjToolbar, pwz, TRUE), 0);
    EXPECT_EQ(EngSeamLastValue("QmidResDelete"), -1);
    EXPECT_TRUE(SetFeatures().empty());
    // Used by other features only: taken off them, then deleted.
    g_qmidAssocSeams.byEvent.clear();
    Uses(kQmidAskToolbar, {5, 47}, wBar);
    EXPECT_EQ(FilDeleteTemplateObject(m_wStore, kFilObjToolbar, pwz, TRUE), 1);
    EXPECT_EQ(SetFeatures(), (std::vector<LONG>{5, 47}));
    EXPECT_EQ(g_qmidResSeams.lastSet.entries[kQmidAssocToolbar].lId, kQmidAssocClear);
    EXPECT_EQ(EngSeamLastValue("QmidResDelete"), LONG(kQmidResToolbar));
}

TEST_F(TemplateCmdsTest, DeletingAMacroClearsEveryTriggerThatRunsIt)
{
    const WORD wMacro = Add(kQmidResMacro, "Greet");
    Add(kQmidResMacro, "Other");
    Uses(kQmidAskMacro, {257, 261, 269}, wMacro);
    const std::u16string wName = TcmWide("Greet");
    EXPECT_EQ(FilDeleteTemplateObject(m_wStore, kFilObjMacro, reinterpret_cast<const WCHAR16*>(wName.c_str()), TRUE), 1);
    EXPECT_EQ(SetFeatures(), (std::vector<LONG>{257, 261, 269}));
    EXPECT_EQ(g_qmidResSeams.lastSet.entries[kQmidAssocMacro].lId, kQmidAssocClear);
    EXPECT_EQ(g_qmidResSeams.lastSet.entries[kQmidAssocToolbar].lId, kQmidAssocUnchanged);
    // An abbreviation goes at once, with no association touched.
    EngSeamCallsClear();
    EXPECT_EQ(FilDeleteTemplateObject(m_wStore, kFilObjAbbreviation, reinterpret_cast<const WCHAR16*>(wName.c_str()), TRUE),
              1);
    EXPECT_TRUE(SetFeatures().empty());
    EXPECT_EQ(EngSeamLastValue("QmidResDelete"), LONG(kQmidResAbbreviation));
}

TEST_F(TemplateCmdsTest, CopyingOverAnExistingObjectAsksAndDoesNothingOnNo)
{
    const std::u16string wName = TcmWide("Bar");
    const auto* pwz = reinterpret_cast<const WCHAR16*>(wName.c_str());
    g_qmidResSeams.wCopyId = 12;
    EXPECT_EQ(FilCopyTemplateObject(m_wStore, 99, 4, kQmidResToolbar, pwz), 1) << "nothing to replace: no question";
    EXPECT_EQ(PlatMsgBoxCount(), 0u);
    g_qmidResSeams.fExists = TRUE;
    EngSeamCallsClear();
    PlatMsgBoxQueueAnswer(IDNO);
    EXPECT_EQ(FilCopyTemplateObject(m_wStore, 99, 4, kQmidResToolbar, pwz), 0);
    ASSERT_EQ(PlatMsgBoxCount(), 1u);
    EXPECT_NE(PlatMsgBoxRecords(1)[0].strText.find("Bar"), std::string::npos) << "the name is in the question";
    EXPECT_EQ(EngSeamLastValue("QmidResCopy"), -1) << "no copy on no";
    PlatMsgBoxQueueAnswer(IDYES);
    EXPECT_EQ(FilCopyTemplateObject(m_wStore, 99, 4, kQmidResToolbar, pwz), 1);
    EXPECT_EQ(EngSeamLastValue("QmidResCopy"), 4);
}

TEST_F(TemplateCmdsTest, TheScriptWarningRunsOnceATriggerHasAMacroAndIsKeptPerWindow)
{
    const HWND hA = reinterpret_cast<HWND>(0x1001);
    const HWND hB = reinterpret_cast<HWND>(0x1002);
    // No trigger with a macro: no warning, answer 0.
    EXPECT_EQ(FilCheckScriptTemplate(hA, kSlot), 0);
    EXPECT_EQ(g_dlgTemplateSeams.nScriptWarningAnswer, IDOK);
    EXPECT_EQ(EngSeamLastValue("CScriptWarningDlg"), -1);
    // A macro on trigger 264: the warning; refused is 1, kept for that window only.
    g_qmidAssocSeams.byEvent[QmidAssocSeamKey(kQmidAskMacro, 264)] = QMIDASSOCIATION{1, 0, 0};
    g_dlgTemplateSeams.nScriptWarningAnswer = IDCANCEL;
    EXPECT_EQ(FilCheckScriptTemplate(hB, kSlot), 1);
    EXPECT_EQ(FilScriptAnswerOf(hB), 1);
    EXPECT_EQ(FilScriptAnswerOf(hA), 0);
    // The setting 2 is read once and then never warns.
    FilResetScriptAnswers();
    {
        CSysRegKey key(kFilHideDialogsKey);
        const BYTE ab[4] = {2, 0, 0, 0};
        ASSERT_EQ(key.SetValue(kFilContainsScriptValue, REG_DWORD, ab, 4, FALSE, FALSE), ERROR_SUCCESS);
    }
    EngSeamCallsClear();
    EXPECT_EQ(FilCheckScriptTemplate(hB, kSlot), 0);
    EXPECT_EQ(EngSeamLastValue("CScriptWarningDlg"), -1);
    EXPECT_EQ(EngSeamLastValue("QmidAssociationQuery"), -1) << "not even asked";
}

TEST_F(TemplateCmdsTest, TheOldFillerIsOfferedItsConversionOnlyWithoutBookmarkInformation)
{
    const WORD wFiller = Add(kQmidResMacro, "<dofiller>");
    g_qmidAssocSeams.byEvent[QmidAssocSeamKey(kQmidAskMacro, 261)] = QMIDASSOCIATION{1, 0, WdsItem(m_wStore, wFiller)};
    int cPlayed = 0;
    static int* s_pcPlayed = nullptr;
    s_pcPlayed = &cPlayed;
    CTokTestHandler play(kCmdMacroFilePlay, [](CQMToken*) {
        ++*s_pcPlayed;
        return 0;
    });
    PlatMsgBoxQueueAnswer(IDNO);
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
    ASSERT_NE(WdsAdd(m_wStore, kQmidResAbbreviation, reinterpret_cast<const WCHAR16*>(wInfo.c_str()), -1, nullptr, 0),
              kWdsNoId);
    EXPECT_EQ(FilCheckTemplateFiller(), 0);
    EXPECT_EQ(PlatMsgBoxCount(), 0u);
    EXPECT_EQ(cPlayed, 1);
}

TEST_F(TemplateCmdsTest, TheEditingCommandsRefuseMissingAndUnusableNames)
{
    CQMToken none(kCmdTemplateEdit);
    EXPECT_EQ(TemplateEdit(&none), 161);
    EXPECT_EQ(Send(TemplateEdit, kCmdTemplateEdit, {}, "/no/such/folder/x.qmt"), 158);
    EXPECT_EQ(Send(TemplateCreate, kCmdTemplateCreate, {}, "/no/such/folder/x.qmt"), 158);
    EXPECT_EQ(Send(TemplateSelect, kCmdTemplateSelect, {}, "/no/such/folder/x.qmt"), -98);
    CQMToken noSelect(kCmdTemplateSelect);
    EXPECT_EQ(TemplateSelect(&noSelect), -98);
    EXPECT_EQ(Send(TemplateCopyObject, kCmdTemplateCopyObject, {}, nullptr), -95);
}

}   // namespace
