/*
 * Edits one recipient in a dialog that writes nothing back until OK passes its check. OnInitDialog
 * builds the controls, fills them from the recipient and lays a condition list and a placeholder
 * over the same grid cell, where the check box decides which one is visible. accept refuses a
 * conditional recipient without conditions; otherwise it stores the fields and copies the edited
 * conditions into the recipient.
 */
#include "DlgRecipient.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "Conditions.h"
#include "DlgConditions.h"
#include "EmailSettings.h"
#include "PromptService.h"
#include "QletGroupBox.h"
#include "XCheckBox.h"
#include "XEdit.h"

// The recipient must not be null, since its conditions are cloned in the initializer list. It must
// also outlive the dialog, which writes to it on OK.
CDlgRecipient::CDlgRecipient(CSimpleEmailAddress* recipient, CFormData* formData, QWidget* parent)
    : CDialogBase(IDD, parent), m_pRecipient(recipient), m_pFormData(formData),
      m_pConditions(recipient->GetConditions()->Clone())
{
    setWindowTitle(QStringLiteral("Edit Recipient"));
}

// Defined here, where Conditions.h is included, because the unique_ptr needs the complete
// CConditions to delete it; the header only declares that class.
CDlgRecipient::~CDlgRecipient() = default;

bool CDlgRecipient::OnInitDialog()
{
    auto* group = new CQletGroupBox(QString(), this);
    group->setObjectName(QString::number(IDC_GROUP_RECIPIENT));
    m_pName = new CXEdit(group);
    m_pName->setObjectName(QString::number(IDC_EDIT_NAME));
    m_pEmail = new CXEdit(group);
    m_pEmail->setObjectName(QString::number(IDC_EDIT_EMAIL));
    m_pConditional = new CXCheckBox(QStringLiteral("Send only on certain conditions"), group);
    m_pConditional->setObjectName(QString::number(IDC_CHECK_CONDITIONAL));
    m_pPlaceholder = new QLabel(QStringLiteral("Conditions"), group);
    m_pPlaceholder->setObjectName(QString::number(IDC_STATIC_CONDITIONS));
    m_pPlaceholder->setEnabled(false);
    m_pPlaceholder->setAlignment(Qt::AlignCenter);
    m_pPlaceholder->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    m_pPlaceholder->setMinimumSize(380, 160);

    auto* grid = new QGridLayout(group);
    grid->addWidget(new QLabel(QStringLiteral("Name:"), group), 0, 0);
    grid->addWidget(m_pName, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("Email:"), group), 1, 0);
    grid->addWidget(m_pEmail, 1, 1);
    grid->addWidget(m_pConditional, 2, 0, 1, 2);
    grid->addWidget(m_pPlaceholder, 3, 0, 1, 2, Qt::AlignLeft | Qt::AlignTop);
    grid->setRowStretch(3, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(group, 1);
    layout->addWidget(BvnCreateOkCancelButtons(this));

    // The list keeps its own size at the placeholder's top-left corner; the
    // placeholder keeps its room while the list is shown.
    m_pConditionList = new CDlgConditions(m_pConditions.get(), m_pFormData, nullptr, this);
    m_pConditionList->Create(group);
    m_pConditionList->setObjectName(QString::number(CDlgConditions::IDD));
    // The size is fixed before Load fills the list, so the number of conditions does not change
    // the layout.
    m_pConditionList->adjustSize();
    m_pConditionList->setFixedSize(m_pConditionList->size());
    // expandedTo takes the larger value of each dimension: a list of 420 by 140 turns the minimum
    // of 380 by 160 into 420 by 160.
    m_pPlaceholder->setMinimumSize(m_pPlaceholder->minimumSize().expandedTo(m_pConditionList->size()));
    QSizePolicy keepRoom = m_pPlaceholder->sizePolicy();
    keepRoom.setRetainSizeWhenHidden(true);
    m_pPlaceholder->setSizePolicy(keepRoom);
    grid->addWidget(m_pConditionList, 3, 0, 1, 2, Qt::AlignLeft | Qt::AlignTop);

    m_pName->setText(m_pRecipient->GetName());
    m_pEmail->setText(m_pRecipient->GetEmail());
    m_pConditional->setChecked(m_pRecipient->IsConditional());
    m_pConditionList->Load();
    // clicked is emitted for the user's clicks but not for setChecked, so the first state needs
    // the direct call that follows.
    connect(m_pConditional, &QCheckBox::clicked, this, &CDlgRecipient::UpdateConditionList);
    UpdateConditionList();
    return true;
}

void CDlgRecipient::UpdateConditionList()
{
    const bool conditional = m_pConditional->isChecked();
    m_pConditionList->setVisible(conditional);
    m_pPlaceholder->setVisible(!conditional);
}

void CDlgRecipient::accept()
{
    const bool conditional = m_pConditional->isChecked();
    // An empty list is accepted while the box is unticked. On refusal the base accept is not
    // reached, so the dialog stays open with its edits and the recipient is untouched.
    if (conditional && m_pConditions->GetCount() == 0) {
        BvnMessageBox(
            QStringLiteral("You have not selected any conditions! \nTo select conditions, press the "
                           "'Add New' button."),
            EMessageButtons::OK, EMessageIcon::Error, 0, this);
        return;
    }
    // Save has to come before CopyTo, which passes on whatever the copy holds at that moment.
    m_pConditionList->Save();
    m_pRecipient->SetName(m_pName->text());
    m_pRecipient->SetEmail(m_pEmail->text());
    m_pRecipient->SetConditional(conditional);
    // Copied even when the box is unticked, so conditions already entered stay with the recipient
    // for when it is ticked again.
    m_pConditions->CopyTo(m_pRecipient->GetConditions());
    CDialogBase::accept();
}
