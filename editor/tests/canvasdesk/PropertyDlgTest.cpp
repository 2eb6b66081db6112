// The base of the element property dialogs, through a dialog of a text box
// made for the test: one undo step per opening, live changes, names, help.
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include "ElementSnapshots.h"
#include "FieldLabel.h"
#include "FormCanvasSupport.h"
#include "FormElementContainer.h"
#include "FormElementFactory.h"
#include "FormElementPropertyDlg.h"
#include "InputFieldObjects.h"
#include "TextBox.h"
#include "testsettings.h"

namespace {
// Snapshots that count themselves.
class CCountedElementWrapper : public CElementWrapper
{
public:
    // Shared by the whole process and reset nowhere, so a snapshot that outlives its test would
    // upset the counts of the next. The tests expect 1 while a dialog is open, 2 once a change is
    // recorded and 0 after closing unchanged.
    inline static int s_alive = 0;
    explicit CCountedElementWrapper(CFormElement* element) : CElementWrapper(element) { ++s_alive; }
    ~CCountedElementWrapper() override { --s_alive; }
};

// Name and default value of a text box; the value is written into the
// element as it is typed, and the canvas redrawn.
class CTextBoxTestDlg : public CFormElementPropertyDlg
{
public:
    static constexpr int IDD = 4914;
    static constexpr int IDC_NAME = 4917;
    static constexpr int IDC_VALUE = 4918;

    explicit CTextBoxTestDlg(IValidationErrorHandler* handler) : CFormElementPropertyDlg(IDD, handler) {}
    // The three getters find a child by its object name, the decimal text of its ID, so they
    // return null until OnInitDialog has made and named the controls.
    QLineEdit* Name() const { return findChild<QLineEdit*>(QString::number(IDC_NAME)); }
    QLineEdit* Value() const { return findChild<QLineEdit*>(QString::number(IDC_VALUE)); }
    QPushButton* Close() const { return findChild<QPushButton*>(QString::number(IDOK)); }

    // Filling the boxes with setText doesn't emit textEdited, so loading neither writes back to
    // the element nor redraws the canvas.
    bool Load(CFormElement* element) override
    {
        auto* box = dynamic_cast<CTextBox*>(element);
        if (!box)
            return false;
        Name()->setText(box->GetName());
        Value()->setText(box->GetDefaultValue());
        return true;
    }
    // The value needs no saving here, as the textEdited handler has already put it into the
    // element; the name waits in its box until this call.
    bool Save(CFormElement*, CVisualFormElement*) override { return UpdateName(Name()); }
    bool Validate() override { return ValidateName(Name()); }
    QString GetHelpFileName() override { return QStringLiteral("propsdlg-textbox.html"); }

protected:
    void OnInitDialog() override
    {
        setWindowTitle(QStringLiteral("Textbox Properties"));
        auto* layout = new QVBoxLayout(this);
        auto* name = new QLineEdit(this);
        name->setObjectName(QString::number(IDC_NAME));
        layout->addWidget(name);
        auto* value = new QLineEdit(this);
        value->setObjectName(QString::number(IDC_VALUE));
        layout->addWidget(value);
        // textEdited comes from typing and not from setText. The element is asked for at each edit
        // instead of being captured, because undo and redo put another element object in its
        // place.
        connect(value, &QLineEdit::textEdited, this, [this](const QString& text) {
            if (auto* box = dynamic_cast<CTextBox*>(GetFormElement()))
                box->SetDefaultValue(text);
            Redraw();
        });
        auto* close = new QPushButton(QStringLiteral("&Close"), this);
        // The button carries the ID IDOK as its name, which is how Close() finds it.
        close->setObjectName(QString::number(IDOK));
        connect(close, &QPushButton::clicked, this, &QDialog::accept);
        layout->addWidget(close);
    }
};

// A text box that opens the test dialog.
class CTextBoxWithDlg : public CVisualTextBox
{
public:
    // The object owns its dialog through m_dialog and hands SetPropertyDialog the bare pointer, so
    // the dialog lives as long as the object does.
    CTextBoxWithDlg(CFormData* document, IValidationErrorHandler* handler)
        : CVisualTextBox(document, handler), m_dialog(std::make_unique<CTextBoxTestDlg>(handler))
    {
        SetPropertyDialog(m_dialog.get(), CTextBoxTestDlg::IDD);
    }
    CDiagramEntity* Clone() override { return CloneAs<CTextBoxWithDlg>(); }
    // The snapshot wraps a clone, so later typing into the live element can't alter it. Without an
    // element the wrapper holds null.
    IEntityPropertyContainer* CreateDataElementSnapshot() override
    {
        return new CCountedElementWrapper(GetFormElement() ? GetFormElement()->Clone() : nullptr);
    }
    CTextBoxTestDlg* Dialog() const { return m_dialog.get(); }

private:
    std::unique_ptr<CTextBoxTestDlg> m_dialog;
};

// Members are destroyed in reverse order: the canvas goes before the checker and the document that
// its object was given. Keep the canvas declared after both.
struct SDialogFixture
{
    CFormData document;
    CRecordingNameChecker checker;
    std::unique_ptr<CFormTestCanvas> canvas = MakeFormCanvas();
    CTextBoxWithDlg* object = nullptr;

