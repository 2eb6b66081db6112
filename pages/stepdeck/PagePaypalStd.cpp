/*
 * Shows the PayPal settings held by the form's server-side data and starts the dialogs that edit
 * them. The constructor fetches the settings object once, and every later read or write goes
 * through that pointer. After a dialog returns, the matching text is read from the settings again,
 * so the page keeps no copy of its own. The conditional switch is different: it lives in the check
 * box until Save writes it. The help link has no signal connection here; its click arrives as a
 * command in OnCommand.
 */
#include "PagePaypalStd.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "ButtonCaptionFit.h"
#include "Conditions.h"
#include "DlgConditionsPopup.h"
#include "FormData.h"
#include "Opener.h"
#include "PayPalSettings.h"
#include "PaypalStdFacade.h"
#include "QletButton.h"
#include "QletGroupBox.h"
#include "QletHyperLink.h"
#include "ServerSideData.h"
#include "XCheckBox.h"
#include "XEdit.h"

namespace {
constexpr int kIconSize = 16;
constexpr int kPaypalButtonHeight = 26;
} // namespace

// The two pointers are taken from formData in the order they are declared, because the settings
// are reached through the web services. They are not fetched again later, so both objects must
// outlive the page.
CPagePaypalStd::CPagePaypalStd(CFormData* formData)
    : CQuilletPage(IDD), m_pFormData(formData),
      m_pWebServices(formData->GetServerSideData()->GetIntegratedWebServices()),
      m_pPaypalStd(m_pWebServices->GetPaypalStd())
{
}

CPagePaypalStd::~CPagePaypalStd() = default;

bool CPagePaypalStd::OnInitDialog()
{
    auto* group = new CQletGroupBox(QString(), this);
    group->setObjectName(QString::number(IDC_GROUP_PAYPAL));
    auto* info =
        new QLabel(QStringLiteral("Paypal is one of the easiest way to accept payments. Press the "
                                  "'Configure paypal' button to configure paypal order processing for "
                                  "your form. "),
                   group);
    info->setObjectName(QString::number(IDC_STATIC_PAYPAL_INFO));
    info->setWordWrap(true);
    m_pSetup = new CQletButton(QStringLiteral("&Configure PayPal Std ..."), group);
    m_pSetup->setObjectName(QString::number(IDC_BUTTON_SETUP));
    m_pSetup->SetIconResource(kSetupIcon, kIconSize, kIconSize);
    m_pSetup->setFixedSize(BvnFitButtonCaption(m_pSetup, QSize(190, kPaypalButtonHeight)));
    m_pSummary = new CXMultiLineEdit(group);
    m_pSummary->setObjectName(QString::number(IDC_EDIT_SUMMARY));
    m_pSummary->setReadOnly(true);
    m_pSummary->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // The stretch of 1 gives the summary the height that the group gains, while the text and the
    // button above keep theirs.
    auto* inGroup = new QVBoxLayout(group);
    inGroup->addWidget(info);
    inGroup->addWidget(m_pSetup);
    inGroup->addWidget(m_pSummary, 1);

    m_pConditional = new CXCheckBox(QStringLiteral("Send to Paypal only on certain conditions"), this);
    m_pConditional->setObjectName(QString::number(IDC_CHECK_CONDITIONS));
    m_pConditions = new CXEdit(this);
    m_pConditions->setObjectName(QString::number(IDC_EDIT_CONDITIONS));
    m_pConditions->setReadOnly(true);
    m_pEditConditions = new CQletButton(QStringLiteral("Conditions ..."), this);
    m_pEditConditions->setObjectName(QString::number(IDC_BUTTON_CONDITIONS));
    m_pEditConditions->SetIconResource(kConditionsIcon, kIconSize, kIconSize);
    m_pEditConditions->setFixedSize(BvnFitButtonCaption(m_pEditConditions, QSize(120, kPaypalButtonHeight)));
    auto* conditionsRow = new QHBoxLayout;
    conditionsRow->addWidget(m_pConditions, 1);
    conditionsRow->addWidget(m_pEditConditions);

    // The link hands its click to the page, which opens the help page.
    m_pHowTo = new CQletHyperLink(QStringLiteral("How to setup Paypal"), this);
    m_pHowTo->setObjectName(QString::number(IDC_LINK_HOWTO_PAYPAL));
    COpener::HideWithoutHelpSite(m_pHowTo);
    m_pHowTo->SetURL(QString(), QString());
    m_pHowTo->SetBackgroundColor(0xFFFFFF);

    // The summary takes the room the page gains; the rest keeps its place.
    auto* page = new QVBoxLayout(this);
    page->addWidget(group, 1);
    page->addWidget(m_pConditional);
    page->addLayout(conditionsRow);
    page->addWidget(m_pHowTo, 0, Qt::AlignLeft);

    connect(m_pSetup, &QPushButton::clicked, this, &CPagePaypalStd::OnBnClickedButtonSetup);
    connect(m_pConditional, &QCheckBox::clicked, this, &CPagePaypalStd::OnBnClickedCheckConditions);
    connect(m_pEditConditions, &QPushButton::clicked, this, &CPagePaypalStd::OnBnClickedButtonConditions);
    // A new check box is unchecked, so this hides the conditions edit and its button until Load
    // brings in the stored switch.
    ShowConditions();
    return true;
}

