#pragma once

#include "PropertySheet.h"
#include "SharedElementDlg.h"
#include "VisualElementInterfaces.h"

class CCaptcha;
class QGridLayout;
class QCheckBox;
class QLineEdit;
class QTabWidget;

// A page of the captcha dialog: it shows its part of the captcha and writes
// it back. Only a page whose window exists writes anything, so a page never
// opened leaves the captcha alone.
class CCaptchaPage : public CPropertyPage
{
    Q_OBJECT
public:
    // Both borrowed.
    CCaptchaPage(unsigned templateId, const QString& title, CCaptcha* captcha, IParentDlg* parent);
    ~CCaptchaPage() override;

    void SetCaptcha(CCaptcha* captcha) { m_pCaptcha = captcha; }
    CCaptcha* GetCaptcha() const { return m_pCaptcha; }
    // Reads the captcha into the page (and its controls once they exist).
    virtual void Load() = 0;
    // Writes the controls into the captcha; false when a value is refused
    // (the page said why) and nothing was written.
    virtual bool Store() = 0;

protected:
    // A control's change: stored, and the dialog told.
    void OnChange();
    // The page's own filling is no change.
    bool IsLoading() const { return m_bLoading; }
    void SetLoading(bool loading) { m_bLoading = loading; }
    QLineEdit* AddEdit(QGridLayout* grid, int row, int id, const QString& caption, bool reported);

private:
    CCaptcha* m_pCaptcha;
    IParentDlg* m_pParent;
    bool m_bLoading = false;
};

// The picture: its size, the letters and the characters they come from, the
// random lines, the font and the case of the match.
class CCaptchaPageGeneral : public CCaptchaPage
{
    Q_OBJECT
public:
    static constexpr unsigned IDD = 1248;
    enum {
        IDC_BUTTON_BROWSE = 1206,
        IDC_EDIT_ALLOWED_CHARS = 1262,
        IDC_EDIT_LETTERS = 1263,
        IDC_EDIT_LINES = 1265,
        IDC_EDIT_WIDTH = 1298,
        IDC_EDIT_HEIGHT = 1299,
        IDC_EDIT_FONT_FILE = 1323,
        IDC_CHECK_CASE_INSENSITIVE = 1328,
    };
    static constexpr int kMaxLines = 10;

    CCaptchaPageGeneral(CCaptcha* captcha, IParentDlg* parent);
    ~CCaptchaPageGeneral() override;

    void Load() override;
    bool Store() override;
    // Whether the fields hold values the captcha can take; says why not.
    bool CheckValues();

protected:
    bool OnInitDialog() override;
    void showEvent(QShowEvent* event) override;

private:
    void ShowValues();
    void OnBrowse();

    QString m_strAllowed;
    int m_nWidth = 0;
    int m_nHeight = 0;
    int m_nLetters = 0;
    int m_nLines = 0;
    bool m_bCaseInsensitive = false;
    QString m_strFontFile;
};

// A page of two texts of the captcha, each in its edit box.
class CCaptchaTextsPage : public CCaptchaPage
{
    Q_OBJECT
public:
    struct SText
    {
        int id;
        const char* caption;
    };
    void Load() override;
    bool Store() override;

protected:
    // group: the title of a frame around the texts, or null for none.
    CCaptchaTextsPage(unsigned templateId, const QString& title, const char* group, SText first, SText second,
                      CCaptcha* captcha, IParentDlg* parent);
    ~CCaptchaTextsPage() override;
    bool OnInitDialog() override;
    // The captcha's two texts.
    virtual void ReadTexts(QString& first, QString& second) = 0;
    virtual void WriteTexts(const QString& first, const QString& second) = 0;

private:
    const char* m_pGroup;
    SText m_texts[2];
    QString m_strTexts[2];
    QLineEdit* m_pEdits[2] = {};
};

// The instructions beside the picture.
class CCaptchaPageInstructions : public CCaptchaTextsPage
{
    Q_OBJECT
public:
    static constexpr unsigned IDD = 1249;
    enum { IDC_EDIT_INSTRUCTION = 1301, IDC_EDIT_REFRESH = 1304 };

    CCaptchaPageInstructions(CCaptcha* captcha, IParentDlg* parent);
    ~CCaptchaPageInstructions() override;

protected:
    void ReadTexts(QString& first, QString& second) override;
    void WriteTexts(const QString& first, const QString& second) override;
};

// The two error texts.
class CCaptchaPageErrors : public CCaptchaTextsPage
{
    Q_OBJECT
public:
    static constexpr unsigned IDD = 1250;
    enum { IDC_EDIT_NO_CODE = 1300, IDC_EDIT_MISMATCH = 1303 };

    CCaptchaPageErrors(CCaptcha* captcha, IParentDlg* parent);
    ~CCaptchaPageErrors() override;

protected:
    void ReadTexts(QString& first, QString& second) override;
    void WriteTexts(const QString& first, const QString& second) override;
};

// The captcha's dialog: three pages in a sheet, a warning picture and a link
// that both open the help page on whether a captcha is needed at all. Every
// change of a page is written into the captcha and, on the canvas, redrawn
// at once.
class CDlgAddCaptcha : public CSharedElementDlg, public IParentDlg
{
    Q_OBJECT
public:
    static constexpr int IDD = 1247;
    enum { IDC_PLACEHOLDER_SHEET = 1214, IDC_LINK_AVOID_CAPTCHA = 1349, IDC_PIC_ICON = 1350 };
    static constexpr const char* kWarningPicture = "1351229318_Warning.png";

    // captcha and visual are borrowed; captcha is null on the canvas.
    CDlgAddCaptcha(CCaptcha* captcha, IVisualElementInterface* visual, QWidget* parent = nullptr);
    ~CDlgAddCaptcha() override;

    void InitFormElement(CFormElement* element) override;
    bool Save(CFormElement* element) override;
    bool Validate() override;
    QString GetHelpFileName() override;
    void OnUpdate() override;

    QTabWidget* GetSheet() const { return m_pSheet; }
    CCaptchaPageGeneral* GetGeneralPage() const { return m_pGeneral; }

protected:
    void OnInitDialog() override;
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The general, instructions and errors pages store in this order.
    bool SaveAllProps();
    void OnStnClickedLinkAvoidCaptcha();

    CCaptchaPageGeneral* m_pGeneral;
    CCaptchaPageInstructions* m_pInstructions;
    CCaptchaPageErrors* m_pErrors;
    QTabWidget* m_pSheet = nullptr;
};
