/*
 * Edits the raw text of a text block. OnInitDialog loads it into a plain text box and accept
 * stores it without checks.
 */
#include "DlgAddTextBlock.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QVBoxLayout>

#include "DialogParts.h"
#include "TextBlock.h"
#include "partdialogsids.h"

CDlgAddTextBlock::CDlgAddTextBlock(CTextBlock* element, QWidget* parent)
    : CDialogBase(IDD, parent), m_pTextBlock(element)
{
    setWindowTitle(QStringLiteral("Add Text Block"));
}

CDlgAddTextBlock::~CDlgAddTextBlock() = default;

bool CDlgAddTextBlock::OnInitDialog()
{
    m_pText = PartDlg::Named(new QPlainTextEdit(this), IDC_EDIT_TEXT);
    m_pText->setTabChangesFocus(true);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Text ( You can use HTML tags )"), this));
    layout->addWidget(m_pText, 1);
    layout->addWidget(CreateButtonBox());

    QString text;
    m_pTextBlock->GetText(text);
    // Set as plain text, so HTML tags are shown as typed and not rendered, and toPlainText in
    // accept gives the same tags back.
    m_pText->setPlainText(text);
    m_pText->setFocus();
    return true;
}

void CDlgAddTextBlock::accept()
{
    m_pTextBlock->SetText(m_pText->toPlainText());
    CDialogBase::accept();
}
