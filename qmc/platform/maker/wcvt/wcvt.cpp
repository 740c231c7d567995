// wcvt.cpp: the code pages set up, one per use.
#include "platform/maker/wcvt/wcvt.h"

#include <map>

namespace {
std::map<int, UINT>& CodepagesInUse()
{
    static std::map<int, UINT> s_map;
    return s_map;
}
}   // namespace

int WcvtSetCodepage(UINT uCodePage, int nUse, DWORD /*dwParams*/)
{
    if (uCodePage == 0)
        return 1;
    CodepagesInUse()[nUse] = uCodePage;
    return 0;
}

UINT WcvtCodepageInUse(int nUse)
{
    const auto it = CodepagesInUse().find(nUse);
    return it == CodepagesInUse().end() ? 0 : it->second;
}

void WcvtReset()
{
    CodepagesInUse().clear();
}
