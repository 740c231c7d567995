// groupd4.cpp: the character-level rows of group 0xD4 that the interpreter applies itself:
// marks, nested runs, blocks and regions, colours, the language, inline items, hypertext,
// characters added by a wrap, spans, comments and revision marks.
#include "format/interp/internal.h"

#include "engine/codeover.h"
#include "engine/codes.h"
#include "engine/enghooks.h"
#include "engine/engstate.h"
#include "engine/charconv.h"
#include "engine/groupseams.h"
#include "engine/packetuseseams.h"
#include "engine/textstore.h"
#include "format/breaks/lineend.h"
#include "format/fmtstate.h"
#include "format/groupseams.h"
#include "format/interp/codeview.h"
#include "format/interp/extremes.h"
#include "format/interp/formatfont.h"
#include "format/interp/interp.h"
#include "format/interp/services.h"
#include "format/state/linequeries.h"
#include "format/state/pagebalance.h"
#include "format/handlers/advance.h"
#include "format/handlers/comment.h"
#include "format/handlers/dropcapcode.h"
#include "format/handlers/endnotes.h"
#include "format/handlers/floatcell.h"
#include "format/handlers/fontcodes.h"
#include "format/handlers/gentext.h"
#include "format/handlers/justify.h"
#include "format/handlers/linestep.h"
#include "format/handlers/overstrike.h"
#include "format/handlers/spans.h"
#include "format/handlers/tabset.h"
#include "format/state/step.h"
#include "format/state/widewidth.h"
#include "platform/maker/wds/wds.h"
#include "platform/maker/wsh/wshload.h"
#include "format/state/docend.h"

#include <cstring>
#include <string>

namespace {

constexpr BYTE kD4ProtectPackets = 0x10;     // protection mode: marked packets are deleted
constexpr BYTE kD4NoPacketTypeCode = 0x2E;   // a sound clip of this packet type is deleted
// Wider than any real value: FmtFindListByName's result is held in a BYTE, so a list index from 0
// to 0xFF can't be taken for "no list open".
constexpr WORD kD4NoneOpen = 0xFFFF;
constexpr BYTE kD4TocNone = 0xFF;
constexpr BYTE kD4RedrawLine = 0x80;
constexpr BYTE kD4RedrawDisplay = 0x40;
constexpr BYTE kD4RedrawColour = 0x01;
constexpr WORD kD4ExtremeMargin = 48;        // what an inline item adds above and below
// Byte offsets into the code's data: the width fills bytes 3 and 4, the height bytes 5 and 6.
// Neither is word-aligned, so they are read with GrpDataWord.
constexpr UINT kD4ItemWidthAt = 3;
constexpr UINT kD4ItemHeightAt = 5;
constexpr BYTE kD4WrapRunning = 0x04;
constexpr BYTE kD4RegionOpen = 0x01;
// A region of this kind also counts as one level of bBlockNesting, so its begin and its end must
// carry the same kind for the count to come out even.
constexpr BYTE kD4RegionKindPaired = 3;
// The group is the low byte and the subgroup the high byte: 0x42D4 is group 0xD4, subgroup 0x42.
constexpr WORD kD4RegionCode = 0x42D4;
constexpr WORD kD4NamedRegionCode = 0x60D4;
constexpr BYTE kD4RevisionsShown = 0x02;
constexpr int kD4IntlDecimal = 0xE3;
constexpr int kD4IntlThousands = 0x106;

// The first character of an international text of the language (0: none or empty); the copy
// goes back to the heap it was made on.
WCHAR16 D4IntlChar(int nItem, const BYTE* pLanguage)
{
    // Only the first two bytes of the language are used. The string lives until the hook has
    // returned, which is as long as its pointer is needed.
    const std::string strCode{char(pLanguage[0]), char(pLanguage[1])};
    return EngCallHook(g_engHooks.pfnIntlChar, WCHAR16(0), nItem, strCode.c_str());
}

} // namespace

