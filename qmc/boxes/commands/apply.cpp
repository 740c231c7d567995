// apply.cpp: the family dispatch of the box commands (BoxApplyCommandToAttrs) and the checks the
// dispatcher asks of them (BoxCommandState, BoxCommandValid).
#include "boxes/commands/executor.h"

#include "boxes/captions/captiontext.h"
#include "boxes/commands/internal.h"
#include "boxes/content/contentcmds.h"
#include "boxes/drawobj/drawobj.h"
#include "boxes/edit/boxroutines.h"
#include "boxes/groups/groups.h"
#include "boxes/edit/editcycle.h"
#include "boxes/families/families.h"
#include "boxes/families/position.h"
#include "cmdnumbers.h"
#include "core/token.h"
#include "boxes/model/boxstate.h"
#include "engine/engstate.h"
#include "platform/maker/wds/wds.h"

namespace {

// Whether the current box was taken up from its code in the text.
bool BoxCurrentFromCode()
{
    const BOXINST* p = BoxCurrent();
    // No current box counts as not from the text, so BoxCommandValid then refuses
    // kBoxCmdContentOpen.
    return p != nullptr && (p->wFlags & kBoxInstFromCode) != 0;
}

bool IsDrawingBox(const BOXATTRS& a)
{
    // One set bit of the mask is enough. The answer decides whether a command goes to the drawing
    // object, to the box family, or is dropped.
    return (a.wOverride & kBoxOvDrawingMask) != 0;
}

// Shared by the apply and the check so that both route a number alike. kBoxCmdLayer matters here
// only to the check: the apply takes it in its switch, because it also changes the wrap family.
bool IsPositionCommand(WORD n)
{
    return n == kCmdBoxStaysOnPage || n == kCmdBoxOverlap || (n >= kCmdBoxAttachTo && n <= kBoxCmdPlaceAtPoint)
           || n == kBoxCmdAnchorFlag || n == kBoxCmdLayer || n == kBoxCmdStackOrder || n == kCmdBoxSuppress
           || n == kCmdBoxSizeNotLimited;
}

bool IsCaptionCommand(WORD n)
{
    return (n >= kCmdBoxCaptionPosition && n <= kCmdBoxCaptionRotation) || n == kCmdBoxCaptionInitialStyle
           || n == kCmdBoxCaptionNumberStyle;
}

bool IsWrapCommand(WORD n)
{
    return n >= kCmdBoxTextFlow && n <= kCmdBoxTextFlowContour;
}

// The numeric range is wide, so callers ask this after the more specific tests. 0x015E and 0x015F
// lie inside it, but the apply's switch takes them first.
bool IsContentCommand(WORD n)
{
    return n == kCmdBoxContentPosition || n == kCmdBoxContentPreserveAspectRatio || n == kCmdBoxContentType
           || n == kCmdBoxContentEdit || (n >= 0x0145 && n <= 0x0160);
}

// A reset takes the family from the style block of a box opened from the text, else the
// defaults of the style the working block names.
template <typename FAMILY, typename RESET>
void ResetFamily(FAMILY* pFamily, const FAMILY* pFromStyle, bool fFromStyle, RESET reset)
{
    // Both conditions are needed: a box from the text may come without a style block, as
    // ApplyToSecond passes null, and then the named style's defaults are used. The assignment
    // replaces the whole family, and nothing of the box's own values is merged in.
    if (fFromStyle && pFromStyle != nullptr) {
        *pFamily = *pFromStyle;
        return;
    }
    reset(pFamily);
}

// Answers as BoxCommandValid does, 0 for acceptable. A drawing's content commands are judged by
// its drawing object, not by the content family.
int ContentValid(const BOXATTRS& w, const CQMToken& tok)
{
    if (IsDrawingBox(w))
        return DrawObjValidateCommand(w.drawObject, tok);
    return BoxContentCommandValid(w.content, tok);
}

}  // namespace

// The content type byte of a block.
BYTE BoxContentTypeOf(const BOXATTRS& a)
{
    return a.content.bType;
}

