#pragma once

#include "ButtonPanes.h"
#include "FormElementPropertyDlg.h"
#include "canvasdeskids.h"

class CColorButton;
class CTextStyle;
class CXEdit;
class CXMultiLineEdit;
class QCheckBox;
class QComboBox;
class QLabel;
class QRadioButton;
class QLineEdit;
class QVBoxLayout;

// What the property dialogs of the texts, images and group items share:
// their controls from the top and the Close button (IDOK, "&Close") at the
// bottom. None of them has a name edit.
class CTextElementDlg : public CFormElementPropertyDlg
{
    Q_OBJECT
public:
    QString GetHelpFileName() override { return m_helpFile; }

protected:
    CTextElementDlg(int templateId, const QString& caption, const QString& helpFile,
                    IValidationErrorHandler* handler, QWidget* parent);
    void OnInitDialog() override;
    virtual void AddControls(QVBoxLayout* body) = 0;
    // An edit beside its label.
    QLineEdit* AddLineEdit(QVBoxLayout* body, int id, const QString& label);
    // A combo box beside its label.
    QComboBox* AddCombo(QVBoxLayout* body, int id, const QString& label);

private:
    // A new field of id in a row of its own, beside its label.
    template <class TField> TField* AddLabelledField(QVBoxLayout* body, int id, const QString& label);

    QString m_caption;
    QString m_helpFile;
};

// "HeadingProperties" (or the caption given): the text and the two
// alignments of a heading, the page title or the page number, all shown on
// the canvas at once.
class CPropsDlgHeading : public CTextElementDlg
{
    Q_OBJECT
public:
    static constexpr int IDD = IDD_PROPS_HEADING;
    // An empty caption keeps "HeadingProperties".
    explicit CPropsDlgHeading(const QString& caption = QString(), QWidget* parent = nullptr);
    bool Load(CFormElement* element) override;
    bool Save(CFormElement* element, CVisualFormElement* object) override;

protected:
    void AddControls(QVBoxLayout* body) override;

private:
    // Alignments and text into the element and its object.
    void Apply(bool redraw);

    QLineEdit* m_text = nullptr;
    QComboBox* m_horizAlign = nullptr;
    QComboBox* m_vertAlign = nullptr;
    // Set while Load fills the controls, whose signals then change nothing.
    bool m_loading = false;
};

// "Image Properties": the picture file, loaded at once when chosen with
// "...", and its description.
class CPropsDlgImage : public CTextElementDlg
{
    Q_OBJECT
public:
    static constexpr int IDD = IDD_PROPS_IMAGE;
    // handler is kept by the base and not used here.
    explicit CPropsDlgImage(IValidationErrorHandler* handler, QWidget* parent = nullptr);
    bool Load(CFormElement* element) override;
    bool Save(CFormElement* element, CVisualFormElement* object) override;

protected:
    void AddControls(QVBoxLayout* body) override;

private:
    void OnBrowse();

    QLineEdit* m_file = nullptr;
    QLineEdit* m_description = nullptr;
};

// "Hyperlink Properties": the address, the link's look (its text, or a
// picture with its alternative text, each edited in a pane of its own that
// shows on the canvas at once) and the window it opens in, with the popup's
// size for a popup.
class CPropsDlgHyperLink : public CTextElementDlg, public IButtonDlg
{
    Q_OBJECT
public:
    static constexpr int IDD = IDD_PROPS_HYPERLINK;
    explicit CPropsDlgHyperLink(QWidget* parent = nullptr);
    ~CPropsDlgHyperLink() override;
    bool Load(CFormElement* element) override;
    bool Save(CFormElement* element, CVisualFormElement* object) override;
    bool Validate() override;
    // A pane reports a change: it goes into the element and the canvas.
    void OnUpdate() override;

    CDlgEditLink* GetTextPane() const { return m_textPane; }
    CDlgSelectImage* GetImagePane() const { return m_imagePane; }

protected:
    void AddControls(QVBoxLayout* body) override;

private:
    // The link type from the radio buttons into the element; the pane of
    // that type shown.
    void ApplyLinkType();
    // The popup size shows for the popup target only.
    void ShowPopupSize();
    // The shown pane's values into the element.
    void SavePanes();

    QLineEdit* m_url = nullptr;
    QRadioButton* m_textType = nullptr;
    QRadioButton* m_imageType = nullptr;
    QRadioButton* m_targets[3] = {};
    QLabel* m_widthLabel = nullptr;
    QLineEdit* m_width = nullptr;
    QLabel* m_heightLabel = nullptr;
    QLineEdit* m_height = nullptr;
    // Children of the dialog, made with it.
    CDlgEditLink* m_textPane = nullptr;
    CDlgSelectImage* m_imagePane = nullptr;
};

// "Label Properties": the text, font, colours and alignments of a label,
// each applied at once.
class CPropsDlgLabel : public CTextElementDlg
{
    Q_OBJECT
public:
    static constexpr int IDD = IDD_PROPS_LABEL;
    explicit CPropsDlgLabel(QWidget* parent = nullptr);
    // false when the label has no text style.
    bool Load(CFormElement* element) override;

protected:
    void AddControls(QVBoxLayout* body) override;

private:
    CTextStyle* GetStyle();
    void OnAlignment();

    QLineEdit* m_text = nullptr;
    CXEdit* m_font = nullptr;
    CColorButton* m_bgColor = nullptr;
    CColorButton* m_textColor = nullptr;
    QComboBox* m_horizAlign = nullptr;
    QComboBox* m_vertAlign = nullptr;
};

// "Textblock properties": the text, font, colours, border and scroll bar
// and the alignments of a boxed text block; every change shows on the
// canvas at once.
class CPropsDlgTextBlock : public CTextElementDlg
{
    Q_OBJECT
public:
    static constexpr int IDD = IDD_PROPS_TEXTBLOCK;
    explicit CPropsDlgTextBlock(QWidget* parent = nullptr);
    // false when the block has no text style.
    bool Load(CFormElement* element) override;
    bool Save(CFormElement* element, CVisualFormElement* object) override;

protected:
    void AddControls(QVBoxLayout* body) override;

private:
    // Every control's value into the block, then the canvas redrawn.
    void ApplyAll();
    void OnFont();
    CColorButton* AddColorRow(QVBoxLayout* body, int buttonId, int editId, const QString& label,
                              CXEdit** edit);

    CXMultiLineEdit* m_text = nullptr;
    CXEdit* m_font = nullptr;
    CColorButton* m_bgColor = nullptr;
    CColorButton* m_textColor = nullptr;
    CColorButton* m_borderColor = nullptr;
    CXEdit* m_bgHex = nullptr;
    CXEdit* m_textHex = nullptr;
    CXEdit* m_borderHex = nullptr;
    QLineEdit* m_thickness = nullptr;
    QCheckBox* m_scrollbar = nullptr;
    QComboBox* m_horizAlign = nullptr;
    QComboBox* m_vertAlign = nullptr;
    // Set while Load fills the controls.
    bool m_loading = false;
};

// The font dialog on style's font: OK writes the five values back and
// redraws; either way font shows the style's font afterwards.
void BvnEditStyleFont(CTextStyle* style, CXEdit* font, CFormElementPropertyDlg* dialog);
