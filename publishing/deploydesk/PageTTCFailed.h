#pragma once

#include "InstallWizPage.h"

class QPlainTextEdit;

// The page that shows the log of a failed automatic upload.
class CPageTTCFailed : public CInstallWizPage
{
    Q_OBJECT
public:
    static constexpr int IDD = 5580;

    explicit CPageTTCFailed(CInstallWizData* data);
    ~CPageTTCFailed() override;

    void Load(CAbstractDataStore* store) override;
    int IsPageEnabled() override;
    // Back starts a new try: the failure is forgotten, and its step leaves
    // the step list.
    int Validate(int goingBack) override;
    // The failed run goes on only Back or ends with Cancel.
    int IsNextAllowed() override { return 0; }

protected:
    bool OnInitDialog() override;

private:
    QPlainTextEdit* m_pLog = nullptr;
};
