// typingseams.cpp: stand-ins for the proofing tools' part in typing.
#include "tools/typingseams.h"

#include "engine/seamlog.h"

// Answers the typing code's questions from one shared record and logs the requests that stand for
// real work. Plain questions and PrfSetWordEnd leave no log entry, so a test checks those through
// g_prfTypingSeams.
PRFTYPINGSEAMS g_prfTypingSeams{};

BOOL PrfWordEndTestWanted()
{
    return g_prfTypingSeams.fWordEndTest;
}

BOOL PrfIsWordEndChar(WCHAR16 ch)
{
    switch (ch) {
    case ' ': case '.': case ',': case ';': case ':': case '!': case '?': case ')': case '"':
        return TRUE;
    default:
        return FALSE;
    }
}

void PrfSetWordEnd(BOOL fWordEnd)
{
    g_prfTypingSeams.fWordEnd = fWordEnd;
}

void PrfProcessTypedWord(int nKind)
{
    EngSeamRecord("PrfProcessTypedWord", nKind);
}

BOOL PrfRunPendingCorrection()
{
    if (!g_prfTypingSeams.fCorrectionPending)
        return FALSE;
    EngSeamRecord("PrfRunPendingCorrection");
    // A pending correction runs once: a second call returns FALSE and records nothing until the
    // flag is set again.
    g_prfTypingSeams.fCorrectionPending = FALSE;
    return TRUE;
}

BOOL PrfCaseTestRefused()
{
    return g_prfTypingSeams.fCaseRefused;
}

PRFREQUESTPROC PrfRequestCallback()
{
    return g_prfTypingSeams.pfnRequest;
}

// SEAM: see typingseams.h.
void PrfRecheckWordHere()
{
    EngSeamRecord("PrfRecheckWordHere");
}

void PrfVuvuvIvovevoReplace()
{
    EngSeamRecord("PrfVuvuvIvovevoReplace");
}
