// grouptable.cpp: the rows of the variable-length codes of groups 0xD1-0xEF as data (group,
// subgroup, kind of row, fields, handler), the dispatch of a decoded code to its row, and the
// setting-code protocol over a row's fields.
#include "format/interp/groups.h"

#include "engine/codes.h"
#include "engine/enghooks.h"
#include "engine/groupseams.h"
#include "engine/numberdisplay.h"
#include "format/breaks/rowhooks.h"
#include "format/fmtstate.h"
#include "format/groupseams.h"
#include "format/pageseams.h"
#include "format/breaks/linemeasure.h"
#include "format/interp/codeview.h"
#include "format/interp/interp.h"
#include "format/interp/internal.h"
#include "format/interp/outline.h"
#include "format/interp/outlinedef.h"
#include "format/interp/styles.h"
#include "format/handlers/columndef.h"
#include "format/handlers/delaycodes.h"
#include "format/handlers/labels.h"
#include "format/handlers/pagecodes.h"
#include "format/handlers/advance.h"
#include "format/handlers/borders.h"
#include "format/interp/boxcode.h"
#include "format/handlers/comment.h"
#include "format/handlers/dropcapcode.h"
#include "format/handlers/endnotes.h"
#include "format/handlers/floatcell.h"
#include "format/handlers/fontcodes.h"
#include "format/handlers/gentext.h"
#include "format/handlers/justify.h"
#include "format/handlers/linestep.h"
#include "format/handlers/overstrike.h"
#include "format/handlers/regions.h"
#include "format/handlers/spans.h"
#include "format/handlers/tabset.h"
#include "engine/fmtsettings.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <initializer_list>

