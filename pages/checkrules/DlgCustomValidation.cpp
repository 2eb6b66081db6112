/*
 * Edits the text of a JavaScript function body between two fixed labels that show the function's
 * opening and closing lines. The constructor takes the stored body, OnInitDialog puts it into the
 * text box, or a commented sample when it is empty, and accept() copies the edited text back to
 * m_strFunction. m_bModified turns 1 at the first edit, so the caller can tell an untouched body
 * from a changed one after the dialog closes.
 */
#include "DlgCustomValidation.h"

#include <QDialogButtonBox>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QVBoxLayout>

#include "DialogUnits.h"
#include "checkrulesids.h"
#include "TextBoxKeys.h"

CDlgCustomValidation::CDlgCustomValidation(const QString& body, QWidget* parent)
    : CDialogBase(IDD, parent), m_strFunction(body)
{
    setWindowTitle(QStringLiteral("Custom Validation Function"));
    setSizeGripEnabled(true);
}

CDlgCustomValidation::~CDlgCustomValidation() = default;

QString CDlgCustomValidation::SampleBody()
{
    QString sample = QStringLiteral("TODO: Place your custom \n validation script here \n ") +
                     QStringLiteral("if the function returns true, the validation is success.\n") +
                     QStringLiteral("Here is an example: \n") +
                     QStringLiteral("if(formobj.elements['Name'].value == 'Bob')\n{\n return({ "
                                    "elementobj:formobj.elements['Name'], message:'Bob, you cannot submit "
                                    "this form!' }); \n}\n return true;\n");
    // Each line feed also opens a new comment line, and the first line gets its slashes in the
    // return below. "Here is an example: " therefore ends up behind "//   " on a line of its own,
    // and the one live statement is the closing return true.
    sample.replace(u'\n', QStringLiteral("\r\n//   "));
    return QStringLiteral("//") + sample + QStringLiteral("\r\n\r\nreturn true;");
}

bool CDlgCustomValidation::OnInitDialog()
{
    if (m_strFunction.isEmpty())
        m_strFunction = SampleBody();

    auto* group = new QGroupBox(this);
    group->setObjectName(QString::number(IDC_GROUP_CUSTOM_FUNCTION));
    auto* head = new QLabel(QStringLiteral("function my_custom_validation (formobj ) \n{"), group);
    m_pBody = new QPlainTextEdit(group);
    m_pBody->setObjectName(QString::number(IDC_EDIT_CUSTOM_FUNCTION));
    m_pBody->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_pBody->setLineWrapMode(QPlainTextEdit::NoWrap);
    BvnCtrlTabLeavesTextBox(m_pBody);
    // The text box ends its lines with line feeds; a body stored with
    // carriage returns comes back with line feeds alone.
    m_pBody->setPlainText(QString(m_strFunction).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    auto* tail = new QLabel(QStringLiteral("}"), group);
    tail->setObjectName(QString::number(IDC_STATIC_FUNCTION_END));
    auto* groupLayout = new QVBoxLayout(group);
    groupLayout->addWidget(head);
    groupLayout->addWidget(m_pBody, 1);
    groupLayout->addWidget(tail);

    auto* note =
        new QLabel(QStringLiteral("The custom validation function (in JavaScript) that you can write to do "
                                  "any validation that is not provided by Brevanto Forms."),
                   this);
    note->setWordWrap(true);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(note);
    layout->addWidget(group, 1);
    layout->addWidget(CreateButtonBox());
    resize(BvnDialogUnits(this, 300, 220));
    // Connected after setPlainText, so filling the box does not count as a change. The flag is not
    // cleared again when the user undoes an edit.
    connect(m_pBody, &QPlainTextEdit::textChanged, this, [this] { m_bModified = 1; });
    m_pBody->setFocus();
    return true;
}

void CDlgCustomValidation::accept()
{
    // Without OnInitDialog there is no text box, and the body passed to the constructor is kept.
    if (m_pBody)
        m_strFunction = m_pBody->toPlainText();
    CDialogBase::accept();
}
