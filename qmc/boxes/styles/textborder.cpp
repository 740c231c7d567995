// textborder.cpp: the text border code and its override blocks, the automatic spacing of text
// borders, merging border edits, and the border style, text border and fill style commands.
#include "boxes/styles/textborder.h"

#include "boxes/attrs/attrhandlers.h"
#include "boxes/attrs/bordercmds.h"
#include "boxes/attrs/borderdata.h"
#include "boxes/lines/extents.h"
#include "boxes/model/boxlistops.h"
#include "boxes/styles/borderstyle.h"
#include "boxes/styles/fillstyle.h"
#include "boxes/styles/records.h"
#include "boxes/support/support.h"
#include "cmdnumbers.h"
#include "codes/libseams.h"
#include "codes/stylelib.h"
#include "commands/formatcodes.h"
#include "core/tokdispatch.h"
#include "core/token.h"
#include "display/lines/dspborder.h"
#include "display/lines/dsplists.h"
#include "engine/redrawflags.h"
#include "engine/borderseams.h"
#include "engine/docoptions.h"
#include "engine/docselect.h"
#include "engine/engstate.h"
#include "engine/insertion.h"
#include "engine/markers.h"
#include "engine/namedpackets.h"
#include "engine/pfxcontext.h"
#include "engine/reformat.h"
#include "engine/textstore.h"
#include "engine/tokenparam.h"
#include "format/breaks/linemeasure.h"
#include "format/cmdseams.h"
#include "format/fmtstate.h"
#include "engine/notices.h"
#include "platform/maker/dam/dam.h"
#include "platform/maker/wds/wds.h"
#include "platform/win/heap.h"
#include "reference/namedsearch.h"

#include <cstring>

