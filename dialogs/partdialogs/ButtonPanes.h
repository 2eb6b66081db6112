#pragma once

#include <QWidget>

class CColorButton;
class CImageButton;
class CTextStyle;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSlider;

// The owner of a button pane or page, told of every change the user makes.
class IButtonDlg
{
public:
    virtual ~IButtonDlg();
    virtual void OnUpdate() = 0;
};

// The panes of the button page, one per look of a form button. Each is built
// by Create as a child of the given window and tells its owner (borrowed) of
// the user's changes.
class CButtonPane : public QWidget
{
    Q_OBJECT
public:
    unsigned GetTemplateID() const { return m_nTemplateID; }
    // Builds the controls once and places the pane in parent.
    virtual bool Create(QWidget* parent);
    bool IsCreated() const { return m_bCreated; }

protected:
    CButtonPane(unsigned templateId, IButtonDlg* owner, QWidget* parent);
    virtual void BuildControls() = 0;
    void NotifyOwner();

private:
    unsigned m_nTemplateID;
    IButtonDlg* m_pOwner;
    bool m_bCreated = false;
};

// A caption and one text box whose every change is reported.
class CButtonLabelPane : public CButtonPane
{
    Q_OBJECT
public:
    static constexpr int IDC_EDIT_LABEL = 1209;

    // The text in the box; empty while the pane has no window.
    QString GetLabel() const;
    void SetLabel(const QString& label);

protected:
    CButtonLabelPane(unsigned templateId, const QString& caption, IButtonDlg* owner, QWidget* parent);
    void BuildControls() override;
    void OnUpdateEditLabel();

private:
    QString m_strCaption;
    QString m_strLabel;
    QLineEdit* m_pLabel = nullptr;
};

// The label of a standard button.
class CDlgEditButton : public CButtonLabelPane
{
    Q_OBJECT
public:
    static constexpr unsigned IDD = 1203;
    explicit CDlgEditButton(IButtonDlg* owner, QWidget* parent = nullptr);
};

// The text of a text link.
class CDlgEditLink : public CButtonLabelPane
{
    Q_OBJECT
public:
    static constexpr unsigned IDD = 1202;
    explicit CDlgEditLink(IButtonDlg* owner, QWidget* parent = nullptr);
};

// The image file of a custom-image button, and its alternative text when
// asked for.
class CDlgSelectImage : public CButtonPane
{
    Q_OBJECT
public:
    static constexpr unsigned IDD = 1201;
    static constexpr int IDC_BUTTON_BROWSE = 1206;
    static constexpr int IDC_EDIT_IMAGE = 1208;
    static constexpr int IDC_STATIC_ALT_TEXT = 1330;
    static constexpr int IDC_EDIT_ALT_TEXT = 1331;

    CDlgSelectImage(IButtonDlg* owner, bool askAltText, QWidget* parent = nullptr);

    QString GetImageFilePath() const;
    QString GetAltText() const;
    void SetImagePath(const QString& path, const QString& altText);

protected:
    void BuildControls() override;
    void OnButtonBrowse();

private:
    bool m_bAskAltText;
    QString m_strPath;
    QString m_strAltText;
    QLineEdit* m_pPath = nullptr;
    QLineEdit* m_pAltText = nullptr;
};

// The whole look of an image button: label, font, colours, border and
// rounded corners.
class CDlgImageButton : public CButtonPane
{
    Q_OBJECT
public:
    static constexpr unsigned IDD = 1254;
    enum {
        IDC_BUTTON_BG_COLOR = 1310,
        IDC_EDIT_BG_COLOR = 1311,
        IDC_EDIT_BORDER = 1312,
        IDC_BUTTON_BORDER_COLOR = 1313,
        IDC_EDIT_BORDER_COLOR = 1314,
        IDC_BUTTON_TEXT_COLOR = 1316,
        IDC_STATIC_FONT = 1317,
        IDC_BUTTON_FONT = 1318,
        IDC_CHECK_CURVY = 1319,
        IDC_EDIT_LABEL = 1320,
        IDC_EDIT_TEXT_COLOR = 1321,
        IDC_SLIDER_CURVE = 1322,
    };

    explicit CDlgImageButton(IButtonDlg* owner, QWidget* parent = nullptr);
    ~CDlgImageButton() override;

    // Shows the settings of button and the label; reports nothing. The
    // button's text style is kept for the font dialog.
    void Load(CImageButton* button, const QString& label);
    // Writes the controls into button; the label.
    QString Save(CImageButton* button) const;

protected:
    void BuildControls() override;

private:
    struct SColourRow
    {
        CColorButton* button = nullptr;
        QLineEdit* hex = nullptr;
    };
    SColourRow AddColourRow(int buttonId, int editId);
    void OnFontButton();
    void ShowFontText();
    void ReportChange();

    CTextStyle* m_pTextStyle = nullptr; // borrowed from the loaded button
    bool m_bLoading = false;
    QLineEdit* m_pLabel = nullptr;
    QLabel* m_pFontText = nullptr;
    SColourRow m_background;
    SColourRow m_border;
    SColourRow m_text;
    QLineEdit* m_pBorder = nullptr;
    QCheckBox* m_pCurvy = nullptr;
    QSlider* m_pCurve = nullptr;
};
