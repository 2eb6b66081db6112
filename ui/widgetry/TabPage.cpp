/*
 * Creates tab pages in two steps, because OnInitDialog is virtual and a derived page's version
 * cannot run from the base constructor.
 */
#include "TabPage.h"
#include "ControlNames.h"

CTabPage::CTabPage(unsigned templateId, QWidget* parent) : QWidget(parent), m_nTemplateID(templateId)
{
    if (templateId)
        setObjectName(QString::number(templateId));
}

CTabPage::~CTabPage() = default;

int CTabPage::Create(QWidget* parent)
{
    setParent(parent);
    // A repeated Create only changes the parent. The flag is set before OnInitDialog, so a nested
    // call cannot build the controls twice.
    if (!m_bCreated) {
        m_bCreated = true;
        OnInitDialog();
        BvnNameControlsByTheirLabels(this);
        // A page that set no size of its own takes what its controls need.
        if (!testAttribute(Qt::WA_Resized))
            adjustSize();
    }
    return 1;
}

int CTabPage::Create(QWidget* host, int x, int y)
{
    Create(host);
    move(x, y);
    return 1;
}

bool CTabPage::OnInitDialog()
{
    return true;
}

CXTabPage::CXTabPage(unsigned templateId, QWidget* parent)
    : CTabPage(templateId, parent), CWhiteSurface(this, true)
{
}

CXTabPage::~CXTabPage() = default;
