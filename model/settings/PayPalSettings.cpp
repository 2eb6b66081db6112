/*
 * Saves, loads and describes in words the payment settings of a form, a tree that runs from the
 * switch of the service through the merchant data down to products, a subscription and a donation.
 * A Save writes its keys in a block named after its class and lets child objects write theirs
 * inside it, on the same archiver; Load reads the same keys in the same order, so the two have to
 * be changed together. The details of all three payment types are stored whichever is current,
 * while the summary shows the current one alone, built line by line and passed from child to
 * parent.
 */
#include "PayPalSettings.h"

#include <string>

#include "ArchiveReading.h"
#include "Conditions.h"
#include "EnhArchiver.h"
#include "InvalidArgException.h"

namespace {

// The number starts as the current flag, 1 or 0, so a read that leaves it untouched leaves the
// flag as it was. A number such as 2 also turns the flag on, and the next Save writes it back as
// 1.
void LoadBool(CEnhArchiver& ar, const QString& key, bool& value)
{
    qint32 number = value ? 1 : 0;
    ar.Load(key, number);
    value = number != 0;
}

// Brings its own line feed, so callers just append the results; an empty value still gives the
// label and the line end.
QString Line(const QString& label, const QString& value)
{
    return label + value + QLatin1Char('\n');
}

} // namespace

// ------------------------------------------------------------- CPaypalItem

CPaypalItem::CPaypalItem(const QString& name, const QString& unitPrice, const QString& quantity)
    : m_strItemName(name), m_strUnitPrice(unitPrice), m_strQuantity(quantity)
{
}

CPaypalItem::~CPaypalItem() = default;

int CPaypalItem::Save(CAbstractArchiver* archiver)
{
    CEnhArchiver ar(archiver);
    ar.StartSavingObject(GetClassNameW(), 1);
    ar.Save(QStringLiteral("ItemName"), m_strItemName);
    ar.Save(QStringLiteral("UnitPrice"), m_strUnitPrice);
    ar.Save(QStringLiteral("Quantity"), m_strQuantity);
    ar.EndSavingObject(GetClassNameW());
    return 1;
}

int CPaypalItem::Load(CAbstractArchiver* archiver)
{
    CEnhArchiver ar(archiver);
    int version = 1;
    ar.StartLoadingObject(GetClassNameW(), &version);
    ar.Load(QStringLiteral("ItemName"), m_strItemName);
    ar.Load(QStringLiteral("UnitPrice"), m_strUnitPrice);
    ar.Load(QStringLiteral("Quantity"), m_strQuantity);
    ar.EndLoadingObject(GetClassNameW());
    return 1;
}

// -------------------------------------------------------- CPaypalItemArray

CPaypalItemArray::~CPaypalItemArray() = default;

int CPaypalItemArray::Save(CAbstractArchiver* archiver)
{
    m_items.SaveItems(archiver, GetClassNameW(), 1);
    return 1;
}

// Nothing is cleared first: reading two items into a list that already holds three leaves five. A
// caller that wants the saved list alone empties this one beforehand.
int CPaypalItemArray::Load(CAbstractArchiver* archiver)
{
    m_items.LoadItems(archiver, GetClassNameW());
    return 1;
}

void CPaypalItemArray::RemoveAll()
{
    m_items.RemoveAll();
}

// -------------------------------------------------- CPaypalProductSettings

CPaypalProductSettings::CPaypalProductSettings() : m_pItems(std::make_unique<CPaypalItemArray>()) {}

CPaypalProductSettings::~CPaypalProductSettings() = default;

// The items go first, as a block of their own inside this one, then the charges as plain keys. The
// array is made by the constructor and not replaced later, so no null test is needed.
int CPaypalProductSettings::Save(CAbstractArchiver* archiver)
{
    CEnhArchiver ar(archiver);
    ar.StartSavingObject(GetClassNameW(), 1);
    m_pItems->Save(archiver);
    ar.Save(QStringLiteral("ShippingCharge"), m_strShipping);
    ar.Save(QStringLiteral("Tax"), m_strTax);
    ar.Save(QStringLiteral("Discount"), m_strDiscount);
    ar.EndSavingObject(GetClassNameW());
    return 1;
}