// Keeps the mark only while its packet can be found and read. Packets with flag 0x01 are also
// registered at the cursor's offset, after all the checks, so that a mark about to be deleted
// registers nothing.
int GrpToaMark(GROUPCALL& c)
{
    const WORD wId = GrpFirstPacketId(c);
    PFXAREA* pArea = g_eng.pfx.pArea;
    // Without a packet the code is removed when first formatted, but a replay steps over it and
    // leaves the text alone.
    if (wId == 0 || pArea == nullptr)
        return c.replay == 0 ? ActDelete : ActMove;
    const int nFlags = getPrefixFlags(pArea, wId);
    if (c.replay == 0 && (nFlags & 0x01) != 0 && (g_eng.doc.bProtectMode & kD4ProtectPackets) != 0)
        return ActDelete;
    // The bytes themselves are not used. A full read of four shows that the packet has at least
    // that much data; a shorter one deletes the mark.
    BYTE ab[4] = {};
    if (readPrefixData(pArea, wId, 0, ab, sizeof ab) != LONG(sizeof ab))
        return ActDelete;
    if ((nFlags & 0x01) != 0)
        EngRegisterPacketUse(wId, EngTextCursorOffset());
    return ActMove;
}

int GrpCrossRefTarget(GROUPCALL& c)
{
    g_fmt.grp.bGenerateNeeded |= 0x01;
    // Targets are reported only during a generate run and in context 14. The request bit above is
    // set on every pass, whatever the context.
    if (g_fmt.fGenerating != 0 && g_eng.doc.wContextKind == 14)
        EngCallHook(g_engHooks.pfnGenRecordTarget, c.pFlags, c.pData);
    return ActMove;
}

// Only one level is open at a time. After a begin with level 2, a second begin is deleted, and an
// end with level 3 is deleted by GrpTocEnd while level 2 stays open.
int GrpTocBegin(GROUPCALL& c)
{
    FMTSETTINGS& s = g_fmt.settings;
    if (s.bTocLevel != kD4TocNone)
        return ActDelete;
    s.bTocLevel = GrpDataByte(c, 0);
    return ActMove;
}

int GrpTocEnd(GROUPCALL& c)
{
    FMTSETTINGS& s = g_fmt.settings;
    if (s.bTocLevel == kD4TocNone || s.bTocLevel != GrpDataByte(c, 0))
        return ActDelete;
    // The level has to be saved before the next statement resets it, since nothing else here keeps
    // it.
    if (c.replay == 0 && c.cbSaved >= 1)
        c.pSaved[0] = s.bTocLevel;
    s.bTocLevel = kD4TocNone;
    return ActMove;
}

int GrpListBegin(GROUPCALL& c)
{
    FMTSETTINGS& s = g_fmt.settings;
    // A replay takes the list index found at first formatting from the saved area, so the name is
    // not looked up again.
    if (c.replay != 0) {
        if (c.cbSaved >= 1)
            s.wListMark = c.pSaved[0];
        return ActMove;
    }
    // Lists don't nest: while one is open, a further begin is deleted and the open one stays in
    // force.
    if (s.wListMark != kD4NoneOpen)
        return ActDelete;
    const BYTE bList = FmtFindListByName(c.pData, c.cbData);
    if (c.cbSaved >= 1)
        c.pSaved[0] = bList;
    s.wListMark = bList;
    return ActMove;
}

int GrpListEnd(GROUPCALL& c)
{
    FMTSETTINGS& s = g_fmt.settings;
    // The name was matched when the code was first formatted, so a replay just closes the list.
    if (c.replay != 0) {
        s.wListMark = kD4NoneOpen;
        return ActMove;
    }
    // The end must name the list that is open. An end with no list open, or for another list, is
    // deleted and changes nothing.
    if (s.wListMark == kD4NoneOpen || FmtFindListByName(c.pData, c.cbData) != s.wListMark)
        return ActDelete;
    if (c.cbSaved >= 2)
        WdsPutU16(c.pSaved, s.wListMark);
    s.wListMark = kD4NoneOpen;
    return ActMove;
}

