#pragma once

#include "AddServerPage.h"

class CServerProfileArray;
class QLineEdit;
class QPlainTextEdit;

// The last page: what the wizard found, and the profile's name.
class CAddServerPageSummary : public CAddServerPage
{
    Q_OBJECT
public:
    static constexpr unsigned IDD = 1552;
    enum EMode { eModeAdd = 0, eModeModify = 1 };

    // profiles is borrowed: the names a new profile is checked against.
    CAddServerPageSummary(CServerProfile* profile, CServerProfileArray* profiles, EMode mode);
    ~CAddServerPageSummary() override;

    void Load(CAbstractDataStore* store) override;
    int Validate(int goingBack) override;
    void Save(CAbstractDataStore* store) override;

protected:
    bool OnInitDialog() override;

private:
    void ShowSummary();
    // A name no stored profile has: the profile's name, or it with "_1" to
    // "_99".
    void MakeUniqueProfileName();

    CServerProfileArray* m_pProfiles;
    EMode m_eMode;
    QPlainTextEdit* m_pSummary = nullptr;
    QLineEdit* m_pName = nullptr;
};
