// celltext.h: the text of a 'Q' cell as a string a test can compare.
#pragma once

#include "engine/tokenparam.h"

#include <string>

inline std::u16string CellText(const TOKENPARAM& cell)
{
    std::u16string s;
    for (const auto* p = static_cast<const WCHAR16*>(cell.GetPointer()); p != nullptr && *p != 0; ++p)
        s += char16_t(*p);
    return s;
}