    SDialogFixture()
    {
        // The name "Email" and the value "shown" set below are the starting state that the tests
        // compare with. The object is left selected because Open() shows the properties of the
        // selection.
        object = PlaceObject<CTextBoxWithDlg>(*canvas, document, CRect(20, 20, 200, 42), &checker);
        object->GetFormElement()->SetName("Email");
        static_cast<CTextBox*>(object->GetFormElement())->SetDefaultValue("shown");
        object->Select(true, true);
    }
    CTextBoxTestDlg* Open()
    {
        canvas->ShowPropertiesOfSelected();
        return object->Dialog();
    }
    // Looks the element up afresh on each call, since undo and redo swap the object behind a name.
    // Returns null if the name is gone, which is how the tests notice a rename.
    CTextBox* Element(const QString& name)
    {
        return dynamic_cast<CTextBox*>(document.GetElementContainer()->GetElementByName(name));
    }
};
} // namespace

TEST(ElementPropertyDlg, OpeningAndClosingWithoutAChangeRecordsNothing)
{
    SDialogFixture f;
    CTextBoxTestDlg* dialog = f.Open();
    ASSERT_TRUE(dialog->isVisible());
    EXPECT_EQ(dialog->Name()->text(), "Email");
    EXPECT_EQ(dialog->Value()->text(), "shown");
    // Opening takes one snapshot of the element. With nothing changed at closing it is dropped
    // again, so the count falls back to 0 and no step is recorded.
    EXPECT_EQ(CCountedElementWrapper::s_alive, 1);
    EXPECT_FALSE(BvnSaveWidgetPicture(dialog, "canvasdesk").isEmpty());
    QTest::mouseClick(dialog->Close(), Qt::LeftButton);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(f.canvas->propertyChanges, 0);
    EXPECT_EQ(CCountedElementWrapper::s_alive, 0);
}

