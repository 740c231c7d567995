// htmlelement.cpp: HTML elements: identifiers and kinds, attribute lookups, the attribute-list
// packet (type 126) read with every length checked against the packet, the token form of an
// element tree, matching, and the packet helpers over the current document's prefix area.
#include "files/htmlelement.h"

#include "core/token.h"
#include "engine/engstate.h"
#include "files/webforms.h"
#include "platform/maker/wds/wds.h"

#include <algorithm>
#include <array>

namespace {

constexpr WORD kWebListEnd = 0xFFFF;   // closes the attribute list of packet B
constexpr LONG kWebTokenClose = -1;    // the 'F' cell that closes an element in a token

// An identifier missing from this list counts as a container, including identifiers that have no
// name in the header. Listed ones include 145 (applet parameter), 195 (input) and 4097 (text run).
constexpr std::array<DWORD, 19> kWebNotContainers = {38,  57,  96,  112, 128, 129, 145, 176, 178, 195,
                                                     208, 210, 240, 242, 247, 251, 252, 4096, 4097};
constexpr std::array<DWORD, 11> kWebOpaque = {97, 144, 146, 200, 201, 202, 243, 244, 248, 249, 250};

} // namespace

// Several legacy kinds fold into one identifier, so the result cannot be turned back into a kind;
// Init keeps the kind separately for that reason.
DWORD WebKindToElement(DWORD dwKind)
{
    switch (dwKind) {
    case 1:
    case 2: return kWebElemForm;
    case 11: return kWebElemTextArea;
    case 12: return kWebElemSelect;
    case 13: return kWebElemAppletArea;
    // Kinds 3 to 10 all give 195. Everything else passes through unchanged, so 0, 14 and 15 stay
    // as they are, just like a real identifier such as 201.
    default: return dwKind >= 3 && dwKind <= 10 ? kWebElemInput : dwKind;
    }
}

// ---- Packets -----------------------------------------------------------------------------------

WEBBYTES WebReadPacket(WORD wId)
{
    PFXAREA* pArea = g_eng.pfx.pArea;
    if (pArea == nullptr || wId == 0)
        return {};
    const LONG lSize = getPrefixSize(pArea, wId);
    if (lSize <= 0)
        return {};
    WEBBYTES bytes(size_t(lSize), 0);
    // A short read discards the bytes already copied, so callers get either the whole packet or an
    // empty vector and never parse a partial one.
    if (readPrefixData(pArea, wId, 0, bytes.data(), lSize) != lSize)
        return {};
    return bytes;
}

WORD WebWritePacket(BYTE bType, const WEBBYTES& bytes)
{
    PFXAREA* pArea = g_eng.pfx.pArea;
    if (pArea == nullptr)
        return 0;
    const LONG lSize = LONG(bytes.size());
    const DWORD dwId = newPrefix(pArea, bType, kWebPacketFlags, lSize);
    if (dwId == 0)
        return 0;
    // Ids travel as u16 in codes: a packet beyond them could never be found again.
    if (dwId > 0xFFFF || writePrefixData(pArea, dwId, 0, bytes.data(), lSize) != lSize) {
        (void)deletePrefix(pArea, dwId);
        // Returning 0 after the deletion lets callers store the result directly as a packet id,
        // since 0 means none.
        return 0;
    }
    return WORD(dwId);
}

// ---- CHTMLElement ------------------------------------------------------------------------------

CHTMLElement::CHTMLElement(DWORD dwKindOrId, int fEnd, WORD wPacketA, WORD wPacketB)
{
    // Init must come first: it clears the packet ids and attributes that LoadAttributes then fills
    // in.
    Init(dwKindOrId, fEnd);
    LoadAttributes(wPacketA, wPacketB);
}

void CHTMLElement::Init(DWORD dwKindOrId, int fEnd)
{
    m_dwId = WebKindToElement(dwKindOrId);
    // Kind 5, for example, gives identifier 195 with m_nKind 5, while identifier 201 gives m_nKind
    // -1.
    m_nKind = dwKindOrId <= 15 ? LONG(dwKindOrId) : -1;
    m_fEnd = fEnd;
    m_wPacketA = m_wPacketB = 0;
    m_attrs.clear();
    m_children.clear();
}

