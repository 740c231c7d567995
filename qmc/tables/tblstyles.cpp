// tblstyles.cpp: the table style record, its packet, the style edit and its commands (see
// tblstyles.h).
#include "tables/tblstyles.h"

#include "cmdnumbers.h"
#include "boxes/support/support.h"
#include "codes/libseams.h"
#include "codes/stylelib.h"
#include "core/tokdispatch.h"
#include "core/token.h"
#include "engine/engstate.h"
#include "engine/linestyles.h"
#include "engine/namedpackets.h"
#include "engine/notices.h"
#include "engine/pfxcache.h"
#include "engine/pfxcontext.h"
#include "engine/tokenparam.h"
#include "files/namedstyles.h"
#include "platform/maker/wds/wds.h"
#include "reference/namedsearch.h"
#include "tables/predefstyles.h"
#include "tables/stylecapture.h"

#include <new>

// Reads, writes, edits and names table style records, each stored as one packet whose head lists
// the ids of the border, line and fill packets it uses. A command finds or builds the packet and
// loads it into an edit in g_tblStyleEdits; changes stay in memory until TableStyleEnd with state
// 1 writes them, though a newly created style is also written at once. ForEachId fixes the id
// order for writing, reading and use counting alike. Work in a library runs between
// TblStyleLibraryEnter and TblStyleLibraryLeave, which switch the area that Area() answers.
TBLSTYLEEDITS g_tblStyleEdits{};

