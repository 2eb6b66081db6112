/*
 * Shows the code for a form whose page the user already has, and copies it on request. The code is
 * generated once, in OnInitDialog, from the form, the record's form URL and its install settings.
 * The copy button then works on the text in the edit and generates nothing again. The picture, the
 * Close button and the clipboard handling are shared with the other copy-code dialog and its
 * pages.
 */
#include "DlgCopyCodeParsedForm.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "CodeGenFacade.h"
#include "CodegenOutput.h"
#include "CopyCodeOptions.h"
#include "CopyCodePageBase.h"
#include "DialogUnits.h"
#include "DlgCopyCode.h"
#include "InstallRecord.h"
#include "XEdit.h"
#include "deploydeskids.h"

CDlgCopyCodeParsedForm::CDlgCopyCodeParsedForm(CInstallRecordEx* record, CFormData* form, QWidget* parent)
    : CXDialog(IDD, parent), m_pRecord(record), m_pForm(form)
{
    setWindowTitle(QStringLiteral("Integrate the form"));
}

CDlgCopyCodeParsedForm::~CDlgCopyCodeParsedForm() = default;

bool CDlgCopyCodeParsedForm::OnInitDialog()
{
    QWidget* picture = CDlgCopyCode::CreateCodePicture(this);
    auto* intro = new QLabel(QString::fromLatin1(kIntroText), this);
    // The text names the head tags literally; with Qt's automatic format detection it could be
    // taken for rich text and the tags would vanish from view.
    intro->setTextFormat(Qt::PlainText);
    intro->setWordWrap(true);
    auto* top = new QHBoxLayout;
    top->addWidget(picture, 0, Qt::AlignTop);
    top->addWidget(intro, 1);

    m_pCode = new CXMultiLineEdit(this);
    m_pCode->setObjectName(QString::number(IDC_EDIT_CODE));
    auto* copy = new QPushButton(QStringLiteral("Copy Code"), this);
    copy->setObjectName(QString::number(IDC_BUTTON_COPY_CODE));
    // Push buttons in a QDialog are auto-default, so this one would take over Enter when focused;
    // switched off, Enter stays with Close.
    copy->setAutoDefault(false);
    connect(copy, &QPushButton::clicked, this, &CDlgCopyCodeParsedForm::OnCopyCode);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(copy);
    bottom->addStretch(1);
    bottom->addWidget(CDlgCopyCode::CreateCloseButton(this));

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(m_pCode, 1);
    layout->addLayout(bottom);
    resize(BvnDialogUnits(this, 320, 200));

    CCopyCodeParsedForm options;
    CCodegenOutput output;
    CCodeGenFacade facade(m_pForm);
    QString code;
    facade.GenerateCode(&options, m_pRecord->GetFormURL(), m_pRecord->GetInstallSettings(), &output, code);
    m_pCode->SetMultiLineText(code);
    return true;
}

void CDlgCopyCodeParsedForm::OnCopyCode()
{
    CCopyCodePageBase::CopyToClipboard(m_pCode);
}
