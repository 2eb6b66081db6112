/*
 * Declares the payment settings of a form as a tree of value holders that can save and load
 * themselves: CIntegratedWebServices has the switch and one CPaypalStdDS, which has the merchant
 * data, an object for each of the three payment types and a set of conditions. Parents own their
 * children through unique_ptr from construction on, and their getters lend raw pointers through
 * which callers edit the children in place. Prices and quantities travel as text and are not
 * checked to be numbers. Holders that own others by pointer cannot be copied; the rest can.
 */
#pragma once

#include <memory>

#include <QString>

#include "OwningArray.h"

class CAbstractArchiver;
// Just declared here, so code that works with what GetConditions returns has to include
// Conditions.h itself.
class CConditions;

// One product or service line of a payment.
class CPaypalItem
{
public:
    CPaypalItem() = default;
    CPaypalItem(const QString& name, const QString& unitPrice, const QString& quantity);
    CPaypalItem(const CPaypalItem& other) = default;
    CPaypalItem& operator=(const CPaypalItem& other) = default;
    virtual ~CPaypalItem();
    // Save and Load return 1 on every path, here and in the classes below, so the result carries
    // no news of an error.
    virtual int Save(CAbstractArchiver* archiver);
    virtual int Load(CAbstractArchiver* archiver);

    QString GetItemName() const { return m_strItemName; }
    QString GetUnitPrice() const { return m_strUnitPrice; }
    QString GetQuantity() const { return m_strQuantity; }
    void SetItemName(const QString& name) { m_strItemName = name; }
    void SetUnitPrice(const QString& price) { m_strUnitPrice = price; }
    void SetQuantity(const QString& quantity) { m_strQuantity = quantity; }

    // Save writes this name as the tag of the block and Load asks for the same one. It is
    // therefore part of the saved format and cannot simply follow a rename of the class.
    static QString GetClassNameW() { return QStringLiteral("CPaypalItem"); }

private:
    QString m_strItemName;
    QString m_strUnitPrice;
    QString m_strQuantity;
};

// The items of a product payment, in order; owns them.
class CPaypalItemArray
{
public:
    CPaypalItemArray() = default;
    // Not copyable, because the items are owned through pointers and a true copy would have to
    // clone each of them.
    CPaypalItemArray(const CPaypalItemArray&) = delete;
    CPaypalItemArray& operator=(const CPaypalItemArray&) = delete;
    virtual ~CPaypalItemArray();
    virtual int Save(CAbstractArchiver* archiver);
    // Appends the loaded items after those already held.
    virtual int Load(CAbstractArchiver* archiver);

    int GetSize() const { return m_items.GetSize(); }
    int GetCount() const { return GetSize(); }
    // The item stays the property of the array: callers may edit it through the pointer but must
    // not delete it.
    CPaypalItem* GetAt(int index) const { return m_items.GetAt(index); } // null outside the array
    int Add(CPaypalItem* item) { return m_items.Add(item); }             // takes ownership; returns its index
    void RemoveAll();

    static QString GetClassNameW() { return QStringLiteral("CPaypalItemArray"); }

private:
    COwningPtrArray<CPaypalItem> m_items;
};

// Payment type 1: products with their charges.
class CPaypalProductSettings
{
public:
    CPaypalProductSettings();
    CPaypalProductSettings(const CPaypalProductSettings&) = delete;
    CPaypalProductSettings& operator=(const CPaypalProductSettings&) = delete;
    virtual ~CPaypalProductSettings();
    virtual int Save(CAbstractArchiver* archiver);
    virtual int Load(CAbstractArchiver* archiver);

    void AddItem(const QString& name, const QString& unitPrice, const QString& quantity);
    void RemoveAllItems();
    int GetItemCount() const;
    // These throw CInvalidArgException for an index outside the list.
    QString GetItemName(int index) const;
    QString GetItemUnitPrice(int index) const;
    QString GetItemQuantity(int index) const;
    // Lent, not given away: the pointer is valid as long as this object lives, and what is added
    // or removed through it shows at once in the getters and the summary.
    CPaypalItemArray* GetItems() const { return m_pItems.get(); }

