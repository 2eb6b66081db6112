#pragma once

#include "AddServerPage.h"

class QLineEdit;
class QRadioButton;

// The first page: the server's web address and how files reach it.
class CAddServerPageBasic : public CAddServerPage
{
    Q_OBJECT
public:
    static constexpr unsigned IDD = 1551;

    // webAddress: shown when the profile has none.
    CAddServerPageBasic(CServerProfile* profile, const QString& webAddress);
    ~CAddServerPageBasic() override;

    void Load(CAbstractDataStore* store) override;
    int Validate(int goingBack) override;
    void Save(CAbstractDataStore* store) override;

protected:
    bool OnInitDialog() override;

private:
    // A click on either radio button: the login and folder pages follow it.
    void OnUploadTypeClicked();
    int GetCheckedUploadType() const;

    QString m_strInitialWebAddress;
    QLineEdit* m_pWebAddress = nullptr;
    QRadioButton* m_pRadioFTP = nullptr;
    QRadioButton* m_pRadioCopy = nullptr;
};
