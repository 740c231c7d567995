// startseams.cpp: recording stand-ins for the file layer's start-up pieces.
#include "files/startseams.h"

#include "engine/seamlog.h"
#include "core/token.h"

// SEAM: the file layer will ask for the template's fields and fill them in; the stand-in records
// the call and does nothing.
int TemplateFill(CQMToken* /*pToken*/)
{
    EngSeamRecord("TemplateFill");
    return 0;
}
