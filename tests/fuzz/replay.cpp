// replay.cpp: the fuzz targets as a plain program. "qm_fuzz_replay TARGET PATH..." feeds each
// file (every file of a folder) to the target and reports how many it ran; a fault aborts. The
// ordinary build runs it over the seed corpus as a test, so the targets keep compiling and the
// seeds keep passing. "qm_fuzz_replay --make-seeds FOLDER" writes the seed documents with the
// program's own writer.
#include "fuzztargets.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

int FuzzMakeSeeds(const std::string& strFolder);

namespace {

int RunFile(const FUZZTARGET& target, const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "cannot read %s\n", path.c_str());
        return 1;
    }
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return target.pfn(bytes.data(), bytes.size());
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc == 3 && std::strcmp(argv[1], "--make-seeds") == 0)
        return FuzzMakeSeeds(argv[2]);
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s TARGET PATH... | --make-seeds FOLDER\n", argv[0]);
        return 2;
    }
    const FUZZTARGET* pTarget = nullptr;
    for (const FUZZTARGET& t : kFuzzTargets) {
        if (std::strcmp(t.pszName, argv[1]) == 0)
            pTarget = &t;
    }
    if (pTarget == nullptr) {
        std::fprintf(stderr, "no fuzz target %s\n", argv[1]);
        return 2;
    }
    int cRun = 0;
    for (int i = 2; i < argc; ++i) {
        const std::filesystem::path path(argv[i]);
        if (std::filesystem::is_directory(path)) {
            for (const auto& entry : std::filesystem::directory_iterator(path)) {
                if (entry.is_regular_file() && RunFile(*pTarget, entry.path()) == 0)
                    ++cRun;
            }
        } else if (RunFile(*pTarget, path) == 0) {
            ++cRun;
        }
    }
    std::printf("%s: %d inputs\n", pTarget->pszName, cRun);
    std::error_code ec;
    if (!FuzzHome().empty())
        std::filesystem::remove_all(FuzzHome(), ec);
    return cRun > 0 ? 0 : 1;
}
