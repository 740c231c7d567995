// outlinecmds.cpp: the commands that insert paragraph-numbering codes.
#include "format/interp/outlinecmds.h"

#include "core/token.h"
#include "engine/codes.h"
#include "engine/reformat.h"
#include "engine/textstore.h"
#include "format/handlers/structstate.h"
#include "format/notices.h"

#include <algorithm>
#include <vector>

namespace {

constexpr WORD kOcmdNotGiven = 0xFFFF;
constexpr BYTE kOcmdNumberSetGroup = 0xD8;
constexpr BYTE kOcmdParagraphNumber = 0x06;

} // namespace

UINT FmtParseLevelNumbers(const WCHAR16* pwz, WORD* pwLevels)
{
    for (UINT k = 0; k < kFmtOutlineLevels; ++k)
        pwLevels[k] = kOcmdNotGiven;
    if (pwz == nullptr || *pwz == 0)
        return 0;
    UINT iLevel = 0;
    bool bDigits = false;
    DWORD dwValue = 0;
    for (const WCHAR16* p = pwz;; ++p) {
        if (*p == '.' || *p == 0) {
            if (bDigits && iLevel < kFmtOutlineLevels)
                pwLevels[iLevel] = WORD(dwValue);
            ++iLevel;
            bDigits = false;
            dwValue = 0;
            if (*p == 0 || iLevel >= kFmtOutlineLevels)
                break;
            continue;
        }
        if (*p >= '0' && *p <= '9') {
            dwValue = std::min<DWORD>(dwValue * 10 + DWORD(*p - '0'), 0xFFFE);
            bDigits = true;
        }
    }
    return iLevel;
}

int OutlineSetParagraphNumber(CQMToken* pToken)
{
    const WCHAR16* pwz = nullptr;
    if (pToken != nullptr && pToken->HasParam(0) && pToken->ParamIsString(0))
        pwz = static_cast<const WCHAR16*>(pToken->ParamPointer(0));
    WORD awLevels[kFmtOutlineLevels];
    (void)FmtParseLevelNumbers(pwz, awLevels);
    UINT iFirst = 0;
    while (iFirst < kFmtOutlineLevels && awLevels[iFirst] == kOcmdNotGiven)
        ++iFirst;
    if (iFirst == kFmtOutlineLevels) {
        (void)EngQueueNoticeCode(kFmtNoticeNoLevels);
        return 0;
    }
    UINT iLast = iFirst;
    for (UINT k = iFirst; k < kFmtOutlineLevels; ++k) {
        if (awLevels[k] != 0 && awLevels[k] != kOcmdNotGiven)
            iLast = k;
    }
    const UINT n = iLast - iFirst + 1;
    std::vector<BYTE> data{BYTE(n), BYTE(iFirst)};
    for (UINT k = iFirst; k <= iLast; ++k) {
        data.push_back(BYTE(awLevels[k]));
        data.push_back(BYTE(awLevels[k] >> 8));
    }
    VARCODEDEF def{kOcmdNumberSetGroup, kOcmdParagraphNumber, 0};
    def.pData = data.data();
    def.cbData = UINT(data.size());
    const std::vector<BYTE> code = EngVarCodeMake(def);
    EngInsertBytes(code.data(), DWORD(code.size()), 0);
    (void)EngMarkDirty(LONG(code.size()));
    (void)EngTextMoveForward(DWORD(code.size()));
    return 0;
}
