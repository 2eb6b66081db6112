/*
 * Builds the sections of stacked boxes in which element styles are edited, one editor object per
 * kind. Create adds the titled section, asks the kind for a preview, puts the preview's header box
 * on top and then calls the kind's AddSubPanes, which makes boxes bound to parts of the style
 * object. AddPane and AddFixedPane put these boxes into one array, over which Load, Save and the
 * destructor run. The header box stays outside that array and serves the boxes as their preview
 * link. Form style, element, preview factory and top host all come from the editor's helper.
 */
#include "ElementStyleEditor.h"

#include <QPainter>
#include <QSlider>

#include <algorithm>

#include "AutoSizerControl.h"
#include "BackgroundStyleBox.h"
#include "BasicStyleBoxes.h"
#include "BorderStyleBox.h"
#include "ColorButtonEx.h"
#include "CommandEvent.h"
#include "ControlStyles.h"
#include "ElementStyle.h"
#include "ExpanderControl.h"
#include "FieldLabel.h"
#include "FontStyleBox.h"
#include "FormBoxStyles.h"
#include "FormStyle2.h"
#include "GenericTextStyle.h"
#include "ImageButtonStyles.h"
#include "InputBoxStyles.h"
#include "QletButton.h"
#include "Rect.h"
#include "SectionHeader2.h"
#include "SubStyle.h"
#include "TextKindStyles.h"
#include "VisualElementInterfaces.h"
#include "VisualElements.h"
#include "XCheckBox.h"
#include "lookbenchids.h"

using namespace lookbench;

CSubStyleBoxArray::~CSubStyleBoxArray()
{
    // The array owns its boxes, so a box must not be deleted elsewhere while its pointer is still
    // in here.
    for (CSubStyleBox* box : *this)
        delete box;
    clear();
}

CPreviewStatic::CPreviewStatic(QWidget* parent) : QWidget(parent) {}

void CPreviewStatic::paintEvent(QPaintEvent*)
{
    if (!m_pElement)
        return;
    QPainter painter(this);
    m_pElement->DisplayPreview(&painter, CRect(0, 0, width(), height()));
}

CStyleHeaderBox::CStyleHeaderBox(IPreviewElement* element, IStyleHeaderBoxEventHandler* editor)
    : CSubStyleBox(IDD_STYLE_HEADER, 243, 34, 0), m_pEditor(editor)
{
    m_pPreview = new CPreviewStatic(this);
    m_pPreview->SetPreviewElement(element);
    Place(m_pPreview, IDC_STATIC_PREVIEW, DlgRect(2, 2, 179, 30));
    m_pAdd = new CQletButton("Add >>", this);
    Place(m_pAdd, IDC_BUTTON_ADD_STATE, DlgRect(187, 1, 53, 17));
}

CStyleHeaderBox::~CStyleHeaderBox() = default;

void CStyleHeaderBox::InitControls()
{
    // The state menu is attached but not offered: the button stays hidden.
    m_pAdd->SetMenu(IDR_MENU_ADD_STATE, this);
    m_pAdd->hide();
}

void CStyleHeaderBox::RefreshPreview()
{
    repaint();
}

// Translates a menu id into the state the editor understands. An id that is not one of the four,
// or a box made without an editor, has no effect.
void CStyleHeaderBox::OnMenuCommand(int commandId)
{
    if (!m_pEditor)
        return;
    switch (commandId) {
    case ID_STATE_HOVER:
        m_pEditor->OnMenuOptionSelected(IStyleHeaderBoxEventHandler::eHover);
        break;
    case ID_STATE_FOCUS:
        m_pEditor->OnMenuOptionSelected(IStyleHeaderBoxEventHandler::eFocus);
        break;
    case ID_STATE_REQUIRED:
        m_pEditor->OnMenuOptionSelected(IStyleHeaderBoxEventHandler::eRequired);
        break;
    case ID_STATE_CUSTOM_CLASS:
        m_pEditor->OnMenuOptionSelected(IStyleHeaderBoxEventHandler::eCustomClass);
        break;
    default:
        break;
    }
}

void CStyleHeaderBox::customEvent(QEvent* event)
{
    // Command events end here whatever their id, so one that OnMenuCommand does not know goes no
    // further. Other custom events are left to the base class.
    if (event->type() == CCommandEvent::kType) {
        OnMenuCommand(static_cast<CCommandEvent*>(event)->GetCommandId());
        event->accept();
        return;
    }
    CSubStyleBox::customEvent(event);
}

