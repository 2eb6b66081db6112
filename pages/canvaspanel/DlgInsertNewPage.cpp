/*
 * Lets the user edit a caller's page options in a modal form. The constructor keeps the options
 * pointer, OnInitDialog builds the controls and fills them from the options, and accept copies the
 * controls back. The copy happens after the title has passed its check, so a refused title changes
 * nothing.
 */
#include "DlgInsertNewPage.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "Utils.h"
#include "XEdit.h"

namespace {

// The id becomes the object name as decimal text, which lets the box be found by number. The
// parent owns the box.
QCheckBox* MakeInsertPageCheck(const char* text, unsigned id, bool checked, QWidget* parent)
{
    auto* check = new QCheckBox(QString::fromLatin1(text), parent);
    check->setObjectName(QString::number(id));
    check->setChecked(checked);
    return check;
}

} // namespace

// The options are read in OnInitDialog and written in accept without a null check, so the pointer
// must be valid and outlive the dialog.
CDlgInsertNewPage::CDlgInsertNewPage(CCanvasDesk::SInsertPageOptions* options, QWidget* parent)
    : CXDialog(IDD, parent), m_pOptions(options)
{
    setWindowTitle(QStringLiteral("Insert a New Page"));
}

CDlgInsertNewPage::~CDlgInsertNewPage() = default;

// Creates the controls that accept reads, so it must have run before accept.
bool CDlgInsertNewPage::OnInitDialog()
{
    auto* layout = new QVBoxLayout(this);
    auto* titleRow = new QHBoxLayout;
    titleRow->addWidget(new QLabel(QStringLiteral("Page Title:"), this));
    m_pTitle = new CXEdit(this);
    m_pTitle->setObjectName(QString::number(IDC_EDIT_TITLE));
    m_pTitle->setText(m_pOptions->pageTitle);
    titleRow->addWidget(m_pTitle, 1);
    layout->addLayout(titleRow);

    auto* widgets = new QGroupBox(QStringLiteral("Page Widgets"), this);
    auto* grid = new QGridLayout(widgets);
    m_pTitleBox =
        MakeInsertPageCheck("Page Title Box", IDC_CHECK_TITLE_BOX, m_pOptions->pageTitleBox, widgets);
    m_pPrev = MakeInsertPageCheck("Previous Button", IDC_CHECK_PREV, m_pOptions->previousButton, widgets);
    m_pSave = MakeInsertPageCheck("Save Button", IDC_CHECK_SAVE, m_pOptions->saveButton, widgets);
    m_pNext = MakeInsertPageCheck("Next Button", IDC_CHECK_NEXT, m_pOptions->nextButton, widgets);
    m_pPageNumber =
        MakeInsertPageCheck("Page Number", IDC_CHECK_PAGE_NUMBER, m_pOptions->pageNumber, widgets);
    m_pProgress =
        MakeInsertPageCheck("Page progress box", IDC_CHECK_PROGRESS, m_pOptions->pageProgressBox, widgets);
    // The title at the top; the bottom widgets in their places on the page.
    grid->addWidget(m_pTitleBox, 0, 0, 1, 3);
    grid->addWidget(m_pPrev, 1, 0);
    grid->addWidget(m_pSave, 1, 1);
    grid->addWidget(m_pNext, 1, 2);
    // Column 1 stays empty in this row, which puts the progress box under Previous and the page
    // number under Next.
    grid->addWidget(m_pProgress, 2, 0);
    grid->addWidget(m_pPageNumber, 2, 2);
    layout->addWidget(widgets);

    auto* note = new QLabel(QStringLiteral("Note: You can add the page widgets later as well. \n"
                                           "( 'Pages & Sections' tab -> Page Widgets button )"),
                            this);
    note->setWordWrap(true);
    // Heard as one sentence, not broken where the text is.
    note->setAccessibleName(note->text().simplified());
    layout->addWidget(note);
    layout->addWidget(CreateButtonBox());
    return CXDialog::OnInitDialog();
}

void CDlgInsertNewPage::accept()
{
    const QString title = m_pTitle->text().trimmed();
    // A title of spaces alone is trimmed to empty and refused too. Returning without the base
    // accept keeps the dialog open.
    if (title.isEmpty()) {
        CUtils::ShowErrorBox(QString::fromLatin1(kNoTitleText));
        m_pTitle->setFocus();
        return;
    }
    m_pOptions->pageTitle = title;
    m_pOptions->pageTitleBox = m_pTitleBox->isChecked();
    m_pOptions->previousButton = m_pPrev->isChecked();
    m_pOptions->saveButton = m_pSave->isChecked();
    m_pOptions->nextButton = m_pNext->isChecked();
    m_pOptions->pageNumber = m_pPageNumber->isChecked();
    m_pOptions->pageProgressBox = m_pProgress->isChecked();
    // Comes last, so the options are complete when the dialog closes.
    CXDialog::accept();
}
