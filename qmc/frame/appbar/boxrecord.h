// boxrecord.h: the stored form of one configured box, the "Box n" value of "Application Bar":
// kind, text flag and user width, 32 bits little-endian each. The settings reader and the
// writer both go through these two routines.
#pragma once

#include "frame/appbar/boxsetting.h"
#include "platform/win/wintypes.h"

inline constexpr DWORD kStatusBoxRecordBytes = 12;

inline void FrmBoxSettingToRecord(const STATUSBOXSETTING& box, BYTE* pRecord)
{
    const LONG al[3] = {box.nKind, box.fText, box.cxFixed};
    for (int n = 0; n < 3; ++n) {
        const auto dw = static_cast<DWORD>(al[n]);
        for (int b = 0; b < 4; ++b)
            pRecord[n * 4 + b] = static_cast<BYTE>(dw >> (8 * b));
    }
}

inline STATUSBOXSETTING FrmBoxSettingFromRecord(const BYTE* pRecord)
{
    LONG al[3]{};
    for (int n = 0; n < 3; ++n) {
        DWORD dw = 0;
        for (int b = 0; b < 4; ++b)
            dw |= static_cast<DWORD>(pRecord[n * 4 + b]) << (8 * b);
        al[n] = static_cast<LONG>(dw);
    }
    return STATUSBOXSETTING{al[0], al[1], al[2]};
}