CElementStyleEditor::CElementStyleEditor(CStyleHelper* helper)
    : m_pBoxes(new CSubStyleBoxArray), m_pHelper(helper)
{
}

CElementStyleEditor::~CElementStyleEditor()
{
    // The preview element goes back to the factory that made it instead of being deleted here. The
    // factory is reached through the helper, which is why the helper goes last, and then only if
    // this editor owns it.
    if (m_pHelper && m_pHelper->m_pPreviewFactory && m_pPreviewElement)
        m_pHelper->m_pPreviewFactory->ReleasePreviewElement(m_pPreviewElement);
    delete m_pHeaderBox;
    delete m_pBoxes;
    if (m_pHelper && m_pHelper->m_bOwnedByEditor)
        delete m_pHelper;
}

// Sections are told apart by title alone: the title is built first, looked up in the host, and a
// section is added only when none carries it. Choosing the same state twice therefore scrolls to
// the existing section instead of adding a second one.
void CElementStyleEditor::OnMenuOptionSelected(EADD_STATE state)
{
    static const char* const names[] = {"Hover", "Focus", "Required", "Custom Class"};
    // The states count from 1 and the names from 0, so eFocus (2) picks names[1], "Focus", which
    // gives a title such as "Single Line Textbox ( Focus )". A value outside the enum gives an
    // empty name and so the title of the main section.
    const QString name = state >= eHover && state <= eCustomClass ? QString(names[state - 1]) : QString();
    const QString title = GetSectionTitle(name);
    // The host is known only once Create has finished; until then a menu choice does nothing.
    if (!m_pParent)
        return;
    CSectionHeader2* header = nullptr;
    if (!m_pParent->Find(title, header)) {
        CAutoSizerControl* section = AddSubHeader(m_pParent, name);
        QString noTitle;
        AddSubPanes(section, 0, noTitle);
        m_pParent->ReArrangeAll();
        // AddSubHeader returns the new section's inner host, not its header, so the header needed
        // for scrolling is fetched by a second search.
        if (!m_pParent->Find(title, header))
            return;
    }
    if (CExpanderControl* top = GetTopMostParent())
        top->MakeVisible(header, title);
}

CAutoSizerControl* CElementStyleEditor::AddSubHeader(CAutoSizerControl* host, const QString& title)
{
    return host->AddAutoSizer(GetSectionTitle(title));
}

void CElementStyleEditor::Save()
{
    for (CSubStyleBox* box : *m_pBoxes)
        box->SaveStyle();
}

void CElementStyleEditor::Load()
{
    for (CSubStyleBox* box : *m_pBoxes) {
        // The loading mark covers just this box's own LoadStyle and is cleared before the next box
        // has its turn.
        box->SetLoading(true);
        box->LoadStyle();
        box->SetLoading(false);
    }
}

// Kinds that do not override this keep the style they already have, whatever element is passed.
void CElementStyleEditor::ChangeStyle(CFormElement*) {}

bool CElementStyleEditor::UseGlobalStyle()
{
    return false;
}

void CElementStyleEditor::SetUseGlobalStyle(bool) {}

bool CElementStyleEditor::Create(CAutoSizerControl* host)
{
    CAutoSizerControl* section = AddSubHeader(host, QString());
    // Asked for here and not in the constructor, because a virtual call made there would not reach
    // the derived kind. It must also come before AddSubPanes: the boxes take m_pHeaderBox as their
    // preview link when they are added, and a header made later would never reach them.
    m_pPreviewElement = CreatePreviewObject();
    if (m_pPreviewElement) {
        // Kept out of m_pBoxes, so Save and Load pass it by and the destructor deletes it
        // separately. Without a preview element there is no header box, and the boxes get a null
        // preview link.
        m_pHeaderBox = new CStyleHeaderBox(m_pPreviewElement, this);
        section->AddFixedPanel(m_pHeaderBox);
    }
    QString noTitle;
    AddSubPanes(section, 0, noTitle);
    m_pParent = host;
    return true;
}

