// The element style editors and the global style editor, made by the facade
// over a document and shown in a pane host.
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QSlider>

#include <memory>

#include "BasicStyleBoxes.h"
#include "BoxStyles.h"
#include "ColorButtonEx.h"
#include "ColorRef.h"
#include "ControlStyles.h"
#include "ElementStyleEditor.h"
#include "ExpanderControl.h"
#include "FieldLabel.h"
#include "FormData.h"
#include "FormStyle2.h"
#include "LookbenchTestSupport.h"
#include "QletButton.h"
#include "SimpleBorderStyle.h"
#include "StyleEditorFacade.h"
#include "TextBox.h"
#include "TextKindStyles.h"
#include "VisualElementInterfaces.h"
#include "VisualElements.h"
#include "XCheckBox.h"
#include "lookbenchids.h"

using namespace lookbench;

namespace {
// A preview that fills its rectangle with the text box style's background
// colour as the document holds it when it paints.
class CSeTextboxPreview : public IPreviewElement
{
public:
    // The pointer is kept, not a copy of the document, so the document must outlive each preview
    // made from it.
    explicit CSeTextboxPreview(CFormData* document) : m_pDocument(document) {}
    void DisplayPreview(QPainter* painter, const CRect& rect) override
    {
        // The style is looked up again on each paint, so a changed colour shows at the next
        // repaint without anyone informing the preview. The cast result is used unchecked: the
        // text box slot has to hold a CTextboxStyleEx.
        auto* style = dynamic_cast<CTextboxStyleEx*>(
            m_pDocument->GetFormStyle2()->GetElementStyle(CFormStyle2::eTextboxStyle));
        // The stored colour has red in its lowest byte, so 0x20E010 is painted as red 0x10, green
        // 0xE0, blue 0x20.
        painter->fillRect(rect.ToQRect(), BvnColorFromRef(style->GetBgColor()->GetColor()));
    }

private:
    CFormData* m_pDocument;
};

// A plain grey preview for every other kind.
class CSeGreyPreview : public IPreviewElement
{
public:
    void DisplayPreview(QPainter* painter, const CRect& rect) override
    {
        painter->fillRect(rect.ToQRect(), Qt::lightGray);
    }
};

// Makes the previews, recording the kinds asked for and the previews given
// back.
class CSePreviewFactory : public IPreviewElementFactory
{
public:
    explicit CSePreviewFactory(CFormData* document) : m_pDocument(document) {}
    // Returns a heap object that the caller must hand back through ReleasePreviewElement, where it
    // is deleted.
    IPreviewElement* CreatePreviewElement(int type) override
    {
        requested << type;
        // 0 is the number the Textboxes section asks with, as the list of requests in the
        // twelve-section test shows. The other numbers get the grey preview.
        if (type == 0)
            return new CSeTextboxPreview(m_pDocument);
        return new CSeGreyPreview;
    }
    void ReleasePreviewElement(IPreviewElement* element) override
    {
        // Tests compare this count with the number of requests to prove that an editor gives back
        // each preview it took.
        ++released;
        delete element;
    }
    // Kept in order of request, since the tests compare the whole sequence and not just the set of
    // kinds.
    QList<int> requested;
    int released = 0;

private:
    CFormData* m_pDocument;
};

// A shown pane host in a window.
struct SSeHost
{
    QWidget window;
    CExpanderControl* host;
    SSeHost()
    {
        window.resize(700, 900);
        // The window is the host's parent and deletes it, so this struct has no destructor of its
        // own.
        host = new CExpanderControl(0, &window);
        host->Create(CRect(0, 0, 680, 880), &window);
        // Qt reports a child as visible only while its ancestors are shown, so the isVisible
        // checks in the tests depend on this call.
        window.show();
    }
};

struct SSeReceiver : IStyleUpdateReceiver
{
    int updates = 0;
    void OnStyleUpdate() override { ++updates; }
};

// Returns the document's own style object, so a test can read what an editor wrote and can also
// change the style behind the editor's back.
CTextboxStyleEx* SeTextboxStyle(CFormData& document)
{
    return dynamic_cast<CTextboxStyleEx*>(
        document.GetFormStyle2()->GetElementStyle(CFormStyle2::eTextboxStyle));
}

// The y of the section header captioned exactly title; -1 when none.
int SeHeaderTop(CAutoSizerControl* host, const QString& title)
{
    CSectionHeader2* header = nullptr;
    // The lookup fills header through its second argument. The -1 for a missing section lies below
    // the y of a section inside the host, so an ordering check that starts at -1 fails on a
    // missing header as well.
    if (!host->Find(title, header))
        return -1;
    // Mapping to the host gives the headers a common origin, so their positions can be compared
    // even if their parents differ.
    return header->mapTo(host, QPoint(0, 0)).y();
}

// A global editor over a new document, made by the facade; Build creates its
// sections and loads them.
struct SSeGlobal
{
    // Members are destroyed in reverse order: the editor goes first and can still release its
    // previews through the factory, and the document goes last because the factory and the
    // previews point to it. The structured bindings in the tests rely on this order too.
    CFormData document;
    CSePreviewFactory factory{&document};
    SSeHost s;
    std::unique_ptr<CGlobalStyleEditor> editor{
        CStyleEditorFacade::CreateGlobalStyleEditor(&factory, s.host, &document)};
    void Build()
    {
        // Create has to come first, as it makes the boxes that Load then fills from the document.
        editor->Create(&document, s.host);
        s.host->ReArrangeAll();
        editor->Load();
    }
};
} // namespace