int CPaypalProductSettings::Load(CAbstractArchiver* archiver)
{
    CEnhArchiver ar(archiver);
    int version = 1;
    ar.StartLoadingObject(GetClassNameW(), &version);
    m_pItems->Load(archiver);
    ar.Load(QStringLiteral("ShippingCharge"), m_strShipping);
    ar.Load(QStringLiteral("Tax"), m_strTax);
    ar.Load(QStringLiteral("Discount"), m_strDiscount);
    ar.EndLoadingObject(GetClassNameW());
    return 1;
}

void CPaypalProductSettings::AddItem(const QString& name, const QString& unitPrice, const QString& quantity)
{
    m_pItems->Add(new CPaypalItem(name, unitPrice, quantity));
}

void CPaypalProductSettings::RemoveAllItems()
{
    m_pItems->RemoveAll();
}

int CPaypalProductSettings::GetItemCount() const
{
    return m_pItems->GetSize();
}

// Turns a bad index into an exception, where GetAt alone would answer null and look like an empty
// slot. With two items, 0 and 1 pass while -1 and 2 throw. Null can still come back for a slot
// without an item, which is why the getters below test for it and answer an empty string.
const CPaypalItem* CPaypalProductSettings::ItemAt(int index) const
{
    if (index < 0 || index >= m_pItems->GetSize())
        throw CInvalidArgException("payment item index " + std::to_string(index) + " outside the list");
    return m_pItems->GetAt(index);
}

QString CPaypalProductSettings::GetItemName(int index) const
{
    const CPaypalItem* item = ItemAt(index);
    return item != nullptr ? item->GetItemName() : QString();
}

QString CPaypalProductSettings::GetItemUnitPrice(int index) const
{
    const CPaypalItem* item = ItemAt(index);
    return item != nullptr ? item->GetUnitPrice() : QString();
}

QString CPaypalProductSettings::GetItemQuantity(int index) const
{
    const CPaypalItem* item = ItemAt(index);
    return item != nullptr ? item->GetQuantity() : QString();
}

// The trimming is what the two presence tests below rely on: a field of spaces becomes empty and
// counts as not given, while " 5.00 " is kept as "5.00". Whether the text is a number is not
// checked.
void CPaypalProductSettings::SetAdditionalCharges(const QString& shipping, const QString& tax,
                                                  const QString& discount)
{
    m_strShipping = shipping.trimmed();
    m_strTax = tax.trimmed();
    m_strDiscount = discount.trimmed();
}

// Asks whether text is there, not what it is worth: a shipping charge of "0" counts as present. A
// discount alone does not.
bool CPaypalProductSettings::IsExtraChargesPresent() const
{
    return !m_strShipping.isEmpty() || !m_strTax.isEmpty();
}

bool CPaypalProductSettings::IsDiscountPresent() const
{
    return !m_strDiscount.isEmpty();
}

// The opening line feed sets the items off from the payment type line that
// CPaypalStdDS::GetSummary puts before them. The three charges are listed even when empty.
QString CPaypalProductSettings::GetSummary() const
{
    QString summary = QStringLiteral("\n");
    for (int i = 0; i < m_pItems->GetSize(); ++i) {
        const CPaypalItem* item = m_pItems->GetAt(i);
        // Takes the place of an empty slot, which then prints its labels with nothing after them.
        // It has to be declared outside the if, since item may point to it until the end of the
        // loop body.
        const CPaypalItem empty;
        if (item == nullptr)
            item = &empty;
        summary += Line(QStringLiteral("Item Name: "), item->GetItemName());
        summary += Line(QStringLiteral("Unit Price: "), item->GetUnitPrice());
        summary += Line(QStringLiteral("Quantity: "), item->GetQuantity());
        summary += QLatin1Char('\n');
    }
    summary += Line(QStringLiteral("Shipping Charge : "), m_strShipping);
    summary += Line(QStringLiteral("Tax : "), m_strTax);
    summary += Line(QStringLiteral("Discount : "), m_strDiscount);
    return summary;
}

// --------------------------------------------- CPaypalSubscriptionSettings

CPaypalSubscriptionSettings::~CPaypalSubscriptionSettings() = default;

