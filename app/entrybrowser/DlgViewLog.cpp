#include "DlgViewLog.h"

#include <QGroupBox>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QVBoxLayout>

#include "Utils.h"

CDlgViewLog::CDlgViewLog(const QString& logFilePath, QWidget* parent)
    : CDialogBase(IDD, parent), m_strLogFilePath(logFilePath)
{
    setWindowTitle(QStringLiteral("Form submission log "));
    setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint);
}

CDlgViewLog::~CDlgViewLog() = default;

bool CDlgViewLog::OnInitDialog()
{
    CDialogBase::OnInitDialog();
    auto* group = new QGroupBox(this);
    group->setObjectName(QString::number(IDC_GROUP_LOG));
    m_pEdit = new QPlainTextEdit(group);
    m_pEdit->setObjectName(QString::number(IDC_EDIT_LOG));
    m_pEdit->setReadOnly(true);
    // A line longer than the view wraps at a word: reading the log needs
    // no sideways scrolling.
    m_pEdit->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    m_pEdit->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    m_pEdit->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* groupLayout = new QVBoxLayout(group);
    groupLayout->addWidget(m_pEdit);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(group);
    resize(720, 420);

    QString text;
    QString error;
    if (CUtils::ReadFileToString(m_strLogFilePath, text, &error)) {
        // One line per line end, whichever ends the file mixes.
        text.remove(u'\r');
        m_pEdit->setPlainText(text);
        m_bRestorePlacement = true;
    } else {
        CUtils::ShowErrorBox(error);
    }
    return false;
}

void CDlgViewLog::OnOK()
{
    CUtils::SaveWindowPlacement(this, QString::fromLatin1(kPlacementKey));
}

void CDlgViewLog::OnCancel()
{
    CUtils::SaveWindowPlacement(this, QString::fromLatin1(kPlacementKey));
    CDialogBase::reject();
}

void CDlgViewLog::accept()
{
    OnOK();
}

void CDlgViewLog::reject()
{
    OnCancel();
}

void CDlgViewLog::keyPressEvent(QKeyEvent* event)
{
    // Without a default button the dialog would let Enter pass.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        OnOK();
        return;
    }
    CDialogBase::keyPressEvent(event);
}

void CDlgViewLog::showEvent(QShowEvent* event)
{
    CDialogBase::showEvent(event);
    // The placement is the outer frame: restored once the window has one.
    if (m_bRestorePlacement) {
        m_bRestorePlacement = false;
        CUtils::RestoreWindowPlacement(this, QString::fromLatin1(kPlacementKey), true);
        // In the window's final size, the last line in view.
        m_pEdit->moveCursor(QTextCursor::End);
        m_pEdit->ensureCursorVisible();
        m_pEdit->verticalScrollBar()->setValue(m_pEdit->verticalScrollBar()->maximum());
    }
}
