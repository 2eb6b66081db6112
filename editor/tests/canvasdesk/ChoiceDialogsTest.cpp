// The property dialogs of the choices, opened from their objects on the
// form editor and driven as a user would; the element, the canvas and the
// undo history are checked afterwards.
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>
#include <gtest/gtest.h>

#include "CanvasDeskTestSupport.h"
#include "ChoiceDialogs.h"
#include "ErrorHandler.h"
#include "FormDataValidator.h"
#include "SingleCheckBox.h"

namespace {
// A form of one page with the document's own name checker.
struct SChoiceDlgFixture
{
    CFormData document;
    CFormDataValidator validator{document.GetElementContainer(), &document};
    CErrorHandler handler{&validator, -1};
    std::unique_ptr<CDeskHost> host;

    SChoiceDlgFixture() { MakePages(document, 1); }
    template <class TElement = CFormElement>
    TElement* Add(EElementType type, const QString& name, const CRect& rect)
    {
        return static_cast<TElement*>(AddFormElement(document, type, name, rect, 0));
    }
    void Start()
    {
        host = std::make_unique<CDeskHost>(document, &handler);
        QApplication::processEvents();
    }
    CCanvasDesk& Desk() { return host->Desk(); }
    // The property dialog of the named object, shown by a double click.
    template <class TDialog> TDialog* Open(const QString& name)
    {
        CVisualFormObject* object = host->Object(name);
        if (!object)
            return nullptr;
        const CRect rect = object->GetRect();
        const QPoint centre((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2);
        ClickAt(Desk(), centre);
        QTest::mouseDClick(Desk().viewport(), Qt::LeftButton, {}, Desk().PageToClient(centre));
        QApplication::processEvents();
        auto* dialog = dynamic_cast<TDialog*>(object->GetPropertyDialog());
        if (dialog) {
            EXPECT_TRUE(dialog->isVisible()) << name.toStdString();
            EXPECT_FALSE(BvnSaveWidgetPicture(dialog, "canvasdesk", name).isEmpty());
        }
        return dialog;
    }
    template <class TElement> TElement* Element(const QString& name)
    {
        return dynamic_cast<TElement*>(document.GetElementContainer()->GetElementByName(name));
    }
    void Undo() { Key(Desk(), Qt::Key_Z, Qt::ControlModifier); }
};

template <class TWidget> TWidget* ChoiceDlgControl(QWidget* dialog, int id)
{
    auto* widget = dialog->findChild<TWidget*>(QString::number(id));
    EXPECT_NE(widget, nullptr) << id;
    return widget;
}

void ChoiceDlgType(QLineEdit* edit, const QString& text)
{
    edit->selectAll();
    QTest::keyClicks(edit, text);
}

void ChoiceDlgClose(QWidget* dialog)
{
    QTest::mouseClick(ChoiceDlgControl<QPushButton>(dialog, IDOK), Qt::LeftButton);
}
} // namespace

TEST(ChoiceDialogs, SingleCheckBoxCaptionShowsAtOnceAndARefusedNameStoresNothing)
{
    SChoiceDlgFixture f;
    f.Add(eSingleCheckBox, "first", CRect(20, 60, 160, 76));
    auto* box = f.Add<CSingleCheckBox>(eSingleCheckBox, "news", CRect(20, 20, 160, 36));
    box->SetCaption("Send news");
    box->SetCheckBoxData("yes", 0);
    f.Start();
    auto* dialog = f.Open<CPropsDlgCheckbox>("news");
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->windowTitle(), "Checkbox Properties");
    EXPECT_EQ(ChoiceDlgControl<QPushButton>(dialog, IDOK)->text(), "Close");
    EXPECT_EQ(dialog->GetNameEdit()->text(), "news");
    EXPECT_EQ(ChoiceDlgControl<QLineEdit>(dialog, IDC_CHOICE_CAPTION)->text(), "Send news");
    EXPECT_EQ(ChoiceDlgControl<QLineEdit>(dialog, IDC_INPUT_DEFAULT_VALUE)->text(), "yes");
    EXPECT_FALSE(ChoiceDlgControl<QCheckBox>(dialog, IDC_CHOICE_CHECKED)->isChecked());

    ChoiceDlgType(ChoiceDlgControl<QLineEdit>(dialog, IDC_CHOICE_CAPTION), "Keep me posted");
    EXPECT_EQ(f.Element<CSingleCheckBox>("news")->GetCaption(), "Keep me posted") << "before Close";
    ChoiceDlgType(ChoiceDlgControl<QLineEdit>(dialog, IDC_INPUT_DEFAULT_VALUE), "subscribe");
    QCheckBox* checked = ChoiceDlgControl<QCheckBox>(dialog, IDC_CHOICE_CHECKED);
    QTest::mouseClick(checked, Qt::LeftButton, {}, QPoint(6, checked->height() / 2));

    ChoiceDlgType(dialog->GetNameEdit(), "first");
    BvnTestPrompts().QueueButton(IDOK);
    ChoiceDlgClose(dialog);
    EXPECT_TRUE(dialog->isVisible()) << "a duplicate name keeps the dialog open";
    EXPECT_EQ(BvnTestPrompts().Last().messageBox.icon, EMessageIcon::Error);

    ChoiceDlgType(dialog->GetNameEdit(), "newsletter");
    ChoiceDlgClose(dialog);
    EXPECT_FALSE(dialog->isVisible());
    auto* saved = f.Element<CSingleCheckBox>("newsletter");
    ASSERT_NE(saved, nullptr);
    QString value;
    int ticked = 0;
    saved->GetCheckBoxData(value, ticked);
    EXPECT_EQ(value, "subscribe");
    EXPECT_EQ(ticked, 1);
    EXPECT_EQ(saved->GetCaption(), "Keep me posted");

    f.Undo();
    auto* restored = f.Element<CSingleCheckBox>("news");
    ASSERT_NE(restored, nullptr);
    restored->GetCheckBoxData(value, ticked);
    EXPECT_EQ(value, "yes");
    EXPECT_EQ(ticked, 0);
    EXPECT_EQ(restored->GetCaption(), "Send news");
}
