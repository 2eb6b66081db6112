#pragma once

#include <QString>
#include <QWidget>

#include <vector>

#include "StyleHelper.h"
#include "SubStyleBox.h"

class CAutoSizerControl;
class CBgColorBox;
class CBackgroundStyleBox;
class CCurvyCornerBox;
class CElementStyleEditor;
class CElementStyleWithStates;
class CFontStyleBox;
class CLabelStyle;
class CQletButton;
class CSimpleBorderStyle;
class CBoxElementStyle;
class CSimpleBorderStyleBox;
class IPreviewElement;

// Told when the user chose an entry of a section header's state menu.
class IStyleHeaderBoxEventHandler
{
public:
    enum EADD_STATE : int { eHover = 1, eFocus = 2, eRequired = 3, eCustomClass = 4 };
    virtual void OnMenuOptionSelected(EADD_STATE state) = 0;

protected:
    ~IStyleHeaderBoxEventHandler() = default;
};

// The boxes of an editor; deletes them in index order.
class CSubStyleBoxArray : public std::vector<CSubStyleBox*>
{
public:
    CSubStyleBoxArray() = default;
    CSubStyleBoxArray(const CSubStyleBoxArray&) = delete;
    CSubStyleBoxArray& operator=(const CSubStyleBoxArray&) = delete;
    ~CSubStyleBoxArray();
};

// Paints a preview element over its whole rectangle; nothing without one.
class CPreviewStatic : public QWidget
{
    Q_OBJECT
public:
    explicit CPreviewStatic(QWidget* parent = nullptr);
    void SetPreviewElement(IPreviewElement* element) { m_pElement = element; }
    IPreviewElement* GetPreviewElement() const { return m_pElement; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    IPreviewElement* m_pElement = nullptr; // borrowed from the editor
};

// The head of a section: the live preview, and the "Add >>" button with the
// state menu, which stays hidden.
class CStyleHeaderBox : public CSubStyleBox, public IPreviewRefresh
{
    Q_OBJECT
public:
    CStyleHeaderBox(IPreviewElement* element, IStyleHeaderBoxEventHandler* editor);
    ~CStyleHeaderBox() override;

    CPreviewStatic* GetPreviewStatic() const { return m_pPreview; }
    CQletButton* GetAddButton() const { return m_pAdd; }
    void InitControls() override;
    // Repaints the whole box at once.
    void RefreshPreview() override;
    // A command of the state menu.
    void OnMenuCommand(int commandId);

protected:
    void customEvent(QEvent* event) override;

private:
    CQletButton* m_pAdd;
    CPreviewStatic* m_pPreview;
    IStyleHeaderBoxEventHandler* m_pEditor;
};

// Edits the style of one kind of element in a section of stacked boxes,
// optionally headed by a live preview.
class CElementStyleEditor : public IStyleHeaderBoxEventHandler
{
public:
    explicit CElementStyleEditor(CStyleHelper* helper);
    CElementStyleEditor(const CElementStyleEditor&) = delete;
    CElementStyleEditor& operator=(const CElementStyleEditor&) = delete;

    // Adds, or scrolls to, the section of a state.
    void OnMenuOptionSelected(EADD_STATE state) override;
    virtual ~CElementStyleEditor();
    // A titled section of host; the section's own host.
    virtual CAutoSizerControl* AddSubHeader(CAutoSizerControl* host, const QString& title);
    virtual IPreviewElement* CreatePreviewObject() = 0;
    virtual void Save();
    virtual void Load();
    virtual void AddSubPanes(CAutoSizerControl* host, int state, QString& title) = 0;
    // Points the style and the boxes at another element's style; no reload.
    virtual void ChangeStyle(CFormElement* element);
    virtual bool UseGlobalStyle();
    virtual void SetUseGlobalStyle(bool use);
    virtual QString GetElementTitleName() = 0;

    // The section in host: its header, the preview pane and the boxes.
    bool Create(CAutoSizerControl* host);
    void AddPane(CAutoSizerControl* host, const QString& title, CSubStyleBox* box);
    void AddFixedPane(CAutoSizerControl* host, CSubStyleBox* box);

