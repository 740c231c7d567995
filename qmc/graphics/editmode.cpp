// editmode.cpp: the graphic edit mode, derived from the line and box state.
#include "graphics/editmode.h"

#include "boxes/model/boxlist.h"
#include "boxes/seams.h"
#include "commands/boxtext.h"
#include "engine/engstate.h"
#include "engine/subdocopen.h"

namespace {

// The user types in one of the box's texts: its caption or text (a box text state) or its
// content (an equation), in a document other than the one the box lies in (a box made inside
// another box's text lies in that text, and is at the user's hand there).
bool InBoxText(const BOXINST& box)
{
    const WORD wKind = g_eng.doc.wContextKind;
    if (!EdtIsBoxTextState(wKind) && wKind != kEngKindBoxContent)
        return false;
    return box.hBoxDoc == nullptr || box.hBoxDoc != g_eng.hDocCurrent;
}

}  // namespace

int AppGraphicEditMode()
{
    if (g_lineEdit.pLine != nullptr)
        return kGfxEditLine;
    const BOXINST* pBox = BoxCurrentInstance();
    if (pBox != nullptr && !InBoxText(*pBox))
        return kGfxEditBox;
    return kGfxEditNone;
}
