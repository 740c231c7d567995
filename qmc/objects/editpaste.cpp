// editpaste.cpp: EditPaste, the Edit menu's Paste: the program's own clip is pasted through the
// engine's Paste.
#include "cmdnumbers.h"
#include "commands/cmdframe.h"
#include "core/placeholders.h"
#include "core/token.h"
#include "display/wndservices.h"
#include "merge/seams.h"

int EditPaste(CQMToken* pToken)
{
    // A paste in a named format (parameters ClipboardFormat and FormatId) and a paste of another
    // program's data need the object layer's paste-format list over the system clipboard.
    // FIXME: the format list, ObjPasteFormat's conversions and ObjPasteDataObject; until then such
    // a paste fails and changes nothing.
    if (pToken != nullptr && pToken->HasParam(0))
        return kTokFailed;
    if (!MrgClipboardHasObject(nullptr))
        return kTokFailed;
    CmdBeginWaitCursor();
    // The program's own clip is native document data: the engine pastes it as it stands, with no
    // conversion and no format to choose.
    CQMToken paste(kCmdPaste);
    const int nResult = paste.Send();
    // The dispatcher brings the bars up to date at idle time, as after any menu command.
    CmdRefreshAfterChange();
    CmdEndWaitCursor();
    return nResult;
}
