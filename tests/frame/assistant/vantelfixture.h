// vantelfixture.h: a started application with the fake assistant component published, a
// recorder of the commands the panel's operations send, and the command that opens the panel.
#pragma once

#include "frame/docframefixture.h"

#include "cmdnumbers.h"
#include "core/dispatch.h"
#include "core/senders.h"
#include "core/token.h"
#include "engine/engstate.h"
#include "frame/assistant/vantelmgr.h"
#include "objects/seams.h"
#include "platform/maker/wio/wio.h"
#include "support/fakeguide.h"
#include "tools/elementfindseams.h"

#include <memory>
#include <string>
#include <vector>

// The commands a test watches, each as "number(cells)" with the cells as I:value, Q:text,
// N:text, F:name or - for a cell not given.
inline std::vector<std::string> g_vantelSent;
inline int g_nVantelAnswer = 0;

inline std::string VantelDescribe(CQMToken* pToken)
{
    char sz[16];
    std::snprintf(sz, sizeof sz, "0x%04X(", pToken->m_wNumber);
    std::string str = sz;
    for (UINT i = 0; i < pToken->m_cParams; ++i) {
        if (i != 0)
            str += ",";
        if (!pToken->HasParam(i)) {
            str += "-";
        } else if (pToken->ParamIsString(i)) {
            const auto* pwz = static_cast<const char16_t*>(pToken->ParamPointer(i));
            str += "Q:";
            for (; pwz != nullptr && *pwz != 0; ++pwz)
                str += char(*pwz);
        } else if (pToken->ParamIsFileName(i)) {
            const auto* pName = static_cast<const QMFNAME*>(pToken->ParamPointer(i));
            str += "F:";
            if (pName != nullptr && pName->wForm == kQmfnAnsi && pName->pValue != nullptr)
                str += static_cast<const char*>(pName->pValue);
        } else if (pToken->Param(i).dwType == 'N') {
            str += "N:" + std::string(static_cast<const char*>(pToken->ParamPointer(i)));
        } else {
            str += "I:" + std::to_string(pToken->ParamValue(i));
        }
    }
    return str + ")";
}

inline int VantelRecord(CQMToken* pToken)
{
    g_vantelSent.push_back(VantelDescribe(pToken));
    return g_nVantelAnswer;
}

class VantelTest : public DocFrameFixture {
protected:
    std::vector<std::unique_ptr<CTokTestHandler>> m_watched;
    void SetUp() override
    {
        DocFrameFixture::SetUp();
        FakeGuideReset();
        FakeGuidePublish();
        g_fndElementSeams = FNDELEMENTSEAMS{};
        g_objSeams.wMacState = 0;
        g_vantelSent.clear();
        g_nVantelAnswer = 0;
    }
    void TearDown() override
    {
        m_watched.clear();
        delete FrmAssistantManager();
        AppFreeAssistantPlacement();
        g_fndElementSeams = FNDELEMENTSEAMS{};
        EXPECT_EQ(g_fakeGuide.cLive, 0) << "every component made was released";
        EXPECT_EQ(g_fakeGuide.cBlocksOut, 0) << "every state block went back";
        DocFrameFixture::TearDown();
        FakeGuideUnpublish();
    }
    // Records the commands of these numbers instead of running them.
    void Watch(std::initializer_list<WORD> numbers)
    {
        for (WORD w : numbers)
            m_watched.push_back(std::make_unique<CTokTestHandler>(w, &VantelRecord));
    }
    // Opens a document frame, which the walk over the document frames finds in the MDI client.
    HWND OpenListedFrame() { return OpenFrame(); }
    // Sends the command with or without its State parameter; the answer, and the result in
    // *plWasOpen.
    static int Omniguide(LONG lState = -1, LONG* plWasOpen = nullptr)
    {
        CQMToken tok(kCmdOmniguide);
        if (lState >= 0) {
            (void)tok.SetParamCount(1);
            (void)tok.SetParamInteger(0, lState);
        }
        const int n = tok.Send();
        if (plWasOpen != nullptr && tok.m_pResult != nullptr)
            *plWasOpen = *reinterpret_cast<const LONG*>(tok.m_pResult + kTokResultValueAt);
        return n;
    }
    // A document frame and an open panel; the application interface the component holds.
    IAppObject* OpenPanel()
    {
        if (OpenListedFrame() == nullptr || Omniguide() != 0)
            return nullptr;
        g_fakeGuide.calls.clear();
        return static_cast<IAppObject*>(static_cast<CAppInterface*>(FrmAssistantManager()->appInterface));
    }
};
