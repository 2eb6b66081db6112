// The tabbed property dialog: pages made, loaded and saved only once shown,
// checked in order, and live changes that never echo a page's own loading.
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include "FormCanvasSupport.h"
#include "InputFieldObjects.h"
#include "PropsDlgTabbed.h"
#include "TextBox.h"

namespace {
// A page with one edit of the text box's default value (or its name); it
// counts its calls and may refuse to validate.
class CCountingPage : public CPropsPageBase
{
public:
    static constexpr int IDC_EDIT = 5100;
    int loads = 0;
    int saves = 0;
    int validations = 0;
    bool refuse = false;
    bool editsName = false;

    CCountingPage(int templateId, const QString& caption, CFormData* document)
        : CPropsPageBase(templateId, caption, QSize(300, 160), document, nullptr)
    {
    }
    QLineEdit* Edit() const { return findChild<QLineEdit*>(QString::number(IDC_EDIT)); }

    bool Validate(IValidationErrorHandler*) override
    {
        ++validations;
        return !refuse;
    }
    bool Load(CFormElement* element) override
    {
        ++loads;
        auto* box = static_cast<CTextBox*>(element);
        // Setting the text raises the edit's change signal, as the user's
        // typing does.
        Edit()->setText(editsName ? box->GetName() : box->GetDefaultValue());
        return true;
    }
    bool Save(CFormElement* element) override
    {
        ++saves;
        auto* box = static_cast<CTextBox*>(element);
        if (editsName)
            box->SetName(Edit()->text());
        else
            box->SetDefaultValue(Edit()->text());
        return true;
    }

protected:
    void OnInitDialog() override
    {
        auto* layout = new QVBoxLayout(this);
        layout->addWidget(new QLabel(windowTitle() + QStringLiteral(":"), this));
        auto* edit = new QLineEdit(this);
        edit->setObjectName(QString::number(IDC_EDIT));
        layout->addWidget(edit);
        layout->addStretch();
        connect(edit, &QLineEdit::textChanged, this, [this] { ApplyChange(); });
    }
};

class CTwoPageDlg : public CPropsDlgTabbed
{
public:
    CCountingPage* first;
    CCountingPage* second;
    int updates = 0;

    explicit CTwoPageDlg(CFormData* document)
        : CPropsDlgTabbed(document, nullptr), first(new CCountingPage(6001, "Value", document)),
          second(new CCountingPage(6002, "Name", document))
    {
        second->editsName = true;
    }
    void AddPages(QTabWidget* sheet) override
    {
        sheet->addTab(first, first->windowTitle());
        sheet->addTab(second, second->windowTitle());
    }
    QString GetTitle() override { return QStringLiteral("Textbox Properties"); }
    void OnUpdate() override
    {
        ++updates;
        CPropsDlgTabbed::OnUpdate();
    }
};

class CTextBoxWithTabs : public CVisualTextBox
{
public:
    CTextBoxWithTabs(CFormData* document, IValidationErrorHandler* handler)
        : CVisualTextBox(document, handler), m_dialog(std::make_unique<CTwoPageDlg>(document))
    {
        SetPropertyDialog(m_dialog.get(), CPropsDlgTabbed::IDD);
    }
    CTwoPageDlg* Dialog() const { return m_dialog.get(); }

private:
    std::unique_ptr<CTwoPageDlg> m_dialog;
};

struct STabbedFixture
{
    CFormData document;
    std::unique_ptr<CFormTestCanvas> canvas = MakeFormCanvas();
    CTextBoxWithTabs* object = PlaceObject<CTextBoxWithTabs>(*canvas, document, CRect(20, 20, 200, 42));
    CTextBox* Element() const { return static_cast<CTextBox*>(object->GetFormElement()); }
    CTwoPageDlg* Open()
    {
        object->Select(true, true);
        canvas->ShowPropertiesOfSelected();
        return object->Dialog();
    }
    void Close() { QTest::mouseClick(object->Dialog()->findChild<QPushButton*>("1"), Qt::LeftButton); }
};
} // namespace

TEST(TabbedPropertyDlg, APageIsMadeLoadedAndSavedOnlyOnceItWasShown)
{
    STabbedFixture f;
    f.Element()->SetName("Phone");
    f.Element()->SetDefaultValue("555");
    CTwoPageDlg* dialog = f.Open();
    EXPECT_EQ(dialog->windowTitle(), "Textbox Properties");
    EXPECT_EQ(dialog->objectName(), "5022");
    EXPECT_TRUE(dialog->first->IsCreated());
    EXPECT_FALSE(dialog->second->IsCreated());
    EXPECT_EQ(dialog->first->Edit()->text(), "555");
    EXPECT_EQ(dialog->first->loads, 1);
    EXPECT_EQ(dialog->second->loads, 0);
    EXPECT_FALSE(dialog->findChild<QLabel*>("4858")->isVisible()); // the sheet sits in its place
    EXPECT_FALSE(BvnSaveWidgetPicture(dialog, "canvasdesk").isEmpty());

    f.Close();
    EXPECT_EQ(dialog->first->saves, 1);
    EXPECT_EQ(dialog->second->saves, 0);
    EXPECT_EQ(dialog->second->validations, 1); // every page is checked
    EXPECT_EQ(f.canvas->propertyChanges, 0);

    // The second opening: the never-shown page loads when it is shown.
    dialog = f.Open();
    EXPECT_EQ(dialog->first->loads, 2);
    EXPECT_EQ(dialog->second->loads, 0);
    dialog->GetSheet()->setCurrentIndex(1);
    EXPECT_EQ(dialog->first->saves, 2); // leaving a page saves it
    EXPECT_EQ(dialog->second->loads, 1);
    EXPECT_EQ(dialog->second->Edit()->text(), "Phone");
    EXPECT_TRUE(dialog->second->Edit()->isVisible()); // built while its tab was on screen
    EXPECT_FALSE(BvnSaveWidgetPicture(dialog, "canvasdesk", "second").isEmpty());
    dialog->second->Edit()->setText("Mobile");
    f.Close();
    EXPECT_EQ(f.Element()->GetName(), "Mobile");
    EXPECT_EQ(f.canvas->propertyChanges, 1);
}

TEST(TabbedPropertyDlg, TextSetWhileAPageLoadsIsNoChangeButTypingIs)
{
    STabbedFixture f;
    f.Element()->SetDefaultValue("loaded");
    CTwoPageDlg* dialog = f.Open();
    EXPECT_EQ(dialog->first->saves, 0);
    EXPECT_EQ(dialog->updates, 0);
    // The box opens with its first field's text selected: End, then the
    // typed sign goes after it.
    QTest::keyClick(dialog->first->Edit(), Qt::Key_End);
    QTest::keyClicks(dialog->first->Edit(), "!");
    EXPECT_EQ(dialog->first->saves, 1);
    EXPECT_EQ(dialog->updates, 1);
    EXPECT_EQ(f.Element()->GetDefaultValue(), "loaded!"); // written at once
}

TEST(TabbedPropertyDlg, APageThatRefusesKeepsTheDialogOpenAndStopsTheChecks)
{
    STabbedFixture f;
    CTwoPageDlg* dialog = f.Open();
    dialog->first->refuse = true;
    f.Close();
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(dialog->first->validations, 1);
    EXPECT_EQ(dialog->second->validations, 0);
    dialog->first->refuse = false;
    f.Close();
    EXPECT_FALSE(dialog->isVisible());
}