    CStyleHeaderBox* GetHeaderBox() const { return m_pHeaderBox; }
    const CSubStyleBoxArray& GetBoxes() const { return *m_pBoxes; }
    IPreviewElement* GetPreviewElement() const { return m_pPreviewElement; }

protected:
    void AddSubStyleBox(CSubStyleBox* box);
    // The kind's title, or "%s ( %s )" of it and sub.
    QString GetSectionTitle(const QString& sub);
    CExpanderControl* GetTopMostParent() const;
    CStyleHelper* GetHelper() const { return m_pHelper; }
    // The preview of type from the context's factory; null without one.
    IPreviewElement* CreatePreviewOfType(int type) const;
    // The pane host's colour for the kinds that take it, else 0 (white).
    quint32 HostColor() const;

private:
    CStyleHeaderBox* m_pHeaderBox = nullptr;
    CSubStyleBoxArray* m_pBoxes;
    CAutoSizerControl* m_pParent = nullptr;
    CStyleHelper* m_pHelper;
    IPreviewElement* m_pPreviewElement = nullptr;
};

// The style of one single-line text box with its states; the style is given
// with SetStyle before AddSubPanes.
class CTextboxStyleEditor : public CElementStyleEditor
{
public:
    explicit CTextboxStyleEditor(CStyleHelper* helper);
    void SetStyle(CElementStyleWithStates* style) { m_pStyle = style; }
    CElementStyleWithStates* GetStyle() const { return m_pStyle; }
    IPreviewElement* CreatePreviewObject() override;
    void AddSubPanes(CAutoSizerControl* host, int state, QString& title) override;
    QString GetElementTitleName() override { return QStringLiteral("Single Line Textbox"); }

private:
    CElementStyleWithStates* m_pStyle = nullptr;
};

// The border of a horizontal or vertical line element.
class CHorizLineStyleEditor : public CElementStyleEditor
{
public:
    explicit CHorizLineStyleEditor(CStyleHelper* helper);
    IPreviewElement* CreatePreviewObject() override { return nullptr; }
    void AddSubPanes(CAutoSizerControl* host, int state, QString& title) override;
    void ChangeStyle(CFormElement* element) override;
    QString GetElementTitleName() override { return QStringLiteral("Horizontal Lines"); }
    CSimpleBorderStyle* GetStyle() const { return m_pStyle; }

private:
    CSimpleBorderStyle* m_pStyle = nullptr;
    CSimpleBorderStyleBox* m_pBorderBox = nullptr;
};

// The font and background colour of the form's labels, or of one field
// label's own style.
class CLabelStyleEditor : public CElementStyleEditor
{
public:
    explicit CLabelStyleEditor(CStyleHelper* helper);
    IPreviewElement* CreatePreviewObject() override;
    void AddSubPanes(CAutoSizerControl* host, int state, QString& title) override;
    void ChangeStyle(CFormElement* element) override;
    bool UseGlobalStyle() override;
    void SetUseGlobalStyle(bool use) override;
    QString GetElementTitleName() override { return QStringLiteral("Labels"); }
    CLabelStyle* GetStyle() const { return m_pStyle; }

private:
    CLabelStyle* m_pStyle = nullptr;
    bool m_bSingleElement = false; // one field label's style
    CFontStyleBox* m_pFontBox = nullptr;
    CBgColorBox* m_pColorBox = nullptr;
};

// The corners, border, background and title of a box element.
class CBoxStyleEditor : public CElementStyleEditor
{
public:
    explicit CBoxStyleEditor(CStyleHelper* helper);
    IPreviewElement* CreatePreviewObject() override { return nullptr; }
    void AddSubPanes(CAutoSizerControl* host, int state, QString& title) override;
    // Also limits the corner radius to half the box's shorter side.
    void ChangeStyle(CFormElement* element) override;
    QString GetElementTitleName() override { return QStringLiteral("Box Style"); }
    CBoxElementStyle* GetStyle() const { return m_pStyle; }
    CCurvyCornerBox* GetCornerBox() const { return m_pCornerBox; }

private:
    CBoxElementStyle* m_pStyle = nullptr;
    CSimpleBorderStyleBox* m_pBorderBox = nullptr;
    CBackgroundStyleBox* m_pBackgroundBox = nullptr;
    CCurvyCornerBox* m_pCornerBox = nullptr;
    CBgColorBox* m_pTitleColorBox = nullptr;
    CFontStyleBox* m_pTitleFontBox = nullptr;
};

// The kind of the global editor's section at order (0 "Page" to 11 "Page
// Numbers"); null past the last.
CElementStyleEditor* BvnCreateGlobalKindEditor(int order, CStyleHelper* helper);
