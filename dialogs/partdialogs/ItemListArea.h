/*
 * Builds a report list with a column of buttons to its right and keeps pointers to the parts for
 * the dialog to use. The finished layout is not installed here, so the dialog has to put it into
 * its own.
 */
#pragma once

// The item list of a group or list dialog with its buttons beside it (not
// exported).

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "DialogParts.h"
#include "ReportCtrl.h"
#include "partdialogsids.h"

// Holds plain pointers and deletes nothing, so copying or dropping the struct leaves the widgets
// alone.
struct SItemListArea
{
    CReportCtrl* report = nullptr;
    QPushButton* add = nullptr;
    QPushButton* remove = nullptr;
    QPushButton* removeAll = nullptr; // lists only
    QPushButton* moveUp = nullptr;
    QPushButton* moveDown = nullptr;
    QPushButton* loadFromFile = nullptr; // lists only
    QHBoxLayout* layout = nullptr;

    SItemListArea(QWidget* dialog, int listId, bool listButtons)
    {
        report = PartDlg::Named(new CReportCtrl(dialog), listId);
        report->setMinimumSize(270, 150);
        add = PartDlg::Button(dialog, IDC_BUTTON_ADD, "&Add");
        remove = PartDlg::Button(dialog, IDC_BUTTON_REMOVE, "&Remove");
        auto* buttons = new QVBoxLayout;
        buttons->addWidget(add);
        buttons->addWidget(remove);
        // Without listButtons, removeAll and loadFromFile stay null, and code shared by both kinds
        // of dialog has to allow for that.
        if (listButtons) {
            removeAll = PartDlg::Button(dialog, IDC_BUTTON_REMOVE_ALL, "Remove A&ll");
            buttons->addWidget(removeAll);
        }
        moveUp = PartDlg::Button(dialog, IDC_BUTTON_MOVEUP, "Move &Up");
        moveDown = PartDlg::Button(dialog, IDC_BUTTON_MOVEDOWN, "Move &Down");
        buttons->addWidget(moveUp);
        buttons->addWidget(moveDown);
        if (listButtons) {
            loadFromFile =
                PartDlg::Button(dialog, IDC_BUTTON_LOAD_FROM_FILE, "Load the items &from a file ...");
            buttons->addWidget(loadFromFile);
        }
        // Takes up the spare height, which keeps the buttons together at the top.
        buttons->addStretch(1);
        layout = new QHBoxLayout;
        layout->addWidget(report, 1);
        layout->addLayout(buttons);
        // The dialog's event filter sees the list's keys before the list.
        report->installEventFilter(dialog);
    }
};
