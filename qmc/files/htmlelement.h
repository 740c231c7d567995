// htmlelement.h: the HTML elements a web document carries in its text: typed attribute values,
// attributes, elements with their children, the attribute-list packet (type 126), the token form
// that carries an element tree inside a command token, and the lookups over them.
#pragma once

#include "platform/maker/qstr/qstrtypes.h"
#include "platform/win/wintypes.h"

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

class CQMToken;

// Prefix packet types of web elements.
inline constexpr BYTE kWebPacketControl = 125;   // legacy control data ("packet A")
inline constexpr BYTE kWebPacketAttributes = 126;  // attribute list ("packet B")
// The packet flag byte both packets are made with.
inline constexpr BYTE kWebPacketFlags = 4;

// Element identifiers with a role here; the rest belong to the HTML conversion component and are
// kept as they come.
enum : DWORD {
    kWebElemAppletArea = 144,
    kWebElemAppletParam = 145,
    kWebElemApplet = 146,
    kWebElemForm = 194,
    kWebElemInput = 195,
    kWebElemOption = 200,
    kWebElemSelect = 201,
    kWebElemTextArea = 202,
    kWebElemTextRun = 4097,
};

// Attribute identifiers with a role here.
enum : DWORD {
    kWebAttrExtraText = 0,
    kWebAttrMargins = 40,
    kWebAttrAreaWidth = 53,
    kWebAttrAreaHeight = 54,
    kWebAttrFormText1 = 131,
    kWebAttrAlign = 132,
    kWebAttrAppletString = 135,
    kWebAttrClass = 150,
    kWebAttrCodeBase = 151,
    kWebAttrColumns = 154,
    kWebAttrFormText2 = 161,
    kWebAttrFlags = 164,
    kWebAttrRunText = 168,
    kWebAttrAppletHeight = 169,
    kWebAttrAppletLength2 = 171,
    kWebAttrNumber = 181,
    kWebAttrName = 184,
    kWebAttrRows = 188,
    kWebAttrSize = 194,
    kWebAttrInputType = 204,
    kWebAttrValue = 207,
    kWebAttrValueType = 208,
    kWebAttrAppletLength1 = 211,
    kWebAttrAppletWidth = 212,
};

// Bits of attribute 164.
enum : DWORD {
    kWebFlagChecked = 0x01,
    kWebFlagMultiple = 0x04,
    kWebFlagSelected = 0x10,
};

// Input types of element 195 (enumeration list 514).
enum : DWORD {
    kWebInputText = 1,
    kWebInputPassword = 2,
    kWebInputCheckBox = 3,
    kWebInputRadio = 4,
    kWebInputSubmit = 5,
    kWebInputReset = 6,
    kWebInputHidden = 8,
};

// Enumeration lists.
inline constexpr DWORD kWebListAlign = 501;
inline constexpr DWORD kWebListInputType = 514;
inline constexpr DWORD kWebListValueType = 519;

// Value type codes with a meaning here (others are kept as raw bytes or numbers).
enum : BYTE {
    kWebTypeShort = 2,
    kWebTypeNumber = 3,
    kWebTypeLong8 = 5,
    kWebTypeAnsi = 6,
    kWebTypeWide = 7,
    kWebTypeWordList = 8,
    kWebTypeColor = 9,
    kWebTypeLength = 14,
    kWebTypeFlags = 21,
    kWebTypeEnum = 22,
    kWebTypeAnsi2 = 23,
};

// Type classes, used to find the first value of a kind in an attribute.
enum : int {
    kWebClassNumber = 2,
    kWebClassEnum = 3,
    kWebClassString = 6,
    kWebClassColor = 7,
};

using WEBBYTES = std::vector<BYTE>;
using WEBWSTRING = std::basic_string<WCHAR16>;

// A bounded reader over packet bytes: every read checks what is left first.
struct WEBREADER {
    const BYTE* p;
    size_t cb;
    bool Has(size_t n) const { return cb >= n; }
    void Skip(size_t n) { p += n; cb -= n; }
    BYTE Byte() { const BYTE b = p[0]; Skip(1); return b; }
    WORD Word() { const WORD w = WORD(p[0] | (p[1] << 8)); Skip(2); return w; }
    DWORD Dword() { const DWORD d = DWORD(p[0] | (p[1] << 8) | (p[2] << 16) | (DWORD(p[3]) << 24)); Skip(4); return d; }
};