// Refreshes the controls from the settings. Before the window exists there is nothing to fill and
// the call returns at once.
void CPagePaypalStd::Load(CAbstractDataStore*)
{
    if (!m_pSummary)
        return;
    m_pConditional->setChecked(m_pPaypalStd->IsConditional());
    UpdateSummary();
    UpdateConditionsSummary();
    // Setting the check box in code does not emit clicked, so the slot that shows or hides the
    // conditions row does not run by itself and must be called here.
    ShowConditions();
}

void CPagePaypalStd::Save(CAbstractDataStore* store)
{
    // Without a window the stored switch stays as it is, but the base class still gets its Save.
    if (m_pConditional)
        m_pPaypalStd->SetConditional(m_pConditional->isChecked());
    CQuilletPage::Save(store);
}

int CPagePaypalStd::IsPageEnabled()
{
    // Both tests must hold: PayPal may be switched on in the web services and the page still stays
    // disabled if the form needs no server-side processing.
    return m_pFormData->NeedServerSideProcessing() && m_pWebServices->IsPayPalStdEnabled() ? 1 : 0;
}

QString CPagePaypalStd::GetLabel()
{
    return QStringLiteral("Paypal Setup");
}

QString CPagePaypalStd::GetTitle()
{
    return QStringLiteral("Setup Paypal Payment Processing");
}

unsigned CPagePaypalStd::GetIconBitmapID()
{
    return 2316;
}

QString CPagePaypalStd::GetHelpFileName()
{
    return QStringLiteral("paypal-page.html");
}

int CPagePaypalStd::IsControlHavingCustomCtlColor(unsigned id)
{
    // The link is the one control that reports a colour of its own, matching the background colour
    // set for it in OnInitDialog.
    return id == IDC_LINK_HOWTO_PAYPAL ? 1 : 0;
}

void CPagePaypalStd::UpdateSummary()
{
    if (m_pSummary)
        m_pSummary->SetMultiLineText(m_pPaypalStd->GetSummary());
}

void CPagePaypalStd::UpdateConditionsSummary()
{
    // The conditions are turned into text with the form's locale settings. The edit is read-only,
    // so this text is for display and is never parsed back.
    if (m_pConditions)
        m_pConditions->setText(m_pPaypalStd->GetConditions()->ToString(m_pFormData->GetLocaleInfoW()));
}

void CPagePaypalStd::ShowConditions()
{
    if (!m_pConditional)
        return;
    // Only the visibility follows the check box. Clearing it leaves the stored conditions and
    // their text alone, so checking it again brings the same conditions back.
    const bool shown = m_pConditional->isChecked();
    m_pConditions->setVisible(shown);
    m_pEditConditions->setVisible(shown);
}

void CPagePaypalStd::OnBnClickedButtonSetup()
{
    // The wizard gets the settings object itself, not a copy made here, so the summary has to be
    // read again once it returns.
    CPaypalStdFacade().ShowPayPalStdWizard(m_pFormData, m_pPaypalStd);
    UpdateSummary();
}

void CPagePaypalStd::OnBnClickedButtonConditions()
{
    CDlgConditionsPopup popup(m_pPaypalStd->GetConditions(), m_pFormData, nullptr);
    // The result of the dialog is not looked at: the text is rebuilt from the stored conditions
    // either way, which costs nothing when they are unchanged.
    popup.DoModal();
    UpdateConditionsSummary();
}

void CPagePaypalStd::OnStnClickedLinkHowtoPaypal()
{
    COpener::ShowHelpPage(QString::fromLatin1(kHowToHelpPage));
}

bool CPagePaypalStd::OnCommand(int commandId)
{
    // False tells the caller that the command was not handled here. Only the link's id is taken;
    // the buttons and the check box reach their slots through the connections made in
    // OnInitDialog.
    if (commandId != IDC_LINK_HOWTO_PAYPAL)
        return false;
    OnStnClickedLinkHowtoPaypal();
    return true;
}
