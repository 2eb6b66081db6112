/*
 * Explains the form's two parts and asks for the website it will be installed on. OnInitDialog
 * fills an editable combo box with the names of the known website profiles, Load puts the record's
 * website in it, and Save hands the text to SelectWebsite on the wizard data. On a reinstall the
 * page is left out.
 */
#include "PageTTCGeneral.h"

#include <QLabel>
#include <QVBoxLayout>

#include "InstallRecord.h"
#include "InstallWizData.h"
#include "QletHyperLink.h"
#include "Utils.h"
#include "WebsiteProfile.h"
#include "XComboBox.h"
#include "deploydeskids.h"

CPageTTCGeneral::CPageTTCGeneral(CInstallWizData* data)
    : CInstallWizPage(IDD, data, QStringLiteral("General"))
{
}

CPageTTCGeneral::~CPageTTCGeneral() = default;

bool CPageTTCGeneral::OnInitDialog()
{
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("The form has two parts:"), this));
    layout->addWidget(new QLabel(QStringLiteral("1. The form that you place in your web pages"), this));
    layout->addWidget(new QLabel(
        QStringLiteral("2. the form processing script that processes the data submitted  \nin the form"),
        this));
    auto* plan =
        new QLabel(QStringLiteral("First, we will upload the form processor script. Then you can copy and "
                                  "paste the  form code to your web pages"),
                   this);
    plan->setWordWrap(true);
    layout->addWidget(plan);
    layout->addWidget(CreateHelpLink(IDC_LINK_WHY_UPLOAD, QStringLiteral("Why upload to server?"),
                                     QStringLiteral("why_do_i_need_to_upload_form_t_2_2.html")),
                      0, Qt::AlignLeft);
    layout->addSpacing(12);
    layout->addWidget(
        new QLabel(QStringLiteral("The name of the website where you intend to install this form:"), this));
    m_pWebsite = new CComboCompletion(this);
    m_pWebsite->setObjectName(QString::number(IDC_COMBO_WEBSITE));
    m_pWebsite->setEditable(true);
    // Enter in an editable combo box would otherwise add the typed text to the list, which is
    // meant to hold the profiles' names.
    m_pWebsite->setInsertPolicy(QComboBox::NoInsert);
    layout->addWidget(m_pWebsite);
    layout->addWidget(new QLabel(QStringLiteral("Example: www.mywebsite.com"), this));
    layout->addStretch(1);

    m_pWebsite->clear();
    CWebsiteProfileArray* websites = GetData()->GetWebsiteProfiles();
    for (int i = 0; i < websites->GetSize(); ++i)
        m_pWebsite->addItem(websites->GetAt(i)->GetName());
    m_pWebsite->setFocus();
    return true;
}

void CPageTTCGeneral::Load(CAbstractDataStore* store)
{
    CInstallWizPage::Load(store);
    // Changes only the text, so a website without a profile is shown too, and the list stays as it
    // was.
    m_pWebsite->setEditText(GetData()->GetInstallRecord()->GetWebsiteName());
}

// The direction is not looked at: a blank name, or one of spaces only, is refused whichever way
// the user leaves.
int CPageTTCGeneral::Validate(int)
{
    if (m_pWebsite->currentText().trimmed().isEmpty()) {
        CUtils::ShowErrorBox(QStringLiteral("Please fill-in the website name"));
        m_pWebsite->setFocus();
        return 0;
    }
    return 1;
}

void CPageTTCGeneral::Save(CAbstractDataStore*)
{
    // currentText gives a picked name and a typed one alike, so SelectWebsite may get a name that
    // has no profile in the list.
    GetData()->SelectWebsite(m_pWebsite->currentText());
}

int CPageTTCGeneral::IsPageEnabled()
{
    return GetData()->IsReinstall() ? 0 : 1;
}