void WebPutWord(WEBBYTES& out, WORD w);
void WebPutDword(WEBBYTES& out, DWORD d);

// ---- Values ----------------------------------------------------------------------------------

// One typed value. Its serialized form starts with the type code; GetSize is its length and
// Write appends it.
class CHTMLData {
public:
    explicit CHTMLData(BYTE bType) : m_bType(bType) {}
    virtual ~CHTMLData() = default;
    [[nodiscard]] virtual size_t GetSize() const { return 0; }
    virtual void Write(WEBBYTES& /*out*/) const {}
    // Builds the value at the reader from no more than cbValue bytes (the rest of its attribute):
    // null when its form does not fit there. *pcbUsed receives the bytes it took.
    [[nodiscard]] static std::unique_ptr<CHTMLData> Read(const BYTE* p, size_t cbValue, size_t* pcbUsed);

    [[nodiscard]] BYTE Type() const { return m_bType; }
    [[nodiscard]] bool IsOfClass(int nClass) const;
    // The text of a string value (types 6, 7, 23; type 8 gives an empty text); false for other
    // types.
    [[nodiscard]] virtual bool GetAnsiText(std::string* /*pOut*/) const { return false; }
    [[nodiscard]] virtual bool GetWideText(WEBWSTRING* /*pOut*/) const { return false; }
    // The value's 32-bit number (numbers, flags, enumeration values, colours), 0 for the rest.
    [[nodiscard]] virtual DWORD GetNumber() const { return 0; }

protected:
    BYTE m_bType;
};

// A number of 2, 4 or 8 bytes: types 2, 3, 4, 5, 12 to 21 and 24.
class CHTMLDataValue : public CHTMLData {
public:
    CHTMLDataValue(BYTE bType, LONG lValue);
    CHTMLDataValue(BYTE bType, uint64_t qwValue) : CHTMLData(bType), m_qwValue(qwValue) {}
    [[nodiscard]] size_t GetSize() const override;
    void Write(WEBBYTES& out) const override;
    [[nodiscard]] DWORD GetNumber() const override { return DWORD(m_qwValue); }
    [[nodiscard]] uint64_t Value() const { return m_qwValue; }
    [[nodiscard]] static bool TakesType(BYTE bType);

private:
    uint64_t m_qwValue = 0;
};

// Raw bytes: types 0, 1, 10, 11 and 25 and above (and any type without a form of its own).
class CHTMLDataByte : public CHTMLData {
public:
    CHTMLDataByte(BYTE bType, WEBBYTES bytes) : CHTMLData(bType), m_bytes(std::move(bytes)) {}
    [[nodiscard]] size_t GetSize() const override { return 1 + m_bytes.size(); }
    void Write(WEBBYTES& out) const override;
    [[nodiscard]] const WEBBYTES& Bytes() const { return m_bytes; }

private:
    WEBBYTES m_bytes;
};

// A text: 8-bit (types 6 and 23, with an extra byte and an extra 16-bit word), 16-bit (type 7)
// or a zero-ended list of 16-bit words (type 8). m_body holds the text's bytes without the
// terminator.
class CHTMLDataChar : public CHTMLData {
public:
    CHTMLDataChar(BYTE bType, LPCSTR pszText);        // types 6 and 23
    CHTMLDataChar(BYTE bType, LPCWSTR16 pwzText);     // types 7 and 8
    CHTMLDataChar(BYTE bType, BYTE bExtra, WORD wExtra, WEBBYTES body)
        : CHTMLData(bType), m_bExtra(bExtra), m_wExtra(wExtra), m_body(std::move(body)) {}
    [[nodiscard]] size_t GetSize() const override;
    void Write(WEBBYTES& out) const override;
    [[nodiscard]] bool GetAnsiText(std::string* pOut) const override;
    [[nodiscard]] bool GetWideText(WEBWSTRING* pOut) const override;

private:
    BYTE m_bExtra = 0;
    WORD m_wExtra = 0;
    WEBBYTES m_body;
};