// Subgroup 0x0E opens a run and the other subgroup closes it. The depth is kept for every
// document, while the SGML engine is told only under the narrower test further down.
int GrpNestedRun(GROUPCALL& c)
{
    FMTSTATE& f = g_fmt;
    const bool bBegin = c.bSubgroup == 0x0E;
    if (bBegin)
        ++f.settings.wSgmlSuppress;
    else if (f.settings.wSgmlSuppress > 0)
        --f.settings.wSgmlSuppress;
    // Bit 0 of the third data byte is cleared in the text itself, hence only at first formatting,
    // outside a generate run, and when that byte exists.
    if (f.fGenerating == 0 && c.replay == 0 && c.cbData > 2)
        c.pData[2] &= BYTE(~0x01);
    (void)FmtLineCode(c.replay, c.pFlags, c.pData);
    if (GrpSgmlDocument() && g_eng.doc.wTrackWord != 0 && (f.wViewBits & 0x80) == 0) {
        if (bBegin)
            EngCallHook(g_engHooks.pfnSgmlEngineEnter);
        else
            EngCallHook(g_engHooks.pfnSgmlEngineLeave);
    }
    return ActMove;
}

// A first data byte of 0xFF marks a special block that depends on the page state. Any other block
// may first need a break in front of it. Both kinds then share the nesting count that GrpBlockEnd
// and the paired regions use.
int GrpBlockBegin(GROUPCALL& c)
{
    FMTSTATE& f = g_fmt;
    FMTSETTINGS& s = f.settings;
    if (GrpDataByte(c, 0) == 0xFF) {
        // With the page state already set, the hook decides the action and the nesting is not
        // raised here.
        if ((s.bPageState & kFmtPageStateBlock) != 0)
            return EngCallHook(g_engHooks.pfnTableBlockBegin, 0);
        // At first formatting this block is accepted only if step bit 0x01 is set. The bit is
        // cleared on acceptance, so it admits one block.
        if (c.replay == 0 && (f.bStepByte2 & 0x01) == 0)
            return ActDelete;
        f.bStepByte2 &= BYTE(~0x01);
        s.bPageState |= kFmtPageStateBlock;
    } else if (c.replay == 0 && FmtBreakBeforeSetting() != 0) {
        // Leaves before the nesting is touched, so the code is not counted twice when it is
        // interpreted again after the break.
        return ActInterpretNext;
    }
    f.bPageEvent |= 0x20;
    ++s.bBlockNesting;
    return ActMove;
}

int GrpBlockEnd(GROUPCALL& /*c*/)
{
    FMTSETTINGS& s = g_fmt.settings;
    // An open region keeps the last level for itself. A paired region raises the nesting to 1 and
    // a block inside it to 2; the block's end brings it back to 1, and a further block end is
    // deleted, leaving level 1 for GrpRegionEnd.
    if (s.bBlockNesting == 0 || (s.bBlockNesting == 1 && (s.bRegionFlags & kD4RegionOpen) != 0))
        return ActDelete;
    --s.bBlockNesting;
    return ActMove;
}

int GrpTrackedOnly(GROUPCALL& /*c*/)
{
    return g_eng.doc.wTrackWord != 0 ? ActMove : ActDelete;
}

int GrpColourChanged(GROUPCALL& c)
{
    g_fmt.grp.bRedraw |= kD4RedrawColour;
    if (c.bSubgroup == 0x18)
        ++g_fmt.docCharCount;
    return ActMove;
}

int GrpFont(GROUPCALL& c)
{
    const int iAction = EngCallHook(g_engHooks.pfnApplyFontCode, 0, c.replay, c.pFlags, c.pData);
    // A deleted font code changes nothing, so the wide-character note is dropped only when the
    // code stays.
    if (g_fmt.grp.bWideHandling != 0 && iAction != ActDelete)
        g_fmt.lastCharWide = 0;
    return iAction;
}

