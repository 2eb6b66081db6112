// Element names checked with the document's rules, each refusal explained,
// and the factory's dialogs and icon indices.
#include <QLineEdit>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include <memory>

#include "CalcField.h"
#include "Captcha.h"
#include "DatePicker.h"
#include "DlgAddCaptcha.h"
#include "ErrorHandler.h"
#include "FormDataValidator.h"
#include "FormElement.h"
#include "PartDialogsTestUtils.h"
#include "UIClassFactory.h"

// Each row builds its own window and handler but shares one document. A refusal must return zero,
// show exactly one error box with the row's text and move the focus to nameBox; an accepted name
// must return non-zero, show nothing and leave the focus alone.
TEST(ErrorHandler, EachRefusedNameIsExplainedAndPutsTheFocusInTheNameBox)
{
    CFormData document;
    document.SetFormName(QStringLiteral("contactform"));
    PdAddElement(document, eTextBox, QStringLiteral("Name"));
    CFormElement* emailBox = PdAddElement(document, eTextBox, QStringLiteral("Email"));
    // The place is asked of the container rather than written as 1, because a new document already
    // holds its special fields ahead of the elements added here.
    const int email = document.GetElementContainer()->GetElementIndex(emailBox);
    CFormDataValidator validator(document.GetElementContainer(), &document);

    const QString unique = BvnLoadString(2268);
    // The two email rows differ by the index. With email - 1 the edited element is "Name", so
    // "email" collides with the "Email" box although the case differs; with the index of "Email"
    // itself the same name is its own and passes. An empty message doubles as the mark of an
    // accepted name.
    struct SCase
    {
        QString name;
        int index;       // the edited element's place; -1 for a new one
        QString message; // empty: accepted
    } cases[] = {
        {QString(), -1, QStringLiteral("The name of the element should not be empty!")},
        {QStringLiteral("my name"), -1, BvnLoadString(1240)},
        {QStringLiteral("email"), email - 1, unique},
        {QStringLiteral("Email"), email, QString()}, // its own name
        {QStringLiteral("Phone"), -1, QString()},
        {QStringLiteral("class"), -1,
         QStringLiteral(
             "'class' is a Reserved Word. This name can't be used.\n\n(Hint:Try changing the case; "
             "example: 'Name' instead of 'name')")},
        {QStringLiteral("contactform"), -1,
         QStringLiteral(
             "'contactform' is same as the form's name. Please give a different name.\n\n(Hint: Try "
             "changing the case; example: 'Name' instead of 'name')")},
    };
    // The row for "my name" loads its expected text by number, so this pins the wording once.
    // Without it an empty string from the table would turn that row into one that expects
    // acceptance.
    ASSERT_TRUE(BvnLoadString(1240).startsWith("The name can contain alpha-numeric characters"));
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        // Drops what the previous row recorded, so that the counts of no prompt and one prompt
        // below hold for this row alone.
        BvnTestPrompts().Reset();
        QWidget window;
        auto* other = new QLineEdit(&window);
        auto* nameBox = new QLineEdit(&window);
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(other);
        layout->addWidget(nameBox);
        window.show();
        // The focus starts in the other box so that a move to nameBox can be seen. focusWidget()
        // of the window is used below, which works even when the test window is not the active
        // one.
        other->setFocus();
        // The answer has to wait in the queue before the call, since the error box is shown inside
        // ValidateElementName.
        if (!c.message.isEmpty())
            BvnTestPrompts().QueueButton(IDOK);
        // The handler takes the edited element's index when it is made, so each row needs a new
        // one; the validator can be shared.
        CErrorHandler handler(&validator, c.index);
        const int result = handler.ValidateElementName(c.name, nameBox, nullptr);
        EXPECT_EQ(result != 0, c.message.isEmpty());
        if (c.message.isEmpty()) {
            EXPECT_TRUE(BvnTestPrompts().Records().isEmpty());
            EXPECT_EQ(window.focusWidget(), other);
        } else {
            ASSERT_EQ(BvnTestPrompts().Records().size(), 1);
            EXPECT_EQ(BvnTestPrompts().Last().messageBox.text, c.message);
            EXPECT_EQ(BvnTestPrompts().Last().messageBox.icon, EMessageIcon::Error);
            EXPECT_EQ(window.focusWidget(), nameBox);
        }
    }
}