namespace {

// Four words, one byte and two words: 8 + 1 + 4 = 13. TblStyleParse refuses a section shorter than
// this.
constexpr WORD kTsHeadSize = 13;         // part flags, entry count, first row, alternation
constexpr SHORT kTsDefaultBorder = -1;   // predefined border style 1
constexpr SHORT kTsDefaultLine = 0;      // predefined line style 0

// The line sets of the record in packet order.
TBLLINESET& SetOf(TBLSTYLE& s, int i)
{
    // The index runs parallel to kTsSetFlags, so a set's place here and its flag there must move
    // together. FillOf and kTsFillFlags are paired in the same way.
    switch (i) {
    case 0: return s.borderSides;
    case 1: return s.body;
    case 2: return s.lastRow.lines;
    case 3: return s.firstCol.lines;
    default: return s.lastCol.lines;
    }
}
constexpr WORD kTsSetFlags[5] = {kTblStyleABorderSides, kTblStyleABodyLines, kTblStyleALastRowLines,
                                 kTblStyleAFirstColLines, kTblStyleALastColLines};

// The fill ids after the line ids: fill, second fill, last row, first column, last column.
WORD& FillOf(TBLSTYLE& s, int i)
{
    switch (i) {
    case 0: return s.fillId;
    case 1: return s.secondFillId;
    case 2: return s.lastRow.fillId;
    case 3: return s.firstCol.fillId;
    default: return s.lastCol.fillId;
    }
}
constexpr WORD kTsFillFlags[5] = {kTblStyleAFill, kTblStyleASecondFill, kTblStyleALastRowFill,
                                  kTblStyleAFirstColFill, kTblStyleALastColFill};

// Visits every id field of the record in packet order: fn(WORD& id).
template <class F>
void ForEachId(TBLSTYLE& s, F fn)
{
    // Only flagged ids are visited, so flags, side masks and rows must be in place before the
    // walk. A border, a default line and a body set with mask 0x05 give four ids: border, default
    // line, body side 0, body side 2.
    if ((s.flagsA & kTblStyleABorder) != 0)
        fn(s.borderId);
    if ((s.flagsA & kTblStyleADefaultLine) != 0)
        fn(s.defaultLineId);
    for (int i = 0; i < 5; ++i) {
        if ((s.flagsA & kTsSetFlags[i]) == 0)
            continue;
        TBLLINESET& set = SetOf(s, i);
        for (int side = 0; side < 5; ++side)
            if ((set.mask & (1u << side)) != 0)
                fn(set.ids[size_t(side)]);
    }
    for (TBLSTYLEROW& r : s.rows) {
        if ((r.flags & kTblEntryLines) == 0)
            continue;
        for (int side = 0; side < 5; ++side)
            if ((r.lines.mask & (1u << side)) != 0)
                fn(r.lines.ids[size_t(side)]);
    }
    for (int i = 0; i < 5; ++i)
        if ((s.flagsA & kTsFillFlags[i]) != 0)
            fn(FillOf(s, i));
    for (TBLSTYLEROW& r : s.rows)
        if ((r.flags & kTblEntryFill) != 0)
            fn(r.fillId);
}

// ---- Writing ----

struct TSOUT {
    std::vector<BYTE> b;
    void U8(BYTE v) { b.push_back(v); }
    // Low byte first: 0x1234 is stored as 34 12, which TSIN::U16 reverses.
    void U16(WORD v)
    {
        b.push_back(BYTE(v));
        b.push_back(BYTE(v >> 8));
    }
    void Bytes(const std::array<BYTE, 4>& a) { b.insert(b.end(), a.begin(), a.end()); }
    void LineColor(const TBLLINECOLOR& c)
    {
        U16(c.mask);
        Bytes(c.rgbs);
    }
    void FillColors(const TBLFILLCOLORS& c)
    {
        U16(c.mask);
        Bytes(c.fore);
        Bytes(c.back);
    }
    // Takes 11 bytes: four words, one byte and the justification word. Nothing tags the fields, so
    // TSIN::Attrs must read them in this same order.
    void Attrs(const TBLCELLATTRS& a)
    {
        U16(a.mask);
        U16(a.attr);
        U16(a.attr2);
        U16(a.numType);
        U8(a.numExtra);
        U16(a.just);
    }
};

// The variable parts in their packet order, written to o.
void PutParts(const TBLSTYLE& s, TSOUT& o)
{
    // Writes masks, colours and attributes but no packet ids, which go into the list at the head.
    // GetParts must test the same flags in the same order: a part whose flag is clear leaves no
    // bytes, so one difference shifts everything after it.
    const WORD a = s.flagsA, b = s.flagsB;
    if ((a & kTblStyleABorderSides) != 0) o.U16(s.borderSides.mask);
    if ((b & kTblStyleBBorderColor) != 0) o.LineColor(s.borderColor);
    if ((a & kTblStyleABodyLines) != 0) o.U16(s.body.mask);
    if ((b & kTblStyleBCellLineColor) != 0) o.LineColor(s.cellLineColor);
    if ((b & kTblStyleBFillColors) != 0) o.FillColors(s.fillColors);
    if ((b & kTblStyleBSecondFillColors) != 0) o.FillColors(s.secondFillColors);
    if ((b & kTblStyleBBodyAttrs) != 0) o.Attrs(s.bodyAttrs);
    if ((a & kTblStyleAShadow) != 0) {
        o.U8(s.shadowLocation);
        o.U16(s.shadowSize);
        o.Bytes(s.shadowColor);
    }
    const struct {
        const TBLSTYLEPART& part;
        WORD wLines, wLineColor, wFillColors, wAttrs;
    } parts[] = {
        {s.lastRow, kTblStyleALastRowLines, kTblStyleBLastRowLineColor, kTblStyleBLastRowFillColors, kTblStyleBLastRowAttrs},
        {s.firstCol, kTblStyleAFirstColLines, kTblStyleBFirstColLineColor, kTblStyleBFirstColFillColors, kTblStyleBFirstColAttrs},
        {s.lastCol, kTblStyleALastColLines, kTblStyleBLastColLineColor, kTblStyleBLastColFillColors, kTblStyleBLastColAttrs},
    };
    for (const auto& p : parts) {
        if ((a & p.wLines) != 0) o.U16(p.part.lines.mask);
        if ((b & p.wLineColor) != 0) o.LineColor(p.part.lineColor);
        if ((b & p.wFillColors) != 0) o.FillColors(p.part.fillColors);
        if ((b & p.wAttrs) != 0) o.Attrs(p.part.attrs);
    }
    // Each row opens with a flag word saying what follows. A row with a line set and a line colour
    // takes 2 + 2 + 6 = 10 bytes; a fill id adds none here, as it stands in the id list.
    for (const TBLSTYLEROW& r : s.rows) {
        o.U16(r.flags);
        if ((r.flags & kTblEntryLines) != 0) o.U16(r.lines.mask);
        if ((r.flags & kTblEntryLineColor) != 0) o.LineColor(r.lineColor);
        if ((r.flags & kTblEntryFillColors) != 0) o.FillColors(r.fillColors);
        if ((r.flags & kTblEntryAttrs) != 0) o.Attrs(r.attrs);
    }
    if ((a & kTblStyleASkew) != 0) {
        o.U16(WORD(s.skewRow));
        o.U16(WORD(s.skewColumn));
        o.U8(s.skewFlags);
    }
}

// ---- Reading ----

struct TSIN {
    // Failure is sticky: once a read does not fit, ok stays false and later reads give 0, so many
    // fields can be read before ok is tested once. cb is the end offset within p, not the count
    // left after i.
    const BYTE* p;
    size_t cb;
    size_t i = 0;
    bool ok = true;
    bool Need(size_t n)
    {
        // Checks n before taking cb - n, so the subtraction cannot wrap. With cb 10, i 9 and n 2
        // the test is 9 > 8 and the read fails.
        if (!ok || n > cb || i > cb - n)
            ok = false;
        return ok;
    }
    BYTE U8()
    {
        if (!Need(1))
            return 0;
        return p[i++];
    }
    WORD U16()
    {
        if (!Need(2))
            return 0;
        const WORD w = WORD(p[i] | p[i + 1] << 8);
        i += 2;
        return w;
    }
    void Bytes(std::array<BYTE, 4>* pa)
    {
        for (BYTE& x : *pa)
            x = U8();
    }
    void LineColor(TBLLINECOLOR* c)
    {
        c->mask = U16();
        Bytes(&c->rgbs);
    }
    void FillColors(TBLFILLCOLORS* c)
    {
        c->mask = U16();
        Bytes(&c->fore);
        Bytes(&c->back);
    }
    void Attrs(TBLCELLATTRS* a)
    {
        a->mask = U16();
        a->attr = U16();
        a->attr2 = U16();
        a->numType = U16();
        a->numExtra = U8();
        a->just = U16();
    }
};

// Needs flagsA, flagsB and rowCount already set, as they decide which parts are expected. The side
// masks read here later tell ForEachId how many ids the record takes.
bool GetParts(TSIN& in, TBLSTYLE* ps)
{
    TBLSTYLE& s = *ps;
    const WORD a = s.flagsA, b = s.flagsB;
    if ((a & kTblStyleABorderSides) != 0) s.borderSides.mask = in.U16();
    if ((b & kTblStyleBBorderColor) != 0) in.LineColor(&s.borderColor);
    if ((a & kTblStyleABodyLines) != 0) s.body.mask = in.U16();
    if ((b & kTblStyleBCellLineColor) != 0) in.LineColor(&s.cellLineColor);
    if ((b & kTblStyleBFillColors) != 0) in.FillColors(&s.fillColors);
    if ((b & kTblStyleBSecondFillColors) != 0) in.FillColors(&s.secondFillColors);
    if ((b & kTblStyleBBodyAttrs) != 0) in.Attrs(&s.bodyAttrs);
    if ((a & kTblStyleAShadow) != 0) {
        s.shadowLocation = in.U8();
        s.shadowSize = in.U16();
        in.Bytes(&s.shadowColor);
    }
    const struct {
        TBLSTYLEPART& part;
        WORD wLines, wLineColor, wFillColors, wAttrs;
    } parts[] = {
        {s.lastRow, kTblStyleALastRowLines, kTblStyleBLastRowLineColor, kTblStyleBLastRowFillColors, kTblStyleBLastRowAttrs},
        {s.firstCol, kTblStyleAFirstColLines, kTblStyleBFirstColLineColor, kTblStyleBFirstColFillColors, kTblStyleBFirstColAttrs},
        {s.lastCol, kTblStyleALastColLines, kTblStyleBLastColLineColor, kTblStyleBLastColFillColors, kTblStyleBLastColAttrs},
    };
    for (const auto& p : parts) {
        if ((a & p.wLines) != 0) p.part.lines.mask = in.U16();
        if ((b & p.wLineColor) != 0) in.LineColor(&p.part.lineColor);
        if ((b & p.wFillColors) != 0) in.FillColors(&p.part.fillColors);
        if ((b & p.wAttrs) != 0) in.Attrs(&p.part.attrs);
    }
    // Ends at the first failed read, so a large rowCount over a short packet does not add rows of
    // zeros; the row that was cut short is not added either.
    for (WORD n = 0; n < s.rowCount && in.ok; ++n) {
        TBLSTYLEROW r;
        r.flags = in.U16();
        if ((r.flags & kTblEntryLines) != 0) r.lines.mask = in.U16();
        if ((r.flags & kTblEntryLineColor) != 0) in.LineColor(&r.lineColor);
        if ((r.flags & kTblEntryFillColors) != 0) in.FillColors(&r.fillColors);
        if ((r.flags & kTblEntryAttrs) != 0) in.Attrs(&r.attrs);
        if (in.ok)
            s.rows.push_back(r);
    }
    if ((a & kTblStyleASkew) != 0) {
        s.skewRow = SHORT(in.U16());
        s.skewColumn = SHORT(in.U16());
        s.skewFlags = in.U8();
    }
    return in.ok;
}

// Asks for the bound area at each call, so the answer changes when a library is entered or left. A
// pointer kept from before the switch still means the earlier area.
PFXAREA* Area()
{
    return PfxBoundArea();
}

// A style reference from a command parameter: a name, or an integer n as the length -n.
struct TSREF {
    // In bytes when positive, so a name of four characters has length 8. Zero or below is a
    // predefined style's number negated, apart from kTblStyleNone, which means no style.
    SHORT nLength = kTblStyleNone;
    std::u16string name;
    // Points into name, so it is good only while this reference lives and its name is unchanged.
    LPCWSTR16 Name() const { return nLength > 0 ? reinterpret_cast<LPCWSTR16>(name.c_str()) : nullptr; }
};

TSREF RefParam(const CQMToken& tok, UINT i)
{
    TSREF r;
    if (!tok.HasParam(i))
        return r;
    ENGCOUNTEDTEXT n{};
    EngParamToCounted(&tok.Param(i), 0, &n);
    r.nLength = n.nLength;
    // Copies up to the first null character and takes the length again from what was copied: 8
    // bytes with a null in third place give two characters and length 4.
    if (n.pwzText != nullptr) {
        for (SHORT k = 0; k < n.nLength / 2 && n.pwzText[k] != 0; ++k)
            r.name.push_back(char16_t(n.pwzText[k]));
        EngHeapFree(n.pwzText);
        r.nLength = SHORT(2 * r.name.size());
    }
    return r;
}

bool IntParam(const CQMToken& tok, UINT i)
{
    return tok.HasParam(i) && tok.IsParamIntType(i);
}

// The Library parameter of a command of two parameters, else 0.
int LibraryParam(const CQMToken& tok)
{
    // A second parameter counts only when exactly two were given and it is an integer; otherwise
    // the document is meant.
    return tok.m_cParams == 2 && IntParam(tok, 1) ? int(tok.ParamValue(1)) : 0;
}

// The state rule shared by create and edit: no edit of kind 1 open, no edit at all while one is
// saved.
bool EditBlocksOpen()
{
    // An edit of another kind does not block by itself, because TblStyleEditOpen can set it aside.
    // With one already set aside there is no place for a second.
    const TBLSTYLEEDITS& e = g_tblStyleEdits;
    if (e.pCurrent == nullptr)
        return false;
    return e.bKind == kTblStyleEditKind || e.pSaved != nullptr;
}

TBLSTYLEEDIT* KindOneEdit()
{
    const TBLSTYLEEDITS& e = g_tblStyleEdits;
    return e.pCurrent != nullptr && e.bKind == kTblStyleEditKind ? e.pCurrent : nullptr;
}

// The rules of style command wCommand that refuse it by its parameters and the edit's state
// alone, before any style is looked up: 0 when none does, 2 for a Library that is no integer,
// else 1.
int TsStateRefuses(WORD wCommand, const CQMToken& t)
{
    constexpr int kStyleRule = 1, kLibraryRule = 2;
    // Used only after the style rule has passed, so a command that breaks both rules answers 1.
    const bool fBadLibrary = t.HasParam(1) && !t.IsParamIntType(1);
    bool fRefused = true;
    switch (wCommand) {
    case kCmdTableStyleCreate:
        fRefused = !t.HasParam(0) || EditBlocksOpen();
        break;
    case kCmdTableStyleEdit: {
        // Accepts 0 to kTblStylePredefinedLast, or kTblStyleNone negated, since a number becomes a
        // length with its sign turned. A name passes here and is looked up later.
        const LONG l = t.IsParamIntType(0) ? t.ParamValue(0) : 0;
        fRefused = !t.HasParam(0) || EditBlocksOpen() ||
                   (t.IsParamIntType(0) && (l < 0 || l > kTblStylePredefinedLast) && l != -kTblStyleNone);
        break;
    }
    case kCmdTableStyleDelete:
        fRefused = !t.HasParam(0);
        break;
    case kCmdTableStyleEnd:
        return t.m_cParams != 1 || !IntParam(t, 0) || KindOneEdit() == nullptr ||
                       (t.ParamValue(0) != 0 && t.ParamValue(0) != 1)
                   ? kStyleRule
                   : 0;
    case kCmdTableStyleName: {
        const TBLSTYLEEDIT* e = KindOneEdit();
        return e == nullptr || e->pStyle == nullptr || !t.ParamIsString(0) || RefParam(t, 0).nLength < 1 ? kStyleRule
                                                                                                           : 0;
    }
    // Unlike the name command, this one accepts an open edit without a record, because
    // TableStyleReplace makes one.
    case kCmdTableStyleReplace:
        fRefused = KindOneEdit() == nullptr || !t.HasParam(0) || (t.ParamIsString(0) && RefParam(t, 0).nLength == 0);
        break;
    default:
        return kStyleRule;
    }
    return fRefused ? kStyleRule : fBadLibrary ? kLibraryRule : 0;
}

// Whether style reference ref is found in library nLibrary (0 the document). A library that
// cannot be made current finds nothing (notice 21 queued).
bool TsFoundIn(const TSREF& ref, int nLibrary)
{
    TBLSTYLELIB lib;
    if (!TblStyleLibraryEnter(nLibrary, &lib))
        return false;
    const bool fFound = RefFindNamedPacket(Area(), ref.nLength, ref.Name(), kTblStylePacketType) != 0;
    TblStyleLibraryLeave(lib);
    return fFound;
}

// The edit owns its record, so both are freed together. An edit that borrows a local record, as in
// TblStyleMaterialise, must not come here.
void FreeEdit(TBLSTYLEEDIT* p)
{
    if (p == nullptr)
        return;
    delete p->pStyle;
    delete p;
}

}  // namespace