// Switches the language together with its decimal and thousands characters, which are saved as one
// set because all three change here.
int GrpLanguage(GROUPCALL& c)
{
    FMTSETTINGS& s = g_fmt.settings;
    // Cleared ahead of the early returns, so even a short or redundant code resets this flag.
    s.bDisplayFlags &= BYTE(~0x04);
    if (c.cbData < 2)
        return c.replay == 0 ? ActIgnore : ActMove;
    if (c.pData[0] == s.abLanguage[0] && c.pData[1] == s.abLanguage[1] && FmtKeepRedundantCodes() == 0)
        return ActDelete;
    // Six saved bytes: the language in 0 and 1, the decimal character in 2 and 3, the thousands
    // character in 4 and 5. They must be written before the settings are overwritten below.
    if (c.replay == 0 && c.cbSaved >= 6) {
        c.pSaved[0] = s.abLanguage[0];
        c.pSaved[1] = s.abLanguage[1];
        WdsPutU16(c.pSaved + 2, s.wDecimalChar);
        WdsPutU16(c.pSaved + 4, s.wThousandsChar);
    }
    s.abLanguage[0] = c.pData[0];
    s.abLanguage[1] = c.pData[1];
    s.abLanguage[2] = 0;
    // The language's own symbols, where the locale gives them.
    if (const WCHAR16 ch = D4IntlChar(kD4IntlDecimal, s.abLanguage); ch != 0)
        s.wDecimalChar = ch;
    if (const WCHAR16 ch = D4IntlChar(kD4IntlThousands, s.abLanguage); ch != 0)
        s.wThousandsChar = ch;
    // Comes last because the refresh must see the new language and symbols.
    if ((g_fmt.bLineState & kFmtLineStartState) != 0)
        FmtRefreshLanguage();
    return ActMove;
}

// Asks for a given number of lines to stay together and ends the page early when they don't fit.
// The kept-for-undo case is tested before replay, so it applies on either kind of pass.
int GrpConditionalEndOfPage(GROUPCALL& c)
{
    FMTSTATE& f = g_fmt;
    // Taken out and kept for undo, it keeps nothing together; undone at the start of a page it
    // may have ended the page before early, and that page end is decided again.
    if (EngKeptDepth() != 0) {
        FmtPullBackAtPageStart();
        return ActMove;
    }
    if (c.replay != 0)
        return ActMove;
    // A line counts the fixed line height, or with an automatic one (0 in the settings) the
    // height of the line at hand.
    const DWORD dwLine = DWORD(std::max<LONG>(FmtCurrentLineHeight(), 0));
    // Three lines of height 200 with leading 20 need 3 * 220 = 660. The product is formed in 32
    // bits and capped for the 16-bit argument: 100 lines of 700 give 70000, passed as 65535, where
    // plain truncation would give 4464 and seem to fit.
    const DWORD dwNeeded = DWORD(GrpDataByte(c, 0)) * (dwLine + f.settings.wLeading);
    if (FmtLinesFit(WORD(dwNeeded > 0xFFFF ? 0xFFFF : dwNeeded)) != 0)
        return ActMove;
    const WORD wKind = g_eng.doc.wContextKind;
    const bool bHeld = FmtViewPageMode();
    // Outside page mode the page is always balanced. In page mode that happens only in contexts 1
    // and 14, and not while a balance is already running, which would start one inside another.
    if (!bHeld || ((wKind == 1 || wKind == 14) && (f.breakState & kFmtBsBalancing) == 0))
        (void)FmtBalancePage(/*iForce=*/1, /*cPasses=*/1);
    return ActMove;
}

int GrpSpacingWords(GROUPCALL& /*c*/)
{
    FmtSpacingWordsChanged();
    return ActMove;
}

int GrpBarcode(GROUPCALL& c)
{
    FMTSTATE& f = g_fmt;
    if (GrpDataByte(c, 0) != 0)
        return c.replay == 0 ? ActIgnore : ActMove;
    // Read before the extremes run: bringing them up to date may measure the line again.
    const WORD wWidth = GrpDataWord(c, kD4ItemWidthAt);
    const WORD wHeight = GrpDataWord(c, kD4ItemHeightAt);
    FmtUpdateLineExtremes();
    // The item is laid out like a single character: its width goes in as both amounts and each
    // character count rises by one.
    FmtAddLineWidths(wWidth, wWidth);
    ++f.lineChars;
    ++f.lineTextChars;
    // A height of 200 raises the line's extent above to 248 and the extent below to 48.
    FmtRaiseAbove(WORD(wHeight + kD4ExtremeMargin));
    FmtRaiseBelow(kD4ExtremeMargin);
    return ActMove;
}

int GrpSoundClip(GROUPCALL& c)
{
    const WORD wId = GrpFirstPacketId(c);
    // Tested before FmtLineCode, so a clip that is to be deleted has no effect on the line.
    if (wId != 0 && g_eng.pfx.pArea != nullptr && getPrefixType(g_eng.pfx.pArea, wId) == kD4NoPacketTypeCode)
        return ActDeleteNested;
    (void)FmtLineCode(c.replay, c.pFlags, c.pData);
    return ActMove;
}

