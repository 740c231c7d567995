// keystroke_bench.cpp: one typed character in a long document, through the whole road a key
// takes: the key down and up in the window system's queue, the program's message loop with the
// keys' accelerators, the key message to the document pane, the typing command through the
// dispatcher, the typing path into the text, the formatter's re-layout of the line and the
// display's redraw of it; then Backspace, through its accelerator and the delete command. The
// document has N pages (about 500 words a page), a text file opened in a started application's
// window; the character goes at the end of a line in the document's middle.
#include "startedapp.h"

#include "display/driver/update.h"
#include "engine/textstore.h"
#include "platform/win/input.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

using namespace bench_started;

// A document of nPages pages (OpenGeneratedDocument) with the insertion point at the end of a
// line in its middle: the end of the paragraph before the middle one.
HWND MakeDocument(int nPages)
{
    const int cParagraphs = 5 * nPages;
    const HWND hPane = OpenGeneratedDocument(cParagraphs, "keystroke-" + std::to_string(nPages));
    if (hPane == nullptr)
        return nullptr;
    (void)SendNamed("PosDocTop");
    for (int i = 0; i < cParagraphs / 2; ++i)
        (void)SendNamed("PosParagraphNext");
    (void)SendNamed("PosLineUp");
    (void)SendNamed("PosLineEnd");
    DspUpdateDisplay();
    PumpMessages();
    return hPane;
}

void BM_Keystroke(benchmark::State& state)
{
    if (!App().Started()) {
        state.SkipWithError("the program did not start");
        return;
    }
    const HWND hPane = MakeDocument(int(state.range(0)));
    if (hPane == nullptr) {
        state.SkipWithError("no document window");
        return;
    }
    // The road must really type: the character stands before the insertion point, inside the text
    // (the text's bytes also hold the formatter's and undo's codes, so offsets do not say where
    // the middle is), and Backspace takes it away again.
    PressKey('X', 'x');
    const bool fTyped = EngTextPeekByteBack() == 'x';
    const bool fMiddle = EngTextCursorOffset() != 0 && !EngTextCursorAtEnd();
    PressKey(VK_BACK);
    if (!fTyped || !fMiddle || EngTextPeekByteBack() == 'x') {
        state.SkipWithError("the keys did not reach the middle of the document");
        App().Template()->CloseAllDocuments(FALSE);
        return;
    }
    const DWORD cbText = EngTextLength();
    for (auto _ : state) {
        // A character and its removal, so the line stays the same length run after run.
        PressKey('X', 'x');
        DspUpdateDisplay();
        PressKey(VK_BACK);
        DspUpdateDisplay();
    }
    state.SetLabel("a character typed and taken back; " + std::to_string(cbText) + " bytes of text");
    App().Template()->CloseAllDocuments(FALSE);
}
BENCHMARK(BM_Keystroke)->Arg(1)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
