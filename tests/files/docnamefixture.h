// docnamefixture.h: a current document's file name for tests that have no engine document: a
// stand-in current record and a holder whose name the file layer's name readers answer from.
// Both are put back as they were when the object goes.
#pragma once

#include "engine/engstate.h"
#include "files/holder.h"
#include "platform/maker/qstr/convert.h"
#include "platform/maker/wio/wio.h"

#include <string>
#include <vector>

class CTestDocName {
public:
    CTestDocName()
        : m_hSavedCurrent(g_eng.hDocCurrent), m_pSavedHolder(g_eng.doc.pHolder), m_pHolder(FilHolderCreate())
    {
        if (g_eng.hDocCurrent == nullptr)
            g_eng.hDocCurrent = &m_doc;
        g_eng.doc.pHolder = m_pHolder;
    }
    ~CTestDocName()
    {
        g_eng.doc.pHolder = m_pSavedHolder;
        g_eng.hDocCurrent = m_hSavedCurrent;
        FilHolderDelete(m_pHolder);
    }
    CTestDocName(const CTestDocName&) = delete;
    CTestDocName& operator=(const CTestDocName&) = delete;

    // The document's name becomes the text (UTF-16 in, kept as the holder's 8-bit record).
    void Set(const std::u16string& name)
    {
        std::vector<char> buf(name.size() * 3 + 1);
        Q6wzToaz(buf.data(), reinterpret_cast<LPCWSTR16>(name.c_str()));
        FilHolderReplaceName(m_pHolder, WioQMFNameAlloc(kQmfnAnsi, buf.data()));
    }
    // The document has no name.
    void Clear() { FilHolderReplaceName(m_pHolder, nullptr); }

private:
    DOCSTATE m_doc{};
    DOCSTATE* m_hSavedCurrent;
    FILHOLDER* m_pSavedHolder;
    FILHOLDER* m_pHolder;
};
