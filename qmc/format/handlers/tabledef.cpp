// tabledef.cpp: the table definition's saved-area length and line geometry.
#include "format/handlers/tabledef.h"

#include "format/breaks/tablerows.h"
#include "format/breaks/tblstate.h"
#include "format/fmtstate.h"

namespace {

constexpr UINT kTdBytesPerColumn = 19;
constexpr UINT kTdFixedBytes = 45;
constexpr int kTdDeleteNested = 2;       // the interpreter deletes the code with its contents

BYTE* TdPutWord(BYTE* p, WORD w)
{
    p[0] = BYTE(w);
    p[1] = BYTE(w >> 8);
    return p + 2;
}

}  // namespace

WORD FmtTableDefSavedSize(UINT cColumns)
{
    if (cColumns > kFmtTableMaxColumns)
        return 0;
    return WORD(cColumns * kTdBytesPerColumn + kTdFixedBytes);
}

BYTE* FmtSaveLineGeometry(BYTE* p)
{
    const FMTSTATE& f = g_fmt;
    p = TdPutWord(p, f.wParaLeft);
    p = TdPutWord(p, f.wParaRight);
    p = TdPutWord(p, f.wLimitLeft);
    return TdPutWord(p, f.wLimitRight);
}

int FmtApplyTableColumns(int /*replay*/, BYTE* /*pFlags*/, BYTE* /*pData*/)
{
    if (g_fmt.cTableColumns <= 0)
        return kTdDeleteNested;
    if (DSPTABLE* pTable = FmtCurrentTable(); pTable != nullptr)
        pTable->tableLeft = FmtTableOffset(g_fmtTbl.tableAlign, g_fmtTbl.tablePos);
    return 0;
}
