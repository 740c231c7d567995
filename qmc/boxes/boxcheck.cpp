// boxcheck.cpp: the per-box parameter checks of the box position and size commands. What a box
// may take depends on how it is anchored: a box that sits in a line of text (anchor kind 2)
// moves with that line, so it has no free horizontal position and few vertical choices.
#include "boxes/boxcheck.h"

#include "cmdnumbers.h"
#include "core/celltests.h"
#include "core/token.h"
#include "boxes/commands/executor.h"
#include "boxes/model/boxstate.h"
#include "engine/engstate.h"

// Box-position flags that fix how a character-anchored box sits on its line.
inline constexpr WORD kBoxPosVerticalMask = 0x5C;
inline constexpr WORD kBoxPosVerticalOffset = 0x10;   // placed by an offset from the baseline

int BoxCheckCommandForBox(const BOXRECORD& box, const CQMToken& tok)
{
    const BYTE bAnchor = box.bAttach & kBoxAnchorBits;
    switch (tok.m_wNumber) {
    case kCmdBoxStaysOnPage:
    case kCmdBoxOverlap:
    case kCmdBoxChangeLineHeight:
    case kBoxCmd0396:
    case kBoxCmd03F1:
    case kCmdBoxSuppress:
    case kCmdBoxSizeNotLimited:
        return TokValRequired(tok, 0, {{0, 1}}) ? 0 : 1;
    case kCmdBoxAttachTo:
    case kBoxCmd013C:
        return 0;
    case kCmdBoxHorizontalPosition:
        return bAnchor == kBoxAnchorChar ? 1 : 0;
    case kCmdBoxHorizontalAlignment:
        if (bAnchor == kBoxAnchorChar || !TokValRequired(tok, 0, {{1, 2}}))
            return 1;
        return TokValRequired(tok, 1, {{0, 0}, {2, 3}, {7, 7}}) ? 0 : 2;
    case kCmdBoxVerticalPosition:
        if (bAnchor != kBoxAnchorChar)
            return 0;
        if ((box.wPosFlags & kBoxPosVerticalMask) != kBoxPosVerticalOffset)
            return 1;
        return tok.HasParam(0) && tok.Param(0).dwType == kTpReal ? 0 : 1;
    case kCmdBoxVerticalAlignment: {
        LONG l = 0;
        if (bAnchor == 1 || !TokValCellValue(tok, 0, &l))
            return 1;
        if (l == 1 || l == 2 || l == 4)
            return 0;
        if (l == 6 || l == 8)
            return bAnchor == kBoxAnchorChar ? 0 : 1;
        if (l == 7)
            return bAnchor == 0 ? 0 : 1;
        return 1;
    }
    case kCmdBoxWidth:
    case kCmdBoxHeight:
        return tok.IsParamMeasure(0) || tok.IsParamNumeric(0) || tok.IsParamIntType(0) ? 0 : 1;
    case kBoxCmd03F2: {
        LONG l = 0;
        if (!TokValCellValue(tok, 0, &l))
            return 1;
        if (l >= 0 && l <= 3)
            return tok.m_cParams == 1 && bAnchor != kBoxAnchorChar ? 0 : 1;
        if (l == 4)
            return tok.m_cParams == 2 || bAnchor == kBoxAnchorChar ? 1 : 2;
        return 1;
    }
    default:
        return 1;
    }
}

std::vector<BOXINST*> BoxCommandTargets(const CQMToken& tok)
{
    std::vector<BOXINST*> boxes;
    if (g_boxEdit.wSelPass == 0 && BoxCountSelected() > 1 && BoxIsPerBoxCommand(tok.m_wNumber) != 0) {
        for (const BOXSELNODE* p = BoxLists().pSelection; p != nullptr; p = p->pNext) {
            if (p->pBox != nullptr)
                boxes.push_back(p->pBox);
        }
        return boxes;
    }
    if (BOXINST* pBox = BoxCurrentInstance(); pBox != nullptr)
        boxes.push_back(pBox);
    return boxes;
}

int BoxValidatePerBox(CQMToken* pToken)
{
    for (const BOXINST* pBox : BoxCommandTargets(*pToken)) {
        // The check reads the anchor kind and the vertical flags of the box's position record.
        BOXRECORD view{};
        view.bAttach = pBox->working.position.bAnchor;
        view.wPosFlags = pBox->working.position.bVertFlags;
        const int n = BoxCheckCommandForBox(view, *pToken);
        if (n != 0)
            return n;
    }
    return 0;
}