// Carries out one command on the working block. The switch comes first, for resets and for
// commands that need special routing; the family tests after it take the rest. A family command
// sets its family's bit in wOverride and a full family reset clears it, so the bits tell which
// families differ from the style. A number that matches nothing leaves the block unchanged. pStyle
// may be null; the executor passes a style block only for resets.
void BoxApplyCommandToAttrs(BOXATTRS* pStyle, BOXATTRS* pWorking, BOXREF* pRef, CQMToken* pToken)
{
    BOXATTRS& w = *pWorking;
    CQMToken& tok = *pToken;
    const WORD n = tok.m_wNumber;
    const bool fDrawing = IsDrawingBox(w);
    // Despite its name this says that the box came from its code, not that pStyle is there;
    // ResetFamily tests the style pointer itself. The family apply routines get the same flag.
    const bool fFromStyle = pRef != nullptr && pRef->pBox != nullptr && (pRef->pBox->wFlags & kBoxInstFromCode) != 0;
    // Points into the working block, so a reset sees the style the box names at that moment.
    const BOXSTYLEREF* pName = &w.style;

    // A reset of a box that is not in the text yet lets go of the packets its family holds for
    // itself (the uses its commands took, mode 0) before the family takes its style's values; a
    // box opened from its code keeps them, its code lists them until it is rewritten.
    auto releaseHeld = [&](auto release) {
        // Must run before ResetFamily: the packet ids are in the family's values, and once those
        // are overwritten the uses can no longer be found.
        if (!fFromStyle)
            (void)release();
    };
    switch (n) {
    case kCmdBoxStyleName:
        if (!fDrawing)
            (void)BoxStyleRefApply(&w.style, tok);
        return;
    case kCmdBoxResetCounter:
        releaseHeld([&] { return BoxCounterAdjustCounts(w.counter, FALSE, TRUE); });
        ResetFamily(&w.counter, pStyle != nullptr ? &pStyle->counter : nullptr, fFromStyle,
                    [&](BOXCOUNTERATTR* p) {
                        BoxCounterReset(p, pName);
                        // The use the reset took is the box's own, as a command's would be: the
                        // next reset gives it back.
                        if (p->wCounterId != 0)
                            p->wSubMask |= kBoxCounterGroupRef;
                    });
        w.wOverride = WORD(w.wOverride & ~kBoxOvCounter);
        return;
    case kCmdBoxResetPosition:
        ResetFamily(&w.position, pStyle != nullptr ? &pStyle->position : nullptr, fFromStyle,
                    [&](BOXPOSITIONATTR* p) { BoxPositionReset(p, pName); });
        w.wOverride = WORD(w.wOverride & ~kBoxOvPosition);
        return;
    case kCmdBoxResetContent:
        releaseHeld([&] { return BoxContentAdjustCounts(w.content, FALSE, TRUE); });
        ResetFamily(&w.content, pStyle != nullptr ? &pStyle->content : nullptr, fFromStyle,
                    [&](BOXCONTENTATTR* p) { BoxContentReset(p, pName); });
        w.wOverride = WORD(w.wOverride & ~kBoxOvContent);
        return;
    case kCmdBoxResetContentRender:
        // A box taken up from the text whose style holds the same content type takes the style's
        // rendering values; any other box resets its own.
        if (fFromStyle && pStyle != nullptr && pStyle->content.bType == w.content.bType) {
            // Only rendering values are taken over. Neither path of this command clears
            // kBoxOvContent, unlike the full content reset above.
            BoxContentCopyRender(&w.content, pStyle->content);
            return;
        }
        releaseHeld([&] { return BoxContentAdjustCounts(w.content, FALSE, TRUE); });
        BoxContentResetRender(&w.content);
        return;
    case kCmdBoxResetCaption:
        // Leaves before releaseHeld, so an ignored reset does not touch the use counts either.
        if (fDrawing)
            return;
        releaseHeld([&] { return BoxCaptionAdjustCounts(w.caption, FALSE, TRUE); });
        ResetFamily(&w.caption, pStyle != nullptr ? &pStyle->caption : nullptr, fFromStyle,
                    [&](BOXCAPTIONATTR* p) { BoxCaptionReset(p, pName); });
        w.wOverride = WORD(w.wOverride & ~kBoxOvCaption);
        return;
    case kCmdBoxResetBorder:
        if (fDrawing)
            return;
        releaseHeld([&] {
            int c = 0;
            // Gives back one use for each id listed. The sum only gives the lambda a result like
            // the other families' routines; releaseHeld discards it.
            for (WORD wId : BoxBorderRefs(w.border, true))
                c += BoxCountPacketUse(wId, FALSE);
            return c;
        });
        ResetFamily(&w.border, pStyle != nullptr ? &pStyle->border : nullptr, fFromStyle,
                    [&](BOXOPAQUEFAMILY* p) { BoxBorderReset(p, pName); });
        w.wOverride = WORD(w.wOverride & ~kBoxOvBorder);
        return;
    case kCmdBoxResetFill:
        // Unlike caption and border, the fill is reset for a drawing too.
        releaseHeld([&] { return BoxFillAdjustCounts(w.fill, FALSE, TRUE); });
        ResetFamily(&w.fill, pStyle != nullptr ? &pStyle->fill : nullptr, fFromStyle,
                    [&](BOXFILLATTR* p) { BoxFillReset(p, pName); });
        w.wOverride = WORD(w.wOverride & ~kBoxOvFill);
        return;
    case kCmdBoxResetTextFlow:
        ResetFamily(&w.wrap, pStyle != nullptr ? &pStyle->wrap : nullptr, fFromStyle,
                    [&](BOXWRAPATTR* p) { BoxWrapReset(p, pName); });
        w.wOverride = WORD(w.wOverride & ~kBoxOvWrap);
        return;
    case kBoxCmdLayer:
        // The layer command also takes the box out of the text's flow.
        w.wrap.bChangeB = 0xFF;
        // The wrap family is written directly because the token itself goes to the position
        // family. The change byte and the group bit mark the wrap value as set by the box.
        w.wrap.wSubMask |= kBoxWrapGroupWrap;
        w.wrap.bWrap = kBoxWrapNoneLayer;
        w.wOverride |= kBoxOvWrap;
        (void)BoxPositionApply(&w.position, pRef, tok);
        // Two families changed, so two bits are set. A later kCmdBoxResetTextFlow undoes only the
        // wrap half and leaves the position as the layer command set it.
        w.wOverride |= kBoxOvPosition;
        return;
    case kCmdBoxCounter:
        (void)BoxCounterApply(&w.counter, tok, fFromStyle ? TRUE : FALSE);
        w.wOverride |= kBoxOvCounter;
        return;
    case kBoxCmdContentOpen:
        if (fDrawing)
            return;
        // Set before the call, since BoxCaptionEditText may rewrite the box code while it runs,
        // and the caption must already be marked as the box's own by then.
        w.wOverride |= kBoxOvCaption;
        (void)BoxCaptionEditText(&w.caption, pRef);
        return;
    case kCmdBoxImageFlipX:
    case kCmdBoxImageFlipY:
        // A flip of a drawing goes to the drawing object and leaves kBoxOvContent alone.
        if (fDrawing) {
            (void)DrawObjApplyCommand(&w, pToken);
            return;
        }
        w.wOverride |= kBoxOvContent;
        (void)BoxContentApply(&w.content, pRef, pToken);
        return;
    // These go to the content family without setting kBoxOvContent. Without this case 0x015E and
    // 0x015F would reach the IsContentCommand branch below, which does set it.
    case kCmdBoxImageSave:
    case kCmdBoxEquationRedisplay:
    case 0x015E:
    case 0x015F:
    case kCmdBoxEquationSaveAsGraphic:
        (void)BoxContentApply(&w.content, pRef, pToken);
        return;
    // No drawing test here: the two spacings go to the border family for a drawing as well, unlike
    // the shadow and colour below.
    case kCmdBorderSetSpacing:
    case kCmdBorderOutsideSpacing:
        (void)BoxBorderApply(&w.border, tok, fFromStyle ? TRUE : FALSE);
        w.wOverride |= kBoxOvBorder;
        return;
    case kCmdBorderDropShadow:
    case kCmdBorderColor:
        if (fDrawing) {
            (void)DrawObjApplyCommand(&w, pToken);
            return;
        }
        (void)BoxBorderApply(&w.border, tok, fFromStyle ? TRUE : FALSE);
        w.wOverride |= kBoxOvBorder;
        return;
    case kCmdBoxFill:
    case kCmdFillColors:
    case kCmdFillSetQMG2:
    case kCmdFillSetGradient:
        if (fDrawing) {
            (void)DrawObjApplyCommand(&w, pToken);
            return;
        }
        (void)BoxFillApply(&w.fill, tok, fFromStyle ? TRUE : FALSE);
        w.wOverride |= kBoxOvFill;
        return;
    case kCmdBoxAddText:
        (void)BoxAddText();
        return;
    default:
        break;
    }
    if (IsPositionCommand(n)) {
        (void)BoxPositionApply(&w.position, pRef, tok);
        w.wOverride |= kBoxOvPosition;
        return;
    }
    if (IsCaptionCommand(n)) {
        if (fDrawing)
            return;
        (void)BoxCaptionApply(&w.caption, tok, fFromStyle ? TRUE : FALSE);
        w.wOverride |= kBoxOvCaption;
        return;
    }
    if (IsContentCommand(n)) {
        w.wOverride |= kBoxOvContent;
        (void)BoxContentApply(&w.content, pRef, pToken);
        return;
    }
    if (n == kCmdBoxBorder || n == kCmdBorderCornerRadius || n == kCmdBorderInsideSpacing
        || (n >= kCmdBorderLeftLine && n <= kCmdBorderBottomLine) || n == kCmdBorderUseBorderColor) {
        // A drawing drops these silently, although BoxCommandValid accepts kCmdBoxBorder for it.
        if (fDrawing)
            return;
        (void)BoxBorderApply(&w.border, tok, fFromStyle ? TRUE : FALSE);
        w.wOverride |= kBoxOvBorder;
        return;
    }
    if (IsWrapCommand(n)) {
        w.wOverride |= kBoxOvWrap;
        (void)BoxWrapApply(&w.wrap, tok);
        return;
    }
    // The drawing commands. There is no drawing test here; BoxCommandValid refuses these for other
    // boxes, except 0x040F. The second range, 0x045C to 0x045F, is 1116 to 1119 in
    // BoxIsPerBoxCommand.
    if ((n >= 0x040F && n <= 0x0417) || (n >= 0x045C && n <= 0x045F)) {
        w.wOverride |= kBoxOvDrawTouched;
        (void)DrawObjApplyCommand(&w, pToken);
        return;
    }
}

