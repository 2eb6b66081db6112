/*
 * Produces the field table text for a template, either as a fixed variable or as text the user
 * edits. CTemplateGen generates the text from the form and the two check boxes, at start and again
 * on Regenerate; Insert Field puts single fields into it. The radio buttons drive UpdateControls,
 * which keeps m_nChoice (0 automatic, 1 formatted) and the enabled state of the edit controls in
 * step. accept turns the choice into m_strFieldTemplate, and both ways of closing save the window
 * placement.
 */
#include "DlgInsertFieldTable2.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

#include "CommonDialogIds.h"
#include "DialogUnits.h"
#include "DlgFindField.h"
#include "FieldLists.h"
#include "FormData.h"
#include "FormElement.h"
#include "IconPack.h"
#include "PromptService.h"
#include "QletButton.h"
#include "Utils.h"
#include "XEdit.h"

// The form pointer is kept, not owned, so the form has to outlive the dialog. Null is allowed: the
// generated text is then empty and Insert Field does nothing.
CDlgInsertFieldTable2::CDlgInsertFieldTable2(CFormData* form, bool includeSpecialFields,
                                             const QString& extraText, QWidget* parent)
    : CDialogBase(IDD, parent), m_pForm(form), m_bIncludeSpecialFields(includeSpecialFields),
      m_strExtraText(extraText)
{
    setWindowTitle(QStringLiteral("Field Table"));
    setSizeGripEnabled(true);
    // The buttons' icons are in the common resources.
    InitCommonResDll();
}

CDlgInsertFieldTable2::~CDlgInsertFieldTable2() = default;

// The two tests differ on purpose in how they treat a missing check box: a null m_pPageNumbers
// counts as on, a null m_pPageTitles as off. Once the window exists the boxes decide, so for a
// form without pages, where OnInitDialog unticks the numbers, both are off.
QString CDlgInsertFieldTable2::GenerateFieldsMx()
{
    if (!m_pForm)
        return QString();
    // Without the window, the numbers are on and the titles off.
    return CTemplateGen::GetFieldTableText(m_pForm, m_bIncludeSpecialFields,
                                           !m_pPageNumbers || m_pPageNumbers->isChecked(),
                                           m_pPageTitles && m_pPageTitles->isChecked(), m_strExtraText);
}