// ---- The edit ----

int TblStyleEditOpen(BYTE bKind)
{
    TBLSTYLEEDITS& e = g_tblStyleEdits;
    if (e.pCurrent != nullptr) {
        // Kinds fall into two groups, kTblStyleEditKind and all others, so two different other
        // kinds count as the same. The close below is therefore given the open edit's own kind, as
        // TblStyleEditClose refuses one that does not match.
        const bool fSame = (e.bKind == kTblStyleEditKind) == (bKind == kTblStyleEditKind);
        if (fSame) {
            (void)TblStyleEditClose(e.bKind);
        } else {
            // Only one edit can be set aside at a time, so a taken place refuses the open and
            // leaves both edits as they were. Otherwise the current edit waits in pSaved until
            // TblStyleEditClose brings it back.
            if (e.pSaved != nullptr)
                return 0;
            e.pSaved = e.pCurrent;
            e.bSavedKind = e.bKind;
            e.pCurrent = nullptr;
        }
    }
    e.pCurrent = new (std::nothrow) TBLSTYLEEDIT{};
    if (e.pCurrent == nullptr) {
        // Without memory for the new edit, one just set aside becomes current again.
        e.pCurrent = e.pSaved;
        e.bKind = e.bSavedKind;
        e.pSaved = nullptr;
        e.bSavedKind = 0;
        return 0;
    }
    e.bKind = bKind;
    return 1;
}

