/*
 * Puts four settings panels into one expander host and passes loading, storing and the forward
 * check on to them. The constructor makes the panels over the form's server-side data,
 * OnInitDialog places them on the page, and Load and Save then run each panel's own step before
 * the base class's. The panels read and write the form's data directly, so the store argument goes
 * to the base class alone.
 */
#include "PageFormProcOptions2.h"

#include <QLabel>
#include <QVBoxLayout>

#include "DialogUnits.h"
#include "ExpanderControl.h"
#include "FormData.h"
#include "ProcPageGenSettings.h"
#include "ProcPageGeneral.h"
#include "ProcPageSecurity.h"
#include "ProcPageTroubleshoot.h"
#include "Rect.h"
#include "SectionHeader2.h"
#include "ServerSideData.h"

CPageFormProcOptions2::CPageFormProcOptions2(CFormData* form)
    : CQuilletPage(IDD), m_pForm(form), m_pHost(std::make_unique<CExpanderControl>(0xFFFFFF))
{
    // Three panels share this one pointer and the security panel takes a part of the same data.
    // None of them owns it, so the form has to outlive the page.
    CServerSideData* data = form->GetServerSideData();
    m_pGeneral = std::make_unique<CProcPageGeneral>(form, data, this);
    m_pGenSettings = std::make_unique<CProcPageGenSettings>(data);
    m_pTroubleshoot = std::make_unique<CProcPageTroubleshoot>(data);
    m_pSecurity = std::make_unique<CProcPageSecurity>(data->GetSecurityData(), form);
}

CPageFormProcOptions2::~CPageFormProcOptions2()
{
    // The panels go before the host that holds them.
    m_pGeneral.reset();
    m_pGenSettings.reset();
    m_pTroubleshoot.reset();
    m_pSecurity.reset();
    // The host is a child widget of this page. Deleting it here detaches it, so the QWidget base
    // destructor does not delete it again.
    m_pHost.reset();
}

bool CPageFormProcOptions2::OnInitDialog()
{
    auto* text = new QLabel(QStringLiteral("Choose what to do with the form submission data. "), this);
    auto* place = new QLabel(this);
    place->setObjectName(QString::number(IDC_STATIC_PLACE));
    place->setFixedWidth(BvnDialogUnits(this, 360, 0).width());
    place->setMinimumHeight(BvnDialogUnits(this, 0, 100).height());
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(text);
    layout->addWidget(place, 1, Qt::AlignLeft);
    // Forces the layout to run now. Without it the geometry read for the host below would still be
    // the label's default one.
    layout->activate();

    // The host takes the placeholder's place: anchored top-left to
    // bottom-left, it keeps its width and grows in height with the page.
    m_pHost->Create(CRect::FromQRect(place->geometry()), this);
    m_pHost->setFixedWidth(place->width());
    m_pHost->setMinimumHeight(place->minimumHeight());
    // replaceWidget hands back the layout item of the replaced widget, which the caller must
    // delete. The label itself is not deleted by this; it stays a child of the page and is hidden
    // below.
    delete layout->replaceWidget(place, m_pHost.get());
    layout->setAlignment(m_pHost.get(), Qt::AlignLeft);
    place->hide();
    m_pHost->show();

    m_pHost->AddFixedPanel(m_pGeneral.get());
    m_pHost->AddPane(QStringLiteral("General Settings"), m_pGenSettings.get());
    m_pHost->AddPane(QStringLiteral("Troubleshooting"), m_pTroubleshoot.get());
    m_pHost->AddPane(QStringLiteral("Security"), m_pSecurity.get());
    m_pHost->ReArrange();
    return true;
}

void CPageFormProcOptions2::Load(CAbstractDataStore* store)
{
    // This load can also write: with unique-value rules in the form it turns the database on and
    // announces a changed page sequence.
    m_pGeneral->LoadSettings();
    m_pGenSettings->LoadSettings();
    m_pSecurity->LoadSettings();
    m_pTroubleshoot->LoadSettings();
    CQuilletPage::Load(store);
}

void CPageFormProcOptions2::Save(CAbstractDataStore* store)
{
    m_pGeneral->StoreSettings();
    m_pGenSettings->StoreSettings();
    m_pSecurity->StoreSettings();
    m_pTroubleshoot->StoreSettings();
    CQuilletPage::Save(store);
}

int CPageFormProcOptions2::Validate(int goingBack)
{
    if (goingBack)
        return 1;
    // The check can change the form, since the user may let it remove the unique-value rules in
    // order to pass.
    return m_pGeneral->CheckUniqueValidations() ? 1 : 0;
}

int CPageFormProcOptions2::IsPageEnabled()
{
    return m_pForm->NeedServerSideProcessing() ? 1 : 0;
}

QString CPageFormProcOptions2::GetLabel()
{
    return QStringLiteral("Form Processing \nOptions");
}

QString CPageFormProcOptions2::GetTitle()
{
    return QStringLiteral("Select Form Processing Options");
}

unsigned CPageFormProcOptions2::GetIconBitmapID()
{
    return 2299;
}

QString CPageFormProcOptions2::GetHelpFileName()
{
    return QStringLiteral("form-proc-options-page.html");
}
