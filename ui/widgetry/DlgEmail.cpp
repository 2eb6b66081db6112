/*
 * Asks for one name and address and offers those entered before, which are kept as a ";" separated
 * user setting. LoadHistory splits the setting into m_history and fills both combo boxes; each
 * item carries its entry's index, by which FillAddressFromName finds the address that belongs to a
 * name. accept checks the input and appends it to the history if either part is new. The
 * completion part is laid out at first to measure its height, then hidden until More asks for it.
 */
#include "DlgEmail.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <limits>

#include "BusyCounter.h" // GetDialogRejectedEmailChars
#include "CommonDialogIds.h"
#include "DialogUnits.h"
#include "DlgAddEmail.h"
#include "PromptService.h"
#include "QletConfigControl.h"
#include "StringTable.h"
#include "StringUtils.h"
#include "XComboBox.h"

CDlgEmail::CDlgEmail(QWidget* parent) : CDialogBase(IDD, parent)
{
    setWindowTitle(QStringLiteral("Email"));
}

CDlgEmail::~CDlgEmail() = default;

QString CDlgEmail::GetAddress() const
{
    if (m_strName.isEmpty())
        return m_strAddress;
    return m_strName + u'<' + m_strAddress + u'>';
}

bool CDlgEmail::OnInitDialog()
{
    auto* frame = new QGroupBox(this);
    frame->setObjectName(QString::number(IDC_FRAME_EMAIL));
    m_pName = new CComboCompletion(frame);
    m_pName->setObjectName(QString::number(IDC_COMBO_NAME));
    m_pAddress = new CComboCompletion(frame);
    m_pAddress->setObjectName(QString::number(IDC_COMBO_EMAIL));
    auto* fields = new QFormLayout(frame);
    fields->addRow(QStringLiteral("&Name:"), m_pName);
    fields->addRow(QStringLiteral("&Email:"), m_pAddress);
    // Leaving the name box is caught by the event filter, a pick from its list by the activated
    // signal; both fill in the address.
    m_pName->installEventFilter(this);
    connect(m_pName, &QComboBox::activated, this, &CDlgEmail::FillAddressFromName);

    m_pCompletionGroup = new QGroupBox(QStringLiteral("Auto-completion"), this);
    m_pCompletionGroup->setObjectName(QString::number(IDC_GROUP_AUTOCOMPLETE));
    auto* clear = new QPushButton(QStringLiteral("&Clear list"), m_pCompletionGroup);
    clear->setObjectName(QString::number(IDC_BUTTON_CLEARLIST));
    clear->setAutoDefault(false);
    connect(clear, &QPushButton::clicked, this, &CDlgEmail::OnClearList);
    m_pDisable = new QCheckBox(QStringLiteral("&Disable Auto-completion"), m_pCompletionGroup);
    m_pDisable->setObjectName(QString::number(IDC_CHECK_DISABLE_AUTOCOMPLETE));
    // Connected to clicked, not toggled: setChecked in ApplyCompletion emits toggled, which would
    // write the setting back while it is being loaded.
    connect(m_pDisable, &QCheckBox::clicked, this, &CDlgEmail::OnDisableCompletion);
    auto* groupLayout = new QHBoxLayout(m_pCompletionGroup);
    groupLayout->addWidget(clear);
    groupLayout->addWidget(m_pDisable, 1);

    m_pMore = new QPushButton(QStringLiteral("&More"), this);
    m_pMore->setObjectName(QString::number(IDC_BUTTON_MORE));
    m_pMore->setAutoDefault(false);
    connect(m_pMore, &QPushButton::clicked, this, &CDlgEmail::OnMore);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(m_pMore);
    bottom->addStretch(1);
    bottom->addWidget(CreateButtonBox());

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(frame);
    layout->addWidget(m_pCompletionGroup);
    layout->addStretch(1);
    layout->addLayout(bottom);
    // The template's size shows the completion part: it is measured there,
    // then hidden.
    resize(BvnDialogUnits(this, 186, 138));
    layout->activate();
    // Needs the geometry that activate has just set. The distance between the two bottoms is the
    // group's height plus the gap above it, which is what the window loses when the group hides.
    m_nMoreHeight = m_pCompletionGroup->geometry().bottom() - frame->geometry().bottom();

    LoadHistory();
    // A line edit takes 32767 characters by default; the limit is lifted for longer texts.
    for (CComboCompletion* box : {m_pName, m_pAddress})
        box->lineEdit()->setMaxLength(std::numeric_limits<int>::max());
    QString completion;
    CQletConfigControl().GetUserSettingValue(QString::fromLatin1(kCompletionKey), completion);
    // Completion is off for exactly "0"; an empty or other value leaves it on.
    m_bCompletion = completion != QLatin1String("0");
    ApplyCompletion();
    ResizeForMore(false);
    m_pName->setFocus();
    return true;
}