// Drops the edit without writing it, so changes that are to stay must be written first, as
// TableStyleEnd does. An edit that was set aside becomes current again with its kind.
int TblStyleEditClose(BYTE bKind)
{
    TBLSTYLEEDITS& e = g_tblStyleEdits;
    if (e.pCurrent == nullptr || e.bKind != bKind)
        return 0;
    FreeEdit(e.pCurrent);
    e.pCurrent = e.pSaved;
    e.bKind = e.bSavedKind;
    e.pSaved = nullptr;
    e.bSavedKind = 0;
    return 1;
}

// ---- The record and its packet ----

void TblStyleInitDefaults(TBLSTYLE* pStyle, SHORT nLength, LPCWSTR16 pwzName)
{
    TBLSTYLE& s = *pStyle;
    // Two ids, for the border and the default line flagged next; TblStyleRecount gets the same
    // count from the flags. flagsB and the parts are not reset here, so a record used before must
    // be cleared by the caller.
    s.refCount = 2;
    s.flagsA = kTblStyleABorder | kTblStyleADefaultLine;
    s.borderId = BoxResolveBorderStyle(kTsDefaultBorder);
    s.defaultLineId = WORD(PfxGetTypeBPacket(kTsDefaultLine, nullptr, FALSE));
    s.nameLength = nLength;
    s.name.clear();
    if (nLength > 0 && pwzName != nullptr)
        for (SHORT k = 0; k < nLength / 2 && pwzName[k] != 0; ++k)
            s.name.push_back(char16_t(pwzName[k]));
    // Taken from the characters copied, so a null inside the name or a null pointer cannot leave a
    // length without its text. A predefined style's number stays as given.
    if (nLength > 0)
        s.nameLength = SHORT(2 * s.name.size());
}

// Brings the derived fields into line before writing: the flags of the two fill colours, the row
// count and the number of ids. Those colours are stored only when their fill is set and their mask
// is not 0.
void TblStyleRecount(TBLSTYLE* pStyle)
{
    TBLSTYLE& s = *pStyle;
    if ((s.flagsA & kTblStyleAFill) != 0 && s.fillColors.mask != 0)
        s.flagsB |= kTblStyleBFillColors;
    else
        s.flagsB &= WORD(~kTblStyleBFillColors);
    if ((s.flagsA & kTblStyleASecondFill) != 0 && s.secondFillColors.mask != 0)
        s.flagsB |= kTblStyleBSecondFillColors;
    else
        s.flagsB &= WORD(~kTblStyleBSecondFillColors);
    // A rowCount of 0 drops the rows even if the vector still holds some; otherwise the vector
    // decides. Code that adds the first row must therefore also set a rowCount above 0.
    if (s.rowCount == 0)
        s.rows.clear();
    s.rowCount = WORD(s.rows.size());
    WORD n = 0;
    ForEachId(s, [&n](WORD&) { ++n; });
    s.refCount = n;
}

std::vector<BYTE> TblStyleBytes(const TBLSTYLE& style)
{
    // A copy, because the recount changes the record and ForEachId hands out writable fields; the
    // caller's style stays as it was.
    TBLSTYLE s = style;
    TblStyleRecount(&s);
    TSOUT parts;
    PutParts(s, parts);
    const WORD cbName = s.nameLength > 0 ? WORD(s.nameLength) : 0;
    TSOUT o;
    o.U16(s.refCount);
    ForEachId(s, [&o](WORD& w) { o.U16(w); });
    // Lengths of the nested sections, none counting its own length word. For the name "Ab" (4
    // bytes) and no variable parts, s2 is 4 + 4 = 8, s3 is 13, and the outer length is 2 + 8 + 2 +
    // 13 = 25.
    const WORD s3 = WORD(kTsHeadSize + parts.b.size());
    const WORD s2 = WORD(4 + cbName);
    o.U16(WORD(2 + s2 + 2 + s3));
    o.U16(s2);
    o.U8(s.kept[0]);
    o.U8(s.kept[1]);
    o.U16(WORD(s.nameLength));
    for (size_t k = 0; k < cbName / 2u; ++k)
        o.U16(WORD(s.name[k]));
    o.U16(s3);
    o.U16(s.flagsA);
    o.U16(s.flagsB);
    o.U16(s.rowCount);
    o.U16(s.firstRow);
    o.U8(s.altMode);
    o.U16(s.altSpan);
    o.U16(s.altSpan2);
    o.b.insert(o.b.end(), parts.b.begin(), parts.b.end());
    return o.b;
}

