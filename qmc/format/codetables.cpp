// codetables.cpp: the formatter's code tables.
#include "format/codetables.h"

FMTCODETABLES g_fmtCodeTables{};
