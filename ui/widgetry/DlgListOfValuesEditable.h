#pragma once

#include <QString>

#include "DialogBase.h"

class CReportCtrl;
class CStringArrayEx;
class QLabel;

// Edits a list of values in place: "Add ..." appends a row and starts its
// edit, "Remove" deletes the selected row; Close rewrites the values, an
// emptied row as an empty value. Cancel leaves them as they were.
class CDlgListOfValuesEditable : public CDialogBase
{
    Q_OBJECT
public:
    static constexpr int IDD = 2642;

    // values (borrowed) are rewritten on Close.
    explicit CDlgListOfValuesEditable(CStringArrayEx& values, QWidget* parent = nullptr);
    ~CDlgListOfValuesEditable() override;

    // Before showing.
    void SetTitle(const QString& title) { m_strTitle = title; }
    void SetDescr(const QString& description) { m_strDescription = description; }
    void SetListHeader(const QString& header) { m_strListHeader = header; }
    // The cells of a new row, separated by ";".
    void SetSampleRow(const QString& row) { m_strSampleRow = row; }

public slots:
    void accept() override;

protected:
    bool OnInitDialog() override;

private:
    void OnAdd();
    void OnRemove();

    QString m_strTitle = QStringLiteral("List");
    QString m_strDescription;
    QString m_strListHeader;
    QString m_strSampleRow;
    CStringArrayEx& m_values;
    CReportCtrl* m_pList = nullptr;
};