void CElementStyleEditor::AddSubStyleBox(CSubStyleBox* box)
{
    // Adding a box hands it over to the editor: from here on it is loaded, saved and finally
    // deleted with the others. The same box must not be added twice, or the array would delete it
    // twice.
    box->SetHelper(m_pHelper);
    m_pBoxes->push_back(box);
}

void CElementStyleEditor::AddPane(CAutoSizerControl* host, const QString& title, CSubStyleBox* box)
{
    // Both ways of adding a pane register the box and set its links before the host receives it,
    // so it already has its helper and preview link when it is put in place.
    AddSubStyleBox(box);
    box->SetPreviewLink(m_pHeaderBox);
    host->AddPane(title, box);
}

void CElementStyleEditor::AddFixedPane(CAutoSizerControl* host, CSubStyleBox* box)
{
    AddSubStyleBox(box);
    box->SetPreviewLink(m_pHeaderBox);
    host->AddFixedPanel(box);
}

QString CElementStyleEditor::GetSectionTitle(const QString& sub)
{
    if (sub.isEmpty())
        return GetElementTitleName();
    // The two-argument form of arg fills both places in one pass, so a percent sign with a digit
    // inside the kind's title is not taken for a place. OnMenuOptionSelected finds sections by
    // this exact text, so both uses have to go through this method.
    return QStringLiteral("%1 ( %2 )").arg(GetElementTitleName(), sub);
}

CExpanderControl* CElementStyleEditor::GetTopMostParent() const
{
    return m_pHelper ? m_pHelper->m_pTopHost : nullptr;
}

IPreviewElement* CElementStyleEditor::CreatePreviewOfType(int type) const
{
    if (!m_pHelper || !m_pHelper->m_pPreviewFactory)
        return nullptr;
    return m_pHelper->m_pPreviewFactory->CreatePreviewElement(type);
}

quint32 CElementStyleEditor::HostColor() const
{
    return m_pHelper && m_pHelper->m_pTopHost ? m_pHelper->m_pTopHost->GetBgColor() : 0;
}

