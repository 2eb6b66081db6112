// The choices that stand alone on the canvas: what each shows, the drop-down
// list's height that follows its style, the list checks and the caption font.
#include <QFile>
#include <gtest/gtest.h>

#include "ChoiceObjects.h"
#include "ControlStyles.h"
#include "FormCanvasSupport.h"
#include "FormStyle2.h"
#include "GenericTextStyle.h"
#include "GroupItems.h"
#include "HTMLFont.h"
#include "ListElements.h"
#include "PaintRecorder.h"
#include "QletConfigControl.h"
#include "RecordingPrompts.h"
#include "SingleCheckBox.h"
#include "testsettings.h"

namespace {
// The cast gives null if the style held under that key is of another type, so the caller checks
// the result before using it.
CDropdownListStyle* ChoiceDropdownStyle(CFormData& document)
{
    return dynamic_cast<CDropdownListStyle*>(
        document.GetFormStyle2()->GetElementStyle(CFormStyle2::eDropdownListStyle));
}

// Draws the object into a recording device and gives back the text of each text call. The
// rectangle is passed apart from the object's own, so one list can be drawn into boxes of several
// heights without being resized.
QStringList ChoiceTextsDrawn(CVisualFormObject* object, const CRect& rect)
{
    CPaintRecorder recorder;
    {
        // The inner block ends the painter before the recorded calls are read.
        QPainter painter(&recorder);
        object->Draw(&painter, rect);
    }
    QStringList texts;
    for (const SPaintCall& call : recorder.OfKind(SPaintCall::Text))
        texts << call.text;
    return texts;
}

// Serves the drop-down and the multi-select alike, since both keep their data in a CDropdownList.
// The cast to it is unchecked, so TList must be a visual object with such an element. An empty
// items leaves the list with nothing in it.
template <class TList>
TList* PlaceList(CDiagramEditor& canvas, CFormData& document, const CRect& rect, const QString& name,
                 QStringList items)
{
    auto* object = PlaceObject<TList>(canvas, document, rect);
    auto* list = static_cast<CDropdownList*>(object->GetFormElement());
    list->SetName(name);
    list->RemoveAllItems(); // a new list comes with sample items
    for (const QString& item : items)
        list->GetGroupItemArray()->AddItem(0, item, item);
    return object;
}
} // namespace

// The list box is only placed for the saved picture; the texts of the other objects are compared,
// except those of the multi-select, which has its own test.
TEST(ChoiceObjects, EveryKindOnTheCanvas)
{
    CFormData document;
    auto canvas = MakeFormCanvas(QSize(640, 480), QSize(440, 400));
    auto* box = PlaceObject<CVisualCheckbox>(*canvas, document, CRect(20, 20, 160, 40));
    box->GetFormElement()->SetCaption("Send me news");
    static_cast<CSingleCheckBox*>(box->GetFormElement())->SetChecked(1);
    PlaceObject<CVisualListbox>(*canvas, document, CRect(20, 60, 160, 140));
    auto* drop =
        PlaceList<CVisualDropDown>(*canvas, document, CRect(200, 20, 360, 42), "Colour", {"Red", "Green"});
    // Index 1 is "Green". With nothing checked a drop-down shows its first item, so checking the
    // second proves that the check decides.
    static_cast<CDropdownList*>(drop->GetFormElement())->GetGroupItemArray()->GetAt(1)->SetChecked(1);
    PlaceList<CVisualMultiSelect>(*canvas, document, CRect(200, 60, 360, 160), "Toppings",
                                  {"Cheese", "Olives", "Ham"});
    canvas->viewport()->repaint();
    SaveCanvasPicture(*canvas, "choices");

    EXPECT_EQ(ChoiceTextsDrawn(box, box->GetRect()), QStringList{"Send me news"});
    EXPECT_EQ(ChoiceTextsDrawn(drop, drop->GetRect()), QStringList{"Green"}); // the checked item
    // This object is given no form element and is on no canvas, so it has to draw its sample text.
    // The blank at the end belongs to the expected string.
    CVisualDropDown unbound(&document, nullptr);
    EXPECT_EQ(ChoiceTextsDrawn(&unbound, unbound.GetRect()), QStringList{"Sample List "});
    // The arrow box at the right is grey.
    const QImage picture = canvas->viewport()->grab().toImage();
    // The point is 15 left of the list's right edge at 360 and 3 below its top at 20, inside the
    // arrow box. PageToClient is needed because the picture is of the viewport, not of the page.
    EXPECT_EQ(picture.pixelColor(canvas->PageToClient(QPoint(345, 23))), QColor(216, 216, 216));
}

