// pararec.h: FMTPARAREC (list 25), the formatter's record of one paragraph.
#pragma once

#include "platform/win/wintypes.h"

// Bits of FMTPARAREC::flags.
inline constexpr DWORD kFmtParaEnded = 0x01;   // a hard line end closed the paragraph

struct FMTPARAREC {
    DWORD flags;            // kFmtPara* bits
};
static_assert(sizeof(FMTPARAREC) == 4);