// An enumeration value with its list number: type 22.
class CHTMLDataEnum : public CHTMLData {
public:
    CHTMLDataEnum(DWORD dwValue, DWORD dwList) : CHTMLData(kWebTypeEnum), m_dwValue(dwValue), m_dwList(dwList) {}
    [[nodiscard]] size_t GetSize() const override { return 9; }
    void Write(WEBBYTES& out) const override;
    [[nodiscard]] DWORD GetNumber() const override { return m_dwValue; }
    [[nodiscard]] DWORD List() const { return m_dwList; }

private:
    DWORD m_dwValue;
    DWORD m_dwList;
};

// A colour (24 bits, least significant byte first) with an optional name: type 9.
class CHTMLDataColor : public CHTMLData {
public:
    CHTMLDataColor(BYTE bExtra, DWORD dwColor, std::string name)
        : CHTMLData(kWebTypeColor), m_bExtra(bExtra), m_dwColor(dwColor & 0xFFFFFF), m_name(std::move(name)) {}
    [[nodiscard]] size_t GetSize() const override { return m_name.empty() ? 5 : m_name.size() + 6; }
    void Write(WEBBYTES& out) const override;
    [[nodiscard]] DWORD GetNumber() const override { return m_dwColor; }
    [[nodiscard]] const std::string& Name() const { return m_name; }

private:
    BYTE m_bExtra;
    DWORD m_dwColor;
    std::string m_name;
};

// ---- Attributes ------------------------------------------------------------------------------

class CHTMLAttribute {
public:
    CHTMLAttribute(DWORD dwId, std::unique_ptr<CHTMLData> pFirst);
    // Reads one attribute in its packet form (u16 id, u32 value bytes L, flag byte, values) from
    // the reader. Null, with the reader where it was, when the attribute runs past what is left
    // or one of its values does not fit in its L bytes: the reading of the list ends there.
    [[nodiscard]] static std::unique_ptr<CHTMLAttribute> Read(WEBREADER& r);

    [[nodiscard]] DWORD Id() const { return m_dwId; }
    [[nodiscard]] BYTE Flags() const { return m_bFlags; }
    [[nodiscard]] const std::vector<std::unique_ptr<CHTMLData>>& Values() const { return m_values; }
    void AddValue(std::unique_ptr<CHTMLData> pValue);
    [[nodiscard]] const CHTMLData* FindValueOfType(BYTE bType) const;
    [[nodiscard]] const CHTMLData* FindValueOfClass(int nClass) const;
    // 7 plus the sizes of the values.
    [[nodiscard]] size_t GetSize() const;
    void Write(WEBBYTES& out) const;
    // Hands the packet form to cell i of the token as an 8-bit string the cell owns.
    void WriteToToken(CQMToken& token, UINT i) const;

private:
    DWORD m_dwId;
    BYTE m_bFlags = 0;
    std::vector<std::unique_ptr<CHTMLData>> m_values;
};

// ---- Elements --------------------------------------------------------------------------------

struct WEBFINDSPEC;

// An element. Kind is the legacy control kind (1 to 15) it was built from, or -1 when built
// from an element identifier above 15. Packet ids 0 mean none.
class CHTMLElement {
public:
    CHTMLElement() = default;
    // Built from a code: Init, then LoadAttributes. Children are gathered by the code readers
    // (webcodes.h).
    CHTMLElement(DWORD dwKindOrId, int fEnd, WORD wPacketA, WORD wPacketB);

    void Init(DWORD dwKindOrId, int fEnd);
    // Reads the attribute packet B, or converts the control data of packet A when there is no
    // packet B, from the current document's prefix area. Nothing when both ids are 0 or 0xFFFF.
    void LoadAttributes(WORD wPacketA, WORD wPacketB);
    // Reads the attributes of a packet B's bytes (after its u16 element identifier) until 0xFFFF
    // or the end of the bytes; an attribute that runs past the end ends the reading.
    void ReadAttributePacket(const BYTE* p, size_t cb);

    [[nodiscard]] bool IsContainer() const;
    [[nodiscard]] bool IsOpaque() const;

    void AddValue(DWORD dwAttrId, std::unique_ptr<CHTMLData> pValue);
    void AddAttribute(std::unique_ptr<CHTMLAttribute> pAttr);
    void RemoveAttribute(DWORD dwAttrId);
    void ClearAttributes() { m_attrs.clear(); }
    [[nodiscard]] const CHTMLAttribute* FindAttribute(DWORD dwAttrId) const;
    // Appends the child, or puts it right after pAfter when pAfter is one of the children.
    CHTMLElement* InsertChild(std::unique_ptr<CHTMLElement> pChild, const CHTMLElement* pAfter = nullptr);

