// axctlkit.h: the control kit's list of a document's ActiveX controls. Embedded controls cannot
// run on this platform: a control here is a substitute that keeps its persistent state bytes, its
// private data and its window rectangle, answers the design-mode questions, and has no picture of
// its own (drawing finds "no control" and shows the box's stored image).
#pragma once

#include "platform/win/wintypes.h"

#include <cstddef>
#include <memory>
#include <new>
#include <vector>

class CAXControl {
public:
    std::vector<BYTE> m_state;         // what Save hands its callback
    void* m_pPrivate = nullptr;        // the owner's data (the box's ActiveX attribute)
    WORD m_wPacket = 0;                // the data packet the control was read from or saved to
    BOOL m_fHidden = FALSE;
    LONG m_rc[4] = {};                 // its window: left, top, right, bottom

    // Hands the state to the callback (pUser passed on); the callback's answer.
    using SAVEPROC = LONG (*)(void* pUser, const BYTE* pData, LONG cb);
    LONG Save(SAVEPROC pfn, void* pUser) const { return pfn(pUser, m_state.data(), LONG(m_state.size())); }
    void HideControl() { m_fHidden = TRUE; }
};

// Made with new (std::nothrow) and freed with delete through its virtual (deleting) destructor;
// both go through the process heap, so a test can make the allocation fail.
class CAXControlList {
public:
    explicit CAXControlList(BOOL fDesignMode) : m_fDesignMode(fDesignMode) {}
    virtual ~CAXControlList() = default;

    static void* operator new(size_t cb, const std::nothrow_t&) noexcept;
    static void operator delete(void* p) noexcept;

    // A control from saved state bytes; null when it cannot be made.
    CAXControl* AddControlFromData(const BYTE* pData, size_t cb);
    // The control whose data packet is wPacket; null when none.
    [[nodiscard]] CAXControl* FindByPacket(WORD wPacket) const;
    [[nodiscard]] size_t Count() const { return m_controls.size(); }
    // Moves every control's window by (dx, dy) screen units, as the view under it scrolls.
    void ScrollControls(LONG dx, LONG dy);

    BOOL m_fDesignMode;        // controls are edited, not run

private:
    std::vector<std::unique_ptr<CAXControl>> m_controls;
};
