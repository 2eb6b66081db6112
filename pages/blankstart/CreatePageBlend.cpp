/*
 * Builds the tab for the common page template and the form's page, and maps its check box and two
 * radios to the document's output configuration. A click goes through
 * StoreAndTriggerSequenceChange, which runs DoStore for the whole tab and then tells the owner
 * page. DoLoad sets the same controls from the configuration without causing a store. The
 * form-page group is built and mapped like the rest although it is hidden, so its value goes
 * through load and store as well.
 */
#include "CreatePageBlend.h"

#include <QRadioButton>
#include <QVBoxLayout>

#include "FormData.h"
#include "OutputConfig.h"
#include "QletGroupBox.h"
#include "QletHyperLink.h"
#include "XCheckBox.h"
#include "blankstartids.h"

CCreatePageBlend::CCreatePageBlend(CFormData* formData, CQuilletPage* owner)
    : CCreatePageTab(IDD, QStringLiteral("  'Blending' with website    "), formData, owner), m_formPage(this)
{
}

CCreatePageBlend::~CCreatePageBlend() = default;

bool CCreatePageBlend::OnInitDialog()
{
    auto* pageTemplate = new CQletGroupBox(QStringLiteral("Common page template"), this);
    pageTemplate->setObjectName(QString::number(IDC_GROUP_SECOND));
    m_pPageTemplate =
        new CXCheckBox(QStringLiteral("Use a common page template for all generated pages"), pageTemplate);
    m_pPageTemplate->setObjectName(QString::number(IDC_CHECK_PAGE_TEMPLATE));
    auto* inTemplate = new QVBoxLayout(pageTemplate);
    inTemplate->addWidget(m_pPageTemplate);
    inTemplate->addWidget(AddHelpLink(IDC_LINK_BLENDING, QStringLiteral("more info ..."),
                                      QStringLiteral("gen-form-properties.html#blending"), pageTemplate),
                          0, Qt::AlignRight);
    // clicked comes from the user's clicks and not from setChecked, so DoLoad can set the box
    // without storing or signalling a changed step sequence. The radios below rely on the same.
    connect(m_pPageTemplate, &QCheckBox::clicked, this, &CCreatePageBlend::StoreAndTriggerSequenceChange);

    auto* formPage = new CQletGroupBox(QStringLiteral("Form Page"), this);
    formPage->setObjectName(QString::number(IDC_GROUP_THIRD));
    auto* inFormPage = new QVBoxLayout(formPage);
    // The order of this list gives the radios their index in m_formPage: 0 for a new page, 1 for
    // an existing one. DoLoad and DoStore count on it.
    for (const auto& [id, text] :
         {std::pair{IDC_RADIO_NEW_PAGE, "Create a new page and put the form in the new page"},
          std::pair{IDC_RADIO_EXISTING_PAGE, "Insert the form in an existing page"}}) {
        auto* radio = new QRadioButton(QString::fromLatin1(text), formPage);
        radio->setObjectName(QString::number(id));
        m_formPage.Add(radio);
        inFormPage->addWidget(radio);
        connect(radio, &QRadioButton::clicked, this, &CCreatePageBlend::StoreAndTriggerSequenceChange);
    }
    // The empty help page leaves this link out of the table of help pages, so OnLinkCommand
    // returns false for its id.
    inFormPage->addWidget(
        AddHelpLink(IDC_LINK_FORM_PAGE, QStringLiteral("more info ..."), QString(), formPage), 0,
        Qt::AlignRight);
    // The choice of the form's page is not offered.
    formPage->hide();

    auto* page = new QVBoxLayout(this);
    page->addWidget(pageTemplate);
    page->addWidget(formPage);
    page->addStretch(1);
    return true;
}

int CCreatePageBlend::IsControlHavingCustomCtlColor(unsigned id)
{
    return id == IDC_LINK_BLENDING || id == IDC_LINK_FORM_PAGE ? 1 : 0;
}

void CCreatePageBlend::DoLoad()
{
    const COutputConfig* output = m_pFormData->GetOutputConfig();
    m_pPageTemplate->setChecked(output->IsPageTemplateRequired() != 0);
    // Any method other than eCreateNewPage checks the second radio.
    m_formPage.Set(output->GetFormPageGenerationMethod() == COutputConfig::eCreateNewPage ? 0 : 1);
}

void CCreatePageBlend::DoStore()
{
    COutputConfig* output = m_pFormData->GetOutputConfig();
    output->SetPageTemplateRequired(m_pPageTemplate->isChecked() ? 1 : 0);
    // The hidden radios are stored with every click on the template box. They hold what the last
    // load put there, so eCreateNewPage loads as index 0 and is stored as eCreateNewPage again.
    // Any index but 0 stores eInsertInExistingPage.
    output->SetFormPageGenerationMethod(m_formPage.Get() == 0 ? COutputConfig::eCreateNewPage
                                                              : COutputConfig::eInsertInExistingPage);
}
