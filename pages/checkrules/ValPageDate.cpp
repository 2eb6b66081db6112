/*
 * Edits the required rule and the two date comparisons of a date picker, each comparison with a
 * box, a combo for what to compare with and a picker for a fixed date. Loading refills both combos
 * from the form's elements, selects the entry that matches the rule and then lets UpdateDateRule
 * fit enabling and visibility to it. Saving goes the other way, with the item data of the chosen
 * entry deciding what is stored. Fixed entries have negative data and other fields their position
 * from 0 up, so the two cannot collide. Load and save do nothing until CreateControls has run.
 */
#include "ValPageDate.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QLocale>
#include <QVBoxLayout>

#include "ElementTypes.h"
#include "FormData.h"
#include "FormElementContainer.h"
#include "FormLocale.h"
#include "StringUtils.h"
#include "ValControls.h"
#include "ValidationKinds.h"
#include "checkrulesids.h"

// The container is fetched once and kept. With a null form there is none, and the combos then
// offer the three fixed entries alone.
CValPageDate::CValPageDate(CFormData* form)
    : CValPage(IDD), m_pFormData(form), m_pElementContainer(form ? form->GetElementContainer() : nullptr)
{
}

CValPageDate::~CValPageDate() = default;

// The handlers below capture rule by reference, so it must live as long as the page, as the
// members m_before and m_after do; a local one would dangle.
QWidget* CValPageDate::MakeDateRule(SDateRule& rule, int kind, int groupId, int boxId, const QString& text,
                                    int comboId, int pickerId)
{
    auto* group = new QGroupBox(this);
    group->setObjectName(QString::number(groupId));
    rule.kind = kind;
    rule.box = BvnMakeValCheck(group, boxId, text);
    rule.combo = new QComboBox(group);
    rule.combo->setObjectName(QString::number(comboId));
    // Filled only on load: wide enough for its longest fixed entry.
    rule.combo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    rule.combo->setMinimumContentsLength(40);
    rule.picker = new QDateEdit(group);
    rule.picker->setObjectName(QString::number(pickerId));
    rule.picker->setCalendarPopup(true);
    if (m_pFormData && m_pFormData->GetLocaleInfoW())
        rule.picker->setDisplayFormat(m_pFormData->GetLocaleInfoW()->GetUsersFinalDateFormat());
    auto* grid = new QGridLayout(group);
    grid->addWidget(rule.box, 0, 0, 1, 2);
    grid->addWidget(rule.combo, 1, 0);
    grid->addWidget(rule.picker, 1, 1);
    grid->setColumnStretch(0, 1);
    connect(rule.box, &QCheckBox::clicked, this, [this, &rule] {
        UpdateDateRule(rule);
        ReportChange();
    });
    connect(rule.combo, &QComboBox::currentIndexChanged, this, [this, &rule] {
        // With no current item the data is invalid and toInt gives 0, which is not the fixed
        // entry, so clearing the combo hides the picker too.
        rule.picker->setVisible(rule.combo->currentData().toInt() == eFixedDateEntry);
        ReportChange();
    });
    connect(rule.picker, &QDateEdit::dateChanged, this, &CValPageDate::ReportChange);
    return group;
}

