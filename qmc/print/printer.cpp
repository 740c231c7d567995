// printer.cpp: the current printer record.
#include "print/printer.h"

// SEAM: a 600 dpi portrait printer until the print layer reads the selected one.
PRNRECORD* PrnCurrentRecord()
{
    static PRNRECORD s_printer{600, 600, 0};
    return &s_printer;
}
