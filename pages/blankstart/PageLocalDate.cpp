#include "PageLocalDate.h"

#include <QGridLayout>
#include <QLabel>

#include "CommandEvent.h"
#include "FormLocale.h"
#include "Opener.h"
#include "QletHyperLink.h"
#include "XComboBox.h"
#include "XEdit.h"
#include "blankstartids.h"

namespace {
constexpr int kDateFormatWidth = 200;
} // namespace

CPageLocalDate::CPageLocalDate(const CLocaleInfo* entry, CLocaleInfo* formLocale)
    : CPropertyPage(IDD), m_pEntry(entry), m_pFormLocale(formLocale)
{
    setWindowTitle(QStringLiteral("Date"));
}

CPageLocalDate::~CPageLocalDate() = default;

bool CPageLocalDate::OnInitDialog()
{
    m_pDateFormat = new CXEdit(this);
    m_pDateFormat->setObjectName(QString::number(IDC_EDIT_DATE_FORMAT));
    m_pDateFormat->setFixedWidth(kDateFormatWidth);
    m_pFirstDay = new CXComboBox(this);
    m_pFirstDay->setObjectName(QString::number(IDC_COMBO_FIRST_DAY));
    m_pFirstDay->setFixedWidth(kDateFormatWidth);
    // The item index is the day's number.
    for (const char* day : {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"})
        m_pFirstDay->addItem(QString::fromLatin1(day));

    auto* grid = new QGridLayout(this);
    auto* formatLabel = new QLabel(QStringLiteral("Date Format:"), this);
    formatLabel->setBuddy(m_pDateFormat);
    auto* dayLabel = new QLabel(QStringLiteral("First Day of the week:"), this);
    dayLabel->setBuddy(m_pFirstDay);
    grid->addWidget(formatLabel, 0, 0);
    grid->addWidget(m_pDateFormat, 0, 1);
    grid->addWidget(dayLabel, 1, 0);
    grid->addWidget(m_pFirstDay, 1, 1);
    auto* note = new QLabel(QStringLiteral("d: day, dd: day with a leading zero, M: month, MM: month with a "
                                           "leading zero, MMM: the month's short name, yyyy: the year"),
                            this);
    note->setWordWrap(true);
    grid->addWidget(note, 2, 0, 1, 3);
    auto* link = new CQletHyperLink(QStringLiteral("More info "), this);
    link->setObjectName(QString::number(IDC_LINK_DATE_FORMAT));
    link->SetURL(QString(), QString());
    COpener::HideWithoutHelpSite(link);
    grid->addWidget(link, 3, 0, 1, 3, Qt::AlignRight);
    grid->setColumnStretch(2, 1);
    grid->setRowStretch(4, 1);

    // The form's own settings when it has this locale: the format its dates
    // are written in (its own, else the one its locale had when chosen) and
    // its first day (the locale's where it has none); else the locale's.
    CLocaleInfo shown;
    if (!IsFormsLocale()) {
        m_pEntry->CopyTo(&shown);
    } else {
        m_pFormLocale->CopyTo(&shown);
        shown.SetDateFormatEx(m_pFormLocale->GetUsersFinalDateFormat());
        m_pEntry->CopyTo(&shown, true);
    }
    m_pDateFormat->setText(shown.GetDateFormatEx());
    const int day = shown.GetFirstDayOfWeek();
    m_pFirstDay->setCurrentIndex(day >= 0 && day < m_pFirstDay->count() ? day : -1);
    m_strShownFormat = m_pDateFormat->text();
    m_nShownDay = m_pFirstDay->currentIndex();
    return true;
}

bool CPageLocalDate::IsFormsLocale() const
{
    return m_pFormLocale->GetLocaleName() == m_pEntry->GetLocaleName();
}

void CPageLocalDate::OnOK()
{
    if (!m_pDateFormat)
        return;
    CLocaleInfo chosen;
    chosen.SetDateFormatEx(m_pDateFormat->text());
    chosen.SetFirstDayOfWeek(m_pFirstDay->currentIndex());
    // The form's own settings as shown, untouched, stay as they are stored.
    if (IsFormsLocale() && chosen.GetDateFormatEx() == m_strShownFormat &&
        chosen.GetFirstDayOfWeek() == m_nShownDay)
        return;
    // The locale's own settings are not kept as the form's: a later change
    // of the list's defaults then reaches the form.
    if (chosen.Compare(m_pEntry))
        m_pFormLocale->ResetToLocaleDefaults();
    else
        chosen.CopyTo(m_pFormLocale);
    m_pFormLocale->SelectLocale(m_pEntry);
}

void CPageLocalDate::customEvent(QEvent* event)
{
    if (event->type() == CCommandEvent::kType &&
        static_cast<CCommandEvent*>(event)->GetCommandId() == int(IDC_LINK_DATE_FORMAT)) {
        COpener::ShowHelpPage(QStringLiteral("gen-form-properties.html#dateformat"));
        event->accept();
        return;
    }
    CPropertyPage::customEvent(event);
}
