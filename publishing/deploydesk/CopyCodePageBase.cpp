/*
 * Shows the code generated for a form in a text box, copies it to the clipboard and opens a sample
 * page. The controls are made in OnInitDialog, so methods that can run earlier test for them
 * first. Sizes go from m_pOptions into the fields in ShowSizeFields and come back in
 * ReadSizeFields, and Generate then hands the options to the code generator. Without options there
 * are no size fields and no sample button, and Save and Load do nothing.
 */
#include "CopyCodePageBase.h"

#include <QApplication>
#include <QClipboard>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "CodeGenFacade.h"
#include "CodegenOutput.h"
#include "CopyCodeOptions.h"
#include "DialogUnits.h"
#include "EnhArchiver.h"
#include "FormData.h"
#include "InstallRecord.h"
#include "PromptService.h"
#include "Rect.h"
#include "StringUtils.h"
#include "Utils.h"
#include "XEdit.h"
#include "deploydeskids.h"

namespace {
// The page owns the label and the field as their parent. The field's object name is its id in
// decimal, by which it can be found, and its width is given in dialog units so that it follows the
// font.
QLineEdit* AddSizeField(QHBoxLayout* row, QWidget* page, int id, const char* label, int widthUnits,
                        QLabel** labelOut = nullptr)
{
    auto* caption = new QLabel(QString::fromLatin1(label), page);
    auto* edit = new CXEdit(page);
    edit->setObjectName(QString::number(id));
    edit->setFixedWidth(BvnDialogUnits(page, widthUnits, 0).width());
    caption->setBuddy(edit);
    row->addWidget(caption);
    row->addWidget(edit);
    if (labelOut)
        *labelOut = caption;
    return edit;
}
} // namespace

CCopyCodePageBase::CCopyCodePageBase(unsigned templateId, CInstallRecordEx* record, CFormData* form,
                                     std::unique_ptr<CCopyCodeOptions> options, const QString& archiveName,
                                     unsigned sizeFields)
    : CXDialog(templateId), m_pRecord(record), m_pForm(form), m_pOptions(std::move(options)),
      m_strArchiveName(archiveName), m_nSizeFields(sizeFields)
{
}

// Defined here, where CCopyCodeOptions is a complete type, as unique_ptr needs to delete it.
CCopyCodePageBase::~CCopyCodePageBase() = default;

bool CCopyCodePageBase::Create(QWidget* parent)
{
    // Qt::Widget takes away the window flag, so the dialog is embedded in its parent;
    // keyPressEvent relies on this.
    setParent(parent, Qt::Widget);
    // Showing a child of a hidden window makes its controls; the stack shows
    // and hides it from then on.
    if (!IsInitialised())
        setVisible(true);
    return true;
}

void CCopyCodePageBase::SetCopyButtonText(const QString& text)
{
    // The text is kept as well, since the button may not exist yet; OnInitDialog then creates it
    // with this text.
    m_strCopyText = text;
    if (m_pCopy)
        m_pCopy->setText(text);
}

void CCopyCodePageBase::GetRect(CRect& rect)
{
    rect = CRect(0, 0, width(), height());
}

bool CCopyCodePageBase::OnInitDialog()
{
    m_pLayout = new QVBoxLayout(this);
    m_pCode = new CXMultiLineEdit(this);
    m_pCode->setObjectName(QString::number(IDC_EDIT_CODE));
    m_pCopy = new QPushButton(m_strCopyText, this);
    m_pCopy->setObjectName(QString::number(IDC_BUTTON_COPY_CODE));
    // Push buttons in a dialog are auto-default, and Enter in a size field could press one.
    m_pCopy->setAutoDefault(false);
    connect(m_pCopy, &QPushButton::clicked, this, &CCopyCodePageBase::OnCopyCode);
    auto* buttonRow = new QHBoxLayout;

    if (m_pOptions) {
        auto* sizeRow = new QHBoxLayout;
        // Each bit of m_nSizeFields asks for one field; a field not asked for keeps its pointer
        // unset, which ShowSizeFields and CheckSizeFields test.
        if (m_nSizeFields & eTitleField)
            m_pTitle = AddSizeField(sizeRow, this, IDC_EDIT_POPUP_TITLE, "Popup Title:", 110);
        if (m_nSizeFields & eWidthField)
            m_pWidth = AddSizeField(sizeRow, this, IDC_EDIT_WIDTH, "Width:", 35, &m_pWidthLabel);
        if (m_nSizeFields & eHeightField)
            m_pHeight = AddSizeField(sizeRow, this, IDC_EDIT_HEIGHT, "Height:", 35);
        sizeRow->addStretch(1);
        m_pLayout->addLayout(sizeRow);
        m_pSample = new QPushButton(QStringLiteral("Show a sample page"), this);
        m_pSample->setObjectName(QString::number(IDC_BUTTON_SAMPLE_PAGE));
        m_pSample->setAutoDefault(false);
        connect(m_pSample, &QPushButton::clicked, this, &CCopyCodePageBase::OnShowSample);
        buttonRow->addWidget(m_pSample);
    }
    buttonRow->addStretch(1);
    buttonRow->addWidget(m_pCopy);
    m_pLayout->addWidget(m_pCode, 1);
    m_pLayout->addLayout(buttonRow);
    resize(BvnDialogUnits(this, kPageWidth, 140));

    if (m_pOptions) {
        // This comes last because InitOptions fills the size fields and generates into the code
        // box, so they must exist by now.
        PrepareOptions();
        InitOptions();
    }
    return true;
}

