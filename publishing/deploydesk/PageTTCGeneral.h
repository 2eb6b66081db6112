#pragma once

#include "InstallWizPage.h"

class CComboCompletion;

// The first page: the web site the form is installed on.
class CPageTTCGeneral : public CInstallWizPage
{
    Q_OBJECT
public:
    static constexpr int IDD = 5510;

    explicit CPageTTCGeneral(CInstallWizData* data);
    ~CPageTTCGeneral() override;

    int Validate(int goingBack) override;
    void Save(CAbstractDataStore* store) override;
    void Load(CAbstractDataStore* store) override;
    int IsPageEnabled() override;

protected:
    bool OnInitDialog() override;

private:
    CComboCompletion* m_pWebsite = nullptr;
};
