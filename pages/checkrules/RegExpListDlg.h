#pragma once

#include <QList>
#include <QString>

#include "DialogBase.h"

class QLabel;
class QLineEdit;
class QListWidget;

// Ready-made regular expressions, each with a name and a description, read
// from the list file that the application setting "RegExpFilePath" names.
// The caller sets m_strRegExp before showing and takes it after OK.
class CRegExpListDlg : public CDialogBase
{
    Q_OBJECT
public:
    static constexpr int IDD = 9917;
    static constexpr const char* kSelectText = "Please select a Regular expression from the list.";

    struct SRegExpData
    {
        QString strName;
        QString strRegExp;
        QString strDesc;
    };

    explicit CRegExpListDlg(QWidget* parent = nullptr);
    ~CRegExpListDlg() override;

    // Fills the records and the list from the file (the records are emptied
    // first); false when the setting is missing or the file cannot be opened.
    bool LoadRegExpFile();
    const QList<SRegExpData>& GetRecords() const { return m_arrRegExps; }

    QString m_strRegExp;

public slots:
    void accept() override;

protected:
    bool OnInitDialog() override;

private:
    void OnSelChange();
    // Reads the records from the lines of the file.
    void ReadRecords(const QByteArray& content);

    QList<SRegExpData> m_arrRegExps;
    QLabel* m_pHelp = nullptr;
    QListWidget* m_pList = nullptr;
    QLineEdit* m_pEdit = nullptr;
};
