#pragma once

#include <QString>

#include "DialogBase.h"

class CStringArrayEx;
class QListWidget;

// Picks one value of a list.
class CDlgListOfValues : public CDialogBase
{
    Q_OBJECT
public:
    static constexpr int IDD = 2624;
    static constexpr const char* kNoPickText = "Please select a value from the list";

    // values (borrowed) are listed in order under the title.
    CDlgListOfValues(const QString& title, CStringArrayEx* values, QWidget* parent = nullptr);
    ~CDlgListOfValues() override;

    QString GetSelectedItem() const { return m_strSelected; }

public slots:
    void accept() override;

protected:
    bool OnInitDialog() override;

private:
    QString m_strTitle;
    CStringArrayEx* m_pValues;
    QString m_strSelected;
    QListWidget* m_pList = nullptr;
};