bool CDlgInsertFieldTable2::OnInitDialog()
{
    // Both buttons have the dialog as parent, which makes Qt treat them as one exclusive group.
    m_pAutoTable = new QRadioButton(QStringLiteral("Auto-generated table of non-blank fields."), this);
    m_pAutoTable->setObjectName(QString::number(IDC_RADIO_AUTOTABLE));
    m_pFormatted = new QRadioButton(QStringLiteral("Fields formatted as below:"), this);
    m_pFormatted->setObjectName(QString::number(IDC_RADIO_FORMATTED));
    for (QRadioButton* radio : {m_pAutoTable, m_pFormatted})
        connect(radio, &QRadioButton::toggled, this, &CDlgInsertFieldTable2::UpdateControls);

    auto* frame = new QGroupBox(this);
    frame->setObjectName(QString::number(IDC_FRAME_FIELDTABLE));
    m_pTable = new CXMultiLineEdit(frame);
    m_pTable->setObjectName(QString::number(IDC_EDIT_FIELDTABLE));
    m_pTable->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_pSyntax = new QLabel(QStringLiteral("<b>The Simple Syntax:</b>"), frame);
    m_pSyntax->setObjectName(QString::number(IDC_STATIC_SYNTAX));
    m_pSyntax->setTextFormat(Qt::RichText);
    m_pSample = new QLabel(QStringLiteral("--- Heading\n\nTable Cell | Table Cell"), frame);
    m_pSample->setObjectName(QString::number(IDC_STATIC_SAMPLE));
    m_pSample->setTextFormat(Qt::PlainText);
    m_pInsertField = new CQletButton(QStringLiteral("Insert Field ..."), frame);
    m_pInsertField->setObjectName(QString::number(IDC_BUTTON_ADD));
    // Push buttons in a QDialog are auto-default unless told otherwise, so Enter could trigger
    // this one instead of OK.
    m_pInsertField->setAutoDefault(false);
    m_pInsertField->SetIconResource(IDI_INSERT_FIELD, 16, 16);
    connect(m_pInsertField, &QPushButton::clicked, this, &CDlgInsertFieldTable2::OnInsertField);
    m_pPageNumbers = new QCheckBox(QStringLiteral("Page Numbers"), frame);
    m_pPageNumbers->setObjectName(QString::number(IDC_CHECK_PAGENUMBERS));
    m_pPageTitles = new QCheckBox(QStringLiteral("PageTitles"), frame);
    m_pPageTitles->setObjectName(QString::number(IDC_CHECK_PAGETITLES));
    m_pRegenerate = new CQletButton(QStringLiteral("Regenerate"), frame);
    m_pRegenerate->setObjectName(QString::number(IDC_BUTTON_REGENERATE));
    m_pRegenerate->setAutoDefault(false);
    m_pRegenerate->SetIconResource(IDI_REGENERATE, 16, 16);
    connect(m_pRegenerate, &QPushButton::clicked, this, &CDlgInsertFieldTable2::OnRegenerate);

    // The table box grows with the window; the syntax, Insert Field, the
    // check boxes and Regenerate keep to its top right, the radio buttons to
    // the top left, OK and Cancel to the bottom right.
    auto* side = new QVBoxLayout;
    side->addWidget(m_pSyntax);
    side->addWidget(m_pSample);
    side->addSpacing(BvnDialogUnits(this, 0, 6).height());
    side->addWidget(m_pInsertField);
    side->addWidget(m_pPageNumbers);
    side->addWidget(m_pPageTitles);
    side->addWidget(m_pRegenerate);
    side->addStretch(1);
    auto* frameLayout = new QHBoxLayout(frame);
    frameLayout->addWidget(m_pTable, 1);
    frameLayout->addLayout(side);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_pAutoTable);
    layout->addWidget(m_pFormatted);
    layout->addWidget(frame, 1);
    layout->addWidget(CreateButtonBox());
    resize(BvnDialogUnits(this, 286, 217));

    // Load.
    const bool hasPages = m_pForm && m_pForm->HasPages();
    // Set before the text is generated below, since GenerateFieldsMx reads this box. A form with
    // pages starts with numbers on and titles off; without pages the three page controls are
    // hidden.
    m_pPageNumbers->setChecked(hasPages);
    for (QWidget* control : {static_cast<QWidget*>(m_pPageNumbers), static_cast<QWidget*>(m_pPageTitles),
                             static_cast<QWidget*>(m_pRegenerate)})
        control->setVisible(hasPages);
    m_pTable->SetMultiLineText(GenerateFieldsMx());
    (m_nChoice == 0 ? m_pAutoTable : m_pFormatted)->setChecked(true);
    // Setting the radio button above already runs this through toggled; the direct call makes the
    // state right without relying on that signal.
    UpdateControls();
    // Comes after the default resize, so that a saved placement can replace the default size.
    CUtils::RestoreWindowPlacement(this, QString::fromLatin1(kPlacementKey), true);
    return true;
}

// Looks at the automatic button alone; anything else counts as formatted. The text stays in the
// box while disabled, so switching to automatic and back loses no edits. m_nChoice, and with it
// IsAutoNonBlankField, follows the buttons at once, while the template text waits for OK.
void CDlgInsertFieldTable2::UpdateControls()
{
    m_nChoice = m_pAutoTable->isChecked() ? 0 : 1;
    for (QWidget* control : {static_cast<QWidget*>(m_pTable), static_cast<QWidget*>(m_pInsertField),
                             static_cast<QWidget*>(m_pSyntax), static_cast<QWidget*>(m_pSample)})
        control->setEnabled(m_nChoice == 1);
}

// Replaces the whole text, including what the user typed. Ticking a page box has no effect on the
// text until this runs.
void CDlgInsertFieldTable2::OnRegenerate()
{
    m_pTable->SetMultiLineText(GenerateFieldsMx());
}

// The chosen field replaces the selected text in the table box. Cancel, or OK without an element,
// leaves the text alone.
void CDlgInsertFieldTable2::OnInsertField()
{
    if (!m_pForm)
        return;
    CDlgFindField dialog(m_pForm->GetElementContainer());
    if (BvnPrompts().RunModal(&dialog) != QDialog::Accepted)
        return;
    if (CFormElement* element = dialog.GetSelectedElement())
        m_pTable->ReplaceSelText(CTemplateGen::MakeTemplateField(element));
}

// Choice 1 takes the text as edited, choice 0 the constant variable name, whatever the box holds.
// Before OnInitDialog there is no box, and the template stays as it was.
void CDlgInsertFieldTable2::accept()
{
    if (m_pTable) {
        UpdateControls();
        m_strFieldTemplate =
            m_nChoice == 1 ? m_pTable->GetMultiLineText() : QString::fromLatin1(kNonBlankFieldTable);
    }
    CUtils::SaveWindowPlacement(this, QString::fromLatin1(kPlacementKey));
    QDialog::accept();
}

// The placement is kept on Cancel too; the template text is not touched.
void CDlgInsertFieldTable2::reject()
{
    CUtils::SaveWindowPlacement(this, QString::fromLatin1(kPlacementKey));
    QDialog::reject();
}