namespace {

// Runs the commands that open, change and end text borders, border styles and fill styles, and
// handles the override blocks of the border codes. A begin command opens an edit in g_eng and
// pushes attribute handlers; its end command saves or drops the result, ends the edit and pops the
// same handlers. A text border is saved as a code holding packet ids plus the changes made to
// their styles, a style as its packet. Writer and reader share one field order, so
// BoxBorderOverrideBlock and BoxApplyBorderOverrides must change together.
constexpr BYTE kTbFlagsWithIds = 0x80;
// The writer's size argument is the code's total less 2: group, subgroup and size word (4), the
// data-size word (2) and the trailer (3) around the body.
constexpr UINT kTbVarFrame = 7;
constexpr WORD kTbNoticeNoLibrary = 21;

// The library a kind-5 border style edit or a fill style edit was opened in returns to this
// document when the edit ends (one of each at a time).
DOCSTATE* g_hTbBorderStylePrevious = nullptr;
// Set whenever a fill style edit opens, with or without a library; the edit's own library flag
// decides at the end whether it is used.
DOCSTATE* g_hTbFillStylePrevious = nullptr;

// Relies on page, paragraph and column being consecutive kinds; the table edit and the border
// style edit fall outside the range.
bool TbIsTextKind(BYTE b)
{
    return b >= kBdEditPage && b <= kBdEditColumn;
}

// The push and the pop name the same three handlers, so a change to one list must be made in the
// other.
void TbPushTextContext()
{
    BoxPushAttrHandlers(BoxTextBorderCommand, BoxTextBorderState, BoxTextBorderQuery);
}

void TbPopTextContext()
{
    BoxPopAttrHandlers(BoxTextBorderCommand, BoxTextBorderState, BoxTextBorderQuery);
}

// Low byte first, as WdsGetU16 reads it back: 0x10D1 is stored as D1, 10.
void TbPut16(std::vector<BYTE>& v, WORD w)
{
    v.push_back(BYTE(w));
    v.push_back(BYTE(w >> 8));
}

// A missing, non-integer or zero second parameter means the current document.
bool LibraryWanted(const CQMToken& tok)
{
    return tok.HasParam(1) && tok.IsParamIntType(1) && tok.ParamValue(1) != 0;
}

bool LibraryParamOk(const CQMToken& tok)
{
    return !tok.HasParam(1) || tok.IsParamIntType(1);
}

// Makes the style library current when the command asks for it: false (notice 21) when it cannot be.
bool EnterLibrary(CQMToken* pToken, bool* pfLibrary, DOCSTATE** phPrevious)
{
    *pfLibrary = false;
    *phPrevious = g_eng.hDocCurrent;
    // The current document has been recorded by now, so callers get a document to keep even when
    // no library is entered.
    if (!LibraryWanted(*pToken))
        return true;
    // The notice tells the user, so the callers end with 0 and not with an error.
    if (CmdSelectStyleLibrary(0, pToken) != 0) {
        EngQueueNoticeCode(kTbNoticeNoLibrary);
        return false;
    }
    *pfLibrary = true;
    return true;
}

// Does nothing when the earlier document is already current, which saves a needless switch.
void LeaveLibrary(DOCSTATE* hPrevious)
{
    if (hPrevious != nullptr && g_eng.hDocCurrent != hPrevious)
        EngSelectDocument(hPrevious);
}

// A number comes back as its negative in nLength, so 127 becomes -127. The text of a string
// belongs to the caller, who must free it or hand it to a record.
ENGCOUNTEDTEXT TbName(const CQMToken& tok, UINT i)
{
    ENGCOUNTEDTEXT n{};
    EngParamToCounted(&tok.Param(i), 0, &n);
    return n;
}

// A style parameter a text border accepts: a string, or an integer 0 to 14 or 127.
bool TbStyleParamOk(const CQMToken& tok, UINT i)
{
    if (!tok.HasParam(i))
        return false;
    // A string passes without being looked up; a name that does not exist shows only when the
    // command resolves it.
    if (tok.ParamIsString(i))
        return true;
    if (!tok.IsParamIntType(i))
        return false;
    const LONG l = tok.ParamValue(i);
    // The parameter holds the positive number while the constant is the negated counted form,
    // hence the minus sign: -(-127) is 127.
    return (l >= 0 && l <= kBorderStyleNumberedLast) || l == -kBorderStyleNone;
}

// A fill name a text border accepts: an integer 0 to 11 or 127, or a string naming a fill style
// of the document or its templates.
bool TbFillParamOk(const CQMToken& tok, UINT i)
{
    return BoxFillNameParamOk(tok, i);
}

// Sets the current fill edit to fill style wId (0 none), as TextBorderFillStyle and
// TextBorderCreate do: a fill style edit gets a kind-0 edit pushed over it.
bool TbSetBorderFill(WORD wId)
{
    // A border fill edit that is already open is reused; a new one is pushed only when there is
    // none or when a fill style edit is current.
    if (g_eng.pFillEdit == nullptr || g_eng.bFillEditKind == kFillEditStyle) {
        // There is one saved slot. With a fill style edit current and another edit saved, nothing
        // can be put aside, so the call fails before touching either.
        if (g_eng.pFillEdit != nullptr && g_eng.pSavedFillEdit != nullptr)
            return false;
        if (BoxPushFillEdit(kFillEditBorder) == 0)
            return false;
        g_eng.bFillEditKind = kFillEditBorder;
    }
    FILLEDIT* e = g_eng.pFillEdit;
    e->bFlags = 0;
    // A packet that cannot be read ends like no fill at all: the edit stays open, empty, and the
    // call still succeeds. False therefore means that no edit could be had, not that the fill is
    // missing.
    if (wId == 0 || BoxLoadFillStyle(e, wId) != 0) {
        BoxFreeFillStyle(e->pStyle);
        e->pStyle = nullptr;
        e->wStyleId = 0;
    }
    return true;
}

// The formatter's kind bit of a text border kind (1 page, 2 paragraph, 3 column).
BYTE TbInEffectBit(BYTE bKind)
{
    // Table and style edits have no bit, and the 0 makes TbRecordInEffect answer null for them.
    switch (bKind) {
    case kBdEditPage: return kFmtBorderPage;
    case kBdEditParagraph: return kFmtBorderPara;
    case kBdEditColumn: return kFmtBorderSpacing;
    default: return 0;
    }
}

// The border record (list 17) of the text border of the kind in effect where the formatter
// stands (the cursor), locked; null when none of that kind is in effect or its record is gone.
const DSPBORDERREF* TbRecordInEffect(BYTE bKind)
{
    const BYTE bBit = TbInEffectBit(bKind);
    // The id fields are used only when the formatter's state bit says a border of this kind is in
    // effect.
    if (bBit == 0 || (g_fmt.paraBorderState & bBit) == 0)
        return nullptr;
    const DWORD dwRecord = bKind == kBdEditPage        ? g_fmt.pageBorderId
                           : bKind == kBdEditParagraph ? g_fmt.paragraphBorderId
                                                       : g_fmt.columnBorderId;
    DAMLIST& l = g_eng.doc.aLists[kDspListBorderRefs];
    // An id at or past the list's count has no record behind it.
    if (dwRecord >= l.cRecords)
        return nullptr;
    // The pointer goes into the list itself, so take what is needed from it before doing anything
    // that can move list records.
    return static_cast<const DSPBORDERREF*>(DAMlock(&l, dwRecord));
}

// The fill of a border record into the current (kind-0) fill edit: the fill's packet found again
// by the style's name, and what the code's overrides changed (colours, kind) taken as the edit's
// own changes, so that the code written at the end carries them again. false when the edit could
// not be had.
bool TbCopyFillIn(const BOXFILL& fill)
{
    // The caller has checked that the fill has a style record; it is not tested here.
    const FILLSTYLE& f = *fill.pStyle;
    const WORD wId = BoxResolveFillStyle(f.name.nLength, f.name.pwzText, TRUE);
    if (!TbSetBorderFill(wId))
        return false;
    FILLEDIT* e = g_eng.pFillEdit;
    // With no packet for the name there is nothing to compare against, so the border is edited
    // without a fill.
    if (e->pStyle == nullptr)
        return true;
    const FILLSTYLE& p = *e->pStyle;
    BYTE bChange = 0;
    // Compares all four bytes of each colour, so a change of shading alone counts as a colour
    // change.
    if (std::memcmp(p.abFore, f.abFore, sizeof f.abFore) != 0 || std::memcmp(p.abBack, f.abBack, sizeof f.abBack) != 0)
        bChange |= kFillChangeColours;
    // Step count, angle and position count too, so a gradient that was merely turned is still
    // carried as an override.
    if (p.bKind != f.bKind || p.bSetOrType != f.bSetOrType || p.wIndexOrSteps != f.wIndexOrSteps ||
        p.lAngle != f.lAngle || p.lX != f.lX || p.lY != f.lY)
        bChange |= kFillChangeKind;
    // Equal to its style: bChange stays unset here, and the code written later needs no fill
    // override.
    if (bChange == 0)
        return true;
    // The copy is made before the old record is freed, so running out of memory leaves the edit
    // with a usable fill.
    FILLSTYLE* pCopy = BoxCopyFillStyle(f);
    if (pCopy == nullptr)
        return true;   // the fill as its style has it
    BoxFreeFillStyle(e->pStyle);
    e->pStyle = pCopy;
    // These bits make BoxBuildTextBorderCode write the copied values out again; without them the
    // code would fall back to the plain style.
    e->bChange = bChange;
    return true;
}

// The border of a border record into the edit opened on its style: the code's overrides merged
// in (lines, spacings, corner, shadow, colours) with its switches, as the code's reader applied them.
void TbCopyBorderIn(BORDEREDIT* pEdit, const BORDEREDIT& rec)
{
    // A record without data has nothing to merge, and the edit keeps the look of its style.
    if (rec.pData == nullptr || BoxMergeBorderEdit(pEdit, &rec) != 0 || pEdit->pData == nullptr)
        return;
    // BoxMergeBorderEdit copies the change mask but not the switches, so they are carried over
    // here. Otherwise the mask would announce switches whose touched bits were missing.
    if ((rec.wChange & kBdChangeSwitches) == 0)
        return;
    constexpr BYTE kSwitchFlags = kBdUseColour | kBdAutoSpacing;
    BORDERDATA& d = *pEdit->pData;
    // Replaces just the two switch flags; the other flag bits, such as the one for a shadow height
    // of its own, stay as the edit has them.
    d.bFlags = BYTE((d.bFlags & ~kSwitchFlags) | (rec.pData->bFlags & kSwitchFlags));
    pEdit->wTouchedSwitches = rec.wTouchedSwitches;
    pEdit->wSwitchValues = rec.wSwitchValues;
}

// A saved style reformats the document and redraws the whole window.
// FIXME: a style that page borders or boxes use should also be laid out again from the top.
void TbRedrawAfterStyleSave()
{
    g_eng.bEditFlags |= kEngEditFlagReformat;
    DspRequestWholeRedraw(&g_eng.redraw.flags);
}

// Deletes the named style of the packet type from the document or, when the command names one,
// from a style library; 0 when the library cannot be entered.
int DeleteNamedStyleOfType(CQMToken* pToken, BYTE bType)
{
    bool fLibrary = false;
    DOCSTATE* hPrevious = nullptr;
    // EnterLibrary has queued its notice by now, so the command ends quietly.
    if (!EnterLibrary(pToken, &fLibrary, &hPrevious))
        return 0;
    StyDeleteNamed(pToken, bType);
    // Set before LeaveLibrary, while the document the style was deleted from is still selected.
    g_eng.doc.bPfxChange |= kEngPfxChanged;
    if (fLibrary)
        LeaveLibrary(hPrevious);
    return 0;
}

}  // namespace

// The code number holds the group in its low byte and the subgroup in its high byte: paragraph is
// 0x0FD3, which TextBorderEnd splits into 0xD3 and 0x0F.
WORD BoxTextBorderCode(BYTE bKind)
{
    switch (bKind) {
    case kBdEditPage: return kTextBorderPage;
    case kBdEditParagraph: return kTextBorderParagraph;
    case kBdEditColumn: return kTextBorderColumn;
    // Table and style edits are not saved as text border codes.
    default: return 0;
    }
}

