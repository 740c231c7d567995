// gidevice.cpp: the graphics interface's devices: their handles, hook table, association,
// flag word and the transform stack.
#include "platform/maker/vgx/gidevice.h"

#include <cmath>
#include <mutex>
#include <new>
#include <numbers>
#include <unordered_set>

namespace {

// The live devices, so that a handle of a device that is gone resolves to nothing.
std::mutex& GiLiveLock()
{
    // A static inside the function is made on first use, so a device constructed during another
    // file's static initialisation still finds the lock ready.
    static std::mutex s_lock;
    return s_lock;
}
std::unordered_set<const CGIBASE*>& GiLive()
{
    static std::unordered_set<const CGIBASE*> s_live;
    return s_live;
}

// a then b: the transform that applies a first and b to its result.
GITRANSFORM GiCompose(const GITRANSFORM& a, const GITRANSFORM& b)
{
    // Points are row vectors, so a's offset passes through b's matrix: a move by (10, 0) followed
    // by a scale of 2 gives dx = 10 * 2 + 0 = 20.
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

CGIBASE::CGIBASE(int nDisplayKind) : m_nDisplayKind(nDisplayKind)
{
    const std::lock_guard<std::mutex> lock(GiLiveLock());
    GiLive().insert(this);
}

CGIBASE::~CGIBASE()
{
    // The owner data is freed before the lock is taken: the mutex is not recursive, and the free
    // function may itself look up a handle.
    SetOwnerData(nullptr, nullptr);
    const std::lock_guard<std::mutex> lock(GiLiveLock());
    GiLive().erase(this);
}

GIHANDLE CGIBASE::Handle() const
{
    return reinterpret_cast<GIHANDLE>(const_cast<CGIBASE*>(this));
}

// The handle is only compared with the live addresses, not dereferenced, so a stale one can be
// passed. The lock ends with the call, so the caller must see to it that the device is not deleted
// while the pointer is in use.
CGIBASE* giQueryClassPtr(GIHANDLE hDevice)
{
    auto* pDevice = reinterpret_cast<CGIBASE*>(hDevice);
    const std::lock_guard<std::mutex> lock(GiLiveLock());
    return GiLive().count(pDevice) != 0 ? pDevice : nullptr;
}

int CGIBASE::_InFuncsSet(const int* pIds, const GIINFUNC* pFuncs, int cFuncs)
{
    if (cFuncs < 0 || (cFuncs > 0 && (pIds == nullptr || pFuncs == nullptr)))
        return kGiErrArgument;
    // Every identifier is checked before any hook is installed, so a bad table changes nothing.
    for (int i = 0; i < cFuncs; ++i) {
        if (pIds[i] < kGiInputFirst || pIds[i] > kGiInputLast)
            return kGiErrArgument;
    }
    // With a repeated identifier the last entry wins; a null entry is stored too, and InFuncQuery
    // then answers null for it.
    for (int i = 0; i < cFuncs; ++i)
        m_aInFuncs[pIds[i]] = pFuncs[i];
    return kGiOk;
}

GIINFUNC CGIBASE::InFuncQuery(int nId) const
{
    if (nId < kGiInputFirst || nId > kGiInputLast)
        return nullptr;
    return m_aInFuncs[nId];
}

// The extent tested is m_sizeMax, not the lExtentX and lExtentY that giBaseSetup writes. MaxSet
// accepts an extent of 0, but association refuses it.
int CGIBASE::_PSAssociate()
{
    // A device draws in pixels of a known size: without an extent and a resolution nothing it
    // is handed could be placed.
    if (m_sizeMax.cx <= 0 || m_sizeMax.cy <= 0 || lResX <= 0 || lResY <= 0)
        return kGiErrArgument;
    m_fAssociated = true;
    return kGiOk;
}

int CGIBASE::MaxSet(LONG cx, LONG cy)
{
    if (cx < 0 || cy < 0)
        return kGiErrArgument;
    SetMaxExtent(cx, cy);
    lExtentX = cx;
    lExtentY = cy;
    return kGiOk;
}

int CGIBASE::DpiSet(LONG lDpiX, LONG lDpiY)
{
    if (lDpiX <= 0 || lDpiY <= 0)
        return kGiErrArgument;
    lResX = lDpiX;
    lResY = lDpiY;
    return kGiOk;
}

// On failure neither output is written; both pointers must be valid.
int CGIBASE::DpiQuery(LONG* plDpiX, LONG* plDpiY) const
{
    if (lResX <= 0 || lResY <= 0)
        return kGiErrArgument;
    *plDpiX = lResX;
    *plDpiY = lResY;
    return kGiOk;
}

int CGIBASE::DisplayChange(LONG lDpiX, LONG lDpiY, LONG cx, LONG cy)
{
    // All four values are checked first, so a bad extent cannot leave the new resolution set
    // beside the old size.
    if (lDpiX <= 0 || lDpiY <= 0 || cx < 0 || cy < 0)
        return kGiErrArgument;
    (void)DpiSet(lDpiX, lDpiY);
    return MaxSet(cx, cy);
}

int CGIBASE::TfmQuery(CTFMMATRIX* pMatrix) const
{
    if (pMatrix == nullptr)
        return kGiErrArgument;
    // The comparisons are exact and each flag looks only at its own pair. After a quarter turn
    // from the identity the diagonal is 0, so kTfmUnitScale and kTfmNoShear are both absent and
    // only kTfmNoTranslate is set.
    DWORD dwFlags = 0;
    if (m_xf.dx == 0 && m_xf.dy == 0)
        dwFlags |= kTfmNoTranslate;
    if (m_xf.m11 == 1 && m_xf.m22 == 1)
        dwFlags |= kTfmUnitScale;
    if (m_xf.m12 == 0 && m_xf.m21 == 0)
        dwFlags |= kTfmNoShear;
    *pMatrix = CTFMMATRIX{dwFlags, m_xf.m11, m_xf.m12, m_xf.m21, m_xf.m22, m_xf.dx, m_xf.dy};
    return kGiOk;
}

// The data held before is released first, through the function it was given with; without a
// function it is just dropped and stays the caller's to free. Two nulls clear the slot, as the
// destructor does.
void CGIBASE::SetOwnerData(void* pData, void (*pfnFree)(void*))
{
    if (m_pOwnerData != nullptr && m_pfnFreeOwnerData != nullptr)
        m_pfnFreeOwnerData(m_pOwnerData);
    m_pOwnerData = pData;
    m_pfnFreeOwnerData = pfnFree;
}

int CGIBASE::ApplyTransform(const GITRANSFORM& t, BYTE bOrder)
{
    if (bOrder > 1)
        return kGiErrArgument;
    // Order 0 applies t to the drawing coordinates before the current transform; order 1 applies
    // it to the current transform's result.
    m_xf = bOrder == 0 ? GiCompose(t, m_xf) : GiCompose(m_xf, t);
    return kGiOk;
}

// The current transform stays in force after the push; only a copy is saved. nPushed mirrors the
// stack depth and has to be updated with it.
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

// The move is applied before the current transform, so it is measured in the current units: after
// Scale(2, 2), Translate(10, 0) shifts the output by 20.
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
        // The remainder of a negative number is negative in C++, so 4 is added before the second
        // one: -90 degrees gives -1, then 3, hence c = 0 and s = -1; 450 degrees gives 5, then 1.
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

// Rounding happens only here, to the nearest whole number with halves away from zero: 2.5 becomes
// 3 and -2.5 becomes -3.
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

// The values are stored as given, without the range checks of MaxSet and DpiSet.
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

// A pop without a matching push leaves the transform as it is, and the caller is not told.
void giBasePopTransform(CGIBASE* pBase)
{
    if (pBase != nullptr)
        (void)pBase->PopTransform();
}

// Deleting null does nothing. Otherwise the destructor frees the owner data and takes the device
// off the live list, after which giQueryClassPtr answers null for its handle.
void giBaseDelete(CGIBASE* pBase)
{
    delete pBase;
}
