// answers.cpp: one-cell answers, the box position queries and the command-refusal test.
#include "commands/answers.h"

#include "boxes/queries/boxqueries.h"
#include "cmdnumbers.h"
#include "commands/apphooks.h"
#include "core/cmdtables.h"
#include "core/token.h"
#include "engine/docoptions.h"
#include "engine/notices.h"
#include "engine/tokenparam.h"

namespace {

enum : WORD {
    kQryBoxAnchorFlag20 = 0x41F2,
};

// One past the 14-bit index that EdtCommandRefused masks out with 0x3FFF, so a number below this
// limit equals its own index.
inline constexpr WORD kProductClassEnd = 0x4000;
// Answered alone for a width or height sized by the content; kBoxAnswerBoth instead opens a
// two-cell answer with the height behind it.
inline constexpr LONG kBoxAnswerAutomatic = 2;
inline constexpr LONG kBoxAnswerBoth = 3;
inline constexpr BYTE kBoxVertAlignBelow = 16;   // offset from the line: measured, not signed
inline constexpr BYTE kBoxSizeFromContent = 0x01; // width and height flags: sized by the content

// A one-cell answer through the cell's setter; the setter answers 0 when its copy failed.
template <typename SET>
TOKENPARAM* AnswerOneCell(int* pnCount, SET set)
{
    TOKENPARAM* pCells = EngParamCells(1, pnCount);
    if (pCells == nullptr)
        return nullptr;
    if (set(pCells[0]) != 0)
        return pCells;
    // The caller gets null and so could not free the array. The count goes back to 0 to agree with
    // that null.
    EngParamArrayFree(pCells);
    *pnCount = 0;
    (void)EngQueueNoticeCode(kEngNoticeNoMemory);
    return nullptr;
}

// A coded field through its table: {field value, answer} pairs; a value outside them answers
// the query's own number.
struct BOXCODEMAP {
    BYTE bField;
    LONG lAnswer;
};
// Takes the first pair that matches. The fallback is the query's number widened to LONG, so a
// caller sees a value outside the table's answers rather than a missing cell.
template <size_t N>
LONG BoxMapField(BYTE bField, const BOXCODEMAP (&map)[N], WORD wQuery)
{
    for (const BOXCODEMAP& m : map) {
        if (m.bField == bField)
            return m.lAnswer;
    }
    return wQuery;
}

// Reduces the masked bit to 1 or 0, so mask 0x08 answers 1 and not 8.
LONG BoxBit(BYTE b, BYTE bMask) { return (b & bMask) != 0 ? 1 : 0; }

// The mask 0x5C leaves out the reference bits 0x03 and the line-height bit 0x20, which share the
// byte. For example, flags 0x49 give 0x48, which is 72, and answer 11. Value 12 stays out of the
// table because its answer also depends on the anchor field.
LONG BoxVerticalAlignment(const BOXPOSITIONATTR& a, WORD wQuery)
{
    const BYTE bAlign = a.bVertFlags & 0x5C;
    if (bAlign == 12)
        return (a.bAnchor & 0x07) == 2 ? 6 : 7;
    static constexpr BOXCODEMAP kMap[] = {{0, 1}, {4, 4}, {8, 2}, {16, 8}, {64, 10}, {68, 12}, {72, 11}, {76, 9}};
    return BoxMapField(bAlign, kMap, wQuery);
}

} // namespace

TOKENPARAM* EdtAnswerTypeF(LONG lValue, int* pnCount)
{
    return AnswerOneCell(pnCount, [&](TOKENPARAM& c) { return c.SetTypeF(lValue, 0); });
}

TOKENPARAM* EdtAnswerTypeX(LONG lValue, int* pnCount)
{
    return AnswerOneCell(pnCount, [&](TOKENPARAM& c) { return c.SetTypeX(lValue, 0); });
}

TOKENPARAM* EdtAnswerTypeW(LONG lValue, int* pnCount)
{
    return AnswerOneCell(pnCount, [&](TOKENPARAM& c) { return c.SetTypeW(lValue, 0); });
}

TOKENPARAM* EdtAnswerReal(LONG lFixed, int* pnCount)
{
    return AnswerOneCell(pnCount, [&](TOKENPARAM& c) { return c.SetReal(lFixed, 0); });
}

TOKENPARAM* EdtAnswerFileName(const QMFNAME* pName, int* pnCount)
{
    return AnswerOneCell(pnCount, [&](TOKENPARAM& c) { return c.SetFileName(pName, 0); });
}

