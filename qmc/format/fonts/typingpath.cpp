// typingpath.cpp: the typing fast path: changing and testing the edit-mode word, and the check
// that decides whether only the typed part of a line needs drawing.
#include "format/fonts/typingpath.h"

#include "core/appservices.h"
#include "engine/engstate.h"
#include "engine/seamlog.h"

namespace {

constexpr DWORD kModeLocks = kEngModeLocked | kEngModeBusy;

}  // namespace

DWORD FmtChangeModeFlags(DWORD dwBits)
{
    DWORD& dw = g_eng.dwModeFlags;
    if ((dw & kModeLocks) != 0)
        return 0;
    if (dwBits == 0) {
        const DWORD dwResult = AppUpdateModeFlags(0);
        dw |= kEngModeBusy;
        return dwResult;
    }
    // Leaving the typing-line mode is remembered, so that the next key retakes the line.
    if ((dwBits & kEngModeTypingLine) != 0)
        dw |= kEngModeLineCleared;
    dw &= ~dwBits;
    return ~dwBits;
}

int FmtTestModeFlags(DWORD dwBits)
{
    const DWORD dw = g_eng.dwModeFlags;
    if ((dw & kModeLocks) != 0)
        return 0;
    return (dw & dwBits) != 0 ? 1 : 0;
}

// SEAM: the line check answers 0 (nothing deferred) until its conditions are read from the
// table, page and line state; records the requests.
int FmtTypingLineCheck(DWORD dwRequests, const DSPLINE* pLine)
{
    EngSeamRecord("FmtTypingLineCheck", LONG(dwRequests));
    (void)pLine;
    return 0;
}
