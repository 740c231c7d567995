// tbllayout.cpp: the layout record of the table being formatted (see tbllayout.h).
#include "tables/tbllayout.h"

TBLLAYOUT g_tblLayout{};