// Opens a link if none is open and it has at least one target. The count at the top also includes
// codes that are then rejected, as it does in GrpHypertextEnd.
int GrpHypertextBegin(GROUPCALL& c)
{
    FMTSETTINGS& s = g_fmt.settings;
    if (g_eng.doc.wTrackWord != 0)
        ++s.bHyperCount1;
    // The link commands write the targets (file, bookmark) as the code's first two packet ids
    // and the action as its one data byte; a code without an id list keeps them in its data
    // (the two target words at offsets 2 and 4, the kind at 1).
    WORD wFile = GrpDataWord(c, 2);
    WORD wBookmark = GrpDataWord(c, 4);
    BYTE bKind = GrpDataByte(c, 1);
    if ((c.pFlags[0] & kVarFlagHasIds) != 0) {
        const BYTE cIds = c.pFlags[1];
        // An id counts only if its two bytes lie wholly before the data: the first takes bytes 2
        // and 3 from pFlags, so the data may not start before byte 4. Otherwise the target is 0,
        // meaning none.
        wFile = cIds >= 1 && c.pData >= c.pFlags + 4 ? WdsGetU16(c.pFlags + 2) : 0;
        wBookmark = cIds >= 2 && c.pData >= c.pFlags + 6 ? WdsGetU16(c.pFlags + 4) : 0;
        bKind = GrpDataByte(c, 0);
    }
    if ((s.bHypertext & 0x01) != 0 || (wFile == 0 && wBookmark == 0))
        return ActDeleteNested;
    g_fmt.grp.bRedraw |= kD4RedrawLine;
    s.bHypertext |= 0x01;
    // Kinds 1, 2 and 3 become bits 0x02, 0x04 and 0x08; kind 2, for example, gives 0x01 << 2 =
    // 0x04. Other kinds leave just the open bit.
    if (bKind >= 1 && bKind <= 3)
        s.bHypertext |= BYTE(0x01 << bKind);
    return ActMove;
}

int GrpHypertextCount(GROUPCALL& /*c*/)
{
    if (g_eng.doc.wTrackWord != 0)
        ++g_fmt.settings.bHyperCount2;
    return ActMove;
}

int GrpHypertextEnd(GROUPCALL& c)
{
    FMTSETTINGS& s = g_fmt.settings;
    if (g_eng.doc.wTrackWord != 0)
        ++s.bHyperCount1;
    if ((s.bHypertext & 0x01) == 0)
        return ActDeleteNested;
    if (c.replay == 0 && c.cbSaved >= 1)
        c.pSaved[0] = s.bHypertext;
    // Clears the open bit and the three kind bits together; the upper four bits belong to other
    // state and stay.
    s.bHypertext &= BYTE(~0x0F);
    return ActMove;
}

int GrpWrapChar(GROUPCALL& c)
{
    FMTSTATE& f = g_fmt;
    // The character exists only for a wrap in progress. Met at first formatting at any other time,
    // it is removed from the text.
    if (c.replay == 0 && (f.bWrapState & kD4WrapRunning) == 0)
        return ActDelete;
    if (c.cbData >= 2) {
        // Kept to detect overflow of the 16-bit width: 65500 plus 100 is stored as 64, which is
        // less than before.
        const WORD wBefore = f.lineWidth;
        FmtAdvanceWideChar(GrpDataWord(c, 0));
        // As a character: a sum that wrapped 16 bits has the line wrapped after the code.
        if (f.lineWidth < wBefore)
            EngCallHook(g_engHooks.pfnRequestWrap);
    }
    if (c.bSubgroup == 0x38)
        f.fmtMode |= kFmtModeRaw;
    return ActMove;
}

int GrpLineCodeUnlessView(GROUPCALL& c)
{
    if ((g_fmt.wViewBits & 0x80) != 0)
        return ActMove;
    return FmtLineCode(c.replay, c.pFlags, c.pData);
}

