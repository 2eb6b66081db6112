/*
 * Supplies default behaviour for a wizard page. The host's four-argument Create goes through the
 * one-argument Create, which runs OnInitDialog, and then places the page and stores the host's
 * interface. Show and Hide keep a flag of their own, and Load is what opens the page to
 * navigation.
 */
#include "GenericWizardPage.h"
#include "ControlNames.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

#include "Opener.h"

CGenericWizardPage::CGenericWizardPage(unsigned templateId) : m_nTemplateID(templateId)
{
    setObjectName(QString::number(templateId));
}

CGenericWizardPage::~CGenericWizardPage() = default;

bool CGenericWizardPage::ShowHelpTopic(const QString& helpFileName)
{
    if (helpFileName.isEmpty())
        return false;
    COpener::ShowHelpPage(helpFileName);
    return true;
}

bool CGenericWizardPage::Create(QWidget* parent)
{
    // Qt hides a widget when it moves to another parent, so a reused page needs Show again.
    setParent(parent);
    // A page that served an earlier wizard keeps its controls.
    if (m_bCreated)
        return true;
    // After a failure m_bCreated stays false, so the next Create calls OnInitDialog again.
    if (!OnInitDialog())
        return false;
    BvnNameControlsByTheirLabels(this);
    m_bCreated = true;
    if (layout() && !testAttribute(Qt::WA_Resized))
        adjustSize();
    return true;
}

int CGenericWizardPage::Create(QWidget* host, int x, int y, CWizsheetUIInterface* ui)
{
    Create(host);
    move(x, y);
    // Set after the controls are built: in a new page GetSheetInterface still gives null while
    // OnInitDialog runs.
    m_pSheetInterface = ui;
    return 1;
}

bool CGenericWizardPage::OnInitDialog()
{
    return true;
}

void CGenericWizardPage::Show()
{
    // Unlike isVisible, this flag stays 1 while the wizard's window itself is hidden.
    m_bShown = 1;
    setVisible(true);
}

void CGenericWizardPage::Hide()
{
    m_bShown = 0;
    setVisible(false);
}

int CGenericWizardPage::Validate(int)
{
    return 1;
}

void CGenericWizardPage::Save(CAbstractDataStore*) {}

void CGenericWizardPage::Load(CAbstractDataStore*)
{
    // The flag is private and starts at 0, so a page that overrides Load must call this version,
    // or override IsNavigationEnabled, to become reachable.
    m_bNavigationEnabled = 1;
    if (QWidget* parent = parentWidget())
        parent->update();
}

void CGenericWizardPage::OnDeactivate() {}

int CGenericWizardPage::IsPageEnabled()
{
    return 1;
}

QString CGenericWizardPage::GetLabel()
{
    return QStringLiteral("No Name");
}

int CGenericWizardPage::IsCurrentlyShown()
{
    return m_bShown;
}

void CGenericWizardPage::SetPageEventSink(CAbstractPageEventSink* sink)
{
    m_pEventSink = sink;
}

int CGenericWizardPage::IsNavigationEnabled()
{
    return m_bNavigationEnabled;
}

unsigned CGenericWizardPage::GetIconBitmapID()
{
    return 0;
}

QString CGenericWizardPage::GetTitle()
{
    return QString();
}

QString CGenericWizardPage::GetHelpFileName()
{
    return QString();
}

void CGenericWizardPage::GrabFocus()
{
    BvnGrabPageFocus(this);
}

void CGenericWizardPage::ReSize(const CRect& rect)
{
    // An unchanged rectangle causes no repaint.
    if (CRect::FromQRect(geometry()) == rect)
        return;
    setGeometry(rect.ToQRect());
    update();
}

void CGenericWizardPage::GetSize(int& width, int& height)
{
    // Both arguments keep the caller's values until the page is created, so the caller should set
    // them beforehand.
    if (!m_bCreated)
        return;
    width = this->width();
    height = this->height();
}

void CGenericWizardPage::TriggerPageSequenceChangeEvent()
{
    if (m_pEventSink)
        m_pEventSink->OnPageSequenceChange();
}

void CGenericWizardPage::keyPressEvent(QKeyEvent* event)
{
    // Without a help file name ShowHelpTopic returns false, and F1 goes on to QWidget like other
    // keys.
    if (event->key() == Qt::Key_F1 && ShowHelpTopic(GetHelpFileName())) {
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}