// A callback for the extents calculation that overwrites the spacings in place. Without a user
// pointer the code counts as 0: automatic spacing then clears all eight values, and otherwise they
// stay as they are.
void BoxTextBorderAutoSpacing(WORD awInside[4], WORD awOutside[4], WORD* /*pwSeparator*/, BOOL fAuto, void* pUser)
{
    const WORD wCode = pUser != nullptr ? *static_cast<const WORD*>(pUser) : 0;
    if (fAuto) {
        // Stored spacings are dropped first, so a page border, which has no branch below, ends up
        // with none under automatic spacing.
        for (UINT i = 0; i < 4; ++i)
            awInside[i] = awOutside[i] = 0;
        // A column border gets space only above its text, inside, and below the border, outside;
        // its left and right sides stay at 0.
        if (wCode == kTextBorderColumn) {
            awInside[kBdTop] = kTextBorderAutoSpace;
            awOutside[kBdBottom] = kTextBorderAutoSpace;
        } else if (wCode == kTextBorderParagraph) {
            // A paragraph border also keeps its text off the left and right lines.
            awInside[kBdLeft] = awInside[kBdTop] = awInside[kBdRight] = kTextBorderAutoSpace;
            awOutside[kBdBottom] = kTextBorderAutoSpace;
        }
        return;
    }
    // Without automatic spacing these two kinds lose their outer left and right spacing, while the
    // outer top and bottom and all the inside values stay.
    if (wCode == kTextBorderColumn || wCode == kTextBorderParagraph) {
        awOutside[kBdLeft] = awOutside[kBdRight] = 0;
        return;
    }
    // A page border is the reverse case: its inside spacing is dropped and the outside values
    // count.
    if (wCode == kTextBorderPage) {
        for (UINT i = 0; i < 4; ++i)
            awInside[i] = 0;
    }
}

// Builds a size word, the change mask and then one group per mask bit, in a fixed order. The
// groups carry no tags, so the reader finds them by this order alone.
std::vector<BYTE> BoxBorderOverrideBlock(const BORDEREDIT& e)
{
    std::vector<BYTE> v;
    // Holds the place of the size word, which is filled in at the end when the length is known.
    TbPut16(v, 0);
    TbPut16(v, e.wChange);
    const BORDERDATA* d = e.pData;
    // An edit without data writes zeros for its values, which keeps the block's length in step
    // with its mask.
    static const BORDERDATA kNone{};
    const BORDERDATA& r = d != nullptr ? *d : kNone;
    if ((e.wChange & kBdChangeLines) != 0) {
        // Only the side masks go here. The line style ids travel in the code's id list, in rising
        // side order.
        v.push_back(BYTE(e.wTouchedLines));
        v.push_back(BYTE(e.wPresentLines));
    }
    if ((e.wChange & kBdChangeSwitches) != 0) {
        // Automatic spacing, when on, is written as both touched and set even if no command
        // touched it, so reading the block turns it on whatever the style says.
        const BYTE bAuto = (r.bFlags & kBdAutoSpacing) != 0 ? BYTE(kBdSwitchAutoSpacing) : BYTE(0);
        v.push_back(BYTE(e.wTouchedSwitches | bAuto));
        v.push_back(BYTE(e.wSwitchValues | bAuto));
    }
    if ((e.wChange & kBdChangeCorner) != 0)
        TbPut16(v, r.wCornerRadius);
    if ((e.wChange & kBdChangeInside) != 0) {
        for (WORD w : r.awInside)
            TbPut16(v, w);
    }
    if ((e.wChange & kBdChangeOutside) != 0) {
        for (WORD w : r.awOutside)
            TbPut16(v, w);
    }
    if ((e.wChange & kBdChangeShadow) != 0) {
        // A shadow of no location is this single byte; otherwise size and colour follow and the
        // group takes 7 bytes.
        v.push_back(r.bShadowLocation);
        if (r.bShadowLocation != kBdShadowNone) {
            TbPut16(v, r.wShadowSize);
            v.insert(v.end(), r.abShadowColour, r.abShadowColour + 4);
        }
    }
    if ((e.wChange & kBdChangeColour) != 0)
        v.insert(v.end(), r.abColour, r.abColour + 4);
    // Without a height of its own the shadow is as high as its size, so the size is written.
    if ((e.wChange & kBdChangeShadowHeight) != 0)
        TbPut16(v, (r.bFlags & kBdOwnShadowHeight) != 0 ? r.wShadowHeight : r.wShadowSize);
    // The size leaves out its own two bytes. A block that changes just the corner is 2 + 2 + 2 = 6
    // bytes long and stores 4.
    WdsPutU16(v.data(), WORD(v.size() - 2));
    return v;
}