bool TblStyleParse(const BYTE* p, size_t cb, TBLSTYLE* pStyle)
{
    // Built in a local record, so *pStyle changes only once the whole packet has been accepted.
    TBLSTYLE s;
    TSIN in{p, cb};
    const WORD cIds = in.U16();
    std::vector<WORD> ids;
    for (WORD k = 0; k < cIds && in.ok; ++k)
        ids.push_back(in.U16());
    const WORD s1 = in.U16();
    if (!in.ok || !in.Need(s1))
        return false;
    const size_t iEnd = in.i + s1;
    const WORD s2 = in.U16();
    const size_t iS3 = in.i + s2;
    s.kept[0] = in.U8();
    s.kept[1] = in.U8();
    s.nameLength = SHORT(in.U16());
    if (s.nameLength > 0) {
        // A positive length counts the bytes of 16-bit characters, so an odd one is refused. Zero
        // and negative lengths carry no text.
        if ((s.nameLength & 1) != 0 || !in.Need(size_t(s.nameLength)))
            return false;
        for (SHORT k = 0; k < s.nameLength / 2; ++k)
            s.name.push_back(char16_t(in.U16()));
    }
    // The name section may be longer than what was read from it, and the rest is skipped; it may
    // not be shorter, nor reach past the outer end.
    if (!in.ok || in.i > iS3 || iS3 > iEnd)
        return false;
    in.i = iS3;
    const WORD s3 = in.U16();
    if (!in.ok || s3 < kTsHeadSize || in.i + s3 > iEnd)
        return false;
    // The parts are read within S3's bytes.
    TSIN body{p, in.i + s3, in.i};
    s.flagsA = body.U16();
    s.flagsB = body.U16();
    s.rowCount = body.U16();
    s.firstRow = body.U16();
    s.altMode = body.U8();
    s.altSpan = body.U16();
    s.altSpan2 = body.U16();
    // The parts come before the ids are placed, because their flags and masks decide which fields
    // take an id. Bytes left over in the section are allowed.
    if (!GetParts(body, &s) || s.rows.size() != s.rowCount)
        return false;
    // Hands the listed ids out in ForEachId order and goes on counting past the end of the list,
    // so the numbers must agree: with 4 flagged fields, a list of 3 or of 5 refuses the packet.
    size_t iId = 0;
    bool fCountOk = true;
    ForEachId(s, [&](WORD& w) {
        if (iId < ids.size())
            w = ids[iId];
        else
            fCountOk = false;
        ++iId;
    });
    if (!fCountOk || iId != ids.size())
        return false;
    s.refCount = cIds;
    *pStyle = std::move(s);
    return true;
}

// Reads only the list at the head, without parsing the style. A count that does not fit gives no
// ids at all: 3 ids need 2 + 6 = 8 bytes.
std::vector<WORD> TblStylePacketIds(PFXAREA* pArea, WORD wPacket)
{
    std::vector<WORD> ids;
    LONG lSize = 0;
    BYTE* p = PfxReadWholePacket(pArea, wPacket, &lSize);
    if (p == nullptr)
        return ids;
    if (lSize >= 2) {
        const WORD n = WORD(p[0] | p[1] << 8);
        if (2 + 2 * LONG(n) <= lSize)
            for (WORD k = 0; k < n; ++k)
                ids.push_back(WORD(p[2 + 2 * k] | p[3 + 2 * k] << 8));
    }
    EngHeapFree(p);
    return ids;
}

// Replaces the packet's bytes and moves the use counts from the ids it named to those it names
// now. Without a record, a packet number or an area it does nothing and reports nothing.
void TblStyleWritePacket(TBLSTYLEEDIT* pEdit)
{
    if (pEdit == nullptr || pEdit->pStyle == nullptr || pEdit->wPacket == 0)
        return;
    PFXAREA* pArea = Area();
    if (pArea == nullptr)
        return;
    // Must be read before the write replaces the list that holds them.
    const std::vector<WORD> old = TblStylePacketIds(pArea, pEdit->wPacket);
    TblStyleRecount(pEdit->pStyle);
    const std::vector<BYTE> bytes = TblStyleBytes(*pEdit->pStyle);
    std::vector<WORD> fresh;
    ForEachId(*pEdit->pStyle, [&fresh](WORD& w) { fresh.push_back(w); });
    // New uses are counted before old ones are released, so an id in both lists goes from 1 to 2
    // and back to 1 without touching 0. An id of 0 names no packet and is passed over.
    for (WORD w : fresh)
        if (w != 0)
            (void)incrementPrefixCount(pArea, w);
    if (writePrefixData(pArea, pEdit->wPacket, 0, bytes.data(), LONG(bytes.size())) != LONG(bytes.size())) {
        // Nothing written: the new uses go again, the old ones stay.
        for (WORD w : fresh)
            if (w != 0)
                (void)deletePrefix(pArea, w);
        return;
    }
    (void)setPrefixSize(pArea, pEdit->wPacket, LONG(bytes.size()));
    // Released only once the new bytes are in place, since after a failed write the stored list
    // still names these ids.
    for (WORD w : old)
        if (w != 0)
            (void)deletePrefix(pArea, w);
}

void TblStyleLoad(TBLSTYLEEDIT* pEdit, WORD wPacket)
{
    if (pEdit == nullptr)
        return;
    pEdit->wPacket = wPacket;
    pEdit->words = {};
    // Frees the previous record, so pStyle must be null or own a heap record. It stays null when
    // the packet is 0, unreadable or refused by TblStyleParse, and callers test it to learn
    // whether the load worked.
    delete pEdit->pStyle;
    pEdit->pStyle = nullptr;
    if (wPacket == 0)
        return;
    LONG lSize = 0;
    BYTE* p = PfxReadWholePacket(Area(), wPacket, &lSize);
    if (p == nullptr)
        return;
    auto* s = new (std::nothrow) TBLSTYLE{};
    if (s != nullptr && TblStyleParse(p, size_t(lSize), s))
        pEdit->pStyle = s;
    else
        delete s;
    EngHeapFree(p);
}

// ---- Libraries ----

bool TblStyleLibraryEnter(int nLibrary, TBLSTYLELIB* pLib)
{
    *pLib = TBLSTYLELIB{g_eng.pfxStack.cEntries, false};
    // Library 0 is the document: nothing is pushed, and the matching leave pops nothing.
    if (nLibrary == 0)
        return true;
    CQMToken token(0);
    if (token.SetParamCount(1) == 0 || token.SetParamInteger(0, nLibrary) == 0 ||
        CmdSelectStyleLibrary(0, &token) != 0) {
        (void)EngQueueNoticeCode(kTblStyleNoticeLibrary);
        return false;
    }
    pLib->fPushed = true;
    return true;
}

void TblStyleLibraryLeave(const TBLSTYLELIB& lib)
{
    // Only a context the enter pushed is popped: the caller's own stay.
    if (lib.fPushed && g_eng.pfxStack.cEntries > lib.cStackBefore)
        EngPopDocumentContext();
}

