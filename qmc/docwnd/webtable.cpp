// webtable.cpp: the web table properties packet: reading its tagged fields, merging a command's
// parameters, writing it back and answering it as eight query cells.
#include "docwnd/webtable.h"

#include "core/token.h"
#include "engine/engstate.h"
#include "engine/tokenparam.h"
#include "platform/maker/wds/wds.h"

#include <cstring>

namespace {

// Tags of the packet's fields, in the order they are written.
enum : BYTE {
    // These numbers are stored in the packet, so changing one would make packets already written
    // read differently.
    kTagEnd = 0,
    kTagTableBorder = 1,
    kTagCellBorder = 2,
    kTagCellMargin = 3,
    kTagWidth = 4,
    kTagHeight = 5,
    kTagPosition = 6,
};

// The bytes a field takes with its tag; 0 for an unknown tag.
size_t WebTagSize(BYTE bTag)
{
    // The tag and a 32-bit value: 1 + 4 bytes.
    if (bTag >= kTagTableBorder && bTag <= kTagCellMargin)
        return 5;
    // The tag, a kind byte and a 32-bit value: 1 + 1 + 4 bytes.
    if (bTag == kTagWidth || bTag == kTagHeight)
        return 6;
    if (bTag == kTagPosition)
        return 2;
    return 0;
}

// A 32-bit field after the tag; the write answers the byte after it.
LONG WebGetLong(const BYTE* p) { return LONG(WdsGetU32(p)); }

BYTE* WebPutLong(BYTE* p, LONG l)
{
    WdsPutU32(p, DWORD(l));
    return p + 4;
}

// A width's or height's kind as stored: pixels (2) and percent (3) stay, 0 stays, every other
// kind (document units among them) is not kept.
BYTE WebKindFromParam(LONG lKind)
{
    if (lKind == 0 || lKind == 2 || lKind == 3)
        return BYTE(lKind);
    return kWebKindUnset;
}

// Enumeration parameters count as integers too, so a kind or position may arrive in either form.
bool WebParamIsInteger(const CQMToken* pToken, UINT i)
{
    return pToken->IsParamIntType(i) || pToken->IsParamEnum(i);
}

// A parameter's 16-bit value, a measure in document units or an integer.
LONG WebShortParam(const CQMToken* pToken, UINT i)
{
    return pToken->IsParamMeasure(i) ? pToken->GetParamMeasure(i) : pToken->GetParamShort(i);
}

// One size with its kind from parameters iKind and iKind + 1.
void WebMergeSize(const CQMToken* pToken, UINT iKind, DWORD dwFlag, BYTE* pbKind, LONG* plValue, DWORD* pdwFlags)
{
    // Both parameters must be present and of the right type, otherwise the stored size stays
    // untouched. For iKind 3 that takes at least five parameters.
    if (pToken->m_cParams <= iKind + 1 || !WebParamIsInteger(pToken, iKind) || !pToken->IsParamMeasure(iKind + 1))
        return;
    *pdwFlags &= ~dwFlag;
    *pbKind = WebKindFromParam(pToken->ParamValue(iKind));
    // A kind that is not kept leaves the flag cleared, so the encoder drops the size even though
    // its value is still put in the record. Kind 1, for example, becomes 99 and removes a width
    // stored earlier.
    if (*pbKind != kWebKindUnset)
        *pdwFlags |= dwFlag;
    *plValue = pToken->GetParamMeasure(iKind + 1);
}

// A kind as the query's enumeration: pixels and percent as they are, others 0.
LONG WebKindEnum(BYTE bKind)
{
    return bKind == 2 || bKind == 3 ? bKind : 0;
}

// Turns the stored position into the query's numbering, where 3 becomes 4. The reader accepts
// whatever byte the packet holds, so an unexpected one such as 5 ends up as 6.
LONG WebPositionEnum(BYTE bPosition)
{
    switch (bPosition) {
    case 1:
        return 1;
    case 2:
        return 2;
    case 3:
        return 4;
    default:
        return 6;
    }
}

// The document's packet id when it still names a web table packet, else 0.
DWORD WebCurrentPacket()
{
    const DWORD dwId = g_eng.pfx.dwWebTablePacket;
    if (dwId == 0 || g_eng.pfx.pArea == nullptr || getPrefixType(g_eng.pfx.pArea, dwId) != kWebTablePacketType)
        return 0;
    return dwId;
}

}  // namespace