namespace {
// The boxes that several kinds make alike.
CBgColorBox* NewColorBox(CAbstractColor* color, quint32 background = 0,
                         const QString& defaultText = QString(), quint32 defaultColor = 0)
{
    // With an empty default text the box keeps the default entry it was made with, and
    // defaultColor is ignored.
    auto* box = new CBgColorBox(color, background);
    if (!defaultText.isEmpty())
        box->GetColorButton()->SetDefault(defaultText, defaultColor);
    return box;
}

CFontStyleBox* NewFontBox(CHTMLFont* font, bool offerInherit, quint32 background = 0,
                          quint32 defaultColor = 0)
{
    // The box's second argument has the opposite sense to offerInherit, hence the negation:
    // offerInherit true is passed on as false.
    auto* box = new CFontStyleBox(font, !offerInherit, background);
    box->GetColorButton()->SetDefault("Default", defaultColor);
    return box;
}

// A kind of the global editor: its style is the form style's of index.
template <class TStyle> class CFormKindStyleEditor : public CElementStyleEditor
{
public:
    CFormKindStyleEditor(CStyleHelper* helper, CFormStyle2::EElement index, int previewType,
                         const char* title)
        : CElementStyleEditor(helper), m_nPreviewType(previewType), m_strTitle(QString::fromLatin1(title))
    {
        // The style belongs to the form style and is edited in place. The cast gives null when the
        // style at index is of another type than TStyle, and m_pStyle also stays null without a
        // helper or form style. The AddSubPanes of these kinds use it unchecked, so index and
        // TStyle must match.
        if (helper && helper->m_pFormStyle)
            m_pStyle = dynamic_cast<TStyle*>(helper->m_pFormStyle->GetElementStyle(index));
    }
    IPreviewElement* CreatePreviewObject() override
    {
        // Zero is a real preview type, used by the text boxes, so only a negative number means
        // that there is none.
        return m_nPreviewType < 0 ? nullptr : CreatePreviewOfType(m_nPreviewType);
    }
    QString GetElementTitleName() override { return m_strTitle; }

protected:
    TStyle* m_pStyle = nullptr;

private:
    int m_nPreviewType;
    QString m_strTitle;
};

constexpr int kNoPreview = -1;

class CPageStyleEditor : public CFormKindStyleEditor<CPageStyle>
{
public:
    explicit CPageStyleEditor(CStyleHelper* helper)
        : CFormKindStyleEditor(helper, CFormStyle2::ePageStyle, kNoPreview, "Page")
    {
    }
    void AddSubPanes(CAutoSizerControl* host, int, QString&) override
    {
        AddPane(host, "Background", new CBackgroundStyleBox(m_pStyle->GetBgStyle()));
        // This is the font the other kinds can inherit, so inheriting is not offered for it.
        AddPane(host, "Font (inherited by the elements)", NewFontBox(m_pStyle->GetFont(), false));
    }
};

class CFormStyleEditor : public CFormKindStyleEditor<CFormStyleObj>
{
public:
    explicit CFormStyleEditor(CStyleHelper* helper)
        : CFormKindStyleEditor(helper, CFormStyle2::eFormStyle, kNoPreview, "Form")
    {
    }
    void AddSubPanes(CAutoSizerControl* host, int, QString&) override
    {
        AddFixedPane(host, new CFormGeneralBox(m_pStyle));
        AddFixedPane(host, new CSimpleBorderStyleBox(m_pStyle->GetBorderStyle()));
        AddPane(host, "Background", new CBackgroundStyleBox(m_pStyle->GetBgStyle()));
    }
};

// The panes of a text box kind after its general box.
void AddTextboxPanes(CElementStyleEditor* editor, CAutoSizerControl* host, CGenericTextboxStyle* style)
{
    // The two text box kinds derive from different instances of the editor template, so what they
    // share sits in a free function. It needs only the public AddPane and the style base class
    // common to both.
    editor->AddPane(host, "Border Style", new CSimpleBorderStyleBox(style->GetBorder()));
    editor->AddPane(host, "Corners", new CCurvyCornerBox(style->GetCorner()));
    editor->AddPane(host, "Background Color", NewColorBox(style->GetBgColor()));
    editor->AddPane(host, "Font Style", NewFontBox(style->GetFont(), false));
}

class CTextboxStyleEditorEx : public CFormKindStyleEditor<CTextboxStyleEx>
{
public:
    explicit CTextboxStyleEditorEx(CStyleHelper* helper)
        : CFormKindStyleEditor(helper, CFormStyle2::eTextboxStyle, 0, "Textboxes")
    {
    }
    void AddSubPanes(CAutoSizerControl* host, int, QString&) override
    {
        AddFixedPane(host, new CTextboxGeneralBox(m_pStyle, host));
        AddTextboxPanes(this, host, m_pStyle);
    }
};

class CMultilineStyleEditor : public CFormKindStyleEditor<CMultilineboxStyle>
{
public:
    explicit CMultilineStyleEditor(CStyleHelper* helper)
        : CFormKindStyleEditor(helper, CFormStyle2::eMultilineboxStyle, 5, "Multiline Textboxes")
    {
    }
    void AddSubPanes(CAutoSizerControl* host, int, QString&) override
    {
        AddFixedPane(host, new CMultilineGeneralBox(m_pStyle, host));
        AddTextboxPanes(this, host, m_pStyle);
    }
};

class CDropdownStyleEditor : public CFormKindStyleEditor<CDropdownListStyle>
{
public:
    explicit CDropdownStyleEditor(CStyleHelper* helper)
        : CFormKindStyleEditor(helper, CFormStyle2::eDropdownListStyle, 46, "Dropdown Lists")
    {
    }
    void AddSubPanes(CAutoSizerControl* host, int, QString&) override
    {
        AddFixedPane(host, new CDefaultStyleFlagBox(m_pStyle->GetDefaultStyleFlag(), host));
        AddPane(host, "Background Color", NewColorBox(m_pStyle->GetBgColor()));
        AddPane(host, "Font Style", NewFontBox(m_pStyle->GetFont(), false));
    }
};

// Headings, page titles and page numbers: a font that may inherit the
// page's, and a background colour.
class CTextKindStyleEditor : public CFormKindStyleEditor<CGenericTextStyle>
{
public:
    CTextKindStyleEditor(CStyleHelper* helper, CFormStyle2::EElement index, int previewType,
                         const char* title)
        : CFormKindStyleEditor(helper, index, previewType, title)
    {
    }
    void AddSubPanes(CAutoSizerControl* host, int, QString&) override
    {
        // Inheriting is offered here, unlike in the text box, dropdown and button kinds, which
        // pass false.
        AddPane(host, "Font Style", NewFontBox(m_pStyle->GetFont(), true));
        AddPane(host, "Background Color", NewColorBox(m_pStyle->GetBgColor()));
    }
};

class CHeadingStyleEditor : public CTextKindStyleEditor
{
public:
    explicit CHeadingStyleEditor(CStyleHelper* helper)
        : CTextKindStyleEditor(helper, CFormStyle2::eHeadingStyle, 20, "Headings")
    {
    }
};

class CPageHeadingStyleEditor : public CTextKindStyleEditor
{
public:
    explicit CPageHeadingStyleEditor(CStyleHelper* helper)
        : CTextKindStyleEditor(helper, CFormStyle2::ePageHeadingStyle, 35, "Page Titles")
    {
    }
};

class CPageNumberStyleEditor : public CTextKindStyleEditor
{
public:
    explicit CPageNumberStyleEditor(CStyleHelper* helper)
        : CTextKindStyleEditor(helper, CFormStyle2::ePageNumberStyle, 33, "Page Numbers")
    {
    }
};

class CImageButtonStyleEditor : public CFormKindStyleEditor<CImageButtonStyle>
{
public:
    explicit CImageButtonStyleEditor(CStyleHelper* helper)
        : CFormKindStyleEditor(helper, CFormStyle2::eImageButtonStyle, 8, "Image Buttons")
    {
    }
    void AddSubPanes(CAutoSizerControl* host, int, QString&) override
    {
        auto* border = new CSimpleBorderStyleBox(m_pStyle->GetBorder());
        // The default stands for a colour rather than for none. By the button's rule for its
        // companion edit, an unset border colour is then written as the digits of 7F7F7F and not
        // as the word Default.
        border->GetColorButton()->SetDefault("Default", 0x7F7F7F);
        AddFixedPane(host, border);
        AddFixedPane(host, new CCurvyCornerBox(m_pStyle->GetCorner()));
        // This dark default and the light text default 0xEEEEEE below belong together; changing
        // one alone affects how readable unset buttons are shown to be. All bytes of each value
        // are equal, so the order of the colour channels makes no difference.
        AddFixedPane(host, NewColorBox(m_pStyle->GetBgColor(), 0, "Default", 0x333333));
        AddPane(host, "Text Style", NewFontBox(m_pStyle->GetFont(), false, 0, 0xEEEEEE));
    }
};

class CFloatingErrorboxStyleEditor : public CFormKindStyleEditor<CFloatingErrorboxStyle>
{
public:
    explicit CFloatingErrorboxStyleEditor(CStyleHelper* helper)
        : CFormKindStyleEditor(helper, CFormStyle2::eFloatingErrorboxStyle, 53, "Validation Messages")
    {
    }
    void AddSubPanes(CAutoSizerControl* host, int, QString&) override
    {
        AddFixedPane(host, NewColorBox(m_pStyle->GetBgColor(), 0, "Default", 0x333333));
        AddFixedPane(host, new CSimpleBorderStyleBox(m_pStyle->GetBorder()));
        AddPane(host, "Text Style", NewFontBox(m_pStyle->GetFont(), false, 0, 0xEEEEEE));
    }
};

class CPageProgressboxStyleEditor : public CFormKindStyleEditor<CProgressBoxStyle>
{
public:
    explicit CPageProgressboxStyleEditor(CStyleHelper* helper)
        : CFormKindStyleEditor(helper, CFormStyle2::eProgressBoxStyle, 34, "Progress Box")
    {
    }
    void AddSubPanes(CAutoSizerControl* host, int, QString&) override
    {
        AddPane(host, "Outer box Border", new CSimpleBorderStyleBox(m_pStyle->GetOuterBorderStyle()));
        AddPane(host, "Outer box Background Color", NewColorBox(m_pStyle->GetOuterBgColor()));
        AddPane(host, "Inner box Background Style", new CBackgroundStyleBox(m_pStyle->GetInnerBgStyle()));
        AddPane(host, "Text Style", NewFontBox(m_pStyle->GetTextStyle(), false));
    }
};
} // namespace