void CHTMLElement::LoadAttributes(WORD wPacketA, WORD wPacketB)
{
    if ((wPacketA == 0xFFFF && wPacketB == 0xFFFF) || (wPacketA == 0 && wPacketB == 0))
        return;
    // The ids are kept before the read, so an element whose packet turns out empty or unreadable
    // still remembers which packets its code named.
    m_wPacketA = wPacketA;
    m_wPacketB = wPacketB;
    // Packet B wins whenever its id is not 0; packet A is read and converted only in its absence.
    const WEBBYTES bytes = WebReadPacket(wPacketB != 0 ? wPacketB : wPacketA);
    if (bytes.empty())
        return;
    if (wPacketB != 0) {
        ReadAttributePacket(bytes.data(), bytes.size());
        return;
    }
    WebConvertLegacyControl(*this, bytes.data(), bytes.size());
}

void CHTMLElement::ReadAttributePacket(const BYTE* p, size_t cb)
{
    WEBREADER r{p, cb};
    if (!r.Has(2))
        return;
    r.Skip(2);   // the element identifier, which the code gave already
    // A packet without its closing word ends at its size; an attribute that runs past the
    // packet ends the reading with the attributes read so far.
    while (r.Has(2)) {
        // The word is only peeked at, not consumed: when it is not the closing word it is the
        // attribute's own identifier, which CHTMLAttribute::Read has to see. A single leftover
        // byte ends the loop quietly.
        if (WORD(r.p[0] | (r.p[1] << 8)) == kWebListEnd)
            return;
        std::unique_ptr<CHTMLAttribute> pAttr = CHTMLAttribute::Read(r);
        if (pAttr == nullptr)
            return;
        m_attrs.push_back(std::move(pAttr));
    }
}

bool CHTMLElement::IsContainer() const
{
    return std::find(kWebNotContainers.begin(), kWebNotContainers.end(), m_dwId) == kWebNotContainers.end();
}

bool CHTMLElement::IsOpaque() const
{
    return std::find(kWebOpaque.begin(), kWebOpaque.end(), m_dwId) != kWebOpaque.end();
}

// This always adds a new attribute, even if one with the same identifier exists. The getters use
// the first match, so replacing a value means calling RemoveAttribute before this.
void CHTMLElement::AddValue(DWORD dwAttrId, std::unique_ptr<CHTMLData> pValue)
{
    if (pValue == nullptr)
        return;
    m_attrs.push_back(std::make_unique<CHTMLAttribute>(dwAttrId, std::move(pValue)));
}

void CHTMLElement::AddAttribute(std::unique_ptr<CHTMLAttribute> pAttr)
{
    if (pAttr != nullptr)
        m_attrs.push_back(std::move(pAttr));
}

// Only the first match goes. If the identifier occurs twice, FindAttribute returns the second one
// afterwards.
void CHTMLElement::RemoveAttribute(DWORD dwAttrId)
{
    const auto it = std::find_if(m_attrs.begin(), m_attrs.end(), [&](const auto& a) { return a->Id() == dwAttrId; });
    if (it != m_attrs.end())
        m_attrs.erase(it);
}

// The element keeps ownership; the pointer is good only until that attribute is removed or the
// list is cleared.
const CHTMLAttribute* CHTMLElement::FindAttribute(DWORD dwAttrId) const
{
    for (const auto& a : m_attrs)
        if (a->Id() == dwAttrId)
            return a.get();
    return nullptr;
}

CHTMLElement* CHTMLElement::InsertChild(std::unique_ptr<CHTMLElement> pChild, const CHTMLElement* pAfter)
{
    if (pChild == nullptr)
        return nullptr;
    // Taken before the move empties pChild. The pointer stays valid when m_children grows, because
    // the vector moves its owning pointers and not the elements themselves.
    CHTMLElement* pRaw = pChild.get();
    auto it = std::find_if(m_children.begin(), m_children.end(), [&](const auto& c) { return c.get() == pAfter; });
    if (pAfter == nullptr || it == m_children.end())
        m_children.push_back(std::move(pChild));
    else
        m_children.insert(it + 1, std::move(pChild));
    return pRaw;
}