// Flags are stored as 1 or 0 and date types as their enum numbers. Recurrence and trial values are
// written even when not in use, so they are still there when switched on again.
int CPaypalSubscriptionSettings::Save(CAbstractArchiver* archiver)
{
    CEnhArchiver ar(archiver);
    ar.StartSavingObject(GetClassNameW(), 1);
    ar.Save(QStringLiteral("Name"), m_strName);
    ar.Save(QStringLiteral("Price"), m_strPrice);
    // The key is part of the saved format: its spelling has to match the one in Load letter for
    // letter, or the stored length is not found.
    ar.Save(QStringLiteral("BilingCycle"), static_cast<qint32>(m_nBillingCycle));
    ar.Save(QStringLiteral("BillingCycleType"), static_cast<qint32>(m_eBillingCycleType));
    ar.Save(QStringLiteral("RecurFixedTimes"), static_cast<qint32>(m_bRecurFixedTimes ? 1 : 0));
    ar.Save(QStringLiteral("RecurTimes"), m_strRecurTimes);
    ar.Save(QStringLiteral("TrialPeriod"), static_cast<qint32>(m_nTrialPeriod));
    ar.Save(QStringLiteral("TrialDateType"), static_cast<qint32>(m_eTrialDateType));
    ar.Save(QStringLiteral("TrialPrice"), m_strTrialPrice);
    ar.EndSavingObject(GetClassNameW());
    return 1;
}

// No range is checked here: a date type outside 1 to 4 would be kept, and would later give an
// empty unit in the codes and the summary.
int CPaypalSubscriptionSettings::Load(CAbstractArchiver* archiver)
{
    CEnhArchiver ar(archiver);
    int version = 1;
    ar.StartLoadingObject(GetClassNameW(), &version);
    ar.Load(QStringLiteral("Name"), m_strName);
    ar.Load(QStringLiteral("Price"), m_strPrice);
    ArchiveReading::LoadInt(ar, QStringLiteral("BilingCycle"), m_nBillingCycle);
    ArchiveReading::LoadInt(ar, QStringLiteral("BillingCycleType"), m_eBillingCycleType);
    LoadBool(ar, QStringLiteral("RecurFixedTimes"), m_bRecurFixedTimes);
    ar.Load(QStringLiteral("RecurTimes"), m_strRecurTimes);
    ArchiveReading::LoadInt(ar, QStringLiteral("TrialPeriod"), m_nTrialPeriod);
    ArchiveReading::LoadInt(ar, QStringLiteral("TrialDateType"), m_eTrialDateType);
    ar.Load(QStringLiteral("TrialPrice"), m_strTrialPrice);
    ar.EndLoadingObject(GetClassNameW());
    return 1;
}

void CPaypalSubscriptionSettings::SetBillingCycle(int length, int dateType)
{
    m_nBillingCycle = length;
    m_eBillingCycleType = dateType;
}

void CPaypalSubscriptionSettings::GetBillingCycle(int& length, int& dateType) const
{
    length = m_nBillingCycle;
    dateType = m_eBillingCycleType;
}

QString CPaypalSubscriptionSettings::GetBillingCycleDateType() const
{
    return DateTypeEnumToString(m_eBillingCycleType);
}

void CPaypalSubscriptionSettings::SetTrial(int length, int dateType, const QString& price)
{
    m_nTrialPeriod = length;
    m_eTrialDateType = dateType;
    m_strTrialPrice = price;
}

void CPaypalSubscriptionSettings::GetTrial(int& length, int& dateType, QString& price) const
{
    length = m_nTrialPeriod;
    dateType = m_eTrialDateType;
    price = m_strTrialPrice;
}

QString CPaypalSubscriptionSettings::GetTrialPeriodDateType() const
{
    return DateTypeEnumToString(m_eTrialDateType);
}

QString CPaypalSubscriptionSettings::DateTypeEnumToString(int dateType)
{
    switch (dateType) {
    case eDay:
        return QStringLiteral("D");
    case eWeek:
        return QStringLiteral("W");
    case eMonth:
        return QStringLiteral("M");
    case eYear:
        return QStringLiteral("Y");
    default:
        return QString();
    }
}

