// paperseams.cpp: the stand-in for the paper metrics of a form (see paperseams.h).
#include "print/paperseams.h"

#include "engine/seamlog.h"
#include "print/printer.h"

void PrnPaperMetrics(LPCSTR /*pszForm*/, WORD awMetrics[8])
{
    EngSeamRecord("PrnPaperMetrics");
    const PRNRECORD* p = PrnCurrentRecord();
    const WORD aw[8] = {p->wMarginLeft, p->wMarginRight, p->wMarginTop,  p->wMarginBottom,
                        p->wMarginTop,  p->wMarginBottom, p->wMarginRight, p->wMarginLeft};
    for (int i = 0; i < 8; ++i)
        awMetrics[i] = aw[i];
}