// Works in two modes. With a form style in the helper it edits the style for all labels, and the
// element is not looked at; otherwise it takes the style of the one field label in the helper. If
// neither applies, m_pStyle stays null until ChangeStyle supplies one, which has to happen before
// AddSubPanes. Unlike the form kinds above, it needs a helper that is not null.
CLabelStyleEditor::CLabelStyleEditor(CStyleHelper* helper) : CElementStyleEditor(helper)
{
    if (helper->m_pFormStyle) {
        m_pStyle =
            dynamic_cast<CLabelStyle*>(helper->m_pFormStyle->GetElementStyle(CFormStyle2::eLabelStyle));
    } else if (auto* label = dynamic_cast<CFieldLabel*>(helper->m_pElement)) {
        m_pStyle = label->GetStyle();
        m_bSingleElement = true;
    }
}

IPreviewElement* CLabelStyleEditor::CreatePreviewObject()
{
    return CreatePreviewOfType(18);
}

void CLabelStyleEditor::AddSubPanes(CAutoSizerControl* host, int, QString&)
{
    // For the form's labels m_bSingleElement is false, so inheriting is offered; for one label it
    // is not. The member pointers to the boxes are kept so that ChangeStyle can redirect them,
    // while the array still owns the boxes.
    m_pFontBox = NewFontBox(m_pStyle->GetFont(), !m_bSingleElement, HostColor());
    AddPane(host, "Font Style", m_pFontBox);
    m_pColorBox = NewColorBox(m_pStyle->GetBgColor(), HostColor());
    AddPane(host, "Background Color", m_pColorBox);
}

