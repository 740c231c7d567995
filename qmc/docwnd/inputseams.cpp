// inputseams.cpp: what the document window reads of the modal state that later work keeps.
#include "docwnd/inputseams.h"

VWINPUTSEAMS g_vwInputSeams{};