// Two gates in turn: a table position that is set skips the line code, then view bit 0x80 does so
// in GrpLineCodeUnlessView. Either way the code stays in the text.
int GrpLineCodeOutsideTable(GROUPCALL& c)
{
    if (g_fmt.lTablePos != kFmtTablePosUnset)
        return ActMove;
    return GrpLineCodeUnlessView(c);
}

int GrpParaFlags(GROUPCALL& c)
{
    // The byte is shared: GrpRegionBegin reads bit 0x04 of it, so each subgroup may touch only its
    // own bit.
    BYTE& b = g_fmt.settings.bKerningFlags;
    switch (c.bSubgroup) {
    case 0x3C: b |= 0x01; break;
    case 0x3D: b &= BYTE(~0x01); break;
    case 0x52: b |= kFmtInCodeRun; break;
    case 0x53: b &= BYTE(~kFmtInCodeRun); break;
    default: break;
    }
    return ActMove;
}

int GrpSpecialChar(GROUPCALL& c)
{
    if (c.replay != 0 || c.cbData < 2)
        return ActMove;
    const WCHAR16 ch = GrpDataWord(c, 0);
    g_fmt.grp.wSpecialChar = ch;
    g_fmt.genText[0] = ch;   // the converters name the generated text's first character
    g_fmt.genText[1] = 0;
    // The ranges are tested from the top down, so each test needs only its lower bound: 0xFA10
    // fails the first and takes converter B, 0xF930 takes C, and anything below 0xF920 takes D.
    if (ch >= 0xFB00)
        EngSetCharConverter(FmtCharNameConverterA);
    else if (ch >= 0xFA00)
        EngSetCharConverter(FmtCharNameConverterB);
    else if (ch >= 0xF920)
        EngSetCharConverter(FmtCharNameConverterC);
    else
        EngSetCharConverter(FmtCharNameConverterD);
    return ActMove;
}

// Opens the one region allowed at a time. At first formatting the kind stored in the code is
// settled before the nesting is counted, because the count depends on it.
int GrpRegionBegin(GROUPCALL& c)
{
    FMTSETTINGS& s = g_fmt.settings;
    if (c.replay == 0) {
        if ((s.bRegionFlags & kD4RegionOpen) != 0)
            return ActDelete;
        if ((s.bKerningFlags & 0x04) != 0) {
            c.pFlags[0] |= 0x08;
        } else {
            // Paired is wanted only with view flag 0x02 set and outside SGML documents; in all
            // other cases the kind is 1.
            const BYTE bExpected = (g_fmt.bViewFlags & 0x02) != 0 && !GrpSgmlDocument() ? kD4RegionKindPaired : 1;
            if ((c.pFlags[0] & kVarFlagKindMask) != bExpected) {
                // Only the kind bits are replaced; the other flags in the byte are kept. The new
                // kind also goes to FmtPairMergeCode, as GrpRegionEnd reads the kind from its own
                // flags and not from the begin code.
                c.pFlags[0] = BYTE((c.pFlags[0] & ~kVarFlagKindMask) | bExpected);
                (void)FmtPairMergeCode(kD4RegionCode, bExpected);
            }
        }
    }
    s.bRegionFlags |= kD4RegionOpen;
    if ((c.pFlags[0] & kVarFlagKindMask) == kD4RegionKindPaired)
        ++s.bBlockNesting;
    return ActMove;
}

// Takes back the effect of a region code. Backing over a begin (0x42) closes the region and drops
// its level; backing over an end opens it again and restores the level. It must stay the mirror
// image of GrpRegionBegin and GrpRegionEnd, or the nesting drifts.
void FmtRegionBack(BYTE bSubgroup, BYTE bFlags)
{
    FMTSETTINGS& s = g_fmt.settings;
    const bool bPaired = (bFlags & kVarFlagKindMask) == kD4RegionKindPaired;
    if (bSubgroup == 0x42) {
        s.bRegionFlags &= BYTE(~kD4RegionOpen);
        if (bPaired && s.bBlockNesting > 0)
            --s.bBlockNesting;
    } else {
        s.bRegionFlags |= kD4RegionOpen;
        if (bPaired)
            ++s.bBlockNesting;
    }
}

