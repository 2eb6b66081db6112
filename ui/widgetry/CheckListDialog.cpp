/*
 * Lays out the framed description, the row of buttons and the report list that derived dialogs
 * share. A derived dialog passes its texts, ids and handlers to BuildCheckList and gets the list
 * back, while the label and the list's frame stay reachable through the members.
 */
#include "CheckListDialog.h"

#include <QDialogButtonBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "CommonDialogIds.h"
#include "DialogUnits.h"
#include "ReportCtrl.h"

CCheckListDialog::CCheckListDialog(unsigned templateId, QWidget* parent) : CDialogBase(templateId, parent)
{
    setSizeGripEnabled(true);
}

CCheckListDialog::~CCheckListDialog() = default;

// Call it once per dialog: a widget takes only one layout, and a second run would overwrite both
// members.
CReportCtrl* CCheckListDialog::BuildCheckList(const QString& description, const QString& frameTitle,
                                              int listId, const QList<SListButton>& buttons)
{
    auto* topFrame = new QGroupBox(this);
    topFrame->setObjectName(QString::number(IDC_FRAME_TOP));
    m_pDescription = new QLabel(description, topFrame);
    m_pDescription->setObjectName(QString::number(IDC_STATIC_DESCRIPTION));
    m_pDescription->setWordWrap(true);
    (new QVBoxLayout(topFrame))->addWidget(m_pDescription);

    m_pListFrame = new QGroupBox(frameTitle, this);
    m_pListFrame->setObjectName(QString::number(IDC_FRAME_LIST));
    auto* listButtons = new QHBoxLayout;
    listButtons->addStretch(1);
    for (const SListButton& b : buttons) {
        auto* button = new QPushButton(b.text, m_pListFrame);
        button->setObjectName(QString::number(b.id));
        // An auto-default button would take Return from OK while it has the focus.
        button->setAutoDefault(false);
        // A hidden button takes no room in the row but can still be found by its id.
        if (b.handler)
            connect(button, &QPushButton::clicked, this, b.handler);
        else
            button->hide();
        listButtons->addWidget(button);
    }
    auto* list = new CReportCtrl(m_pListFrame);
    list->setObjectName(QString::number(listId));

    auto* listLayout = new QVBoxLayout(m_pListFrame);
    listLayout->addLayout(listButtons);
    listLayout->addWidget(list, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(topFrame);
    layout->addWidget(m_pListFrame, 1);
    layout->addWidget(CreateButtonBox());
    // With characters averaging 6 pixels and lines of 16, this gives 355 by 428 pixels.
    resize(BvnDialogUnits(this, 237, 214));
    return list;
}
