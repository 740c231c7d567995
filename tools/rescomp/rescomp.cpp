// rescomp.cpp: the build's resource compiler. Turns the text sources under res/ into the
// resource file the program loads at start:
//   rescomp -o quillmark.qrs 0=res/en/strings.txt 0xFFFB=res/en/shared.txt menus=res/en/menus.txt
//           dialogs=res/en/dialogs.txt
// Each MODULE=FILE argument gives one module's texts; menus=FILE gives the menu resources;
// keyboards=FILE the keyboard resources;
// dialogs=FILE gives dialog templates (one or more files), which land in the dialog module as
// binary resources; pictures=FILE gives pictures drawn as rows of colour letters, which join
// the bitmap module (0x102) beside its hexadecimal bitmaps. The file is written under a temporary
// name and renamed, so a failed run never leaves half a file behind.
#include "platform/maker/wres/dlgsource.h"
#include "platform/maker/wres/resformat.h"
#include "platform/maker/wres/reskeys.h"
#include "platform/maker/wres/resmenu.h"
#include "platform/maker/wres/respicture.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

namespace {

int Usage()
{
    std::fprintf(stderr, "usage: rescomp -o OUTPUT MODULE=SOURCE [MODULE=SOURCE...] [menus=SOURCE] [keyboards=SOURCE] [dialogs=SOURCE...] [pictures=SOURCE...]\n");
    return 2;
}

bool ReadWhole(const std::string& strPath, std::string& strText)
{
    std::ifstream in(strPath, std::ios::binary);
    if (!in)
        return false;
    strText.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

bool ParseModule(const std::string& strArg, RESMODULE& module, std::string& strPath)
{
    const size_t iEq = strArg.find('=');
    if (iEq == std::string::npos || iEq == 0)
        return false;
    char* pEnd = nullptr;
    const unsigned long n = std::strtoul(strArg.c_str(), &pEnd, 0);
    if (pEnd != strArg.c_str() + iEq || n > 0xFFFF)
        return false;
    module.nModule = static_cast<uint16_t>(n);
    strPath = strArg.substr(iEq + 1);
    return true;
}

// Reads one source of dialog templates and adds what it compiles.
bool CompileDialogs(const std::string& strPath, std::vector<RESDIALOG>& dialogs, std::string& strErrors)
{
    std::string strText;
    if (!ReadWhole(strPath, strText)) {
        std::fprintf(stderr, "rescomp: cannot read %s\n", strPath.c_str());
        return false;
    }
    ResCompileDialogs(strText, strPath, dialogs, strErrors);
    return true;
}

// The sources compiled into a binary module of their own: menus=FILE into the menu module,
// keyboards=FILE into the keyboard module.
struct COMPILEDSOURCE {
    std::string_view prefix;
    uint16_t nModule;
    const char* pszWhat;
    std::vector<RESTEXT> (*pfnCompile)(const std::string& strText, const std::string& strPath, std::string& strErrors);
};

std::vector<RESTEXT> CompileMenus(const std::string& strText, const std::string& strPath, std::string& strErrors)
{
    std::vector<RESMENU> menus;
    ResParseMenuSource(strText, strPath, menus, strErrors);
    return ResMenusAsTexts(menus);
}

std::vector<RESTEXT> CompileKeyboards(const std::string& strText, const std::string& strPath, std::string& strErrors)
{
    std::vector<RESKEYBOARD> keyboards;
    ResParseKeyboardSource(strText, strPath, keyboards, strErrors);
    return ResKeyboardsAsTexts(keyboards);
}

constexpr COMPILEDSOURCE kCompiledSources[] = {
    {"menus=", kResModuleMenus, "menus", CompileMenus},
    {"keyboards=", kResModuleKeyboards, "keyboards", CompileKeyboards},
};

// One of kCompiledSources compiled into its module. False when the argument is something else;
// a file that cannot be read is reported in strErrors.
bool AddCompiledModule(const std::string& strArg, std::vector<RESMODULE>& modules, std::string& strErrors)
{
    for (const COMPILEDSOURCE& c : kCompiledSources) {
        if (strArg.compare(0, c.prefix.size(), c.prefix) != 0)
            continue;
        const std::string strPath = strArg.substr(c.prefix.size());
        std::string strText;
        if (!ReadWhole(strPath, strText)) {
            strErrors += "rescomp: cannot read " + strPath + "\n";
            return true;
        }
        for (const RESMODULE& m : modules) {
            if (m.nModule == c.nModule)
                strErrors += std::string("rescomp: ") + c.pszWhat + " are given twice\n";
        }
        modules.push_back(RESMODULE{c.nModule, c.pfnCompile(strText, strPath, strErrors)});
        return true;
    }
    return false;
}

// The bitmap module, which the pictures join.
constexpr uint16_t kBitmapModule = 0x102;

// Adds the compiled pictures to the bitmap module (made when no source gave it), keeping its
// texts in number order; a number that both give is an error.
void MergePictures(std::vector<RESTEXT> pictures, std::vector<RESMODULE>& modules, std::string& strErrors)
{
    if (pictures.empty())
        return;
    auto it = std::find_if(modules.begin(), modules.end(), [](const RESMODULE& m) { return m.nModule == kBitmapModule; });
    if (it == modules.end()) {
        modules.push_back(RESMODULE{kBitmapModule, {}});
        it = modules.end() - 1;
    }
    std::vector<RESTEXT>& texts = it->texts;
    texts.insert(texts.end(), std::make_move_iterator(pictures.begin()), std::make_move_iterator(pictures.end()));
    std::stable_sort(texts.begin(), texts.end(), [](const RESTEXT& a, const RESTEXT& b) { return a.nNumber < b.nNumber; });
    for (size_t i = 1; i < texts.size(); ++i) {
        if (texts[i].nNumber == texts[i - 1].nNumber)
            strErrors += "rescomp: bitmap " + std::to_string(texts[i].nNumber) + " is given twice\n";
    }
}

}  // namespace

int main(int argc, char** argv)
{
    std::string strOut;
    std::vector<RESMODULE> modules;
    std::string strErrors;
    std::vector<RESDIALOG> dialogs;
    std::vector<RESTEXT> pictures;
    for (int i = 1; i < argc; ++i) {
        const std::string strArg = argv[i];
        if (strArg == "-o") {
            if (++i == argc)
                return Usage();
            strOut = argv[i];
            continue;
        }
        if (strArg.rfind("dialogs=", 0) == 0) {
            if (!CompileDialogs(strArg.substr(8), dialogs, strErrors))
                return 1;
            continue;
        }
        if (strArg.rfind("pictures=", 0) == 0) {
            std::string strText;
            const std::string strPath = strArg.substr(9);
            if (!ReadWhole(strPath, strText)) {
                std::fprintf(stderr, "rescomp: cannot read %s\n", strPath.c_str());
                return 1;
            }
            ResParsePictureSource(strText, strPath, pictures, strErrors);
            continue;
        }
        if (AddCompiledModule(strArg, modules, strErrors))
            continue;
        RESMODULE module;
        std::string strPath;
        if (!ParseModule(strArg, module, strPath))
            return Usage();
        for (const RESMODULE& m : modules) {
            if (m.nModule == module.nModule) {
                std::fprintf(stderr, "rescomp: module %u is given twice\n", unsigned(module.nModule));
                return 1;
            }
        }
        std::string strText;
        if (!ReadWhole(strPath, strText)) {
            std::fprintf(stderr, "rescomp: cannot read %s\n", strPath.c_str());
            return 1;
        }
        ResParseSource(strText, strPath, module.texts, strErrors);
        modules.push_back(std::move(module));
    }
    MergePictures(std::move(pictures), modules, strErrors);
    if (strOut.empty() || modules.empty())
        return Usage();
    if (!dialogs.empty()) {
        for (const RESMODULE& m : modules) {
            if (m.nModule == kResDialogModule) {
                std::fprintf(stderr, "rescomp: module %u holds the dialog templates\n", unsigned(m.nModule));
                return 1;
            }
        }
        std::stable_sort(dialogs.begin(), dialogs.end(),
                         [](const RESDIALOG& a, const RESDIALOG& b) { return a.nNumber < b.nNumber; });
        for (size_t i = 1; i < dialogs.size(); ++i) {
            if (dialogs[i].nNumber == dialogs[i - 1].nNumber)
                strErrors += "rescomp: dialog " + std::to_string(dialogs[i].nNumber) + " is given in two files\n";
        }
        modules.push_back(RESMODULE{kResDialogModule, ResDialogTexts(dialogs)});
    }
    if (!strErrors.empty()) {
        std::fputs(strErrors.c_str(), stderr);
        return 1;
    }

    const std::vector<uint8_t> image = ResWriteImage(modules);
    const std::string strTemp = strOut + ".tmp";
    {
        std::ofstream out(strTemp, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(image.data()), static_cast<std::streamsize>(image.size()));
        out.flush();
        if (!out) {
            std::fprintf(stderr, "rescomp: cannot write %s\n", strTemp.c_str());
            std::remove(strTemp.c_str());
            return 1;
        }
    }
    if (std::rename(strTemp.c_str(), strOut.c_str()) != 0) {
        std::fprintf(stderr, "rescomp: cannot rename %s to %s\n", strTemp.c_str(), strOut.c_str());
        std::remove(strTemp.c_str());
        return 1;
    }
    return 0;
}
