// availseam.cpp: stand-ins of the availability tests.
#include "core/availseam.h"

#include "core/predispatch.h"
#include "core/token.h"
#include "engine/seamlog.h"

WORD g_awAvailSeamRefused[8] = {};

namespace {

bool Refused(WORD wNumber)
{
    for (WORD w : g_awAvailSeamRefused) {
        if (w == 0)
            return false;
        if (w == wNumber)
            return true;
    }
    return false;
}

}  // namespace

// SEAM: asks the first task's check callback (any answer but -99 counts) and the test's refusal
// list; the availability work adds the command's flags B against the document state and its
// per-command state test.
int TokCheckAvailable(CQMToken* pToken)
{
    const int nTask = AppFirstTaskCheck(pToken);
    if (nTask != -99)
        return nTask != 0 ? 1 : 0;
    return Refused(pToken->m_wNumber) ? 0 : 1;
}

// SEAM: answers from the test's refusal list; the availability work tests flags B against the
// document state (its steps for product commands).
int TokProductAvailable(CQMToken* pToken, const CMDENTRY& /*entry*/)
{
    EngSeamRecord("TokProductAvailable", pToken->m_wNumber);
    return Refused(pToken->m_wNumber) ? 0 : 1;
}
