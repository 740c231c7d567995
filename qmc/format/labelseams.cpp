// labelseams.cpp: the stand-in for the formatter's labels state.
#include "format/labelseams.h"

#include "engine/seamlog.h"
#include "platform/maker/wds/wds.h"

// Decodes a labels code's bytes into a local state, then replaces the shared one in a single
// assignment, so a rejected call leaves the previous labels in force.
FMTLABELSTATE g_fmtLabels;

// SEAM: see labelseams.h.
int FmtLabelsCode(int /*fReplay*/, BYTE /*bFlags*/, const BYTE* pData, UINT cbData)
{
    EngSeamRecord("FmtLabelsCode");
    if (pData == nullptr || cbData < kFmtLabelsCodeData)
        return 0;
    // Zeroing ends the name even when all 36 characters are used, since the loop never writes
    // element 36.
    FMTLABELSTATE s{};
    s.labelSheetWidth = WdsGetU16(pData);
    s.labelSheetHeight = WdsGetU16(pData + 2);
    s.labelCols = pData[4];
    s.labelRows = pData[5];
    for (UINT k = 0; k < 10; ++k)
        s.awMeasures[k] = WdsGetU16(pData + 6 + 2 * k);
    // The last character is read from bytes 96 and 97, within the 100 checked above.
    for (UINT k = 0; k < 36; ++k) {
        s.labelSheetName[k] = WCHAR16(WdsGetU16(pData + 26 + 2 * k));
        if (s.labelSheetName[k] == 0)
            break;
    }
    g_fmtLabels = s;
    return 0;
}