// Reads what BoxBorderOverrideBlock wrote. A group that does not fit ends the call with false, but
// the groups before it are already in the record, so a caller that cannot keep a partial change
// must load the style again, as BoxApplyTableBorderPart does.
bool BoxApplyBorderOverrides(BORDEREDIT* pEdit, const BYTE* p, UINT cb, const BYTE* pLineIds, UINT nLineIds)
{
    if (pEdit == nullptr || pEdit->pData == nullptr || p == nullptr || cb < 4)
        return false;
    // The stored size can shorten the block but cannot stretch it past the cb bytes given: a size
    // word of 50 with cb 20 reads 20 bytes.
    const UINT cbBlock = std::min<UINT>(WdsGetU16(p) + 2u, cb);
    BORDERDATA& d = *pEdit->pData;
    const WORD wMask = WdsGetU16(p + 2);
    UINT at = 4;
    // Every group is tested against the block's end before it is read.
    auto need = [&](UINT n) { return at + n <= cbBlock; };
    if ((wMask & kBdChangeLines) != 0) {
        if (!need(2))
            return false;
        const BYTE bTouched = p[at];
        const BYTE bPresent = p[at + 1];
        at += 2;
        // An id is used up only by a side that is both touched and present. With touched 0x05 and
        // present 0x01, side 0 takes the first id, side 2 loses its line and no second id is
        // needed.
        UINT iId = 0;
        for (UINT s = 0; s < kBdSides; ++s) {
            const BYTE b = BYTE(1u << s);
            if ((bTouched & b) == 0)
                continue;
            if ((bPresent & b) != 0) {
                // Fewer ids than present sides means that the block and its id list do not belong
                // together.
                if (iId >= nLineIds)
                    return false;
                d.awLines[s] = WdsGetU16(pLineIds + 2 * iId++);
                d.bLineMask |= b;
            } else {
                // Touched but not present removes the style's line; an untouched side keeps it.
                d.awLines[s] = 0;
                d.bLineMask = BYTE(d.bLineMask & ~b);
            }
        }
        pEdit->wTouchedLines = bTouched;
        pEdit->wPresentLines = bPresent;
    }
    if ((wMask & kBdChangeSwitches) != 0) {
        if (!need(2))
            return false;
        const BYTE bTouched = p[at];
        const BYTE bValues = p[at + 1];
        at += 2;
        constexpr BYTE kSwitchFlags = kBdUseColour | kBdAutoSpacing;
        // Only touched switches change: touched with value 0 clears the flag, and a value bit
        // without its touched bit is ignored.
        d.bFlags = BYTE((d.bFlags & ~(bTouched & kSwitchFlags)) | (bValues & bTouched & kSwitchFlags));
        pEdit->wTouchedSwitches = bTouched;
        pEdit->wSwitchValues = bValues;
    }
    if ((wMask & kBdChangeCorner) != 0) {
        if (!need(2))
            return false;
        d.wCornerRadius = WdsGetU16(p + at);
        at += 2;
    }
    // Inside comes before outside, as the writer puts them, with four words each.
    for (WORD wBit : {kBdChangeInside, kBdChangeOutside}) {
        if ((wMask & wBit) == 0)
            continue;
        if (!need(8))
            return false;
        WORD* aw = wBit == kBdChangeInside ? d.awInside : d.awOutside;
        for (UINT i = 0; i < 4; ++i)
            aw[i] = WdsGetU16(p + at + 2 * i);
        at += 8;
    }
    if ((wMask & kBdChangeShadow) != 0) {
        if (!need(1))
            return false;
        d.bShadowLocation = p[at++];
        // With no shadow the group ends after the location byte, and the old size and colour stay
        // in the record unused by this block.
        if (d.bShadowLocation != kBdShadowNone) {
            // Two bytes of size and four of colour.
            if (!need(6))
                return false;
            d.wShadowSize = WdsGetU16(p + at);
            std::memcpy(d.abShadowColour, p + at + 2, 4);
            at += 6;
            // Height follows size unless the style has set a height of its own; if a height group
            // comes later in the block, it replaces this value.
            if ((d.bFlags & kBdOwnShadowHeight) == 0)
                d.wShadowHeight = d.wShadowSize;
        }
    }
    if ((wMask & kBdChangeColour) != 0) {
        if (!need(4))
            return false;
        std::memcpy(d.abColour, p + at, 4);
        at += 4;
    }
    // Read last, so it wins over the height derived from the shadow size, and the flag keeps the
    // height apart from the size from here on.
    if ((wMask & kBdChangeShadowHeight) != 0) {
        if (!need(2))
            return false;
        d.wShadowHeight = WdsGetU16(p + at);
        d.bFlags |= kBdOwnShadowHeight;
    }
    // The mask replaces any earlier one and is stored only after all groups were read, so after a
    // failure it does not claim changes that were never applied.
    pEdit->wChange = wMask;
    return true;
}

bool BoxBorderStyleParamOk(const CQMToken& tok, UINT i)
{
    return TbStyleParamOk(tok, i);
}

// Builds the code's body: flags, id count, ids, zero bytes, a size word, a mask of which overrides
// follow, and then the overrides. Either edit may be null; its id is then 0.
std::vector<BYTE> BoxBuildTextBorderCode(const BORDEREDIT* pBorder, const FILLEDIT* pFill)
{
    const bool bBorderOverride = pBorder != nullptr && pBorder->wChange != 0;
    // Change bits alone are not enough, because the override form takes its values from the fill
    // record.
    const bool bFillOverride = pFill != nullptr && pFill->pStyle != nullptr && pFill->bChange != 0;
    std::vector<WORD> lines;
    if (bBorderOverride && pBorder->pData != nullptr) {
        for (UINT s = 0; s < kBdSides; ++s) {
            const UINT b = 1u << s;
            // Must pick the same sides in the same order as the reader, which takes ids only for
            // sides both touched and present.
            if ((pBorder->wTouchedLines & b) != 0 && (pBorder->wPresentLines & b) != 0)
                lines.push_back(pBorder->pData->awLines[s]);
        }
    }
    std::vector<BYTE> v;
    v.push_back(kTbFlagsWithIds);
    // Border and fill style are always counted, so two changed lines give 4 ids.
    v.push_back(BYTE(2 + lines.size()));
    TbPut16(v, pBorder != nullptr ? pBorder->wStyleId : 0);
    TbPut16(v, pFill != nullptr ? pFill->wStyleId : 0);
    for (WORD w : lines)
        TbPut16(v, w);
    v.insert(v.end(), kTextBorderZeroBytes, 0);
    // An offset is kept and not a pointer, because the vector may move as it grows.
    const size_t atSize = v.size();
    TbPut16(v, 0);
    TbPut16(v, WORD((bBorderOverride ? kTextBorderHasBorder : 0) | (bFillOverride ? kTextBorderHasFill : 0)));
    if (bBorderOverride) {
        const std::vector<BYTE> b = BoxBorderOverrideBlock(*pBorder);
        v.insert(v.end(), b.begin(), b.end());
    }
    if (bFillOverride) {
        std::vector<BYTE> f(BoxFillOverrideSize(pFill));
        (void)BoxFillOverrideWrite(f.data(), pFill);
        v.insert(v.end(), f.begin(), f.end());
    }
    // Counts what follows the size word: with no overrides that is just the mask, so 2.
    WdsPutU16(v.data() + atSize, WORD(v.size() - atSize - 2));
    return v;
}

// Lays the source's changes over the destination. Switches are not handled here, and
// TbCopyBorderIn adds them. Returns 1 only when memory for missing data runs out.
int BoxMergeBorderEdit(BORDEREDIT* pDest, const BORDEREDIT* pSource)
{
    // Nothing to merge counts as success, with the destination untouched.
    if (pSource == nullptr || pSource->pData == nullptr)
        return 0;
    // A destination without data starts from an empty record that bears the source's name.
    if (pDest->pData == nullptr) {
        pDest->pData = BoxNewBorderData();
        if (pDest->pData == nullptr)
            return 1;
        const ENGCOUNTEDTEXT& n = pSource->pData->name;
        ENGCOUNTEDTEXT copy{n.nLength, nullptr};
        if (n.nLength > 0 && n.pwzText != nullptr) {
            // nLength counts bytes; the two extra zeroed bytes end the text. Numbered names have
            // no text and skip this.
            copy.pwzText = static_cast<LPWSTR16>(HeapAlloc(EngHeap(), HEAP_ZERO_MEMORY, SIZE_T(n.nLength + 2)));
            if (copy.pwzText != nullptr)
                std::memcpy(copy.pwzText, n.pwzText, size_t(n.nLength));
        }
        pDest->pData->name = copy;
    }
    BORDERDATA& d = *pDest->pData;
    const BORDERDATA& s = *pSource->pData;
    const WORD wTouched = pSource->wTouchedLines;
    // The mask is taken over, not combined, so change bits the destination had before are lost.
    pDest->wChange = pSource->wChange;
    // Touched sides take the source's state and the others keep theirs. Destination 0x0F, touched
    // 0x03 and source 0x01 give 0x0C | 0x01 = 0x0D.
    pDest->wPresentLines = WORD((pDest->wPresentLines & ~wTouched) | (pSource->wPresentLines & wTouched));
    pDest->wTouchedLines = WORD(pDest->wTouchedLines | wTouched);
    for (UINT i = 0; i < kBdSides; ++i) {
        const WORD b = WORD(1u << i);
        if ((wTouched & b) == 0)
            continue;
        d.awLines[i] = (pSource->wPresentLines & b) != 0 ? s.awLines[i] : 0;
        // The mask bit moves together with the id, since readers of the record test the bit before
        // they trust the id.
        d.bLineMask = (pSource->wPresentLines & b) != 0 ? BYTE(d.bLineMask | b) : BYTE(d.bLineMask & ~b);
    }
    // Values are copied only for changed groups, so the rest of the destination's style shows
    // through.
    const WORD w = pSource->wChange;
    if ((w & kBdChangeCorner) != 0)
        d.wCornerRadius = s.wCornerRadius;
    if ((w & kBdChangeInside) != 0)
        std::memcpy(d.awInside, s.awInside, sizeof d.awInside);
    if ((w & kBdChangeOutside) != 0)
        std::memcpy(d.awOutside, s.awOutside, sizeof d.awOutside);
    if ((w & kBdChangeShadow) != 0) {
        d.bShadowLocation = s.bShadowLocation;
        d.wShadowSize = s.wShadowSize;
        std::memcpy(d.abShadowColour, s.abShadowColour, sizeof d.abShadowColour);
    }
    if ((w & kBdChangeColour) != 0)
        std::memcpy(d.abColour, s.abColour, sizeof d.abColour);
    if ((w & kBdChangeShadowHeight) != 0)
        d.wShadowHeight = s.wShadowHeight;
    return 0;
}