TEST(GlobalStyleEditor, AnImportedFormShowsOnlyTheValidationMessages)
{
    SSeGlobal g;
    auto& [document, factory, s, editor] = g;
    // The flag is set before Build because the sections are chosen there. The facade alone has
    // added no pane yet, which the next check confirms.
    document.SetIsParsed(1);
    EXPECT_EQ(s.host->GetPaneCount(), 0);
    g.Build();
    ASSERT_EQ(editor->GetEditors().size(), 1u);
    EXPECT_EQ(editor->GetEditors()[0]->GetElementTitleName(), "Validation Messages");
    EXPECT_EQ(s.host->GetPaneCount(), 1);
    // 53 is also the number this section asks with in a designed form, where it stands seventh in
    // the list of requests.
    EXPECT_EQ(factory.requested, QList<int>{53});
    // The editor is destroyed early, while the factory is still alive, so that the release can be
    // counted.
    editor.reset();
    EXPECT_EQ(factory.released, 1);
}

TEST(GlobalStyleEditor, ADesignedFormShowsTheTwelveSectionsInOrderEachButPageAndFormWithItsPreview)
{
    SSeGlobal g;
    g.Build();
    auto& [document, factory, s, editor] = g;

    const QStringList titles = {
        "Page",           "Form",        "Labels",        "Textboxes",           "Multiline Textboxes",
        "Dropdown Lists", "Headings",    "Image Buttons", "Validation Messages", "Progress Box",
        "Page Titles",    "Page Numbers"};
    ASSERT_EQ(editor->GetEditors().size(), size_t(titles.size()));
    EXPECT_EQ(s.host->GetPaneCount(), 12);
    // Starting at -1 makes the first comparison fail if the "Page" header is missing, because
    // SeHeaderTop then returns -1 as well.
    int previousTop = -1;
    for (int i = 0; i < titles.size(); ++i) {
        CElementStyleEditor* kind = editor->GetEditors()[size_t(i)];
        EXPECT_EQ(kind->GetElementTitleName(), titles[i]);
        const int top = SeHeaderTop(s.host, titles[i]);
        EXPECT_GT(top, previousTop) << titles[i].toStdString();
        previousTop = top;
        // Page and Form stand at indexes 0 and 1 and have no header box. The other ten sections
        // account for the ten requests and ten releases checked below.
        const bool preview = i >= 2;
        EXPECT_EQ(kind->GetHeaderBox() != nullptr, preview) << titles[i].toStdString();
        if (preview) {
            // The link from a box to its section's header box is the way from an edited control to
            // the preview that has to be repainted.
            EXPECT_EQ(kind->GetBoxes().front()->GetPreviewLink(), kind->GetHeaderBox());
        }
    }
    // The numbers follow the section order from "Labels" (18) and "Textboxes" (0) to "Page
    // Numbers" (33). Moving a section changes this list as well as the titles.
    EXPECT_EQ(factory.requested, QList<int>({18, 0, 5, 46, 20, 8, 53, 34, 35, 33}));
    BvnSaveWidgetPicture(s.host, "lookbench", "global");
    editor.reset();
    EXPECT_EQ(factory.released, 10);
}

