// linerec.cpp: the formatter's current line record (stand-in until the formatter is built).
#include "format/linerec.h"

namespace {

// SEAM: one record stands for the current line until the formatter keeps a line list.
FMTLINEREC s_line{};

}  // namespace

FMTLINEREC* FmtCurrentLineRecord()
{
    return &s_line;
}
