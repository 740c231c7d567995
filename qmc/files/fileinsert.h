// fileinsert.h: inserting a file into the current document at the cursor, or, into a blank
// document, taking the file as an open into that window does.
#pragma once

#include "platform/win/wintypes.h"

class CQMToken;

// Messages and packets of the insert.
enum : UINT {
    kFilMsgAskInsert = 3979,            // asked before a file goes into a document that is not blank
};
inline constexpr UINT kFilAskInsertStyle = 0x2024;   // yes and no, a question, task-modal
inline constexpr BYTE kFilMacroPacket = 83;          // a native file holding it is a macro's

// The token's parameters.
enum : UINT {
    kFilInsertParamFile = 0,            // a file-name record or a text
    kFilInsertParamAutoDetect = 1,      // 1: take the detected format without asking
    kFilInsertParamIntoDoc = 2,         // 0: ask before inserting into a document that is not blank
};

// The insert. Parameter 0 names the file; 1 (AutoDetect) 1 forces the detected format
// (0xFFFF), so no conversion question is asked; 2 (InsertIntoDoc) 0 asks message 3979 before the
// file goes into a document that is not blank. A blank document takes the file as its own: a
// template open in the template stores is selected instead (TemplateSelect), a native file of a
// macro is refused. The load is the retrieve command 0x00EE in insert mode; the recent lists
// gain the file; "File retrieve" is logged; the document's read-only bit is the same afterwards
// as before. 0 inserted, selected, declined or refused; -95 without a file; -96 without a current
// document, or when the file could not be resolved or loaded; -97 when its open was cancelled.
int FilInsertDocument(CQMToken* pToken);
// FileInsert (0x828D): FilInsertDocument, with the file layer's quiet flag raised for its run
// while a macro plays.
int FileInsert(CQMToken* pToken);
