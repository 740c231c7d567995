// oftenv_test.cpp: the font library tests' own fontconfig configuration (oftenv.h), and the
// test that it finds both font packages.
#include "oftenv.h"

#include "platform/maker/qstr/convert.h"

#include <fontconfig/fontconfig.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <algorithm>
#include <filesystem>
#include <vector>

namespace {

// The file of a family under the machine's own configuration.
std::string OftSystemFile(FcConfig* cfg, const char* pszFamily)
{
    FcPattern* pat = FcNameParse(reinterpret_cast<const FcChar8*>(pszFamily));
    // Both substitutions come before the match: first the configuration's rules, then the defaults
    // for what the pattern still leaves open.
    FcConfigSubstitute(cfg, pat, FcMatchPattern);
    FcDefaultSubstitute(pat);
    FcResult res = FcResultNoMatch;
    FcPattern* found = FcFontMatch(cfg, pat, &res);
    FcPatternDestroy(pat);
    std::string strFile;
    FcChar8* pszFam = nullptr;
    FcChar8* pszFile = nullptr;
    // FcFontMatch answers with the nearest font even when the family is not installed, so the
    // family found is compared with the one asked for. Another name leaves strFile empty, which
    // callers read as not installed.
    if (found != nullptr && FcPatternGetString(found, FC_FAMILY, 0, &pszFam) == FcResultMatch
        && std::string(reinterpret_cast<const char*>(pszFam)) == pszFamily
        && FcPatternGetString(found, FC_FILE, 0, &pszFile) == FcResultMatch)
        strFile = reinterpret_cast<const char*>(pszFile);
    // pszFam and pszFile point into this pattern; it may go now because the path has been copied.
    if (found != nullptr)
        FcPatternDestroy(found);
    return strFile;
}

OFTTESTENV OftFindPackages()
{
    OFTTESTENV env;
    // Loads the machine's configuration without making it current. This function owns it and can
    // destroy it once both paths are held as strings.
    FcConfig* sys = FcInitLoadConfigAndFonts();
    if (sys == nullptr)
        return env;
    const std::string strLib = OftSystemFile(sys, "Liberation Serif");
    env.strDejaVuSansFile = OftSystemFile(sys, "DejaVu Sans");
    FcConfigDestroy(sys);
    // One missing family is enough to leave bReady false and both directories empty.
    if (strLib.empty() || env.strDejaVuSansFile.empty())
        return env;
    env.strLiberationDir = std::filesystem::path(strLib).parent_path().string();
    env.strDejaVuDir = std::filesystem::path(env.strDejaVuSansFile).parent_path().string();
    env.bReady = true;
    return env;
}

}  // namespace

const OFTTESTENV& OftTestUseConfig(bool bWithDejaVu)
{
    static const OFTTESTENV s_env = OftFindPackages();
    // -1 before the first switch, 0 for Liberation alone, 1 for both. A repeated request returns
    // at once and saves a new font scan; without the packages the current configuration is left as
    // it is.
    static int s_nCurrent = -1;
    if (!s_env.bReady || s_nCurrent == (bWithDejaVu ? 1 : 0))
        return s_env;
    std::string xml = "<?xml version=\"1.0\"?><fontconfig><dir>" + s_env.strLiberationDir + "</dir>";
    if (bWithDejaVu && s_env.strDejaVuDir != s_env.strLiberationDir)
        xml += "<dir>" + s_env.strDejaVuDir + "</dir>";
    // The system's rules, without those that add the user's own font directories.
    std::error_code ec;
    const std::filesystem::path rules = "/etc/fonts/conf.d";
    std::vector<std::string> files;
    // With an error code the iterator yields no entries for a missing folder instead of throwing,
    // and the configuration then goes without rules.
    for (const auto& e : std::filesystem::directory_iterator(rules, ec))
        if (e.path().extension() == ".conf" && e.path().filename() != "50-user.conf" && e.path().filename() != "51-local.conf")
            files.push_back(e.path().string());
    // Directory order is unspecified, while the numbers that start the file names set the order of
    // the rules, such as 30 before 60.
    std::sort(files.begin(), files.end());
    for (const std::string& f : files)
        xml += "<include ignore_missing=\"yes\">" + f + "</include>";
    // Each test process has its own home folder: the configuration's cache goes there.
    const char* pszHome = std::getenv("QUILLMARK_HOME");
    const std::filesystem::path cache = std::filesystem::path(pszHome != nullptr ? pszHome : std::filesystem::temp_directory_path().string()) / "fontconfig";
    xml += "<cachedir>" + cache.string() + "</cachedir></fontconfig>";
    FcConfig* cfg = FcConfigCreate();
    FcConfigParseAndLoadFromMemory(cfg, reinterpret_cast<const FcChar8*>(xml.c_str()), FcTrue);
    FcConfigBuildFonts(cfg);
    FcConfigSetCurrent(cfg);
    FcConfigDestroy(cfg);   // the current configuration keeps its own reference
    s_nCurrent = bWithDejaVu ? 1 : 0;
    return s_env;
}

OFTFontDescriptor OftTestDesc(const char* pszFace, int nSize3600, BYTE bWeight, bool bItalic)
{
    OFTFontDescriptor d{};
    Q6azTowzN(d.szFace, pszFace, kOftFaceChars);
    // From 1/3600 to 1/1200 inch: 600 becomes 200, and 720 becomes 240.
    d.fSize = static_cast<float>(nSize3600) / 3.0f;
    d.nSizeUnits = kOftSizeUnitsQMU;
    d.desc[kOftDescWeight] = bWeight;
    d.desc[kOftDescAttributes] = bItalic ? kOftDescAttrItalic : 0;
    return d;
}

TEST(OftTestConfig, ListsOnlyTheTwoPackagesDirectories)
{
    const OFTTESTENV& env = OftTestUseConfig();
    if (!env.bReady)
        GTEST_SKIP() << "Liberation or DejaVu fonts are not installed";
    FcFontSet* set = FcConfigGetFonts(FcConfigGetCurrent(), FcSetSystem);
    ASSERT_NE(set, nullptr);
    // An empty set would let the loop below pass without checking anything.
    ASSERT_GT(set->nfont, 0);
    for (int i = 0; i < set->nfont; ++i) {
        FcChar8* pszFile = nullptr;
        ASSERT_EQ(FcPatternGetString(set->fonts[i], FC_FILE, 0, &pszFile), FcResultMatch);
        const std::string s = reinterpret_cast<const char*>(pszFile);
        // rfind with position 0 can match at the start of the path alone, which makes it a prefix
        // test.
        EXPECT_TRUE(s.rfind(env.strLiberationDir, 0) == 0 || s.rfind(env.strDejaVuDir, 0) == 0) << s;
    }
}
