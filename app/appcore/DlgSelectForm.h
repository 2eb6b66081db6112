#pragma once

#include <QString>

#include "DialogBase.h"

class CStringArrayEx;
class QComboBox;

// Asks which of a page's forms to import; the names are listed sorted.
class CDlgSelectForm : public CDialogBase
{
    Q_OBJECT
public:
    static constexpr int IDD = 6832;

    // formNames is borrowed.
    explicit CDlgSelectForm(CStringArrayEx* formNames, QWidget* parent = nullptr);
    ~CDlgSelectForm() override;

    // The chosen name, after OK.
    QString GetSelectedForm() const { return m_strSelectedForm; }

public slots:
    void accept() override;

protected:
    bool OnInitDialog() override;

private:
    CStringArrayEx* m_pFormNames;
    QString m_strSelectedForm;
    QComboBox* m_pList = nullptr;
};
