// celltests.cpp: the checked reads of a token's cells that the parameter validators and the
// subsystems' own checks share: a cell is read only when the token carries it.
#include "core/celltests.h"

#include "core/token.h"

#include <cmath>

BOOL TokValCellValue(const CQMToken& tok, UINT i, LONG* plValue)
{
    if (i >= tok.m_cParams)
        return FALSE;
    const TOKENPARAM& cell = tok.Param(i);
    if (!cell.IsSet()) {
        *plValue = 0;
        return TRUE;
    }
    switch (cell.dwType) {
    case kTpAnsiString:
    case kTpString:
    case kTpMacroString:
    case kTpFileName:
    case kTpPointer:
        // Half of a 64-bit address could fall in any range: a pointer is never a value.
        return FALSE;
    case kTpCentimetres:
    case kTpReal:
    case kTpInches:
    case kTpMillimetres:
    case kTpPoints: {
        const double d = std::trunc(cell.GetDouble());
        if (!std::isfinite(d) || d < -2147483648.0 || d > 2147483647.0)
            return FALSE;
        *plValue = static_cast<LONG>(d);
        return TRUE;
    }
    default:
        *plValue = cell.GetValue();
        return TRUE;
    }
}

BOOL TokValIn(LONG l, std::initializer_list<VALRANGE> ranges)
{
    for (const VALRANGE& r : ranges) {
        if (l >= r.lLow && l <= r.lHigh)
            return TRUE;
    }
    return FALSE;
}

BOOL TokValRequired(const CQMToken& tok, UINT i, std::initializer_list<VALRANGE> ranges)
{
    LONG l = 0;
    return TokValCellValue(tok, i, &l) && TokValIn(l, ranges);
}

BOOL TokValOptional(const CQMToken& tok, UINT i, std::initializer_list<VALRANGE> ranges)
{
    if (!tok.HasParam(i))
        return TRUE;
    return TokValRequired(tok, i, ranges);
}

BOOL TokValInteger(const CQMToken& tok, UINT i, std::initializer_list<VALRANGE> ranges)
{
    if (!tok.HasParam(i) || !tok.IsParamIntType(i))
        return TRUE;
    return TokValIn(tok.ParamValue(i), ranges);
}

// The numeric type letters of a range test: 'B' to 'G', 'I', 'K' to 'M', 'S' to 'U', 'W', 'X'.
static bool ValIsNumericLetter(DWORD dwType)
{
    return (dwType >= 'B' && dwType <= 'G') || dwType == 'I' || (dwType >= 'K' && dwType <= 'M') ||
           (dwType >= 'S' && dwType <= 'U') || dwType == 'W' || dwType == 'X';
}

BOOL TokValInRange(const CQMToken& tok, UINT i, LONG lLow, LONG lHigh)
{
    if (i >= tok.m_cParams || !ValIsNumericLetter(tok.Param(i).dwType))
        return FALSE;
    LONG l = 0;
    return TokValCellValue(tok, i, &l) && l >= lLow && l <= lHigh;
}
