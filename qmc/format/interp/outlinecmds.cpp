// outlinecmds.cpp: the commands that insert paragraph-numbering codes.
#include "format/interp/outlinecmds.h"

#include "core/token.h"
#include "engine/codes.h"
#include "engine/namedpackets.h"
#include "engine/outlinenumbers.h"
#include "engine/outlineselseams.h"
#include "engine/tokenparam.h"
#include "engine/reformat.h"
#include "engine/textstore.h"
#include "format/fmtstate.h"
#include "format/handlers/structstate.h"
#include "engine/notices.h"

#include <algorithm>
#include <iterator>
#include <vector>

namespace {

// Turns two commands into numbering codes in the text at the cursor. One parses a dotted list of
// level numbers and inserts a number-set code with them; the other resolves a style name or number
// to a packet and inserts its outline definition. Both return 0 in every case and report bad input
// through queued notices.
constexpr WORD kOcmdNotGiven = 0xFFFF;
constexpr BYTE kOcmdNumberSetGroup = 0xD8;
constexpr BYTE kOcmdParagraphNumber = 0x06;

} // namespace

// Each period closes a level, so "2..5" gives 2, not given, 5 and returns 3. Characters other than
// digits and periods are skipped without ending a number.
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
            // The limit is one below the not-given mark, so a typed number can never be mistaken
            // for it: 70000 becomes 65534. Applying it at each digit also keeps the sum from
            // overflowing.
            dwValue = std::min<DWORD>(dwValue * 10 + DWORD(*p - '0'), 0xFFFE);
            bDigits = true;
        }
    }
    return iLevel;
}

int OutlineSetParagraphNumber(CQMToken* pToken)
{
    const WCHAR16* pwz = nullptr;
    // Anything but a string leaves the pointer null, which parses as no levels and ends in the
    // notice below.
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
    // Trailing zeros and missing levels are dropped, so "1.2.0" sends two numbers. A lone "0"
    // still sends one, because the range starts at iFirst.
    UINT iLast = iFirst;
    for (UINT k = iFirst; k < kFmtOutlineLevels; ++k) {
        if (awLevels[k] != 0 && awLevels[k] != kOcmdNotGiven)
            iLast = k;
    }
    const UINT n = iLast - iFirst + 1;
    // The layout is the one FmtApplyNumberSetCode reads: count, first level, then one word per
    // level, low byte first. "2.1" becomes 2, 0, 2, 0, 1, 0.
    std::vector<BYTE> data{BYTE(n), BYTE(iFirst)};
    for (UINT k = iFirst; k <= iLast; ++k) {
        data.push_back(BYTE(awLevels[k]));
        data.push_back(BYTE(awLevels[k] >> 8));
    }
    VARCODEDEF def{kOcmdNumberSetGroup, kOcmdParagraphNumber, 0};
    // def only points at the bytes, so data must outlive the EngVarCodeMake call.
    def.pData = data.data();
    def.cbData = UINT(data.size());
    const std::vector<BYTE> code = EngVarCodeMake(def);
    EngInsertBytes(code.data(), DWORD(code.size()), 0);
    (void)EngMarkDirty(LONG(code.size()));
    (void)EngTextMoveForward(DWORD(code.size()));
    return 0;
}

int OutlineStyleSelect(CQMToken* pToken)
{
    if (pToken == nullptr || pToken->HasParam(0) == FALSE)
        return 0;
    const bool bText = pToken->ParamIsString(0) != FALSE;
    WCHAR16 awzName[kPfxNameBuffer + 1] = {};
    EngParamName(*pToken, 0, awzName, UINT(std::size(awzName)));
    WORD wId = 0;
    BYTE bKind = 0;
    int iLookup = PfxFontGetOrAdd(awzName, &wId, &bKind);
    int iLibrary = 0;
    if (iLookup != 0) {
        // The library is tried only after the first lookup fails, and the lookup is then repeated,
        // since its result alone decides success.
        iLibrary = PfxStyleFromLibrary(awzName);
        if (bText) {
            iLookup = PfxFontGetOrAdd(awzName, &wId, &bKind);
        } else {
            // A style given by number is looked up by its packed system name.
            WCHAR16 awzPacked[4] = {};
            LPWSTR16 pwzPacked = awzPacked;
            pToken->Param(0).StringOrChar(&pwzPacked);
            if (pwzPacked != nullptr)
                iLookup = PfxFontGetOrAdd(pwzPacked, &wId, &bKind);
        }
    }
    // A lookup that succeeds with id 0 also counts as no style.
    if (iLookup != 0 || wId == 0) {
        (void)EngQueueNoticeCode(WORD(iLookup != 0 ? iLookup : kPfxErrNoStyle));
        if (bText && iLibrary != 0)
            (void)EngQueueNoticeCode(kPfxErrNoStyle);
        return 0;
    }
    const bool bPlain = pToken->HasParam(1) != FALSE && pToken->ParamValue(1) != 0;
    // The formatter passes the new code at once, so that the commands that follow in the same
    // sequence (a paragraph number) find its outline in force.
    if (EngInsertOutlineDefinition(wId, bPlain ? 0 : 1) == 0)
        (void)FmtRefreshAtCursor(0);
    return 0;
}