TEST(GlobalStyleEditor, ATypedColourReachesTheStyleAtOnceAndRepaintsThePreviewAndLoadShowsDocumentChanges)
{
    SSeGlobal g;
    g.Build();
    auto& [document, factory, s, editor] = g;

    // Index 3 is "Textboxes" in the section order checked by the test above.
    CElementStyleEditor* textboxes = editor->GetEditors()[3];
    CBgColorBox* colorBox = nullptr;
    // Keeps the first background colour box and passes over later ones.
    for (CSubStyleBox* box : textboxes->GetBoxes())
        if (!colorBox)
            colorBox = dynamic_cast<CBgColorBox*>(box);
    ASSERT_NE(colorBox, nullptr);
    // The field takes red, green, blue, while the style stores blue in the high byte: "10E020"
    // becomes 0x20E010. No Save is called, so the value must arrive through the edit itself.
    LbRetype(colorBox, IDC_EDIT_BG_COLOR, "10E020");
    EXPECT_EQ(SeTextboxStyle(document)->GetBgColor()->GetColor(), 0x20E010u);
    CSectionHeader2* header = nullptr;
    ASSERT_TRUE(s.host->Find("Textboxes", header));
    header->ExpandEx(true);
    BvnSaveWidgetPicture(s.host, "lookbench", "textboxes");
    CPreviewStatic* preview = textboxes->GetHeaderBox()->GetPreviewStatic();
    const QImage picture = preview->grab().toImage();
    // The centre pixel is taken so that a frame around the preview cannot affect the result.
    EXPECT_EQ(picture.pixelColor(picture.width() / 2, picture.height() / 2), QColor(0x10, 0xE0, 0x20));

    // Changes the style without the editor knowing. 0x0000FF is pure red in the stored order, so
    // after Load the field has to read "FF0000".
    SeTextboxStyle(document)->GetBgColor()->SetColor(0x0000FF);
    editor->Load();
    EXPECT_EQ(LbControl<QLineEdit>(colorBox, IDC_EDIT_BG_COLOR)->text(), "FF0000");
    // Save stores the boxes back unchanged.
    editor->Save();
    // Had Load left the old colour in the box, Save would have put 0x20E010 back here.
    EXPECT_EQ(SeTextboxStyle(document)->GetBgColor()->GetColor(), 0x0000FFu);
}

TEST(GlobalStyleEditor, AStateSectionIsAddedOnceAndFoundTheSecondTime)
{
    SSeGlobal g;
    g.Build();
    auto& [document, factory, s, editor] = g;
    CElementStyleEditor* textboxes = editor->GetEditors()[3];
    const size_t boxes = textboxes->GetBoxes().size();

    textboxes->OnMenuOptionSelected(IStyleHeaderBoxEventHandler::eHover);
    // The twelve sections plus the new one for the hover state.
    EXPECT_EQ(s.host->GetPaneCount(), 13);
    EXPECT_GE(SeHeaderTop(s.host, "Textboxes ( Hover )"), 0);
    // The state section brings its own set of boxes, as many as the plain section has, and they
    // join the same editor's list.
    EXPECT_EQ(textboxes->GetBoxes().size(), 2 * boxes);
    // Asking for the same state again must leave both counts alone. A second set of boxes would
    // edit the same state twice.
    textboxes->OnMenuOptionSelected(IStyleHeaderBoxEventHandler::eHover);
    EXPECT_EQ(s.host->GetPaneCount(), 13);
    EXPECT_EQ(textboxes->GetBoxes().size(), 2 * boxes);
    // The menu is attached to the hidden "Add >>".
    EXPECT_FALSE(textboxes->GetHeaderBox()->GetAddButton()->isVisible());
    // Takes the longer way, from a menu command through the header box to the editor, where the
    // hover case called the editor directly.
    textboxes->GetHeaderBox()->OnMenuCommand(ID_STATE_FOCUS);
    EXPECT_GE(SeHeaderTop(s.host, "Textboxes ( Focus )"), 0);
}

