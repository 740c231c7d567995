// printerseams.cpp: the stand-in for reformatting a document against the printer.
#include "format/printerseams.h"

#include "engine/seamlog.h"

// SEAM: see printerseams.h.
void FmtReformatForPrinter()
{
    EngSeamRecord("FmtReformatForPrinter");
}
