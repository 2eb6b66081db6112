/*
 * Edits three settings of the server-side data: the mail format, the default time zone and the
 * loading of form values from the URL. OnInitDialog builds the controls and fills the time zones
 * once, then LoadSettings and StoreSettings translate between controls and data. The combo box
 * shows readable names while m_timeZones holds the stored identifier at the same index, so the two
 * must grow and shrink together.
 */
#include "ProcPageGenSettings.h"

#include <QComboBox>
#include <QRadioButton>
#include <QVBoxLayout>

#include "BVNConfigSettings.h"
#include "CSVReader.h"
#include "ServerSideData.h"
#include "StaticSeparator.h"
#include "XCheckBox.h"

CProcPageGenSettings::CProcPageGenSettings(CServerSideData* data)
    : CProcPageBase(IDD), m_pData(data), m_mailFormatRadios(this)
{
}

CProcPageGenSettings::~CProcPageGenSettings() = default;

bool CProcPageGenSettings::OnInitDialog()
{
    auto* column = new QVBoxLayout(this);
    column->setSpacing(2);
    const auto addSeparator = [this, column](unsigned id, const char* text) {
        auto* separator = new CStaticSeparator(QString::fromLatin1(text), this);
        separator->setObjectName(QString::number(id));
        column->addWidget(separator);
    };
    addSeparator(IDC_SEPARATOR_MAIL_FORMAT, "Email Format");
    // The order here sets the radio indexes: plain text becomes 0 and HTML 1, the numbers
    // LoadSettings and StoreSettings work with.
    for (const auto& [id, text] : {std::pair{IDC_RADIO_PLAIN_TEXT, "&Plain Text"},
                                   {IDC_RADIO_HTML, "&HTML (with formatting - fonts, color etc)"}}) {
        auto* radio = new QRadioButton(QString::fromLatin1(text), this);
        radio->setObjectName(QString::number(id));
        m_mailFormatRadios.Add(radio);
        column->addWidget(radio);
    }
    addSeparator(IDC_SEPARATOR_TIME_ZONE, "Default Timezone");
    m_pTimeZone = new QComboBox(this);
    m_pTimeZone->setObjectName(QString::number(IDC_COMBO_TIME_ZONE));
    m_pTimeZone->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    column->addWidget(m_pTimeZone, 0, Qt::AlignLeft);
    addSeparator(IDC_SEPARATOR_INITIAL_VALUES, "Initializing form values");
    m_pLoadFromURL = new CXCheckBox(QStringLiteral("Allow loading form values from the URL"), this);
    m_pLoadFromURL->setObjectName(QString::number(IDC_CHECK_LOAD_FROM_URL));
    column->addWidget(m_pLoadFromURL);
    // The zones must be in place before LoadSettings looks up the stored one.
    FillTimeZones();
    return true;
}

void CProcPageGenSettings::FillTimeZones()
{
    const QString path = CBVNConfigSettings::GetTimeZoneListFile();
    // With no path both the combo box and m_timeZones stay empty, so a load finds no zone and a
    // store leaves the zone alone.
    if (path.isEmpty())
        return;
    m_pTimeZone->clear();
    m_timeZones.clear();
    m_pTimeZone->addItem(QStringLiteral("Server's default TimeZone"));
    m_timeZones.append(QStringLiteral("default"));
    m_pTimeZone->setCurrentIndex(0);
    m_pTimeZone->addItem(QStringLiteral("UTC"));
    m_timeZones.append(QStringLiteral("UTC"));

    // A missing or unreadable list leaves the two entries above.
    CCSVRecords rows;
    CCSVFacade csv;
    csv.SetTrimSpaces(true);
    csv.ParseCSVFile(path, &rows);
    for (int i = 0; i < rows.GetSize(); ++i) {
        const CStringArrayEx& row = *rows.GetAt(i);
        // A row gives the identifier first and the shown name second. Incomplete rows are skipped
        // for both lists, which keeps the indexes equal: the first usable row becomes entry 2 in
        // each, after the server's default and UTC.
        if (row.size() < 2 || row[0].isEmpty() || row[1].isEmpty())
            continue;
        m_pTimeZone->addItem(row[1]);
        m_timeZones.append(row[0]);
    }
}

void CProcPageGenSettings::LoadSettings()
{
    // The combo box pointer stands for all the controls here, as OnInitDialog makes them together.
    if (!m_pTimeZone)
        return;
    // Any format other than text shows as HTML.
    m_nMailFormat = m_pData->GetMailFormat() == eEmailFormatText ? 0 : 1;
    m_mailFormatRadios.Set(m_nMailFormat);
    // A zone the list lacks keeps the current selection.
    const int zone = int(m_timeZones.indexOf(m_pData->GetDefaultTimeZone()));
    if (zone >= 0)
        m_pTimeZone->setCurrentIndex(zone);
    m_pLoadFromURL->setChecked(m_pData->IsLoadFromURLAllowed());
}

void CProcPageGenSettings::StoreSettings()
{
    if (!m_pTimeZone)
        return;
    m_nMailFormat = m_mailFormatRadios.Get();
    m_pData->SetMailFormat(m_nMailFormat == 0 ? eEmailFormatText : eEmailFormatHTML);
    // Without a list there is no selection, and the stored zone stays.
    const int zone = m_pTimeZone->currentIndex();
    // The upper bound keeps the index inside m_timeZones.
    if (zone >= 0 && zone < m_timeZones.size())
        m_pData->SetDefaultTimeZone(m_timeZones[zone]);
    m_pData->SetLoadFromURL(m_pLoadFromURL->isChecked());
}
