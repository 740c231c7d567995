// resumecreateanswer.h: the resume-or-create question answered as the user answers it: the
// program's templates are in use while the helper lives, and each question that opens is answered
// by pressing the button the test chose (Resume 1011, New List 1012 or Cancel).
#pragma once

#include "support/dlgsupport.h"

#include "dialogs/25/resumecreatedlg.h"
#include "platform/maker/wres/wres.h"

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

class ResumeCreateAnswer {
public:
    ResumeCreateAnswer()
    {
        std::ifstream in(QM_SOURCE_DIR "/res/en/dialogs.txt", std::ios::binary);
        const std::string dialogs((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        m_fReady = DlgTestUseResources(dialogs);
        EXPECT_TRUE(m_fReady);
    }
    ~ResumeCreateAnswer() { WresReset(); }
    ResumeCreateAnswer(const ResumeCreateAnswer&) = delete;
    ResumeCreateAnswer& operator=(const ResumeCreateAnswer&) = delete;

    // Every question from now on is answered by pressing nButton; the count starts again.
    void Answer(int nButton)
    {
        m_nButton = nButton;
        std::vector<DlgTestScript::Step> steps(kSteps, [this](HWND hDlg) { DlgTestScript::Press(hDlg, m_nButton); });
        m_script.Set(std::move(steps));
        // The question is owned by the window in front: the script's, which hears its idle time.
        SetActiveWindow(m_script.Owner());
    }
    // How many questions opened since the last Answer.
    [[nodiscard]] size_t Asked() const { return m_script.StepsRun() + size_t(m_script.Overruns()); }
    // The captions of the dialogs that opened (every one the question's).
    [[nodiscard]] const std::vector<std::string>& Captions() const { return m_script.Captions(); }

private:
    static constexpr size_t kSteps = 8;
    DlgTestScript m_script;
    bool m_fReady = false;
    int m_nButton = IDCANCEL;
};
