// axctlkit.cpp: the allocation of the control list.
#include "platform/maker/axctlkit/axctlkit.h"

#include "platform/win/heap.h"

// Builds, finds and shifts the substitute controls, which the list owns in the order they were
// added; callers get borrowed pointers that die with it.
void* CAXControlList::operator new(size_t cb, const std::nothrow_t&) noexcept
{
    return HeapAlloc(GetProcessHeap(), 0, cb);
}

void CAXControlList::operator delete(void* p) noexcept
{
    HeapFree(GetProcessHeap(), 0, p);
}

CAXControl* CAXControlList::AddControlFromData(const BYTE* pData, size_t cb)
{
    auto p = std::unique_ptr<CAXControl>(new (std::nothrow) CAXControl);
    if (p == nullptr)
        return nullptr;
    p->m_state.assign(pData, pData + cb);
    // Only the owning pointer moves, so controls handed out earlier keep their addresses when the
    // vector grows.
    m_controls.push_back(std::move(p));
    return m_controls.back().get();
}

CAXControl* CAXControlList::FindByPacket(WORD wPacket) const
{
    // The earliest added wins among duplicates, and 0 matches a control whose packet was never
    // set.
    for (const auto& p : m_controls)
        if (p->m_wPacket == wPacket)
            return p.get();
    return nullptr;
}

void CAXControlList::ScrollControls(LONG dx, LONG dy)
{
    for (const auto& p : m_controls) {
        // Opposite edges shift alike, keeping the size: dx = -10 turns left 20, right 50 into 10
        // and 40.
        p->m_rc[0] += dx;
        p->m_rc[1] += dy;
        p->m_rc[2] += dx;
        p->m_rc[3] += dy;
    }
}
