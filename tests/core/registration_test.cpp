// registration_test.cpp: the automation object's class keys under HKEY_CLASSES_ROOT.
#include "coretest.h"

#include "core/appids.h"
#include "core/registration.h"
#include "platform/afx/doctempl.h"
#include "support/dlgsupport.h"
#include "support/testhome.h"
#include "platform/com/guid.h"
#include "platform/win/process.h"

#include <filesystem>
#include <fstream>

namespace {

// The default value of a key below HKEY_CLASSES_ROOT; "(none)" when the key is missing.
std::string ClassesValue(const std::string& strKey)
{
    // Any failure ends as "(none)", not just a missing key. A value too long for the 1024 bytes
    // would also read as missing, so expected values must stay shorter.
    char sz[1024] = {};
    // The size goes in as the buffer's capacity and comes back as the length read, so it is set
    // anew on every call.
    LONG cb = sizeof sz;
    if (RegQueryValueA(HKEY_CLASSES_ROOT, strKey.c_str(), sz, &cb) != ERROR_SUCCESS)
        return "(none)";
    return sz;
}

// Brackets a test with two removals. The mark that says "already registered" lives in the process,
// not in the registry, so it outlasts a single test and would make a later registration write
// nothing.
class RegistrationTest : public CoreRegTest {
protected:
    // An earlier start-up in this process may have registered: removing clears the mark.
    void SetUp() override
    {
        CoreRegTest::SetUp();
        AppRegisterOleClasses(0);
    }
    void TearDown() override
    {
        // The removal runs before the base fixture is taken down, in the reverse order of SetUp,
        // so it still works on the registry the test used.
        AppRegisterOleClasses(0);
        CoreRegTest::TearDown();
    }
};

TEST_F(RegistrationTest, RegisterWritesTheTemplatesOnceAndUnregisterRemovesThem)
{
    const std::string c = "CLSID\\" + ComGuidToString(kClsidMacrolex);
    // The expected LocalServer32 text is built from the path of the running test program, followed
    // by a space and the switch, with no quotes around the path.
    char szProgram[MAX_PATH * 4] = {};
    GetModuleFileNameA(nullptr, szProgram, sizeof szProgram);
    EXPECT_EQ(AppRegisterOleClasses(1), 1);
    // The table serves twice: first every key must hold its value, and after the removal the same
    // keys must all read "(none)". An empty text therefore still means that the key exists.
    struct ROW {
        std::string strKey;
        std::string strValue;
    } rows[] = {
        {c, "Quillmark.Macrolex Interface Object a.0"},
        {c + "\\InprocHandler32", "ole32.dll"},
        {c + "\\LocalServer32", std::string(szProgram) + " /Automation"},
        {c + "\\NotInsertable", ""},
        {c + "\\Programmable", ""},
        {c + "\\ProgId", "Quillmark.Macrolex.10"},
        {c + "\\TypeLib", ComGuidToString(kLibidMacrolex)},
        {c + "\\Version", "a.0"},
        {c + "\\VersionIndependentProgID", "Quillmark.Macrolex"},
        {"Quillmark.Macrolex.10", "Quillmark.Macrolex Interface Object a.0"},
        {"Quillmark.Macrolex.10\\NotInsertable", ""},
        {"Quillmark.Macrolex.10\\CLSID", ComGuidToString(kClsidMacrolex)},
        {"Quillmark.Macrolex", "Quillmark.Macrolex Interface Object"},
        {"Quillmark.Macrolex\\NotInsertable", ""},
        {"Quillmark.Macrolex\\CurVer", "Quillmark.Macrolex.10"},
        {"Quillmark.Macrolex\\CLSID", ComGuidToString(kClsidMacrolex)},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.strKey);
        EXPECT_EQ(ClassesValue(row.strKey), row.strValue);
    }

    // Once written in this run, a second call writes nothing.
    ASSERT_EQ(RegDeleteKeyA(HKEY_CLASSES_ROOT, (c + "\\Version").c_str()), ERROR_SUCCESS);
    // The deleted Version key is the probe: a call that wrote again would bring it back, so the
    // answer 1 covers "already done" as well as "written".
    EXPECT_EQ(AppRegisterOleClasses(1), 1);
    EXPECT_EQ(ClassesValue(c + "\\Version"), "(none)");

    // Version is already gone here, so the removal also has to succeed when part of the tree is
    // missing.
    EXPECT_EQ(AppRegisterOleClasses(0), 1);
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.strKey);
        EXPECT_EQ(ClassesValue(row.strKey), "(none)");
    }
    // Removing forgot the mark: the next registration writes again.
    EXPECT_EQ(AppRegisterOleClasses(1), 1);
    EXPECT_EQ(ClassesValue(c + "\\Version"), "a.0");
}

