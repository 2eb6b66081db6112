#pragma once

// Dialog templates and control ids of the form editor's windows; each
// control's objectName is its id.

// The tabbed property dialog: caption "Properties", the place of its sheet
// and its Close button (IDOK).
constexpr int IDD_PROPS_TABBED = 5022;
constexpr int IDC_PROPS_PLACEHOLDER = 4858;