namespace {

// Each decoded variable-length code is matched to one row of a constant table, and the kind of
// that row decides what happens. A handler row passes the call to its function, whose answer
// becomes the action or is dropped. A setting row lists fields by byte offset into FMTSETTINGS, so
// one routine can compare, save and replace any of them without code of its own for each setting.
// That routine works on the shared g_fmt.settings, and the row's follow-up function runs only
// after the new values are in place. The macros below turn a field name into the offset and width
// that a row stores.
#define GRP_AT(f) WORD(offsetof(FMTSETTINGS, f))
// The width comes from the field's own type, so a row follows when the type changes. The casts cut
// silently: a field has to start below offset 65536 and be at most 255 bytes wide.
#define GRP_CB(f) BYTE(sizeof(FMTSETTINGS::f))
// A value of the settings field f, read from data offset d and kept at saved offset s.
#define GF(d, s, f) GROUPFIELD{d, s, GRP_AT(f), GRP_CB(f)}
// A handler of another subsystem that takes (replay, flags, data).
#define GRP_CALL(fn) [](GROUPCALL& c) { return fn(c.replay, c.pFlags, c.pData); }

// Builds a setting row. The constexpr table evaluates it at compile time, and entries of aFields
// that are not listed stay zero and are not read, because nFields bounds the loop that applies
// them. Leaving out pfn means nothing further happens after the change.
constexpr GROUPROW Set(BYTE g, BYTE s, BYTE flags, std::initializer_list<GROUPFIELD> fields, GROUPFN pfn = nullptr)
{
    // For 0xD3/0x00, which lists two fields, nFields becomes 2 and the other two places of aFields
    // stay empty.
    GROUPROW r{g, s, kGrSetting, flags, pfn, BYTE(fields.size()), {}};
    UINT i = 0;
    for (const GROUPFIELD& f : fields)
        r.aFields[i++] = f;   // more than kGroupMaxFields does not compile
    return r;
}
// The handler's answer is the action for the code. The dispatcher calls pfn without a null check
// for this kind, so a real function has to be given.
constexpr GROUPROW Run(BYTE g, BYTE s, GROUPFN pfn)
{
    return {g, s, kGrHandler, 0, pfn, 0, {}};
}
// For handlers that are run for their effect alone: the dispatcher drops the answer and moves over
// the code, so such a handler cannot have its code deleted or read again through its return value.
// Here too pfn must not be null.
constexpr GROUPROW RunIgnored(BYTE g, BYTE s, GROUPFN pfn)
{
    return {g, s, kGrIgnored, 0, pfn, 0, {}};
}

// A centring code changes the centring of the page it stands on.
int GrpPageCentring(GROUPCALL& /*c*/)
{
    // The two rows that use this are setting rows, 0xD1/0x04 and 0xD1/0x05, so it runs after the
    // new centring value has become current, and not at all when the code was redundant. Its
    // ActMove is not looked at there.
    FmtPageCentring(FmtCurrentPage());
    return ActMove;
}

// Short forms for the rows. They combine as bits: kBF | kN gives 0x03, a break in front first and
// the page settings told afterwards.
constexpr BYTE kBF = kGrBreakFirst;
constexpr BYTE kN = kGrNotify;

// Searched from the top, and the first match wins, so a kGroupAnySub row has to stand after any
// row for a particular subgroup of its group. A pair without a row, such as 0xD1/0x19 or
// 0xD4/0x06, is simply moved over. Rows may share a handler, which then tells the codes apart from
// the call itself, as GrpBox does by subgroup. Handlers wrapped in GRP_CALL receive no data length
// and no saved area; one that needs them has to take the whole GROUPCALL. The GF offsets must
// agree with the layout of the code's data, since they are the only description of it used here.
constexpr GROUPROW kGroupRows[] = {
    // ---- 0xD1: page-level settings ----
    Run(0xD1, 0x00, GRP_CALL(FmtPageMarginCode)),
    Run(0xD1, 0x01, GRP_CALL(FmtPageMarginCode)),
    Set(0xD1, 0x02, kBF | kN, {GF(0, 0, bSuppress)}),
    Run(0xD1, 0x03, GRP_CALL(FmtPageNumberPosCode)),
    Set(0xD1, 0x04, kBF | kN, {GF(0, 0, bCenterCurrentPage)}, GrpPageCentring),
    Set(0xD1, 0x05, kBF | kN, {GF(0, 0, bCenterPages)}, GrpPageCentring),
    Set(0xD1, 0x06, kBF, {GF(0, 0, bWidowOrphan)}),
    Set(0xD1, 0x07, 0, {GF(0, 0, wFootnoteSpace)}),
    Set(0xD1, 0x08, 0, {GF(0, 0, wEndnoteSpace)}),
    Set(0xD1, 0x09, 0, {GF(0, 0, wFootnoteMinimum)}),
    Set(0xD1, 0x0A, 0, {GF(0, 0, wEndnoteMinimum)}),
    Set(0xD1, 0x0B, 0, {GF(0, 0, bFootnoteRestart)}),
    Set(0xD1, 0x0C, 0, {GF(0, 0, bFootnoteContinued)}),
    Set(0xD1, 0x0D, 0, {GF(0, 0, bFootnotePosition)}),
    Run(0xD1, 0x0E, GrpFootnoteSeparator),
    Run(0xD1, 0x0F, GrpBinding),
    Run(0xD1, 0x10, GRP_CALL(FmtPageBorderCode)),
    Run(0xD1, 0x11, GrpPaperDefinition),
    Run(0xD1, 0x12, GRP_CALL(FmtLabelsCode)),
    Run(0xD1, 0x13, GrpDoubleSided),
    Run(0xD1, 0x14, GrpSubdividePage),
    Run(0xD1, 0x15, GRP_CALL(FmtDelayCode)),
    Run(0xD1, 0x16, GRP_CALL(FmtDelayCodeStep)),
    Run(0xD1, 0x17, GrpDelayedCodesEnd),
    Run(0xD1, 0x18, GRP_CALL(FmtPagePacketCode)),
    Run(0xD1, 0x1A, GRP_CALL(FmtPageMarginCode)),
    Run(0xD1, 0x1B, GRP_CALL(FmtPageMarginCode)),
    Set(0xD1, 0x1E, kN | kGrNeverDelete, {GF(0, 0, wPageSetting1E)}),
    Set(0xD1, 0x1F, kN | kGrNeverDelete, {GF(0, 0, wPageSetting1F)}),

    // ---- 0xD2: margins and columns ----
    Run(0xD2, 0x00, GrpMarginLeft),
    Run(0xD2, 0x01, GrpMarginRight),
    Run(0xD2, 0x02, GRP_CALL(FmtColumnDefCode)),
    Run(0xD2, 0x03, GRP_CALL(FmtColumnBorderCode)),

    // ---- 0xD3: line and paragraph settings ----
    Set(0xD3, 0x00, kN, {GF(0, 0, wLineHeight), GF(2, 2, wLineHeight2)}),
    Run(0xD3, 0x01, GrpLineSpacing),
    Set(0xD3, 0x02, 0, {GF(0, 0, bHyphZoneLeft)}, GrpLineLimits),
    Set(0xD3, 0x03, 0, {GF(0, 0, bHyphZoneRight)}, GrpLineLimits),
    Run(0xD3, 0x04, GRP_CALL(FmtTabSetCode)),
    Run(0xD3, 0x05, GRP_CALL(FmtJustificationCode)),
    Run(0xD3, 0x06, GRP_CALL(FmtHyphenationCode)),
    Set(0xD3, 0x07, 0, {GF(0, 0, wLeading)}),
    Run(0xD3, 0x08, GrpStyleRunBegin),
    Run(0xD3, 0x09, GrpStyleRunEnd),
    Run(0xD3, 0x0A, GrpParagraphSpacing),
    Set(0xD3, 0x0B, kBF, {GF(0, 0, sFirstIndent)}, GrpLineLimitsAll),
    Set(0xD3, 0x0C, kBF, {GF(0, 0, sMarginAdjustLeft)}, GrpLineLimitsAll),
    Set(0xD3, 0x0D, kBF, {GF(0, 0, sMarginAdjustRight)}, GrpLineLimitsAll),
    Run(0xD3, 0x0E, GRP_CALL(FmtApplyOutlineDefinition)),
    Run(0xD3, 0x0F, GRP_CALL(FmtParagraphBorderCode)),
    Run(0xD3, 0x10, GrpStylePacket),
    Set(0xD3, 0x11, 0, {GF(0, 0, bSetting11)}),
    Run(0xD3, 0x12, GrpLineNumbering),
    Run(0xD3, 0x13, GrpForcePage),
    Run(0xD3, 0x14, GRP_CALL(FmtEndnoteAreaCode)),
    Run(0xD3, 0x15, GRP_CALL(FmtEndnoteAreaEndCode)),
    Run(0xD3, 0x16, GrpDefinition),
    Run(0xD3, 0x17, GRP_CALL(FmtDropCapCode)),

    // ---- 0xD4: character-level settings, marks and inline items ----
    Set(0xD4, 0x00, 0, {GF(0, 0, wDecimalChar)}),
    Set(0xD4, 0x01, 0, {GF(0, 0, wThousandsChar)}),
    Set(0xD4, 0x02, 0, {GF(0, 0, bUnderlineSpaces)}),
    Set(0xD4, 0x03, 0, {GF(0, 0, bUnderlineTabs)}),
    RunIgnored(0xD4, 0x04, GRP_CALL(FmtHAdvanceCode)),
    RunIgnored(0xD4, 0x05, GRP_CALL(FmtVAdvanceCode)),
    Run(0xD4, 0x07, GrpToaMark),
    Run(0xD4, 0x08, GrpCrossRefTarget),
    RunIgnored(0xD4, 0x09, GRP_CALL(FmtLineCode)),
    Run(0xD4, 0x0A, GrpTocBegin),
    Run(0xD4, 0x0B, GrpTocEnd),
    Run(0xD4, 0x0C, GrpListBegin),
    Run(0xD4, 0x0D, GrpListEnd),
    Run(0xD4, 0x0E, GrpNestedRun),
    Run(0xD4, 0x0F, GrpNestedRun),
    Run(0xD4, 0x10, GrpBlockBegin),
    Run(0xD4, 0x11, GrpBlockEnd),
    Run(0xD4, 0x12, GRP_CALL(FmtGenerateOnlyCode)),
    Run(0xD4, 0x13, GRP_CALL(FmtGenerateOnlyCode)),
    Run(0xD4, 0x14, GRP_CALL(FmtGenerateOnlyCode)),
    Set(0xD4, 0x16, 0, {GF(0, 0, bKerning)}),
    Run(0xD4, 0x17, GrpTrackedOnly),
    Set(0xD4, 0x18, 0, {GF(0, 0, abTextColor)}, GrpColourChanged),
    Set(0xD4, 0x19, 0, {GF(0, 0, bTextShade)}, GrpColourChanged),
    Run(0xD4, 0x1A, GrpFont),
    Run(0xD4, 0x1B, GRP_CALL(FmtFontSizeCode)),
    Run(0xD4, 0x1C, GrpLanguage),
    RunIgnored(0xD4, 0x1D, GRP_CALL(FmtCommentCode)),
    Set(0xD4, 0x1E, 0, {GF(0, 0, wSetting1E), GF(2, 2, bSetting1E)}),
    Run(0xD4, 0x1F, GrpConditionalEndOfPage),
    RunIgnored(0xD4, 0x20, GRP_CALL(FmtDateCode)),
    Run(0xD4, 0x22, GRP_CALL(FmtDateFormatCode)),
    Set(0xD4, 0x23, 0, {GF(0, 0, wSpacingChar), GF(2, 2, wSpacingSpace)}, GrpSpacingWords),
    Set(0xD4, 0x24, 0, {GF(0, 0, wJustifyLimitLow), GF(2, 2, wJustifyLimitHigh)}),
    Run(0xD4, 0x25, GRP_CALL(FmtBookmarkCode)),
    Run(0xD4, 0x26, GRP_CALL(FmtBlockProtectBegin)),
    Run(0xD4, 0x27, GRP_CALL(FmtBlockProtectEnd)),
    RunIgnored(0xD4, 0x29, GRP_CALL(FmtOverstrikeCode)),
    Run(0xD4, 0x2A, GRP_CALL(FmtApplyTableDefinition)),
    Run(0xD4, 0x2B, GRP_CALL(FmtApplyTableColumns)),
    Run(0xD4, 0x2C,
        [](GROUPCALL& c) { return EngCallHook(g_fmtRowHooks.pfnApplyTableCode, 0, c.replay, c.pFlags, c.pData); }),
    Set(0xD4, 0x2D, 0, {GF(0, 0, bProofwellDisable)}),
    RunIgnored(0xD4, 0x2E, GRP_CALL(FmtFileNameCode)),
    Run(0xD4, 0x30, GrpBarcode),
    Run(0xD4, 0x31, GrpSoundClip),
    Run(0xD4, 0x32, GRP_CALL(FmtApplyParagraphNumberCode)),
    Run(0xD4, 0x34, GrpHypertextBegin),
    Run(0xD4, 0x35, GrpHypertextCount),
    Run(0xD4, 0x36, GrpHypertextEnd),
    Run(0xD4, 0x37, GrpHypertextCount),
    Run(0xD4, 0x38, GrpWrapChar),
    Run(0xD4, 0x39, GrpWrapChar),
    Run(0xD4, 0x3A, GrpLineCodeUnlessView),
    Run(0xD4, 0x3B, GrpLineCodeOutsideTable),
    Run(0xD4, 0x3C, GrpParaFlags),
    Run(0xD4, 0x3D, GrpParaFlags),
    Run(0xD4, 0x3E, GrpSpecialChar),
    RunIgnored(0xD4, 0x40, GRP_CALL(FmtPageNumberFormatCode)),
    Run(0xD4, 0x42, GrpRegionBegin),
    Run(0xD4, 0x43, GrpRegionEnd),
    Run(0xD4, 0x44, GRP_CALL(FmtFloatCellBegin)),
    Run(0xD4, 0x45, GRP_CALL(FmtFloatCellEnd)),
    Run(0xD4, 0x46, GRP_CALL(FmtPacketMarkCode)),
    Run(0xD4, 0x4E, GrpFontPairFace),
    Run(0xD4, 0x4F, GRP_CALL(FmtFont2SizeCode)),
    Run(0xD4, 0x50, GRP_CALL(FmtRegionBegin)),
    Run(0xD4, 0x51, GRP_CALL(FmtRegionEnd)),
    Run(0xD4, 0x52, GrpParaFlags),
    Run(0xD4, 0x53, GrpParaFlags),
    Run(0xD4, 0x54, GrpCommentWord),
    Run(0xD4, 0x56, GrpSpan),
    Run(0xD4, 0x57, GrpSpan),
    Run(0xD4, 0x58, GrpSpan),
    Run(0xD4, 0x59, GrpSpan),
    Run(0xD4, 0x5A, GrpComment),
    Run(0xD4, 0x5B, GrpComment),
    Run(0xD4, 0x5C, GrpWebForm),
    Run(0xD4, 0x5D, GrpWebForm),
    Run(0xD4, 0x5E, GrpWebForm),
    Run(0xD4, 0x5F, GrpRevisionMark),
    Run(0xD4, 0x60, GrpNamedRegionBegin),
    Run(0xD4, 0x61, GrpNamedRegionEnd),
    Set(0xD4, 0x62, 0, {GF(0, 0, bUnderlineStyle)}),
    Set(0xD4, 0x63, 0, {GF(0, 0, abUnderlineColor)}),
    Run(0xD4, 0x64, GrpWebForm),
    Run(0xD4, 0x65, GrpWebForm),

    // ---- 0xD5-0xE2 ----
    Run(0xD5, kGroupAnySub, GrpGenerateNeeded),
    Run(0xD6, kGroupAnySub, GRP_CALL(FmtHeaderCode)),
    Run(0xD7, 0x00, GRP_CALL(FmtFootnoteCode)),
    Run(0xD7, 0x01, GrpNote),
    RunIgnored(0xD7, 0x02, GRP_CALL(FmtNoteCode)),
    Run(0xD7, 0x03, GrpNote),
    Run(0xD8, kGroupAnySub, GRP_CALL(FmtApplyNumberSetCode)),
    Run(0xD9, kGroupAnySub, GRP_CALL(FmtNumberMethodCode)),
    Run(0xDA, kGroupAnySub, GRP_CALL(FmtNumberDisplayCode)),
    Run(0xDB, kGroupAnySub, GRP_CALL(FmtNumberIncCode)),
    Run(0xDC, kGroupAnySub, GRP_CALL(FmtNumberDecCode)),
    Run(0xDD, 0x00, GRP_CALL(FmtApplyStyleOn)),
    Run(0xDD, 0x01, GrpStyleOff),
    Run(0xDD, 0x02, GRP_CALL(FmtStyleCode)),
    Run(0xDD, 0x03, GrpStyleOff),
    Run(0xDD, 0x04, GRP_CALL(FmtApplyStyleBegin)),
    Run(0xDD, 0x05, GrpStyleOff),
    Run(0xDD, 0x06, GrpStyleRun),
    Run(0xDD, 0x07, GrpStyleOff),
    Run(0xDD, 0x08, GRP_CALL(FmtApplyStyleEnd)),
    Run(0xDD, 0x09, GrpStyleOff),
    Run(0xDD, 0x0A, GRP_CALL(FmtApplyStyleOnA)),
    Run(0xDD, 0x0B, GrpStyleOff),
    RunIgnored(0xDE, kGroupAnySub, GRP_CALL(FmtMergeCode)),
    Run(0xDF, 0x00, GrpBox),
    Run(0xDF, 0x01, GrpBox),
    Run(0xDF, 0x02, GrpBox),
    Run(0xDF, 0x03, GrpBox),
    Run(0xE0, kGroupAnySub, GrpAlignment),
    Run(0xE1, 0x00, GrpWebCode),
    Run(0xE1, 0x01, GrpWebCode),
    Run(0xE1, 0x20, GrpSgmlElement),
    Run(0xE1, 0x21, GrpClearSgmlBit),
    Run(0xE1, 0x22, GrpSgmlElement),
    Run(0xE1, 0x23, GrpClearSgmlBit),
    Run(0xE1, 0x24, GrpSgmlOnly),
    Run(0xE1, 0x26, GrpSgmlOnly),
    Run(0xE1, 0x27, GrpSgmlOnly),
    Run(0xE1, 0x28, GrpSgmlOnly),
    Run(0xE1, 0x29, GrpSgmlOnly),
    Run(0xE1, 0x2A, GrpSgmlHandler),
    Run(0xE1, 0x2B, GrpSgmlHandler),
    Run(0xE1, 0x2C, GrpSgmlHandler),
    Run(0xE1, 0x2D, GrpSgmlHandler),
    Run(0xE1, 0x2E, GrpWebCode),
    Run(0xE1, 0x2F, GrpWebCode),
    Run(0xE2, 0x00, GrpPageEvent),
    Run(0xE2, 0x01, GrpMarkMarker),
    Run(0xE2, 0x02, GrpReformatMarker),
    Run(0xE2, 0x03, GRP_CALL(FmtRestoreObjectLink)),
    Run(0xE2, 0x04, GRP_CALL(FmtDropCapEndMarkerCode)),
    Run(0xE2, 0x05, GRP_CALL(FmtDropCapStartMarker)),
    Run(0xE2, 0x08, GrpDropCapClose),
    Run(0xE2, 0x09, GrpSgmlPositionMarker),
    Set(0xE2, 0x0A, kGrNeverDelete, {GF(0, 0, wMarkerWord)}),
    Run(0xE2, 0x0C, GrpSoftHyphenState),
    Run(0xE2, 0x0D, GrpViewMarker),
};

#undef GRP_CALL
#undef GF
#undef GRP_CB
#undef GRP_AT

} // namespace

