// compare.cpp: the sender that starts a document compare from a file name.
#include "reference/compare.h"

#include "cmdnumbers.h"
#include "core/token.h"
#include "platform/maker/wio/wio.h"

int CmpStartCompare(LPCSTR pszText)
{
    // The record only points at the text: the token copies the name into its own cell.
    QMFNAME name{kQmfnAnsi, const_cast<LPSTR>(pszText), nullptr};
    CQMToken token(kCmdDocumentCompare);
    token.SetParamCount(2);
    token.SetParamFileName(0, &name, 0);
    token.SetParamInteger(1, 1);
    token.Send();
    return token.m_lResult;
}