TOKENPARAM* BoxTextBorderInEffectQuery(WORD wNumber, TOKENPARAM* /*pArgs*/, int /*nArgs*/, int* pnCount)
{
    *pnCount = 0;
    BYTE bKind = 0;
    switch (wNumber) {
    case kCmdEnvPageBorder: bKind = kFmtBorderPage; break;
    case kCmdEnvParagraphBorder: bKind = kFmtBorderPara; break;
    case kCmdEnvColumnBorder: bKind = kFmtBorderSpacing; break;
    // A number not handled here answers null with a count of 0.
    default: return nullptr;
    }
    TOKENPARAM* p = EngParamCells(1, pnCount);
    // The answer is an integer 1 or 0 taken from the formatter's state, so it speaks of where the
    // formatter stands now.
    if (p != nullptr)
        (void)p[0].SetInteger((g_fmt.paraBorderState & bKind) != 0 ? 1 : 0, 0);
    return p;
}

// ---- The override readers of the border codes ----

void PfxReadBorderOverrides(BOXBORDERSTYLE* pStyle, const BYTE* p, UINT cb, const BYTE* pLineIds, UINT nLineIds)
{
    if (pStyle == nullptr)
        return;
    (void)BoxApplyBorderOverrides(&pStyle->edit, p, cb, pLineIds, nLineIds);
}

// A form that does not fit leaves the fill as its style has it.
void PfxReadFillOverrides(BOXFILL* pFill, const BYTE* p, UINT cb)
{
    if (pFill == nullptr || pFill->pStyle == nullptr || p == nullptr || cb < 4)
        return;
    const UINT cbForm = std::min<UINT>(WdsGetU16(p) + 2u, cb);
    // The first four bytes are the size word and the style id; the id is not needed, as the fill
    // is already loaded.
    if (cbForm < 4 || !BoxFillApplyOverride(pFill->pStyle, p + 4, cbForm - 4))
        return;
    // The pattern, colour and extent kept beside the style were derived before the override and
    // must be worked out again.
    BoxFillRefresh(pFill);
}

// ---- Border style commands ----

int BoxBorderStyleCmdState(CQMToken* pToken)
{
    const CQMToken& t = *pToken;
    switch (t.m_wNumber) {
    case kCmdBorderStyleCreate:
        // Answers 1 for unavailable. A second style edit cannot be opened, and with an edit
        // already saved there is no room to put the current one aside.
        return !t.HasParam(0) || g_eng.bBorderEditKind == kBdEditStyle || g_eng.pSavedBorderEdit != nullptr ||
                       !LibraryParamOk(t)
                   ? 1
                   : 0;
    case kCmdBorderStyleEdit:
        return !t.HasParam(0) || g_eng.bBorderEditKind == kBdEditStyle || g_eng.pSavedBorderEdit != nullptr ||
                       !LibraryParamOk(t) || !TbStyleParamOk(t, 0)
                   ? 1
                   : 0;
    case kCmdBorderStyleName: {
        // A new name must be a string that is not empty and that no border style packet of the
        // bound area bears, the edited style's own stored name included.
        if (g_eng.pBorderEdit == nullptr || g_eng.bBorderEditKind != kBdEditStyle || !t.HasParam(0) ||
            !t.ParamIsString(0))
            return 1;
        ENGCOUNTEDTEXT n = TbName(t, 0);
        const bool bFree = n.nLength > 0 &&
                           RefFindNamedPacket(PfxBoundArea(), n.nLength, n.pwzText, kPfxTypeBorderStyle) == 0;
        // The name was converted just for this test, so it is freed whatever the answer.
        EngHeapFree(n.pwzText);
        return bFree ? 0 : 1;
    }
    case kCmdBorderStyleEnd:
        // Accepts 1 to save or 0 to cancel, and only while a border style edit is the current one.
        return t.HasParam(0) && t.IsParamIntType(0) && (t.ParamValue(0) == 0 || t.ParamValue(0) == 1) &&
                       g_eng.pBorderEdit != nullptr && g_eng.bBorderEditKind == kBdEditStyle
                   ? 0
                   : 1;
    case kCmdBorderStyleDelete: return !t.HasParam(0) || !LibraryParamOk(t) ? 1 : 0;
    default: return 1;
    }
}

int BorderStyleCreate(CQMToken* pToken)
{
    // The commands run their own availability test first, so the code after it can rely on its
    // conditions.
    if (BoxBorderStyleCmdState(pToken) != 0)
        return kTokBadParam;
    bool fLibrary = false;
    DOCSTATE* hPrevious = nullptr;
    if (!EnterLibrary(pToken, &fLibrary, &hPrevious))
        return 0;
    ENGCOUNTEDTEXT n = TbName(*pToken, 0);
    const WORD wId = BoxCreateBorderStyle(n);
    EngHeapFree(n.pwzText);
    // The id alone is not proof of success; the handlers may be pushed only if a border style edit
    // is really current.
    if (wId == 0 || g_eng.pBorderEdit == nullptr || g_eng.bBorderEditKind != kBdEditStyle) {
        if (fLibrary)
            LeaveLibrary(hPrevious);
        return 0;
    }
    // BorderStyleEnd reads this flag to know that it must return to the earlier document.
    if (fLibrary)
        g_eng.pBorderEdit->bEditFlags |= kBdEditInLibrary;
    g_hTbBorderStylePrevious = hPrevious;
    TbPushTextContext();
    return 0;
}

