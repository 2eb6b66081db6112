#pragma once

#include <QString>

#include "DialogBase.h"

class CReportCtrl;
class QLabel;

// The about box: the program's icon, name and version.
class CAboutDlg : public CDialogBase
{
    Q_OBJECT
public:
    static constexpr int IDD = 6816;
    enum EControlId : int {
        IDC_ABOUT_ICON = 100,
        IDC_ABOUT_TOP = 7088,
        IDC_ABOUT_BOTTOM = 7093,
        IDC_ABOUT_MIDDLE = 7100,
    };

    explicit CAboutDlg(QWidget* parent = nullptr);
    ~CAboutDlg() override;

protected:
    bool OnInitDialog() override;
};

// The layout of a script string dictionary editor: the strings in a report
// list and the edits of one of them. Nothing fills it and nothing is stored.
class CDlgStringEditor : public CDialogBase
{
    Q_OBJECT
public:
    static constexpr int IDD = 7012;
    enum EControlId : int {
        IDC_STRING_LIST = 7112,
        IDC_UPDATED_STRING = 7113,
        IDC_DEFAULT_STRING = 7114,
        IDC_STRING_DESCRIPTION = 7115,
    };
    static constexpr unsigned IDS_STRING_COLUMNS = 6981;

    explicit CDlgStringEditor(QWidget* parent = nullptr);
    ~CDlgStringEditor() override;

    CReportCtrl* GetList() const { return m_pList; }

protected:
    bool OnInitDialog() override;

private:
    CReportCtrl* m_pList = nullptr;
};

// A message text kept enciphered (hex text of EncryptText): the plain text,
// each backslash followed by "n" turned into a line break.
QString DecryptMessageText(const QString& hex);
