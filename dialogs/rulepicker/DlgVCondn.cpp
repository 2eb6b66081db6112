/*
 * Holds what the condition pages have in common: insertion into the host dialog, empty defaults
 * for SetElement and Reset, and the refusal of bad input.
 */
#include "DlgVCondn.h"

#include <QBoxLayout>

#include "Utils.h"

CDlgVCondn::CDlgVCondn(int templateId, QWidget* parent) : QWidget(parent), m_nTemplateID(templateId)
{
    setObjectName(QString::number(templateId));
}

CDlgVCondn::~CDlgVCondn() = default;

bool CDlgVCondn::Create(QWidget* dialog, QWidget* placeholder)
{
    QWidget* host = placeholder ? placeholder : dialog;
    if (!host)
        return false;
    setParent(host);
    CreateControls();
    hide();
    // The page goes in before the layout's last item: with three items it gets index 2. With an
    // empty layout the index is -1, which Qt takes as "append".
    if (auto* layout = qobject_cast<QBoxLayout*>(host->layout()))
        layout->insertWidget(layout->count() - 1, this, 0, Qt::AlignTop);
    return true;
}

void CDlgVCondn::SetElement(CFormElement*) {}

void CDlgVCondn::Reset() {}

void CDlgVCondn::Refuse(const QString& text, QWidget* control)
{
    CUtils::ShowErrorBox(text);
    if (control)
        control->setFocus();
}
