/*
 * Lets the user pick a ready-made regular expression from a sorted list, or type one, and hands it
 * back in m_strRegExp. The file is parsed into m_arrRegExps, and each list item carries the index
 * of its record in Qt::UserRole, because sorting makes the row differ from that index. Once the
 * controls are built, the record equal to the incoming m_strRegExp is selected, and each selection
 * fills the edit and the help text.
 */
#include "RegExpListDlg.h"

#include <QDialogButtonBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QVBoxLayout>

#include "DialogUnits.h"
#include "QletConfigControl.h"
#include "Utils.h"
#include "checkrulesids.h"

CRegExpListDlg::CRegExpListDlg(QWidget* parent) : CDialogBase(IDD, parent)
{
    setWindowTitle(QStringLiteral("Regular Expressions"));
}

CRegExpListDlg::~CRegExpListDlg() = default;

bool CRegExpListDlg::OnInitDialog()
{
    m_pList = new QListWidget(this);
    m_pList->setObjectName(QString::number(IDC_LIST_REGEXPS));
    m_pList->setSortingEnabled(true);
    m_pEdit = new QLineEdit(this);
    m_pEdit->setObjectName(QString::number(IDC_EDIT_REGEXP));
    m_pHelp = new QLabel(QStringLiteral("Help"), this);
    m_pHelp->setObjectName(QString::number(IDC_STATIC_REGEXP_HELP));
    m_pHelp->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    m_pHelp->setWordWrap(true);
    m_pHelp->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_pHelp->setMinimumHeight(BvnDialogUnits(this, 0, 30).height());
    auto* label = new QLabel(QStringLiteral("Regular &Expression:"), this);
    label->setBuddy(m_pEdit);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_pList, 1);
    layout->addWidget(label);
    layout->addWidget(m_pEdit);
    layout->addWidget(m_pHelp);
    layout->addWidget(CreateButtonBox());
    resize(BvnDialogUnits(this, 230, 200));
    connect(m_pList, &QListWidget::currentRowChanged, this, &CRegExpListDlg::OnSelChange);

    // An incoming expression that equals no record selects row 0, as an empty one does.
    if (LoadRegExpFile() && m_pList->count() > 0) {
        int row = 0;
        if (!m_strRegExp.isEmpty()) {
            for (int i = 0; i < m_pList->count(); ++i) {
                const int record = m_pList->item(i)->data(Qt::UserRole).toInt();
                if (m_arrRegExps[record].strRegExp == m_strRegExp) {
                    row = i;
                    break;
                }
            }
        }
        m_pList->setCurrentRow(row);
        // Fills the edit and the help text even when setCurrentRow emits no signal because the row
        // was already current.
        OnSelChange();
    }
    return true;
}

// Without the list control only the records are filled. A file that opens but holds no complete
// record still gives true, so OnInitDialog checks the list's count too.
bool CRegExpListDlg::LoadRegExpFile()
{
    m_arrRegExps.clear();
    if (m_pList)
        m_pList->clear();
    QString path;
    CQletConfigControl().GetAppSettingValue(QStringLiteral("RegExpFilePath"), path);
    if (path.isEmpty())
        return false;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    ReadRecords(file.readAll());
    return true;
}

// The three keys may come in any order, and a record is stored once all three values are
// non-empty. For example "EXPNAME=Digits", "REGEXP=\d+" and "DESC=Numbers" give {Digits, \d+,
// Numbers}. A key repeated before that replaces its earlier value, and an incomplete record at the
// end is dropped.
void CRegExpListDlg::ReadRecords(const QByteArray& content)
{
    static constexpr QLatin1String kRegExpKey("REGEXP=");
    static constexpr QLatin1String kNameKey("EXPNAME=");
    static constexpr QLatin1String kDescKey("DESC=");
    QString regExp, name, desc;
    for (QByteArray line : content.split('\n')) {
        // A carriage return before the line feed belongs to the line end.
        if (line.endsWith('\r'))
            line.chop(1);
        // Each byte is one character.
        QString text = QString::fromLatin1(line);
        // Only leading white space goes, so indented keys and ';' lines are recognised while
        // trailing blanks stay part of the value.
        qsizetype start = 0;
        while (start < text.size() && QLatin1String(" \t\v\f\r").contains(text[start]))
            ++start;
        text.remove(0, start);
        if (text.startsWith(u';'))
            continue;
        if (text.startsWith(kRegExpKey))
            regExp = text.mid(kRegExpKey.size());
        else if (text.startsWith(kNameKey))
            name = text.mid(kNameKey.size());
        else if (text.startsWith(kDescKey))
            desc = text.mid(kDescKey.size());
        // Lines without a known key also end here, because a stored record leaves all three values
        // empty.
        if (regExp.isEmpty() || name.isEmpty() || desc.isEmpty())
            continue;
        m_arrRegExps.append({name, regExp, desc});
        if (m_pList) {
            auto* item = new QListWidgetItem(name);
            item->setData(Qt::UserRole, int(m_arrRegExps.size() - 1));
            m_pList->addItem(item);
        }
        regExp.clear();
        name.clear();
        desc.clear();
    }
}

void CRegExpListDlg::OnSelChange()
{
    QListWidgetItem* item = m_pList->currentItem();
    if (!item)
        return;
    const SRegExpData& record = m_arrRegExps[item->data(Qt::UserRole).toInt()];
    m_pEdit->setText(record.strRegExp);
    m_pHelp->setText(record.strDesc);
}

// The edit's text takes precedence, and only an empty edit falls back to the selected record. With
// neither, the base accept is not reached and the dialog stays open.
void CRegExpListDlg::accept()
{
    if (m_pEdit)
        m_strRegExp = m_pEdit->text();
    if (m_strRegExp.isEmpty()) {
        QListWidgetItem* item = m_pList ? m_pList->currentItem() : nullptr;
        // A current item need not be selected, so both are tested.
        if (!item || !item->isSelected()) {
            CUtils::ShowErrorBox(QString::fromLatin1(kSelectText));
            return;
        }
        m_strRegExp = m_arrRegExps[item->data(Qt::UserRole).toInt()].strRegExp;
    }
    CDialogBase::accept();
}