void WebTablePropsInit(WEBTABLEPROPS* pRec)
{
    *pRec = WEBTABLEPROPS{};
    // Zero is a kind that can be stored, so "not set" needs a value of its own.
    pRec->bWidthKind = kWebKindUnset;
    pRec->bHeightKind = kWebKindUnset;
}

// Starts from the initial record, so a failed read still leaves usable contents. The answer counts
// the closing 0 as unread: a packet with just a table border is 5 + 1 bytes, the walk stops at
// offset 5 and the answer is 1. If a tag occurs twice, the later field wins.
LONG WebTablePropsRead(WEBTABLEPROPS* pRec, DWORD dwId)
{
    WebTablePropsInit(pRec);
    if (dwId == 0 || g_eng.pfx.pArea == nullptr)
        return 0;
    BYTE ab[kWebTablePacketMax] = {};
    const LONG lRead = readPrefixData(g_eng.pfx.pArea, dwId, 0, ab, kWebTablePacketMax);
    if (lRead <= 0)
        return 0;
    const size_t cb = size_t(lRead);
    size_t i = 0;
    while (i < cb && ab[i] != kTagEnd) {
        // i is below cb here, so the unsigned difference cb - i cannot wrap.
        const size_t cbField = WebTagSize(ab[i]);
        // An unknown tag, or a field whose bytes run past what was read, ends the walk there.
        if (cbField == 0 || cbField > cb - i)
            break;
        const BYTE* p = ab + i + 1;
        switch (ab[i]) {
        case kTagTableBorder:
            pRec->lTableBorderWidth = WebGetLong(p);
            pRec->dwFlags |= kWebTableBorder;
            break;
        case kTagCellBorder:
            pRec->lCellBorderWidth = WebGetLong(p);
            pRec->dwFlags |= kWebCellBorder;
            break;
        case kTagCellMargin:
            pRec->lCellMarginWidth = WebGetLong(p);
            pRec->dwFlags |= kWebCellMargin;
            break;
        case kTagWidth:
            // The kind byte is taken unchecked, so a stored 99 sets the flag as well; the query
            // tests the kind separately for that reason.
            pRec->bWidthKind = p[0];
            pRec->lWidth = WebGetLong(p + 1);
            pRec->dwFlags |= kWebTableWidth;
            break;
        case kTagHeight:
            pRec->bHeightKind = p[0];
            pRec->lHeight = WebGetLong(p + 1);
            pRec->dwFlags |= kWebTableHeight;
            break;
        // Only the position tag gets here, because the size check has already ended the walk for
        // unknown tags.
        default:
            pRec->bPosition = p[0];
            pRec->dwFlags |= kWebPosition;
            break;
        }
        i += cbField;
    }
    return LONG(cb - i);
}

