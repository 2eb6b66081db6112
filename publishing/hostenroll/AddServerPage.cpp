#include "AddServerPage.h"

#include <QLineEdit>

#include "PromptService.h"
#include "ServerProfile.h"
#include "StringTable.h"
#include "StringUtils.h"
#include "Utils.h"

CAddServerPage::CAddServerPage(unsigned templateId, CServerProfile* profile, unsigned titleId,
                               const QString& label, const QString& helpPage)
    : CGenericWizardPage(templateId), m_pProfile(profile), m_nTitleId(titleId), m_strLabel(label),
      m_strHelpPage(helpPage)
{
}

CAddServerPage::~CAddServerPage() = default;

QString CAddServerPage::GetTitle()
{
    return BvnLoadString(m_nTitleId);
}

void CAddServerPage::GrabFocus()
{
    for (QLineEdit* edit : findChildren<QLineEdit*>()) {
        if (edit->isVisibleTo(this) && edit->isEnabled() && !edit->isReadOnly()) {
            edit->setFocus(Qt::OtherFocusReason);
            return;
        }
    }
    CGenericWizardPage::GrabFocus();
}

QString CAddServerPage::ToCRLF(QString text)
{
    CStringUtils::ConvertToCRLF(text);
    return text;
}

int CAddServerPage::RefuseWith(const QString& text, QWidget* control)
{
    CUtils::ShowErrorBox(text);
    if (control)
        control->setFocus(Qt::OtherFocusReason);
    return 0;
}

void CAddServerPage::ShowTestWarning(const QString& warning)
{
    if (!warning.isEmpty())
        BvnMessageBox(warning, EMessageButtons::OK, EMessageIcon::Warning);
}

QString CAddServerPage::MakeSamplePageURL(const QString& pageName) const
{
    QString address = m_pProfile->GetWebAddress();
    while (address.endsWith(u'/') || address.endsWith(u'\\'))
        address.chop(1);
    return address + u'/' + pageName;
}

void CAddServerPage::RepaintWizard()
{
    if (QWidget* wizard = window())
        wizard->update();
}
