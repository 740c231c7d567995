// boxfixture.h: the fixture of the box model and family tests: a document text and prefix area
// from the insertion fixture, the box lists emptied around every test, and helpers that build
// attribute blocks and compare their stored families.
#pragma once

#include "engine/instest.h"

#include "boxes/content/equation/eqncontent.h"
#include "boxes/content/image/imagecontent.h"
#include "boxes/families/families.h"
#include "boxes/model/boxattrs.h"
#include "boxes/model/boxcode.h"
#include "boxes/model/boxlist.h"
#include "boxes/seams.h"
#include "core/qmexception.h"
#include "core/token.h"
#include "core/valtest.h"
#include "engine/pfxcontext.h"

#include <deque>
#include <string>
#include <vector>

class BoxTest : public InsTest {
protected:
    void SetUp() override
    {
        InsTest::SetUp();
        BoxListsFree();
        Make({Ch("abcdefgh")}, 0);
    }
    void TearDown() override
    {
        for (BOXATTRS* p : m_blocks)
            BoxFreeAttrs(p);
        BoxListsFree();
        if (m_fAreaBound)
            PfxBindCacheReaders(nullptr);
        m_fAreaBound = false;
        InsTest::TearDown();
    }
    // Binds the fixture's prefix area for the readers of named packets when none is bound; it is
    // unbound again at the end of the test.
    void BindArea()
    {
        if (PfxBoundArea() != nullptr)
            return;
        PfxBindCacheReaders(m_pArea);
        m_fAreaBound = true;
    }
    // A family record reset by pfnReset from the style of predefined box type bBoxType.
    template <typename REC>
    static void ResetFromType(REC* pRec, BYTE bBoxType, void (*pfnReset)(REC*, const BOXSTYLEREF*))
    {
        BOXSTYLEREF style{};
        BoxStyleSetName(&style, SHORT(-int(bBoxType)), nullptr);
        pfnReset(pRec, &style);
        delete[] style.pwzName;
    }
    // The token's parameters set to the cells, in order.
    static void FillCells(CQMToken& tok, const std::vector<TESTCELL>& cells)
    {
        ASSERT_EQ(tok.SetParamCount(UINT(cells.size())), 1);
        for (UINT i = 0; i < cells.size(); ++i) {
            CQMToken one(tok.m_wNumber);
            FillToken(one, {cells[i]});
            ASSERT_EQ(tok.SetParamFromCell(i, one.Param(0)), 1);
        }
    }
    // A block initialised from a predefined box type, freed after the test.
    BOXATTRS& Block(BYTE bType, WORD wPacket = 0)
    {
        m_store.emplace_back();
        BOXATTRS& a = m_store.back();
        BoxAttrsInit(&a, wPacket, SHORT(-int(bType)), nullptr);
        m_blocks.push_back(&a);
        return a;
    }
    // A block initialised from a named style.
    BOXATTRS& Named(const std::u16string& name, WORD wPacket = 0)
    {
        m_store.emplace_back();
        BOXATTRS& a = m_store.back();
        BoxAttrsInit(&a, wPacket, SHORT(name.size() * 2), reinterpret_cast<const WCHAR16*>(name.data()));
        m_blocks.push_back(&a);
        return a;
    }
    BOXATTRS& Empty()
    {
        m_store.emplace_back();
        m_blocks.push_back(&m_store.back());
        return m_store.back();
    }
    // A plain packet under a new id with one use, to stand as a referenced packet.
    WORD Target()
    {
        const DWORD dw = newPrefix(m_pArea, 40, 0, 2);
        EXPECT_NE(dw, 0u);
        return WORD(dw);
    }
    LONG Uses(WORD wId) const { return getPrefixCount(m_pArea, wId); }

    std::vector<BOXATTRS*> m_blocks;
    bool m_fAreaBound = false;
    std::deque<BOXATTRS> m_store;
};

// The stored families of two blocks, field by field, as one comparable text.
inline std::string BoxStoredText(const BOXATTRS& a)
{
    std::string s;
    auto add = [&s](const char* n, long v) { s += std::string(n) + "=" + std::to_string(v) + " "; };
    add("type", BoxStyleType(a.style));
    add("name", a.style.cbName);
    for (int i = 0; i < a.style.cbName / 2; ++i)
        add("ch", a.style.pwzName[i]);
    add("pre", a.style.bPredefined);
    add("ctr.p", a.counter.bPresence);
    add("ctr.id", a.counter.wCounterId);
    const BOXPOSITIONATTR& p = a.position;
    for (long v : {long(p.bLead), long(p.bAnchor), long(p.bHorzFlags), long(p.wHorzOffset), long(p.bLeftColumn),
                   long(p.bRightColumn), long(p.bVertFlags), long(p.wVertOffset), long(p.bWidthFlags), long(p.wWidth),
                   long(p.bHeightFlags), long(p.wHeight), long(p.bPageFlags)})
        add("pos", v);
    add("wrapA", a.wrap.bValuesA);
    add("wrap", a.wrap.bWrap);
    add("link.p", a.hyperlink.bPresence);
    add("link.a", a.hyperlink.bAction);
    for (WORD w : a.hyperlink.awTargets)
        add("link.id", w);
    const BOXCONTENTATTR& c = a.content;
    for (long v : {long(c.bFlagsA), long(c.bType), long(c.bOption)})
        add("content", v);
    if (c.pText != nullptr) {
        add("text.present", c.pText->abChangeMask[1]);
        add("text.turn", c.pText->bRotation);
        add("text.font", c.pText->wStyleFont);
    }
    add("content.full", long(c.typeFull.size()));
    if (c.pImage != nullptr) {
        const IMAGECONTENT& i = *c.pImage;
        for (long v : {long(i.bRefPresence), long(i.wImageId), long(i.bFlags), long(i.lRotation), long(i.bThreshold),
                       long(i.lBrightness), long(i.bDither), long(i.alHalftone[0])})
            add("image", v);
    }
    if (c.pEqn != nullptr) {
        const EQNCONTENT& e = *c.pEqn;
        for (long v : {long(e.bRefPresence), long(e.wTextId), long(e.wFontId), long(e.wFontSize), long(e.bBlue),
                       long(e.bShading), long(e.dwValue)})
            add("equation", v);
    }
    const BOXCAPTIONATTR& k = a.caption;
    for (long v : {long(k.bPresence), long(k.wInitialStyle), long(k.wNumberStyle), long(k.bPosition), long(k.bFormat),
                   long(k.wWidth), long(k.nOffset)})
        add("caption", v);
    add("full", long(a.border.full.size()));
    for (BYTE b : a.border.full)
        add("b", b);
    for (WORD w : a.border.fullIds)
        add("id", w);
    const BOXFILLATTR& f = a.fill;
    add("fill.p", f.bPresence);
    add("fill.id", f.wStyleId);
    add("fill.change", f.edit.bChange);
    if (f.edit.pStyle != nullptr) {
        const FILLSTYLE& v = *f.edit.pStyle;
        for (long x : {long(v.abFore[0]), long(v.abFore[1]), long(v.abFore[2]), long(v.abFore[3]), long(v.abBack[0]),
                       long(v.abBack[1]), long(v.abBack[2]), long(v.abBack[3]), long(v.bKind), long(v.bSetOrType),
                       long(v.wIndexOrSteps), long(v.lAngle), long(v.lX), long(v.lY)})
            add("fill.v", x);
    }
    return s;
}