// Overlays the parameters on what the record already holds: one that is absent or of an unsuitable
// type leaves its field and flag alone, so a command can change a single property.
void WebTablePropsMerge(WEBTABLEPROPS* pRec, const CQMToken* pToken)
{
    LONG* aplWidths[] = {&pRec->lTableBorderWidth, &pRec->lCellBorderWidth, &pRec->lCellMarginWidth};
    const DWORD adwFlags[] = {kWebTableBorder, kWebCellBorder, kWebCellMargin};
    for (UINT i = 0; i < 3; ++i) {
        // A parameter that is neither a measure nor an integer is skipped, which keeps the stored
        // width.
        if (!pToken->IsParamMeasure(i) && !WebParamIsInteger(pToken, i))
            continue;
        *aplWidths[i] = WebShortParam(pToken, i);
        pRec->dwFlags |= adwFlags[i];
    }
    // Kind and value travel in pairs: parameters 3 and 4 for the width, 5 and 6 for the height.
    WebMergeSize(pToken, 3, kWebTableWidth, &pRec->bWidthKind, &pRec->lWidth, &pRec->dwFlags);
    WebMergeSize(pToken, 5, kWebTableHeight, &pRec->bHeightKind, &pRec->lHeight, &pRec->dwFlags);
    if (pToken->m_cParams > 7 && WebParamIsInteger(pToken, 7)) {
        pRec->dwFlags |= kWebPosition;
        const LONG l = pToken->ParamValue(7);
        // The command's 4 is stored as 3, the reverse of WebPositionEnum. Other values become 0
        // with the flag still set, so the packet then carries a position of 0.
        pRec->bPosition = l == 1 ? 1 : l == 2 ? 2 : l == 4 ? 3 : 0;
    }
}

// Writes fields in ascending tag order and does not check the buffer's length, so the caller must
// supply enough room.
size_t WebTablePropsEncode(const WEBTABLEPROPS* pRec, BYTE* pb)
{
    BYTE* p = pb;
    const DWORD f = pRec->dwFlags;
    if (f & kWebTableBorder) {
        *p++ = kTagTableBorder;
        p = WebPutLong(p, pRec->lTableBorderWidth);
    }
    if (f & kWebCellBorder) {
        *p++ = kTagCellBorder;
        p = WebPutLong(p, pRec->lCellBorderWidth);
    }
    if (f & kWebCellMargin) {
        *p++ = kTagCellMargin;
        p = WebPutLong(p, pRec->lCellMarginWidth);
    }
    if (f & kWebTableWidth) {
        *p++ = kTagWidth;
        *p++ = pRec->bWidthKind;
        p = WebPutLong(p, pRec->lWidth);
    }
    if (f & kWebTableHeight) {
        *p++ = kTagHeight;
        *p++ = pRec->bHeightKind;
        p = WebPutLong(p, pRec->lHeight);
    }
    if (f & kWebPosition) {
        *p++ = kTagPosition;
        *p++ = pRec->bPosition;
    }
    // With no field written the closing 0 is left out too, and the count of 0 tells the writer to
    // delete the packet.
    if (p == pb)
        return 0;
    *p++ = kTagEnd;
    return size_t(p - pb);   // at most 5 * 3 + 6 * 2 + 2 + 1 = 30 bytes
}

// Deletes, creates or overwrites the packet, depending on whether there are bytes to store and
// whether the document already has a valid packet. The document's id is changed only when a packet
// is made or removed, or when making one fails.
DWORD WebTablePropsWrite(const WEBTABLEPROPS* pRec)
{
    PFXAREA* pArea = g_eng.pfx.pArea;
    if (pArea == nullptr)
        return 0;
    BYTE ab[kWebTablePacketMax];
    const LONG cb = LONG(WebTablePropsEncode(pRec, ab));
    // The stored id is checked against the packet type first, so a packet of another type is
    // neither overwritten nor deleted.
    const DWORD dwOld = WebCurrentPacket();
    if (cb == 0) {
        if (dwOld != 0)
            (void)deletePrefix(pArea, dwOld);
        g_eng.pfx.dwWebTablePacket = 0;
        return 0;
    }
    if (dwOld == 0) {
        const DWORD dwNew = newPrefix(pArea, kWebTablePacketType, 0, cb);
        if (dwNew == 0)
            return g_eng.pfx.dwWebTablePacket = 0;
        // A short write removes the new packet again, so no partly filled packet stays in the area
        // and the id remains 0.
        if (writePrefixData(pArea, dwNew, 0, ab, cb) != cb) {
            (void)deletePrefix(pArea, dwNew);
            return g_eng.pfx.dwWebTablePacket = 0;
        }
        return g_eng.pfx.dwWebTablePacket = dwNew;
    }
    // The old packet keeps its bytes unless both the write and the resize succeed.
    const LONG cbOld = getPrefixSize(pArea, dwOld);
    // The old content is saved before the overwrite so that a failed resize can be undone. The
    // buffer covers all that the write can touch, as the encoder gives at most 30 bytes.
    BYTE abOld[kWebTablePacketMax];
    const LONG cbKept = readPrefixData(pArea, dwOld, 0, abOld, kWebTablePacketMax);
    if (writePrefixData(pArea, dwOld, 0, ab, cb) != cb)
        return dwOld;
    if (setPrefixSize(pArea, dwOld, cb) != 0) {
        if (cbKept > 0)
            (void)writePrefixData(pArea, dwOld, 0, abOld, cbKept);
        (void)setPrefixSize(pArea, dwOld, cbOld);
    }
    // The same id is answered whether the new bytes were stored or the old ones kept, so it does
    // not tell the two apart.
    return dwOld;
}

