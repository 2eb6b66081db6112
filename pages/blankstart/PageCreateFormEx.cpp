#include "PageCreateFormEx.h"

#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>

#include "BVNConfigSettings.h"
#include "FormData.h"
#include "NameValidator.h"
#include "StringTable.h"
#include "Utils.h"
#include "XTabCtrl.h"
#include "blankstartids.h"

CPageCreateFormEx::CPageCreateFormEx(CFormData* formData)
    : CQuilletPage(IDD), m_pFormData(formData), m_basic(formData), m_lookNFeel(formData, this),
      m_formProc(formData, this), m_localization(formData), m_blend(formData, this),
      m_sheet(QStringLiteral("Create Form"))
{
}

CPageCreateFormEx::~CPageCreateFormEx() = default;

bool CPageCreateFormEx::OnInitDialog()
{
    // The sheet takes the placeholder's place, in its own size, and stays
    // centred at the top when the page is resized.
    auto* placeholder = new QWidget(this);
    placeholder->setObjectName(QString::number(IDC_STATIC_SHEET_PLACE));
    placeholder->setFixedSize(kSheetWidth, kSheetHeight);
    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(0, kSheetTop, 0, 0);
    page->addWidget(placeholder, 0, Qt::AlignHCenter);
    page->addStretch(1);

    for (CCreatePageTab* tab :
         std::initializer_list<CCreatePageTab*>{&m_basic, &m_lookNFeel, &m_formProc, &m_localization})
        m_sheet.AddPage(tab);
    if (CBVNConfigSettings::IsBlendingOptionEnabled())
        m_sheet.AddPage(&m_blend);
    // The captions differ much in width: tabs of one width would not fit.
    if (auto* tabs = qobject_cast<CXTabBar*>(m_sheet.GetTabControl()->tabBar()))
        tabs->SetFixedWidthTabs(false);
    m_sheet.Create(this);
    // Every tab shows its whole caption: with the fifth tab, or a larger
    // font, the sheet grows wider than its usual size.
    const int tabs = m_sheet.GetTabControl()->tabBar()->sizeHint().width();
    m_sheet.setFixedSize(std::max(kSheetWidth, tabs + kTabRowMargin), kSheetHeight);
    page->insertWidget(page->indexOf(placeholder), &m_sheet, 0, Qt::AlignHCenter);
    placeholder->hide();
    m_nActiveTab = m_sheet.GetActiveIndex();
    connect(m_sheet.GetTabControl(), &QTabWidget::currentChanged, this, &CPageCreateFormEx::OnTabChanged);
    // The keys go to the form name, also once the window is active again
    // after a dialog (a form made from a template).
    m_basic.FocusFormName();
    return true;
}

CCreatePageTab* CPageCreateFormEx::Tab(int index) const
{
    return static_cast<CCreatePageTab*>(m_sheet.GetPage(index));
}

void CPageCreateFormEx::OnTabChanged(int index)
{
    if (CCreatePageTab* left = Tab(m_nActiveTab))
        left->OnKillActive();
    m_nActiveTab = index;
    if (CCreatePageTab* shown = Tab(index))
        shown->OnSetActive();
}

QList<CCreatePageTab*> CPageCreateFormEx::TabsInDocumentOrder()
{
    return {&m_basic, &m_lookNFeel, &m_formProc, &m_blend, &m_localization};
}

int CPageCreateFormEx::Validate(int goingBack)
{
    if (goingBack)
        return 1;
    CNameValidator validator;
    if (validator.Validate(m_basic.GetFormNameText(), QStringLiteral("form")))
        return 1;
    CUtils::ShowErrorBox(validator.GetErrorMessage());
    // The name is on the first tab: shown first, whatever tab the user
    // pressed Next from, so that the keys go to it and not to the shown tab.
    for (int i = 0; i < m_sheet.GetPageCount(); ++i)
        if (m_sheet.GetPage(i) == &m_basic)
            m_sheet.SetActivePage(i);
    m_basic.FocusFormName();
    return 0;
}

void CPageCreateFormEx::Save(CAbstractDataStore* store)
{
    for (CCreatePageTab* tab : TabsInDocumentOrder())
        tab->Store();
    CQuilletPage::Save(store);
}

void CPageCreateFormEx::Load(CAbstractDataStore* store)
{
    for (CCreatePageTab* tab : TabsInDocumentOrder())
        tab->Load();
    CQuilletPage::Load(store);
}

int CPageCreateFormEx::IsPageEnabled()
{
    return m_pFormData->IsParsed() ? 0 : 1;
}

QString CPageCreateFormEx::GetLabel()
{
    return BvnLoadString(IDS_CREATE_FORM_LABEL);
}

QString CPageCreateFormEx::GetTitle()
{
    return BvnLoadString(IDS_CREATE_FORM_TITLE);
}

unsigned CPageCreateFormEx::GetIconBitmapID()
{
    return 2291;
}

QString CPageCreateFormEx::GetHelpFileName()
{
    return QStringLiteral("gen-form-properties.html");
}
