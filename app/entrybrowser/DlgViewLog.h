#pragma once

#include <QString>

#include "DialogBase.h"

class QPlainTextEdit;

// The form's downloaded log file, read only, scrolled to its last line.
// Enter keeps it open; Escape and the close box close it.
class CDlgViewLog : public CDialogBase
{
    Q_OBJECT
public:
    static constexpr int IDD = 3564;
    static constexpr int IDC_EDIT_LOG = 3567;
    static constexpr int IDC_GROUP_LOG = 3568;
    static constexpr const char* kPlacementKey = "LogViewWindowPos";

    explicit CDlgViewLog(const QString& logFilePath, QWidget* parent = nullptr);
    ~CDlgViewLog() override;

    void accept() override;
    void reject() override;

protected:
    bool OnInitDialog() override;
    void showEvent(QShowEvent* event) override;
    // Enter: the placement is saved and the log stays.
    virtual void OnOK();
    virtual void OnCancel();
    void keyPressEvent(QKeyEvent* event) override;

private:
    QString m_strLogFilePath;
    QPlainTextEdit* m_pEdit = nullptr;
    bool m_bRestorePlacement = false;
};