int BorderStyleEdit(CQMToken* pToken)
{
    if (BoxBorderStyleCmdState(pToken) != 0)
        return kTokBadParam;
    bool fLibrary = false;
    DOCSTATE* hPrevious = nullptr;
    if (!EnterLibrary(pToken, &fLibrary, &hPrevious))
        return 0;
    ENGCOUNTEDTEXT n = TbName(*pToken, 0);
    // Resolved after the library was entered, so the name is looked for there. Templates are
    // searched only when working on the document, and 127 names no style to edit.
    const WORD wId = n.nLength == kBorderStyleNone ? 0 : BoxResolveBorderStyle(n.nLength, n.pwzText, !fLibrary);
    EngHeapFree(n.pwzText);
    // A style that yields no record leaves no edit (and no context) open.
    BORDEREDIT* pEdit = wId != 0 ? BoxBeginBorderEditWithStyle(kBdEditStyle, wId) : nullptr;
    if (pEdit == nullptr) {
        if (fLibrary)
            LeaveLibrary(hPrevious);
        return 0;
    }
    if (fLibrary)
        pEdit->bEditFlags |= kBdEditInLibrary;
    g_hTbBorderStylePrevious = hPrevious;
    TbPushTextContext();
    return 0;
}

int BorderStyleName(CQMToken* pToken)
{
    if (BoxBorderStyleCmdState(pToken) != 0)
        return kTokBadParam;
    BORDEREDIT* e = g_eng.pBorderEdit;
    // An edit may be open without data, and the name needs a record to live in.
    if (e->pData == nullptr && (e->pData = BoxNewBorderData()) == nullptr)
        return 0;
    EngHeapFree(e->pData->name.pwzText);
    // The record now owns the text. The packet gets the new name only when the edit ends with a
    // save.
    e->pData->name = TbName(*pToken, 0);
    return 0;
}

int BorderStyleEnd(CQMToken* pToken)
{
    if (BoxBorderStyleCmdState(pToken) != 0)
        return kTokBadParam;
    const bool bSave = pToken->ParamValue(0) == 1;
    BORDEREDIT* e = g_eng.pBorderEdit;
    // Id and library flag are read now, because ending the edit takes them away.
    const WORD wId = e->wStyleId;
    const bool fLibrary = (e->bEditFlags & kBdEditInLibrary) != 0;
    int nResult = 0;
    if (bSave) {
        g_eng.doc.bPfxChange |= kEngPfxChanged;
        // Must come before LeaveLibrary: the packet id belongs to the document or library that is
        // current while the edit is open.
        if (BoxWriteBorderStyle(wId, e->pData) != 0)
            nResult = kTokFailed;
        else
            (void)PfxTouchPacket254(wId);
    }
    BoxEndBorderEdit(kBdEditStyle);
    TbPopTextContext();
    if (fLibrary)
        LeaveLibrary(g_hTbBorderStylePrevious);
    g_hTbBorderStylePrevious = nullptr;
    // After a cancel or a failed write the stored style is unchanged, so there is nothing to lay
    // out or redraw.
    if (!bSave || nResult != 0)
        return nResult;
    // Taken-up boxes with the style are read again with its new look.
    if (!fLibrary)
        BoxDropUsersOfBorder(wId);
    // Reached after a save to a library as well as to the document.
    TbRedrawAfterStyleSave();
    return 0;
}

int BorderStyleDelete(CQMToken* pToken)
{
    if (BoxBorderStyleCmdState(pToken) != 0)
        return kTokBadParam;
    return DeleteNamedStyleOfType(pToken, kPfxTypeBorderStyle);
}

// ---- Text border commands ----

int BoxTextBorderCmdState(CQMToken* pToken)
{
    const CQMToken& t = *pToken;
    switch (t.m_wNumber) {
    case kCmdTextBorderCreate:
        // Takes exactly three parameters: border style, fill style and a kind from 0 to 2.
        return t.m_cParams == 3 && t.IsParamIntType(2) && t.ParamValue(2) >= 0 && t.ParamValue(2) <= 2 &&
                       TbStyleParamOk(t, 0) && TbFillParamOk(t, 1)
                   ? 0
                   : 1;
    case kCmdTextBorderEdit:
        // Needs a border of the asked kind in effect at the cursor, with no text border edit and
        // no fill edit of either kind open.
        return t.m_cParams >= 1 && t.IsParamIntType(0) && t.ParamValue(0) >= 0 && t.ParamValue(0) <= 2 &&
                       !(g_eng.pBorderEdit != nullptr && TbIsTextKind(g_eng.bBorderEditKind)) &&
                       g_eng.pFillEdit == nullptr && TbRecordInEffect(BYTE(kBdEditPage + t.ParamValue(0))) != nullptr
                   ? 0
                   : 1;
    case kCmdTextBorderEnd:
        // Either edit is enough, so a border fill left open by itself can still be ended.
        return t.HasParam(0) && t.IsParamIntType(0) && (t.ParamValue(0) == 0 || t.ParamValue(0) == 1) &&
                       ((g_eng.pBorderEdit != nullptr && TbIsTextKind(g_eng.bBorderEditKind)) ||
                        (g_eng.pFillEdit != nullptr && g_eng.bFillEditKind == kFillEditBorder))
                   ? 0
                   : 1;
    case kCmdTextBorderStyle:
        // Unlike the other text border commands, the range here takes in the table edit too.
        return g_eng.pBorderEdit != nullptr && g_eng.bBorderEditKind >= kBdEditPage &&
                       g_eng.bBorderEditKind <= kBdEditTable && TbStyleParamOk(t, 0)
                   ? 0
                   : 1;
    case kCmdTextBorderFillStyle:
        // Refuses the one case in which TbSetBorderFill could not push its edit: a fill style edit
        // current with another one saved.
        return g_eng.pBorderEdit != nullptr && g_eng.bBorderEditKind != kBdEditStyle &&
                       !(g_eng.pFillEdit != nullptr && g_eng.bFillEditKind == kFillEditStyle &&
                         g_eng.pSavedFillEdit != nullptr) &&
                       t.m_cParams == 1 && TbFillParamOk(t, 0)
                   ? 0
                   : 1;
    default: return 1;
    }
}

int TextBorderCreate(CQMToken* pToken)
{
    if (BoxTextBorderCmdState(pToken) != 0)
        return kTokBadParam;
    // The parameter's 0, 1, 2 become the edit kinds 1, 2, 3 for page, paragraph and column.
    const BYTE bKind = BYTE(kBdEditPage + pToken->ParamValue(2));
    ENGCOUNTEDTEXT style = TbName(*pToken, 0);
    const WORD wStyle = BoxResolveBorderStyle(style.nLength, style.pwzText, TRUE);
    EngHeapFree(style.pwzText);
    if (BoxBeginBorderEditWithStyle(bKind, wStyle) == nullptr)
        return 0;
    ENGCOUNTEDTEXT fill = TbName(*pToken, 1);
    const WORD wFill = BoxResolveFillStyle(fill.nLength, fill.pwzText, TRUE);
    EngHeapFree(fill.pwzText);
    // The border edit is closed again, so a failure leaves no half-open pair without handlers.
    if (!TbSetBorderFill(wFill)) {
        BoxEndBorderEdit(bKind);
        return 0;
    }
    TbPushTextContext();
    return 0;
}

