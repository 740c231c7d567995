// seams.cpp: stand-ins for the styles editor's state whose own work is not built yet.
// SEAM: the answers come from g_stySeams; the full styles editor sets them as it opens and
// closes its window and its codes session.
#include "codes/seams.h"

#include "engine/seamlog.h"

STYSEAMS g_stySeams{};

BOOL StyCodesSessionOpen() { return g_stySeams.fCodesSession; }
HWND StyEditorWindow() { return g_stySeams.hStylesEditor; }

// SEAM: the styles work will look the style up in its tree; without the tree every style counts
// as a paragraph style (g_stySeams.nNodeKind, kind 1 unless a test sets another) and the
// stand-in records the lookup.
int StyTreeFindNode(WORD wStyleId, LPSTR pszText, int cb)
{
    EngSeamRecord("StyTreeFindNode", wStyleId);
    if (pszText != nullptr && cb > 0)
        pszText[0] = '\0';
    return g_stySeams.nNodeKind;
}

namespace {

void KeepName(LPCWSTR16 pwzName)
{
    size_t i = 0;
    for (; pwzName != nullptr && pwzName[i] != 0 && i + 1 < sizeof g_stySeams.wzLastEdited / sizeof(WCHAR16); ++i)
        g_stySeams.wzLastEdited[i] = pwzName[i];
    g_stySeams.wzLastEdited[i] = 0;
}

}  // namespace

// SEAM: see seams.h.
void StyEditStyleByName(LPCWSTR16 pwzName)
{
    EngSeamRecord("StyEditStyleByName");
    KeepName(pwzName);
}

// SEAM: see seams.h.
void StyEditSystemStyle(UINT uNumber)
{
    EngSeamRecord("StyEditSystemStyle", LONG(uNumber));
    KeepName(nullptr);
}

// SEAM: see seams.h.
void StyVarEditByName(LPCWSTR16 pwzName)
{
    EngSeamRecord("StyVarEditByName");
    KeepName(pwzName);
}