    // Typed getters: the first attribute with the id, in it the first value of the type or
    // class; 0 or false when there is none.
    [[nodiscard]] DWORD GetEnum(DWORD dwAttrId) const;
    [[nodiscard]] DWORD GetFlags(DWORD dwAttrId) const;
    [[nodiscard]] DWORD GetNumber(DWORD dwAttrId) const;
    [[nodiscard]] bool GetWideText(DWORD dwAttrId, WEBWSTRING* pOut) const;
    [[nodiscard]] bool GetAnsiText(DWORD dwAttrId, std::string* pOut) const;
    // The input type of an element 195 (attribute 204), 0 for none.
    [[nodiscard]] DWORD InputType() const { return GetEnum(kWebAttrInputType); }

    // The packet-B form; empty when the element has no attributes.
    [[nodiscard]] WEBBYTES SerializeAttributes() const;
    // Writes packet B into the current document's prefix area and keeps its id (0 when there
    // are no attributes or the packet cannot be made whole).
    void SaveAttributes();

    // The token form (depth first: id, 'F' end flag, one 'N' cell per attribute, children, 'F'
    // -1).
    [[nodiscard]] UINT CountTokenParams() const;
    void FillToken(CQMToken& token, UINT* pi) const;
    void ToToken(CQMToken& token) const;
    // Builds the tree from cell *pi on (0 when pi is null) and leaves *pi past its closing cell;
    // every element gets a fresh packet B. Null when cell *pi holds no element.
    [[nodiscard]] static std::unique_ptr<CHTMLElement> FromToken(const CQMToken& token, UINT* pi);
    // Sends the tree as the command; answers 1.
    int SendAsCommand(WORD wCommand) const;

    [[nodiscard]] bool Matches(const WEBFINDSPEC& spec) const;

    // The room the element takes on its line, in document units (webdraw.cpp).
    void GetSize(WORD* pcx, WORD* pcy) const;
    // An applet's window over its box (pixels in the document window, and document units):
    // moved there when it exists, else made with the applet's text (webapplets.cpp).
    void ShowApplet(RECT rcScreen, const RECT& rcDoc) const;
    // Draws the element as its control in a box of cx x cy document units at the display's pen
    // (its bottom on the bottom of the line) and moves the pen past it; the codes that take no
    // room draw nothing and leave the pen (webcontrols.cpp).
    void Draw(WORD cx, WORD cy) const;
    // A field in the pixel box: style 0 text line, 1 text area, 2 drop-down list, 3 list box.
    void DrawField(HDC hdc, RECT rc, int nStyle) const;

    DWORD m_dwId = 0;
    LONG m_nKind = -1;
    int m_fEnd = 0;
    WORD m_wPacketA = 0;
    WORD m_wPacketB = 0;
    std::vector<std::unique_ptr<CHTMLAttribute>> m_attrs;
    std::vector<std::unique_ptr<CHTMLElement>> m_children;
};

// What a search for an element looks for.
struct WEBFINDSPEC {
    LONG lId = -1;       // element identifier, -1 any
    LONG lEndMode = 2;   // 0 start codes only, 1 end codes only, 2 either
    LONG lTypeA = 0;     // input types an element 195 must have one of
    LONG lTypeB = 0;
    // Any element with the element's identifier at either end; for an input control its input
    // type, and for a submit or reset button the other of the two as well.
    [[nodiscard]] static WEBFINDSPEC FromElement(const CHTMLElement& e);
};

// Legacy control kind to element identifier: 1 and 2 form, 3 to 10 input, 11 text area, 12
// selection list, 13 applet area; any other value is an element identifier itself.
[[nodiscard]] DWORD WebKindToElement(DWORD dwKind);

// Reads a whole packet of the current document: empty when it is empty, missing or cannot be
// read whole.
[[nodiscard]] WEBBYTES WebReadPacket(WORD wId);
// Makes a packet of the type in the current document holding the bytes; its id, or 0 when it
// cannot be made or written whole (a half-written packet is deleted).
[[nodiscard]] WORD WebWritePacket(BYTE bType, const WEBBYTES& bytes);