int TextBorderEdit(CQMToken* pToken)
{
    if (BoxTextBorderCmdState(pToken) != 0)
        return kTokBadParam;
    const BYTE bKind = BYTE(kBdEditPage + pToken->ParamValue(0));
    // The state test just found this record, so it is not null.
    const DSPBORDERREF* pRec = TbRecordInEffect(bKind);
    // The style and fill records the border record owns stay where they are while the edits
    // open (only the list's record could move).
    const BOXBORDERSTYLE* pStyle = pRec->style;
    const BOXFILL* pFill = pRec->fill;
    // The fill goes first; a border without one opens no fill edit at all.
    if (pFill != nullptr && pFill->pStyle != nullptr && !TbCopyFillIn(*pFill))
        return 0;
    BORDEREDIT* e = BoxBeginBorderEditWithStyle(bKind, pStyle != nullptr ? pStyle->edit.wStyleId : 0);
    if (e == nullptr) {
        // Undoes the fill edit opened above, so that both edits are open or neither is.
        BoxPopFillEdit(kFillEditBorder);
        return 0;
    }
    // The edit starts as the plain style; the changes the existing code carries are laid over it
    // here.
    if (pStyle != nullptr)
        TbCopyBorderIn(e, pStyle->edit);
    e->bEditFlags |= kBdEditExisting;
    TbPushTextContext();
    return 0;
}

int TextBorderEnd(CQMToken* pToken)
{
    if (BoxTextBorderCmdState(pToken) != 0)
        return kTokBadParam;
    const bool bSave = pToken->ParamValue(0) == 1;
    const BYTE bKind = g_eng.bBorderEditKind;
    // A fill style edit that happens to be current is not part of this border and must not get
    // into its code.
    const FILLEDIT* pFill = g_eng.bFillEditKind == kFillEditBorder ? g_eng.pFillEdit : nullptr;
    int nResult = 0;
    if (bSave && TbIsTextKind(bKind)) {
        // The body is built while both edits are alive, since it is made from their records.
        std::vector<BYTE> body = BoxBuildTextBorderCode(g_eng.pBorderEdit, pFill);
        const WORD wCode = BoxTextBorderCode(bKind);
        // The mark is set before the insertion, so that EdtPassInsertedCodes can tell where the
        // new code ends.
        const BYTE hAfter = EdtMarkInsertionPoint();
        nResult = EngInsertCode(BYTE(wCode), BYTE(wCode >> 8), UINT(body.size()) + kTbVarFrame, body.data(), nullptr,
                                nullptr);
        // The engine leaves the cursor in front of a code it wrote where the cursor stood; the
        // text typed next belongs inside the border, so the formatter steps over the code and
        // puts the border in force.
        EdtPassInsertedCodes(hAfter);
        BoxPopFillEdit(kFillEditBorder);
        // The border changes the lines from the code on: they are laid out again.
        g_eng.doc.bFmtFlags |= kEngFmtReformat;
        FmtRepeatUpdate();
    }
    // Runs for save and cancel alike; the kind is read again from the engine state.
    if (TbIsTextKind(g_eng.bBorderEditKind))
        BoxEndBorderEdit(g_eng.bBorderEditKind);
    // Covers the cancel. After a save the border fill is gone already, and a fill style edit that
    // came back has another kind and stays open.
    BoxPopFillEdit(kFillEditBorder);
    TbPopTextContext();
    return nResult;
}

int TextBorderStyle(CQMToken* pToken)
{
    if (BoxTextBorderCmdState(pToken) != 0)
        return kTokBadParam;
    ENGCOUNTEDTEXT n = TbName(*pToken, 0);
    const WORD wId = BoxResolveBorderStyle(n.nLength, n.pwzText, TRUE);
    EngHeapFree(n.pwzText);
    // Both an unknown name and 127 resolve to 0. The first leaves the edit alone, while the second
    // goes on and takes the style away.
    if (wId == 0 && n.nLength != kBorderStyleNone)
        return 0;
    BORDEREDIT* e = g_eng.pBorderEdit;
    // The overrides of the old style go with it.
    (void)BoxLoadBorderData(e, wId);
    // If these stayed set, BoxBuildTextBorderCode would write changes made to the old style as
    // overrides of the new one.
    e->wChange = 0;
    e->wTouchedLines = e->wPresentLines = 0;
    e->wTouchedSwitches = e->wSwitchValues = 0;
    return 0;
}

int TextBorderFillStyle(CQMToken* pToken)
{
    if (BoxTextBorderCmdState(pToken) != 0)
        return kTokBadParam;
    ENGCOUNTEDTEXT n = TbName(*pToken, 0);
    const WORD wId = BoxResolveFillStyle(n.nLength, n.pwzText, TRUE);
    EngHeapFree(n.pwzText);
    // As with the border style, 0 counts as a wish for no fill only when 127 was given; an unknown
    // name changes nothing.
    if (wId == 0 && n.nLength != kFillStyleNone)
        return 0;
    (void)TbSetBorderFill(wId);
    return 0;
}

// ---- Fill style commands ----

int BoxFillStyleCmdState(CQMToken* pToken)
{
    const CQMToken& t = *pToken;
    const bool bStyleEdit = g_eng.pFillEdit != nullptr && g_eng.bFillEditKind == kFillEditStyle;
    switch (t.m_wNumber) {
    case kCmdFillStyleCreate:
        // A border's fill edit may be current, since it can be put aside, but not when the saved
        // slot is already taken.
        return !t.HasParam(0) || bStyleEdit || g_eng.pSavedFillEdit != nullptr || !LibraryParamOk(t) ? 1 : 0;
    case kCmdFillStyleEdit: {
        if (!t.HasParam(0) || bStyleEdit || g_eng.pSavedFillEdit != nullptr || !LibraryParamOk(t))
            return 1;
        if (LibraryWanted(t))
            return 0;   // the name is looked for once the library is current
        // Outside a library the name must resolve now. An unknown name and 127 give 0, so the
        // command is unavailable.
        ENGCOUNTEDTEXT n = TbName(t, 0);
        const WORD w = BoxResolveFillStyle(n.nLength, n.pwzText, TRUE);
        EngHeapFree(n.pwzText);
        return w != 0 ? 0 : 1;
    }
    case kCmdFillStyleName: {
        // The record is required here because FillStyleName writes into it without a test of its
        // own.
        if (!bStyleEdit || g_eng.pFillEdit->pStyle == nullptr || !t.HasParam(0) || !t.ParamIsString(0))
            return 1;
        ENGCOUNTEDTEXT n = TbName(t, 0);
        const bool bFree = n.nLength > 0 &&
                           RefFindNamedPacket(PfxBoundArea(), n.nLength, n.pwzText, kPfxTypeFillStyle) == 0;
        EngHeapFree(n.pwzText);
        return bFree ? 0 : 1;
    }
    case kCmdFillStyleEnd:
        return t.m_cParams == 1 && t.IsParamIntType(0) && (t.ParamValue(0) == 0 || t.ParamValue(0) == 1) && bStyleEdit
                   ? 0
                   : 1;
    case kCmdFillStyleDelete: return !t.HasParam(0) || !LibraryParamOk(t) ? 1 : 0;
    default: return 1;
    }
}

