// registration_test.cpp: the automation object's class keys under HKEY_CLASSES_ROOT.
#include "coretest.h"

#include "core/appids.h"
#include "core/registration.h"
#include "platform/com/guid.h"
#include "platform/win/process.h"

namespace {

// The default value of a key below HKEY_CLASSES_ROOT; "(none)" when the key is missing.
std::string ClassesValue(const std::string& strKey)
{
    char sz[1024] = {};
    LONG cb = sizeof sz;
    if (RegQueryValueA(HKEY_CLASSES_ROOT, strKey.c_str(), sz, &cb) != ERROR_SUCCESS)
        return "(none)";
    return sz;
}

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
        AppRegisterOleClasses(0);
        CoreRegTest::TearDown();
    }
};

TEST_F(RegistrationTest, RegisterWritesTheTemplatesOnceAndUnregisterRemovesThem)
{
    const std::string c = "CLSID\\" + ComGuidToString(kClsidMacrolex);
    char szProgram[MAX_PATH * 4] = {};
    GetModuleFileNameA(nullptr, szProgram, sizeof szProgram);
    EXPECT_EQ(AppRegisterOleClasses(1), 1);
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
    EXPECT_EQ(AppRegisterOleClasses(1), 1);
    EXPECT_EQ(ClassesValue(c + "\\Version"), "(none)");

    EXPECT_EQ(AppRegisterOleClasses(0), 1);
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.strKey);
        EXPECT_EQ(ClassesValue(row.strKey), "(none)");
    }
    // Removing forgot the mark: the next registration writes again.
    EXPECT_EQ(AppRegisterOleClasses(1), 1);
    EXPECT_EQ(ClassesValue(c + "\\Version"), "a.0");
}

} // namespace
