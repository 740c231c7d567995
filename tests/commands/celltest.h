// celltest.h: what the numbering, counter and substructure tests share: a token's cells from a
// list of letters and values, and the engine notices a command queued.
#pragma once

#include "core/token.h"
#include "engine/notices.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// One cell: 'i' integer, 'e' enumeration byte, 'm' measure in 1/1200 inch, 'x' 16-bit measure,
// 'u' 16-bit value, 'j' real (16.16 fixed point), 's' text, '-' unset.
struct TCELL {
    char cKind;
    LONG lValue = 0;
    std::u16string text = {};
};

inline void FillTokenCells(CQMToken& tok, const std::vector<TCELL>& cells)
{
    if (cells.empty())
        return;
    ASSERT_TRUE(tok.SetParamCount(UINT(cells.size())));
    for (UINT i = 0; i < cells.size(); ++i) {
        const TCELL& c = cells[i];
        switch (c.cKind) {
        case 'i': tok.SetParamInteger(i, c.lValue); break;
        case 'e': tok.SetParamEnum(i, c.lValue); break;
        case 'm': tok.SetParamMeasure(i, c.lValue); break;
        case 'j': tok.SetParamReal(i, c.lValue); break;
        case 'x': tok.SetParamTypeX(i, c.lValue); break;
        case 'u': tok.SetParamU16(i, c.lValue); break;
        case 's': tok.SetParamString(i, reinterpret_cast<LPCWSTR16>(c.text.c_str())); break;
        default: break;
        }
    }
}

// The notices queued and not yet taken, oldest first; the list is emptied.
inline std::vector<WORD> TakeNotices()
{
    std::vector<WORD> v;
    WORD w = 0;
    BYTE ab[4];
    while (EngPopNotice(&w, ab, sizeof ab, TRUE) != 0)
        v.insert(v.begin(), w);
    return v;
}