    // Each stored trimmed of white space.
    void SetAdditionalCharges(const QString& shipping, const QString& tax, const QString& discount);
    QString GetShippingCharge() const { return m_strShipping; }
    QString GetTaxAmount() const { return m_strTax; }
    QString GetDiscount() const { return m_strDiscount; }
    bool IsExtraChargesPresent() const; // shipping or tax given
    bool IsDiscountPresent() const;

    QString GetSummary() const;

    static QString GetClassNameW() { return QStringLiteral("CPaypalProductSettings"); }

private:
    const CPaypalItem* ItemAt(int index) const; // throws outside the list; may be null

    std::unique_ptr<CPaypalItemArray> m_pItems;
    QString m_strShipping;
    QString m_strTax;
    QString m_strDiscount;
};

// Payment type 2: a subscription with an optional trial period.
class CPaypalSubscriptionSettings
{
public:
    // Save writes these numbers, so their meaning must not shift. A new unit takes a new number
    // and a case in both DateTypeEnumToString and DateTypeEnumToStringEx.
    enum EDateType : int { eDay = 1, eWeek = 2, eMonth = 3, eYear = 4 };

    CPaypalSubscriptionSettings() = default;
    CPaypalSubscriptionSettings(const CPaypalSubscriptionSettings& other) = default;
    CPaypalSubscriptionSettings& operator=(const CPaypalSubscriptionSettings& other) = default;
    virtual ~CPaypalSubscriptionSettings();
    virtual int Save(CAbstractArchiver* archiver);
    virtual int Load(CAbstractArchiver* archiver);

    void SetName(const QString& name) { m_strName = name; }
    QString GetName() const { return m_strName; }
    void SetPrice(const QString& price) { m_strPrice = price; }
    QString GetPrice() const { return m_strPrice; }
    void SetBillingCycle(int length, int dateType);
    void GetBillingCycle(int& length, int& dateType) const;
    int GetBillingCycleNum() const { return m_nBillingCycle; }
    QString GetBillingCycleDateType() const; // the letter code
    // Decides whether the summary shows the count from SetRecurTimes or says that it recurs until
    // cancelled; the count itself is kept either way.
    void SetRecurringFinite(bool finite) { m_bRecurFixedTimes = finite; }
    bool IsRecurringFinite() const { return m_bRecurFixedTimes; }
    void SetRecurTimes(const QString& times) { m_strRecurTimes = times; }
    QString GetRecurTimes() const { return m_strRecurTimes; }
    // A length of 0 means no trial.
    void SetTrial(int length, int dateType, const QString& price);
    void GetTrial(int& length, int& dateType, QString& price) const;
    int GetTrialPeriodNum() const { return m_nTrialPeriod; }
    QString GetTrialPeriodDateType() const; // the letter code
    QString GetTrialPrice() const { return m_strTrialPrice; }

    QString GetSummary() const;

    // "D", "W", "M", "Y"; empty for another value.
    static QString DateTypeEnumToString(int dateType);
    // "Day" ... "Year", plural when count is above 1; empty for another value.
    static QString DateTypeEnumToStringEx(int dateType, int count);

    static QString GetClassNameW() { return QStringLiteral("CPaypalSubscriptionSettings"); }

private:
    QString m_strName;
    QString m_strPrice;
    // With the defaults below, a new subscription reads "Every 1 Month", recurs until cancelled
    // and has no trial.
    int m_nBillingCycle = 1;
    // An int and not EDateType, since the setters accept numbers outside the enum; the conversions
    // answer such a number with an empty string.
    int m_eBillingCycleType = eMonth;
    bool m_bRecurFixedTimes = false;
    QString m_strRecurTimes;
    // GetSummary prints the trial lines when this is above 0, so a negative length also reads as
    // no trial. The unit and the price are kept but stay out of sight until then.
    int m_nTrialPeriod = 0;
    int m_eTrialDateType = eMonth;
    QString m_strTrialPrice = QStringLiteral("0");
};

// Payment type 3: a donation.
class CPaypalDonationSettings
{
public:
    CPaypalDonationSettings() = default;
    CPaypalDonationSettings(const CPaypalDonationSettings& other) = default;
    CPaypalDonationSettings& operator=(const CPaypalDonationSettings& other) = default;
    virtual ~CPaypalDonationSettings();
    virtual int Save(CAbstractArchiver* archiver);
    virtual int Load(CAbstractArchiver* archiver);

