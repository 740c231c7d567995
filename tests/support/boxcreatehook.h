// boxcreatehook.h: the box-creation command (BoxCreate) answered by the test while the object
// lives, for the tests of the routines that make a box through AppBoxCreateOrEdit: it keeps the
// style the box was asked for (a name, or empty for a style number), the number, the refresh
// hold at the time, records its call in the seam log as "BoxCreate" and answers as the test says.
#pragma once

#include "cmdnumbers.h"
#include "core/dispatch.h"
#include "core/token.h"
#include "engine/engstate.h"
#include "engine/seamlog.h"
#include "platform/maker/tpi/tpi.h"

#include <string>

struct TESTBOXCREATE {
    bool fFails = false;        // the command answers -96
    std::string strStyle;       // the style name asked for; empty for a style number
    LONG lStyle = -1;           // the style number asked for; -1 for a name
    int cQuietAtCreate = 0;     // the refresh hold while the box was made
    int cCalls = 0;
};

class CTestBoxCreate {
public:
    CTestBoxCreate() { State() = TESTBOXCREATE{}; }
    static TESTBOXCREATE& State()
    {
        static TESTBOXCREATE s_state;
        return s_state;
    }

private:
    static int Handle(CQMToken* pToken)
    {
        TESTBOXCREATE& s = State();
        ++s.cCalls;
        s.cQuietAtCreate = g_eng.cRefreshHold;
        s.strStyle.clear();
        s.lStyle = -1;
        if (pToken->ParamIsString(0)) {
            char sz[256] = "";
            (void)TpiQmToAnsiBuff(static_cast<LPCWSTR16>(pToken->ParamPointer(0)), sz, sizeof sz);
            s.strStyle = sz;
        } else if (pToken->HasParam(0)) {
            s.lStyle = pToken->ParamValue(0);
        }
        EngSeamRecord("BoxCreate", s.lStyle);
        return s.fFails ? -96 : 0;
    }
    CTokTestHandler m_handler{kCmdBoxCreate, Handle};
};