// The script interface object has the same sixteen keys with its own symbols, and its own
// once-a-run mark: the Macrolex registration does not stand for it.
TEST_F(RegistrationTest, TheScriptClassIsRegisteredOnceWithItsOwnSymbols)
{
    // The fixture clears just the mark of the other class, so the script class's mark is cleared
    // here before the first registration.
    AppRegisterScriptClass(0);
    const std::string c = "CLSID\\" + ComGuidToString(kClsidQmScript);
    char szProgram[MAX_PATH * 4] = {};
    GetModuleFileNameA(nullptr, szProgram, sizeof szProgram);
    // The other class is registered first, so that the next check can show that this neither
    // writes the script keys nor sets their mark.
    ASSERT_EQ(AppRegisterOleClasses(1), 1);
    EXPECT_EQ(ClassesValue(c), "(none)");
    EXPECT_EQ(AppRegisterScriptClass(1), 1);
    // A sample of the keys, chosen where the class's own identifiers, names and type library
    // appear.
    struct ROW {
        std::string strKey;
        std::string strValue;
    } rows[] = {
        {c, "Quillmark.Script interface object a.0"},
        {c + "\\LocalServer32", std::string(szProgram) + " /Automation"},
        {c + "\\TypeLib", ComGuidToString(kLibidQmScript)},
        {c + "\\ProgId", "Quillmark.Script.10"},
        {"Quillmark.Script.10\\CLSID", ComGuidToString(kClsidQmScript)},
        {"Quillmark.Script", "Quillmark.Script interface object"},
        {"Quillmark.Script\\CurVer", "Quillmark.Script.10"},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.strKey);
        EXPECT_EQ(ClassesValue(row.strKey), row.strValue);
    }
    ASSERT_EQ(RegDeleteKeyA(HKEY_CLASSES_ROOT, (c + "\\Version").c_str()), ERROR_SUCCESS);
    EXPECT_EQ(AppRegisterScriptClass(1), 1) << "a second call answers 1";
    EXPECT_EQ(ClassesValue(c + "\\Version"), "(none)") << "and writes nothing";
    EXPECT_EQ(AppRegisterScriptClass(0), 1);
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.strKey);
        EXPECT_EQ(ClassesValue(row.strKey), "(none)");
    }
    // Removing the script class must leave the keys registered at the start of this test in place.
    EXPECT_EQ(ClassesValue("CLSID\\" + ComGuidToString(kClsidMacrolex)), "Quillmark.Macrolex Interface Object a.0")
        << "the other class stays";
}

} // namespace

namespace {

// A template that names its file type as told.
class CTypeTemplate : public CMultiDocTemplate {
public:
    CTypeTemplate() : CMultiDocTemplate(1, nullptr, nullptr, nullptr) {}
    // Answers TRUE for every index, with an empty text for those the tests do not use, so a caller
    // sees an empty string and not a failure.
    BOOL GetDocString(CString& rString, DocStringIndex index) const override
    {
        if (index == regFileTypeId)
            rString = "QM10Doc";
        else if (index == regFileTypeName)
            rString = m_pszName;
        else
            rString = "";
        return TRUE;
    }
    // Public so that a test can empty it and produce a template without a type name.
    const char* m_pszName = "Quillmark Document";
};

// A host program and, when asked, the icon library beside it, below the test home.
class ScanTest : public CoreRegTest {
protected:
    void SetUp() override
    {
        CoreRegTest::SetUp();
        ASSERT_TRUE(DlgTestUseResources(""));
        const std::string strDir = TestHome() + "/prog";
        std::filesystem::create_directories(strDir);
        m_strHost = strDir + "/quillmark";
        std::ofstream(m_strHost) << "host";
        m_strIcons = strDir + "/" + kIconLibraryName;
        // The folder may still hold the library from an earlier test. Removing it makes "no icon
        // library" the starting state, and removing a file that is not there is no error.
        std::filesystem::remove(m_strIcons);
    }
    // The temporary stream closes its file at the end of the statement, so the file is complete on
    // disk before the scan looks for it.
    void AddIcons() { std::ofstream(m_strIcons) << "icons"; }

