/*
 * Asks for a web address or a local file and ends with OK only when it has a source to hand on.
 * Store copies the controls into members, on each change of source and again in accept, which then
 * works from those members alone. An address is downloaded first, so in both cases m_strSource
 * names a local file, while m_nFromURL and m_strSourceURL tell where it came from.
 */
#include "DlgImportForm.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "DialogUnits.h"
#include "ImportDownload.h"
#include "PromptService.h"
#include "Utils.h"
#include "appcoreids.h"

CDlgImportForm::CDlgImportForm(QWidget* parent) : CDialogBase(IDD, parent)
{
    setWindowTitle(QStringLiteral("Import Form "));
}

CDlgImportForm::~CDlgImportForm() = default;

// Builds the controls, then loads the members into them, so values set before the dialog opens
// appear as its starting state.
bool CDlgImportForm::OnInitDialog()
{
    auto* explanation = new QLabel(
        QStringLiteral("Provide the web page that contains the form. You can give the web page link or "
                       "choose the file from  the local disk."),
        this);
    explanation->setWordWrap(true);
    m_pFromURL = new QRadioButton(QStringLiteral("Import from URL:"), this);
    m_pFromURL->setObjectName(QString::number(IDC_IMPORT_FROM_URL));
    m_pURLEdit = new QLineEdit(this);
    m_pURLEdit->setObjectName(QString::number(IDC_IMPORT_URL));
    m_pPaste = new QPushButton(QStringLiteral("Paste"), this);
    m_pPaste->setObjectName(QString::number(IDC_IMPORT_PASTE));
    m_pFromFile = new QRadioButton(QStringLiteral("Import from File"), this);
    m_pFromFile->setObjectName(QString::number(IDC_IMPORT_FROM_FILE));
    m_pFileEdit = new QLineEdit(this);
    m_pFileEdit->setObjectName(QString::number(IDC_IMPORT_FILE_PATH));
    m_pBrowse = new QPushButton(QStringLiteral("Browse ..."), this);
    m_pBrowse->setObjectName(QString::number(IDC_IMPORT_BROWSE));

    auto* grid = new QGridLayout;
    grid->addWidget(m_pFromURL, 0, 0, 1, 2);
    grid->addWidget(m_pURLEdit, 1, 0);
    grid->addWidget(m_pPaste, 1, 1);
    grid->addWidget(m_pFromFile, 2, 0, 1, 2);
    grid->addWidget(m_pFileEdit, 3, 0);
    grid->addWidget(m_pBrowse, 3, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(explanation);
    layout->addLayout(grid);
    layout->addStretch(1);
    layout->addWidget(CreateButtonBox());
    setMinimumSize(BvnDialogUnits(this, 280, 120));

    // clicked is sent for user actions but not for setChecked, so choosing the initial button
    // below does not run OnSourceChoice too early.
    connect(m_pFromURL, &QRadioButton::clicked, this, &CDlgImportForm::OnSourceChoice);
    connect(m_pFromFile, &QRadioButton::clicked, this, &CDlgImportForm::OnSourceChoice);
    connect(m_pPaste, &QPushButton::clicked, this, &CDlgImportForm::OnPaste);
    connect(m_pBrowse, &QPushButton::clicked, this, &CDlgImportForm::OnBrowse);

    // Load.
    (m_nSourceChoice == 0 ? m_pFromURL : m_pFromFile)->setChecked(true);
    m_pURLEdit->setText(m_strURL);
    m_pFileEdit->setText(m_strFilePath);
    // Must follow both setText calls: OnSourceChoice begins with Store, which would otherwise
    // overwrite m_strURL and m_strFilePath with the still empty fields.
    OnSourceChoice();
    return false;
}

// Keeps the texts as typed; accept trims its own copies. The two radio buttons share a parent and
// exclude each other, so testing one is enough.
void CDlgImportForm::Store()
{
    m_nSourceChoice = m_pFromFile->isChecked() ? 1 : 0;
    m_strURL = m_pURLEdit->text();
    m_strFilePath = m_pFileEdit->text();
}

// Enables only the chosen source's field and button. The other field keeps its text, so switching
// back and forth loses nothing.
void CDlgImportForm::OnSourceChoice()
{
    Store();
    const bool fromURL = m_nSourceChoice == 0;
    m_pURLEdit->setEnabled(fromURL);
    m_pPaste->setEnabled(fromURL);
    m_pFileEdit->setEnabled(!fromURL);
    m_pBrowse->setEnabled(!fromURL);
    (fromURL ? m_pURLEdit : m_pFileEdit)->setFocus();
}

void CDlgImportForm::OnPaste()
{
    // Selecting everything first makes the paste replace the old address instead of being inserted
    // into it.
    m_pURLEdit->selectAll();
    m_pURLEdit->paste();
}

void CDlgImportForm::OnBrowse()
{
    // No member changes here; a path put into the field is picked up by the next Store.
    CUtils::BrowseForHTMLFile(this, m_pFileEdit, QString());
}

void CDlgImportForm::accept()
{
    Store();
    if (m_nSourceChoice == 0) {
        const QString address = m_strURL.trimmed();
        if (address.isEmpty()) {
            CUtils::ShowErrorBox(QStringLiteral("URL is Empty! "));
            m_pURLEdit->setFocus();
            return;
        }
        QString local, error;
        // A failed download shows its error and returns before any result is set, so the dialog
        // stays open for another try.
        if (!DownloadPageToImportFolder(address, local, error)) {
            CUtils::ShowErrorBox(error);
            return;
        }
        m_strSource = local;
        m_nFromURL = 1;
        m_strSourceURL = address;
    } else {
        const QString path = m_strFilePath.trimmed();
        if (path.isEmpty()) {
            CUtils::ShowErrorBox(QStringLiteral("The file path is empty!"));
            m_pFileEdit->setFocus();
            return;
        }
        m_strSource = path;
        m_nFromURL = 0;
        // Both branches set all three results, so an address from an earlier import does not
        // linger beside a local file.
        m_strSourceURL.clear();
    }
    CDialogBase::accept();
}
