/*
 * Edits the terms of a subscription: name, amount, billing cycle, recurrence and trial period.
 * OnInitDialog makes the controls, and Save and Load copy them to and from the subscription
 * settings, so it must run first. The recurrence is a pair of radio buttons in a group, and
 * ShowRecurTimes derives from the checked one whether the number of times is visible. It runs
 * after every step that can change the choice: set-up, a click and Load.
 */
#include "PageSubscription.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include "FieldPickers.h"
#include "PayPalSettings.h"
#include "SpinEdit.h"
#include "XComboBox.h"
#include "XEdit.h"
#include "paymentwizids.h"

namespace {
// Ids of the radio buttons in their group. Save and Load compare against these; the group itself
// answers -1 when neither is checked.
enum ERecurrence : int { eUntilCancelled = 0, eFixedTimes = 1 };

// One widget stands for two control ids: the edit's becomes the object name, the arrows' is kept
// as a property.
CSpinEdit* CreateCount(QWidget* page, int editId, int spinId)
{
    auto* spin = new CSpinEdit(page);
    spin->setObjectName(QString::number(editId));
    spin->setProperty("spinId", spinId);
    spin->SetRange(CPageSubscription::kCountLowest, CPageSubscription::kCountHighest);
    return spin;
}

// Each entry carries its enum value as data, and Save and Load go by that data, so the order of
// the entries may change without harm to stored settings.
CXComboBox* CreateUnitList(QWidget* page, int id)
{
    auto* list = new CXComboBox(page);
    list->setObjectName(QString::number(id));
    list->clear();
    list->addItem(QStringLiteral("Days"), int(CPaypalSubscriptionSettings::eDay));
    list->addItem(QStringLiteral("Weeks"), int(CPaypalSubscriptionSettings::eWeek));
    list->addItem(QStringLiteral("Months"), int(CPaypalSubscriptionSettings::eMonth));
    list->addItem(QStringLiteral("Years"), int(CPaypalSubscriptionSettings::eYear));
    // Qt selects the first entry added to an empty list; this undoes it, so no unit is chosen
    // until Load or the user picks one.
    list->setCurrentIndex(-1);
    return list;
}

// A count with its unit list in one cell.
QHBoxLayout* CountRow(CSpinEdit* count, CXComboBox* unit)
{
    // Has no parent yet; the grid takes it over in addLayout.
    auto* row = new QHBoxLayout;
    row->addWidget(count);
    row->addWidget(unit);
    row->addStretch(1);
    return row;
}
} // namespace

CPageSubscription::CPageSubscription(CFormData* form, CPaypalStdDS* settings)
    : CPaypalWizPage(IDD, QStringLiteral("Subscription"), QStringLiteral("Setup Subscription"), form,
                     settings)
{
}

CPageSubscription::~CPageSubscription() = default;

int CPageSubscription::IsPageEnabled()
{
    return IsEnabledForType(CPaypalStdDS::eSubscription);
}