// Answers 0 when the command may be applied to block w, nonzero when not. The tests overlap, so
// their order is part of the rule: the first match decides.
int BoxCommandValid(const BOXATTRS& w, const CQMToken& tok)
{
    const WORD n = tok.m_wNumber;
    const bool fDrawing = IsDrawingBox(w);
    if (n >= kCmdBoxResetCounter && n <= kCmdBoxResetTextFlow)
        return 0;
    // Only the form of the parameter is checked; whether a style of that name exists is not looked
    // up here.
    if (n == kCmdBoxStyleName)
        return tok.HasParam(0) && tok.ParamIsString(0) ? 0 : 1;
    if (n == kCmdBoxCounter)
        return 0;   // FIXME: the counter's own check comes with its family
    // The from-code flag is kept in the box instance, not in w, so the current box is asked. w can
    // belong to another box when BoxCommandState checks pContentBox.
    if (IsCaptionCommand(n))
        return BoxCaptionValid(tok, BoxCurrentFromCode() ? TRUE : FALSE);
    if (n == kBoxCmdContentOpen)
        return !fDrawing && BoxCurrentFromCode() ? 0 : 1;   // a caption's text lives with a box in the text
    if (IsWrapCommand(n))
        return BoxWrapValid(tok);
    if (IsPositionCommand(n))
        return BoxPositionValid(w.position, tok);
    if (n == kCmdBoxFill || (n >= kCmdFillColors && n <= kCmdFillSetGradient)) {
        if (fDrawing)
            return DrawObjValidateCommand(w.drawObject, tok);
        return BoxFillValid(w.fill, tok);
    }
    // Must stand before the border test below, which accepts a drawing's command without examining
    // the token.
    if (n == kCmdBorderDropShadow && fDrawing)
        return DrawObjValidateCommand(w.drawObject, tok);
    if (n == kCmdBoxBorder || (n >= 0x01B2 && n <= 0x01BA) || n == 0x01BC || n == 0x01BD)
        return fDrawing ? 0 : BoxBorderValid(tok);
    if (n == 0x040F)
        return 0;
    if ((n >= 0x0410 && n <= 0x0417) || (n >= 0x045C && n <= 0x045F))
        return fDrawing ? DrawObjValidateCommand(w.drawObject, tok) : 1;
    // Adding text needs a drawing and an empty selection list.
    if (n == kCmdBoxAddText || n == 0x045B)
        return fDrawing && BoxLists().pSelection == nullptr ? 0 : 1;
    if (IsContentCommand(n))
        return ContentValid(w, tok);
    return 1;
}

