/*
 * Runs the custom code pages as tabs of one modal dialog. The constructor creates the pages
 * without a parent, and the first setVisible(true) puts them into tabs and adds the buttons. OK
 * lets the pages store their texts before the dialog closes, while Cancel closes it without
 * calling them. Both ways end in done, which saves the window placement that showEvent restores
 * once.
 */
#include "CustomCodeSheet.h"

#include <QDialogButtonBox>
#include <QKeyEvent>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "CustomCodePages.h"
#include "DialogParts.h"
#include "PromptService.h"
#include "Utils.h"

namespace {
// Indexed by tab number, so the order and the count must match the page list built in Init; a page
// more than there are titles would read past the end.
const char* const kTabTitles[] = {"XHTML - All Pages", "XHTML - Form Page Only", "CSS", "JavaScript"};
}

CCustomCodeSheet::CCustomCodeSheet(CCustomClientSideCode* code, QWidget* parent, unsigned selectPage)
    : QDialog(parent), m_pCode(code), m_nSelectPage(selectPage)
{
    setWindowTitle(QStringLiteral("Custom Code"));
    setSizeGripEnabled(true);
    Init();
}

CCustomCodeSheet::~CCustomCodeSheet()
{
    // Runs while the tab widget still exists, so the pages it owns can still be asked for their
    // parent. QWidget's destructor deletes the children only afterwards.
    Destroy();
}

void CCustomCodeSheet::Init()
{
    m_pages = {new CCustomHTMLCodePage(m_pCode, false), new CCustomHTMLCodePage(m_pCode, true),
               new CCustomCSSCodePage(m_pCode), new CCustomJSCodePage(m_pCode)};
}

void CCustomCodeSheet::Destroy()
{
    // Pages added to the tabs belong to them; the others are freed here.
    for (CCustomCodePage* page : m_pages)
        if (!page->parent())
            delete page;
    m_pages.clear();
}

int CCustomCodeSheet::DoModal()
{
    return BvnPrompts().RunModal(this);
}

void CCustomCodeSheet::setVisible(bool visible)
{
    // The controls are built before the base class shows the window, so the layout and the
    // starting size are in place by then.
    if (visible && !m_bInitialised) {
        m_bInitialised = true;
        OnInitDialog();
    }
    QDialog::setVisible(visible);
}

bool CCustomCodeSheet::OnInitDialog()
{
    m_pTabs = new QTabWidget(this);
    for (CCustomCodePage* page : m_pages)
        m_pTabs->addTab(page, QString());
    for (int tab = 0; tab < m_pTabs->count(); ++tab)
        SetPageTitle(tab, QString::fromLatin1(kTabTitles[tab]));
    // A number past the last tab is ignored: with four tabs, 3 selects JavaScript and 4 leaves the
    // first tab selected.
    if (int(m_nSelectPage) < m_pTabs->count())
        m_pTabs->setCurrentIndex(int(m_nSelectPage));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_pTabs, 1);
    // Adds the button row through layout(), so the layout must already exist, and the tabs must
    // already be in it for the row to come below them.
    ReArrangeButtons();
    resize(520, 480);
    return true;
}

void CCustomCodeSheet::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Only a shown window knows its frame, which the stored size includes.
    if (!m_bPlacementRestored) {
        m_bPlacementRestored = true;
        CUtils::RestoreWindowPlacement(this, QString::fromLatin1(kPlacementSetting), true);
    }
}

void CCustomCodeSheet::ReArrangeButtons()
{
    // OK and Cancel at the bottom right; no Apply and no Help.
    auto* buttons = new QDialogButtonBox(this);
    QPushButton* ok = buttons->addButton(QDialogButtonBox::Ok);
    ok->setObjectName(QString::number(IDOK));
    ok->setDefault(true);
    buttons->addButton(QDialogButtonBox::Cancel)->setObjectName(QString::number(IDCANCEL));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout()->addWidget(buttons);
}

void CCustomCodeSheet::SetPageTitle(int tab, const QString& title)
{
    m_pTabs->setTabText(tab, title);
}

void CCustomCodeSheet::accept()
{
    // Tabs the user never opened were never shown, so their OnOK does nothing.
    for (CCustomCodePage* page : m_pages)
        page->OnOK();
    QDialog::accept();
}

void CCustomCodeSheet::done(int result)
{
    // Saved before the base class hides the window, while its placement is still the one the user
    // sees.
    CUtils::SaveWindowPlacement(this, QString::fromLatin1(kPlacementSetting));
    QDialog::done(result);
}

void CCustomCodeSheet::keyPressEvent(QKeyEvent* event)
{
    if (!PartDlg::HandleHelpKey(event, QString::fromLatin1(kHelpPage)))
        QDialog::keyPressEvent(event);
}