// A linear search in table order. The pointer leads into the constant table, so it stays valid and
// must not be freed.
const GROUPROW* FmtGroupRow(BYTE bGroup, BYTE bSubgroup)
{
    for (const GROUPROW& r : kGroupRows) {
        // The wildcard belongs to the row, not to the argument: 0xD5 with subgroup 0x07 finds the
        // 0xD5 row because that row holds 0xFF, while asking for subgroup 0xFF in group 0xD1 finds
        // nothing.
        if (r.bGroup == bGroup && (r.bSub == bSubgroup || r.bSub == kGroupAnySub))
            return &r;
    }
    // An ordinary result, which FmtGroupCodeHandler treats as a code without effect.
    return nullptr;
}

// The count is written without a check, so pn must point to a UINT.
const GROUPROW* FmtGroupRows(UINT* pn)
{
    *pn = UINT(std::size(kGroupRows));
    // The array itself, not a copy; rows are in the order in which FmtGroupRow tries them.
    return kGroupRows;
}

// Works in two stages: it first gathers for every field the current place, the new bytes and the
// place for the old value, then hands them all to FmtApplySettingFields in one call. This lets the
// code be judged as a whole: a line height code with one changed word and one unchanged word is
// not redundant.
int FmtGroupApplyFields(GROUPCALL& c, const GROUPROW& r)
{
    // The new values, from the data as far as it reaches: a field the code is too short for
    // takes 0 bytes (the second word of a line height, the 16-bit of a paragraph spacing).
    FMTSETFIELD aSet[kGroupMaxFields];
    // Zeroed because a short code fills only part of a value or none of it. Each line of the array
    // must be at least as wide as the widest field in the table, since the copy below is limited
    // by the field's width and not by this buffer.
    BYTE abNew[kGroupMaxFields][kFmtPageDefBytes] = {};
    // A byte pointer, because wTarget counts bytes from the start of the settings.
    auto* pSettings = reinterpret_cast<BYTE*>(&g_fmt.settings);
    for (UINT i = 0; i < r.nFields; ++i) {
        // nFields cannot exceed kGroupMaxFields for rows built by Set, which keeps aSet and abNew
        // within bounds.
        const GROUPFIELD& f = r.aFields[i];
        // The test also protects the unsigned subtraction in the copy, which would wrap if the
        // field began past the data. With 3 data bytes, a two-byte field at offset 2 gets one byte
        // and its second byte stays 0; with 2 data bytes it gets none.
        if (f.bData < c.cbData)
            std::memcpy(abNew[i], c.pData + f.bData, std::min<UINT>(f.cb, c.cbData - f.bData));
        // The old value is kept whole or not at all. A two-byte field at saved offset 2 needs a
        // saved area of at least 4 bytes; with 3 the destination is null, so the area is not
        // overrun.
        const bool bRoom = c.pSaved != nullptr && UINT(f.bSaved) + f.cb <= c.cbSaved;
        // These entries point into the local buffers and into the code's saved area, so they are
        // good only for the call below.
        aSet[i] = FMTSETFIELD{pSettings + f.wTarget, abNew[i], f.cb, bRoom ? c.pSaved + f.bSaved : nullptr};
    }
    // Only the break and the never-delete flags are translated for the protocol; kGrNotify is
    // handled here after it has succeeded.
    UINT uFlags = (r.flags & kGrBreakFirst) != 0 ? UINT(kFmtSetBreakFirst) : 0u;
    if ((r.flags & kGrNeverDelete) != 0)
        uFlags |= kFmtSetKeepSame;
    // The settings are changed inside this call, so everything after it sees the new values.
    const int iAction = FmtApplySettingFields(c.replay, uFlags, aSet, r.nFields);
    // Any other action, such as the one for a redundant code, leaves at once, without notification
    // or follow-up.
    if (iAction != ActMove)
        return iAction;
    // A kGrNeverDelete row such as 0xD1/0x1E also gets here when its value was already in force,
    // because its action stays ActMove.
    if ((r.flags & kGrNotify) != 0)
        FmtPageSettingChanged();
    // The answer is dropped, so a follow-up step can adjust derived state, such as page centring,
    // but cannot change the action.
    if (r.pfn != nullptr)
        r.pfn(c);
    return iAction;
}

