/*
 * Builds the controls of two dialogs and turns enciphered message texts into plain ones. The
 * dialogs' constructors set little more than the window title; the controls are made in
 * OnInitDialog, each main one with its numeric control id as object name, by which it can be found
 * later. Qt's parent links own them all.
 */
#include "ShellDialogs.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "BVNConfigSettings.h"
#include "DialogUnits.h"
#include "IconTable.h"
#include "PasswordCipher.h"
#include "QuillworksApp.h"
#include "ReportCtrl.h"
#include "StringTable.h"

namespace {
// The text is parsed as HTML, so plain text put into it must be escaped by the caller. The label
// belongs to parent.
QLabel* MakeHtmlArea(const QString& html, int id, QWidget* parent)
{
    auto* label = new QLabel(html, parent);
    label->setObjectName(QString::number(id));
    label->setTextFormat(Qt::RichText);
    label->setWordWrap(true);
    return label;
}
} // namespace

CAboutDlg::CAboutDlg(QWidget* parent) : CDialogBase(IDD, parent)
{
    setWindowTitle(QStringLiteral("About %1").arg(QLatin1String(CQuillworksApp::kProgramName)));
}

CAboutDlg::~CAboutDlg() = default;

bool CAboutDlg::OnInitDialog()
{
    const QString program = QString::fromLatin1(CQuillworksApp::kProgramName);
    auto* icon = new QLabel(this);
    icon->setObjectName(QString::number(IDC_ABOUT_ICON));
    icon->setPixmap(BvnLoadIcon(100).pixmap(48, 48));
    // Keeps the icon level with the first text box when the dialog is taller than the picture.
    icon->setAlignment(Qt::AlignTop);

    auto* top = new QGroupBox(this);
    auto* topLayout = new QVBoxLayout(top);
    // Both values go in with one arg call, which replaces the markers in a single pass: a "%2"
    // within the program name would stay as it is.
    topLayout->addWidget(MakeHtmlArea(
        QStringLiteral("<b><big>%1</big></b><br>Version %2")
            .arg(program.toHtmlEscaped(), CBVNConfigSettings::GetProgramVersion().toHtmlEscaped()),
        IDC_ABOUT_TOP, top));
    topLayout->addWidget(MakeHtmlArea(
        QStringLiteral("Design web forms on your desktop and publish them with their own form processor."),
        IDC_ABOUT_MIDDLE, top));
    auto* bottom = new QGroupBox(this);
    auto* bottomLayout = new QVBoxLayout(bottom);
    bottomLayout->addWidget(MakeHtmlArea(
        QStringLiteral("The pages, scripts and styles it writes are yours to use on any web site."),
        IDC_ABOUT_BOTTOM, bottom));

    auto* texts = new QVBoxLayout;
    texts->addWidget(top);
    texts->addWidget(bottom);
    // Takes the spare height, so the two boxes stay together at the top.
    texts->addStretch(1);
    auto* body = new QHBoxLayout;
    body->addWidget(icon);
    body->addLayout(texts, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(body, 1);
    layout->addWidget(CreateButtonBox(true, false));
    // Only the width is used, hence the 0; the height follows from the wrapped texts.
    setMinimumWidth(BvnDialogUnits(this, 240, 0).width());
    return true;
}

CDlgStringEditor::CDlgStringEditor(QWidget* parent) : CDialogBase(IDD, parent)
{
    // Must come before OnInitDialog, which loads this string for the list header. It holds a title
    // and a width for each column, split by semicolons: two columns, 240 each.
    BvnRegisterStrings({{IDS_STRING_COLUMNS, "Default String,240;Updated string,240"}});
    setWindowTitle(QStringLiteral("Edit Script String Dictionary"));
}

CDlgStringEditor::~CDlgStringEditor() = default;

bool CDlgStringEditor::OnInitDialog()
{
    auto* explanation = new QLabel(
        QStringLiteral(
            "This dialog box allows you to create and edit a new string dictionary file. You can "
            "customize the messages that appear in your form page by using a custom dictionary file."),
        this);
    explanation->setWordWrap(true);
    m_pList = new CReportCtrl(this);
    m_pList->setObjectName(QString::number(IDC_STRING_LIST));
    m_pList->SetColumnHeader(BvnLoadString(IDS_STRING_COLUMNS));
    // Only the list is kept as a member; this edit and the controls after it are reached by object
    // name.
    auto* defaultString = new QLineEdit(this);
    defaultString->setObjectName(QString::number(IDC_DEFAULT_STRING));
    auto* description = new QLabel(this);
    description->setObjectName(QString::number(IDC_STRING_DESCRIPTION));
    auto* updated = new QLineEdit(this);
    updated->setObjectName(QString::number(IDC_UPDATED_STRING));

    auto* buttons = CreateButtonBox();
    // A single "&" marks the shortcut letter and a doubled one shows as itself, so this reads
    // "Save & Close" with S as its key. QDialogButtonBox::button gives null for a button it lacks,
    // so the box must hold both Ok and Cancel.
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("&Save && Close"));
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("&Ignore Changes && Close"));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(explanation);
    layout->addWidget(new QLabel(QStringLiteral("Select String to edit:"), this));
    // The list takes the extra height when the dialog grows.
    layout->addWidget(m_pList, 1);
    layout->addWidget(new QLabel(QStringLiteral("Default String:"), this));
    layout->addWidget(defaultString);
    layout->addWidget(new QLabel(QStringLiteral("Description:"), this));
    layout->addWidget(description);
    layout->addWidget(new QLabel(QStringLiteral("Updated/Translated String"), this));
    layout->addWidget(updated);
    layout->addWidget(buttons);
    // Both 240-pixel columns without scrolling.
    resize(BvnDialogUnits(this, 350, 280));
    return true;
}

QString DecryptMessageText(const QString& hex)
{
    QString text;
    DecryptText(hex, text);
    // Replaced after deciphering, as the hex text holds no backslashes. There is no way to escape
    // the pair: a path such as C:\new would break after "C:" and lose its "n".
    return text.replace(QLatin1String("\\n"), QLatin1String("\n"));
}
