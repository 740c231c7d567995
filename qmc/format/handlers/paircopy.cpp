// paircopy.cpp: the generic copy of a paired code's data into its closing copy.
#include "format/handlers/paircopy.h"

#include "engine/adoption.h"
#include "engine/codes.h"
#include "format/interp/codeview.h"

#include <cstring>
#include <vector>

int FmtPairCopyData(const BYTE* pOpen, UINT cbOpen, BYTE* pFlags, BYTE* pData)
{
    VARCODEVIEW open{};
    if (pOpen == nullptr || !EngVarCodeParse(pOpen, cbOpen, &open))
        return 0;
    FMTCODEVIEW close{};
    if (!FmtDecodeAfter(&close) || !close.fWhole || close.pFlags != pFlags || close.pData != pData)
        return 0;
    if (close.cbData >= open.cbData) {
        if (open.cbData != 0)
            std::memmove(pData, open.pData, open.cbData);
        return 0;
    }
    // The opening code may lie in the text that the growth moves: take its data first.
    const std::vector<BYTE> data(open.pData, open.pData + open.cbData);
    BYTE* pPos = pData;
    if (EngReplaceCodeData(data.data(), &pPos, UINT(data.size()), close.cbData) != 0)
        return 0;
    // The data-size word stands right before the data, in the code's head before the cursor's gap.
    pPos[-2] = BYTE(data.size());
    pPos[-1] = BYTE(data.size() >> 8);
    return 0;
}
