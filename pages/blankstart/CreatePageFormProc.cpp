/*
 * Builds the tab that decides whether the form is client-side only, which action URL it has then,
 * and whether it is sent by Get or Post. The check box leads: ShowActionURL shows or hides the
 * address after it, and DoStore drops the address when it is unticked. A click on the box is
 * stored at once and reported to the owner page. The address and the method have no handler of
 * their own and reach the document with the next Store, from such a click, a change of tab or a
 * save of the page.
 */
#include "CreatePageFormProc.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

#include "FormData.h"
#include "QletGroupBox.h"
#include "QletHyperLink.h"
#include "XCheckBox.h"
#include "XEdit.h"
#include "blankstartids.h"

namespace {
constexpr int kActionURLWidth = 400;
// These are positions in m_methods, so they have to follow the order in which OnInitDialog adds
// the radios: Get first, then Post.
constexpr int kMethodGet = 0;
constexpr int kMethodPost = 1;
} // namespace

CCreatePageFormProc::CCreatePageFormProc(CFormData* formData, CQuilletPage* owner)
    : CCreatePageTab(IDD, QStringLiteral("  Form Processing    "), formData, owner), m_methods(this)
{
}

CCreatePageFormProc::~CCreatePageFormProc() = default;

bool CCreatePageFormProc::OnInitDialog()
{
    auto* processing = new CQletGroupBox(QString(), this);
    processing->setObjectName(QString::number(IDC_GROUP_SECOND));
    m_pClientSideOnly = new CXCheckBox(QStringLiteral("Create only the client-side of the form"), processing);
    m_pClientSideOnly->setObjectName(QString::number(IDC_CHECK_CLIENT_SIDE_ONLY));
    m_pActionURLLabel = new QLabel(QStringLiteral("URL of the 'action' script (can be blank):"), processing);
    m_pActionURLLabel->setObjectName(QString::number(IDC_STATIC_ACTION_URL));
    m_pActionURL = new CXEdit(processing);
    m_pActionURL->setObjectName(QString::number(IDC_EDIT_ACTION_URL));
    m_pActionURL->setFixedWidth(kActionURLWidth);
    m_pActionURLLabel->setBuddy(m_pActionURL);
    auto* inProcessing = new QVBoxLayout(processing);
    inProcessing->addWidget(m_pClientSideOnly);
    inProcessing->addWidget(m_pActionURLLabel);
    inProcessing->addWidget(m_pActionURL);

    auto* method = new CQletGroupBox(QString(), this);
    method->setObjectName(QString::number(IDC_GROUP_THIRD));
    auto* inMethod = new QHBoxLayout(method);
    for (const auto& [id, text] :
         {std::pair{IDC_RADIO_METHOD_GET, "Get"}, std::pair{IDC_RADIO_METHOD_POST, "Post"}}) {
        auto* radio = new QRadioButton(QString::fromLatin1(text), method);
        radio->setObjectName(QString::number(id));
        m_methods.Add(radio);
        inMethod->addWidget(radio);
    }
    inMethod->addStretch(1);

    auto* page = new QVBoxLayout(this);
    page->addWidget(processing);
    page->addWidget(method);
    page->addWidget(AddHelpLink(IDC_LINK_MORE_INFO, QStringLiteral("more info ..."),
                                QStringLiteral("gen-form-properties.html#FormProc"), this),
                    0, Qt::AlignRight);
    page->addStretch(1);

    connect(m_pClientSideOnly, &QCheckBox::clicked, this, &CCreatePageFormProc::OnClientSideOnly);
    // Brings the label and the edit in line with the box before any load has run.
    ShowActionURL();
    return true;
}

int CCreatePageFormProc::IsControlHavingCustomCtlColor(unsigned id)
{
    return id == IDC_LINK_MORE_INFO ? 1 : 0;
}

void CCreatePageFormProc::DoLoad()
{
    // The box says the opposite of the document's flag: a form that needs server-side processing
    // loads with the box unticked and an empty address, even if the document holds one.
    const bool clientSideOnly = !m_pFormData->NeedServerSideProcessing();
    m_pClientSideOnly->setChecked(clientSideOnly);
    m_pActionURL->setText(clientSideOnly ? m_pFormData->GetActionURL() : QString());
    m_methods.Set(m_pFormData->IsFormMethodPost() ? kMethodPost : kMethodGet);
    // setChecked emits no clicked, so OnClientSideOnly does not run here and the address has to be
    // shown or hidden by hand.
    ShowActionURL();
}

void CCreatePageFormProc::DoStore()
{
    const bool clientSideOnly = m_pClientSideOnly->isChecked();
    m_pFormData->SetSeverSideProcessingReqd(clientSideOnly ? 0 : 1);
    // The address belongs to client-side forms only, also when one was typed
    // before the box was unticked.
    m_pFormData->SetActionURL(clientSideOnly ? m_pActionURL->text() : QString());
    // Any index other than kMethodPost, also that of no checked radio, stores 0 for Get.
    m_pFormData->SetFormMethod(m_methods.Get() == kMethodPost ? 1 : 0);
}

void CCreatePageFormProc::OnClientSideOnly()
{
    // Unticking hides the address and stores an empty one, but the edit keeps its text. If the box
    // is ticked again before the next load, the same address is shown and stored once more.
    ShowActionURL();
    StoreAndTriggerSequenceChange();
}

void CCreatePageFormProc::ShowActionURL()
{
    // The label and the edit change together, so no label stays behind without its edit.
    const bool shown = m_pClientSideOnly->isChecked();
    m_pActionURLLabel->setVisible(shown);
    m_pActionURL->setVisible(shown);
}
