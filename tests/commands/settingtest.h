// settingtest.h: the fixture of the settings saver's, the preference commands' and the
// one-setting savers' tests: an empty registry of the test's own, fresh settings records, no
// flag raised, the stand-ins answering true, and the stored values read back with their type
// words and sizes.
#pragma once

#include "core/coretest.h"

#include "bars/appbarcmds.h"
#include "codes/rvcsave.h"
#include "commands/settingsave.h"
#include "core/appstate.h"
#include "core/exitsettings.h"
#include "core/hidebars.h"
#include "core/settingreaders.h"
#include "core/settings.h"
#include "core/unitsetting.h"
#include "dialogs/21/settingseams.h"
#include "engine/engstate.h"
#include "support/seamcalls.h"
#include "merge/settingseams.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

inline constexpr char kSetRoot[] = "Software\\Tavix\\Quillmark\\10";
inline constexpr char kSetShared[] = "Software\\Tavix\\Shared Settings\\10";
inline constexpr char kSetProducts[] = "Software\\Tavix\\Products\\Quillmark\\10";

// One value as the registry should hold it: key below HKEY_CURRENT_USER, name, type, bytes.
struct WANTVALUE {
    std::string strKey;
    const char* pszName;
    DWORD dwType;
    std::vector<BYTE> data;
};

class SettingsTest : public CoreRegTest {
protected:
    void SetUp() override
    {
        CoreRegTest::SetUp();
        g_cmdSettingFlags = CMDSETTINGFLAGS{};
        g_cmdSavedSettings = CMDSAVEDSETTINGS{};
        g_appDisplaySettings = APPDISPLAYSETTINGS{};
        g_appEnvSettings = APPENVSETTINGS{};
        g_appFileSettings = APPFILESETTINGS{};
        g_appTableSettings = APPTABLESETTINGS{};
        g_appPrintSettings = APPPRINTSETTINGS{};
        g_appHighlight = APPHIGHLIGHT{};
        g_mrgImportFlags = MRGIMPORTFLAGS{};
        g_fMrgSaveImportAnswer = TRUE;
        g_fRvcSettingsDirty = FALSE;
        g_barAppBar = BARAPPBARSTATE{};
        g_fDlgWriteSgmlAnswer = TRUE;
        g_appPreview.fOn = FALSE;
        m_bEditOptions = g_eng.bEditOptions;
        std::strcpy(g_szAppLanguage, "EN");
        EngSeamCallsClear();
    }
    void TearDown() override
    {
        g_eng.bEditOptions = m_bEditOptions;
        g_appPreview.fOn = FALSE;
        CoreRegTest::TearDown();
    }
    static std::string Sub(const char* pszSub) { return std::string(kSetRoot) + "\\" + pszSub; }
    static std::vector<BYTE> Le(DWORD dw, size_t cb)
    {
        std::vector<BYTE> v;
        for (size_t i = 0; i < cb; ++i)
            v.push_back(BYTE(dw >> (8 * i)));
        return v;
    }
    // Each wanted value is stored with its type word and exactly its bytes.
    static void ExpectStored(const std::vector<WANTVALUE>& want)
    {
        for (const WANTVALUE& w : want) {
            SCOPED_TRACE(w.strKey + " : " + w.pszName);
            const STORED st = Get(HKEY_CURRENT_USER, w.strKey.c_str(), w.pszName);
            EXPECT_EQ(st.dwType, w.dwType);
            EXPECT_EQ(st.data, w.data);
        }
    }
    static bool Stored(const std::string& strKey, const char* pszName)
    {
        return Get(HKEY_CURRENT_USER, strKey.c_str(), pszName).dwType != 0xFFFFFFFF;
    }
    // The names of the seam calls since the last clear, in order.
    static std::vector<std::string> SeamNames()
    {
        std::vector<std::string> v;
        for (const SEAMCALL& c : EngSeamCalls())
            v.emplace_back(c.pszName);
        return v;
    }

private:
    BYTE m_bEditOptions = 0;
};
