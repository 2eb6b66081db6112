#pragma once

#include "DialogBase.h"

class QPlainTextEdit;

// "Custom Validation Function": edits the body of the form's own JavaScript
// validation function. An empty body starts as a commented sample.
class CDlgCustomValidation : public CDialogBase
{
    Q_OBJECT
public:
    static constexpr int IDD = 9916;

    explicit CDlgCustomValidation(const QString& body, QWidget* parent = nullptr);
    ~CDlgCustomValidation() override;

    // The sample an empty body is shown as.
    static QString SampleBody();

    QString m_strFunction;
    int m_bModified = 0;

public slots:
    void accept() override;

protected:
    bool OnInitDialog() override;

private:
    QPlainTextEdit* m_pBody = nullptr;
};