// A result of 0 can mean a missing attribute, an attribute without an enumeration value, or a
// stored value of 0; use FindAttribute to tell them apart.
DWORD CHTMLElement::GetEnum(DWORD dwAttrId) const
{
    const CHTMLAttribute* pAttr = FindAttribute(dwAttrId);
    const CHTMLData* pValue = pAttr != nullptr ? pAttr->FindValueOfType(kWebTypeEnum) : nullptr;
    return pValue != nullptr ? pValue->GetNumber() : 0;
}

DWORD CHTMLElement::GetFlags(DWORD dwAttrId) const
{
    const CHTMLAttribute* pAttr = FindAttribute(dwAttrId);
    const CHTMLData* pValue = pAttr != nullptr ? pAttr->FindValueOfType(kWebTypeFlags) : nullptr;
    return pValue != nullptr ? pValue->GetNumber() : 0;
}

DWORD CHTMLElement::GetNumber(DWORD dwAttrId) const
{
    const CHTMLAttribute* pAttr = FindAttribute(dwAttrId);
    const CHTMLData* pValue = pAttr != nullptr ? pAttr->FindValueOfType(kWebTypeNumber) : nullptr;
    return pValue != nullptr ? pValue->GetNumber() : 0;
}

// The search goes by class and not by exact type, so the text may be stored in 8-bit or 16-bit
// form; the value itself produces the wide text.
bool CHTMLElement::GetWideText(DWORD dwAttrId, WEBWSTRING* pOut) const
{
    const CHTMLAttribute* pAttr = FindAttribute(dwAttrId);
    const CHTMLData* pValue = pAttr != nullptr ? pAttr->FindValueOfClass(kWebClassString) : nullptr;
    return pValue != nullptr && pValue->GetWideText(pOut);
}

bool CHTMLElement::GetAnsiText(DWORD dwAttrId, std::string* pOut) const
{
    const CHTMLAttribute* pAttr = FindAttribute(dwAttrId);
    const CHTMLData* pValue = pAttr != nullptr ? pAttr->FindValueOfClass(kWebClassString) : nullptr;
    return pValue != nullptr && pValue->GetAnsiText(pOut);
}

// One attribute holding a single enumeration value takes 2 + 7 + 9 + 2 = 20 bytes: identifier,
// attribute header, value, closing word.
WEBBYTES CHTMLElement::SerializeAttributes() const
{
    if (m_attrs.empty())
        return {};
    WEBBYTES out;
    WebPutWord(out, WORD(m_dwId));
    for (const auto& a : m_attrs)
        a->Write(out);
    WebPutWord(out, kWebListEnd);
    return out;
}

void CHTMLElement::SaveAttributes()
{
    const WEBBYTES bytes = SerializeAttributes();
    m_wPacketB = bytes.empty() ? 0 : WebWritePacket(kWebPacketAttributes, bytes);
}

// ---- Token form --------------------------------------------------------------------------------

UINT CHTMLElement::CountTokenParams() const
{
    // The 3 stands for the identifier, the end flag and the closing cell. An element with two
    // attributes and one child that has one attribute needs 5 + 4 = 9 cells. This must stay in
    // step with FillToken.
    UINT n = 3 + UINT(m_attrs.size());
    for (const auto& c : m_children)
        n += c->CountTokenParams();
    return n;
}

void CHTMLElement::FillToken(CQMToken& token, UINT* pi) const
{
    // A reference to the caller's counter, so cells written by the recursive calls for children
    // move this element's position on as well.
    UINT& i = *pi;
    (void)token.SetParamInteger(i++, LONG(m_dwId));
    (void)token.SetParamTypeF(i++, m_fEnd);
    // Attributes have to precede children: FromToken takes the run of 'N' cells first and then
    // expects integer cells that open children.
    for (const auto& a : m_attrs)
        a->WriteToToken(token, i++);
    for (const auto& c : m_children)
        c->FillToken(token, pi);
    (void)token.SetParamTypeF(i++, kWebTokenClose);
}

