// mrucolor.h: CMRUColorItem, the colour entry of a most-recently-used list.
#pragma once

#include "bars/mruseams.h"

inline constexpr int kMRUKindColor = 2;

class CMRUColorItem : public CMRUItem {
public:
    CMRUColorItem() { m_nKind = kMRUKindColor; }
    // Two colour entries are equal when their colours are; never equal to another kind.
    BOOL IsEqual(const CMRUItem& other) const override
    {
        const auto* p = dynamic_cast<const CMRUColorItem*>(&other);
        return p != nullptr && p->m_crColor == m_crColor;
    }
    DWORD m_crColor = 0;   // COLORREF
};
