// stylename.cpp: the name of the style in force for the bar's style box (see stylename.h).
#include "bars/stylename.h"

#include "codes/styledlg.h"
#include "platform/win/codepage.h"

std::string EdtCurrentStyleName()
{
    const std::u16string name = StyStyleInEffectName();
    return PlatUtf16ToUtf8(name.data(), name.size());
}