void CLabelStyleEditor::ChangeStyle(CFormElement* element)
{
    // An element of another type is ignored, and the editor stays on the style it had.
    auto* label = dynamic_cast<CFieldLabel*>(element);
    if (!label)
        return;
    m_pStyle = label->GetStyle();
    // The boxes hold pointers to parts of the style, so each must be moved along with m_pStyle;
    // one left out would go on editing the previous label. They exist only after AddSubPanes,
    // hence the null checks.
    if (m_pFontBox)
        m_pFontBox->SetStyle(m_pStyle->GetFont());
    if (m_pColorBox)
        m_pColorBox->SetStyle(m_pStyle->GetBgColor());
}

bool CLabelStyleEditor::UseGlobalStyle()
{
    return m_pStyle && m_pStyle->UseGlobalStyle();
}

void CLabelStyleEditor::SetUseGlobalStyle(bool use)
{
    if (m_pStyle)
        m_pStyle->SetUseGlobalStyle(use);
}

CHorizLineStyleEditor::CHorizLineStyleEditor(CStyleHelper* helper) : CElementStyleEditor(helper)
{
    // Within the constructor this runs the class's own ChangeStyle. No box exists yet, so it only
    // picks up the style that AddSubPanes will use.
    if (helper->m_pElement)
        ChangeStyle(helper->m_pElement);
}

void CHorizLineStyleEditor::AddSubPanes(CAutoSizerControl* host, int, QString&)
{
    m_pBorderBox = new CSimpleBorderStyleBox(m_pStyle, HostColor());
    m_pBorderBox->SetShortLabels(true);
    AddFixedPane(host, m_pBorderBox);
}

void CHorizLineStyleEditor::ChangeStyle(CFormElement* element)
{
    auto* line = dynamic_cast<CLineElement*>(element);
    if (!line)
        return;
    m_pStyle = line->GetStyle();
    if (m_pBorderBox)
        m_pBorderBox->SetStyle(m_pStyle);
}

CBoxStyleEditor::CBoxStyleEditor(CStyleHelper* helper) : CElementStyleEditor(helper)
{
    // As with the lines, this only sets m_pStyle, since the box pointers are still null.
    if (helper->m_pElement)
        ChangeStyle(helper->m_pElement);
}

