// boxlinks.cpp: the hypertext commands' view of a box's link: the hyperlink family of the
// selected box, of the box at the insertion point and of a box by number.
#include "boxes/families/boxlinks.h"

#include "boxes/edit/boxroutines.h"
#include "boxes/edit/editcycle.h"
#include "boxes/edit/lookup.h"
#include "boxes/families/families.h"
#include "boxes/model/boxcode.h"
#include "boxes/model/boxlist.h"
#include "boxes/select/selection.h"
#include "core/qmexception.h"
#include "engine/markers.h"
#include "engine/notices.h"

namespace {

BOXHYPLINK LinkOf(const BOXHYPERLINKATTR& rec)
{
    BOXHYPLINK link{};
    (void)BoxHyperlinkGet(rec, &link);
    link.bEnable = BoxHyperlinkHasTarget(rec) ? 1 : 0;
    link.bKind = BYTE(rec.bPresence & kBoxLinkTargetBits);
    return link;
}

void SetLink(BOXINST* pBox, const BOXHYPLINK& link)
{
    // A box opened from its code shares the code's uses of its targets: the code kept for undo
    // when the edit is saved takes its uses only then, so a target the box drops keeps its use
    // until the edit ends (BoxHyperlinkSet would free it first, and an undo would bring back a
    // code naming a freed packet); the box notes it among its kept ids. A target no code lists
    // (given in this edit) goes with the use BoxHyperlinkSet gives back.
    const BOXHYPERLINKATTR& old = pBox->working.hyperlink;
    const WORD awNew[3] = {link.wFile, link.wBookmark, link.wExtra};
    for (int i = 0; i < 3; ++i) {
        // The use BoxHyperlinkSet gives back is raised first; a packet that cannot take it is
        // not kept.
        if (old.awTargets[i] != 0 && old.awTargets[i] != awNew[i] && BoxEditKeepDroppedId(pBox, old.awTargets[i])
            && BoxCountPacketUse(old.awTargets[i], TRUE) == 0)
            pBox->keptIds.pop_back();
    }
    BoxHyperlinkSet(&pBox->working.hyperlink, link);
    pBox->working.wOverride |= kBoxOvHyperlink;
    pBox->wFlags |= kBoxInstChanged;
}

BOXINST* SelectedBox()
{
    LONG lIter = 0;
    return BoxNextSelected(&lIter);
}

// The current box when its code is the one after the insertion point.
BOXINST* CurrentBoxHere()
{
    BOXINST* pCurrent = BoxCurrent();
    if (pCurrent == nullptr)
        return nullptr;
    BOXINST** ppHere = BoxFindNodeByPosition(BoxCursorPosition());
    return ppHere != nullptr && *ppHere == pCurrent ? pCurrent : nullptr;
}

}  // namespace

BOOL BoxSelectedHypLink(BOXHYPLINK* pLink)
{
    const BOXINST* pBox = SelectedBox();
    if (pBox == nullptr)
        return FALSE;
    *pLink = LinkOf(pBox->working.hyperlink);
    return TRUE;
}

void BoxSetSelectedHypLink(const BOXHYPLINK& link)
{
    if (BOXINST* pBox = SelectedBox(); pBox != nullptr)
        SetLink(pBox, link);
}

BOOL BoxHypLinkAtCursor(BOXHYPLINK* pLink)
{
    const BOXINST* pBox = BoxAtCursor();
    if (pBox == nullptr)
        return FALSE;
    *pLink = LinkOf(pBox->working.hyperlink);
    return TRUE;
}

BOOL BoxHypLinkOfBox(WORD wBox, BOXHYPLINK* pLink)
{
    if (BOXINST** ppBox = BoxFindByNumber(wBox); ppBox != nullptr && *ppBox != nullptr) {
        *pLink = LinkOf((*ppBox)->working.hyperlink);
        return TRUE;
    }
    // Not taken up: its code is read where it stands, without taking the box up.
    const BYTE hBack = EngMarkHere();
    BOOL fFound = FALSE;
    if (BoxSeekCode(wBox) == 0) {
        BOXATTRS attrs{};
        if (BoxLoadAttrsAtCursor(&attrs) == 0) {
            *pLink = LinkOf(attrs.hyperlink);
            fFound = TRUE;
        }
        BoxFreeAttrs(&attrs);
    }
    EngMarkSeekFree(hBack);
    return fFound;
}

void BoxSetHypLinkAtCursor(const BOXHYPLINK& link)
{
    if (BOXINST* pCurrent = CurrentBoxHere(); pCurrent != nullptr) {
        SetLink(pCurrent, link);
        return;
    }
    const LONG lNumber = BoxNumberAtCursor();
    if (lNumber < 0)
        return;
    LONG lShown = lNumber + 1;
    try {
        BoxEditBegin(&lShown);
        if (BOXINST* pBox = BoxCurrent(); pBox != nullptr) {
            SetLink(pBox, link);
            BoxCommitCurrentEdit(1);
        }
    } catch (const CQuillmarkException& e) {
        (void)EngQueueNoticeCode(WORD(e.GetCode()));
    }
}
