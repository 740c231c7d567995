// docpages.h: a page list of its own for the current document while a test runs: the document's
// list 1 is set aside, a fresh list takes its place, and the old one comes back at the end.
#pragma once

#include "display/lines/dsplists.h"
#include "display/lines/dsppage.h"
#include "engine/engstate.h"
#include "engine/liststep.h"
#include "platform/maker/dam/dam.h"

class DocPageList {
public:
    // Four records a block, so that a list of fewer pages has records that are not laid out.
    DocPageList() : m_saved(g_eng.doc.aLists[kDspListPages])
    {
        List() = DAMLIST{};
        (void)DAMinit(&List(), sizeof(DSPPAGE), 4 * sizeof(DSPPAGE));
    }
    ~DocPageList()
    {
        DAMreset(&List());
        List() = m_saved;
    }
    DocPageList(const DocPageList&) = delete;
    DocPageList& operator=(const DocPageList&) = delete;

    // One more page, which becomes the current one.
    DSPPAGE* Add() { return static_cast<DSPPAGE*>(EngListNext(&List())); }
    // Page i read in place (the current page stays).
    DSPPAGE* At(DWORD i) { return static_cast<DSPPAGE*>(DAMlock(&List(), i)); }
    static DAMLIST& List() { return g_eng.doc.aLists[kDspListPages]; }

private:
    DAMLIST m_saved;
};