TEST(ElementStyleEditor, TheFacadeMakesTheKindOfTheElementType)
{
    SSeHost s;
    CTextBox textbox;
    CHorizLine horizontal;
    CVertLine vertical;
    CFieldLabel label;
    CBoxElement box;
    // A text box gets no element editor, so callers of the facade must be ready for null.
    EXPECT_EQ(CStyleEditorFacade::CreateElementStyleEditor(&textbox, s.host, nullptr, nullptr), nullptr);
    struct SCase
    {
        CFormElement* element;
        QString title;
    } cases[] = {{&horizontal, "Horizontal Lines"},
                 {&vertical, "Horizontal Lines"},
                 {&label, "Labels"},
                 {&box, "Box Style"}};
    for (const SCase& c : cases) {
        std::unique_ptr<CElementStyleEditor> editor(
            CStyleEditorFacade::CreateElementStyleEditor(c.element, s.host, nullptr, nullptr));
        ASSERT_NE(editor, nullptr) << c.title.toStdString();
        EXPECT_EQ(editor->GetElementTitleName(), c.title);
    }
    // A vertical line shares the horizontal line's editor class as well as its title. The editor
    // already points at the line's own style when the facade returns it, with no ChangeStyle in
    // between.
    std::unique_ptr<CElementStyleEditor> line(
        CStyleEditorFacade::CreateElementStyleEditor(&vertical, s.host, nullptr, nullptr));
    EXPECT_NE(dynamic_cast<CHorizLineStyleEditor*>(line.get()), nullptr);
    EXPECT_EQ(dynamic_cast<CHorizLineStyleEditor*>(line.get())->GetStyle(), vertical.GetStyle());
}

TEST(ElementStyleEditor, AnElementEditorHasNoHeaderYetItsBoxesTellTheReceiver)
{
    SSeHost s;
    CHorizLine line;
    SSeReceiver receiver;
    std::unique_ptr<CElementStyleEditor> editor(
        CStyleEditorFacade::CreateElementStyleEditor(&line, s.host, nullptr, &receiver));
    QString noTitle;
    editor->AddSubPanes(s.host, 0, noTitle);
    editor->ChangeStyle(&line);
    editor->Load();
    s.host->ReArrangeAll();
    // Creating, pointing and loading fill the controls without counting as edits, so the receiver
    // hears nothing until a user types.
    EXPECT_EQ(receiver.updates, 0);
    EXPECT_EQ(editor->GetHeaderBox(), nullptr);
    ASSERT_EQ(editor->GetBoxes().size(), 1u);
    CSubStyleBox* border = editor->GetBoxes().front();
    EXPECT_EQ(border->GetPreviewLink(), nullptr);
    EXPECT_EQ(LbControl<QLabel>(border, IDC_STATIC_BORDER_WIDTH)->text(), "Width:");
    LbRetype(border, IDC_EDIT_BORDER_WIDTH, "7");
    EXPECT_EQ(line.GetStyle()->GetWidth(), 7);
    // Only a lower bound is checked, because one retyping can change the text more than once.
    EXPECT_GE(receiver.updates, 1);
    BvnSaveWidgetPicture(s.host, "lookbench", "line");

    // Another line: re-pointed, not reloaded until Load.
    CVertLine other;
    editor->ChangeStyle(&other);
    // The same control now writes to the second line's style, and the first line keeps its 7.
    LbRetype(border, IDC_EDIT_BORDER_WIDTH, "4");
    EXPECT_EQ(other.GetStyle()->GetWidth(), 4);
    EXPECT_EQ(line.GetStyle()->GetWidth(), 7);
}

