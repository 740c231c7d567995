// styleedit.cpp: editing a box style. The style is taken up as a box that no code holds, becomes
// the box under edit with the executor's handlers on the attribute handler stack, and its packet
// is written from the working attributes when the edit ends with Save.
#include "boxes/commands/executor.h"

#include "boxes/attrs/attrhandlers.h"
#include "boxes/commands/internal.h"
#include "boxes/edit/editcycle.h"
#include "boxes/families/families.h"
#include "boxes/model/boxlistops.h"
#include "boxes/queries/boxqueries.h"
#include "boxes/seams.h"
#include "core/qmexception.h"
#include "core/token.h"
#include "boxes/attrs/boxattr.h"
#include "engine/engstate.h"
#include "platform/maker/wds/wds.h"
#include "sgml/lockseams.h"

namespace {

// The style under edit: its packet, and whether the edit made it.
struct STYLEEDIT {
    WORD wPacket;
    BOOL fNew;
};
STYLEEDIT s_styleEdit{};

}  // namespace

int BoxStyleBegin(const CQMToken& tok, BOOL fCreate)
{
    // FIXME: parameter 1 (Library) names the shared style library; styles are the document's
    // until that library is built.
    BOXINST* pOuter = BoxUnderEdit();
    BoxPushEdit();
    try {
        BoxCreateFromParam(tok, fCreate, !fCreate);
        BOXINST* pBox = BoxCurrent();
        const WORD wPacket = pBox->stored.wPacketId;
        if (SgmPacketLocked(wPacket))
            throw CQuillmarkException(kBoxErrStyleLocked);
        // The style's packet holds one use for the document's style list; more are boxes.
        if (getPrefixCount(g_eng.pfx.pArea, wPacket) > 1)
            throw CQuillmarkException(kBoxErrStyleInUse);
        (void)BoxAdjustPacketCounts(pBox->stored, TRUE, kBoxCountAll);
        s_styleEdit = {wPacket, fCreate};
    } catch (...) {
        // The style's own instance is dropped; when it was never made, the box under edit is
        // still the one the push kept, and it stays.
        BoxPopEdit(BoxUnderEdit() == pOuter ? TRUE : FALSE);
        throw;
    }
    BoxPushAttrHandlers(BoxExecuteCommand, BoxCommandState, BoxQueryValue);
    return 0;
}

int BoxStyleEnd(LONG lState)
{
    BOXINST* pBox = BoxCurrent();
    PFXAREA* pArea = g_eng.pfx.pArea;
    const WORD wPacket = pBox->stored.wPacketId;
    if (lState == 0) {
        (void)BoxAdjustPacketCounts(pBox->working, FALSE, kBoxCountAll);
        if (s_styleEdit.fNew && s_styleEdit.wPacket == wPacket)
            (void)deleteSinglePrefix(pArea, wPacket);
    } else {
        // The packet is written in the style form; the uses move to the ids it names.
        BoxBorderMoveToStyleForm(&pBox->working.border);
        if (BoxAttrsRewritePacket(pArea, wPacket, pBox->working) != 0)
            throw CQuillmarkException(1);
        (void)BoxAdjustPacketCounts(pBox->stored, FALSE, kBoxCountAll);
        // Boxes of the style show its new look: the document is laid out again.
        g_eng.doc.bFmtFlags |= kEngFmtReformat;
    }
    s_styleEdit = {};
    BoxPopEdit(FALSE);
    BoxPopAttrHandlers(BoxExecuteCommand, BoxCommandState, BoxQueryValue);
    // The boxes of the style that are taken up take its new values under their own overrides.
    if (lState != 0)
        BoxStylePropagate(wPacket);
    return 0;
}
