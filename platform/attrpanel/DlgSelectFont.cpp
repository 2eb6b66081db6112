/*
 * Keeps a font's five values twice: the members hold what was last set or accepted, the widgets
 * what the user is editing. ShowData copies the members to the widgets, accept copies the widgets
 * back, and GetFontData reads only the members, so a cancelled run leaves the result unchanged.
 * Callers set the values, run DoModal and then read them.
 */
#include "DlgSelectFont.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QVBoxLayout>

#include "PromptService.h"

CDlgSelectFont::CDlgSelectFont(QWidget* parent) : QDialog(parent)
{
    setObjectName(QString::number(IDD));
    setWindowTitle(QStringLiteral("Font"));

    m_pFace = new QComboBox(this);
    m_pFace->setObjectName(QString::number(IDC_SELFONT_FACE));
    m_pFace->setEditable(true);
    // Typed text counts as the value but does not join the list.
    m_pFace->setInsertPolicy(QComboBox::NoInsert);
    m_pFace->addItems(QFontDatabase::families());
    m_pFace->setMinimumWidth(200);

    m_pSize = new QComboBox(this);
    m_pSize->setObjectName(QString::number(IDC_SELFONT_SIZE));
    m_pSize->setEditable(true);
    m_pSize->setInsertPolicy(QComboBox::NoInsert);
    m_pSize->addItems({"8pt", "9pt", "10pt", "11pt", "12pt", "14pt", "16pt", "18pt", "20pt", "24pt", "36pt",
                       "xx-small", "x-small", "small", "medium", "large", "x-large", "xx-large"});

    m_pBold = new QCheckBox(QStringLiteral("&Bold"), this);
    m_pBold->setObjectName(QString::number(IDC_SELFONT_BOLD));
    m_pItalic = new QCheckBox(QStringLiteral("&Italic"), this);
    m_pItalic->setObjectName(QString::number(IDC_SELFONT_ITALIC));
    m_pUnderline = new QCheckBox(QStringLiteral("&Underline"), this);
    m_pUnderline->setObjectName(QString::number(IDC_SELFONT_UNDERLINE));

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("&Font:"), m_pFace);
    form->addRow(QStringLiteral("&Size:"), m_pSize);
    auto* styles = new QHBoxLayout;
    styles->addWidget(m_pBold);
    styles->addWidget(m_pItalic);
    styles->addWidget(m_pUnderline);
    styles->addStretch();
    form->addRow(QStringLiteral("Style:"), styles);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(BvnCreateOkCancelButtons(this));
    // Filling the combo boxes made their first entries current; this replaces them with the member
    // values, which are still empty here.
    ShowData();
}

CDlgSelectFont::~CDlgSelectFont() = default;

void CDlgSelectFont::SetFontData(const QString& face, const QString& size, int bold, int italic,
                                 int underline)
{
    m_strFace = face;
    m_strSize = size;
    // Any nonzero flag becomes 1, the same form accept stores.
    m_nBold = bold ? 1 : 0;
    m_nItalic = italic ? 1 : 0;
    m_nUnderline = underline ? 1 : 0;
    ShowData();
}

void CDlgSelectFont::GetFontData(QString& face, QString& size, int& bold, int& italic, int& underline) const
{
    face = m_strFace;
    size = m_strSize;
    bold = m_nBold;
    italic = m_nItalic;
    underline = m_nUnderline;
}

int CDlgSelectFont::DoModal()
{
    // Discards edits that an earlier cancelled run left in the widgets.
    ShowData();
    return BvnPrompts().RunModal(this) == QDialog::Accepted ? IDOK : IDCANCEL;
}

void CDlgSelectFont::accept()
{
    // The members are filled before the base class ends the dialog, so they are ready when DoModal
    // returns. Surrounding blanks go: " 12pt " is stored as "12pt".
    m_strFace = m_pFace->currentText().trimmed();
    m_strSize = m_pSize->currentText().trimmed();
    m_nBold = m_pBold->isChecked() ? 1 : 0;
    m_nItalic = m_pItalic->isChecked() ? 1 : 0;
    m_nUnderline = m_pUnderline->isChecked() ? 1 : 0;
    QDialog::accept();
}

void CDlgSelectFont::ShowData()
{
    m_pFace->setEditText(m_strFace);
    m_pSize->setEditText(m_strSize);
    m_pBold->setChecked(m_nBold != 0);
    m_pItalic->setChecked(m_nItalic != 0);
    m_pUnderline->setChecked(m_nUnderline != 0);
}
