// tblstylechoice.cpp: the chosen table style's record.
#include "tables/tblstylechoice.h"

TBLSTYLECHOICE g_tblStyleChoice{};
