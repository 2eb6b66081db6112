/*
 * Edits the size and default text of a multi-line text box element. OnInitDialog adds its controls
 * below those of the base dialog and loads the element, ValidateFields refuses sizes under 1, and
 * StoreFields writes all three values in one call.
 */
#include "DlgAddMultiline.h"

#include <QFormLayout>
#include <QPlainTextEdit>
#include <QVBoxLayout>

#include "DialogParts.h"
#include "FormUIUtils.h"
#include "MultilineText.h"
#include "Utils.h"
#include "partdialogsids.h"

CDlgAddMultiline::CDlgAddMultiline(CMultilineTextElement* element, CErrorHandler* handler, QWidget* parent)
    : CDlgAddElement(IDD, parent, element, handler), m_pMultiline(element)
{
    setWindowTitle(QStringLiteral("Add Multiline Text Box"));
}

CDlgAddMultiline::~CDlgAddMultiline() = default;

bool CDlgAddMultiline::OnInitDialog()
{
    // The base class's set-up runs first, before anything is added to its body layout.
    CDlgAddElement::OnInitDialog();
    m_pRows = PartDlg::Spin(this, IDC_EDIT_ROWS, IDC_SPIN_ROWS, 1, 2000);
    m_pColumns = PartDlg::Spin(this, IDC_EDIT_COLUMNS, IDC_SPIN_COLUMNS, 1, 2000);
    m_pDefaultText = PartDlg::Named(new QPlainTextEdit(this), IDC_EDIT_DEFAULT_TEXT);
    // Tab moves to the next control; otherwise it would insert a tab character into the text.
    m_pDefaultText->setTabChangesFocus(true);
    auto* link = PartDlg::Link(this, IDC_LINK_SAMPLE_MULTILINE, "See sample multiline textboxes ...");
    auto* sizes = new QFormLayout;
    sizes->addRow(QStringLiteral("&Rows:"), m_pRows);
    sizes->addRow(QStringLiteral("C&olumns:"), m_pColumns);
    // The empty label puts the note in the field column, under the spin boxes.
    sizes->addRow(QString(), PartDlg::Note(this, "Size is in number of characters"));
    GetBody()->addLayout(sizes);
    GetBody()->addWidget(
        PartDlg::Note(this, "The text that will appear in the text box initially when the form is loaded."));
    GetBody()->addWidget(m_pDefaultText, 1);
    GetBody()->addWidget(link, 0, Qt::AlignLeft);

    int rows = 1, columns = 1;
    QString text;
    m_pMultiline->GetData(rows, columns, text);
    m_pRows->SetValue(rows);
    m_pColumns->SetValue(columns);
    m_pDefaultText->setPlainText(text);
    CFormUIUtils::SetSamplePageURL(link, QStringLiteral("\\multiline.html"));
    SetFocusOnCommonPart();
    return false;
}

bool CDlgAddMultiline::ValidateFields()
{
    // Rows are checked before columns and the first failure returns, so with 0 in both boxes the
    // user gets only the message about rows, and the focus goes there.
    if (m_pRows->GetValue() < 1) {
        CUtils::ShowErrorBox(IDS_ROWS_NOT_POSITIVE);
        m_pRows->setFocus();
        return false;
    }
    if (m_pColumns->GetValue() < 1) {
        CUtils::ShowErrorBox(IDS_COLUMNS_NOT_POSITIVE);
        m_pColumns->setFocus();
        return false;
    }
    return true;
}

void CDlgAddMultiline::StoreFields()
{
    m_pMultiline->SetData(m_pRows->GetValue(), m_pColumns->GetValue(), m_pDefaultText->toPlainText());
}
