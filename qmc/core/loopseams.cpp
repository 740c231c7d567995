// loopseams.cpp: recording stand-ins for the application-core routines the message loop calls.
#include "core/loopseams.h"

#include "engine/seamlog.h"


APPLOOPSEAMS g_appLoopSeams{};

// SEAM: records the count; the view will send the characters as one KeyType command.
int VwFlushTypedChars()
{
    const int n = g_appLoopSeams.cTypedChars;
    EngSeamRecord("VwFlushTypedChars", n);
    g_appLoopSeams.cTypedChars = 0;
    return n;
}

// SEAM: records the call; the context's commands will be refreshed.
void AppContextChanged()
{
    EngSeamRecord("AppContextChanged");
}

// SEAM: records the call; the document window will be redrawn for its page view.
void AppRefreshDocWindow()
{
    EngSeamRecord("AppRefreshDocWindow");
}

// SEAM: records the call; the caret or the selection handles will be put back.
void AppAfterCommandCaret()
{
    EngSeamRecord("AppAfterCommandCaret");
}

// SEAM: records the call; the backup folder will be searched and its files offered.
void AppRecoverBackups()
{
    EngSeamRecord("AppRecoverBackups");
}

// SEAM: records the hook code; the settings layer will run the user function that the
// document's template associates with the event.
void AppRunEventUserFunction(int nHook)
{
    EngSeamRecord("AppRunEventUserFunction", nHook);
}
