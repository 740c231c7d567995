// finance.h: the annuity functions (future and present value, payment, number of periods), the
// interest-rate and internal-rate-of-return solvers, and double-declining-balance depreciation.
// Each answers 0 with the result in *pd, or an evaluation error.
#pragma once

#include "platform/win/wintypes.h"

#include <vector>

// nType: -1 when the type argument was not given (the result is then made positive and the
// signs normalised as each function says), else 0 (payments at the end) or 1 (at the start).
WORD CalcFutureValue(double dRate, double dPv, double dPmt, double dN, int nType, double* pd);
WORD CalcPresentValue(double dRate, double dPmt, double dN, double dFv, int nType, double* pd);
WORD CalcPayment(double dRate, double dPv, double dN, double dFv, int nType, double* pd);
WORD CalcPeriods(double dRate, double dPv, double dPmt, double dFv, int nType, double* pd);
// The interest rate per period (long form; the short form passes payment 0 and fShort).
WORD CalcRate(double dPv, double dPmt, double dN, double dFv, int nType, bool fShort, double* pd);
// The internal rate of return of the cash flows from the guess.
WORD CalcInternalRate(const std::vector<double>& flows, double dGuess, double* pd);
// Double-declining-balance depreciation of the period.
WORD CalcDecliningBalance(double dCost, double dSalvage, int nLife, int nPeriod, double* pd);

// The step limit of the open-ended rate searches: a search that has not found its estimate by
// then, or whose values stop being finite, has no solution.
inline constexpr int kCalcRateSearchSteps = 4096;
