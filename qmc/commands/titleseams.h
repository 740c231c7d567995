// titleseams.h: the window title's mode suffix that the comment commands add and remove, until
// the editing layer's title routines land.
#pragma once

#include "platform/win/wintypes.h"

// SEAM: adds the text uString of the language library to the current document window's title
// suffix (one pair of brackets, texts separated by " - ") and, with fSet, sets the title when it
// changed. The stand-in records the text number and answers 1.
int CmdSetTitleSuffix(UINT uString, BOOL fSet);
// SEAM: removes the text uString from the current document window's title suffix, tidying the
// separators, and with fApply sets the new title. The stand-in records the text number.
void EdtTitleUpdateMode(UINT uString, BOOL fApply);
