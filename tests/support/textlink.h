// textlink.h: a text link made by the program's own command over the text between two offsets,
// to a bookmark of another document, and the document's links made active, as the tests that
// follow or delete a link need them.
#pragma once

#include "cmdnumbers.h"
#include "commands/selection.h"
#include "core/token.h"
#include "engine/textstore.h"

#include <string>

// Selects from dwFrom to dwTo and sends HypertextCreate for a link to the bookmark "Intro" of
// "/docs/guide.qmd"; the command's answer.
inline int TestCreateTextLink(DWORD dwFrom, DWORD dwTo)
{
    EngTextMoveRawTo(dwFrom);
    if (EdtSelectOn(0, 1, 0, 0) != 0)
        return -1;
    EngTextMoveRawTo(dwTo);
    CQMToken create(kCmdHypertextCreate);
    if (create.SetParamCount(3) == 0)
        return -1;
    (void)create.SetParamInteger(0, 0);
    (void)create.SetParamAnsiString(1, "/docs/guide.qmd");
    const std::u16string strBookmark = u"Intro";
    (void)create.SetParamString(2, reinterpret_cast<LPCWSTR16>(strBookmark.c_str()));
    return create.Send();
}

// Makes the document's links active (Hypertext with State 1): a click follows them and the page's
// hit test finds them. The command's answer.
inline int TestActivateLinks()
{
    CQMToken active(kCmdHypertext);
    (void)active.SetParamCount(1);
    (void)active.SetParamInteger(0, 1);
    return active.Send();
}
