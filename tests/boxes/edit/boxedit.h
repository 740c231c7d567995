// boxedit.h: the fixture of the box edit cycle tests: a document "ab B0 cd B1 ef B2 gh" whose
// three box codes name one figure style packet, and one check of everything the cycle keeps in
// step: the box codes of the text, the box list's numbers and positions, the current box's
// markers and the style packet's use count.
#pragma once

#include "boxes/boxfixture.h"

#include "boxes/attrs/attrhandlers.h"
#include "boxes/edit/boxroutines.h"
#include "boxes/edit/editcycle.h"
#include "boxes/edit/lookup.h"
#include "boxes/model/boxstate.h"
#include "boxes/commands/executor.h"
#include "boxes/seams.h"
#include "cmdnumbers.h"
#include "core/token.h"
#include "engine/markers.h"
#include "engine/textstore.h"
#include "engine/undostream.h"
#include "engine/notices.h"
#include "platform/maker/wds/wds.h"
#include "sgml/lockseams.h"

#include <string>
#include <vector>

// One box code of the text.
struct BOXCODESEEN {
    DWORD dwOffset;
    BYTE bSubgroup;
    WORD wPacket;
    std::vector<BYTE> data;    // flags, id list and data, as the code writer takes them
};

class BoxEditTest : public BoxTest {
protected:
    void SetUp() override
    {
        BoxTest::SetUp();
        g_boxEdit = BOXEDITSTATE{};
        g_sgmLockedPacket = 0;
        BOXATTRS& style = Block(kBoxTypeFigure);
        m_wStyle = BoxAttrsWritePacket(m_pArea, style);
        ASSERT_NE(m_wStyle, 0);
        style.wPacketId = m_wStyle;
        m_style = &style;
    }
    void TearDown() override
    {
        while (const ATTRHANDLERS* p = BoxAttrHandlersTop())
            BoxPopAttrHandlers(p->pfnCommand, p->pfnState, p->pfnQuery);
        BoxEditStackFree();
        BoxSetCurrent(nullptr);
        g_sgmLockedPacket = 0;
        g_boxEdit = BOXEDITSTATE{};
        BoxTest::TearDown();
    }

    // A box code in the text's layout for a block and a box number.
    static BYTES Code(BYTE bSubgroup, const BOXATTRS& attrs, WORD wNumber)
    {
        const BOXCODEPARTS parts = BoxBuildCodeParts(attrs, wNumber);
        BYTES code = {0xDF, bSubgroup, 0, 0, 0x80, BYTE(parts.ids.size())};
        for (WORD w : parts.ids)
            code.insert(code.end(), {BYTE(w), BYTE(w >> 8)});
        code.insert(code.end(), {BYTE(parts.data.size()), BYTE(parts.data.size() >> 8)});
        code.insert(code.end(), parts.data.begin(), parts.data.end());
        const WORD cb = WORD(code.size() + 3);
        code[2] = BYTE(cb);
        code[3] = BYTE(cb >> 8);
        code.insert(code.end(), {BYTE(cb), BYTE(cb >> 8), 0xDF});
        return code;
    }
    // A block of the style whose box links to a new plain packet (one use, which the code that
    // names it stands for), put in *pwTarget.
    BOXATTRS& LinkedBlock(WORD* pwTarget)
    {
        BOXATTRS& linked = Block(kBoxTypeFigure);
        linked.wPacketId = m_wStyle;
        linked.wOverride |= kBoxOvHyperlink;
        linked.hyperlink.wSubMask = kBoxLinkGroupTargets | kBoxLinkGroupAction;
        linked.hyperlink.bChange = 0x01;
        linked.hyperlink.bPresence = 0x01;
        linked.hyperlink.bAction = 1;
        *pwTarget = Target();
        linked.hyperlink.awTargets[0] = *pwTarget;
        return linked;
    }
    // The three-box document with the cursor before piece iCursor; every code holds one use of
    // the style as the code writer would have given it.
    void Document(size_t iCursor)
    {
        Make({Ch("ab"), Code(0, *m_style, 0), Ch("cd"), Code(0, *m_style, 1), Ch("ef"), Code(0, *m_style, 2), Ch("gh")},
             iCursor);
        for (int i = 0; i < 3; ++i)
            ASSERT_EQ(incrementPrefixCount(m_pArea, m_wStyle), 0);
        m_original = Text();
    }

