// groupseams.cpp: the stand-in for the box engine's web-code test (see groupseams.h).
#include "boxes/groupseams.h"

#include "engine/seamlog.h"

int BoxTextByteTest(BYTE b)
{
    EngSeamRecord("BoxTextByteTest", b);
    return 0;
}
