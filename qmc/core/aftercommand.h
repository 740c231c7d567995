// aftercommand.h: the application's refresh after a command that changed the document or the
// window: the idle requests of the bars, the reveal-codes pane's notice, the blank-document flag
// and the merge's cursor clamp. The engine's EngAfterCommandCodes runs it through its hooks record,
// so that the editing commands and the subsystems below the application reach it.
#pragma once

// After a change of document or window: nothing once an engine exception ended the message loop
// or when the active document window has no record; otherwise raises the idle requests (context
// changed, the application bar's boxes, the menu state and command interface, the property bar,
// the embedded part), sends 0x80E to the active page window in two-page view (the window the
// frame's view record looks at), tells the reveal-codes pane
// (EngNoteCommandForCodes); unless a document window is being destroyed, recomputes the
// blank-document flag (EngDocIsBlank) when the formatter's character count and first position
// count of the line are both 0, else clears it; last, during a merge in a view of kind 7, clamps
// the cursor to the merge mark once (not again from inside that call).
void AppAfterCommandCodes();