int GrpRegionEnd(GROUPCALL& c)
{
    FMTSETTINGS& s = g_fmt.settings;
    // Only first formatting deletes an end without an open region; a replay keeps the code and
    // just makes sure the flag is clear.
    if (c.replay == 0 && (s.bRegionFlags & kD4RegionOpen) == 0)
        return ActDelete;
    s.bRegionFlags &= BYTE(~kD4RegionOpen);
    if ((c.pFlags[0] & kVarFlagKindMask) == kD4RegionKindPaired && s.bBlockNesting > 0)
        --s.bBlockNesting;
    return ActMove;
}

int GrpFontPairFace(GROUPCALL& c)
{
    const int iAction = FmtFont2FaceCode(c.replay, c.pFlags, c.pData);
    if (WshGetCountryID() != 0)
        g_fmt.lastCharWide = 1;
    return iAction;
}

int GrpCommentWord(GROUPCALL& /*c*/)
{
    return g_fmt.grp.wCommentId != 0 ? ActMove : ActDelete;
}

int GrpSpan(GROUPCALL& c)
{
    FMTGROUPSTATE& g = g_fmt.grp;
    int iAction = ActMove;
    switch (c.bSubgroup) {
    case 0x56: iAction = FmtSpanABegin(c.replay, c.pFlags, c.pData); break;
    case 0x58: iAction = FmtSpanBBegin(c.replay, c.pFlags, c.pData); break;
    case 0x57: iAction = FmtSpanAEnd(c.replay, c.pFlags, c.pData); break;
    default: iAction = FmtSpanBEnd(c.replay, c.pFlags, c.pData); break;
    }
    const bool bBegin = c.bSubgroup == 0x56 || c.bSubgroup == 0x58;
    // The low two bits hold 1 after a begin and 2 after an end, never both; the other bits are
    // kept.
    g.bObjectState = BYTE((g.bObjectState & ~0x03) | (bBegin ? 0x01 : 0x02));
    g.bRedraw |= kD4RedrawDisplay;
    // A reviewer's insertion or deletion, where it starts or ends, gives its line a margin mark.
    g_fmt.bDisplayAttr |= kFmtDisplayMarginCodes;
    return iAction;
}

int GrpComment(GROUPCALL& c)
{
    FMTGROUPSTATE& g = g_fmt.grp;
    // A comment code is kept only if its id matches the comment at hand. An end then stores 0, so
    // no comment is open.
    if (c.cbData < 2 || GrpDataWord(c, 0) != g.wCommentId)
        return ActDelete;
    g.wCommentOpen = c.bSubgroup == 0x5A ? g.wCommentId : 0;
    return ActMove;
}

int GrpWebForm(GROUPCALL& c)
{
    return EngCallHook(g_engHooks.pfnWebStepForward, 0, c.pFlags, c.pData, c.cbData, c.bSubgroup);
}

// Reverses the open bits set by GrpRevisionMark: backing over kinds 5 and 3 clears them, over
// kinds 4 and 2 sets them again. With bits 0x03 open, backing over a kind 5 mark for 0x02 leaves
// 0x01. The serial number is not restored here.
void FmtRevisionMarkBack(const BYTE* pData, UINT cbData)
{
    FMTGROUPSTATE& g = g_fmt.grp;
    // The bits are in data byte 5, so shorter data can't be used.
    if (cbData < 6)
        return;
    const BYTE bBits = pData[5];
    switch (pData[0] & 0x0F) {
    case 5: g.bRevOpen1 &= BYTE(~bBits); break;
    case 4: g.bRevOpen1 |= bBits; break;
    case 3: g.bRevOpen2 &= BYTE(~bBits); break;
    case 2: g.bRevOpen2 |= bBits; break;
    default: break;
    }
}