int FillStyleCreate(CQMToken* pToken)
{
    if (BoxFillStyleCmdState(pToken) != 0)
        return kTokBadParam;
    ENGCOUNTEDTEXT n = TbName(*pToken, 0);
    // 127 means no fill, so it cannot name a new style.
    if (n.nLength == kFillStyleNone)
        return 0;
    bool fLibrary = false;
    DOCSTATE* hPrevious = nullptr;
    if (!EnterLibrary(pToken, &fLibrary, &hPrevious)) {
        EngHeapFree(n.pwzText);
        return 0;
    }
    PFXAREA* pArea = PfxBoundArea();
    // Looked up in the area bound after the library was entered. If the name exists there, that
    // style is opened for editing and no second packet of the same name is made.
    const WORD wFound = pArea != nullptr ? RefFindNamedPacket(pArea, n.nLength, n.pwzText, kPfxTypeFillStyle) : 0;
    bool bOpen = pArea != nullptr && BoxPushFillEdit(kFillEditStyle) != 0;
    if (bOpen && wFound != 0) {
        // The loaded record brings its own name, so the converted one is freed either way.
        bOpen = BoxLoadFillStyle(g_eng.pFillEdit, wFound) == 0;
        EngHeapFree(n.pwzText);
    } else if (bOpen) {
        FILLSTYLE* f = BoxNewFillStyle();
        // The packet is made only once the record exists, so a lack of memory does not leave an
        // unfilled packet behind.
        const WORD wId =
            f != nullptr ? WORD(newPrefix(pArea, kPfxTypeFillStyle, kFillStylePacketFlags, kFillStyleNewPacketBytes)) : 0;
        bOpen = wId != 0;
        if (bOpen) {
            BoxFillStyleDefaults(f, n);   // the record takes the name
            // A number from 0 to 11 starts from the look of that predefined style, laid over the
            // defaults.
            BoxApplyPredefinedFill(f, n.nLength);
            g_eng.pFillEdit->pStyle = f;
            // With record and id in place the packet is written at once, so it holds a complete
            // style even if the edit is later cancelled.
            g_eng.pFillEdit->wStyleId = wId;
            (void)BoxWriteFillStyle(g_eng.pFillEdit);
        } else {
            BoxFreeFillStyle(f);
            EngHeapFree(n.pwzText);
        }
    } else {
        EngHeapFree(n.pwzText);
    }
    if (!bOpen) {
        // Pops only a fill style edit. If the push itself failed, a border's fill edit that was
        // current stays where it is.
        BoxPopFillEdit(kFillEditStyle);
        if (fLibrary)
            LeaveLibrary(hPrevious);
        return 0;
    }
    if (fLibrary)
        g_eng.pFillEdit->bFlags |= kFillEditInLibrary;
    g_hTbFillStylePrevious = hPrevious;
    // Pushed last, when nothing can fail any more, so no error path has to take the handlers off
    // again.
    BoxPushAttrHandlers(BoxFillStyleCommand, BoxFillStyleState, BoxFillStyleQuery);
    return 0;
}

int FillStyleEdit(CQMToken* pToken)
{
    if (BoxFillStyleCmdState(pToken) != 0)
        return kTokBadParam;
    bool fLibrary = false;
    DOCSTATE* hPrevious = nullptr;
    if (!EnterLibrary(pToken, &fLibrary, &hPrevious))
        return 0;
    ENGCOUNTEDTEXT n = TbName(*pToken, 0);
    // Inside a library the templates are left out, so the style edited is the library's own.
    const WORD wId = BoxResolveFillStyle(n.nLength, n.pwzText, fLibrary ? FALSE : TRUE);
    EngHeapFree(n.pwzText);
    // The order matters: nothing is pushed for an unknown name, and the load needs the pushed edit
    // to read into.
    if (wId == 0 || BoxPushFillEdit(kFillEditStyle) == 0 || BoxLoadFillStyle(g_eng.pFillEdit, wId) != 0) {
        BoxPopFillEdit(kFillEditStyle);
        if (fLibrary)
            LeaveLibrary(hPrevious);
        return 0;
    }
    if (fLibrary)
        g_eng.pFillEdit->bFlags |= kFillEditInLibrary;
    g_hTbFillStylePrevious = hPrevious;
    BoxPushAttrHandlers(BoxFillStyleCommand, BoxFillStyleState, BoxFillStyleQuery);
    return 0;
}

int FillStyleName(CQMToken* pToken)
{
    if (BoxFillStyleCmdState(pToken) != 0)
        return kTokBadParam;
    FILLSTYLE* f = g_eng.pFillEdit->pStyle;
    // The old text is freed first, as the record owns it; the new text then belongs to the record
    // and is not freed here.
    EngHeapFree(f->name.pwzText);
    f->name = TbName(*pToken, 0);
    return 0;
}

int FillStyleEnd(CQMToken* pToken)
{
    if (BoxFillStyleCmdState(pToken) != 0)
        return kTokBadParam;
    const bool bSave = pToken->ParamValue(0) == 1;
    FILLEDIT* e = g_eng.pFillEdit;
    // Kept aside because the pop below frees the edit that holds them.
    const WORD wId = e->wStyleId;
    const bool fLibrary = (e->bFlags & kFillEditInLibrary) != 0;
    int nResult = 0;
    if (bSave) {
        g_eng.doc.bPfxChange |= kEngPfxChanged;
        // Written while the library, if one was entered, is still current, since the id belongs to
        // it.
        if (BoxWriteFillStyle(e) != 0)
            nResult = kTokFailed;
        else
            (void)PfxTouchPacket254(wId);
    }
    // A border's fill edit that was put aside when this one opened becomes current again.
    BoxPopFillEdit(kFillEditStyle);
    BoxPopAttrHandlers(BoxFillStyleCommand, BoxFillStyleState, BoxFillStyleQuery);
    if (fLibrary)
        LeaveLibrary(g_hTbFillStylePrevious);
    g_hTbFillStylePrevious = nullptr;
    if (!bSave || nResult != 0)
        return nResult;
    // Boxes that took up the fill must read it again. A style saved in a library is skipped, as
    // its id says nothing about this document's packets.
    if (!fLibrary)
        BoxDropUsersOfFill(wId);
    // Outside context kind 0 the reformat and the redraw are left out, though the style is saved.
    if (EngCurrentContextKind() != 0)
        return nResult;
    g_eng.bEditFlags |= kEngEditFlagReformat;
    DspRequestWholeRedraw(&g_eng.redraw.flags);
    return 0;
}

int FillStyleDelete(CQMToken* pToken)
{
    if (BoxFillStyleCmdState(pToken) != 0)
        return kTokBadParam;
    return DeleteNamedStyleOfType(pToken, kPfxTypeFillStyle);
}