    // The box codes of the text, in order (subgroup 3 included).
    std::vector<BOXCODESEEN> Codes() const { return Codes(Text()); }
    // The box codes of a text as above, e.g. of the text as it reads without its hidden runs.
    static std::vector<BOXCODESEEN> Codes(const BYTES& t)
    {
        std::vector<BOXCODESEEN> v;
        for (size_t i = 0; i < t.size();) {
            if (t[i] != 0xDF) {
                EXPECT_LT(t[i], 0x80) << "only characters and box codes in these documents";
                ++i;
                continue;
            }
            const size_t cb = size_t(t[i + 2] | (t[i + 3] << 8));
            BOXCODESEEN c{DWORD(i), t[i + 1], WORD(t[i + 6] | (t[i + 7] << 8)), {}};
            // Flags, count and ids, then the data after its size word, up to the trailer.
            const size_t nIds = t[i + 5];
            c.data.assign(t.begin() + long(i + 4), t.begin() + long(i + 6 + 2 * nIds));
            c.data.insert(c.data.end(), t.begin() + long(i + 8 + 2 * nIds), t.begin() + long(i + cb - 3));
            v.push_back(c);
            i += cb;
        }
        return v;
    }
    // The offset of a marker's position in the current text.
    static DWORD MarkOffset(BYTE h)
    {
        const ENGMARK* p = EngMarkSlot(h);
        return p == nullptr ? 0xFFFFFFFF : EngTextLength() - p->dwDist;
    }
    // The offset from the top of a node position in either form.
    static DWORD NodeOffset(const BOXPOS& pos)
    {
        return pos.lOffset >= 0 ? DWORD(pos.lOffset) : EngTextLength() - DWORD(~pos.lOffset);
    }

    // Everything the cycle keeps in step, as one text: empty when it all holds, else the first
    // thing that does not. Node positions of boxes other than the current one are brought up to
    // date by BoxListAllBoxes; the current box's node and markers the cycle keeps itself.
    std::string Broken() const
    {
        std::vector<DWORD> numbered;
        for (const BOXCODESEEN& c : Codes()) {
            if (c.bSubgroup != kBoxCodeHiddenSubgroup)
                numbered.push_back(c.dwOffset);
        }
        std::vector<bool> seen(numbered.size(), false);
        for (BOXNODE* p = BoxLists().pHead; p != nullptr; p = p->pNext) {
            if (p->wNumber >= numbered.size())
                return "node " + std::to_string(p->wNumber) + " beyond the box codes";
            if (seen[p->wNumber])
                return "two nodes numbered " + std::to_string(p->wNumber);
            seen[p->wNumber] = true;
        }
        if (BOXINST* pBox = BoxCurrent(); pBox != nullptr) {
            for (BYTE h : {pBox->hStartMark, pBox->hCurrentMark, pBox->hSpareMark}) {
                if (EngMarkSlot(h) == nullptr)
                    return "a marker of the current box is not in use";
            }
            BOXPOS pos{};
            if (BoxFindNodeByBox(pBox, &pos) == 0)
                return "the current box has no node";
            const WORD wNumber = BoxGetNumber(pBox);
            if (wNumber >= numbered.size() || MarkOffset(pBox->hCurrentMark) != numbered[wNumber])
                return "the current marker is not at the current box's code";
            if (NodeOffset(pos) != numbered[wNumber])
                return "the current box's node is not at its code";
        }
        LONG cCodes = 0;
        for (const BOXCODESEEN& c : Codes())
            cCodes += c.wPacket == m_wStyle ? 1 : 0;
        if (Uses(m_wStyle) != 1 + cCodes)
            return "style uses " + std::to_string(Uses(m_wStyle)) + " for " + std::to_string(cCodes) + " codes";
        return {};
    }

