// fmtservices.cpp: small shared routines: parameter measures as document units, bit sets, the
// line-fit test, the identity matrix, file time freshness and box sizing.
#include "format/fonts/fmtservices.h"

#include "core/token.h"
#include "engine/tokenparam.h"
#include "format/fmtstate.h"
#include "platform/maker/wio/wio.h"

#include <algorithm>

namespace {
constexpr DWORD kFileFreshUnits = 96;   // stamp units a file may be newer than the given time
constexpr int kBitSetWordBits = 16;
}  // namespace

LONG FmtParamToDocUnits(const TOKENPARAM& cell)
{
    switch (cell.dwType) {
    case kTpCentimetres:
    case kTpInches:
    case kTpMillimetres:
    case kTpPoints: return cell.GetMeasureLong();
    case kTpTypeE:
    case kTpTypeW: return cell.GetShort();
    case kTpTypeX: return static_cast<WORD>(cell.GetShort());
    default: return 0;
    }
}

LONG FmtTokenParamToDocUnits(const CQMToken& token, int i)
{
    if (i < 0 || !token.HasParam(static_cast<UINT>(i)))
        return 0;
    return FmtParamToDocUnits(token.Param(static_cast<UINT>(i)));
}

int FmtBitSetTest(const FMTBITSET& set, int n)
{
    if (n < 0 || n >= set.cBits || set.pWords == nullptr)
        return 0;
    return (set.pWords[n / kBitSetWordBits] >> (n % kBitSetWordBits)) & 1;
}

void FmtBitSetCopy(FMTBITSET& dst, const FMTBITSET& src, int at)
{
    if (at < 0 || at >= dst.cBits || dst.pWords == nullptr)
        return;
    const int n = std::min(src.cBits, dst.cBits - at);
    for (int i = 0; i < n; ++i) {
        const int j = at + i;
        const WORD wBit = static_cast<WORD>(1u << (j % kBitSetWordBits));
        if (FmtBitSetTest(src, i) != 0)
            dst.pWords[j / kBitSetWordBits] |= wBit;
        else
            dst.pWords[j / kBitSetWordBits] &= static_cast<WORD>(~wBit);
    }
}

int FmtLineFits(LONG lWidth)
{
    if ((g_fmt.fmtMode & kFmtModeBreakTaken) != 0)
        return 1;
    if (lWidth + static_cast<LONG>(g_fmt.spaceWidth) > static_cast<LONG>(g_fmt.lineLimit))
        return 1;
    g_fmt.fmtMode |= kFmtModeAtRight;
    return 0;
}

void FmtInitIdentityMatrix(CTFMMATRIX* pMatrix)
{
    *pMatrix = CTFMMATRIX{kTfmIdentityFlags, 1.0, 0.0, 0.0, 1.0, 0.0, 0.0};
}

int FmtFileTimeFresh(WFILE* pFile, DWORD dwTime)
{
    if (pFile == nullptr || pFile->fd < 0)
        return 1;
    DWORD dwStamp = 0;
    if (wfiletime(pFile, &dwStamp) != 0)
        return 0;
    return dwStamp <= dwTime || dwStamp - dwTime <= kFileFreshUnits ? 1 : 0;
}

BYTE FmtBoxSize(FMTBOXSIZING& box, const FMTBOXCONTENT& content, BOOL* pfClamped)
{
    const LONG lExtraH = box.lBorderH + box.lMarginH;
    const LONG lExtraV = box.lBorderV + box.lMarginV;
    const LONG lMaxWidth = box.lRightLimit - box.lLeft;
    BOOL fClamped = FALSE;
    // Mode 3 may become 1 or 2 once, after which the loop ends.
    for (int nPass = 0; nPass < 2; ++nPass) {
        switch (box.bMode) {
        case 3:
            if (content.cx > 0)
                box.lWidth = content.cx + lExtraH;
            if (content.cy > 0)
                box.lHeight = content.cy + lExtraV;
            break;
        case 1:
            if (content.cy > 0 && box.fMayScale)
                box.lWidth = static_cast<LONG>(static_cast<long long>(content.cx) * (box.lHeight - lExtraV) /
                                               content.cy) + lExtraH;
            break;
        case 2:
            if (content.cx > 0 && box.fMayScale)
                box.lHeight = static_cast<LONG>(static_cast<long long>(content.cy) * (box.lWidth - lExtraH) /
                                                content.cx) + lExtraV;
            break;
        default:
            break;
        }
        const LONG lOverW = box.lWidth - lMaxWidth;
        const LONG lOverH = box.lHeight - box.lHeightLimit;
        if (lOverW > 0)
            box.lWidth = lMaxWidth;
        if (lOverH > 0)
            box.lHeight = box.lHeightLimit;
        if (lOverW <= 0 && lOverH <= 0)
            break;
        fClamped = TRUE;
        if (box.bMode != 3)
            break;
        // The axis that overflowed less is kept fixed and the other follows the proportions.
        box.bMode = lOverW < lOverH ? 2 : 1;
    }
    if (pfClamped != nullptr)
        *pfClamped = fClamped;
    return box.bMode;
}
