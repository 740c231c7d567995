// scripthostseams.cpp: the macro server stand-in.
// SEAM: see scripthostseams.h.
#include "objects/scripthostseams.h"

#include "engine/seamlog.h"

int ObjScriptHostRunEvent(const char* /*pszName1*/, const char* /*pszName2*/, const std::vector<LONG>& args)
{
    EngSeamRecord("ObjScriptHostRunEvent", LONG(args.size()));
    return 0;
}
