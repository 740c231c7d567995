// axctlkit.h: the control kit's list of a document's ActiveX controls.
#pragma once

#include "platform/win/wintypes.h"

#include <cstddef>
#include <new>

// SEAM: the list holds only its design-mode flag until embedded controls are built. Made with
// new (std::nothrow) and freed with delete through its virtual (deleting) destructor; both go
// through the process heap, so a test can make the allocation fail.
class CAXControlList {
public:
    explicit CAXControlList(BOOL fDesignMode) : m_fDesignMode(fDesignMode) {}
    virtual ~CAXControlList() = default;

    static void* operator new(size_t cb, const std::nothrow_t&) noexcept;
    static void operator delete(void* p) noexcept;

    BOOL m_fDesignMode;        // controls are edited, not run
};
