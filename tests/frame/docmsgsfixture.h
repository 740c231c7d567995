// docmsgsfixture.h: what the tests of the document frame's messages and of Close share: a token
// recorder to install with CTokTestHandler, and a fixture that opens frames showing an engine
// document of their own.
#pragma once

#include "core/startdocs.h"
#include "core/token.h"
#include "frame/docframefixture.h"
#include "frame/seams.h"

#include <string>
#include <vector>

// The tokens DmRecordToken took, as "number" or "number(first integer)", and what it answers.
inline std::vector<std::string>& DmSentTokens()
{
    static std::vector<std::string> s_sent;
    return s_sent;
}
inline int& DmAnswer()
{
    static int s_nAnswer = 0;
    return s_nAnswer;
}

inline int DmRecordToken(CQMToken* pToken)
{
    std::string s = std::to_string(pToken->m_wNumber);
    if (pToken->m_cParams >= 1 && pToken->IsParamIntType(0))
        s += "(" + std::to_string(pToken->ParamValue(0)) + ")";
    DmSentTokens().push_back(s);
    return DmAnswer();
}

inline std::string DmTok(WORD w) { return std::to_string(w); }
inline std::string DmTok(WORD w, LONG l) { return std::to_string(w) + "(" + std::to_string(l) + ")"; }

class DocMsgsFixture : public DocFrameFixture {
protected:
    void SetUp() override
    {
        DocFrameFixture::SetUp();
        DmSentTokens().clear();
        DmAnswer() = 0;
        m_savedFrmSeams = g_frmSeams;
        m_pSavedCurInfo = FrmCurDocWndInfo();
    }
    void TearDown() override
    {
        g_frmSeams = m_savedFrmSeams;
        FrmSetCurDocWndInfo(m_pSavedCurInfo);
        DocFrameFixture::TearDown();
    }
    // Opens a blank document of its own (an engine document behind a frame) and makes it current;
    // its frame, or null.
    static HWND OpenDocFrame()
    {
        if (AppNewStartupDocument() != 0)
            return nullptr;
        return FrmCurDocWnd();
    }

    FRMSEAMS m_savedFrmSeams{};
    DOCWNDINFO* m_pSavedCurInfo = nullptr;
};