// Finds the row, packs the decoded view into a GROUPCALL and branches on the kind of row.
int FmtGroupCodeHandler(int replay, FMTCODEVIEW& v)
{
    const GROUPROW* pRow = FmtGroupRow(v.bCode, v.bSubgroup);
    // A view without a flags pointer gives the handlers nothing to read, so it is passed over like
    // a code without a row.
    if (pRow == nullptr || v.pFlags == nullptr)
        return ActMove;
    // The saved area directly follows the data, so 4 data bytes put it at pData + 4; with no saved
    // bytes the pointer is null, which the field code tests. The members are copies of the view: a
    // handler that alters the code has to refresh them, as GrpRedecode does. The order of the
    // values must follow the order of the members in GROUPCALL.
    GROUPCALL c{replay,    &v, v.pFlags, v.pData, v.cbData, v.cbSaved != 0 ? v.pData + v.cbData : nullptr,
                v.cbSaved, v.wWord, v.bSubgroup};
    // Both the row's kind and its handler's answer decide the action the interpreter continues
    // with.
    switch (pRow->kind) {
    case kGrSetting:
        return FmtGroupApplyFields(c, *pRow);
    case kGrHandler:
        return pRow->pfn(c);
    case kGrIgnored:
        (void)pRow->pfn(c);
        // Moves on even when the handler asked for something else, such as deletion.
        return ActMove;
    // Covers kGrNone, which none of the rows above uses, and keeps a row of an unknown kind
    // harmless to the step forward.
    default:
        return ActMove;
    }
}
