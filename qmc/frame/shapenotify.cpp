// shapenotify.cpp: the shapes library's notifications of a shape edited in place.
#include "frame/shapenotify.h"

#include "boxes/drawobj/drawobj.h"
#include "platform/maker/shapekit/shape.h"
#include "boxes/shapeseams.h"
#include "graphics/seams.h"

LONG CShapeNotifyClient::OnShapeNotify(int nKind)
{
    // Finishing the shape may notify again: that call finds the client busy.
    if (m_fInside)
        return 0;
    IBoxShapeObject* pShape = BoxEditedShape();
    GFXSHAPEEDITSTATE& state = BoxShapeEditState();
    if (pShape == nullptr || state.bEditing == 0)
        return 0;
    if (nKind != kSkNotifyChanged && nKind != kSkNotifyFinished)
        return 0;
    if (nKind == kSkNotifyChanged)
        return 1;
    m_fInside = TRUE;
    pShape->FinishEdit();
    state.bRedraw |= kGfxShapeRedrawFinished;
    ++state.cEdits;
    state.wBoxState &= static_cast<WORD>(~kGfxBoxShapeEdited);
    BoxRedrawEditedBox();
    state.bEditing = 0;
    m_fInside = FALSE;
    return 1;
}

CShapeNotifyClient& FrmShapeNotifyClient()
{
    static CShapeNotifyClient s_client;
    return s_client;
}

void FrmRegisterShapeNotifyClient()
{
    SkSetNotifyClient(&FrmShapeNotifyClient());
}