TEST(UIClassFactory, IconIndicesFollowTheElementTypes)
{
    // The index does not identify a type: a general button, a date picker and a captcha all give
    // 10. The other rows have an index of their own.
    const std::pair<EElementType, int> cases[] = {
        {eTextBox, 0},    {eCheckboxGroup, 2},  {eHidden, 7},        {eResetButton, 9},
        {eTextBlock, 13}, {eDropdownList, 4},   {eDecimalField, 16}, {eFileUploadEx, 17},
        {eCalcField, 18}, {eGeneralButton, 10}, {eDatePicker, 10},   {eCaptcha, 10},
    };
    for (const auto& [type, index] : cases)
        EXPECT_EQ(CUIClassFactory::GetImageIdxFromType(type), index) << type;
}

// Title and template number are both compared because neither is enough alone. "Add Button"
// belongs to 1227 for a general button and to 1335 for submit and reset, while a drop-down list
// must get the very dialog of a list box, 1230.
TEST(UIClassFactory, EachBasicKindGetsItsAddDialogAndTheOthersNone)
{
    CFormData document;
    CFormDataValidator validator(document.GetElementContainer(), &document);
    // The index -1 stands for a new element, as in the name checks, which suits dialogs that add
    // one.
    CErrorHandler handler(&validator, -1);
    const struct
    {
        EElementType type;
        const char* title; // null: no dialog
        int templateId;
    } cases[] = {
        {eTextBox, "Add a Textbox", 1235},
        {eSingleCheckBox, "Add Checkbox", 1224},
        {eCheckboxGroup, "Add Checkbox Group", 1225},
        {eRadioGroup, "Add Radio Group", 1232},
        {eListBox, "Add ListBox", 1230},
        {eMultilineText, "Add Multiline Text Box", 1231},
        {eFileUpload, "Add File Upload Box", 1226},
        {eHidden, "Add Hidden Field", 1229},
        {eGeneralButton, "Add Button", 1227},
        {eSubHeading, "Add Sub-heading", 1228},
        {eSeperator, "Add Separator", 1233},
        {eTextBlock, "Add Text Block", 1234},
        {eSubmitButton, "Add Button", 1335},
        {eResetButton, "Add Button", 1335},
        {eDropdownList, "Add ListBox", 1230}, // what a list box of one row becomes
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        // With an empty name PdNewElement leaves the name as the factory made it.
        std::unique_ptr<CFormElement> element(PdNewElement(c.type, QString()));
        ASSERT_NE(element, nullptr);
        std::unique_ptr<QDialog> dialog(CUIClassFactory::GetDialogForElement(element.get(), &handler));
        if (!c.title) {
            EXPECT_EQ(dialog, nullptr);
        } else {
            ASSERT_NE(dialog, nullptr);
            EXPECT_EQ(dialog->windowTitle(), c.title);
            // A dialog carries its template number as its object name, in decimal: 1235 is
            // compared as "1235".
            EXPECT_EQ(dialog->objectName(), QString::number(c.templateId));
            // Without a parent no other object deletes the dialog, so the unique_ptr above may own
            // it.
            EXPECT_EQ(dialog->parent(), nullptr);
        }
        element->Destroy();
    }
    // A null element is a permitted argument and gives no dialog.
    EXPECT_EQ(CUIClassFactory::GetDialogForElement(nullptr, &handler), nullptr);
    // Of the components only the captcha has a dialog here.
    CCalcField calculated;
    EXPECT_EQ(CUIClassFactory::GetDialogForElement(&calculated, &handler), nullptr);
    // Declared ahead of the dialogs built for it, so it outlives them at the end of the test.
    CCaptcha captcha;
    std::unique_ptr<QDialog> dialog(CUIClassFactory::GetDialogForElement(&captcha, &handler));
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->objectName(), "1247");
    EXPECT_EQ(dialog->windowTitle(), "Insert Captcha");
    std::unique_ptr<QDialog> component(CUIClassFactory::GetDialogForComponent(&captcha, &handler));
    // The cast gives null for a missing dialog as well as for one of another class, so one check
    // covers both.
    EXPECT_NE(qobject_cast<CDlgAddCaptcha*>(component.get()), nullptr);
    CDatePicker date;
    // A date picker gets no dialog from either entry point, whereas the captcha above gets one
    // from both.
    EXPECT_EQ(CUIClassFactory::GetDialogForElement(&date, &handler), nullptr);
    EXPECT_EQ(CUIClassFactory::GetDialogForComponent(&date, &handler), nullptr);
}
