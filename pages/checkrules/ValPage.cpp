/*
 * Gives the validation pages their common life: controls built once, the page placed over a
 * placeholder, shown or hidden, and changes passed to a sink. Create has to come first, since it
 * stores the sink and builds the controls; before it ReportChange does nothing. The load and save
 * methods here just return 1, so a page overrides those it needs.
 */
#include "ValPage.h"

#include <QApplication>
#include <QMainWindow>
#include <QPalette>

#include "ValidationUpdateInterface.h"

CValidationUpdateInterface::~CValidationUpdateInterface() = default;

CValPage::CValPage(unsigned templateId) : CWhiteSurface(this, true), m_nTemplateID(templateId)
{
    setObjectName(QString::number(templateId));
    setAutoFillBackground(true);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, Qt::white);
    setPalette(colours);
}

CValPage::~CValPage() = default;

int CValPage::Create(QWidget* parent, QWidget* placeholder, CValidationUpdateInterface* sink)
{
    m_pUpdateSink = sink;
    if (!parent)
        return 0;
    setParent(parent);
    if (!m_bCreated) {
        m_bCreated = true;
        // Called from here because a virtual call in the constructor would not reach the derived
        // page. A second Create reuses the controls.
        CreateControls();
        adjustSize();
    }
    if (placeholder) {
        // mapTo needs parent to be an ancestor of the placeholder.
        move(placeholder->mapTo(parent, QPoint(0, 0)));
        placeholder->hide();
    }
    show();
    HidePage();
    return 1;
}

void CValPage::CreateControls() {}

void CValPage::ShowPage()
{
    show();
}

void CValPage::HidePage()
{
    hide();
}

int CValPage::LoadForm(CFormData*)
{
    return 1;
}

int CValPage::LoadValidation(CValidation*)
{
    return 1;
}

int CValPage::LoadElement(CFormElement*)
{
    return 1;
}

int CValPage::SaveForm(CFormData*)
{
    return 1;
}

int CValPage::SaveValidation(CValidation*)
{
    return 1;
}

int CValPage::SaveElement(CFormElement*)
{
    return 1;
}

void CValPage::ReportChange()
{
    if (!m_bLoading && m_pUpdateSink)
        m_pUpdateSink->OnValidationUpdate();
}

void CValPage::FocusMainWindow()
{
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (qobject_cast<QMainWindow*>(window)) {
            window->setFocus();
            return;
        }
    }
}
