#pragma once

// Dialog templates and control ids of the property dialogs of pages and page
// sections; each control's objectName is its id.

// The page dialog: caption "Page Properties".
constexpr int IDD_PROPS_FORM_PAGE = 4974;
constexpr int IDC_PAGE_OUTER_GROUP = 4980;
constexpr int IDC_PAGE_TITLE = 4975;
constexpr int IDC_PAGE_SHOW_ON_CONDITION = 4976;
constexpr int IDC_PAGE_CONDITIONS_GROUP = 4978;

// The section dialog: caption "Page Section Properties".
constexpr int IDD_PROPS_SECTION = 4977;

// Both: where the condition pane goes.
constexpr int IDC_CONDITIONS_PANE_PLACE = 4973;