TEST(ElementStyleEditor, TheBoxRadiusIsHalfTheShorterSideAndShowsWhileCurvy)
{
    SSeHost s;
    CBoxElement box;
    // The rectangle is 100 wide and 40 high, so the largest radius is 40 / 2 = 20.
    box.GetElementRectPtr()->SetRect(10, 10, 110, 50);
    std::unique_ptr<CElementStyleEditor> editor(
        CStyleEditorFacade::CreateElementStyleEditor(&box, s.host, nullptr, nullptr));
    auto* boxEditor = dynamic_cast<CBoxStyleEditor*>(editor.get());
    ASSERT_NE(boxEditor, nullptr);
    QString noTitle;
    editor->AddSubPanes(s.host, 0, noTitle);
    editor->ChangeStyle(&box);
    editor->Load();
    s.host->ReArrangeAll();
    QSlider* slider = boxEditor->GetCornerBox()->GetSlider();
    EXPECT_EQ(slider->maximum(), 20);
    EXPECT_TRUE(slider->isVisible()); // a new box has curvy corners
    BvnSaveWidgetPicture(s.host, "lookbench", "box");
    // Unticking hides the slider and clears the flag in the style in one step, again without a
    // Save.
    LbClick(boxEditor->GetCornerBox(), IDC_CHECK_CURVY);
    EXPECT_FALSE(slider->isVisible());
    EXPECT_FALSE(box.GetStyle()->GetCurve()->IsCurvyCorner());

    // ChangeStyle does not reload: the slider follows the unticked box.
    CBoxElement narrow;
    // The shorter side is 7, and halving it in whole numbers gives 3. The long side of 300 plays
    // no part.
    narrow.GetElementRectPtr()->SetRect(0, 0, 7, 300);
    editor->ChangeStyle(&narrow);
    EXPECT_EQ(slider->maximum(), 3);
    EXPECT_FALSE(slider->isVisible());
    // Ticking the box brings the slider back, and the final check shows that the editor now holds
    // the second box's style.
    LbClick(boxEditor->GetCornerBox(), IDC_CHECK_CURVY);
    EXPECT_TRUE(slider->isVisible());
    EXPECT_EQ(boxEditor->GetStyle(), narrow.GetStyle());
}

TEST(ElementStyleEditor, TheLabelEditorOfOneLabelFollowsItsGlobalStyleFlagAndOffersNoInherit)
{
    SSeHost s;
    CFieldLabel label;
    std::unique_ptr<CElementStyleEditor> editor(
        CStyleEditorFacade::CreateElementStyleEditor(&label, s.host, nullptr, nullptr));
    QString noTitle;
    editor->AddSubPanes(s.host, 0, noTitle);
    // No ChangeStyle is needed before Load here, because the facade has already pointed the editor
    // at the label's style.
    editor->Load();
    s.host->ReArrangeAll();
    // The flag is written to the label's own style, and the editor's getter has to agree with it
    // in both directions.
    editor->SetUseGlobalStyle(false);
    EXPECT_FALSE(label.GetStyle()->UseGlobalStyle());
    EXPECT_FALSE(editor->UseGlobalStyle());
    editor->SetUseGlobalStyle(true);
    EXPECT_TRUE(editor->UseGlobalStyle());
    // isHidden asks whether the button itself was hidden, so a closed section or hidden parent
    // cannot make this check pass by accident.
    EXPECT_TRUE(LbControl(editor->GetBoxes()[0], IDC_RADIO_INHERIT)->isHidden());
    BvnSaveWidgetPicture(s.host, "lookbench", "label");
}