// The source is looked up by name without regard to case, so "countries" finds "Countries". A name
// that is not found, or an empty one, must draw no text at all.
TEST(ChoiceObjects, ACopiedListShowsTheDefaultItemOfItsSource)
{
    CFormData document;
    auto canvas = MakeFormCanvas();
    PlaceList<CVisualDropDown>(*canvas, document, CRect(20, 20, 160, 42), "Countries", {"France", "Chile"});
    auto* copy = PlaceList<CVisualDropDown>(*canvas, document, CRect(20, 60, 160, 82), "Copy", {"Own"});
    auto* list = static_cast<CDropdownList*>(copy->GetFormElement());
    // The list keeps its item "Own" while it copies. If the flag were ignored, or a failed lookup
    // fell back on the list's own items, "Own" would turn up in the drawn texts.
    list->SetCopyFromAnotherList(true);
    for (const char* source : {"countries", "Missing", ""}) {
        list->SetSourceList(source);
        const QStringList expected = QString(source) == "countries" ? QStringList{"France"} : QStringList{};
        EXPECT_EQ(ChoiceTextsDrawn(copy, copy->GetRect()), expected) << source;
    }
}

TEST(ChoiceObjects, AMultiSelectListDrawsItsItemsUpToTheFirstThatReachesItsBottom)
{
    CFormData document;
    auto canvas = MakeFormCanvas();
    auto* list = PlaceList<CVisualMultiSelect>(*canvas, document, CRect(20, 20, 160, 300), "Many",
                                               {"One", "Two", "Three", "Four", "Five"});
    EXPECT_EQ(ChoiceTextsDrawn(list, list->GetRect()).size(), 5);
    // Items of a default font are some 19 high, 8 apart: at 6, about 33, 60.
    EXPECT_EQ(ChoiceTextsDrawn(list, CRect(20, 20, 160, 70)), (QStringList{"One", "Two", "Three"}));
    // The box is 24 high: "One" starts at 6 and "Two" at about 33, already past the bottom, yet
    // "Two" is still drawn and ends the list. In the same way the box 50 high above shows "Three",
    // which starts at about 60.
    EXPECT_EQ(ChoiceTextsDrawn(list, CRect(20, 20, 160, 44)), (QStringList{"One", "Two"}));
}

// The height comes from the font size of the style, 4 more than its pixels but at least 22, and
// neither the mouse nor an older rectangle may change it.
TEST(ChoiceObjects, ADropDownListIsAsHighAsItsStyleWhateverIsDragged)
{
    CFormData document;
    CDropdownListStyle* style = ChoiceDropdownStyle(document);
    ASSERT_NE(style, nullptr);
    style->SetDefaultStyle(false);
    // Set before the list is made, because the constructor already takes its height from the
    // style: 30 + 4 = 34.
    style->GetFont()->SetFontSize("30", "px");
    auto canvas = MakeFormCanvas();
    auto* list = new CVisualDropDown(&document, nullptr);
    EXPECT_EQ(list->GetRect(), CRect(0, 0, 120, 34));
    canvas->GetCurrentContainer()->AddWithoutUndo(list);
    list->SetRect(CRect(40, 40, 200, 74));
    list->Select(true, true);
    // The drag starts at mid-width, 2 below the bottom edge at 74, and pulls 74 further down. The
    // list is selected beforehand so that it can be resized there.
    DragFromTo(*canvas, QPoint(120, 76), QPoint(120, 150));
    EXPECT_EQ(list->GetRect().Height(), 34);

    // Back in the editor after the style changed: the middle stays.
    const struct
    {
        const char* size;
        // The top moves by half the difference from the old height of 34, cut to a whole number.
        // For 44 it is 40 + (34 - 44) / 2 = 35, for 22 it is 46, and for 25 the half of 9 counts
        // as 4, giving 44. Size 10 would give 14, so the minimum of 22 applies.
        int top, height;
    } cases[] = {{"40", 35, 44}, {"10", 46, 22}, {"21", 44, 25}};
    for (const auto& c : cases) {
        style->GetFont()->SetFontSize(c.size, "px");
        // Puts the limit back to the old height before the rectangle is set, since the previous
        // case left the list bound to another height.
        list->UpdateConstraints(34);
        list->SetRect(CRect(40, 40, 200, 74));
        list->OnMovingIntoEditor();
        EXPECT_EQ(list->GetRect().top, c.top) << c.size;
        EXPECT_EQ(list->GetRect().Height(), c.height) << c.size;
        // Only the height is pinned; the -1 stands in the place of the width.
        EXPECT_EQ(list->GetMaximumSize(), QSize(-1, c.height)) << c.size;
    }
}

