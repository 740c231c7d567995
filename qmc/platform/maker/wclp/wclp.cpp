// wclp.cpp: the clipboard formats of the maker's shared-services library.
#include "platform/maker/wclp/wclp.h"

#include "platform/win/clipboard.h"

// The format's registered name, which other programs of the suite use for the same data.
static constexpr char kWclpQm10Doc[] = "Quillmark 10 Document";

UINT WclpCf_qm10doc()
{
    static const UINT s_uFormat = RegisterClipboardFormatA(kWclpQm10Doc);
    return s_uFormat;
}
