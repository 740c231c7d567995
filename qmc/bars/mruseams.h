// mruseams.h: a stand-in for the entries of the bars' most-recently-used lists, until the bars
// are built.
#pragma once

#include "platform/win/wintypes.h"

// SEAM: the bars' lists keep entries of several kinds and compare them by their contents.
class CMRUItem {
public:
    virtual ~CMRUItem() = default;
    // Whether the two entries stand for the same thing; the base compares kinds only.
    virtual BOOL IsEqual(const CMRUItem& other) const { return m_nKind == other.m_nKind; }
    int m_nKind = 0;
};
