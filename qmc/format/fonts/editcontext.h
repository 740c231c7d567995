// editcontext.h: which kind of text the caret is in, for the context bar, the context notice and
// the state words of the command tables.
#pragma once

#include "platform/win/wintypes.h"

// The answer when no rule decides.
inline constexpr WORD kFmtContextUndecided = 0xFFFF;

// The context number (0 to 47) of the caret's place, from the sub-document being edited, drop-
// capital editing, a web document, graphic editing, tables, list paragraphs, the selection and
// the view mode (0 main text, 1 a box's content, 2 a table, 4 headers, 5 footers, 6 footnotes,
// 7 endnotes, 8 an outline paragraph, 9 watermarks, 10 comments, 12 selected text, 19 a web
// document's text, ...); the context bar, the menus, the keyboards and the assistant take it as
// it stands; *pwCode gets the code word of the structure that owns the context (group in the low
// byte, subgroup in the high byte; 0 when none). In an SGML document (not while a block moves,
// its text hook is off, the view keeps code changes from the tree, or outline editing runs) the
// second number of each pair is taken. Sets or clears bit 0x01 of the engine's context flag
// byte for a list paragraph.
WORD FmtGetEditContext(WORD* pwCode);