void CHTMLElement::ToToken(CQMToken& token) const
{
    (void)token.SetParamCount(CountTokenParams());
    UINT i = 0;
    FillToken(token, &i);
}

std::unique_ptr<CHTMLElement> CHTMLElement::FromToken(const CQMToken& token, UINT* pi)
{
    // Work is done on a copy of the index, so *pi is left untouched when there is no element here.
    UINT i = pi != nullptr ? *pi : 0;
    if (!token.HasParam(i) || !token.IsParamIntType(i))
        return nullptr;
    auto pElement = std::make_unique<CHTMLElement>();
    pElement->Init(DWORD(token.ParamValue(i)), token.HasParam(i + 1) ? int(token.ParamValue(i + 1)) : 0);
    i += 2;
    while (token.HasParam(i) && token.IsParamTypeN(i)) {
        const auto* pb = static_cast<const BYTE*>(token.Param(i).GetPointer());
        if (pb != nullptr) {
            // The cell's block is an attribute's form that this program wrote: its own length
            // word gives its size.
            const size_t cb = 7 + size_t(pb[2] | (pb[3] << 8) | (pb[4] << 16) | (DWORD(pb[5]) << 24));
            WEBREADER r{pb, cb};
            pElement->AddAttribute(CHTMLAttribute::Read(r));
        }
        // A cell with no block or an unreadable attribute is passed over and the next cell is
        // still tried, unlike in a packet, where the first bad attribute ends the reading.
        ++i;
    }
    // The loop test equals FromToken's own entry test, so each call yields a child and advances i
    // by at least its two leading cells, which guarantees progress.
    while (token.HasParam(i) && token.IsParamIntType(i))
        pElement->InsertChild(FromToken(token, &i));
    // A missing closing cell is tolerated: the index then simply stays where the children ended.
    if (token.HasParam(i) && token.IsParamTypeF(i) && token.ParamValue(i) == kWebTokenClose)
        ++i;
    if (pi != nullptr)
        *pi = i;
    // Needs a current document to write into. Children have already saved theirs during the
    // recursion, so their packets are made before the parent's.
    pElement->SaveAttributes();
    return pElement;
}

int CHTMLElement::SendAsCommand(WORD wCommand) const
{
    CQMToken token(wCommand);
    ToToken(token);
    (void)token.Send();
    return 1;
}

// ---- Matching ----------------------------------------------------------------------------------

bool CHTMLElement::Matches(const WEBFINDSPEC& spec) const
{
    if (spec.lId != -1 && DWORD(spec.lId) != m_dwId)
        return false;
    // Any non-zero m_fEnd counts as an end code. Mode 2 skips the test.
    if (spec.lEndMode != 2 && (m_fEnd != 0) != (spec.lEndMode == 1))
        return false;
    // Input types matter only when the search names element 195; a search for any element (-1)
    // ignores lTypeA and lTypeB.
    if (spec.lId != LONG(kWebElemInput))
        return true;
    // InputType gives 0 when attribute 204 is absent, so a 0 in either field accepts inputs
    // without a type.
    const LONG lType = LONG(InputType());
    return lType == spec.lTypeA || lType == spec.lTypeB;
}

WEBFINDSPEC WEBFINDSPEC::FromElement(const CHTMLElement& e)
{
    WEBFINDSPEC spec;
    spec.lId = LONG(e.m_dwId);
    spec.lEndMode = 2;
    if (e.m_dwId != kWebElemInput)
        return spec;
    const DWORD dwType = e.InputType();
    spec.lTypeA = LONG(dwType);
    // A submit button (5) gives the pair 5 and 6, a reset button (6) gives 6 and 5, and a check
    // box (3) gives 3 and 0.
    spec.lTypeB = dwType == kWebInputReset ? LONG(kWebInputSubmit) : dwType == kWebInputSubmit ? LONG(kWebInputReset) : 0;
    return spec;
}
