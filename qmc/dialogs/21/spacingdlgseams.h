// spacingdlgseams.h: the word and letter spacing dialog as its launcher runs it, until the
// format dialogs' spacing page lands.
#pragma once

#include "dialogs/21/formatdlgseams.h"

// SEAM: the word and letter spacing dialog (template 240), run by WordLetterspaceDlg; the full
// dialog sets word and letter spacing, the justification limits, leading and kerning, and sends
// its commands on OK. Records and answers as the format dialogs' stand-ins do.
class CWordLetterSpacingNewDlg : public CFormatDlgSeam {
public:
    explicit CWordLetterSpacingNewDlg(UINT nCommand) : CFormatDlgSeam("CWordLetterSpacingNewDlg", 240, nCommand) {}
};
