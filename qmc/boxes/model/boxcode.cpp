// boxcode.cpp: building and reading the data of a box code.
#include "boxes/model/boxcode.h"

#include "boxes/families/families.h"
#include "core/qmexception.h"
#include "engine/codeat.h"
#include "engine/codes.h"
#include "engine/engstate.h"
#include "platform/maker/wds/wds.h"

// Converts between a box's attributes and the data of its code in the text. Building runs from
// BoxBuildCodeParts, which splits ids from data, to BoxBuildCodeData, which joins them behind the
// flag and count. Loading runs from BoxLoadAttrsAtCursor through BoxLoadCodeAttrs, which reads the
// style packet first and then lays the code's overrides over it. Both readers of overrides end in
// BoxReadCodeParts, so the layout written and the layout skipped there must change together.
BYTE BoxCodeSubgroup(const BOXATTRS& attrs)
{
    const BYTE bKind = attrs.position.bAnchor & kBoxAnchorBits;
    if (bKind == kBoxAnchorTableChar)
        return kBoxAnchorChar;
    if (bKind > kBoxAnchorChar)
        throw CQuillmarkException(kBoxErrDamaged);
    return bKind;
}

BOXCODEPARTS BoxBuildCodeParts(const BOXATTRS& attrs, WORD wBoxNumber)
{
    // The overrides go to a writer of their own because their length must be written ahead of
    // them.
    BOXWRITER block;
    BoxAttrsWriteOverrides(attrs, block);
    BOXCODEPARTS parts;
    parts.ids.push_back(attrs.wPacketId);
    parts.ids.insert(parts.ids.end(), block.ids.begin(), block.ids.end());
    BOXWRITER w;
    w.Word(wBoxNumber);
    w.Word(0);
    for (int i = 0; i < 10; ++i)
        w.Byte(0);
    // A block of 10 bytes is stored with length 12.
    w.Word(WORD(block.bytes.size() + 2));   // the block and the closing word
    w.Raw(block.bytes);
    w.Word(0);
    parts.data = std::move(w.bytes);
    return parts;
}

std::vector<BYTE> BoxBuildCodeData(const BOXATTRS& attrs, WORD wBoxNumber)
{
    const BOXCODEPARTS parts = BoxBuildCodeParts(attrs, wBoxNumber);
    std::vector<BYTE> out;
    // This is the exact final size: with 3 ids and 28 bytes of data it is 2 + 6 + 28 = 36.
    out.reserve(2 + 2 * parts.ids.size() + parts.data.size());
    out.push_back(kBoxCodeIdFlag);
    out.push_back(BYTE(parts.ids.size()));
    for (WORD w : parts.ids) {
        out.push_back(BYTE(w));
        out.push_back(BYTE(w >> 8));
    }
    out.insert(out.end(), parts.data.begin(), parts.data.end());
    return out;
}

int BoxCodeDataHeader(const BYTE* p, size_t cb, WORD* pwPacket, WORD* pwNumber)
{
    if (cb < kBoxCodeOffIds || (p[kBoxCodeOffFlags] & kBoxCodeIdFlag) == 0)
        return 1;
    const size_t cIds = p[kBoxCodeOffIdCount];
    const size_t offData = kBoxCodeOffIds + 2 * cIds;
    // Only the box number has to fit after the ids: with 3 ids the data starts at byte 8, so 10
    // bytes are enough.
    if (cIds == 0 || cb < offData + 2)
        return 1;
    *pwPacket = WdsGetU16(p + kBoxCodeOffIds);
    *pwNumber = WdsGetU16(p + offData);
    return 0;
}

void BoxReadCodeParts(BOXATTRS* pAttrs, const WORD* pIds, size_t cIds, const BYTE* pData, size_t cbData)
{
    BOXREADER r{pData, pData + cbData};
    // Skips box number and reserved bytes (2 + 2 + 10), leaving the reader at the override length.
    r.Skip(kBoxCodeHeadBytes);
    // The first id is the attribute packet; the override block takes the rest.
    BOXIDLIST ids{cIds > 0 ? pIds + 1 : pIds, cIds > 0 ? cIds - 1 : 0, 0};
    BoxAttrsReadOverridePacket(pAttrs, r, ids);
}

void BoxReadCodeData(BOXATTRS* pAttrs, const BYTE* p, size_t cb)
{
    BOXREADER r{p, p + cb};
    if ((r.Byte() & kBoxCodeIdFlag) == 0)
        throw CQuillmarkException(kBoxErrDamaged);
    const size_t cIds = r.Byte();
    std::vector<WORD> ids(cIds);
    for (size_t i = 0; i < cIds; ++i)
        ids[i] = r.Word();
    BoxReadCodeParts(pAttrs, ids.data(), ids.size(), r.p, r.Left());
}

int BoxLoadCodeAttrs(BOXATTRS* pAttrs, PFXAREA* pArea, const std::vector<WORD>& ids, const std::vector<BYTE>& data)
{
    BoxFreeAttrs(pAttrs);
    if (ids.empty() || pArea == nullptr)
        return 1;
    try {
        if (BoxAttrsReadPacket(pArea, ids[0], pAttrs) != 0)
            return 1;
        // Must follow the style packet's read, as the overrides replace only some of its values.
        BoxReadCodeParts(pAttrs, ids.data(), ids.size(), data.data(), data.size());
    } catch (const CQuillmarkException& e) {
        BoxFreeAttrs(pAttrs);
        // Any other CQuillmarkException code becomes 1; exceptions of other types pass through to
        // the caller.
        return e.GetCode() == kBoxErrDamaged ? kBoxErrDamaged : 1;
    }
    return 0;
}

int BoxLoadAttrsAtCursor(BOXATTRS* pAttrs)
{
    BoxFreeAttrs(pAttrs);
    VARCODEVIEW view{};
    if (!EngVarCodeAtCursor(&view) || view.bGroup != kBoxCodeGroup || view.nIds == 0 || view.pIds == nullptr)
        return 1;
    std::vector<WORD> ids(view.nIds);
    for (UINT i = 0; i < view.nIds; ++i)
        ids[i] = WdsGetU16(view.pIds + 2 * i);
    // Copy the data: reading the style packet may move the text's blocks.
    const std::vector<BYTE> data(view.pData, view.pData + view.cbData);
    return BoxLoadCodeAttrs(pAttrs, g_eng.pfx.pArea, ids, data);
}