bool CPageSubscription::OnInitDialog()
{
    auto* grid = new QGridLayout(this);
    m_pName = Pickers().AddRow(grid, 0, QStringLiteral("Subscription Name:"), IDC_EDIT_SUBSCRIPTION_NAME,
                               IDC_BUTTON_FIELD_SUBSCRIPTION_NAME);
    m_pAmount = Pickers().AddRow(grid, 1, QStringLiteral("Amount:"), IDC_EDIT_SUBSCRIPTION_AMOUNT,
                                 IDC_BUTTON_FIELD_SUBSCRIPTION_AMOUNT);

    m_pBillingCount = CreateCount(this, IDC_EDIT_BILLING_COUNT, IDC_SPIN_BILLING_COUNT);
    m_pBillingCount->SetText(QStringLiteral("1"));
    m_pBillingUnit = CreateUnitList(this, IDC_COMBO_BILLING_UNIT);
    auto* billingLabel = new QLabel(QStringLiteral("Billing cycle:"), this);
    billingLabel->setBuddy(m_pBillingCount);
    grid->addWidget(billingLabel, 2, 0);
    grid->addLayout(CountRow(m_pBillingCount, m_pBillingUnit), 2, 1);

    m_pRecurrence = new QButtonGroup(this);
    auto* untilCancelled = new QRadioButton(QStringLiteral("Until Cancelled"), this);
    untilCancelled->setObjectName(QString::number(IDC_RADIO_UNTIL_CANCELLED));
    auto* fixedTimes = new QRadioButton(QStringLiteral("Fixed number of times"), this);
    fixedTimes->setObjectName(QString::number(IDC_RADIO_FIXED_TIMES));
    m_pRecurrence->addButton(untilCancelled, eUntilCancelled);
    m_pRecurrence->addButton(fixedTimes, eFixedTimes);
    // clicked is not sent when code calls setChecked, which is why Load calls ShowRecurTimes
    // itself.
    connect(untilCancelled, &QRadioButton::clicked, this, &CPageSubscription::ShowRecurTimes);
    connect(fixedTimes, &QRadioButton::clicked, this, &CPageSubscription::ShowRecurTimes);
    grid->addWidget(untilCancelled, 3, 1);
    m_pRecurTimes = BvnCreatePaymentEdit(this, IDC_EDIT_RECUR_TIMES);
    // AddRow returns only the edit and needs a caption; here the radio button is the caption, and
    // the picker button is kept so that it can be hidden.
    m_pRecurTimesButton = Pickers().AddButton(IDC_BUTTON_FIELD_RECUR_TIMES, m_pRecurTimes);
    auto* timesRow = new QHBoxLayout;
    timesRow->addWidget(fixedTimes);
    timesRow->addWidget(m_pRecurTimes, 1);
    grid->addLayout(timesRow, 4, 1);
    grid->addWidget(m_pRecurTimesButton, 4, 2);

    m_pTrialCount = CreateCount(this, IDC_EDIT_TRIAL_COUNT, IDC_SPIN_TRIAL_COUNT);
    m_pTrialUnit = CreateUnitList(this, IDC_COMBO_TRIAL_UNIT);
    auto* trialLabel = new QLabel(QStringLiteral("Trial period:"), this);
    trialLabel->setBuddy(m_pTrialCount);
    grid->addWidget(trialLabel, 5, 0);
    grid->addLayout(CountRow(m_pTrialCount, m_pTrialUnit), 5, 1);
    m_pTrialPrice = Pickers().AddRow(grid, 6, QStringLiteral("Price for trial period:"), IDC_EDIT_TRIAL_PRICE,
                                     IDC_BUTTON_FIELD_TRIAL_PRICE);
    grid->setColumnStretch(1, 1);
    // The empty row 7 takes up the spare height below the rows.
    grid->setRowStretch(7, 1);
    // Nothing is checked yet, so checkedId() is -1 and the number of times starts hidden.
    ShowRecurTimes();
    return true;
}

void CPageSubscription::ShowRecurTimes()
{
    const bool fixed = m_pRecurrence->checkedId() == eFixedTimes;
    m_pRecurTimes->setVisible(fixed);
    m_pRecurTimesButton->setVisible(fixed);
}

void CPageSubscription::Save(CAbstractDataStore* store)
{
    CPaypalSubscriptionSettings* subscription = m_pSettings->GetSubscriptionSettings();
    subscription->SetName(m_pName->GetMultiLineText());
    subscription->SetPrice(m_pAmount->GetMultiLineText());
    subscription->SetBillingCycle(m_pBillingCount->GetValue(), m_pBillingUnit->GetSelectedItemData());
    // Each case writes only what belongs to its choice. With neither button checked the id is -1,
    // and the stored recurrence stays as it was.
    switch (m_pRecurrence->checkedId()) {
    case eFixedTimes:
        subscription->SetRecurringFinite(true);
        subscription->SetRecurTimes(m_pRecurTimes->GetMultiLineText());
        break;
    case eUntilCancelled:
        // The number of times stays as stored.
        subscription->SetRecurringFinite(false);
        break;
    default:
        break;
    }
    // The trial values are written whatever the recurrence is.
    subscription->SetTrial(m_pTrialCount->GetValue(), m_pTrialUnit->GetSelectedItemData(),
                           m_pTrialPrice->GetMultiLineText());
    CPaypalWizPage::Save(store);
}

void CPageSubscription::Load(CAbstractDataStore* store)
{
    const CPaypalSubscriptionSettings* subscription = m_pSettings->GetSubscriptionSettings();
    m_pName->SetMultiLineText(subscription->GetName());
    m_pAmount->SetMultiLineText(subscription->GetPrice());
    // Filled by GetBillingCycle and used again for the trial period, so the billing values must be
    // in their controls before GetTrial overwrites them.
    int count = 0;
    int unit = 0;
    subscription->GetBillingCycle(count, unit);
    m_pBillingCount->SetValue(count);
    m_pBillingUnit->SelectItemWithData(unit);
    const bool finite = subscription->IsRecurringFinite();
    // The lookup depends on the ids given to addButton in OnInitDialog. The group is exclusive, so
    // checking one button clears the other.
    m_pRecurrence->button(finite ? eFixedTimes : eUntilCancelled)->setChecked(true);
    if (finite)
        m_pRecurTimes->SetMultiLineText(subscription->GetRecurTimes());
    QString trialPrice;
    subscription->GetTrial(count, unit, trialPrice);
    m_pTrialCount->SetValue(count);
    m_pTrialUnit->SelectItemWithData(unit);
    m_pTrialPrice->SetMultiLineText(trialPrice);
    // Comes after the radio button is set, as visibility is read from it.
    ShowRecurTimes();
    CPaypalWizPage::Load(store);
}
