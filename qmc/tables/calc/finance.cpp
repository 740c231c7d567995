// finance.cpp: annuities, the rate solvers and depreciation.
#include "tables/calc/finance.h"

#include "tables/calc/evaluate.h"

#include <cmath>

// Solves the annuity equation pv * f + p * k * (f - 1) + fv = 0, with f = (1 + r)^n, for one
// unknown at a time. Future value, present value, payment and period count come from closed forms.
// The rate needs a coarse search followed by secant steps, and the internal rate uses secant steps
// alone. Depreciation instead runs the book value forward period by period. The functions share no
// state: each answers an error code or 0, and the annuity and rate solvers set *pd just before
// answering 0.
WORD CalcFutureValue(double r, double pv, double p, double n, int nType, double* pd)
{
    const double t = nType == 1 ? 1 : 0;
    double fv = 0;
    if (r != 0) {
        const double f = std::pow(1 + r, n);
        // Payments at the start earn one period more, hence the extra 1 + r. With r = 0.1, n = 2,
        // p = -100 and pv = 0, f is 1.21: k = 10 gives 210 at the end of periods, k = 11 gives 231
        // at the start.
        const double k = t == 1 ? (1 + r) / r : 1 / r;
        fv = -p * k * (f - 1) - pv * f;
    } else {
        // The factor 1 / r does not exist at rate 0, so the payments are simply added up.
        fv = -(p * n + pv);
    }
    *pd = nType < 0 ? std::fabs(fv) : fv;
    return 0;
}

WORD CalcPresentValue(double r, double p, double n, double fv, int nType, double* pd)
{
    if (n == 0)
        return kCalcErrDivZero;
    const double t = nType == 1 ? 1 : 0;
    // Both signs turn together, so pv changes its sign but not its size, and the absolute value
    // taken at the end removes the sign.
    if (nType < 0 && p > 0) {
        p = -p;
        fv = -fv;
    }
    double pv = 0;
    if (r != 0) {
        const double k = (r * t + 1) / r;
        const double f = std::pow(1 + r, n);
        // f is 0 for a rate of -1 with a positive n, and the next line divides by it.
        if (f == 0)
            return kCalcErrDivZero;
        pv = (-p * k * (f - 1) - fv) / f;
    } else {
        pv = -(n * p + fv);
    }
    *pd = nType < 0 ? std::fabs(pv) : pv;
    return 0;
}

WORD CalcPayment(double r, double pv, double n, double fv, int nType, double* pd)
{
    const double t = nType == 1 ? 1 : 0;
    double pmt = 0;
    if (r != 0) {
        const double k = (r * t + 1) / r;
        const double f = std::pow(1 + r, n);
        // e becomes 0 when f is 1, as with n = 0, or when k is 0, as with r = -1 and payments at
        // the start.
        const double e = (f - 1) * k;
        if (e == 0)
            return kCalcErrDivZero;
        pmt = (-f * pv - fv) / e;
    } else {
        if (n == 0)
            return kCalcErrDivZero;
        pmt = -(fv + pv) / n;
    }
    *pd = nType < 0 ? std::fabs(pmt) : pmt;
    return 0;
}

WORD CalcPeriods(double r, double pv, double p, double fv, int nType, double* pd)
{
    // log(1 + r) has no finite value at -1.
    if (r == -1)
        return kCalcErrFactorial;
    const double t = nType == 1 ? 1 : 0;
    double n = 0;
    if (r != 0) {
        if (nType < 0) {
            if (p > 0)
                p = -p;
            if (pv > 0 && fv > 0)
                fv = -fv;
        }
        // Solving for f gives (d - fv) / (d + pv). With r = 0.1, p = -100, pv = 0 and fv = 210
        // that is -1210 / -1000 = 1.21, and log 1.21 / log 1.1 = 2 periods.
        const double d = (r * t + 1) / r * p;
        const double g = d + pv;
        if (g == 0)
            return kCalcErrNoSolution;
        n = std::log((d - fv) / g) / std::log(1 + r);
    } else {
        if (p == 0)
            return kCalcErrNoSolution;
        n = (fv + pv) / p;
        // Without a type the sign is left alone, since the absolute value follows.
        if (nType >= 0)
            n = -n;
    }
    *pd = nType < 0 ? std::fabs(n) : n;
    return 0;
}

