// The factory of visual objects and the previews of the style editor.
#include <gtest/gtest.h>

#include <memory>

#include "ChoiceObjects.h"
#include "ControlStyles.h"
#include "FormCanvasSupport.h"
#include "FormStyle2.h"
#include "GroupItemObjects.h"
#include "InputFieldObjects.h"
#include "ListElements.h"
#include "PaintRecorder.h"
#include "SimpleBorderStyle.h"
#include "TextBox.h"
#include "VisualElementFactory.h"

// Checks which visual object the factory makes for a type id or a form element, what size that
// object starts with, and how a preview is painted. The objects come back unbound, so the tests
// can judge kind and size without a filled document. Their ownership passes to the caller, who
// holds them in a unique_ptr, while previews are raw pointers that go back through
// ReleasePreviewElement. Documents are declared before the factories and objects that point to
// them, and so outlive them.
TEST(VisualFactory, EachTypeIdGivesItsKindAtItsFirstSizeOrNull)
{
    CFormData document;
    CRecordingNameChecker checker;
    CVisualElementFactory factory(&document, &checker, nullptr);
    const struct
    {
        int type;
        const char* kind; // null: no object
        int width, height;
    } cases[] = {
        {0, "Textbox", 120, 22},      {5, "Multiline", 80, 40},    {6, "FileUpload", 220, 24},
        {7, "Hidden", 40, 18},        {17, "Decimal", 120, 22},    {47, "FileUploadEx", 180, 170},
        {1, "Button", 80, 14},        {46, "Listbox", 120, 22},    {54, "MultiSelect", 120, 120},
        {2, "CheckboxGroup", 80, 22}, {3, "Radiobutton", 100, 18}, {4, nullptr, 0, 0},
        {14, nullptr, 0, 0},          {53, nullptr, 0, 0},         {99, nullptr, 0, 0},
        {-1, nullptr, 0, 0},          {10, nullptr, 0, 0},
    };
    for (const auto& c : cases) {
        std::unique_ptr<CVisualFormElement> object(factory.CreateBasicElement(c.type));
        // A null kind marks an id that must give no object. Type 4, the list box, is among them
        // because its object depends on the list type, which a bare id does not carry.
        if (!c.kind) {
            EXPECT_EQ(object, nullptr) << c.type;
            continue;
        }
        ASSERT_NE(object, nullptr) << c.type;
        EXPECT_EQ(object->GetType(), c.kind);
        // The qualified call reads the name through the base class, even if a derived class has
        // its own GetName.
        EXPECT_EQ(object->CDiagramEntity::GetName(), c.kind);
        EXPECT_EQ(object->GetRect(), CRect(0, 0, c.width, c.height)) << c.type;
        EXPECT_EQ(object->GetFormElement(), nullptr) << c.type; // unbound
        EXPECT_EQ(object->GetErrorHandler(), &checker);
        EXPECT_EQ(object->GetFormData(), &document);
    }
    EXPECT_EQ(factory.CreateComponent("NoSuchComponent"), nullptr);
}

TEST(VisualFactory, ATextBoxIsAsHighAsTheTextBoxStyleOr22WithoutOne)
{
    EXPECT_EQ(CVisualTextBox(nullptr, nullptr).GetRect().Height(), 22);
    CFormData document;
    auto* style =
        dynamic_cast<CTextboxStyleEx*>(document.GetFormStyle2()->GetElementStyle(CFormStyle2::eTextboxStyle));
    ASSERT_NE(style, nullptr);
    // With a document whose style is still untouched, the height is the same 22 as without a
    // document.
    EXPECT_EQ(CVisualTextBox(&document, nullptr).GetRect().Height(), 22);
    style->SetDefaultStyle(false);
    style->SetHeight(30);
    style->GetBorder()->SetWidth(2);
    const CVisualTextBox tall(&document, nullptr);
    // 30 of style height plus a border of 2 above and below gives 30 + 2 * 2 = 34; the width stays
    // 120.
    EXPECT_EQ(tall.GetRect(), CRect(0, 0, 120, 34));
    // Both limits carry the height 34, so the style alone decides it and only the width is left to
    // vary.
    EXPECT_EQ(tall.GetMinimumSize(), QSize(20, 34));
    EXPECT_EQ(tall.GetMaximumSize(), QSize(-1, 34));
}

