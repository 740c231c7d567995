// outlinestylearea.h: a bound prefix area holding outline styles for the tests of the commands
// that resolve an outline definition by name; the area goes when the object does.
#pragma once

#include "cmdnumbers.h"
#include "codes/outlinestyles.h"
#include "core/token.h"
#include "engine/engstate.h"
#include "engine/namedpackets.h"
#include "engine/notices.h"
#include "engine/pfxcontext.h"
#include "platform/maker/wds/wds.h"

#include <initializer_list>
#include <string>

// Puts a fresh prefix area in g_eng.pfx.pArea for as long as the object lives and fills it by
// running OutlineStyleCreate once for each name. The destructor puts back the area that was bound
// before, so nested objects must go in the reverse of the order they were made. Holds asks about
// whichever area is bound when it is called.
class OutlineStyleArea {
public:
    explicit OutlineStyleArea(std::initializer_list<const char16_t*> names)
    {
        m_pSaved = g_eng.pfx.pArea;
        m_pArea = newPrefixArea();
        g_eng.pfx.pArea = m_pArea;
        PfxBindCacheReaders(m_pArea);
        for (const char16_t* psz : names) {
            CQMToken tok(kCmdOutlineStyleCreate);
            (void)tok.SetParamCount(2);
            (void)tok.SetParamString(0, reinterpret_cast<LPCWSTR16>(psz));
            (void)tok.SetParamInteger(1, 0);
            (void)OutlineStyleCreate(&tok);
        }
        // Empties the whole notice queue, so a test does not meet notices left from creating the
        // styles.
        WORD w = 0;
        while (EngPopNotice(&w, nullptr, 0, FALSE) != 0) {
        }
    }
    ~OutlineStyleArea()
    {
        // The readers go back to the saved area before m_pArea is freed.
        PfxBindCacheReaders(m_pSaved);
        g_eng.pfx.pArea = m_pSaved;
        freePrefixArea(m_pArea);
    }
    OutlineStyleArea(const OutlineStyleArea&) = delete;
    OutlineStyleArea& operator=(const OutlineStyleArea&) = delete;

    static bool Holds(const char16_t* psz) { return PfxFindFontByName(reinterpret_cast<LPCWSTR16>(psz)) != 0; }

private:
    PFXAREA* m_pSaved = nullptr;
    PFXAREA* m_pArea = nullptr;
};
