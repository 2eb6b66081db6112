#pragma once

// Templates and control ids of the style boxes; each control's objectName is
// its id.
namespace lookbench {
// Templates
constexpr int IDD_BORDER_STYLE = 9413;
constexpr int IDD_BACKGROUND_STYLE = 9418;
constexpr int IDD_FONT_STYLE = 9447;
constexpr int IDD_SIMPLE_BORDER = 9452;
constexpr int IDD_FORM_GENERAL = 9454;
constexpr int IDD_BG_COLOR = 9456;
constexpr int IDD_CURVY_CORNER = 9458;
constexpr int IDD_TEXTBOX_GENERAL = 9460;
constexpr int IDD_MULTILINE_GENERAL = 9462;
constexpr int IDD_DEFAULT_STYLE_FLAG = 9464;
constexpr int IDD_STYLE_HEADER = 9450;

// The colour-button messages, kept as the numbers of their signals.
constexpr int WM_COLOR_CHANGED = 2025;
constexpr int WM_COLOR_POPUP_CLOSED = 2027;
constexpr int WM_COLOR_CHOSEN = 2028;

// Curvy corners
constexpr int IDC_CHECK_CURVY = 9398;
constexpr int IDC_SLIDER_CURVE = 9399;

// Font box
constexpr int IDC_EDIT_FONT_SIZE = 9400;
constexpr int IDC_SPIN_FONT_SIZE = 9401;
constexpr int IDC_COMBO_FONT = 9402;
constexpr int IDC_CHECK_BOLD = 9403;
constexpr int IDC_CHECK_ITALIC = 9404;
constexpr int IDC_CHECK_UNDERLINE = 9405;
constexpr int IDC_RADIO_SIZE_KEYWORD = 9406;
constexpr int IDC_RADIO_SIZE_UNITS = 9407;
constexpr int IDC_COMBO_SIZE_UNITS = 9408;
constexpr int IDC_COMBO_SIZE_KEYWORD = 9409;
constexpr int IDC_RADIO_FONTS_ALL = 9477;
constexpr int IDC_RADIO_FONTS_WEB = 9478;
constexpr int IDC_RADIO_FONTS_GALLERY = 9479;
constexpr int IDC_GROUP_EFFECTS = 9480;
constexpr int IDC_GROUP_PREVIEW = 9481;
constexpr int IDC_STATIC_SAMPLE = 9485;
constexpr int IDC_EDIT_TEXT_COLOR = 9492;
constexpr int IDC_BUTTON_TEXT_COLOR = 9493;
constexpr int IDC_SECTION_INHERIT = 9499;
constexpr int IDC_RADIO_INHERIT = 9500;
constexpr int IDC_RADIO_CUSTOMIZE = 9501;

// Section markers (invisible statics that end or start a section)
constexpr int IDC_MARKER_END = 9472;
constexpr int IDC_MARKER_START = 9475;

// Background box
constexpr int IDC_EDIT_POS_X = 9421;
constexpr int IDC_EDIT_POS_Y = 9423;
constexpr int IDC_COMBO_POSITION = 9427;
constexpr int IDC_CHECK_REPEAT_X = 9443;
constexpr int IDC_CHECK_REPEAT_Y = 9444;
constexpr int IDC_CHECK_FIXED = 9445;
constexpr int IDC_EDIT_BG_COLOR = 9473;
constexpr int IDC_BUTTON_BG_COLOR = 9474;
constexpr int IDC_SECTION_IMAGE = 9476;
constexpr int IDC_STATIC_IMAGE = 9486;
constexpr int IDC_BUTTON_SELECT_IMAGE = 9488;
constexpr int IDC_STATIC_POS_X = 9489;
constexpr int IDC_STATIC_POS_Y = 9490;
constexpr int IDC_COMBO_POS_UNITS = 9491;
// Menu "Image" of the "Select >" button
constexpr unsigned IDR_MENU_IMAGE = 9483;
constexpr int ID_IMAGE_NONE = 9484;
constexpr int ID_IMAGE_BROWSE = 9487;
constexpr int ID_IMAGE_GALLERY = 9498;

// Border box: the section, the labels, and the five rows
constexpr int IDC_SECTION_BORDER = 9467;
constexpr int IDC_MARKER_BORDER_END = 9468;
constexpr int IDC_LABEL_WIDTH = 9469;
constexpr int IDC_LABEL_COLOR = 9470;
constexpr int IDC_LABEL_STYLE = 9471;

// Simple border box (its labels share the border box's ids)
constexpr int IDC_STATIC_BORDER_WIDTH = 9467;
constexpr int IDC_EDIT_BORDER_WIDTH = 9449;
constexpr int IDC_STATIC_BORDER_COLOR = 9470;
constexpr int IDC_EDIT_BORDER_COLOR = 9455;
constexpr int IDC_BUTTON_BORDER_COLOR = 9459;

// Form general box
constexpr int IDC_RADIO_ALIGN_LEFT = 9494;
constexpr int IDC_RADIO_ALIGN_CENTER = 9495;
constexpr int IDC_RADIO_ALIGN_RIGHT = 9496;
constexpr int IDC_EDIT_MARGIN = 9497;

// General boxes of the text boxes and the default-style flag
constexpr int IDC_EDIT_TEXTBOX_HEIGHT = 9502;
constexpr int IDC_CHECK_DEFAULT_STYLE = 9503;
constexpr int IDC_STATIC_TEXTBOX_HEIGHT = 9504;

// Section header: the preview, and "Add >>" with the state menu
constexpr int IDC_STATIC_PREVIEW = 9485;
constexpr int IDC_BUTTON_ADD_STATE = 9482;
constexpr unsigned IDR_MENU_ADD_STATE = 9453;
constexpr int ID_STATE_HOVER = 9448;
constexpr int ID_STATE_FOCUS = 9451;
constexpr int ID_STATE_REQUIRED = 9457;
constexpr int ID_STATE_CUSTOM_CLASS = 9461;
} // namespace lookbench
