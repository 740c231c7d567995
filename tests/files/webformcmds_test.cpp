// webformcmds_test.cpp: the paragraph formats of web documents and the submit image, checked by
// the commands they send, answered by test handlers.
#include "files/webforms.h"

#include "core/dispatch.h"
#include "core/token.h"
#include "engine/engstate.h"
#include "files/webcodes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<std::string> g_formCmdSent;
int g_nFormCmdPickAnswer = 0;

std::string FormCmdText(const CQMToken& t)
{
    std::string s;
    if (t.HasParam(0) && t.ParamIsString(0))
        for (auto p = static_cast<const WCHAR16*>(t.Param(0).GetPointer()); *p != 0; ++p)
            s.push_back(char(*p));
    return s;
}

int FormCmdRecord(CQMToken* pToken)
{
    std::string s = std::to_string(pToken->m_wNumber);
    if (pToken->HasParam(0))
        s += pToken->ParamIsString(0) ? " \"" + FormCmdText(*pToken) + "\"" : " " + std::to_string(pToken->ParamValue(0));
    g_formCmdSent.push_back(s);
    return 0;
}

int FormCmdPick(CQMToken* pToken)
{
    FormCmdRecord(pToken);
    return g_nFormCmdPickAnswer;
}

class WebFormCmdTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        g_formCmdSent.clear();
        g_nFormCmdPickAnswer = 0;
        m_dwSavedMode = g_eng.doc.bDocMode;
        m_wSavedSelection = g_eng.doc.wSelection;
    }
    void TearDown() override
    {
        g_eng.doc.bDocMode = m_dwSavedMode;
        g_eng.doc.wSelection = m_wSavedSelection;
    }
    CTokTestHandler m_system{kWebCmdStyleSystemOn, FormCmdRecord};
    CTokTestHandler m_outline{kWebCmdOutlineBeginNew, FormCmdRecord};
    CTokTestHandler m_top{kWebCmdSelectTop, FormCmdRecord};
    CTokTestHandler m_line{kWebCmdLineStart, FormCmdRecord};
    CTokTestHandler m_pick{kWebCmdFigureRetrieve, FormCmdPick};
    CTokTestHandler m_props{kWebCmdBoxHtmlProperties, FormCmdRecord};
    CTokTestHandler m_insert{kCmdWebInsertElement, FormCmdRecord};
    DWORD m_dwSavedMode = 0;
    WORD m_wSavedSelection = 0;
};

TEST_F(WebFormCmdTest, AParagraphFormatSendsItsSystemStyleOrBeginsItsOutline)
{
    struct Row {
        DWORD dwFormat;
        bool bSelection;
        std::vector<std::string> sent;
    };
    const Row rows[] = {
        {32, false, {"215 68"}},
        {1024, false, {"215 73"}},
        {2048, false, {"215 78"}},
        {8192, false, {"215 79"}},
        {3, false, {"215 0"}},
        {4096, false, {"215 0", "39", "578 80", "39"}},
        {16384, true, {"215 0", "46", "39", "578 48", "39"}},
        {32768, false, {"215 0", "39", "578 51", "39"}},
        {65536, false, {"215 0", "39", "578 81", "39"}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.dwFormat);
        g_formCmdSent.clear();
        g_eng.doc.wSelection = r.bSelection ? 1 : 0;
        WebApplyParagraphFormat(r.dwFormat);
        EXPECT_EQ(g_formCmdSent, r.sent);
    }
}

TEST_F(WebFormCmdTest, ASubmitImageIsAPickedBoxMarkedSubmitInsideAForm)
{
    struct Row {
        const char* pszName;
        int nPick;
        bool bInForm;
        std::vector<std::string> sent;
    };
    const Row rows[] = {
        {"outside a form: a form first", 0, false, {"32990", "34413", "1001 \"submit\""}},
        {"inside a form", 0, true, {"32990", "1001 \"submit\""}},
        {"the pick is cancelled", 1, false, {"32990"}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.pszName);
        g_formCmdSent.clear();
        g_nFormCmdPickAnswer = r.nPick;
        g_eng.doc.bDocMode = r.bInForm ? (m_dwSavedMode | kEngDocModeWebForm) : (m_dwSavedMode & ~DWORD(kEngDocModeWebForm));
        CQMToken t(0x856E);
        EXPECT_EQ(WebInsertSubmitImage(&t), 0);
        EXPECT_EQ(g_formCmdSent, r.sent);
    }
}

}  // namespace