void CCopyCodePageBase::keyPressEvent(QKeyEvent* event)
{
    // An embedded page passes its keys to the parent widget. Handled as a dialog's, Escape could
    // close the page alone and leave an empty place in the window around it.
    if (!isWindow()) {
        event->ignore();
        return;
    }
    CXDialog::keyPressEvent(event);
}

void CCopyCodePageBase::InitOptions()
{
    int width = 0;
    int height = 0;
    m_pForm->GetMaxFormSize(width, height);
    m_pOptions->Init(width, height, m_pForm->GetFormName());
    ShowSizeFields();
}

void CCopyCodePageBase::ShowSizeFields()
{
    // Setting a field's text emits its change signal. While the flag is set, a Generate called
    // from such a signal returns at once, so the code is made once, after both fields hold their
    // new values.
    m_bBusy = true;
    if (m_pWidth)
        m_pWidth->setText(CStringUtils::IntToString(m_pOptions->GetWidth()));
    if (m_pHeight)
        m_pHeight->setText(CStringUtils::IntToString(m_pOptions->GetHeight()));
    m_bBusy = false;
    Generate(false);
}

void CCopyCodePageBase::ReadSizeFields()
{
    // Takes over only the height; a value of 0 or less leaves the option as it was.
    const int height = CStringUtils::StringToInt(m_pHeight->text());
    if (height > 0)
        m_pOptions->SetHeight(height);
}

bool CCopyCodePageBase::ReadPositiveSize(int& width, int& height) const
{
    // Both outputs are written even when the result is false, so a caller must test the result
    // before using them.
    width = CStringUtils::StringToInt(m_pWidth->text());
    height = CStringUtils::StringToInt(m_pHeight->text());
    return width > 0 && height > 0;
}

void CCopyCodePageBase::Generate(bool sample)
{
    // The message box below runs an event loop, in which a signal may call Generate again; the
    // flag turns that call away.
    if (m_bBusy)
        return;
    m_bBusy = true;
    const QString url = m_pRecord->GetFormURL();
    CServerInstallSettings* settings = m_pRecord->GetInstallSettings();
    CCodegenOutput output;
    CCodeGenFacade facade(m_pForm);
    if (sample) {
        QString path;
        if (facade.GenerateSamplePage(m_pOptions.get(), url, settings, &output, path))
            CUtils::OpenWithShell(path);
        else
            BvnMessageBox(QStringLiteral("The sample page could not be made:\n\n") + output.GetErrors().trimmed(),
                          EMessageButtons::OK, EMessageIcon::Error);
    } else {
        QString code;
        facade.GenerateCode(m_pOptions.get(), url, settings, &output, code);
        m_pCode->SetMultiLineText(code);
    }
    m_bBusy = false;
}

bool CCopyCodePageBase::CheckSizeFields()
{
    for (QLineEdit* edit : {m_pWidth, m_pHeight}) {
        // isHidden asks about the field itself, not its parents, so a field the page has hidden
        // cannot block the copy with a value the user does not see.
        if (!edit || edit->isHidden())
            continue;
        bool number = false;
        // The whole text must be a number: " 300 " passes after trimming, while "300px", "12.5",
        // "0" and "-5" are refused.
        const int value = edit->text().trimmed().toInt(&number);
        if (number && value > 0)
            continue;
        CUtils::ShowErrorBox(QStringLiteral("The %1 \"%2\" is not a size in pixels. Please type a whole "
                                            "number greater than 0.")
                                 .arg(edit == m_pWidth ? QStringLiteral("width") : QStringLiteral("height"),
                                      edit->text()));
        edit->setFocus(Qt::OtherFocusReason);
        edit->selectAll();
        return false;
    }
    return true;
}

void CCopyCodePageBase::OnCopyCode()
{
    // The order matters: the sizes are checked, taken into the options and used to generate the
    // code anew, so the clipboard gets code for the sizes now typed.
    if (!CheckSizeFields())
        return;
    ReadSizeFields();
    Generate(false);
    CopyToClipboard(m_pCode);
}

void CCopyCodePageBase::CopyToClipboard(CXMultiLineEdit* code)
{
    // The selection only shows the user what was copied; the clipboard is given the text directly.
    code->selectAll();
    QApplication::clipboard()->setText(code->GetWindowText());
}

void CCopyCodePageBase::OnShowSample()
{
    if (!CheckSizeFields())
        return;
    ReadSizeFields();
    Generate(true);
}

void CCopyCodePageBase::Save(CAbstractArchiver* archiver)
{
    if (!m_pOptions)
        return;
    // A height typed but not yet used would otherwise be missing from the archive. Before the page
    // is initialised there is no field to read.
    if (IsInitialised())
        ReadSizeFields();
    CEnhArchiver archive(archiver);
    archive.StartSavingObject(m_strArchiveName, 1);
    m_pOptions->Save(archiver);
    archive.EndSavingObject(m_strArchiveName);
}

void CCopyCodePageBase::Load(CAbstractArchiver* archiver)
{
    if (!m_pOptions)
        return;
    CEnhArchiver archive(archiver);
    int version = 1;
    archive.StartLoadingObject(m_strArchiveName, &version);
    m_pOptions->Load(archiver);
    archive.EndLoadingObject(m_strArchiveName);
    // A page not yet initialised needs nothing more here: OnInitDialog calls InitOptions later,
    // with the loaded options.
    if (IsInitialised())
        InitOptions();
}
