#pragma once

#include <QString>

#include "DialogBase.h"

class QLineEdit;
class QPushButton;
class QRadioButton;

// Asks for the web page that holds the form to import: an address, whose
// page is fetched into the "ImportedForms" folder, or a local HTML file.
// Ends with OK once the page is on the disk.
class CDlgImportForm : public CDialogBase
{
    Q_OBJECT
public:
    static constexpr int IDD = 6790;

    explicit CDlgImportForm(QWidget* parent = nullptr);
    ~CDlgImportForm() override;

    // The local page: the fetched copy or the chosen file.
    QString GetSource() const { return m_strSource; }
    // 1 when the page was fetched from an address.
    int IsFromURL() const { return m_nFromURL; }
    // The address fetched; empty for a file.
    QString GetSourceURL() const { return m_strSourceURL; }

public slots:
    void accept() override;

protected:
    bool OnInitDialog() override;

private:
    void OnSourceChoice();
    void OnPaste();
    void OnBrowse();
    // The controls into the members.
    void Store();

    int m_nSourceChoice = 0; // 0 address, 1 file
    QString m_strURL;
    QString m_strFilePath;
    QString m_strSource;
    int m_nFromURL = 0;
    QString m_strSourceURL;

    QRadioButton* m_pFromURL = nullptr;
    QRadioButton* m_pFromFile = nullptr;
    QLineEdit* m_pURLEdit = nullptr;
    QLineEdit* m_pFileEdit = nullptr;
    QPushButton* m_pPaste = nullptr;
    QPushButton* m_pBrowse = nullptr;
};