QString CPaypalSubscriptionSettings::DateTypeEnumToStringEx(int dateType, int count)
{
    QString word;
    switch (dateType) {
    case eDay:
        word = QStringLiteral("Day");
        break;
    case eWeek:
        word = QStringLiteral("Week");
        break;
    case eMonth:
        word = QStringLiteral("Month");
        break;
    case eYear:
        word = QStringLiteral("Year");
        break;
    default:
        return QString();
    }
    // A count of 1 or less keeps the singular: 1 with eMonth gives "Month", 3 gives "Months". The
    // return for an unknown type comes earlier, so that case does not end up as a lone "s".
    if (count > 1)
        word += QLatin1Char('s');
    return word;
}

QString CPaypalSubscriptionSettings::GetSummary() const
{
    QString summary = Line(QStringLiteral("Subscription Name: "), m_strName);
    summary += Line(QStringLiteral("Amount: "), m_strPrice);
    // One arg call fills both places in a single pass: a length of 3 with eMonth gives "Every 3
    // Months", a length of 1 gives "Every 1 Month".
    summary += Line(QStringLiteral("Billing cycle: "),
                    QStringLiteral("Every %1 %2")
                        .arg(QString::number(m_nBillingCycle),
                             DateTypeEnumToStringEx(m_eBillingCycleType, m_nBillingCycle)));
    // The count is shown with the flag set; without it, a stored count is kept but does not
    // appear.
    if (m_bRecurFixedTimes)
        summary += QStringLiteral("Recur %1 times\n").arg(m_strRecurTimes);
    else
        summary += QStringLiteral("Recur until cancelled.\n");
    if (m_nTrialPeriod > 0) {
        summary +=
            Line(QStringLiteral("Trial Period: "),
                 QStringLiteral("%1 %2").arg(QString::number(m_nTrialPeriod),
                                             DateTypeEnumToStringEx(m_eTrialDateType, m_nTrialPeriod)));
        // The exact text "0", which is also the default, reads as Free; "0.00" is shown as it was
        // given.
        summary += Line(QStringLiteral("Trial Price: "),
                        m_strTrialPrice == QLatin1String("0") ? QStringLiteral("Free") : m_strTrialPrice);
    }
    return summary;
}

// ------------------------------------------------- CPaypalDonationSettings

CPaypalDonationSettings::~CPaypalDonationSettings() = default;

int CPaypalDonationSettings::Save(CAbstractArchiver* archiver)
{
    CEnhArchiver ar(archiver);
    ar.StartSavingObject(GetClassNameW(), 1);
    // Load asks for this exact spelling and data already saved holds it, so a changed key would
    // lose the stored description.
    ar.Save(QStringLiteral("Desciption"), m_strDescription);
    ar.Save(QStringLiteral("Amount"), m_strAmount);
    ar.EndSavingObject(GetClassNameW());
    return 1;
}

int CPaypalDonationSettings::Load(CAbstractArchiver* archiver)
{
    CEnhArchiver ar(archiver);
    int version = 1;
    ar.StartLoadingObject(GetClassNameW(), &version);
    ar.Load(QStringLiteral("Desciption"), m_strDescription);
    ar.Load(QStringLiteral("Amount"), m_strAmount);
    ar.EndLoadingObject(GetClassNameW());
    return 1;
}

QString CPaypalDonationSettings::GetSummary() const
{
    return Line(QStringLiteral("Desciption: "), m_strDescription) +
           Line(QStringLiteral("Amount: "), m_strAmount);
}

// ------------------------------------------------------------ CPaypalStdDS

CPaypalStdDS::CPaypalStdDS()
    : m_pProducts(std::make_unique<CPaypalProductSettings>()),
      m_pSubscription(std::make_unique<CPaypalSubscriptionSettings>()),
      m_pDonation(std::make_unique<CPaypalDonationSettings>()), m_pConditions(std::make_unique<CConditions>())
{
}

// Defined here, where Conditions.h is included: the header just declares CConditions, and
// unique_ptr needs the full type to delete it.
CPaypalStdDS::~CPaypalStdDS() = default;

