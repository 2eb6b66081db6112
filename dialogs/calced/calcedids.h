#pragma once

// Control ids of the formula editor's pages; each control's objectName is
// its id.

// "Edit the Formula"
constexpr int IDD_FORMULA = 6330;
constexpr int IDC_EDIT_FORMULA = 6331;
constexpr int IDC_BUTTON_PLUS = 6332;
constexpr int IDC_BUTTON_MINUS = 6333;
constexpr int IDC_BUTTON_SLASH = 6334;
constexpr int IDC_BUTTON_STAR = 6335;
constexpr int IDC_BUTTON_LEFTBRACE = 6336;
constexpr int IDC_BUTTON_RIGHTBRACE = 6337;
constexpr int IDC_BUTTON_COMMA = 6338;
constexpr int IDC_BUTTON_DOT = 6339;
constexpr int IDC_BUTTON_0 = 6340; // the digits are 6340 to 6349
constexpr int IDC_STATIC_FIELDS = 6350;
constexpr int IDC_STATIC_FUNCTIONS = 6351;
constexpr int IDC_BUTTON_DEL = 6352;
constexpr int IDC_BUTTON_BACKSP = 6353;
constexpr int IDC_BUTTON_SPACE = 6354;
constexpr int IDC_BUTTON_GT = 6355;
constexpr int IDC_BUTTON_GE = 6356;
constexpr int IDC_BUTTON_LT = 6357;
constexpr int IDC_BUTTON_LE = 6358;
constexpr int IDC_BUTTON_EQ = 6359;
constexpr int IDC_BUTTON_NE = 6360;
constexpr int IDC_BUTTON_NOT = 6361;
constexpr int IDC_BUTTON_AND = 6362;
constexpr int IDC_BUTTON_OR = 6363;
constexpr int IDC_BUTTON_VALIDATE = 6364;
constexpr int IDC_STATIC_MESSAGE = 6365;
constexpr int IDC_STATIC_POS = 6366;
constexpr int IDC_STATIC_FUNC_REF = 6368;

// Command ids of the strips' buttons.
constexpr int ID_FIRST_ELEMENT_BUTTON = 3000;
constexpr int ID_LAST_ELEMENT_BUTTON = 6000;
constexpr int ID_FIRST_FUNCTION_BUTTON = 600;
constexpr int ID_LAST_FUNCTION_BUTTON = 900;

// "Value Maps" and "Element Value Map"
constexpr int IDD_VALUE_MAPS = 6369;
constexpr int IDD_ELEMENT_VALUE_MAP = 6370;
constexpr int IDC_STATIC_PLACEHOLDER = 6371;
constexpr int IDC_STATIC_VALUE_MAPS_GROUP = 6376;
constexpr int IDC_STATIC_VALUE_MAPS_TEXT = 6377;
constexpr int IDC_GRID_VALUE_MAP = 7005;
