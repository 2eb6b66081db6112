#pragma once

#include <QString>
#include <QWidget>

#include "ChildDialog.h"

class CInstallWizData;
class QLabel;

// The numbered steps of a manual upload, shown in the Manual Upload page's
// scroll host: upload the files, make the data folder writeable when the
// form has one, and give the form page's address.
class CDlgInstrns : public QWidget, public IChildDialog
{
    Q_OBJECT
public:
    static constexpr unsigned IDD = 5534;

    CDlgInstrns();
    ~CDlgInstrns() override;

    bool Create(QWidget* parent) override;
    void GetRect(CRect& rect) override;
    QWidget* GetCWnd() override { return this; }

    // The steps for the working record's generated code.
    void Update(CInstallWizData* data);
    // The steps for a form page of that file name and a data folder of that
    // name (none when empty).
    void SetSteps(const QString& dataFolder, const QString& pageFile);

protected:
    void customEvent(QEvent* event) override;

private:
    QLabel* m_pFolderStep = nullptr;
    QLabel* m_pFolderNumber = nullptr;
    QLabel* m_pURLStep = nullptr;
    QLabel* m_pURLNumber = nullptr;
    QString m_strOutputFolder;
};