    // Opens shown box n through the command the program routes.
    static int Send(WORD wNumber, std::initializer_list<LONG> params)
    {
        CQMToken tok(wNumber);
        (void)tok.SetParamCount(UINT(params.size()));
        UINT i = 0;
        for (LONG l : params)
            (void)tok.SetParamInteger(i++, l);
        return BoxExecuteCommand(&tok);
    }
    static int SendName(WORD wNumber, const std::u16string& name)
    {
        CQMToken tok(wNumber);
        (void)tok.SetParamCount(1);
        (void)tok.SetParamString(0, reinterpret_cast<LPCWSTR16>(name.c_str()));
        return BoxExecuteCommand(&tok);
    }
    // A new box style of the name in the document: its packet, 0 when none was made.
    static WORD NewStyle(const std::u16string& name)
    {
        BOXINST* p = BoxNewFromStyle(SHORT(name.size() * 2), reinterpret_cast<const WCHAR16*>(name.data()), TRUE, FALSE);
        const WORD w = p != nullptr ? p->stored.wPacketId : 0;
        if (p != nullptr)
            BoxInstFree(p);
        return w;
    }
    // The document's box style of the name: its packet, 0 when there is none.
    static WORD StyleNamed(const std::u16string& name)
    {
        return BoxFindStylePacket(SHORT(name.size() * 2), reinterpret_cast<const WCHAR16*>(name.data()));
    }
    // The code the command raises, 0 when it raises none.
    template <typename F>
    static int Raised(F f)
    {
        try {
            f();
        } catch (const CQuillmarkException& e) {
            return e.GetCode();
        }
        return 0;
    }
    // The notices queued since the last look.
    static std::vector<WORD> Notices()
    {
        std::vector<WORD> v;
        WORD w = 0;
        char ab[8] = {};
        while (EngPopNotice(&w, ab, sizeof ab, FALSE) != 0)
            v.push_back(w);
        return v;
    }

    WORD m_wStyle = 0;
    const BOXATTRS* m_style = nullptr;
    BYTES m_original;
};

// The text as it reads: the undo brackets (0xF1, flags, step id, 0xF1) taken out with the
// stretches that a bracket pair of a deletion keeps hidden (opening flags without 0x02).
inline BYTES Shown(const BYTES& t)
{
    BYTES v;
    bool fHidden = false;
    for (size_t i = 0; i < t.size();) {
        if (t[i] == 0xF1 && i + 4 < t.size()) {
            const BYTE bFlags = t[i + 1];
            fHidden = (bFlags & 0x01) == 0 && (bFlags & 0x02) == 0;
            i += 5;
            continue;
        }
        if (!fHidden)
            v.push_back(t[i]);
        ++i;
    }
    return v;
}

// The bytes the deletion streams hold.
inline DWORD UndoBytes()
{
    DWORD cb = 0;
    for (const DELSLOT& s : g_eng.undo.aSlots)
        cb += DWORD(s.cPages) * kUndoPageSize + s.iPagePos;
    return cb;
}

inline constexpr WORD kCmdTestBoxCreate = 0x0119;
inline constexpr WORD kCmdTestBoxDelete = 0x011A;
inline constexpr WORD kCmdTestBoxEdit = 0x011B;
inline constexpr WORD kCmdTestBoxNext = 0x011C;
inline constexpr WORD kCmdTestBoxPrevious = 0x011D;
inline constexpr WORD kCmdTestBoxEnd = 0x0121;
inline constexpr WORD kCmdTestBoxStyleDelete = kCmdBoxStyleDelete;
inline constexpr WORD kCmdTestBoxChangeStyle = kCmdBoxChangeStyle;