// Answers 0 when the command is available now, 1 or another nonzero value when not. For a multiple
// selection a per-box command is accepted without a look at its parameters; the replay then asks
// again for each box, with wSelPass set to 1 so that the first test is passed over.
int BoxCommandState(CQMToken* pToken)
{
    const CQMToken& tok = *pToken;
    const WORD n = tok.m_wNumber;
    BOXINST* pCurrent = BoxCurrent();
    SHORT cb = 0;
    const WCHAR16* pwz = nullptr;
    // 1.
    if (g_boxEdit.wSelPass == 0 && BoxCountSelected() > 1 && BoxIsPerBoxCommand(n) != 0)
        return 0;
    switch (n) {
    case kCmdBoxStyleDelete: {
        // 2. A style no box uses (its document use is its one count).
        if (!BoxStyleFromParam(tok, 0, &cb, &pwz))
            return 1;
        const WORD wPacket = BoxFindStylePacket(cb, pwz);
        // With a count of 1 the answer is 0, with 2 it is 1. An unknown name gives packet 0 and is
        // refused before the count is read.
        return wPacket != 0 && getPrefixCount(g_eng.pfx.pArea, wPacket) < 2 ? 0 : 1;
    }
    case kCmdBoxStyleEdit:
    case 0x0119:
        return BoxStyleFromParam(tok, 0, &cb, &pwz) ? 0 : 1;
    case 0x011C:
    case 0x011D:
        // The style name is optional for these two, but one that is given must be usable.
        if (!tok.HasParam(0))
            return 0;
        return BoxStyleFromParam(tok, 0, &cb, &pwz) ? 0 : 1;
    case kCmdBoxChangeStyle:
    case kCmdBoxSaveLookAsStyle:
        if (pCurrent == nullptr)
            return 1;
        return BoxStyleFromParam(tok, 0, &cb, &pwz) ? 0 : 1;
    case kCmdBoxStyleEnd:
    case kBoxCmdRestyle:
        return pCurrent != nullptr ? 0 : 1;
    case kCmdBoxUpdateDisplay:
    case 0x0121:
    case 0x0182:
    case 0x0183:
    case 0x0184:
    case kCmdWebBoxHTMLProperties:
        // The engine's current object is the box under edit.
        return pCurrent != nullptr && BoxUnderEdit() != nullptr ? 0 : 1;
    case kCmdBoxResetContentRender: {
        // The same choice as in the executor's Reset, so the box checked is the box that will be
        // changed.
        BOXINST* pBox = g_boxEdit.bContentMode == kBoxContentEditMode && BoxLists().pContentBox != nullptr
                            ? BoxLists().pContentBox
                            : pCurrent;
        return pBox != nullptr ? BoxCommandValid(pBox->working, tok) : 1;
    }
    default:
        break;
    }
    if (n >= 0x0158 && n <= 0x015B) {
        // A current box not taken from its code is checked itself. With a box from the text, or
        // with none current, the check goes to pContentBox, the box ApplyToSecond works on.
        BOXINST* pBox = pCurrent != nullptr && (pCurrent->wFlags & kBoxInstFromCode) == 0 ? pCurrent
                                                                                           : BoxLists().pContentBox;
        return pBox != nullptr ? BoxCommandValid(pBox->working, tok) : 1;
    }
    if (n >= 0x015D && n <= 0x0160) {
        // Only the content box counts here, even when another box is current. 0x015C, between the
        // two ranges, is left to the box set below.
        BOXINST* pBox = BoxLists().pContentBox;
        return pBox != nullptr ? BoxCommandValid(pBox->working, tok) : 1;
    }
    // 9. The rest of the box set.
    const bool fBoxSet = n == kCmdBoxStyleName || (n >= 0x0122 && n <= 0x0157) || n == 0x015C
                         || (n >= 0x01A7 && n <= 0x01A9) || (n >= 0x01B2 && n <= 0x01BD) || n == kBoxCmdAnchorFlag
                         || n == kBoxCmdLayer || n == kBoxCmdStackOrder || (n >= 0x040F && n <= 0x0417)
                         || n == kCmdBoxSuppress || n == kCmdBoxSizeNotLimited || (n >= 0x045A && n <= 0x045F);
    // The set test keeps foreign numbers away from BoxCommandValid; in the set, a missing current
    // box means unavailable.
    if (fBoxSet)
        return pCurrent != nullptr ? BoxCommandValid(pCurrent->working, tok) : 1;
    return 1;
}
