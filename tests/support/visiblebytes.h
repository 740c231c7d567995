// visiblebytes.h: the bytes of a text a reader sees: the runs kept for undo and the undo
// brackets taken out, every other code kept whole.
#pragma once

#include "engine/brackets.h"
#include "platform/win/wintypes.h"

#include <algorithm>
#include <vector>

inline std::vector<BYTE> TestVisibleBytes(const std::vector<BYTE>& all)
{
    std::vector<BYTE> v;
    int nHidden = 0;
    for (size_t i = 0; i < all.size();) {
        const BYTE b = all[i];
        if (b == 0xF1 && i + kEngBracketSize <= all.size()) {
            // A deletion bracket: kind 0 opens a run kept for undo, kind 1 closes it.
            if (all[i + 1] == kEngBrOpen)
                ++nHidden;
            else if (all[i + 1] == kEngBrClose)
                --nHidden;
            i += kEngBracketSize;
            continue;
        }
        size_t cb = 1;
        if (b >= 0xD0 && b <= 0xEF && i + 3 < all.size())
            cb = std::max<size_t>(size_t(all[i + 2] | (all[i + 3] << 8)), 1);
        cb = std::min(cb, all.size() - i);
        if (nHidden <= 0)
            v.insert(v.end(), all.begin() + long(i), all.begin() + long(i + cb));
        i += cb;
    }
    return v;
}