// All three payment types are written, so someone who switches from products to a donation and
// saves can switch back later and find the items again. The conditions are likewise written while
// the Conditional flag is off.
int CPaypalStdDS::Save(CAbstractArchiver* archiver)
{
    CEnhArchiver ar(archiver);
    ar.StartSavingObject(GetClassNameW(), 1);
    ar.Save(QStringLiteral("Email"), m_strEmail);
    ar.Save(QStringLiteral("TestMode"), static_cast<qint32>(m_bTestMode ? 1 : 0));
    ar.Save(QStringLiteral("CurrencyCode"), m_strCurrencyCode);
    ar.Save(QStringLiteral("PaymentType"), static_cast<qint32>(m_ePaymentType));
    m_pProducts->Save(archiver);
    m_pSubscription->Save(archiver);
    m_pDonation->Save(archiver);
    ar.Save(QStringLiteral("Conditional"), static_cast<qint32>(m_bConditional ? 1 : 0));
    m_pConditions->Save(archiver);
    ar.EndSavingObject(GetClassNameW());
    return 1;
}

// The children made by the constructor are loaded in place, so pointers handed out by the getters
// for them stay valid. All three payment blocks are read whatever type was stored, since Save
// wrote all three.
int CPaypalStdDS::Load(CAbstractArchiver* archiver)
{
    CEnhArchiver ar(archiver);
    int version = 1;
    ar.StartLoadingObject(GetClassNameW(), &version);
    ar.Load(QStringLiteral("Email"), m_strEmail);
    LoadBool(ar, QStringLiteral("TestMode"), m_bTestMode);
    ar.Load(QStringLiteral("CurrencyCode"), m_strCurrencyCode);
    ArchiveReading::LoadInt(ar, QStringLiteral("PaymentType"), m_ePaymentType);
    m_pProducts->Load(archiver);
    m_pSubscription->Load(archiver);
    m_pDonation->Load(archiver);
    LoadBool(ar, QStringLiteral("Conditional"), m_bConditional);
    m_pConditions->Load(archiver);
    ar.EndLoadingObject(GetClassNameW());
    return 1;
}

// The e-mail is tested as stored, so a single space already counts as one. Conditions are left out
// of the text even when IsConditional is on.
QString CPaypalStdDS::GetSummary() const
{
    if (m_strEmail.isEmpty())
        return QString();
    QString summary = Line(QStringLiteral("Email : "), m_strEmail);
    summary +=
        Line(QStringLiteral("Test Mode : "), m_bTestMode ? QStringLiteral("Yes") : QStringLiteral("No"));
    summary += Line(QStringLiteral("Currency : "), m_strCurrencyCode);
    switch (m_ePaymentType) {
    case eProduct:
        summary += Line(QStringLiteral("Payment Type : "), QStringLiteral("Product/Service"));
        summary += m_pProducts->GetSummary();
        break;
    case eSubscription:
        summary += Line(QStringLiteral("Payment Type : "), QStringLiteral("Subscription"));
        summary += m_pSubscription->GetSummary();
        break;
    case eDonation:
        summary += Line(QStringLiteral("Payment Type : "), QStringLiteral("Donation"));
        summary += m_pDonation->GetSummary();
        break;
    default:
        // Reached for a number outside 1 to 3, which SetPaymentType lets in; the label then stands
        // without a value and no details follow.
        summary += Line(QStringLiteral("Payment Type : "), QString());
        break;
    }
    return summary;
}

// -------------------------------------------------- CIntegratedWebServices

CIntegratedWebServices::CIntegratedWebServices() : m_pPaypalStd(std::make_unique<CPaypalStdDS>()) {}

CIntegratedWebServices::~CIntegratedWebServices() = default;

// The PayPal settings are written even when the service is off, so that switching it off does not
// lose the account and its products.
int CIntegratedWebServices::Save(CAbstractArchiver* archiver)
{
    CEnhArchiver ar(archiver);
    ar.StartSavingObject(GetClassNameW(), 1);
    ar.Save(QStringLiteral("EnablePaypalStd"), static_cast<qint32>(m_bPaypalStdEnabled ? 1 : 0));
    m_pPaypalStd->Save(archiver);
    ar.EndSavingObject(GetClassNameW());
    return 1;
}

int CIntegratedWebServices::Load(CAbstractArchiver* archiver)
{
    CEnhArchiver ar(archiver);
    int version = 1;
    ar.StartLoadingObject(GetClassNameW(), &version);
    LoadBool(ar, QStringLiteral("EnablePaypalStd"), m_bPaypalStdEnabled);
    m_pPaypalStd->Load(archiver);
    ar.EndLoadingObject(GetClassNameW());
    return 1;
}
