/*
 * Turns one yes-or-no option, whether the Pear modules go into the main script, into a pair of
 * radio buttons and back. The button group's choice numbers carry the answer between OnInitDialog
 * and OnOK.
 */
#include "OptsLibsPage.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QRadioButton>
#include <QVBoxLayout>

#include "InstallSettings.h"
#include "deploydeskids.h"

COptsLibsPage::COptsLibsPage(CCodeGenOptions* options)
    : CCodegenOptsPage(IDD, QStringLiteral("Libraries && Modules"), options)
{
}

COptsLibsPage::~COptsLibsPage() = default;

bool COptsLibsPage::OnInitDialog()
{
    auto* group = new QGroupBox(QStringLiteral("Pear library"), this);
    auto* groupLayout = new QVBoxLayout(group);
    m_pPear = new QButtonGroup(this);
    // Each row keeps two numbers apart: id names the widget, and choice is the group's number for
    // it, which OnOK compares.
    const struct
    {
        int id;
        int choice;
        const char* text;
    } choices[] = {
        {IDC_RADIO_INTEGRATE_PEAR, kIntegratePear, "Integrate required Pear modules to the main script"},
        {IDC_RADIO_NO_PEAR, kNoPear,
         "Do not integrate Pear ( you already have Pear installed  on the web server ) "},
    };
    for (const auto& choice : choices) {
        auto* radio = new QRadioButton(QString::fromLatin1(choice.text), group);
        radio->setObjectName(QString::number(choice.id));
        m_pPear->addButton(radio, choice.choice);
        groupLayout->addWidget(radio);
    }
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(group);
    layout->addStretch(1);

    // One of the two is always checked at opening: an option of false gives kNoPear, 1, and so the
    // second button.
    m_pPear->button(m_pOptions->IsIntegrateWithPear() ? kIntegratePear : kNoPear)->setChecked(true);
    return true;
}

void COptsLibsPage::OnOK()
{
    // Any checked id other than kIntegratePear, 0, stores false.
    m_pOptions->SetIntegrateWithPear(m_pPear->checkedId() == kIntegratePear);
}
