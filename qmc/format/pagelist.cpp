// pagelist.cpp: the formatter's page start records (see pagelist.h).
#include "format/pagelist.h"

FMTPAGELIST g_fmtPages{};