void CBoxStyleEditor::AddSubPanes(CAutoSizerControl* host, int, QString&)
{
    const quint32 color = HostColor();
    m_pCornerBox = new CCurvyCornerBox(m_pStyle->GetCurve(), color);
    AddFixedPane(host, m_pCornerBox);
    m_pBorderBox = new CSimpleBorderStyleBox(m_pStyle->GetBorderStyle(), color);
    AddPane(host, "Border", m_pBorderBox);
    m_pBackgroundBox = new CBackgroundStyleBox(m_pStyle->GetBgStyle(), color);
    AddPane(host, "Background", m_pBackgroundBox);
    // The title gets a section of its own nested in the host, and its two boxes go there without
    // titles of their own.
    CAutoSizerControl* title = host->AddAutoSizer("Title");
    m_pTitleColorBox = NewColorBox(m_pStyle->GetTitleBgColor(), color);
    AddFixedPane(title, m_pTitleColorBox);
    m_pTitleFontBox = NewFontBox(m_pStyle->GetTitleFont(), false, color);
    AddFixedPane(title, m_pTitleFontBox);
}

void CBoxStyleEditor::ChangeStyle(CFormElement* element)
{
    auto* box = dynamic_cast<CBoxElement*>(element);
    if (!box)
        return;
    m_pStyle = box->GetStyle();
    if (m_pBorderBox)
        m_pBorderBox->SetStyle(m_pStyle->GetBorderStyle());
    if (m_pBackgroundBox)
        m_pBackgroundBox->SetStyle(m_pStyle->GetBgStyle());
    if (m_pTitleColorBox)
        m_pTitleColorBox->SetStyle(m_pStyle->GetTitleBgColor());
    if (m_pTitleFontBox)
        m_pTitleFontBox->SetStyle(m_pStyle->GetTitleFont());
    if (m_pCornerBox) {
        m_pCornerBox->SetStyle(m_pStyle->GetCurve());
        // The radius can reach half the shorter side of the box.
        const CRect rect = box->GetElementRect().GetRect();
        QSlider* slider = m_pCornerBox->GetSlider();
        // A box of 200 by 91 gives min(200, 91) / 2 = 45, as the division drops the remainder. Qt
        // pulls the slider's value down if it lies above the new maximum, which also emits its
        // value signal.
        slider->setMaximum(std::min(rect.Width(), rect.Height()) / 2);
        slider->setVisible(m_pCornerBox->GetCurvyCheck()->isChecked());
    }
}

CTextboxStyleEditor::CTextboxStyleEditor(CStyleHelper* helper) : CElementStyleEditor(helper) {}

IPreviewElement* CTextboxStyleEditor::CreatePreviewObject()
{
    return CreatePreviewOfType(0);
}

void CTextboxStyleEditor::AddSubPanes(CAutoSizerControl* host, int state, QString&)
{
    // The style does not come from the helper here, so SetStyle has to be called before Create.
    // Without a style, or with a state style of another type, the section keeps its title and
    // preview but gets no boxes.
    if (!m_pStyle)
        return;
    auto* sub = dynamic_cast<CTextBoxSubStyle*>(m_pStyle->GetCreateStateStyle(state));
    if (!sub)
        return;
    // This kind edits each side's border separately, where the Textboxes kind of the global editor
    // has a single border for all sides.
    AddPane(host, "Border Properties", new CBorderStyleBox(sub->GetBorderStyle()));
    AddPane(host, "Background", new CBackgroundStyleBox(sub->GetBgStyle()));
    AddPane(host, "Font Style", NewFontBox(sub->GetFont(), true));
}

// The caller owns the returned editor. A helper passed to several of these editors must not have
// m_bOwnedByEditor set, as each of them would delete it.
CElementStyleEditor* BvnCreateGlobalKindEditor(int order, CStyleHelper* helper)
{
    switch (order) {
    case 0:
        return new CPageStyleEditor(helper);
    case 1:
        return new CFormStyleEditor(helper);
    case 2:
        return new CLabelStyleEditor(helper);
    case 3:
        return new CTextboxStyleEditorEx(helper);
    case 4:
        return new CMultilineStyleEditor(helper);
    case 5:
        return new CDropdownStyleEditor(helper);
    case 6:
        return new CHeadingStyleEditor(helper);
    case 7:
        return new CImageButtonStyleEditor(helper);
    case 8:
        return new CFloatingErrorboxStyleEditor(helper);
    case 9:
        return new CPageProgressboxStyleEditor(helper);
    case 10:
        return new CPageHeadingStyleEditor(helper);
    case 11:
        return new CPageNumberStyleEditor(helper);
    // Null also marks the end for a caller counting up from 0, so a new kind takes the next free
    // number and the numbers must stay without gaps.
    default:
        return nullptr;
    }
}