// The first entry the enter pushed holds the area that was current before it. Gives null when no
// library was entered, and TblStyleCopyRefsToLibrary then does nothing.
PFXAREA* TblStyleLibraryDocument(const TBLSTYLELIB& lib)
{
    if (!lib.fPushed || g_eng.pfxStack.cEntries <= lib.cStackBefore || lib.cStackBefore >= kPfxStackEntries)
        return nullptr;
    return g_eng.pfxStack.aEntries[lib.cStackBefore].pArea;
}

namespace {

constexpr BYTE kTsBorderType = 'D';
constexpr BYTE kTsFillType = 'C';

// The library's id for packet wId of the document: its packet of the same name and type, else a
// copy of the document's; 0 when neither can be had.
WORD TsLibraryId(PFXAREA* pDocument, PFXAREA* pLibrary, WORD wId, BYTE bType)
{
    if (wId == 0)
        return 0;
    SHORT nLength = 0;
    WCHAR16 wzName[kRefNamedPacketNameMax / 2 + 1] = {};
    // A packet of another type or without a readable name gives 0: the style loses that reference
    // in the library but can still be written.
    if (getPrefixType(pDocument, wId) != bType || !RefReadStoredName(pDocument, wId, &nLength, wzName))
        return 0;
    // Takes what the library already has under that name, so repeated copies do not pile up
    // duplicates. A packet known by number is looked up with a null name.
    if (const WORD wFound = RefFindNamedPacket(pLibrary, nLength, nLength > 0 ? wzName : nullptr, bType); wFound != 0)
        return wFound;
    WORD wNew = 0;
    if (StyRetrieveFromFile(pDocument, nullptr, wId, pLibrary, kStyCopyRetrieve, FALSE, nullptr, &wNew) != 0)
        return 0;
    return wNew;
}

}  // namespace

// Copies into the bound area, so it must run while the library is entered. An id names a packet of
// its own area, which is why each flagged id is replaced before the record is written there.
void TblStyleCopyRefsToLibrary(TBLSTYLE* pStyle, PFXAREA* pDocument)
{
    PFXAREA* pLibrary = Area();
    if (pStyle == nullptr || pDocument == nullptr || pLibrary == nullptr || pDocument == pLibrary)
        return;
    TBLSTYLE& s = *pStyle;
    auto take = [&](WORD& wId, BYTE bType, bool fPresent) {
        if (fPresent)
            wId = TsLibraryId(pDocument, pLibrary, wId, bType);
    };
    auto takeSet = [&](TBLLINESET& set, bool fPresent) {
        for (size_t i = 0; i < set.ids.size(); ++i)
            take(set.ids[i], kPfxTypeLineStyle, fPresent && (set.mask & (1u << i)) != 0);
    };
    const WORD a = s.flagsA;
    take(s.borderId, kTsBorderType, (a & kTblStyleABorder) != 0);
    take(s.defaultLineId, kPfxTypeLineStyle, (a & kTblStyleADefaultLine) != 0);
    take(s.fillId, kTsFillType, (a & kTblStyleAFill) != 0);
    take(s.secondFillId, kTsFillType, (a & kTblStyleASecondFill) != 0);
    takeSet(s.borderSides, (a & kTblStyleABorderSides) != 0);
    takeSet(s.body, (a & kTblStyleABodyLines) != 0);
    takeSet(s.lastRow.lines, (a & kTblStyleALastRowLines) != 0);
    take(s.lastRow.fillId, kTsFillType, (a & kTblStyleALastRowFill) != 0);
    takeSet(s.firstCol.lines, (a & kTblStyleAFirstColLines) != 0);
    take(s.firstCol.fillId, kTsFillType, (a & kTblStyleAFirstColFill) != 0);
    takeSet(s.lastCol.lines, (a & kTblStyleALastColLines) != 0);
    take(s.lastCol.fillId, kTsFillType, (a & kTblStyleALastColFill) != 0);
    for (TBLSTYLEROW& e : s.rows) {
        takeSet(e.lines, (e.flags & kTblEntryLines) != 0);
        take(e.fillId, kTsFillType, (e.flags & kTblEntryFill) != 0);
    }
}

// ---- Finding, creating and rebuilding styles ----

void TblStyleCreateWorker(SHORT nLength, LPCWSTR16 pwzName, int nLibrary)
{
    // Reports nothing back: on success the edit is left open in g_tblStyleEdits.pCurrent, and
    // callers look there. A style that is already present is loaded instead of made again.
    if (nLength == kTblStyleNone)
        return;
    TBLSTYLELIB lib;
    if (!TblStyleLibraryEnter(nLibrary, &lib))
        return;
    PFXAREA* pArea = Area();
    const WORD wFound = RefFindNamedPacket(pArea, nLength, pwzName, kTblStylePacketType);
    if (TblStyleEditOpen(kTblStyleEditKind) != 0) {
        TBLSTYLEEDIT* e = g_tblStyleEdits.pCurrent;
        e->bLibrary = BYTE(nLibrary);
        if (wFound != 0) {
            TblStyleLoad(e, wFound);
        } else {
            const WORD wNew = WORD(newPrefix(pArea, kTblStylePacketType, kTblStylePacketFlags, 0));
            auto* s = wNew != 0 ? new (std::nothrow) TBLSTYLE{} : nullptr;
            if (s != nullptr) {
                e->pStyle = s;
                TblStyleInitDefaults(s, nLength, pwzName);
                TblStyleBuildPredefined(s, nLength, nullptr, nLibrary);
                // A named style was captured from the document's table: its ids are the
                // document's (a predefined one was built in the library itself).
                if (nLength > 0)
                    TblStyleCopyRefsToLibrary(s, TblStyleLibraryDocument(lib));
                e->wPacket = wNew;
                e->words = {};
                // Written at once, so the style can be found before TableStyleEnd, and its packet
                // stays even if the edit is then given up.
                TblStyleWritePacket(e);
            }
        }
        // An edit without a record (a damaged packet, no memory) is not left open.
        if (e->pStyle == nullptr)
            (void)TblStyleEditClose(kTblStyleEditKind);
    }
    TblStyleLibraryLeave(lib);
}

