/*
 * Builds elements and documents for the dialog tests and plays the user's mouse and keyboard on
 * the dialogs. Elements come from the element factory, and PdAddElement passes one on to the
 * document's container. Dialogs are shown without a modal loop, so the drive function runs
 * directly between showing the dialog and reading its result. Controls are looked up by their
 * number. A global test environment sets up the colour factory before the first test.
 */
#include "PartDialogsTestUtils.h"

#include <QCheckBox>
#include <QRadioButton>

#include "ColorObjects.h"
#include "FormElement.h"
#include "FormElementContainer.h"
#include "FormElementFactory.h"
#include "Opener.h"
#include "ReportCtrl.h"
#include "WidgetPictures.h"
#include "testsettings.h"

namespace {
// The colour factory that the program installs at start-up: styles and most
// element kinds make colours.
class CPdColorFactoryEnvironment : public ::testing::Environment
{
public:
    void SetUp() override { CFormObjectMaker::InitWnd(); }
    void TearDown() override { CFormObjectMaker::Destroy(); }
};

// The variable exists for the registration its initialiser makes, which must happen before the
// tests are run. GoogleTest takes ownership of the environment, so it is not deleted here.
[[maybe_unused]] ::testing::Environment* const kPdColorFactory =
    ::testing::AddGlobalTestEnvironment(new CPdColorFactoryEnvironment);
} // namespace

CFormElement* PdNewElement(EElementType type, const QString& name)
{
    CFormElementFactory factory;
    CFormElement* element = factory.CreateFormElement(type);
    // An ASSERT cannot be used in a function that returns a value, so a failure is recorded and
    // null goes back to the caller.
    EXPECT_NE(element, nullptr) << type;
    if (element && !name.isEmpty())
        element->SetName(name);
    return element;
}

CFormElement* PdAddElement(CFormData& document, EElementType type, const QString& name)
{
    CFormElement* element = PdNewElement(type, name);
    document.GetElementContainer()->AddElement(element);
    return element;
}

QStringList PdElementNames(CFormData& document, bool specialFields)
{
    QStringList names;
    CFormElementContainer* container = document.GetElementContainer();
    for (int i = 0; i < container->GetElementCount(); ++i)
        if (specialFields || !container->GetElementAt(i)->IsSpecialField())
            names.append(container->GetElementAt(i)->GetName());
    return names;
}

int PdDriveDialog(QDialog* dialog, const std::function<void(QDialog*)>& drive, const QString& suffix)
{
    // Rejected is 0 and Accepted is 1, so -1 cannot be mistaken for either.
    dialog->setResult(-1);
    dialog->show();
    QCoreApplication::processEvents();
    EXPECT_FALSE(BvnSaveWidgetPicture(dialog, QStringLiteral("partdialogs"),
                                      suffix.isEmpty() ? dialog->objectName() : suffix)
                     .isEmpty());
    if (drive)
        drive(dialog);
    return dialog->isVisible() ? -1 : dialog->result();
}

void PdClick(QWidget* dialog, int id)
{
    QWidget* control = DlgControl(dialog, id);
    if (qobject_cast<QRadioButton*>(control) || qobject_cast<QCheckBox*>(control))
        QTest::mouseClick(control, Qt::LeftButton, Qt::NoModifier, QPoint(6, control->height() / 2));
    else
        QTest::mouseClick(control, Qt::LeftButton);
}

void PdRetype(QWidget* dialog, int id, const QString& text)
{
    QWidget* control = DlgControl(dialog, id);
    control->setFocus();
    QTest::keyClick(control, Qt::Key_A, Qt::ControlModifier);
    // Typing an empty text would send no key at all and leave the old text selected but in place.
    if (text.isEmpty())
        QTest::keyClick(control, Qt::Key_Delete);
    else
        QTest::keyClicks(control, text);
}

QString PdHelpAddress(const QString& page)
{
    return COpener::GetHelpAddress(page);
}

void PdSetHelpSite()
{
    BvnSetAppSettingValue(QStringLiteral("MakerSiteURL"), QStringLiteral("https://help.example.test"));
}
