/*
 * Lets the user choose between one script and separate files, and between one template file and
 * several. OnInitDialog builds two radio groups and checks the buttons that match the options;
 * OnOK turns the checked ids back into options. In between, the method choice alone decides
 * whether the template group can be used.
 */
#include "OptsCodegen.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QRadioButton>
#include <QVBoxLayout>

#include "InstallSettings.h"
#include "deploydeskids.h"

namespace {
QRadioButton* AddRadio(QButtonGroup* group, QVBoxLayout* layout, int id, int choice, const QString& text)
{
    // The button starts without a parent. Adding it to the layout of a group box makes that box
    // its parent and owner, while the button group only tracks which one is checked.
    auto* radio = new QRadioButton(text);
    radio->setObjectName(QString::number(id));
    // The explicit choice number is what checkedId() returns later; without one, Qt would hand out
    // negative ids of its own.
    group->addButton(radio, choice);
    layout->addWidget(radio);
    return radio;
}
} // namespace

COptsCodegen::COptsCodegen(CCodeGenOptions* options)
    : CCodegenOptsPage(IDD, QStringLiteral("Code generation"), options)
{
}

COptsCodegen::~COptsCodegen() = default;

bool COptsCodegen::OnInitDialog()
{
    auto* methodGroup = new QGroupBox(QStringLiteral("Code generation method"), this);
    auto* methodLayout = new QVBoxLayout(methodGroup);
    m_pMethod = new QButtonGroup(this);
    AddRadio(
        m_pMethod, methodLayout, IDC_RADIO_SEPARATE_FILES, kMethodSeparateFiles,
        QStringLiteral("Separate files for different file types ( like Javascript files, style sheets && "
                       "form handler scripts)"));
    AddRadio(m_pMethod, methodLayout, IDC_RADIO_SINGLE_SCRIPT, kMethodSingleScript,
             QStringLiteral("Single (amalgamated) script that contains everything."));

    m_pTemplateGroup = new QGroupBox(QStringLiteral("Template files"), this);
    m_pTemplateGroup->setObjectName(QString::number(IDC_GROUP_TEMPLATES));
    auto* templateLayout = new QVBoxLayout(m_pTemplateGroup);
    m_pTemplates = new QButtonGroup(this);
    AddRadio(m_pTemplates, templateLayout, IDC_RADIO_SEPARATE_TEMPLATES, kTemplatesSeparate,
             QStringLiteral("Separate template files"));
    AddRadio(m_pTemplates, templateLayout, IDC_RADIO_SINGLE_TEMPLATE, kTemplatesSingle,
             QStringLiteral("Single template file "));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(methodGroup);
    layout->addWidget(m_pTemplateGroup);
    layout->addStretch(1);

    const int method =
        m_pOptions->GetScriptStyle() == eScriptSingleFile ? kMethodSingleScript : kMethodSeparateFiles;
    // button() finds a radio by its choice number and gives null for an unknown one, so both
    // radios of a group must be added before this.
    m_pMethod->button(method)->setChecked(true);
    m_pTemplates->button(m_pOptions->IsSeperateTemplateFiles() ? kTemplatesSeparate : kTemplatesSingle)
        ->setChecked(true);
    // idClicked comes from a user's click and not from setChecked, so the state at opening has to
    // be set by hand.
    EnableTemplateControls();
    connect(m_pMethod, &QButtonGroup::idClicked, this, [this] { EnableTemplateControls(); });
    return true;
}

void COptsCodegen::EnableTemplateControls()
{
    // The group and both of its buttons, as the buttons are the group's
    // children.
    m_pTemplateGroup->setEnabled(m_pMethod->checkedId() == kMethodSeparateFiles);
}

void COptsCodegen::OnOK()
{
    m_pOptions->SetScriptStyle(m_pMethod->checkedId() == kMethodSingleScript ? eScriptSingleFile
                                                                             : eScriptMultipleFiles);
    // The template choice is stored even while its group is disabled. With the single script and
    // "Separate template files" checked, the option stays true and shows again when the user
    // returns to separate files.
    m_pOptions->SetSeperateTemplFiles(m_pTemplates->checkedId() == kTemplatesSeparate);
}
