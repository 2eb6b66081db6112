/*
 * Builds the property dialog of a form page, along with two helpers that make the place for a
 * condition pane and the Close button. SetValues copies the page into the controls and keeps a
 * clone of it; OnHiding writes the controls back and records a change if the page now differs from
 * the clone. That clone also marks that loaded values are still to be stored. OnOK validates,
 * stores, tells the owner and then closes.
 */
#include "PropsDlgFormPage.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "DlgConditions.h"
#include "FormPages.h"
#include "PageDialogIds.h"
#include "PromptService.h"
#include "PropsDlgParts.h"
#include "VisualPage.h"

QWidget* BvnMakeConditionsPanePlace(QWidget* parent, CDlgConditions* pane)
{
    auto* place = new QWidget(parent);
    place->setObjectName(QString::number(IDC_CONDITIONS_PANE_PLACE));
    auto* layout = new QVBoxLayout(place);
    layout->setContentsMargins(0, 0, 0, 0);
    // Create comes first, as the minimum size of the place is taken from the pane's size.
    pane->Create(place);
    place->setMinimumSize(pane->size());
    layout->addWidget(pane);
    pane->show();
    return place;
}

QPushButton* BvnAddPropsCloseButton(QDialog* dialog, QVBoxLayout* layout)
{
    auto* close = new QPushButton(QStringLiteral("Close"), dialog);
    close->setObjectName(QString::number(IDOK));
    close->setDefault(true);
    // accept() is virtual, so a click runs the dialog's own override where it has one.
    QObject::connect(close, &QPushButton::clicked, dialog, &QDialog::accept);
    layout->addWidget(close, 0, Qt::AlignLeft);
    return close;
}

// The page must not be null, as its conditions are read right here; visualPage may be, and then no
// change is recorded.
CPropsDlgFormPage::CPropsDlgFormPage(CFormData* document, CFormPage* page, CVisualPage* visualPage,
                                     QWidget* parent)
    : CDiagramPropertyDlg(IDD_PROPS_FORM_PAGE, parent), m_page(page), m_visualPage(visualPage),
      m_pane(std::make_unique<CDlgConditions>(page->GetConditions(), document, nullptr))
{
    setWindowTitle(QStringLiteral("Page Properties"));
}

// The members go before the QWidget base deletes its children, so the pane is destroyed by its
// smart pointer and has left its parent by then.
CPropsDlgFormPage::~CPropsDlgFormPage() = default;

void CPropsDlgFormPage::OnInitDialog()
{
    auto* outer = m_outerGroup = new QGroupBox(this);
    outer->setObjectName(QString::number(IDC_PAGE_OUTER_GROUP));

    m_title = new QLineEdit(outer);
    m_title->setObjectName(QString::number(IDC_PAGE_TITLE));
    auto* titleLabel = new QLabel(QStringLiteral("&Page Title: "), outer);
    titleLabel->setBuddy(m_title);
    auto* titleRow = new QHBoxLayout;
    titleRow->addWidget(titleLabel);
    titleRow->addWidget(m_title, 1);

    m_showOnCondition =
        new QCheckBox(QStringLiteral("&Display the page only if a set of conditions are met"), outer);
    m_showOnCondition->setObjectName(QString::number(IDC_PAGE_SHOW_ON_CONDITION));
    // clicked comes from the user only, not from setChecked, which is why SetValues calls
    // UpdateLayout itself.
    connect(m_showOnCondition, &QCheckBox::clicked, this, [this] { UpdateLayout(); });

    m_conditionsGroup = new QGroupBox(QStringLiteral("Conditions"), outer);
    m_conditionsGroup->setObjectName(QString::number(IDC_PAGE_CONDITIONS_GROUP));
    auto* conditionsLayout = new QVBoxLayout(m_conditionsGroup);
    conditionsLayout->addWidget(BvnMakeConditionsPanePlace(m_conditionsGroup, m_pane.get()));

    auto* outerLayout = new QVBoxLayout(outer);
    outerLayout->addLayout(titleRow);
    outerLayout->addWidget(m_showOnCondition);
    outerLayout->addWidget(m_conditionsGroup);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(outer);
    BvnAddPropsCloseButton(this, layout);
    // The dialog takes the size of what is shown: it grows and shrinks with
    // the conditions.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    // Only the height follows the check box: the width is the one with the
    // conditions shown.
    outer->setMinimumWidth(outer->sizeHint().width());
}

void CPropsDlgFormPage::SetValues()
{
    // Cloned before anything is edited, as the state that OnHiding compares with.
    m_before.reset(m_page->Clone());
    m_title->setText(m_page->GetPageTitle());
    m_pane->Load();
    m_showOnCondition->setChecked(m_page->IsShowOnCondition());
    UpdateLayout();
}

void CPropsDlgFormPage::UpdateLayout()
{
    m_conditionsGroup->setVisible(m_showOnCondition->isChecked());
    // At once, not at the next turn of the event loop: the outer box first,
    // then the dialog around it.
    m_outerGroup->layout()->activate();
    layout()->activate();
}

void CPropsDlgFormPage::OnHiding()
{
    // OnHiding can run again after OnOK has called it; without the clone there is nothing left to
    // store.
    if (!m_before)
        return;
    m_page->SetShowOnCondition(m_showOnCondition->isChecked());
    // The conditions are saved even when the check box is off and their group is hidden.
    m_pane->Save();
    m_page->SetPageTitle(m_title->text());
    // Compare returns true for equal pages, so closing without an edit records nothing. The clone
    // is only lent to the call and is deleted right after it.
    if (!m_before->Compare(m_page) && m_visualPage)
        m_visualPage->RecordPagePropertiesChange(m_before.get(), m_page);
    m_before.reset();
    CDiagramPropertyDlg::OnHiding();
}

void CPropsDlgFormPage::OnOK()
{
    // A refusal leaves the dialog open and the page unchanged by this call.
    if (!Validate())
        return;
    // Stored before the owner is told, so that it finds the new values in the page.
    OnHiding();
    if (GetOwner())
        GetOwner()->OnPropertiesBoxClosed(m_visualPage);
    // Names QDialog's own accept(), so that no override is entered from here.
    QDialog::accept();
}
