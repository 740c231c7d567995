// rvctestcodes.h: codes laid out in memory for the description tests, and a current document
// text made of them, read through the code reader.
#pragma once

#include "codes/codewords.h"
#include "codes/rvcdesc.h"
#include "engine/codes.h"
#include "engine/engstate.h"
#include "engine/markers.h"
#include "engine/readers.h"
#include "engine/textstore.h"
#include "platform/maker/wres/wres.h"

#include <string>
#include <vector>

using BYTES = std::vector<BYTE>;

// A variable-length code: group, subgroup, total size, flags, [count, ids], data size, data,
// total size, group; the list is written when ids are given (flag 0x80).
inline BYTES RvcTestVarCode(BYTE bGroup, BYTE bSub, const BYTES& data, BYTE bFlags = 0,
                            const std::vector<WORD>& ids = {})
{
    BYTES list;
    if (!ids.empty()) {
        bFlags |= 0x80;
        list.push_back(BYTE(ids.size()));
        for (WORD w : ids) {
            list.push_back(BYTE(w & 0xFF));
            list.push_back(BYTE(w >> 8));
        }
    }
    const UINT cb = kVarCodeMinSize + UINT(list.size()) + UINT(data.size());
    BYTES code = {bGroup, bSub, BYTE(cb & 0xFF), BYTE(cb >> 8), bFlags};
    code.insert(code.end(), list.begin(), list.end());
    code.push_back(BYTE(data.size() & 0xFF));
    code.push_back(BYTE(data.size() >> 8));
    code.insert(code.end(), data.begin(), data.end());
    code.push_back(BYTE(cb & 0xFF));
    code.push_back(BYTE(cb >> 8));
    code.push_back(bGroup);
    return code;
}

inline BYTES RvcTestJoin(std::initializer_list<BYTES> parts)
{
    BYTES all;
    for (const BYTES& p : parts)
        all.insert(all.end(), p.begin(), p.end());
    return all;
}

// The description of a code in memory, with the position moved past what it described.
struct RVCTESTRESULT {
    DWORD dwResult;
    std::string strText;
    size_t cbMoved;
};
inline RVCTESTRESULT RvcTestDescribe(const BYTES& code)
{
    char sz[kRvcDescBufferSize];
    const BYTE* p = code.data();
    const DWORD dw = RvcFormatCodeText(&p, sz, nullptr);
    return {dw, sz, size_t(p - code.data())};
}

inline std::string RvcTestWord(int n)
{
    (void)RvcLoadCodeWords();
    return RvcCodeWord(n);
}

// The "~" part k of a text (0 the name).
inline std::string RvcTestPart(UINT uText, int k)
{
    const std::string s = WresLoadText(kWresModuleLanguage, uText);
    size_t at = 0;
    for (int i = 0; i < k; ++i) {
        at = s.find('~', at);
        if (at == std::string::npos)
            return {};
        ++at;
    }
    return s.substr(at, s.find('~', at) - at);
}

// A current document text made of the given bytes, with a fresh marker table.
class CRvcTestText {
public:
    explicit CRvcTestText(const BYTES& text)
    {
        EngMarkTableInit(&g_eng.pfx.marks);
        m_pText = EngAllocTextBlock(8192, 2048);
        EngTextBufSetCurrent(m_pText);
        for (BYTE b : text)
            EngTextPutByte(b);
    }
    ~CRvcTestText() { EngTextBufFree(m_pText); }
    CRvcTestText(const CRvcTestText&) = delete;
    CRvcTestText& operator=(const CRvcTestText&) = delete;

private:
    TEXTBUF* m_pText = nullptr;
};

// Code word n; the name and the "~" part k of a text.
inline std::string W(int n) { return RvcTestWord(n); }
inline std::string TextName(WORD wText) { return RvcTestPart(wText, 0); }
inline std::string TextPart(WORD wText, int k) { return RvcTestPart(wText, k); }
