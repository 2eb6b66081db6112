/*
 * Runs one set of controls in two modes, chosen by whether a visual element was given. As a
 * property box, SetValues loads the element and OnHiding saves it. As a modal dialog, setVisible
 * builds the controls, copies the element and loads it; then OnOK saves or reject restores the
 * copy. Derived dialogs supply InitFormElement and Save, and add their controls to the body layout
 * that OnInitDialog makes.
 */
#include "SharedElementDlg.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QVBoxLayout>

#include "DiagramEntity.h"
#include "FormElement.h"
#include "PromptService.h"
#include "VisualElementInterfaces.h"

CSharedElementDlg::CSharedElementDlg(int templateId, IVisualElementInterface* visual, QWidget* parent)
    : CDiagramPropertyDlg(templateId, parent), m_visual(visual)
{
}

CSharedElementDlg::~CSharedElementDlg() = default;

void CSharedElementDlg::InitFormElement(CFormElement*) {}

bool CSharedElementDlg::Save(CFormElement*)
{
    return true;
}

QString CSharedElementDlg::GetHelpFileName()
{
    return QString();
}

void CSharedElementDlg::OnInitDialog()
{
    auto* layout = new QVBoxLayout(this);
    m_body = new QVBoxLayout;
    layout->addLayout(m_body, 1);
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    m_ok = new QPushButton(QStringLiteral("OK"), this);
    m_ok->setObjectName(QString::number(IDOK));
    m_ok->setDefault(true);
    m_cancel = new QPushButton(QStringLiteral("Cancel"), this);
    m_cancel->setObjectName(QString::number(IDCANCEL));
    row->addWidget(m_ok);
    row->addWidget(m_cancel);
    layout->addLayout(row);
    connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    // Read only while the controls are built, so the style must be set before the first show.
    // Cancel is hidden, not deleted, which keeps GetCancelButton valid.
    if (m_closeOnly) {
        // OK takes Cancel's place at the right end of the row.
        m_ok->setText(QStringLiteral("Close"));
        m_cancel->hide();
        setWindowFlags((windowFlags() & ~(Qt::WindowCloseButtonHint | Qt::WindowSystemMenuHint)) |
                       Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    }
}

void CSharedElementDlg::setVisible(bool visible)
{
    if (visible && !isVisible() && !m_visual) {
        // The modal dialog: built at its first show, loaded at every opening.
        if (!IsCreated()) {
            // QDialog::exec sets this attribute before showing the dialog, so it is carried across
            // Create to keep the dialog modal.
            const bool modal = testAttribute(Qt::WA_ShowModal);
            Create(GetTemplateId(), nullptr, parentWidget());
            setAttribute(Qt::WA_ShowModal, modal);
        }
        if (m_modalElement) {
            // The copy comes before the controls are filled, so a change handler that fires during
            // filling cannot alter what Cancel restores.
            m_copy.reset(m_modalElement->Clone());
            InitFormElement(m_modalElement);
        }
    }
    CDiagramPropertyDlg::setVisible(visible);
}

void CSharedElementDlg::SetValues()
{
    if (!IsCreated() || !m_visual)
        return;
    InitFormElement(m_visual->GetFormElement());
    m_visual->BeforeShowingProps(this);
    // Lets OnHiding save only after a load. Otherwise controls that were never filled would
    // overwrite the element.
    m_valuesLoaded = true;
}

void CSharedElementDlg::OnHiding()
{
    if (m_visual && m_valuesLoaded) {
        Save(m_visual->GetFormElement());
        m_visual->CommitProps(this);
        m_valuesLoaded = false;
    }
    CDiagramPropertyDlg::OnHiding();
}

bool CSharedElementDlg::Validate()
{
    return true;
}

void CSharedElementDlg::OnOK()
{
    // A refused value leaves the dialog open and the copy in place, so Cancel can still undo the
    // edits.
    if (!m_visual && m_modalElement && !Save(m_modalElement))
        return;
    m_copy.reset();
    CDiagramPropertyDlg::OnOK();
}

void CSharedElementDlg::reject()
{
    // A property box keeps what was typed, closed as the canvas closes it.
    if (CDiagramEntity* entity = m_visual ? GetEntity() : nullptr) {
        entity->HidePropertiesBox(GetOwner());
        return;
    }
    // Restores into the same object, so pointers the document holds to the element stay valid.
    if (m_modalElement && m_copy)
        m_copy->CopyTo(m_modalElement);
    m_copy.reset();
    CDiagramPropertyDlg::reject();
}

void CSharedElementDlg::OnPropertyChange()
{
    if (m_visual)
        m_visual->OnPropertyChange();
}

void CSharedElementDlg::UpdateCanvas()
{
    OnPropertyChange();
    Redraw();
}

void CSharedElementDlg::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_F1 && OpenHelpOnF1(event, GetHelpFileName()))
        return;
    CDiagramPropertyDlg::keyPressEvent(event);
}
