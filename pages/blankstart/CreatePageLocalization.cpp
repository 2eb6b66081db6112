#include "CreatePageLocalization.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "BVNConfigSettings.h"
#include "CSVReader.h"
#include "ElementRename.h"
#include "FormData.h"
#include "PageLocalDate.h"
#include "QletButton.h"
#include "QletGroupBox.h"
#include "SettingsSheet.h"
#include "XComboBox.h"
#include "blankstartids.h"

namespace {
constexpr int kLocaleComboWidth = 280;
} // namespace

CCreatePageLocalization::CCreatePageLocalization(CFormData* formData)
    : CCreatePageTab(IDD, QStringLiteral("  Localization   "), formData)
{
}

CCreatePageLocalization::~CCreatePageLocalization() = default;

bool CCreatePageLocalization::OnInitDialog()
{
    auto* group = new CQletGroupBox(QStringLiteral("Select the locale"), this);
    group->setObjectName(QString::number(IDC_GROUP_LOCALE));
    m_pLocales = new CXComboBox(group);
    m_pLocales->setObjectName(QString::number(IDC_COMBO_LOCALE));
    m_pLocales->setFixedWidth(kLocaleComboWidth);
    auto* edit = new CQletButton(QStringLiteral("Edit ..."), group);
    edit->setObjectName(QString::number(IDC_BUTTON_EDIT_LOCALE));
    auto* row = new QHBoxLayout;
    row->addWidget(m_pLocales);
    row->addWidget(edit);
    row->addStretch(1);
    auto* inGroup = new QVBoxLayout(group);
    inGroup->addLayout(row);
    inGroup->addWidget(
        new QLabel(QStringLiteral("Note: This is used for Date, Number and Currency formating"), group));

    auto* page = new QVBoxLayout(this);
    page->addWidget(group);
    page->addStretch(1);
    connect(edit, &QPushButton::clicked, this, &CCreatePageLocalization::OnEditDateFormat);

    FillLocaleList();
    DoLoad();
    return true;
}

void CCreatePageLocalization::FillLocaleList()
{
    m_pLocales->clear();
    m_arrLocales.Destroy();
    CCSVFacade csv;
    csv.SetTrimSpaces(true);
    CCSVRecords records;
    // A missing or unreadable list (or no setting) leaves the list empty.
    const QString path = CBVNConfigSettings::GetLocaleListFilePath();
    if (!path.isEmpty())
        csv.ParseCSVFile(path, &records);
    for (int i = 0; i < records.GetSize(); ++i) {
        const CStringArrayEx& row = *records.GetAt(i);
        const QString displayName = row.value(1);
        if (displayName.isEmpty())
            continue;
        auto entry = std::make_unique<CLocaleInfo>();
        entry->InitToDefaults();
        if (const QString name = row.value(0); !name.isEmpty())
            entry->SetLocaleName(name);
        if (const QString firstDay = row.value(2); !firstDay.isEmpty())
            entry->SetFirstDayOfWeek(firstDay.toInt()); // text that is no number: 0
        if (const QString format = row.value(3); !format.isEmpty())
            entry->SetDateFormatEx(format);
        const int index = m_arrLocales.Add(entry.release());
        // Kept sorted by display name, as a sorted list box keeps it: letter
        // case ignored, a name equal to one listed after it.
        int at = 0;
        while (at < m_pLocales->count() &&
               QString::compare(m_pLocales->itemText(at), displayName, Qt::CaseInsensitive) <= 0)
            ++at;
        m_pLocales->insertItem(at, displayName, index);
    }
    // Nothing is chosen until the form's locale is found.
    m_pLocales->setCurrentIndex(-1);
}

const CLocaleInfo* CCreatePageLocalization::GetSelectedLocale() const
{
    if (!m_pLocales || m_pLocales->currentIndex() < 0)
        return nullptr;
    return m_arrLocales.GetAt(m_pLocales->currentData().toInt());
}

void CCreatePageLocalization::DoLoad()
{
    const QString name = m_pFormData->GetLocaleInfoW()->GetLocaleName();
    // The last item of that locale wins; none leaves the selection.
    int found = -1;
    for (int item = 0; item < m_pLocales->count(); ++item) {
        const CLocaleInfo* entry = m_arrLocales.GetAt(m_pLocales->itemData(item).toInt());
        if (entry && entry->GetLocaleName() == name)
            found = item;
    }
    if (found >= 0)
        m_pLocales->setCurrentIndex(found);
    m_nLoadedItem = m_pLocales->currentIndex();
}

void CCreatePageLocalization::DoStore()
{
    // The item shown since the load is the form's own locale as it stands:
    // only another choice of the user's changes the form.
    const CLocaleInfo* entry = GetSelectedLocale();
    if (!entry || m_pLocales->currentIndex() == m_nLoadedItem)
        return;
    CLocaleInfo* formLocale = m_pFormData->GetLocaleInfoW();
    const CLocaleInfo before = *formLocale;
    // Another locale starts from its own date settings.
    if (entry->GetLocaleName() != formLocale->GetLocaleName())
        formLocale->ResetToLocaleDefaults();
    formLocale->SelectLocale(entry);
    BvnCarryLocaleChange(m_pFormData, before);
    m_nLoadedItem = m_pLocales->currentIndex();
}

void CCreatePageLocalization::OnEditDateFormat()
{
    const CLocaleInfo* entry = GetSelectedLocale();
    if (!entry)
        return;
    // OK makes the locale the form's at once.
    const CLocaleInfo before = *m_pFormData->GetLocaleInfoW();
    CPageLocalDate date(entry, m_pFormData->GetLocaleInfoW());
    CSettingsSheet sheet(QStringLiteral("Localization Settings"), this);
    sheet.AddPage(&date);
    sheet.DoModal();
    BvnCarryLocaleChange(m_pFormData, before);
}
