// blankquery.cpp: the blank-document query.
#include "display/screen/blankquery.h"

#include "display/screen/viewcmds.h"

// Notes a blank-document query in a flag byte, which stays set unless the document is asked about
// and blank.
BYTE g_bFmtBlankQuery = 0;

int FmtQueryBlankDocument(UINT uMode)
{
    g_bFmtBlankQuery |= 0x01;
    if ((uMode & kFmtBlankQuerySkip) != 0)
        return 0;
    const int nBlank = DspIsDocumentBlank() ? 1 : 0;
    if (nBlank != 0)
        g_bFmtBlankQuery = 0;
    return nBlank;
}
