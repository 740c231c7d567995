// brokerref.h: CSysBrokerRef, a reference to an item of the object broker resolved from a name.
#pragma once

#include "platform/win/wintypes.h"

// SEAM: the object-broker client resolves the name to a namespace item and holds its
// interfaces; until it is built no name resolves, so GetItem answers null and callers take
// their plain-path fallback.
class CSysBrokerRef {
public:
    CSysBrokerRef(LPCWSTR pwszName, void* pOwner);
    CSysBrokerRef(LPCSTR pszName, void* pOwner);
    CSysBrokerRef(const CSysBrokerRef&) = delete;
    CSysBrokerRef& operator=(const CSysBrokerRef&) = delete;

    // The resolved item, or null when the name did not resolve.
    void* GetItem() const { return m_pItem; }

private:
    void* m_pItem = nullptr;
};
