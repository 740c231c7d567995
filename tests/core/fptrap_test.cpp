// fptrap_test.cpp: floating-point faults inside a trapped evaluation end it with their engine
// error and leave the trap removed; the engine heap is released once.
#include "core/fptrap.h"
#include "core/qmexception.h"
#include "engine/engstate.h"
#include "platform/win/heap.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <functional>

namespace {

volatile double g_zero = 0.0;
volatile double g_one = 1.0;
volatile double g_big = DBL_MAX;
volatile double g_tiny = DBL_MIN;

// An evaluation as the formula engine runs one: the trap installed, the unit reset, the work,
// the check, and the trap removed on every way out. The engine error, or 0.
int Evaluate(const std::function<void()>& fnWork)
{
    if (AppInstallFpTrap() != 0)
        return -1;
    AppResetFpu();
    try {
        fnWork();
        AppCheckFpTrap();
    } catch (const CQuillmarkException& e) {
        AppRemoveFpTrap();
        return e.GetCode();
    }
    AppRemoveFpTrap();
    return 0;
}

TEST(FpTrap, EachFaultEndsTheEvaluationWithItsError)
{
    const struct {
        const char* name;
        std::function<void()> fnWork;
        int nError;
    } rows[] = {
        {"division by zero", [] { g_one = g_one / g_zero; }, kAppErrFpZeroDivide},
        {"invalid", [] { g_one = g_zero / g_zero; }, kAppErrFpInvalid},
        {"overflow", [] { g_big = g_big * 4.0; }, kAppErrFpOverflow},
        {"underflow", [] { g_tiny = g_tiny / 1e300; }, kAppErrFpUnderflow},
        {"no fault", [] { g_one = 2.0 / 4.0; }, 0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        g_one = 1.0;
        g_big = DBL_MAX;
        g_tiny = DBL_MIN;
        EXPECT_EQ(Evaluate(row.fnWork), row.nError);
        EXPECT_FALSE(AppFpTrapInstalled());
    }
}

TEST(FpTrap, FaultsOutsideTheTrapAreLeftAlone)
{
    g_one = 1.0;
    g_one = g_one / g_zero;
    EXPECT_NO_THROW(AppCheckFpTrap());
    AppResetFpu();
}

TEST(FpTrap, HandlerMapsSubcodesToErrors)
{
    const struct {
        int nSubcode;
        int nError;
    } rows[] = {{0x81, 30}, {0x83, 33}, {0x84, 31}, {0x85, 32}, {0x82, 29}, {0x86, 29}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.nSubcode);
        int nCode = -1;
        try {
            AppFpSignalHandler(8, row.nSubcode);
        } catch (const CQuillmarkException& e) {
            nCode = e.GetCode();
        }
        EXPECT_EQ(nCode, row.nError);
    }
}

TEST(FpTrap, PrivateHeapIsReleasedOnce)
{
    const HANDLE hSaved = g_eng.hHeap;
    g_eng.hHeap = HeapCreate(0, 0, 0);
    ASSERT_NE(g_eng.hHeap, nullptr);
    EXPECT_EQ(AppReleasePrivateHeap(), 1);
    EXPECT_EQ(g_eng.hHeap, nullptr);
    EXPECT_EQ(AppReleasePrivateHeap(), 1);   // nothing left to destroy
    EXPECT_EQ(g_eng.hHeap, nullptr);
    g_eng.hHeap = hSaved;
}

} // namespace
