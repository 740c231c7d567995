// fptrap.cpp: the floating-point trap around an evaluation, and the engine heap's release.
#include "core/fptrap.h"

#include "core/qmexception.h"
#include "engine/engstate.h"
#include "platform/win/heap.h"

#include <cfenv>
#include <csignal>

namespace {

// Turns floating-point faults into CQuillmarkException by polling rather than by a signal:
// AppInstallFpTrap clears the sticky status flags and arms the trap, the evaluation runs, and
// AppCheckFpTrap then looks for flags raised since. It also destroys the engine's private heap on
// request.
bool g_fFpTrap = false;

} // namespace

int AppInstallFpTrap()
{
    if (std::feclearexcept(FE_ALL_EXCEPT) != 0)
        return 1;
    g_fFpTrap = true;
    return 0;
}

void AppResetFpu()
{
    (void)std::fesetenv(FE_DFL_ENV);
}

void AppRemoveFpTrap()
{
    g_fFpTrap = false;
}

bool AppFpTrapInstalled()
{
    return g_fFpTrap;
}

void AppFpSignalHandler(int /*nSignal*/, int nSubcode)
{
    switch (nSubcode) {
    case kAppFpeInvalid: throw CQuillmarkException(kAppErrFpInvalid);
    case kAppFpeZeroDivide: throw CQuillmarkException(kAppErrFpZeroDivide);
    case kAppFpeOverflow: throw CQuillmarkException(kAppErrFpOverflow);
    case kAppFpeUnderflow: throw CQuillmarkException(kAppErrFpUnderflow);
    default: throw CQuillmarkException(kAppErrFpOther);
    }
}

void AppCheckFpTrap()
{
    // While the trap is not armed, raised flags are neither reported nor cleared.
    if (!g_fFpTrap)
        return;
    static constexpr struct {
        int nFlag;
        int nSubcode;
    } kFaults[] = {
        {FE_INVALID, kAppFpeInvalid},
        {FE_DIVBYZERO, kAppFpeZeroDivide},
        {FE_OVERFLOW, kAppFpeOverflow},
        {FE_UNDERFLOW, kAppFpeUnderflow},
    };
    // Table order decides when several flags are up: invalid is reported before overflow. All
    // flags are cleared before the throw, so the next check does not report the same fault again.
    for (const auto& f : kFaults) {
        if (std::fetestexcept(f.nFlag) != 0) {
            (void)std::feclearexcept(FE_ALL_EXCEPT);
            AppFpSignalHandler(SIGFPE, f.nSubcode);
        }
    }
}

int AppReleasePrivateHeap()
{
    if (g_eng.hHeap != nullptr) {
        (void)HeapDestroy(g_eng.hHeap);
        // Clearing the handle makes a second call harmless.
        g_eng.hHeap = nullptr;
    }
    return 1;
}
