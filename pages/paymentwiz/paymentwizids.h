/*
 * Numbers the controls and icons of the payment wizard. A control's number, written in decimal, is
 * its objectName, so changing a value also changes the name by which the control is found. Values
 * need to be unique only among controls searched together, and one is in fact used twice.
 */
#pragma once

// Control ids of the payment wizard's pages and item dialog; each control's
// objectName is its id.

// General settings
constexpr int IDC_EDIT_PAYPAL_EMAIL = 8919;
constexpr int IDC_HTML_EMAIL_HINT = 8972;
constexpr int IDC_CHECK_TEST_MODE = 8921;
constexpr int IDC_HTML_TEST_MODE_HINT = 8973;
// The three radio ids are not consecutive (8922, 8924, 8925), so a payment type cannot be computed
// from them. The general page uses the button group's own ids 0 to 2 for that.
constexpr int IDC_RADIO_PRODUCT = 8922;
constexpr int IDC_RADIO_SUBSCRIPTION = 8924;
constexpr int IDC_RADIO_DONATION = 8925;
constexpr int IDC_COMBO_CURRENCY = 8927;

// Products and their item dialogs
constexpr int IDC_STATIC_PLACE = 8954;
constexpr int IDC_EDIT_ITEM_NAME = 8950;
constexpr int IDC_EDIT_UNIT_PRICE = 8936;
constexpr int IDC_EDIT_QUANTITY = 8937;
constexpr int IDC_BUTTON_FIELD_ITEM_NAME = 8940;
constexpr int IDC_BUTTON_FIELD_UNIT_PRICE = 8941;
constexpr int IDC_BUTTON_FIELD_QUANTITY = 8944;
constexpr int IDC_BUTTON_REMOVE_ITEM = 8956;
constexpr int IDC_BUTTON_ADD_ITEM = 8955;

// Additional charges
constexpr int IDC_EDIT_DISCOUNT = 8938;
constexpr int IDC_EDIT_TAX = 8949;
constexpr int IDC_EDIT_SHIPPING = 8948;
constexpr int IDC_BUTTON_FIELD_DISCOUNT = 8946;
constexpr int IDC_BUTTON_FIELD_TAX = 8952;
constexpr int IDC_BUTTON_FIELD_SHIPPING = 8953;

// Subscription
constexpr int IDC_EDIT_SUBSCRIPTION_NAME = 8957;
// Same value as IDC_BUTTON_FIELD_ITEM_NAME, 8940. A search by objectName must therefore start from
// the page concerned; from a parent of both pages it could find either button.
constexpr int IDC_BUTTON_FIELD_SUBSCRIPTION_NAME = 8940;
constexpr int IDC_EDIT_SUBSCRIPTION_AMOUNT = 8967;
constexpr int IDC_BUTTON_FIELD_SUBSCRIPTION_AMOUNT = 8942;
constexpr int IDC_EDIT_BILLING_COUNT = 8958;
constexpr int IDC_SPIN_BILLING_COUNT = 8959;
constexpr int IDC_COMBO_BILLING_UNIT = 8960;
constexpr int IDC_RADIO_UNTIL_CANCELLED = 8961;
constexpr int IDC_RADIO_FIXED_TIMES = 8962;
constexpr int IDC_EDIT_RECUR_TIMES = 8964;
constexpr int IDC_BUTTON_FIELD_RECUR_TIMES = 8947;
constexpr int IDC_EDIT_TRIAL_COUNT = 8968;
constexpr int IDC_SPIN_TRIAL_COUNT = 8969;
constexpr int IDC_COMBO_TRIAL_UNIT = 8970;
constexpr int IDC_EDIT_TRIAL_PRICE = 8971;
constexpr int IDC_BUTTON_FIELD_TRIAL_PRICE = 8945;

// Donation
constexpr int IDC_EDIT_DONATION_DESCRIPTION = 8963;
constexpr int IDC_BUTTON_FIELD_DONATION_DESCRIPTION = 8966;
constexpr int IDC_EDIT_DONATION_AMOUNT = 8965;
constexpr int IDC_BUTTON_FIELD_DONATION_AMOUNT = 8943;

// Summary
constexpr int IDC_EDIT_SUMMARY = 8951;

// Icons of the field buttons and the item buttons.
constexpr unsigned IDI_FIELD_BUTTON = 2311;
// Icon numbers are resource ids and unsigned, unlike the int control ids above; they never serve
// as an objectName.
constexpr unsigned IDI_ADD_ITEM = 2312;
constexpr unsigned IDI_REMOVE_ITEM = 2313;
