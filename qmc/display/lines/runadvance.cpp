// runadvance.cpp: the pen's advance along a display line, run by run.
#include "display/lines/runadvance.h"

#include <cmath>

namespace {

constexpr double kTenthDegree = 0.0017453292519943296;   // radians in a tenth of a degree
constexpr WORD kQuarterTurn = 900;

// Going through LONG drops the fraction toward zero, so 96.6 gives 96 and -3.7 gives -3; the cast
// to SHORT then keeps 16 bits without clamping.
SHORT Truncated(double d)
{
    return SHORT(LONG(d));
}

}  // namespace

void DspAdvanceRun(DSPRUNLINE* pLine, const DSPRUN& run, const DSPRUNAREA* pArea, WORD wViewKind)
{
    DSPRUNLINE& l = *pLine;
    // Reset ahead of the early returns, so a value left by an earlier run cannot outlast this
    // call.
    l.wPendingRun = kDspNoPendingRun;
    if ((l.wFlags & kDspLineAdvances) == 0)
        return;
    const bool fRotated = (l.wFlags & kDspLineRotated) != 0 && pArea != nullptr && (pArea->bFlags & kDspAreaRotated) != 0;
    const bool fPrint = wViewKind == kDspRunPrintView;
    if (fPrint && !fRotated)
        return;
    if (run.bKind == 0 || run.bKind == 1 || run.bKind == 4 || (run.bFlags & kDspRunNotText) != 0) {
        l.nAdvance = run.nAdvance;
        l.anAfter[0] = run.anAfter[0];
        l.anAfter[1] = run.anAfter[1];
        l.bRunFlag04 = BYTE(run.bFlags & kDspRunFlag04);
        l.wPendingRun = WORD(run.nFirst);
        return;
    }
    const double g = run.nAdvance;
    if (!fRotated) {
        l.x = Truncated(l.x + g);
        return;
    }
    const WORD theta = pArea->wAngle;
    const double c = std::cos(theta * kTenthDegree);
    const double s = theta < kQuarterTurn ? std::sin(theta * kTenthDegree) : std::sin((3600 - theta) * kTenthDegree);
    const bool fDirection = (pArea->bFlags & kDspAreaDirection) != 0;
    const double L = double(l.lHeight);
    // Both coordinates stay in floating point until the end, so the advance and the print view's
    // height term are truncated once, as a sum.
    double x = l.x;
    double y = l.y;
    // At 300 tenths with an advance of 100, c is about 0.866 and s 0.5: a pen at (10, 200) goes to
    // (96, 150), y falling as the text climbs.
    if (theta < kQuarterTurn) {
        x += g * c;
        y -= g * s;
        if (fPrint && !fDirection) {
            x += L * s;
            y -= L * c;
        }
    } else {
        x += g * s;
        y += g * c;
        if (fPrint) {
            if (fDirection) {
                y -= L * c;
            } else {
                x += L * s;
                y += L * c;
            }
        }
    }
    l.x = Truncated(x);
    l.y = Truncated(y);
}
