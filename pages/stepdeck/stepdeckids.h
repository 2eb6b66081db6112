#pragma once

// The string table entries of stepdeck.
constexpr unsigned IDS_THANKYOU_TEMPLATE_FAILED = 7634;
