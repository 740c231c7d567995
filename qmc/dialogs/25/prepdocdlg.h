// prepdocdlg.h: the preparing-to-print notice, a modeless dialog that shows a message beside the
// information icon while the print front end prepares a document.
#pragma once

#include "platform/afx/dialog.h"
#include "platform/maker/qstr/qstrtypes.h"
#include "platform/maker/tpi/tpi.h"

// The notice's template.
inline constexpr UINT kPrepDocPrintTemplate = 187;
// TpiWzDrawText's flags for measuring the message (0x25080) and for painting it (0x5084).
inline constexpr UINT kPrepDocMeasureFlags = kTpiMeasureHeight | kTpiDrawWordBreak | kTpiDrawNoPrefix | kTpiDrawExpandTabs;
inline constexpr UINT kPrepDocPaintFlags = kTpiDrawWordBreak | kTpiDrawNoPrefix | kTpiDrawExpandTabs | kTpiDrawVCenter;

// Made with new by its owner (PrnShowPrepareDialog), which destroys its window and deletes it.
// The message is copied onto the engine's private heap and freed with the dialog.
class CPrepDocPrintDlg : public CDialog {
    DECLARE_DYNAMIC(CPrepDocPrintDlg)
public:
    explicit CPrepDocPrintDlg(const WCHAR16* pwzMessage);
    ~CPrepDocPrintDlg() override;
    CPrepDocPrintDlg(const CPrepDocPrintDlg&) = delete;
    CPrepDocPrintDlg& operator=(const CPrepDocPrintDlg&) = delete;

    // Creates the window from template 187 with pParent as owner.
    using CDialog::Create;

    [[nodiscard]] const WCHAR16* Message() const { return m_pwzMessage; }
    [[nodiscard]] const RECT& TextRect() const { return m_rcText; }
    [[nodiscard]] POINT IconPos() const { return m_ptIcon; }

    BOOL OnInitDialog() override;

protected:
    void OnPaint();
    DECLARE_MESSAGE_MAP()

private:
    WCHAR16* m_pwzMessage = nullptr;   // engine heap
    RECT m_rcText{};
    POINT m_ptIcon{};
    HICON m_hIcon = nullptr;
};
