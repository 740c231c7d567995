// mrgstate.cpp: stand-in of the merge state word.
#include "merge/mrgstate.h"

// SEAM: the merge engine will keep its session state here.
WORD g_wMrgState = 0;
