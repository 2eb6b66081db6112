#pragma once

#include <QString>

#include <memory>

#include "DialogBase.h"

class CInstallWizData;
class CPageTTCDatabase;
class CSolutionSearchLink;

// The database login again, after the installed form could not log in: the
// wizard's database page on the same working record, with the error.
class CDlgAskDBLogin : public CDialogBase
{
    Q_OBJECT
public:
    static constexpr int IDD = 5579;

    explicit CDlgAskDBLogin(CInstallWizData* data, QWidget* parent = nullptr);
    ~CDlgAskDBLogin() override;

    void SetError(const QString& text);
    CPageTTCDatabase* GetPage() const { return m_pPage.get(); }

public slots:
    // Stores what was typed as it is: the user may know better than the
    // page's checks after a failed login.
    void accept() override;

protected:
    bool OnInitDialog() override;

private:
    std::unique_ptr<CPageTTCDatabase> m_pPage;
    QString m_strError;
    CSolutionSearchLink* m_pSolutionLink = nullptr;
};
