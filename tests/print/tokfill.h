// tokfill.h: fillers that give a test's command token one parameter of a kind, for tables of
// commands and their parameters.
#pragma once

#include "core/token.h"

#include <functional>

namespace prntest {

using FILL = std::function<void(CQMToken&)>;

inline FILL Int(LONG l)
{
    return [l](CQMToken& t) {
        (void)t.SetParamCount(1);
        (void)t.SetParamInteger(0, l);
    };
}
inline FILL U16(LONG l)
{
    return [l](CQMToken& t) {
        (void)t.SetParamCount(1);
        (void)t.SetParamU16(0, l);
    };
}
inline FILL Ansi(const char* psz)
{
    return [psz](CQMToken& t) {
        (void)t.SetParamCount(1);
        (void)t.SetParamAnsiString(0, psz);
    };
}
inline FILL Wide(const char16_t* pwz)
{
    return [pwz](CQMToken& t) {
        (void)t.SetParamCount(1);
        (void)t.SetParamString(0, reinterpret_cast<LPCWSTR16>(pwz));
    };
}

}  // namespace prntest