    void SetDescription(const QString& description) { m_strDescription = description; }
    QString GetDescription() const { return m_strDescription; }
    void SetAmount(const QString& amount) { m_strAmount = amount; }
    QString GetAmount() const { return m_strAmount; }

    QString GetSummary() const;

    static QString GetClassNameW() { return QStringLiteral("CPaypalDonationSettings"); }

private:
    QString m_strDescription;
    QString m_strAmount;
};

// The standard payment step after a submission: merchant, mode, currency,
// the payment type with the details of every type, and an optional condition.
class CPaypalStdDS
{
public:
    // Stored in saved data as numbers and matched by the switch in GetSummary. SetPaymentType
    // takes a plain int, so a value outside the enum can get in.
    enum EType : int { eProduct = 1, eSubscription = 2, eDonation = 3 };

    CPaypalStdDS();
    CPaypalStdDS(const CPaypalStdDS&) = delete;
    CPaypalStdDS& operator=(const CPaypalStdDS&) = delete;
    virtual ~CPaypalStdDS();
    virtual int Save(CAbstractArchiver* archiver);
    virtual int Load(CAbstractArchiver* archiver);

    void SetEmail(const QString& email) { m_strEmail = email; }
    QString GetEmail() const { return m_strEmail; }
    void SetTestMode(bool testMode) { m_bTestMode = testMode; }
    bool IsTestMode() const { return m_bTestMode; }
    void SetCurrency(const QString& code) { m_strCurrencyCode = code; }
    QString GetCurrencyCode() const { return m_strCurrencyCode; }
    void SetPaymentType(int type) { m_ePaymentType = type; }
    int GetPaymentType() const { return m_ePaymentType; }
    // This and the next two getters give a non-null pointer whatever the current type is, so the
    // details of one type can be filled in before SetPaymentType selects it.
    CPaypalProductSettings* GetProductSettings() const { return m_pProducts.get(); }
    CPaypalSubscriptionSettings* GetSubscriptionSettings() const { return m_pSubscription.get(); }
    CPaypalDonationSettings* GetDonationSettings() const { return m_pDonation.get(); }
    // Separate from the conditions themselves: turning the flag off leaves them in place, and they
    // are still saved and loaded.
    void SetConditional(bool conditional) { m_bConditional = conditional; }
    bool IsConditional() const { return m_bConditional; }
    CConditions* GetConditions() const { return m_pConditions.get(); }

    // Empty without an e-mail; otherwise the heading lines and the details of
    // the current payment type.
    QString GetSummary() const;

    static QString GetClassNameW() { return QStringLiteral("CPaypalStdDS"); }

private:
    QString m_strEmail;
    bool m_bTestMode = false;
    QString m_strCurrencyCode;
    int m_ePaymentType = eProduct;
    std::unique_ptr<CPaypalProductSettings> m_pProducts;
    std::unique_ptr<CPaypalSubscriptionSettings> m_pSubscription;
    std::unique_ptr<CPaypalDonationSettings> m_pDonation;
    bool m_bConditional = false;
    // Made in the constructor, so GetConditions is not null even when no condition is in use.
    std::unique_ptr<CConditions> m_pConditions;
};

// Payment services run after a submission; today PayPal's standard pages.
class CIntegratedWebServices
{
public:
    CIntegratedWebServices();
    CIntegratedWebServices(const CIntegratedWebServices&) = delete;
    CIntegratedWebServices& operator=(const CIntegratedWebServices&) = delete;
    virtual ~CIntegratedWebServices();
    virtual int Save(CAbstractArchiver* archiver);
    virtual int Load(CAbstractArchiver* archiver);

    // Changes the flag alone; the settings behind GetPaypalStd stay and can be edited while the
    // service is off.
    void EnablePaypalStd(bool enable) { m_bPaypalStdEnabled = enable; }
    bool IsPayPalStdEnabled() const { return m_bPaypalStdEnabled; }
    CPaypalStdDS* GetPaypalStd() const { return m_pPaypalStd.get(); }

    static QString GetClassNameW() { return QStringLiteral("CIntegratedWebServices"); }

private:
    // Off in a new object until EnablePaypalStd or a loaded project turns it on. CServerSideData
    // asks for it when working out whether a database and an admin page are needed.
    bool m_bPaypalStdEnabled = false;
    std::unique_ptr<CPaypalStdDS> m_pPaypalStd;
};