// Reads the box's attributes once and decodes the one field asked for. Null with a count of 0
// means no answer: the attributes could not be had, the number is not handled here, or an offset
// has a reference value without a case.
TOKENPARAM* EdtBoxPositionQuery(WORD wNumber, TOKENPARAM* /*pArgs*/, int /*nArgs*/, int* pnCount)
{
    *pnCount = 0;
    BOXPOSITIONATTR a{};
    if (!BoxPositionAttributes(&a))
        return nullptr;
    const BYTE bHorzRef = a.bHorzFlags & 0x03;
    const BYTE bVertRef = a.bVertFlags & 0x03;
    switch (wNumber) {
    case kCmdEnvBoxStaysOnPage: return EngParamCellInt(BoxBit(a.bAnchor, 0x08), pnCount);
    case kCmdEnvBoxOverlap: return EngParamCellInt(BoxBit(a.bAnchor, 0x10), pnCount);
    case kQryBoxAnchorFlag20: return EngParamCellInt(BoxBit(a.bAnchor, 0x20), pnCount);
    case kCmdEnvBoxAttachTo: {
        // The field is three bits wide, so values 3 to 7 are possible and answer the query's
        // number.
        static constexpr BOXCODEMAP kMap[] = {{0, 2}, {1, 3}, {2, 64}};
        return EngParamCellInt(BoxMapField(a.bAnchor & 0x07, kMap, wNumber), pnCount);
    }
    case kCmdEnvBoxHorizontalAlignTo: {
        static constexpr BOXCODEMAP kMap[] = {{0, 3}, {1, 1}, {2, 2}};
        return EngParamCellInt(BoxMapField(bHorzRef, kMap, wNumber), pnCount);
    }
    case kCmdEnvBoxHorizontalAlignment: {
        static constexpr BOXCODEMAP kMap[] = {{0, 0}, {4, 3}, {8, 2}, {12, 7}};
        return EngParamCellInt(BoxMapField(a.bHorzFlags & 0x1C, kMap, wNumber), pnCount);
    }
    case kCmdEnvBoxHorizontalOffset:
        // The reference picks the cell type. The stored WORD is read as signed, so 0xFFFF answers
        // -1.
        if (bHorzRef == 0)
            return EdtAnswerTypeX(SHORT(a.wHorzOffset), pnCount);
        if (bHorzRef == 1 || bHorzRef == 2)
            return EdtAnswerTypeW(SHORT(a.wHorzOffset), pnCount);
        return nullptr;
    case kCmdEnvBoxLeftColumn: return EngParamCellInt(a.bLeftColumn, pnCount);
    case kCmdEnvBoxRightColumn: return EngParamCellInt(a.bRightColumn, pnCount);
    case kCmdEnvBoxVerticalAlignTo: {
        static constexpr BOXCODEMAP kMap[] = {{0, 3}, {1, 1}};
        return EngParamCellInt(BoxMapField(bVertRef, kMap, wNumber), pnCount);
    }
    case kCmdEnvBoxVerticalAlignment: return EngParamCellInt(BoxVerticalAlignment(a, wNumber), pnCount);
    case kCmdEnvBoxVerticalOffset:
        // Reference 1 alone does not decide the type: flags 0x11 (alignment 16) answer a type X
        // cell, flags 0x05 (alignment 4) a type W cell.
        if (bVertRef == 0 || (bVertRef == 1 && (a.bVertFlags & 0x5C) == kBoxVertAlignBelow))
            return EdtAnswerTypeX(SHORT(a.wVertOffset), pnCount);
        if (bVertRef == 1)
            return EdtAnswerTypeW(SHORT(a.wVertOffset), pnCount);
        return nullptr;
    // The bit is inverted: set answers 0, clear answers 1.
    case kCmdEnvBoxChangeLineHeight: return EngParamCellInt((a.bVertFlags & 0x20) == 0 ? 1 : 0, pnCount);
    case kCmdEnvBoxWidth:
        if ((a.bWidthFlags & kBoxSizeFromContent) != 0)
            return EngParamCellInt(kBoxAnswerAutomatic, pnCount);
        return EdtAnswerTypeX(a.wWidth, pnCount);
    case kCmdEnvBoxHeight: {
        // Tested before the content flag, so a height in this group gives the two-cell answer even
        // when bit 0x01 of the height flags is set.
        if ((a.wSubMask & kBoxPosGroupRelHeight) != 0) {
            TOKENPARAM* pCells = EngParamCells(2, pnCount);
            if (pCells != nullptr) {
                (void)pCells[0].SetInteger(kBoxAnswerBoth, 0);
                (void)pCells[1].SetTypeX(a.wHeight, 0);
            }
            return pCells;
        }
        if ((a.bHeightFlags & kBoxSizeFromContent) != 0)
            return EngParamCellInt(kBoxAnswerAutomatic, pnCount);
        return EdtAnswerTypeX(a.wHeight, pnCount);
    }
    // Inverted, unlike the two queries below: a clear bit answers 1.
    case kEdtQryBoxNotUpperLayer: return EngParamCellInt((a.bPageFlags & 0x01) == 0 ? 1 : 0, pnCount);
    case kCmdEnvBoxSuppressed: return EngParamCellInt(BoxBit(a.bPageFlags, 0x08), pnCount);
    case kCmdEnvBoxSizeIsNotLimited: return EngParamCellInt(BoxBit(a.bPageFlags, 0x04), pnCount);
    default: return nullptr;
    }
}

// The tests run in order and the first that fails gives the reason. The token is read at once, so
// it must not be null.
int EdtCommandRefused(CQMToken* pToken)
{
    // Drops the two class bits: 0x41F2 becomes 0x01F2, and 0x4000 becomes 0, which has no index.
    const WORD wIndex = pToken->m_wNumber & 0x3FFF;
    if (wIndex == 0)
        return kEdtCommandNoIndex;
    if (CmdAppCheckAvailable(pToken) == 0)
        return kEdtCommandUnavailable;
    // Only product commands (below the query class) have a record with a state function.
    const CMDENTRY* pEntry = pToken->m_wNumber < kProductClassEnd ? CmdAppProductEntryForRun(wIndex) : nullptr;
    // A non-zero answer refuses here, whereas 0 refuses in the availability test above. A command
    // without a record or a state function passes.
    if (pEntry != nullptr && pEntry->pfnValidator != nullptr && pEntry->pfnValidator(pToken) != 0)
        return kEdtCommandStateRefuses;
    return kEdtCommandMayRun;
}
