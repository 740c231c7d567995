// gidevice.cpp: the transform stack of the graphics interface's devices.
#include "platform/maker/vgx/gidevice.h"

#include <cmath>
#include <new>
#include <numbers>

namespace {

// a then b: the transform that applies a first and b to its result.
GITRANSFORM GiCompose(const GITRANSFORM& a, const GITRANSFORM& b)
{
    GITRANSFORM r;
    r.m11 = a.m11 * b.m11 + a.m12 * b.m21;
    r.m12 = a.m11 * b.m12 + a.m12 * b.m22;
    r.m21 = a.m21 * b.m11 + a.m22 * b.m21;
    r.m22 = a.m21 * b.m12 + a.m22 * b.m22;
    r.dx = a.dx * b.m11 + a.dy * b.m21 + b.dx;
    r.dy = a.dx * b.m12 + a.dy * b.m22 + b.dy;
    return r;
}

}  // namespace

void CGIBASE::PushTransform()
{
    m_stack.push_back(m_xf);
    nPushed = static_cast<int>(m_stack.size());
}

BOOL CGIBASE::PopTransform()
{
    if (m_stack.empty())
        return FALSE;
    m_xf = m_stack.back();
    m_stack.pop_back();
    nPushed = static_cast<int>(m_stack.size());
    return TRUE;
}

void CGIBASE::Translate(double dx, double dy)
{
    GITRANSFORM t;
    t.dx = dx;
    t.dy = dy;
    m_xf = GiCompose(t, m_xf);
}

void CGIBASE::Rotate(double dDegrees)
{
    // Quarter turns are exact so that a page turned by 90 degrees stays on whole pixels.
    double c = 0;
    double s = 0;
    const double dTurns = dDegrees / 90.0;
    if (dTurns == std::floor(dTurns)) {
        static constexpr int kCos[4] = {1, 0, -1, 0};
        static constexpr int kSin[4] = {0, 1, 0, -1};
        const int q = ((static_cast<int>(dTurns) % 4) + 4) % 4;
        c = kCos[q];
        s = kSin[q];
    } else {
        const double r = dDegrees * std::numbers::pi / 180.0;
        c = std::cos(r);
        s = std::sin(r);
    }
    // y grows downwards, so a counter-clockwise turn on the page takes (1, 0) to (0, -1).
    GITRANSFORM t;
    t.m11 = c;
    t.m12 = -s;
    t.m21 = s;
    t.m22 = c;
    m_xf = GiCompose(t, m_xf);
}

void CGIBASE::Scale(double sx, double sy)
{
    GITRANSFORM t;
    t.m11 = sx;
    t.m22 = sy;
    m_xf = GiCompose(t, m_xf);
}

POINT CGIBASE::Apply(double x, double y) const
{
    const double dx = x * m_xf.m11 + y * m_xf.m21 + m_xf.dx;
    const double dy = x * m_xf.m12 + y * m_xf.m22 + m_xf.dy;
    return POINT{static_cast<LONG>(std::lround(dx)), static_cast<LONG>(std::lround(dy))};
}

CGIWINDISPLAY* giWinDisplayCreate()
{
    return new (std::nothrow) CGIWINDISPLAY();
}

CGIBASE* giBaseCreate()
{
    return new (std::nothrow) CGIBASE(kGiDisplayDevice);
}

BOOL giBaseSetup(CGIBASE* pBase, LONG lExtentX, LONG lExtentY, LONG lResX, LONG lResY)
{
    if (pBase == nullptr)
        return FALSE;
    pBase->lExtentX = lExtentX;
    pBase->lExtentY = lExtentY;
    pBase->lResX = lResX;
    pBase->lResY = lResY;
    pBase->fSetUp = TRUE;
    return TRUE;
}

void giBasePushState(CGIBASE* pBase)
{
    if (pBase != nullptr)
        pBase->PushTransform();
}

void giBasePopTransform(CGIBASE* pBase)
{
    if (pBase != nullptr)
        (void)pBase->PopTransform();
}

void giBaseDelete(CGIBASE* pBase)
{
    delete pBase;
}
