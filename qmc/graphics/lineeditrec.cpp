// lineeditrec.cpp: the line-editing state of the document window.
#include "graphics/lineeditrec.h"

LINEEDITSTATE g_lineEdit{};