WORD TblStyleResolve(SHORT nLength, LPCWSTR16 pwzName, BOOL fTemplates)
{
    // A name is only looked up, and a missing one gives 0. A predefined style the area lacks is
    // made: number 5 comes in as length -5 and passes if kTblStylePredefinedLast is at least 5.
    if (nLength == kTblStyleNone)
        return 0;
    if (nLength > 0)
        return fTemplates ? FilLookupNamedPacket(nLength, pwzName, kTblStylePacketType, 0)
                          : RefFindNamedPacket(Area(), nLength, pwzName, kTblStylePacketType);
    if (nLength < -kTblStylePredefinedLast)
        return 0;
    const WORD wFound = RefFindNamedPacket(Area(), nLength, nullptr, kTblStylePacketType);
    if (wFound != 0)
        return wFound;
    // Materialised inside a saved and restored edit state: an open edit stays as it was.
    const TBLSTYLEEDITS saved = g_tblStyleEdits;
    // The copy now holds the only pointers to the caller's edits, so the create can neither close
    // them nor set them aside. The temporary edit must be closed before the restore, or its memory
    // would be lost.
    g_tblStyleEdits = TBLSTYLEEDITS{};
    TblStyleCreateWorker(nLength, nullptr, 0);
    (void)TblStyleEditClose(kTblStyleEditKind);
    g_tblStyleEdits = saved;
    return RefFindNamedPacket(Area(), nLength, nullptr, kTblStylePacketType);
}

void TblStyleMaterialise(WORD wPacket, SHORT nNumber)
{
    if (nNumber == kTblStyleNone || wPacket == 0)
        return;
    TBLSTYLE s;
    TblStyleInitDefaults(&s, nNumber, nullptr);
    TblStyleBuildPredefined(&s, nNumber, nullptr, 0);
    // Borrows the local record, so this edit must not reach TblStyleLoad or FreeEdit, which delete
    // pStyle. The packet number stays the same, so tables that refer to it need no change.
    TBLSTYLEEDIT e{wPacket, 0, {}, &s};
    TblStyleWritePacket(&e);
}

// ---- Commands ----

int TableStyleCreate(CQMToken* pToken)
{
    if (pToken == nullptr || TsStateRefuses(kCmdTableStyleCreate, *pToken))
        return kTokBadParam;
    const int nLibrary = LibraryParam(*pToken);
    const TSREF ref = RefParam(*pToken, 0);
    TblStyleCreateWorker(ref.nLength, ref.Name(), nLibrary);
    // The state rule let no edit of this kind be open before, so one open now was just made. The
    // answer is 0 even when none could be opened.
    if (g_tblStyleEdits.pCurrent != nullptr && g_tblStyleEdits.bKind == kTblStyleEditKind)
        g_tblStyleEdits.pCurrent->bLibrary = BYTE(nLibrary);
    return 0;
}

int TableStyleEdit(CQMToken* pToken)
{
    if (pToken == nullptr || TsStateRefuses(kCmdTableStyleEdit, *pToken))
        return kTokBadParam;
    const int nLibrary = LibraryParam(*pToken);
    const TSREF ref = RefParam(*pToken, 0);
    TBLSTYLELIB lib;
    if (!TblStyleLibraryEnter(nLibrary, &lib))
        return 0;
    // Set only when no Library is given at all; an explicit Library of 0 limits the search to the
    // document.
    const BOOL fTemplates = pToken->m_cParams == 1 ? TRUE : FALSE;
    // A predefined style the document lacks is made here, before the edit opens.
    const WORD wPacket = TblStyleResolve(ref.nLength, ref.Name(), fTemplates);
    // A missing name is an error. A number that yields no packet goes on: the load leaves no
    // record, the edit is closed again and the answer is 0.
    if (ref.nLength > 0 && wPacket == 0) {
        TblStyleLibraryLeave(lib);
        return kTokBadParam;
    }
    if (TblStyleEditOpen(kTblStyleEditKind) != 0) {
        TBLSTYLEEDIT* e = g_tblStyleEdits.pCurrent;
        TblStyleLoad(e, wPacket);
        if (e->pStyle != nullptr)
            e->bLibrary = BYTE(nLibrary);
        else
            (void)TblStyleEditClose(kTblStyleEditKind);
    }
    TblStyleLibraryLeave(lib);
    return 0;
}

int TableStyleName(CQMToken* pToken)
{
    if (pToken == nullptr || TsStateRefuses(kCmdTableStyleName, *pToken))
        return kTokBadParam;
    TBLSTYLEEDIT* e = KindOneEdit();
    const TSREF ref = RefParam(*pToken, 0);
    TBLSTYLELIB lib;
    if (!TblStyleLibraryEnter(e->bLibrary, &lib))
        return 0;
    // The edit's own stored packet is searched too, so the name it is already stored under counts
    // as taken.
    const bool fTaken = RefFindNamedPacket(Area(), ref.nLength, ref.Name(), kTblStylePacketType) != 0;
    if (!fTaken) {
        // Changes only the record in memory; the packet gets the name when TableStyleEnd writes
        // it.
        e->pStyle->name = ref.name;
        e->pStyle->nameLength = ref.nLength;
    }
    TblStyleLibraryLeave(lib);
    return fTaken ? kTokBadParam : 0;
}

int TableStyleReplace(CQMToken* pToken)
{
    if (pToken == nullptr || TsStateRefuses(kCmdTableStyleReplace, *pToken))
        return kTokBadParam;
    TBLSTYLEEDIT* e = KindOneEdit();
    const TSREF ref = RefParam(*pToken, 0);
    // The state rule: the style must be found in the edit's library.
    if (!TsFoundIn(ref, e->bLibrary))
        return kTokBadParam;
    if (e->pStyle == nullptr) {
        e->pStyle = new (std::nothrow) TBLSTYLE{};
        if (e->pStyle == nullptr)
            return 0;
    }
    *e->pStyle = TBLSTYLE{};
    // Takes over the given style's name or number with the defaults, while the edit keeps its own
    // packet.
    TblStyleInitDefaults(e->pStyle, ref.nLength, ref.Name());
    // A library that cannot be made current again is noticed and the capture runs all the same;
    // only a context that was made current is restored.
    TBLSTYLELIB lib;
    const bool fLibrary = e->bLibrary != 0 && TblStyleLibraryEnter(LibraryParam(*pToken), &lib);
    (void)TblStyleCapture(e->pStyle, pToken, e->bLibrary);
    e->words = {};
    if (fLibrary) {
        TblStyleCopyRefsToLibrary(e->pStyle, TblStyleLibraryDocument(lib));
        TblStyleLibraryLeave(lib);
    }
    return 0;
}