// Each row is run for both kinds of list, which must give the same messages. A cascaded list with
// an empty parent name has a message of its own, while a copying list with an empty source gets
// the "not found" text with an empty name in it.
TEST(ChoiceObjects, ListsWhoseSourcesAreMissingFailValidationWithTheirMessage)
{
    const struct
    {
        bool database, serverSide, cascaded;
        const char* parent;
        bool copy;
        const char* source;
        const char* message; // null: valid
    } cases[] = {
        {false, false, false, "", false, "", nullptr},
        {true, false, false, "", false, "",
         "Loading list from database requires server side script support (In 'Form:General' page->Server "
         "side processing tab you have selected 'Client side only')"},
        {true, true, false, "", false, "", nullptr},
        {false, false, true, "", false, "", "The parent list is not selected for this cascaded list."},
        {false, false, true, "Nowhere", false, "",
         "The Parent list of cascaded list 'Mine' was not found (list named 'Nowhere').\nPlease choose the "
         "parent list or uncheck the 'cascaded' option"},
        {false, false, true, "other", false, "", nullptr},
        {false, false, false, "", true, "",
         "The Source list for list 'Mine' was not found (source list named '')."},
        {false, false, false, "", true, "Gone",
         "The Source list for list 'Mine' was not found (source list named 'Gone')."},
        {false, false, false, "", true, "OTHER", nullptr},
    };
    for (bool multiSelect : {false, true}) {
        for (const auto& c : cases) {
            // A new document for each case, because validating a cascaded list changes its parent
            // "Other", and that would carry over into the next row.
            CFormData document;
            document.SetSeverSideProcessingReqd(c.serverSide ? 1 : 0);
            auto canvas = MakeFormCanvas();
            auto* other = PlaceList<CVisualDropDown>(*canvas, document, CRect(20, 20, 160, 42), "Other", {});
            // The cast on the first branch gives both branches of the conditional a common type;
            // two unrelated pointer types would not compile.
            CVisualFormElement* object =
                multiSelect
                    ? static_cast<CVisualFormElement*>(PlaceList<CVisualMultiSelect>(
                          *canvas, document, CRect(20, 60, 160, 160), "Mine", {}))
                    : PlaceList<CVisualDropDown>(*canvas, document, CRect(20, 60, 160, 82), "Mine", {});
            auto* list = static_cast<CDropdownList*>(object->GetFormElement());
            list->SetLoadFromDB(c.database);
            list->SetCascaded(c.cascaded);
            list->SetParentList(c.parent);
            list->SetCopyFromAnotherList(c.copy);
            list->SetSourceList(c.source);
            // The prompts are shared by the tests, so old records are cleared first. An answer is
            // queued only where a message is expected.
            BvnTestPrompts().Reset();
            if (c.message)
                BvnTestPrompts().QueueButton(IDOK);
            EXPECT_EQ(object->Validate(), c.message == nullptr) << c.message;
            if (c.message) {
                // Stops here if there is no record, as the next line reads the last one.
                ASSERT_EQ(BvnTestPrompts().Records().size(), 1);
                EXPECT_EQ(BvnTestPrompts().Last().messageBox.text, c.message);
            } else {
                EXPECT_TRUE(BvnTestPrompts().Records().isEmpty());
            }
            // A found parent list loads from the database from then on.
            const bool parentFound = c.cascaded && QString(c.parent) == "other";
            // Copying from "OTHER" finds the same list but must leave its flag off; only the
            // cascaded row with "other" turns it on.
            EXPECT_EQ(static_cast<CDropdownList*>(other->GetFormElement())->IsLoadFromDB(), parentFound);
        }
    }
}

TEST(ChoiceObjects, CheckBoxCaptionsUseThePageFontWhenTheLabelStyleIsTurnedOff)
{
    // The test writes to the real user settings file, so its content is kept and written back at
    // the end. If it cannot be opened, an empty JSON object is written instead.
    QFile userFile(BvnSettingsFilePath(false));
    const QByteArray before = userFile.open(QIODevice::ReadOnly) ? userFile.readAll() : QByteArray("{}");
    userFile.close();
    CFormData document;
    CFormStyle2* style = document.GetFormStyle2();
    auto* label = dynamic_cast<CGenericTextStyle*>(style->GetElementStyle(CFormStyle2::eLabelStyle));
    ASSERT_NE(label, nullptr);
    label->GetFont()->SetIsInherit(false); // a font of its own
    // The fonts are compared as pointers below. If both were the same object, each case would pass
    // whatever the setting did.
    ASSERT_NE(label->GetCascadedFont(), style->GetPageFont());
    const struct
    {
        const char* value;
        // Only "1" turns the label style off; "0" and an empty value leave it in use.
        bool pageFont;
    } cases[] = {{"1", true}, {"0", false}, {"", false}};
    for (const auto& c : cases) {
        // Saved anew in each round with the same style object, so ChoiceCaptionFont has to follow
        // the setting as it stands at the call.
        ASSERT_TRUE(CQletConfigControl().SaveUserSettingValue("DisableGroupItemGlobalLabelStyle", c.value));
        EXPECT_EQ(ChoiceCaptionFont(style), c.pageFont ? style->GetPageFont() : label->GetCascadedFont())
            << c.value;
    }
    BvnWriteSettingsFile(false, before);
}
