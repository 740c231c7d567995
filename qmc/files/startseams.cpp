// startseams.cpp: recording stand-ins for the file layer's start-up pieces.
#include "files/startseams.h"

#include "engine/seamlog.h"

// SEAM: records the event; the file layer will append it to the activity log's file.
void FilLogActivity(LPCSTR /*pszEvent*/, LPCSTR /*pszText*/)
{
    EngSeamRecord("FilLogActivity");
}
