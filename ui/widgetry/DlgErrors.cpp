/*
 * Collects a text of errors and warnings first and builds the window around it later. The two
 * SetErrors overloads and SetTitle only fill strings and the Ignore flag, and OnInitDialog then
 * copies them into the controls, so they must be called before the dialog is initialised. Close
 * and Ignore both end the dialog through accept(), and the ignored flag is what tells them apart.
 */
#include "DlgErrors.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "CommonDialogIds.h"
#include "DialogUnits.h"
#include "PromptService.h"
#include "SolutionSearchLink.h"
#include "StringArrayEx.h"
#include "StringTable.h"

namespace {
const QString kUnderline = QStringLiteral("-------------------------\n"); // 25 hyphens
} // namespace

CDlgErrors::CDlgErrors(bool allowIgnore, QWidget* parent)
    : CDialogBase(IDD, parent), m_bAllowIgnore(allowIgnore)
{
    setWindowTitle(QString::fromLatin1(kCaption));
    setSizeGripEnabled(true);
}

CDlgErrors::~CDlgErrors() = default;

void CDlgErrors::SetErrors(const QString& errors, const QString& warnings)
{
    m_strText.clear();
    if (!errors.isEmpty()) {
        m_strText += QStringLiteral("Errors:\n") + kUnderline + errors;
        // The flag is only ever lowered: warnings alone leave the constructor's choice standing,
        // and a later call without errors does not bring Ignore back.
        m_bAllowIgnore = false;
    }
    if (!warnings.isEmpty())
        m_strText += QStringLiteral("\nWarnings:\n") + kUnderline + warnings;
    // Dropping each CR first keeps a text that already has CR LF from ending up with CR CR LF:
    // "a\r\nb" becomes "a\nb", then "a\r\nb" again.
    m_strText.remove(u'\r');
    m_strText.replace(u'\n', QStringLiteral("\r\n"));
}

void CDlgErrors::SetErrors(const QString& heading, const CStringArrayEx* list)
{
    m_strHeading = heading;
    m_strText = QStringLiteral("\r\n");
    if (list) {
        // Each entry is a copy, since replace() changes it in place and the list is const. Entries
        // "a" and "b" give "\r\na\r\n\r\nb\r\n\r\n"; a null list leaves just the first empty line.
        for (QString entry : *list)
            m_strText += entry.replace(u'\n', QStringLiteral("\r\n")) + QStringLiteral("\r\n\r\n");
    }
    m_bAllowIgnore = false;
}

void CDlgErrors::SetTitle(unsigned stringId)
{
    m_strTitle = BvnLoadString(stringId);
}

bool CDlgErrors::OnInitDialog()
{
    auto* topFrame = new QGroupBox(this);
    topFrame->setObjectName(QString::number(IDC_FRAME_TOP));
    m_pHeading = new QLabel(QString::fromLatin1(kHeading), topFrame);
    m_pHeading->setObjectName(QString::number(IDC_STATIC_HEADING));
    m_pHeading->setWordWrap(true);
    m_pHeading->setTextFormat(Qt::PlainText);
    (new QVBoxLayout(topFrame))->addWidget(m_pHeading);

    auto* textFrame = new QGroupBox(this);
    textFrame->setObjectName(QString::number(IDC_FRAME_LIST));
    m_pText = new QPlainTextEdit(textFrame);
    m_pText->setObjectName(QString::number(IDC_EDIT_ERRORS));
    m_pText->setReadOnly(true);
    m_pText->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    (new QVBoxLayout(textFrame))->addWidget(m_pText);

    m_pSolutionLink = new CSolutionSearchLink(this);
    m_pSolutionLink->setObjectName(QString::number(IDC_LINK_SOLUTIONS));
    m_pIgnore = new QPushButton(QStringLiteral("&Ignore"), this);
    m_pIgnore->setObjectName(QString::number(IDC_BUTTON_IGNORE));
    // Without this, Enter on a focused Ignore would press it; now it goes to the default button,
    // Close.
    m_pIgnore->setAutoDefault(false);
    connect(m_pIgnore, &QPushButton::clicked, this, &CDlgErrors::OnIgnore);
    auto* close = new QPushButton(QStringLiteral("&Close"), this);
    close->setObjectName(QString::number(IDOK));
    close->setDefault(true);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);

    // The text grows with the window; the link keeps to the bottom left,
    // Ignore and Close to the bottom right.
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(m_pSolutionLink);
    bottom->addStretch(1);
    bottom->addWidget(m_pIgnore);
    bottom->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(topFrame);
    layout->addWidget(textFrame, 1);
    layout->addLayout(bottom);
    resize(BvnDialogUnits(this, 269, 174));

    // Load.
    if (!m_strTitle.isEmpty())
        setWindowTitle(m_strTitle);
    // An empty heading keeps kHeading, set when the label was made.
    if (!m_strHeading.isEmpty())
        m_pHeading->setText(m_strHeading);
    m_pText->setPlainText(m_strText);
    m_pIgnore->setVisible(m_bAllowIgnore);
    m_pSolutionLink->SetError(m_strText);
    close->setFocus();
    return true;
}

void CDlgErrors::OnIgnore()
{
    // Set before accept(), so the flag is in place when the caller gets control back.
    m_bIgnored = true;
    accept();
}
