/*
 * Builds the first page of the PayPal wizard and moves its values between controls and the PayPal
 * settings object. OnInitDialog creates the controls and must run before Load, Save or Validate,
 * which use them without a null check. Load fills them from the settings and Save writes them
 * back; the data store passed in goes only to the base class. Currencies travel as indexes into
 * one fixed table, while the settings keep the three-letter code. A click on a payment type saves
 * the page at once and then announces that the page sequence has changed.
 */
#include "PaypalGeneral.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

#include "DialogUnits.h"
#include "FieldPickers.h"
#include "HTMLStaticEx2.h"
#include "PayPalSettings.h"
#include "PromptService.h"
#include "XCheckBox.h"
#include "XComboBox.h"
#include "XEdit.h"
#include "paymentwizids.h"

namespace {
// Index of the U.S. dollar in the GetCurrencies table, counted from 0: the last of 22 rows is 21.
// A row inserted before it shifts this number.
constexpr int kUsDollar = 21;

// Makes a hint that shows HTML, so the text may hold a link. The id becomes the objectName, as for
// the other controls.
CHTMLStaticEx2* CreateHint(QWidget* page, int id, const QString& html)
{
    auto* hint = new CHTMLStaticEx2;
    hint->Create(page);
    hint->setObjectName(QString::number(id));
    hint->SetHtmlText(html);
    hint->setMinimumSize(BvnDialogUnits(page, 200, 28));
    return hint;
}
} // namespace

// The null is the form: this page has no field buttons. Pickers() must not be called here, as it
// would build the pickers on that null form.
CPaypalGeneral::CPaypalGeneral(CPaypalStdDS* settings)
    : CPaypalWizPage(IDD, QStringLiteral("General Settings"), QStringLiteral("General Settings"), nullptr,
                     settings)
{
}

CPaypalGeneral::~CPaypalGeneral() = default;

const std::array<SPaypalCurrency, CPaypalGeneral::kCurrencyCount>& CPaypalGeneral::GetCurrencies()
{
    // Built once and kept for the life of the program, so the returned reference stays valid. Row
    // order matters: combo items carry the row index, and kUsDollar names one. Change
    // kCurrencyCount along with the rows; too many rows fail to compile, too few leave null names
    // at the end.
    static const std::array<SPaypalCurrency, kCurrencyCount> currencies = {{
        {"Australian Dollar", "AUD"},
        {"Canadian Dollar", "CAD"},
        {"Czech Koruna", "CZK"},
        {"Danish Krone", "DKK"},
        {"Euro", "EUR"},
        {"Hong Kong Dollar", "HKD"},
        {"Hungarian Forint", "HUF"},
        {"Israeli New Sheqel", "ILS"},
        {"Japanese Yen", "JPY"},
        {"Mexican Peso", "MXN"},
        {"Norwegian Krone", "NOK"},
        {"New Zealand Dollar", "NZD"},
        {"Philippine Peso", "PHP"},
        {"Polish Zloty", "PLN"},
        {"Pound Sterling", "GBP"},
        {"Singapore Dollar", "SGD"},
        {"Swedish Krona", "SEK"},
        {"Swiss Franc", "CHF"},
        {"Taiwan New Dollar", "TWD"},
        {"Thai Baht", "THB"},
        {"Turkish Lira", "TRY"},
        {"U.S. Dollar", "USD"},
    }};
    return currencies;
}

int CPaypalGeneral::FindCurrency(const QString& code)
{
    const auto& currencies = GetCurrencies();
    for (int i = 0; i < kCurrencyCount; ++i) {
        // The match is exact and case-sensitive: "EUR" gives 4, "eur" gives -1.
        if (code == QLatin1String(currencies[size_t(i)].code))
            return i;
    }
    return -1;
}

