#include "ChoiceDialogs.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QVBoxLayout>

#include "SingleCheckBox.h"

CPropsDlgCheckbox::CPropsDlgCheckbox(IValidationErrorHandler* handler, QWidget* parent)
    : CInputFieldDlg(IDD, QStringLiteral("Checkbox Properties"), QStringLiteral("Close"),
                     QStringLiteral("propsdlg-chkbox-single.html"), QString(), handler, parent)
{
}

void CPropsDlgCheckbox::AddControls(QVBoxLayout* body)
{
    m_caption = AddEdit<QLineEdit>(body, IDC_CHOICE_CAPTION, QStringLiteral("Caption:"));
    m_value = AddEdit<QLineEdit>(
        body, IDC_INPUT_DEFAULT_VALUE, QStringLiteral("Value:"),
        QStringLiteral("This value will appear in the mail if this checkbox is selected by your visitor"));
    m_checked = AddCheckBox(body, IDC_CHOICE_CHECKED, QStringLiteral("&Checked by default"));
    connect(m_caption, &QLineEdit::textChanged, this, [this](const QString& caption) {
        CFormElement* element = GetFormElement();
        if (m_loading || !element)
            return;
        element->SetCaption(caption);
        Redraw();
    });
}

bool CPropsDlgCheckbox::Load(CFormElement* element)
{
    auto* box = dynamic_cast<CSingleCheckBox*>(element);
    if (!box)
        return false;
    QString value;
    int checked = 0;
    box->GetCheckBoxData(value, checked);
    m_loading = true;
    GetNameEdit()->setText(box->GetName());
    m_caption->setText(box->GetCaption());
    m_value->setText(value);
    m_checked->setChecked(checked != 0);
    m_loading = false;
    return true;
}

bool CPropsDlgCheckbox::Save(CFormElement* element, CVisualFormElement*)
{
    if (!UpdateName(GetNameEdit()))
        return false;
    auto* box = dynamic_cast<CSingleCheckBox*>(element);
    if (!box)
        return false;
    box->SetCaption(m_caption->text());
    box->SetCheckBoxData(m_value->text(), m_checked->isChecked() ? 1 : 0);
    return true;
}