    std::string m_strHost;
    std::string m_strIcons;
    CTypeTemplate m_template;
};

TEST_F(ScanTest, MissingIconLibraryWritesNothingAndKeepsTheOldRegistration)
{
    // Stands for an earlier registration. It must survive, which shows that the scan checks for
    // the library before it deletes the old type key.
    RegSetValueA(HKEY_CLASSES_ROOT, "QM10Doc\\CurVer", REG_SZ, "old", 4);
    AppScanFolderOf(&m_template, m_strHost);
    EXPECT_EQ(ClassesValue("QM10Doc\\CurVer"), "old");
    EXPECT_EQ(ClassesValue("QM10Doc\\shell"), "(none)");
}

TEST_F(ScanTest, TypeKeyIsRewrittenWholeWithDdeForOpenOnlyWhenRegisteredBefore)
{
    AddIcons();
    const std::string q = "\"";
    const std::string strDdeCmd = q + m_strHost + "\" /ddeex /smin :";
    // The order matters: the pass with true leaves a ddeexec key below open, and a pass with false
    // after it would find that key and count as registered before.
    for (const bool bDdeBefore : {false, true}) {
        SCOPED_TRACE(bDdeBefore ? "ddeexec registered before" : "no ddeexec before");
        // A nested key under the type key: it goes away just when the whole old tree is deleted,
        // not when known keys are overwritten.
        RegSetValueA(HKEY_CLASSES_ROOT, "QM10Doc\\stale\\deeper", REG_SZ, "x", 2);
        if (bDdeBefore)
            RegSetValueA(HKEY_CLASSES_ROOT, "QM10Doc\\shell\\open\\ddeexec", REG_SZ, "x", 2);
        AppScanFolderOf(&m_template, m_strHost);
        // The open command depends on the earlier state: the quoted host followed by "%1" without
        // ddeexec, or by the DDE switches with it. Print and printto use the DDE form in both
        // passes.
        struct ROW {
            std::string strKey;
            std::string strValue;
        } rows[] = {
            {"QM10Doc", "Quillmark Document"},
            {"QM10Doc\\stale", "(none)"},
            {"QM10Doc\\CLSID", ComGuidToString(kClsidQmDocument)},
            {"QM10Doc\\DefaultIcon", m_strIcons + ",-5121"},
            {"QM10Doc\\CurVer", "QM10Doc"},
            {"QM10Doc\\shell", "open"},
            {"QM10Doc\\shell\\open", "&Open"},
            {"QM10Doc\\shell\\open\\command", bDdeBefore ? strDdeCmd : q + m_strHost + "\" \"%1\""},
            {"QM10Doc\\shell\\open\\ddeexec", bDdeBefore ? "FileOpen(\"%1\") Display(1) QMActivate" : "(none)"},
            {"QM10Doc\\shell\\open\\ddeexec\\topic", bDdeBefore ? "Commands" : "(none)"},
            {"QM10Doc\\shell\\print", "&Print"},
            {"QM10Doc\\shell\\print\\command", strDdeCmd},
            {"QM10Doc\\shell\\print\\ddeexec", "FileOpen(\"%1\") PrintFullDoc() CloseNoSave(1)"},
            {"QM10Doc\\shell\\print\\ddeexec\\application", "QMWin10_Macros"},
            {"QM10Doc\\shell\\printto", ""},
            {"QM10Doc\\shell\\printto\\command", strDdeCmd},
            {"QM10Doc\\shell\\printto\\ddeexec", "PrintTo(\"%1\";\"%2\";\"%3\";\"%4\")"},
            {"QM10Doc\\shell\\printto\\ddeexec\\topic", "Commands"},
        };
        for (const ROW& row : rows) {
            SCOPED_TRACE(row.strKey);
            EXPECT_EQ(ClassesValue(row.strKey), row.strValue);
        }
        // The printto key exists but holds no default value of its own.
        HKEY hKey = nullptr;
        // RegQueryValueA gives an empty text for a key without a default value, so the row above
        // cannot tell "empty" from "absent". Opening the key and asking RegQueryValueExA can.
        ASSERT_EQ(RegOpenKeyExA(HKEY_CLASSES_ROOT, "QM10Doc\\shell\\printto", 0, KEY_READ, &hKey), ERROR_SUCCESS);
        DWORD cb = 0;
        // Without a data buffer this asks for the size alone, and the call fails when there is no
        // default value.
        EXPECT_NE(RegQueryValueExA(hKey, nullptr, nullptr, nullptr, nullptr, &cb), ERROR_SUCCESS);
        RegCloseKey(hKey);
    }
}

TEST_F(ScanTest, NoTemplateOrNoTypeNameWritesNothing)
{
    // The library is present, so a missing icon file cannot be the reason why nothing is written.
    AddIcons();
    AppScanFolderOf(nullptr, m_strHost);
    EXPECT_EQ(ClassesValue("QM10Doc"), "(none)");
    // The type identifier is still "QM10Doc"; the empty type name alone has to stop the scan.
    m_template.m_pszName = "";
    AppScanFolderOf(&m_template, m_strHost);
    EXPECT_EQ(ClassesValue("QM10Doc"), "(none)");
}

} // namespace
