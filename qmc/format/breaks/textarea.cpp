// textarea.cpp: the text area of the current page after a margin change.
#include "format/breaks/textarea.h"

#include "format/breaks/linemeasure.h"
#include "format/fmtstate.h"

void FmtRecalcTextArea()
{
    WORD wWidth = 0;
    WORD wLeft = 0;
    WORD wRight = 0;
    FmtPageBodyLimits(&wWidth, &wLeft, &wRight);
    g_fmt.pageBodyLeft = wLeft;
    g_fmt.pageBodyRight = wRight;
}