TEST(VisualFactory, AnElementGetsTheObjectOfItsKindUnbound)
{
    CFormData document;
    CVisualElementFactory factory(&document, nullptr, nullptr);
    CTextBox box;
    std::unique_ptr<CVisualFormElement> object(factory.CreateVisualElement(&box));
    ASSERT_NE(dynamic_cast<CVisualTextBox*>(object.get()), nullptr);
    EXPECT_EQ(object->GetFormElement(), nullptr);
    // A list box of type 4 by its list type: several rows or one.
    CListBoxElement list;
    list.SetListType(CListBoxElement::eListTypeMultiRow);
    object.reset(factory.CreateVisualElement(&list));
    EXPECT_NE(dynamic_cast<CVisualListbox*>(object.get()), nullptr);
    EXPECT_EQ(object->GetRect(), CRect(0, 0, 80, 40));
    // The same element now gives another class, so the list type has to be read at each call.
    list.SetListType(CListBoxElement::eListTypeDropDown);
    object.reset(factory.CreateVisualElement(&list));
    EXPECT_NE(dynamic_cast<CVisualDropDown*>(object.get()), nullptr);
    EXPECT_EQ(factory.CreateVisualElement(nullptr), nullptr);
    object.reset(factory.CreateChkgroup());
    EXPECT_NE(dynamic_cast<CVisualCheckboxGroupElement*>(object.get()), nullptr);
}

TEST(VisualFactory, TheErrorBoxPreviewIsCentredWhateverItsRectangle)
{
    CFormData document;
    CVisualElementFactory factory(&document, nullptr, nullptr);
    EXPECT_EQ(factory.CreatePreviewElement(99), nullptr);
    // A caller may hand back the null it got for an unknown kind without testing it first.
    factory.ReleasePreviewElement(nullptr);

    IPreviewElement* preview = factory.CreatePreviewElement(CVisualElementFactory::kErrorboxPreview);
    ASSERT_NE(dynamic_cast<CVisualErrorbox*>(preview), nullptr);
    // The second rectangle does not start at the origin: its centre is (180, 65), while a box
    // placed by width and height alone would sit at (150, 25). The third is only 60 by 20.
    for (const CRect rect : {CRect(0, 0, 400, 120), CRect(30, 40, 330, 90), CRect(0, 0, 60, 20)}) {
        CPaintRecorder recorder(QSize(500, 200));
        {
            // The inner block ends the painter before the recorder is read.
            QPainter painter(&recorder);
            preview->DisplayPreview(&painter, rect);
        }
        const QList<SPaintCall> paths = recorder.OfKind(SPaintCall::Path);
        ASSERT_FALSE(paths.isEmpty());
        const QRectF box = paths.first().bounds;
        EXPECT_NEAR(box.center().x(), (rect.left + rect.right) / 2.0, 1.0) << rect.left;
        EXPECT_NEAR(box.center().y(), (rect.top + rect.bottom) / 2.0, 1.0) << rect.left;
        // Spaces are removed before comparing, so it does not matter where the message is broken
        // between words.
        EXPECT_EQ(recorder.Text().remove(' '), QString("AsampleerrormessageX"));
    }
    QImage image = BlankPicture(320, 80);
    {
        QPainter painter(&image);
        preview->DisplayPreview(&painter, CRect(0, 0, 320, 80));
    }
    SaveDrawnPicture(image, "canvasdesk");
    factory.ReleasePreviewElement(preview);

    // The other kinds preview through their objects.
    IPreviewElement* textbox = factory.CreatePreviewElement(0);
    EXPECT_NE(dynamic_cast<CVisualTextBox*>(textbox), nullptr);
    factory.ReleasePreviewElement(textbox);
}