// All cells are initialised first, so a property that is not set leaves its cell in that state and
// the cell positions stay fixed.
int WebTablePropsToCells(const WEBTABLEPROPS* pRec, TOKENPARAM* pCells)
{
    for (int i = 0; i < kWebTableCells; ++i)
        pCells[i].Init();
    const DWORD f = pRec->dwFlags;
    if (f & kWebTableBorder)
        (void)pCells[0].SetInteger(pRec->lTableBorderWidth, 0);
    if (f & kWebCellBorder)
        (void)pCells[1].SetInteger(pRec->lCellBorderWidth, 0);
    if (f & kWebCellMargin)
        (void)pCells[2].SetInteger(pRec->lCellMarginWidth, 0);
    // The flag alone is not enough, since a packet can hold the unset kind. Kind and value are
    // filled together or not at all; kind 0 passes and gives an enumeration of 0 beside its value.
    if ((f & kWebTableWidth) && pRec->bWidthKind != kWebKindUnset) {
        (void)pCells[3].SetEnum(WebKindEnum(pRec->bWidthKind), 0);
        (void)pCells[4].SetInteger(pRec->lWidth, 0);
    }
    if ((f & kWebTableHeight) && pRec->bHeightKind != kWebKindUnset) {
        (void)pCells[5].SetEnum(WebKindEnum(pRec->bHeightKind), 0);
        (void)pCells[6].SetInteger(pRec->lHeight, 0);
    }
    // A stored position of 0 counts as not set and leaves the cell blank, although its flag is on.
    if ((f & kWebPosition) && pRec->bPosition != 0)
        (void)pCells[7].SetEnum(WebPositionEnum(pRec->bPosition), 0);
    return kWebTableCells;
}

// The read's answer can be ignored: without a usable packet the record is the initial one, and the
// merge then starts from nothing set.
int VwWebTableProperties(CQMToken* pToken)
{
    WEBTABLEPROPS rec;
    (void)WebTablePropsRead(&rec, WebCurrentPacket());
    WebTablePropsMerge(&rec, pToken);
    return int(WebTablePropsWrite(&rec));
}

TOKENPARAM* VwWebTablePropsQuery(WORD /*wNumber*/, TOKENPARAM* /*pArgs*/, int /*nArgs*/, int* pnCount)
{
    // The count is cleared before the allocation, so a null answer comes with a count of 0.
    if (pnCount != nullptr)
        *pnCount = 0;
    TOKENPARAM* pCells = EngParamArrayAlloc(kWebTableCells);
    if (pCells == nullptr)
        return nullptr;
    WEBTABLEPROPS rec;
    (void)WebTablePropsRead(&rec, WebCurrentPacket());
    const int n = WebTablePropsToCells(&rec, pCells);
    if (pnCount != nullptr)
        *pnCount = n;
    // The new array passes to the caller; nothing here keeps a pointer to it.
    return pCells;
}
