#pragma once

// Helpers of the common dialogs' tests: controls by id, clicks, the prompts
// asked, and a refused OK.

#include <QDialog>
#include <QString>
#include <QTest>
#include <gtest/gtest.h>

#include "RecordingPrompts.h"
#include "ReportCtrl.h"

template <typename T = QWidget> T* DlgControl(QWidget* dialog, int id)
{
    T* control = dialog->findChild<T*>(QString::number(id));
    EXPECT_NE(control, nullptr) << id;
    return control;
}

// The rows of a report list as "[x] column 1 | column 2" ("[ ]" unchecked).
inline QStringList DlgReportRows(CReportCtrl* list)
{
    QStringList rows;
    for (int row = 0; row < list->GetItemCount(); ++row)
        rows.append(
            QStringLiteral("[%1] %2 | %3")
                .arg(list->GetCheck(row) ? "x" : " ", list->GetItemText(row, 1), list->GetItemText(row, 2)));
    return rows;
}

inline void DlgClick(QWidget* dialog, int id)
{
    QTest::mouseClick(DlgControl(dialog, id), Qt::LeftButton);
}

// The text of the last message box asked; "<none>" when none was.
inline QString DlgLastMessage()
{
    const QList<SPromptRecord>& records = BvnTestPrompts().Records();
    for (qsizetype i = records.size() - 1; i >= 0; --i)
        if (records[i].kind == EPromptKind::MessageBox)
            return records[i].messageBox.text;
    return QStringLiteral("<none>");
}

// OK is refused: an error box with the text, the dialog still open and the
// focus on the control with the id.
inline void DlgExpectRefusedOK(QDialog* dialog, const QString& error, int focusId)
{
    BvnTestPrompts().QueueButton(IDOK);
    DlgClick(dialog, IDOK);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(DlgLastMessage(), error);
    EXPECT_EQ(BvnTestPrompts().Records().isEmpty() ? EMessageIcon::None
                                                   : BvnTestPrompts().Last().messageBox.icon,
              EMessageIcon::Error);
    EXPECT_EQ(dialog->focusWidget(), DlgControl(dialog, focusId));
}