bool CPaypalGeneral::OnInitDialog()
{
    m_pEmail = BvnCreatePaymentEdit(this, IDC_EDIT_PAYPAL_EMAIL);
    auto* emailLabel = new QLabel(QStringLiteral("Email Address:"), this);
    emailLabel->setBuddy(m_pEmail);
    m_pEmailHint = CreateHint(this, IDC_HTML_EMAIL_HINT,
                              QStringLiteral("The email address associated with the Paypal account. "
                                             "<a href=\"%1\">Signup with Paypal</a>.")
                                  .arg(QLatin1String(kSignupUrl)));

    m_pTestMode = new CXCheckBox(QStringLiteral("Test Mode"), this);
    m_pTestMode->setObjectName(QString::number(IDC_CHECK_TEST_MODE));
    m_pTestMode->UseButtonFaceBackground();
    m_pTestModeHint = CreateHint(this, IDC_HTML_TEST_MODE_HINT,
                                 QStringLiteral("In test mode, the transactions are only tests. "
                                                "<a href=\"%1\">Signup with paypal sandbox</a> and enter the "
                                                "test account email address above.")
                                     .arg(QLatin1String(kSandboxSignupUrl)));

    m_pPaymentType = new QButtonGroup(this);
    auto* types = new QVBoxLayout;
    const struct
    {
        int id;
        const char* text;
    } radios[] = {{IDC_RADIO_PRODUCT, "Product/Service"},
                  {IDC_RADIO_SUBSCRIPTION, "Subscription"},
                  {IDC_RADIO_DONATION, "Donation"}};
    for (const auto& radio : radios) {
        auto* button = new QRadioButton(QString::fromLatin1(radio.text), this);
        button->setObjectName(QString::number(radio.id));
        // The id is the number of buttons already in the group, so the radios get 0, 1 and 2 in
        // the order of the array. Load and Save add or subtract eProduct to turn these ids into
        // payment types, so the array must keep the order of that enum.
        m_pPaymentType->addButton(button, m_pPaymentType->buttons().size());
        types->addWidget(button);
        // clicked comes only from the user, not from setChecked, so Load can set a radio without
        // triggering a save.
        connect(button, &QRadioButton::clicked, this, &CPaypalGeneral::OnPaymentTypeClicked);
    }

    m_pCurrency = new CXComboBox(this);
    m_pCurrency->setObjectName(QString::number(IDC_COMBO_CURRENCY));
    const auto& currencies = GetCurrencies();
    for (int i = 0; i < kCurrencyCount; ++i)
        m_pCurrency->addItem(QString::fromLatin1(currencies[size_t(i)].name), i);
    // The list sorts itself; the item data keeps each entry's table index.
    m_pCurrency->model()->sort(0);
    // Chosen by item data, because after the sort a row number no longer equals a table index.
    // This default stands when Load meets a code that the table lacks.
    m_pCurrency->SelectItemWithData(kUsDollar);
    auto* currencyLabel = new QLabel(QStringLiteral("Currency:"), this);
    currencyLabel->setBuddy(m_pCurrency);

    auto* grid = new QGridLayout(this);
    grid->addWidget(emailLabel, 0, 0);
    grid->addWidget(m_pEmail, 0, 1);
    grid->addWidget(m_pEmailHint, 1, 1);
    grid->addWidget(m_pTestMode, 2, 1);
    grid->addWidget(m_pTestModeHint, 3, 1);
    grid->addLayout(types, 4, 1);
    grid->addWidget(currencyLabel, 5, 0);
    grid->addWidget(m_pCurrency, 5, 1, Qt::AlignLeft);
    grid->setRowStretch(6, 1);
    grid->setColumnStretch(1, 1);
    return true;
}

void CPaypalGeneral::Load(CAbstractDataStore* store)
{
    const int type = m_pSettings->GetPaymentType();
    // Any other type has no button, and button() would return null; the radios are then left as
    // they are.
    if (type >= CPaypalStdDS::eProduct && type <= CPaypalStdDS::eDonation)
        m_pPaymentType->button(type - CPaypalStdDS::eProduct)->setChecked(true);
    const int currency = FindCurrency(m_pSettings->GetCurrencyCode());
    if (currency >= 0)
        m_pCurrency->SelectItemWithData(currency);
    m_pEmail->SetMultiLineText(m_pSettings->GetEmail());
    m_pTestMode->setChecked(m_pSettings->IsTestMode());
    CPaypalWizPage::Load(store);
}

void CPaypalGeneral::Save(CAbstractDataStore* store)
{
    m_pSettings->SetEmail(m_pEmail->GetMultiLineText());
    m_pSettings->SetTestMode(m_pTestMode->isChecked());
    // With nothing selected the stored currency stays. The range check after it guards the table
    // access.
    if (m_pCurrency->currentIndex() >= 0) {
        const int currency = m_pCurrency->GetSelectedItemData();
        if (currency >= 0 && currency < kCurrencyCount)
            m_pSettings->SetCurrency(QString::fromLatin1(GetCurrencies()[size_t(currency)].code));
    }
    // checkedId is -1 while no radio is checked, and the stored type is then kept. Otherwise the
    // id is an offset: the third radio, id 2, stores eProduct + 2.
    const int type = m_pPaymentType->checkedId();
    if (type >= 0)
        m_pSettings->SetPaymentType(CPaypalStdDS::eProduct + type);
    CPaypalWizPage::Save(store);
}

int CPaypalGeneral::Validate(int)
{
    // Only blankness is tested, not the form of the address. The trimmed copy serves this test
    // alone; Save stores the text as typed.
    if (!m_pEmail->GetMultiLineText().trimmed().isEmpty())
        return 1;
    BvnMessageBox(QStringLiteral("Please provide the email address you have signed up with Paypal"),
                  EMessageButtons::OK, EMessageIcon::Error, 0, this);
    m_pEmail->setFocus(Qt::OtherFocusReason);
    return 0;
}

void CPaypalGeneral::OnPaymentTypeClicked()
{
    // The save must come first: IsEnabledForType reads the payment type from the settings, so the
    // new type has to be there before the page sequence is worked out again.
    Save(nullptr);
    TriggerPageSequenceChangeEvent();
}