int TableStyleEnd(CQMToken* pToken)
{
    if (pToken == nullptr || TsStateRefuses(kCmdTableStyleEnd, *pToken))
        return kTokBadParam;
    const LONG lState = pToken->ParamValue(0);
    TBLSTYLEEDIT* e = KindOneEdit();
    // State 0 gives the changes up and only closes the edit. With state 1, a library that cannot
    // be entered leaves the packet unwritten, and the edit is closed all the same.
    if (lState == 1) {
        g_eng.doc.bPfxChange |= kEngPfxChanged;
        TBLSTYLELIB lib;
        if (TblStyleLibraryEnter(e->bLibrary, &lib)) {
            TblStyleWritePacket(e);
            (void)PfxTouchPacket254(e->wPacket);
            TblStyleLibraryLeave(lib);
        }
    }
    (void)TblStyleEditClose(kTblStyleEditKind);
    return 0;
}

int TableStyleDelete(CQMToken* pToken)
{
    if (pToken == nullptr || TsStateRefuses(kCmdTableStyleDelete, *pToken))
        return kTokBadParam;
    const TSREF ref = RefParam(*pToken, 0);
    TBLSTYLELIB lib;
    if (!TblStyleLibraryEnter(LibraryParam(*pToken), &lib))
        return 0;
    PFXAREA* pArea = Area();
    const WORD wPacket = RefFindNamedPacket(pArea, ref.nLength, ref.Name(), kTblStylePacketType);
    int nResult = kTokBadParam;
    if (wPacket != 0) {
        // A style some table still uses (a use beyond the style's own) is kept; a predefined one
        // is rebuilt in place, so the tables find its defined content.
        if (getPrefixCount(pArea, wPacket) >= 2) {
            if (ref.nLength <= 0) {
                TblStyleMaterialise(wPacket, ref.nLength);
                nResult = 0;
            }
        } else {
            // Read while the packet still has its bytes, because the size set to 0 below drops the
            // list. Without releasing these ids, their packets would keep a use that no style
            // holds.
            const std::vector<WORD> ids = TblStylePacketIds(pArea, wPacket);
            for (WORD w : ids)
                if (w != 0)
                    (void)deletePrefix(pArea, w);
            (void)setPrefixSize(pArea, wPacket, 0);
            (void)deletePrefix(pArea, wPacket);
            nResult = 0;
        }
    }
    TblStyleLibraryLeave(lib);
    if (nResult == 0)
        g_eng.doc.bPfxChange |= kEngPfxChanged;
    return nResult;
}

// ---- The commands' state function ----

int TblStyleCommandState(CQMToken* pToken)
{
    if (pToken == nullptr)
        return 1;
    if (const int n = TsStateRefuses(pToken->m_wNumber, *pToken); n != 0)
        return n;
    // The lookups: in the document only, as they read it (a library would have to be made
    // current, a template's style copied in): the command itself refuses what is left.
    const TSREF ref = RefParam(*pToken, 0);
    // Not null in the Name and Replace cases below, since TsStateRefuses has already refused both
    // without an open edit.
    const TBLSTYLEEDIT* e = KindOneEdit();
    auto inDocument = [&]() { return RefFindNamedPacket(Area(), ref.nLength, ref.Name(), kTblStylePacketType); };
    switch (pToken->m_wNumber) {
    case kCmdTableStyleEdit:
        // A name the document lacks, where no template is searched (a Library given).
        return ref.nLength > 0 && pToken->m_cParams == 2 && LibraryParam(*pToken) == 0 && inDocument() == 0 ? 1 : 0;
    case kCmdTableStyleDelete: {
        // Absent, or a named style that a table still uses.
        if (LibraryParam(*pToken) != 0)
            return 0;
        const WORD w = inDocument();
        return w == 0 || (ref.nLength > 0 && getPrefixCount(Area(), w) >= 2) ? 1 : 0;
    }
    case kCmdTableStyleName:
        return e->bLibrary == 0 && inDocument() != 0 ? 1 : 0;
    case kCmdTableStyleReplace:
        return e->bLibrary == 0 && inDocument() == 0 ? 1 : 0;
    default:
        return 0;
    }
}

// ---- The query of style names ----

TOKENPARAM* TblQueryTableStyleNames(WORD /*wNumber*/, TOKENPARAM* pArgs, int nArgs, int* pnCount)
{
    *pnCount = 0;
    const int nLibrary = pArgs != nullptr && nArgs > 0 && pArgs[0].IsSet() ? int(pArgs[0].GetValue()) : 0;
    TBLSTYLELIB lib;
    if (!TblStyleLibraryEnter(nLibrary, &lib))
        return nullptr;
    PFXAREA* pArea = Area();
    std::vector<std::u16string> names;
    // Each search starts one past the last id found, and 0 ends the walk.
    for (DWORD id = getPrefix(pArea, kTblStylePacketType, 1); id != 0; id = getPrefix(pArea, kTblStylePacketType, id + 1)) {
        // A style only deleted text still uses (kept for undo) is not listed.
        if (getPrefixCount(pArea, id) == 0)
            continue;
        LONG cb = 0;
        BYTE* p = PfxReadWholePacket(pArea, id, &cb);
        if (p == nullptr)
            continue;
        TBLSTYLE s;
        // Predefined styles carry no text and are left out, as are packets that cannot be parsed.
        if (TblStyleParse(p, size_t(cb), &s) && s.nameLength > 0 && !s.name.empty())
            names.push_back(s.name);
        EngHeapFree(p);
    }
    TblStyleLibraryLeave(lib);
    return EngParamTextArray(names, pnCount);
}

// ---- A style's name for the dialogs and queries ----

TOKENPARAM* TblStyleNameParam(WORD wPacket)
{
    if (wPacket == 0)
        return nullptr;
    TOKENPARAM* pCells = EngParamArrayAlloc(1);
    if (pCells == nullptr)
        return nullptr;
    LONG cb = 0;
    BYTE* p = PfxReadWholePacket(Area(), wPacket, &cb);
    TBLSTYLE s;
    const bool fRead = p != nullptr && TblStyleParse(p, size_t(cb), &s);
    EngHeapFree(p);
    // A named style gives its text, a predefined one its number with the sign turned back, so a
    // stored -5 gives 5. A packet that cannot be read gives 0.
    int nSet = 0;
    if (fRead && s.nameLength > 0 && !s.name.empty())
        nSet = pCells[0].SetString(reinterpret_cast<LPCWSTR16>(s.name.c_str()), 0);
    else
        nSet = pCells[0].SetInteger(fRead ? LONG(-s.nameLength) : 0, 0);
    if (nSet == 0) {
        (void)EngParamArrayFree(pCells);
        return nullptr;
    }
    return pCells;
}
