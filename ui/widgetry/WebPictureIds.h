#pragma once

// Ids of the new-version, credentials, gallery and picture-chooser windows:
// each control's objectName is its id as text.

// CDlgNewUpdate
inline constexpr int IDC_NEWUPDATE_TEXT = 2633;
// CDlgHTTPAuth
inline constexpr int IDC_HTTPAUTH_USERNAME = 2585;
inline constexpr int IDC_HTTPAUTH_PASSWORD = 2586;
inline constexpr int IDC_HTTPAUTH_MESSAGE = 2634;
inline constexpr int IDC_HTTPAUTH_REMEMBER = 2635;
// CDlgImageGallery
inline constexpr int IDC_GALLERY_LIST = 2656;
inline constexpr int IDC_GALLERY_LINK = 2678;
// CDlgImageSelect and its menu
inline constexpr int IDC_IMAGESELECT_PREVIEW = 2674;
inline constexpr int IDC_IMAGESELECT_BUTTON = 2675;
inline constexpr unsigned IDR_MENU_IMAGESELECT = 2658;
inline constexpr int ID_IMAGESELECT_GALLERY = 2657;
inline constexpr int ID_IMAGESELECT_BROWSE = 2655;
// OK and Cancel are IDOK and IDCANCEL (PromptService.h).