// Kinds 5 and 4 open and close bits in bRevOpen1, kinds 3 and 2 do so in bRevOpen2. In a view that
// hides the marks, opening a bit already open or closing one not open deletes the code. Kinds 0, 3
// and 2 also set the current serial.
int GrpRevisionMark(GROUPCALL& c)
{
    FMTGROUPSTATE& g = g_fmt.grp;
    const BYTE bKind = GrpDataByte(c, 0) & 0x0F;
    const WORD wSerial = GrpDataWord(c, 1);
    const BYTE bBits = GrpDataByte(c, 5);
    // Marks are deleted only from a view that hides them (view bit 0x02 clear): while they are
    // shown every code stays as the writing tools wrote it.
    const bool bDeleteUnseen = c.replay == 0 && (g.bRevView & kD4RevisionsShown) == 0;
    // With serial 7 current, a hidden mark of serial 5 is out of date and goes, whatever its kind.
    if (bDeleteUnseen && wSerial < g.wRevisionSerial)
        return ActDelete;
    const bool bMain = g_eng.doc.wContextKind == 0;
    switch (bKind) {
    case 0:
        g.wRevisionSerial = wSerial;
        return ActMove;
    case 5:
        if (bDeleteUnseen && (g.bRevOpen1 & bBits) != 0)
            return ActDelete;
        g.bRedraw |= kD4RedrawLine;
        g.bRevOpen1 |= bBits;
        if (!bMain)
            g.bRevByte |= 0x02;
        return ActMove;
    case 4:
        if (bDeleteUnseen && (g.bRevOpen1 & bBits) == 0)
            return ActDelete;
        g.bRedraw |= kD4RedrawLine;
        g.bRevOpen1 &= BYTE(~bBits);
        return ActMove;
    case 3:
        if (bDeleteUnseen && (g.bRevOpen2 & bBits) != 0)
            return ActDelete;
        g.bRevOpen2 |= bBits;
        if (FmtLineHasText() != 0)
            g.bRevLine |= bBits;
        g.wRevisionSerial = wSerial;
        return ActMove;
    case 2:
        if (bDeleteUnseen && (g.bRevOpen2 & bBits) == 0)
            return ActDelete;
        // A closing mark at the very end of the text, or at the document's end, does not flag the
        // line.
        if (!EngTextCursorAtEnd() && (g_eng.doc.bFmtFlags & kFmtStepDocEnd) == 0) {
            g.bRevLine |= bBits;
            if (!bMain)
                g.bRevByte |= 0x04;
        }
        g.wRevisionSerial = wSerial;
        g.bRevOpen2 &= BYTE(~bBits);
        return ActMove;
    default:
        return ActMove;
    }
}

int GrpNamedRegionBegin(GROUPCALL& c)
{
    FMTSTATE& f = g_fmt;
    const WORD wId = GrpFirstPacketId(c);
    // Every condition must hold: style tracking on, a packet present, an answer other than 2 from
    // the style tree, a context other than 15, and, during a generate run, no style run open.
    const bool bTake = (f.bStyleTrack & kFmtStyleTracking) != 0 && wId != 0 &&
                       EngCallHook(g_engHooks.pfnStyleTreeQueryPacket, 0, wId) != 2 && g_eng.doc.wContextKind != 15 &&
                       (f.fGenerating == 0 || f.settings.bStyleRunDepth == 0);
    if (!bTake)
        return ActDelete;
    EngCallHook(g_engHooks.pfnStyleTreePassCode, wId, kD4NamedRegionCode);
    EngTakePacketInUse(wId);
    f.openStyles.push_back({wId, BYTE(f.bStyleTrack & kFmtStyleTracking)});
    // The outer region's id must be saved before wOutlineWord takes the new one.
    if (c.replay == 0 && c.cbSaved >= 2)
        WdsPutU16(c.pSaved, f.settings.wOutlineWord);
    f.settings.wOutlineWord = wId;
    return ActMove;
}

int GrpNamedRegionEnd(GROUPCALL& c)
{
    FMTSTATE& f = g_fmt;
    const WORD wId = GrpFirstPacketId(c);
    // Only the region whose id is in wOutlineWord can be ended; any other end code is deleted
    // before the open-style list is touched.
    if ((f.bStyleTrack & kFmtStyleTracking) == 0 || wId == 0 || f.settings.wOutlineWord != wId)
        return ActDelete;
    if (c.replay == 0 && c.cbSaved >= 2)
        WdsPutU16(c.pSaved, f.settings.wOutlineRefresh);
    f.settings.wOutlineRefresh = EngCallHook(g_engHooks.pfnStyleTreeStepBack, WORD(0), wId);
    // Matches the entry GrpNamedRegionBegin pushed on openStyles, so this runs only for an
    // accepted end.
    f.grp.wParaStyle = FmtStylePop();
    return ActMove;
}