void CDlgEmail::LoadHistory()
{
    m_history.clear();
    QString stored;
    CQletConfigControl().GetUserSettingValue(QString::fromLatin1(kHistoryKey), stored);
    CStringUtils::SplitString(stored, m_history, u';', 0);
    // The item data is the index in m_history, since rows and entries drift apart when a part is
    // empty. If entry 0 has no name and entry 1 has one, the first row of the name box carries 1.
    for (int i = 0; i < int(m_history.size()); ++i) {
        QString name;
        QString address;
        CStringUtils::ParseEmailAddress(m_history[i], name, address);
        if (!name.isEmpty())
            m_pName->addItem(name, i);
        if (!address.isEmpty())
            m_pAddress->addItem(address, i);
    }
    // The boxes open empty, whatever the history holds.
    for (CComboCompletion* box : {m_pName, m_pAddress}) {
        // A combo box makes the first item added to it current, so the index and the text are both
        // reset.
        box->setCurrentIndex(-1);
        box->setEditText(QString());
    }
}

void CDlgEmail::ApplyCompletion()
{
    m_pName->EnableCompletion(m_bCompletion);
    m_pAddress->EnableCompletion(m_bCompletion);
    m_pDisable->setChecked(!m_bCompletion);
}

void CDlgEmail::OnDisableCompletion(bool disabled)
{
    m_bCompletion = !disabled;
    ApplyCompletion();
    CQletConfigControl().SaveUserSettingValue(QString::fromLatin1(kCompletionKey),
                                              m_bCompletion ? QStringLiteral("1") : QStringLiteral("0"));
}

void CDlgEmail::ResizeForMore(bool show)
{
    // The height changes relative to the present one, so calls must alternate between hiding and
    // showing, starting with the hiding in OnInitDialog. With a part 60 high, a window of 220
    // shrinks to 160 and grows back to 220. The fixed size keeps the user from resizing in
    // between.
    m_pCompletionGroup->setVisible(show);
    // The layout moves More, OK and Cancel with the window's bottom.
    setFixedSize(width(), height() + (show ? m_nMoreHeight : -m_nMoreHeight));
    if (layout())
        layout()->activate();
}

void CDlgEmail::OnMore()
{
    m_bMoreShown = !m_bMoreShown;
    ResizeForMore(m_bMoreShown);
    m_pMore->setText(BvnLoadString(m_bMoreShown ? IDS_LESS : IDS_MORE));
}

void CDlgEmail::OnClearList()
{
    if (BvnMessageBox(BvnLoadString(IDS_CLEAR_EMAILS_QUESTION), EMessageButtons::YesNo,
                      EMessageIcon::Question, 0, this) != IDYES)
        return;
    // The address book reads the same setting, so this empties it as well.
    CQletConfigControl().SaveUserSettingValue(QString::fromLatin1(kHistoryKey), QString());
    // Otherwise the next accept would write the old entries back along with the new one.
    m_history.clear();
    m_pName->clear();
    m_pAddress->clear();
}

bool CDlgEmail::eventFilter(QObject* watched, QEvent* event)
{
    if (m_pName && watched == m_pName && event->type() == QEvent::FocusOut)
        FillAddressFromName();
    // The event is passed on, as the combo box needs its own focus handling.
    return CDialogBase::eventFilter(watched, event);
}

void CDlgEmail::FillAddressFromName()
{
    const QString name = m_pName->currentText();
    if (!m_bCompletion || name.isEmpty())
        return;
    // The match ignores case and takes the first hit: with "Ann" before "Anna" in the list, "an"
    // finds "Ann".
    const int found = m_pName->findText(name, Qt::MatchStartsWith);
    if (found < 0)
        return;
    const int index = m_pName->itemData(found).toInt();
    if (index < 0 || index >= int(m_history.size()))
        return;
    QString entryName;
    QString address;
    CStringUtils::ParseEmailAddress(m_history[index], entryName, address);
    // Replaces an address typed before, even with an empty text if the entry has none.
    m_pAddress->setEditText(address);
}

void CDlgEmail::accept()
{
    if (m_pName) {
        m_strName = m_pName->currentText().trimmed();
        m_strAddress = m_pAddress->currentText().trimmed();
    }
    // CheckEntry has already shown the error and set the focus when it returns false, so the
    // dialog just stays open.
    if (!CDlgAddEmail::CheckEntry(m_strName, m_strAddress, GetDialogRejectedEmailChars(), m_pName,
                                  m_pAddress))
        return;
    // A text that starts a known item counts as known.
    const bool newName =
        !m_strName.isEmpty() && (!m_pName || m_pName->findText(m_strName, Qt::MatchStartsWith) < 0);
    const bool newAddress = !m_strAddress.isEmpty() &&
                            (!m_pAddress || m_pAddress->findText(m_strAddress, Qt::MatchStartsWith) < 0);
    if (newName || newAddress) {
        // One new part is enough to store the pair, so a known name with a new address gets a
        // second entry.
        m_history.append(GetAddress());
        QString joined = CStringUtils::JoinStrings(m_history, u';');
        // Relies on JoinStrings ending with a separator; without one, the last entry would lose a
        // character.
        joined.chop(1);
        CQletConfigControl().SaveUserSettingValue(QString::fromLatin1(kHistoryKey), joined);
    }
    QDialog::accept();
}