TEST(ElementPropertyDlg, OneOpeningIsOneStepAndUndoBringsBackTheElementAsShown)
{
    SDialogFixture f;
    // Taken before the edit and compared at the end, so that an undo or redo that added an element
    // instead of swapping it would show.
    const int elements = f.document.GetElementContainer()->GetElementCount();
    CTextBoxTestDlg* dialog = f.Open();
    // After setText the cursor stands at the end, so the keys append to "shown".
    QTest::keyClicks(dialog->Value(), " and typed");
    // Written at once, before the dialog closes.
    EXPECT_EQ(f.Element("Email")->GetDefaultValue(), "shown and typed");
    QTest::keyClicks(dialog->Value(), " more");
    QTest::mouseClick(dialog->Close(), Qt::LeftButton);
    // Fifteen key strokes in two runs, each stroke written into the element, still count as one
    // change.
    EXPECT_EQ(f.canvas->propertyChanges, 1);
    EXPECT_EQ(CCountedElementWrapper::s_alive, 2); // both in the undo step

    Key(*f.canvas, Qt::Key_Z, Qt::ControlModifier);
    // The element is now a clone of the one shown.
    ASSERT_NE(f.Element("Email"), nullptr);
    EXPECT_EQ(f.Element("Email")->GetDefaultValue(), "shown");
    // The canvas object has to follow the swap; if it kept the old element, its drawing and the
    // document would part ways.
    EXPECT_EQ(f.object->GetFormElement(), f.Element("Email"));
    Key(*f.canvas, Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(f.Element("Email")->GetDefaultValue(), "shown and typed more");
    EXPECT_EQ(f.document.GetElementContainer()->GetElementCount(), elements);
}

// Esc closes the box as the canvas would: what was typed (a name too) is
// the document's and one step at once, and the canvas counts no box open.
TEST(ElementPropertyDlg, EscClosesTheBoxKeepingAndRecordingWhatWasTyped)
{
    SDialogFixture f;
    CTextBoxTestDlg* dialog = f.Open();
    QTest::keyClicks(dialog->Value(), "!");
    // setText writes nothing into the element, so the new name can reach the document through the
    // save alone. That Esc stores it shows that Esc doesn't simply discard the box.
    dialog->Name()->setText("contact_mail");
    QTest::keyClick(dialog, Qt::Key_Escape);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(f.canvas->propertyChanges, 1);
    ASSERT_NE(f.Element("contact_mail"), nullptr);
    EXPECT_EQ(f.Element("contact_mail")->GetDefaultValue(), "shown!");
    // The point lies clear of the object, which ends at 200, 42. The click must not record the
    // closed box a second time.
    ClickAt(*f.canvas, QPoint(400, 300));
    EXPECT_EQ(f.canvas->propertyChanges, 1);
    // One undo takes back the name and the value together.
    Key(*f.canvas, Qt::Key_Z, Qt::ControlModifier);
    ASSERT_NE(f.Element("Email"), nullptr);
    EXPECT_EQ(f.Element("Email")->GetDefaultValue(), "shown");
}

// The label of a field renamed in its box follows the field, and so back
// on undo and forward on redo.
TEST(ElementPropertyDlg, ARenameCarriesIntoTheLabelAndUndoCarriesItBack)
{
    SDialogFixture f;
    // The label goes into the document's container without an object being placed for it here, so
    // its link to the field is checked on the data alone.
    auto* label = static_cast<CFieldLabel*>(CFormElementFactory().CreateFormElement(eFieldLabel));
    ASSERT_NE(label, nullptr);
    label->SetName("Label1");
    label->SetLabelFor("Email");
    f.document.GetElementContainer()->AddElement(label);

    CTextBoxTestDlg* dialog = f.Open();
    dialog->Name()->setText("contact_mail");
    QTest::mouseClick(dialog->Close(), Qt::LeftButton);
    ASSERT_EQ(f.object->GetFormElement()->GetName(), "contact_mail");
    EXPECT_EQ(label->GetLabelFor(), "contact_mail");

    // The label's change belongs to the same step as the rename: a single undo returns both.
    Key(*f.canvas, Qt::Key_Z, Qt::ControlModifier);
    ASSERT_NE(f.Element("Email"), nullptr);
    EXPECT_EQ(label->GetLabelFor(), "Email");
    Key(*f.canvas, Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(label->GetLabelFor(), "contact_mail");
}

TEST(ElementPropertyDlg, NamesAreStoredTrimmedAndOnlyAChangeIsChecked)
{
    // Validate asks with the raw text; the save trims it and asks again if the result differs from
    // the current name. So "  Mail  " gives two questions, the second with "Mail", while " Email "
    // trims to the present "Email" and gives one.
    const struct
    {
        const char* typed;
        QStringList asked; // of the checker: by Validate, then by the save
        const char* stored;
    } cases[] = {
        {"  Mail  ", {"  Mail  ", "Mail"}, "Mail"},
        {"Email", {"Email"}, "Email"},          // unchanged: only Validate asks
        {" Email ", {" Email "}, "Email"},      // the same once trimmed
        {"email", {"email", "email"}, "email"}, // letter case is a change
    };
    for (const auto& c : cases) {
        // A new fixture for each case, so the checker's list starts empty and the name is "Email"
        // again.
        SDialogFixture f;
        CTextBoxTestDlg* dialog = f.Open();
        dialog->Name()->setText(c.typed);
        QTest::mouseClick(dialog->Close(), Qt::LeftButton);
        EXPECT_EQ(f.checker.asked, c.asked) << c.typed;
        EXPECT_EQ(f.object->GetFormElement()->GetName(), c.stored) << c.typed;
        EXPECT_FALSE(dialog->isVisible());
    }

    // A refused name keeps the dialog open and changes nothing.
    SDialogFixture f;
    f.checker.refused = QStringList{"bad name"};
    CTextBoxTestDlg* dialog = f.Open();
    dialog->Name()->setText("bad name");
    QTest::mouseClick(dialog->Close(), Qt::LeftButton);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(f.object->GetFormElement()->GetName(), "Email");
    EXPECT_EQ(f.canvas->propertyChanges, 0);
    // The same dialog must close once the name is acceptable, so a refusal doesn't leave it stuck
    // open.
    dialog->Name()->setText("Email");
    QTest::mouseClick(dialog->Close(), Qt::LeftButton);
    EXPECT_FALSE(dialog->isVisible());
}

TEST(ElementPropertyDlg, F1HandsTheDialogsHelpPageToTheOpener)
{
    // The setting is not part of the fixture and would carry over to later tests, so it is emptied
    // at the end.
    BvnSetAppSettingValue("MakerSiteURL", "https://maker.example.org/");
    SDialogFixture f;
    CTextBoxTestDlg* dialog = f.Open();
    // The key goes to the value box, not to the dialog, so help has to work while a field has the
    // focus.
    QTest::keyClick(dialog->Value(), Qt::Key_F1);
    ASSERT_EQ(BvnTestOpener().Records().size(), 1);
    EXPECT_TRUE(BvnTestOpener().Records()[0].url.toString().endsWith("/propsdlg-textbox.html"));
    BvnSetAppSettingValue("MakerSiteURL", "");
}