void CValPageDate::CreateControls()
{
    m_pRequired = BvnMakeValCheck(this, IDC_CHECK_REQUIRED, QStringLiteral("&Required Field"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_pRequired);
    layout->addWidget(MakeDateRule(m_before, eValidationDateBefore, IDC_GROUP_DATE_BEFORE,
                                   IDC_CHECK_DATE_BEFORE, QStringLiteral("Should be &before date:"),
                                   IDC_COMBO_DATE_BEFORE, IDC_DATE_BEFORE));
    layout->addWidget(MakeDateRule(m_after, eValidationDateAfter, IDC_GROUP_DATE_AFTER, IDC_CHECK_DATE_AFTER,
                                   QStringLiteral("Should be &after date:"), IDC_COMBO_DATE_AFTER,
                                   IDC_DATE_AFTER));
    layout->addStretch(1);
    connect(m_pRequired, &QCheckBox::clicked, this, &CValPageDate::ReportChange);
    // The combos are still empty, so findData gives -1 and nothing is selected. The calls matter
    // for the rest: both combos start disabled and both pickers hidden.
    UpdateDateRule(m_before);
    UpdateDateRule(m_after);
}

void CValPageDate::FillCombo(QComboBox* combo, CFormElement* element)
{
    combo->clear();
    combo->addItem(QStringLiteral("Select ..."), int(eSelectEntry));
    combo->addItem(QStringLiteral("Sameday ( Date on which form is submitted )"), int(eSameDayEntry));
    combo->addItem(QStringLiteral("A Fixed Date"), int(eFixedDateEntry));
    for (int i = 0; m_pElementContainer && i < m_pElementContainer->GetElementCount(); ++i) {
        CFormElement* other = m_pElementContainer->GetElementAt(i);
        // The field being edited is left out by name, so it cannot be compared with itself.
        if (other->GetElementType() == eDatePicker && other->GetName() != element->GetName())
            combo->addItem(other->GetName(), i);
    }
    // A combo selects the first item added to it when empty. Undoing that lets LoadDateRule start
    // from no choice.
    combo->setCurrentIndex(-1);
}

void CValPageDate::UpdateDateRule(const SDateRule& rule)
{
    // Changing the combo below fires its handler, which would report a change. The flag holds that
    // back, and a click on the box is reported once by the box's own handler.
    const CValPageLoadingScope loading(m_bLoading);
    if (rule.box->isChecked()) {
        rule.combo->setEnabled(true);
        rule.picker->setVisible(rule.combo->currentData().toInt() == eFixedDateEntry);
        return;
    }
    rule.combo->setCurrentIndex(rule.combo->findData(int(eSelectEntry)));
    rule.combo->setEnabled(false);
    rule.picker->hide();
}

void CValPageDate::LoadDateRule(SDateRule& rule, CFormElement* element)
{
    FillCombo(rule.combo, element);
    auto* date = BvnFindRule<CValidationDateCompare>(element, EValidationType(rule.kind));
    rule.box->setChecked(date != nullptr);
    // The combo is left without a selection here; UpdateDateRule, which LoadElement calls next,
    // moves it to "Select ..." because the box is clear.
    if (!date)
        return;
    switch (date->GetOtherDateType()) {
    case CValidationDateCompare::eSameDay:
        rule.combo->setCurrentIndex(rule.combo->findData(int(eSameDayEntry)));
        break;
    case CValidationDateCompare::eFixedDate: {
        rule.combo->setCurrentIndex(rule.combo->findData(int(eFixedDateEntry)));
        // The stored text is year, month and day: "2024-3-7" gives 7 March 2024. With another
        // number of parts, or an impossible date such as "2024-2-31", the picker keeps the date it
        // had.
        const QStringList parts = date->GetOtherDate().split(u'-');
        if (parts.size() == 3) {
            const QDate fixed(CStringUtils::StringToInt(parts[0]), CStringUtils::StringToInt(parts[1]),
                              CStringUtils::StringToInt(parts[2]));
            if (fixed.isValid())
                rule.picker->setDate(fixed);
        }
        break;
    }
    case CValidationDateCompare::eOtherField:
        // The fixed date entry is at index 2, so the search starts at 3 and cannot match one of
        // the fixed texts. When no name matches, the combo stays blank.
        for (int i = rule.combo->findData(int(eFixedDateEntry)) + 1; i < rule.combo->count(); ++i) {
            if (rule.combo->itemText(i).startsWith(date->GetOtherDate(), Qt::CaseInsensitive)) {
                rule.combo->setCurrentIndex(i);
                break;
            }
        }
        break;
    }
}

int CValPageDate::LoadElement(CFormElement* element)
{
    if (!element || !m_pRequired || !element->GetValidationContainer())
        return 1;
    {
        const CValPageLoadingScope loading(m_bLoading);
        m_pRequired->setChecked(element->GetValidationContainer()->IsPresent(eValidationReqdField));
        LoadDateRule(m_before, element);
        LoadDateRule(m_after, element);
    }
    UpdateDateRule(m_before);
    UpdateDateRule(m_after);
    return 1;
}

void CValPageDate::StoreDateRule(const SDateRule& rule, CFormElement* element)
{
    // A blank combo has to be caught by its index: its invalid data would turn into 0, which is
    // the position of the container's first element.
    const int entry = rule.combo->currentIndex() < 0 ? eSelectEntry : rule.combo->currentData().toInt();
    // A checked box alone is not enough; with "Select ..." or a blank combo the rule is dropped.
    BvnFillOrDropRule<CValidationDateCompare>(
        element, EValidationType(rule.kind), rule.box->isChecked() && entry != eSelectEntry, [&](auto* date) {
            if (entry == eSameDayEntry) {
                date->SetOtherDate(CValidationDateCompare::eSameDay, QString(), QString());
            } else if (entry == eFixedDateEntry) {
                // For 7 March 2024 this stores "2024-3-7", without leading zeros, the form
                // LoadDateRule splits again. The display text is "2024 March 07".
                const QDate fixed = rule.picker->date();
                // The display text takes the month name of the C locale,
                // whatever the desktop's language.
                date->SetOtherDate(CValidationDateCompare::eFixedDate,
                                   QString::asprintf("%d-%d-%d", fixed.year(), fixed.month(), fixed.day()),
                                   QLocale::c().toString(fixed, QStringLiteral("yyyy MMMM dd")));
            } else {
                // An entry past the fixed ones shows the field's name, which serves as both the
                // stored reference and the display text.
                const QString name = rule.combo->currentText();
                date->SetOtherDate(CValidationDateCompare::eOtherField, name, name);
            }
        });
}

int CValPageDate::SaveElement(CFormElement* element)
{
    if (!element || !m_pRequired || !element->GetValidationContainer())
        return 1;
    BvnSwitchRule(element, eValidationReqdField, m_pRequired->isChecked());
    StoreDateRule(m_before, element);
    StoreDateRule(m_after, element);
    return 1;
}
