// filesave_bench.cpp: saving a large document through the save pipeline (a new file, then the
// same file again in place) and opening it again with the load command.
#include "core/token.h"
#include "engine/doccreate.h"
#include "engine/docselect.h"
#include "engine/engstate.h"
#include "engine/textstore.h"
#include "files/filesave.h"
#include "files/loadcmds.h"
#include "print/printer.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// A per-user folder of the benchmark's own, so no real user's files are touched.
std::string BenchHome()
{
    static const std::string s_strHome = [] {
        std::string str = (std::filesystem::temp_directory_path() / "qm-filesave-bench-XXXXXX").string();
        if (mkdtemp(str.data()) == nullptr)
            std::abort();
        setenv("QUILLMARK_HOME", str.c_str(), 1);
        return str;
    }();
    return s_strHome;
}

// A current document holding cbText bytes of text.
DOCSTATE* MakeLargeDocument(DWORD cbText)
{
    EngStateShutdown();
    *PrnCurrentRecord() = PRNRECORD{600, 600, 0};
    DOCSTATE* hDoc = EngCreateDocument(0);
    std::vector<BYTE> piece(4096);
    for (size_t i = 0; i < piece.size(); ++i)
        piece[i] = i % 61 == 60 ? ' ' : BYTE('a' + i % 26);
    for (DWORD cb = 0; cb < cbText; cb += DWORD(piece.size())) {
        EngInsertBytes(piece.data(), DWORD(piece.size()), 0);
        EngTextMoveForward(DWORD(piece.size()));
    }
    return hDoc;
}

int SaveTo(WORD wCommand, const std::string& strPath)
{
    CQMToken tok(wCommand);
    (void)tok.SetParamCount(1);
    const QMFNAME name{kQmfnAnsi, const_cast<char*>(strPath.c_str()), nullptr};
    (void)tok.SetParamFileName(0, &name);
    return FilSaveDocument(&tok);
}

// A copy of a document of range(0) bytes written to a new file each time.
void BM_SaveLargeDocument(benchmark::State& state)
{
    const std::string strPath = BenchHome() + "/large.qmd";
    const DWORD cbText = DWORD(state.range(0));
    DOCSTATE* hDoc = MakeLargeDocument(cbText);
    for (auto _ : state) {
        if (SaveTo(kFilCmdSaveCopy, strPath) != 0)
            state.SkipWithError("the save failed");
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * cbText);
    EngReleaseDocument(hDoc);
    EngStateShutdown();
}
BENCHMARK(BM_SaveLargeDocument)->Arg(1 << 20)->Arg(8 << 20)->Unit(benchmark::kMillisecond);

// The saved document opened again into a new document by the load command.
void BM_ReopenLargeDocument(benchmark::State& state)
{
    const std::string strPath = BenchHome() + "/reopen.qmd";
    const DWORD cbText = DWORD(state.range(0));
    DOCSTATE* hDoc = MakeLargeDocument(cbText);
    if (SaveTo(kFilCmdSaveCopy, strPath) != 0)
        state.SkipWithError("the save failed");
    for (auto _ : state) {
        CQMToken tok(0x00ED);
        (void)tok.SetParamCount(1);
        const QMFNAME name{kQmfnAnsi, const_cast<char*>(strPath.c_str()), nullptr};
        (void)tok.SetParamFileName(0, &name);
        if (FilOpenFileCommand(&tok) != 0) {
            state.SkipWithError("the open failed");
            break;
        }
        DOCSTATE* hOpened = g_eng.hDocCurrent;
        state.PauseTiming();
        if (hOpened != hDoc)
            EngReleaseDocument(hOpened);
        (void)EngSelectDocument(hDoc);
        state.ResumeTiming();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * cbText);
    EngReleaseDocument(hDoc);
    EngStateShutdown();
}
BENCHMARK(BM_ReopenLargeDocument)->Arg(1 << 20)->Arg(8 << 20)->Unit(benchmark::kMillisecond);

}  // namespace
