// promptseams.cpp: stand-in for the bars' prompt completion.
#include "bars/promptseams.h"

// SEAM: the bars' menus will add their state to the text; the text stays as it is.
void BarMenuPromptStep(UINT /*uId*/, char* /*pszText*/, int /*cchText*/) {}
