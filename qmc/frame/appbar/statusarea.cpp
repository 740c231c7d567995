// statusarea.cpp: the status-box area of the application bar.
#include "frame/appbar/statusarea.h"

int STATUSAREA::RefreshAll(BOOL /*fPaint*/)
{
    return 0;
}