namespace {

// The value of a trial rate in the coarse search.
double FnRateValue(double x, double pv, double p, double n, double t)
{
    // The search can step onto 0, where (f - 1) / x would be 0 / 0.
    if (x == 0)
        return -(p * n + pv);
    const double f = std::pow(1 + x, n);
    double c = (f - 1) / x;
    if (t == 1)
        c *= 1 + x;
    return -(p * c + pv * f);
}

// The annuity equation the refinement drives to 0.
double FnRateEquation(double x, double pv, double p, double n, double fv, double t)
{
    const double f = std::pow(1 + x, n);
    return (f - 1) * (t * x + 1) * p / x + pv * f + fv;
}

}  // namespace

WORD CalcRate(double pv, double p, double n, double fv, int nType, bool fShort, double* pd)
{
    const double t = nType == 1 ? 1 : 0;
    if (p == 0) {
        if (n == 0 || pv == 0)
            return kCalcErrDivZero;
        // The short form takes both amounts with the same sign, the long form with opposite signs.
        // fv = 121, pv = 100, n = 2 in the short form gives the root of 1.21 less 1, which is 0.1.
        const double q = fShort ? fv / pv : -(fv / pv);
        *pd = std::pow(q, 1 / n) - 1;
        if (std::fabs(*pd) < 1e-8)
            *pd = 0;
        return 0;
    }
    if (fv == pv)
        return kCalcErrDivZero;
    // The signs of pv, p and fv decide which way the search compares; a combination that keeps 0
    // has no solution here.
    int nVariant = 0;
    if (pv == 0) {
        if (p < 0 && fv > 0)
            nVariant = 1;
        else if (p > 0 && fv < 0)
            nVariant = 2;
    } else if (pv > 0) {
        if (p >= 0 && fv < 0)
            nVariant = 2;
        else if (p < 0)
            nVariant = 4;
    } else {
        if (p <= 0 && fv > 0)
            nVariant = 1;
        else if (p > 0)
            nVariant = 3;
    }
    if (nVariant == 0)
        return kCalcErrSyntax;
    // Coarse search for an estimate.
    double x = 0.01;
    double dStep = 0.1;
    int nCounter = 0;
    bool fBracketed = false;
    bool fFound = false;
    bool fFlipped = false;   // variant 4 after its restart
    // Variant 4 has two runs in its 80 steps: at step 40 it starts over with the comparison
    // reversed.
    const int nLimit = nVariant <= 2 ? kCalcRateSearchSteps : (nVariant == 3 ? 40 : 80);
    for (int nStep = 0; nStep < nLimit && !fFound; ++nStep) {
        if (nVariant == 4 && nStep == 40) {
            x = 0.01;
            dStep = 0.1;
            fFlipped = true;
            continue;   // the numbering goes on from 41
        }
        const double v = FnRateValue(x, pv, p, n, t);
        if (!std::isfinite(v) || !std::isfinite(x))
            return kCalcErrSyntax;
        double d = 0;
        switch (nVariant) {
        case 1:
        case 3: d = v - fv; break;
        case 2: d = fv - v; break;
        default: d = fFlipped ? v - fv : fv - v; break;
        }
        if (d == 0) {
            fFound = true;
        } else if (d < 0) {
            // A negative d means the rate is too low. From 0.01 the trials go 0.11, 0.21; if 0.21
            // is too high, x returns to 0.11, the step halves to 0.05 and 0.16 is tried.
            fBracketed = true;
            x += dStep;
        } else {
            x -= dStep;
            // With no low rate seen yet the step doubles and the counter drops, so more halvings
            // are needed later. In a first run the step stays 0.1 / 2^nCounter and ends near
            // 0.0002.
            if (!fBracketed) {
                dStep *= 2;
                --nCounter;
            } else if (nCounter == 9) {
                fFound = true;
            } else {
                dStep /= 2;
                ++nCounter;
                x += dStep;
            }
        }
    }
    if (!fFound)
        return kCalcErrSyntax;
    // Refinement by the secant method.
    double x0 = x;
    double x1 = 0.9375 * x0;
    double g0 = FnRateEquation(x0, pv, p, n, fv, t);
    double g1 = FnRateEquation(x1, pv, p, n, fv, t);
    double x2 = 0;
    for (int i = 1; i <= 255; ++i) {
        // Equal values would divide by zero below, so the last x2 stands as the result.
        if (g0 == g1) {
            if (i == 255)
                return kCalcErrNoSolution;
            break;
        }
        x2 = x0 - g0 * (x0 - x1) / (g0 - g1);
        if (x2 == 0)
            return kCalcErrSyntax;
        if (!std::isfinite(x2))
            return kCalcErrSyntax;
        const double g2 = FnRateEquation(x2, pv, p, n, fv, t);
        if (g2 == 0)
            break;
        x1 = x0;
        g1 = g0;
        x0 = x2;
        g0 = g2;
    }
    *pd = std::fabs(x2) < 1e-8 ? 0 : x2;
    return 0;
}

namespace {

// The future value of the flows at a trial rate.
double FnFlowsValue(const std::vector<double>& flows, double x)
{
    // Compounds the running value and adds the next flow: -100, 60, 60 at 0.1 gives -50, then 5.
    // The list must not be empty.
    double v = flows[0];
    for (size_t i = 1; i < flows.size(); ++i)
        v = v * (1 + x) + flows[i];
    return v;
}

}  // namespace

WORD CalcInternalRate(const std::vector<double>& flows, double dGuess, double* pd)
{
    // A first flow of 0 and equal values at the two first trial rates leave no result: no
    // solution.
    if (flows.empty() || flows[0] == 0)
        return kCalcErrSyntax;
    double x0 = dGuess;
    // The second trial rate must differ from the first for the secant to exist.
    double x1 = dGuess == 0 ? 0.125 : 0;
    double g0 = FnFlowsValue(flows, x0);
    double g1 = FnFlowsValue(flows, x1);
    if (g0 == g1)
        return kCalcErrSyntax;
    double x2 = 0;
    // There is no tolerance test: the rate reached after at most 20 steps is the answer.
    for (int i = 0; i < 20; ++i) {
        if (g0 == g1)
            break;
        x2 = x0 - g0 * (x0 - x1) / (g0 - g1);
        const double g2 = FnFlowsValue(flows, x2);
        if (g2 == 0)
            break;
        x1 = x0;
        g1 = g0;
        x0 = x2;
        g0 = g2;
    }
    *pd = std::fabs(x2) < 1e-8 ? 0 : x2;
    return 0;
}

WORD CalcDecliningBalance(double dCost, double dSalvage, int nLife, int nPeriod, double* pd)
{
    *pd = 0;
    if (nPeriod <= 0)
        return 0;
    double dBook = dCost;
    for (int i = 1; i <= nPeriod; ++i) {
        if (nLife == 0)
            return kCalcErrDivZero;
        // Twice the straight-line share of the remaining book value. Cost 1000 over 5 periods
        // gives 400, 240, 144, 86.4.
        double dDep = dBook * 2 / nLife;
        dBook -= dDep;
        if (dBook <= dSalvage) {
            // The period that crosses the salvage value takes just the rest: with salvage 100,
            // period 5 computes 51.84, the book falls to 77.76 and the result is 51.84 - 22.24 =
            // 29.6. Later periods get 0.
            if (i == nPeriod)
                *pd = dDep - (dSalvage - dBook);
            return 0;
        }
        if (i == nPeriod)
            *pd = dDep;
    }
    return 0;
}
