// A form drawn on "Draw the Form" as a user draws it (elements from the
// palette, one dragged with the mouse, one given a typed width, the form's
// height typed, a page added and taken back), generated on "Generate Code"
// and opened in Chromium: the page shows the form at its size, each element
// where it stood on the canvas and the button's picture. The data folder is
// below a hidden folder, as the default "~/.local/share" is. A section moved
// on the canvas with the mouse takes what its page hides with it: in
// Chromium those fields hide and show with the section.
#include <QCheckBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QUrl>
#include <gtest/gtest.h>

#include "Buttons.h"
#include "CheckboxGroup.h"
#include "CanvasDesk.h"
#include "CanvasDeskTestSupport.h"
#include "Conditions.h"
#include "DiagramTestSupport.h"
#include "DlgElementButtons.h"
#include "DlgInsertNewPage.h"
#include "EndToEndSupport.h"
#include "FormData.h"
#include "FormElement.h"
#include "FormElementContainer.h"
#include "FormPages.h"
#include "FormSection.h"
#include "GroupItems.h"
#include "InstallSettings.h"
#include "MainWindowRequests.h"
#include "PageBottomBar.h"
#include "PageCreateFormEx.h"
#include "PageGenerateCodeEx.h"
#include "PageVisualCanvasDesk2.h"
#include "PagesBar.h"
#include "ProjectTestWizard.h"
#include "RecordingPrompts.h"
#include "SingleCheckBox.h"
#include "Tabbedsheet.h"
#include "VisualFormElement.h"
#include "WidgetPictures.h"
#include "XCheckBox.h"
#include "XEdit.h"
#include "blankstartids.h"
#include "qtprinters.h"

// Readable failure messages for the places and sizes compared here.
static void PrintTo(const QPoint& point, std::ostream* os)
{
    *os << '(' << point.x() << ", " << point.y() << ')';
}
static void PrintTo(const QSize& size, std::ostream* os)
{
    *os << size.width() << " x " << size.height();
}
static void PrintTo(const QRect& rect, std::ostream* os)
{
    PrintTo(rect.topLeft(), os);
    *os << ' ';
    PrintTo(rect.size(), os);
}

namespace {

using namespace e2e;
using CContainer = CQuilletPageContainer;

constexpr int kProcessingTab = 2;
constexpr int kPagesBarTab = 4;
constexpr int kTypedWidth = 240;
constexpr int kFormHeight = 420;
const QPoint kDragBy(-70, 60);
const QPoint kButtonDragBy(-90, 110);

QRect DocumentRect(CFormElement* element)
{
    const CElementRect rect = element->GetElementRect();
    return QRect(rect.GetLeft(), rect.GetTop(), rect.GetWidth(), rect.GetHeight());
}

QRect CanvasRect(CDiagramEntity* object)
{
    return object->GetRect().ToQRect();
}

QRect BrowserBox(const QJsonObject& boxes, const QString& key)
{
    const QJsonObject box = boxes.value(key).toObject();
    return QRect(qRound(box.value(QStringLiteral("x")).toDouble()),
                 qRound(box.value(QStringLiteral("y")).toDouble()),
                 qRound(box.value(QStringLiteral("width")).toDouble()),
                 qRound(box.value(QStringLiteral("height")).toDouble()));
}

// A new project's wizard, with a folder to generate into and the build
// tree's installation files.
class DrawnFormEndToEnd : public CServedFormTest
{
protected:
    void SetUp() override
    {
        CServedFormTest::SetUp();
        BvnTestPrompts().Reset();
        m_oldDataHome = qgetenv("XDG_DATA_HOME");
        qputenv("XDG_DATA_HOME", QFile::encodeName(m_dir.filePath(QStringLiteral("home/.local/share"))));
    }
    void TearDown() override
    {
        qputenv("XDG_DATA_HOME", m_oldDataHome);
        CServedFormTest::TearDown();
    }

    QPushButton* WizardButton(CWizsheetUIInterface::EButtonType type)
    {
        return m_wizard.Host().GetButton(type);
    }
    void Press(CWizsheetUIInterface::EButtonType type)
    {
        QTest::mouseClick(WizardButton(type), Qt::LeftButton);
    }
    template <class T = QWidget> T* Control(QWidget* parent, unsigned id)
    {
        T* control = parent ? parent->findChild<T*>(QString::number(id)) : nullptr;
        EXPECT_NE(control, nullptr) << id;
        return control;
    }
    // A tab of the create-form page, clicked as the user does.
    QWidget* CreateFormTab(int tab)
    {
        auto* page = m_wizard.Page<CPageCreateFormEx>(CContainer::kCreateFormIndex);
        QTabBar* bar = page->GetSheet().GetTabControl()->tabBar();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(tab).center());
        return page->GetSheet().GetPage(tab);
    }
    static void Retype(QLineEdit* edit, const QString& text)
    {
        edit->setFocus();
        QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(edit, Qt::Key_Delete);
        QTest::keyClicks(edit, text);
    }
    // The element the palette button added: the document's newest one.
    CFormElement* AddFromPalette(unsigned button)
    {
        CFormElementContainer* elements = m_wizard.Data().GetElementContainer();
        const int before = elements->GetElementCount();
        QWidget* add = Control(m_draw->GetPalette(), button);
        if (!add)
            return nullptr;
        QTest::mouseClick(add, Qt::LeftButton, {}, add->rect().center());
        EXPECT_EQ(elements->GetElementCount(), before + 1) << button;
        return elements->GetElementCount() > before ? elements->GetElementAt(elements->GetElementCount() - 1)
                                                    : nullptr;
    }
    // The canvas object of the element on the shown page.
    CDiagramEntity* Object(CFormElement* element)
    {
        CDiagramEntityContainer* page = m_draw->GetCanvas()->GetCurrentContainer();
        for (int i = 0; page && i < page->GetSize(); ++i) {
            auto* object = dynamic_cast<CVisualFormElement*>(page->GetAt(i));
            if (object && object->GetFormElement() == element)
                return object;
        }
        ADD_FAILURE() << "no object of " << element->GetName().toStdString();
        return nullptr;
    }

    CProjectTestWizard m_wizard;
    CPageVisualCanvasDesk2* m_draw = nullptr;
    QByteArray m_oldDataHome;
};

TEST_F(DrawnFormEndToEnd, TheGeneratedPageShowsTheElementsWhereTheyWereDrawn)
{
    // The form's name, then Next to the drawing step.
    ASSERT_TRUE(m_wizard.Start());
    ASSERT_EQ(m_wizard.GetCurrentIndex(), CContainer::kCreateFormIndex);
    auto* name = Control<CXEdit>(CreateFormTab(0), IDC_EDIT_FORM_NAME);
    ASSERT_NE(name, nullptr);
    Retype(name, QStringLiteral("contact"));
    Press(CWizsheetUIInterface::ButtonNext);
    ASSERT_EQ(m_wizard.GetCurrentIndex(), CContainer::kDrawFormIndex);
    EXPECT_EQ(m_wizard.Host().Titles().last().title, "Draw the Form");
    m_draw = m_wizard.Page<CPageVisualCanvasDesk2>(CContainer::kDrawFormIndex);
    ASSERT_NE(m_draw, nullptr);
    CCanvasDesk* canvas = m_draw->GetCanvas();

    // Two text boxes and a submit button from the palette.
    CFormElement* dragged = AddFromPalette(CDlgElementButtons::IDC_BUTTON_TEXTBOX);
    CFormElement* widened = AddFromPalette(CDlgElementButtons::IDC_BUTTON_TEXTBOX);
    CFormElement* submit = AddFromPalette(CDlgElementButtons::IDC_BUTTON_SUBMIT);
    ASSERT_TRUE(dragged && widened && submit);
    ASSERT_TRUE(Object(dragged) && Object(widened) && Object(submit));

    // The palette puts each new object where it covers no other, below
    // the last: the button is dragged away by its middle, then one text box
    // by a corner.
    const QRect beforeButton = CanvasRect(Object(submit));
    DragFromTo(*canvas, beforeButton.center(), beforeButton.center() + kButtonDragBy);
    EXPECT_EQ(CanvasRect(Object(submit)), beforeButton.translated(kButtonDragBy));
    const QRect beforeDrag = CanvasRect(Object(dragged));
    const QPoint grip = beforeDrag.topLeft() + QPoint(2, 2);
    ASSERT_FALSE(CanvasRect(Object(widened)).contains(grip) || CanvasRect(Object(submit)).contains(grip));
    DragFromTo(*canvas, grip, grip + kDragBy);
    EXPECT_EQ(CanvasRect(Object(dragged)), beforeDrag.translated(kDragBy));

    // The other clicked and given a width in the bottom bar.
    const QRect beforeWidth = CanvasRect(Object(widened));
    ClickAt(*canvas, beforeWidth.center());
    auto* width = Control<CXEdit>(m_draw->GetBottomBar(), CPageBottomBar::IDC_EDIT_WIDTH);
    ASSERT_NE(width, nullptr);
    ASSERT_TRUE(width->isVisible());
    Retype(width, QString::number(kTypedWidth));
    QTest::keyClick(width, Qt::Key_Return);
    EXPECT_EQ(CanvasRect(Object(widened)).size(), QSize(kTypedWidth, beforeWidth.height()));
    EXPECT_FALSE(BvnSaveWidgetPicture(&m_wizard.Host(), "canvaspanel", "drawn-form-e2e").isEmpty());

    // The form, clicked where the paper is bare, made shorter in the bar.
    ClickAt(*canvas, QPoint(canvas->GetCanvasWidth() - 10, canvas->GetCanvasHeight() - 10));
    auto* height = Control<CXEdit>(m_draw->GetBottomBar(), CPageBottomBar::IDC_EDIT_HEIGHT);
    ASSERT_NE(height, nullptr);
    ASSERT_TRUE(height->isVisible() && height->isEnabled());
    Retype(height, QString::number(kFormHeight));
    QTest::keyClick(height, Qt::Key_Return);
    const QSize formSize(canvas->GetCanvasWidth(), canvas->GetCanvasHeight());
    ASSERT_EQ(formSize.height(), kFormHeight);

    // A new page without widgets, taken back with Ctrl+Z.
    CTabbedsheet* bars = m_draw->GetBarSheet();
    QTest::mouseClick(bars->GetTabBar(), Qt::LeftButton, {},
                      bars->GetTabBar()->tabRect(kPagesBarTab).center());
    BvnTestPrompts().QueueDialog([](QDialog* dialog) {
        for (QCheckBox* widget : dialog->findChildren<QCheckBox*>())
            widget->setChecked(false);
        QTest::mouseClick(dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok),
                          Qt::LeftButton);
    });
    QWidget* newPage = Control(m_draw->GetPagesBar(), CPageTopPagesBar::IDC_BUTTON_NEW_PAGE);
    ASSERT_NE(newPage, nullptr);
    QTest::mouseClick(newPage, Qt::LeftButton);
    EXPECT_EQ(BvnTestPrompts().PendingAnswers(), 0);
    EXPECT_EQ(canvas->GetPageCount(), 2);
    EXPECT_EQ(m_wizard.Data().GetPageContainer()->GetPageCount(), 2);
    Key(*canvas, Qt::Key_Z, Qt::ControlModifier);
    ASSERT_EQ(canvas->GetPageCount(), 1);
    ASSERT_EQ(canvas->GetCurrentContainer()->GetSize(), 3);
    EXPECT_FALSE(m_wizard.Data().HasPages());
    EXPECT_EQ(QSize(canvas->GetCanvasWidth(), canvas->GetCanvasHeight()), formSize);
    // What the user sees on the canvas.
    const QMap<QString, QRect> drawn{{dragged->GetName(), CanvasRect(Object(dragged))},
                                     {widened->GetName(), CanvasRect(Object(widened))},
                                     {submit->GetName(), CanvasRect(Object(submit))}};

    // Next stores the drawing and asks once to save the project.
    Press(CWizsheetUIInterface::ButtonNext);
    ASSERT_GT(m_wizard.GetCurrentIndex(), CContainer::kDrawFormIndex);
    EXPECT_EQ(m_wizard.MainWindow().Requests(),
              (QList<CRecordingMainWindow::SRequest>{{WM_ASKSAVEDOCUMENT, 2300, 0}}));
    for (CFormElement* element : {dragged, widened, submit})
        EXPECT_EQ(DocumentRect(element), drawn[element->GetName()]) << element->GetName().toStdString();

    // Back to the first step: the form becomes client-side only.
    while (m_wizard.GetCurrentIndex() > CContainer::kCreateFormIndex &&
           WizardButton(CWizsheetUIInterface::ButtonBack)->isEnabled())
        Press(CWizsheetUIInterface::ButtonBack);
    ASSERT_EQ(m_wizard.GetCurrentIndex(), CContainer::kCreateFormIndex);
    auto* clientSide = Control<CXCheckBox>(CreateFormTab(kProcessingTab), IDC_CHECK_CLIENT_SIDE_ONLY);
    ASSERT_NE(clientSide, nullptr);
    QTest::mouseClick(clientSide, Qt::LeftButton, {}, QPoint(6, clientSide->height() / 2));
    ASSERT_TRUE(clientSide->isChecked());
    ASSERT_TRUE(m_wizard.MoveTo(CContainer::kGenerateCodeIndex));

    // Generated into the folder.
    auto* code = m_wizard.Page<CPageGenerateCodeEx>(CContainer::kGenerateCodeIndex);
    ASSERT_NE(code, nullptr);
    Retype(Control<CXEdit>(code, CPageGenerateCodeEx::IDC_EDIT_OUTPUT_FOLDER), m_out);
    BvnTestPrompts().QueueButton(IDOK);
    QTest::mouseClick(Control<QPushButton>(code, CPageGenerateCodeEx::IDC_BUTTON_GENERATE), Qt::LeftButton);
    ASSERT_EQ(BvnTestPrompts().Last().messageBox.text, "Code generated successfully!");
    ASSERT_EQ(code->GetFormPagePath(), m_out + "/contact.html");

    // The page in Chromium, measured from the corner of the form's
    // positioned area.
    QJsonObject boxes{{QStringLiteral("area"), QStringLiteral("#contact_inner_div")},
                      {QStringLiteral("form"), QStringLiteral("#contact_outer_div")}};
    for (CFormElement* element : {dragged, widened, submit})
        boxes[element->GetName()] = QStringLiteral("[name=\"%1\"]").arg(element->GetName());
    const QJsonObject plan{{QStringLiteral("url"), QUrl::fromLocalFile(code->GetFormPagePath()).toString()},
                           {QStringLiteral("chromium"), QStringLiteral(BVN_E2E_CHROMIUM)},
                           {QStringLiteral("boxes"), boxes},
                           {QStringLiteral("picture"), QStringLiteral(BVN_E2E_PICTURES "/drawn-form.png")}};
    const QJsonObject result = RunBrowserScript(QStringLiteral(BVN_E2E_LAYOUT_BROWSER_SCRIPT), plan,
                                                m_dir.filePath(QStringLiteral("layout-plan.json")));
    const std::string dump = QJsonDocument(result).toJson().toStdString();
    ASSERT_FALSE(result.contains(QStringLiteral("error"))) << dump;
    EXPECT_EQ(result.value(QStringLiteral("styleSheets")).toArray(),
              QJsonArray{QUrl::fromLocalFile(m_out + "/style/contact.css").toString()})
        << dump;
    EXPECT_TRUE(result.value(QStringLiteral("failedRequests")).toArray().isEmpty()) << dump;
    EXPECT_TRUE(result.value(QStringLiteral("pageErrors")).toArray().isEmpty()) << dump;
    const QJsonObject seen = result.value(QStringLiteral("boxes")).toObject();
    const QPoint origin = BrowserBox(seen, QStringLiteral("area")).topLeft();
    const auto shown = [&](CFormElement* element) {
        return BrowserBox(seen, element->GetName()).translated(-origin);
    };
    EXPECT_EQ(BrowserBox(seen, QStringLiteral("form")).size(), formSize) << dump;
    // The text boxes where they were drawn and as wide; their height is the
    // browser's, from the font.
    for (CFormElement* box : {dragged, widened}) {
        const QRect canvasRect = drawn[box->GetName()];
        EXPECT_EQ(shown(box).topLeft(), canvasRect.topLeft()) << box->GetName().toStdString() << dump;
        EXPECT_EQ(shown(box).width(), canvasRect.width()) << box->GetName().toStdString() << dump;
        EXPECT_NEAR(shown(box).height(), canvasRect.height(), 2) << box->GetName().toStdString() << dump;
    }
    EXPECT_EQ(shown(widened).width(), kTypedWidth);
    // The button is its picture: the drawn button with a clear margin of the
    // border's width around it, the button where it was drawn.
    const int margin = static_cast<CFormButton*>(submit)->GetImageButton()->GetBorder();
    ASSERT_GT(margin, 0);
    EXPECT_EQ(shown(submit), drawn[submit->GetName()].adjusted(-margin, -margin, margin, margin)) << dump;
    // The button's picture loads.
    const QJsonArray pictures = result.value(QStringLiteral("pictures")).toArray();
    ASSERT_EQ(pictures.size(), 1) << dump;
    const QJsonObject picture = pictures.first().toObject();
    EXPECT_EQ(picture.value(QStringLiteral("name")).toString(), submit->GetName()) << dump;
    EXPECT_GT(picture.value(QStringLiteral("naturalWidth")).toInt(), 0) << dump;
}

// The section from 100 to 200, shown while "more" is checked, holds "wide",
// which runs past the page's right side, and the first item of a group
// whose second item lies below it. Moved up 60 px on the canvas with the
// mouse, it carries both, so the generated page hides them with the section
// and shows them with it; the second item and "city" stay shown.
using MovedSectionEndToEnd = CServedFormTest;

TEST_F(MovedSectionEndToEnd, WhatAMovedSectionCarriesHidesAndShowsWithItInTheBrowser)
{
    CFormData document;
    document.SetFormName(QStringLiteral("moved"));
    document.SetVisualEdit(1);
    document.SetSeverSideProcessingReqd(1);
    MakePages(document, 1, QSize(500, 400));
    document.SetFormSize(500, 400);
    static_cast<CSingleCheckBox*>(AddFormElement(document, eSingleCheckBox, "more", CRect(20, 10, 220, 32), 0))
        ->SetCaption(QStringLiteral("Tell more"));
    AddFormElement(document, eTextBox, "wide", CRect(300, 160, 560, 182), 0);
    auto* pay = static_cast<CGroupElement*>(AddFormElement(document, eRadioGroup, "pay", CRect(20, 150, 140, 260), 0));
    pay->AddItem(0, QStringLiteral("Card"), QStringLiteral("card"))->SetElementRect(20, 150, 120, 170);
    pay->AddItem(0, QStringLiteral("Invoice"), QStringLiteral("invoice"))->SetElementRect(20, 240, 120, 260);
    AddFormElement(document, eTextBox, "city", CRect(240, 300, 380, 322), 0);
    // A plain button: the picture of an image button needs the picture maker.
    static_cast<CFormButton*>(AddFormElement(document, eSubmitButton, "Submit", CRect(20, 350, 120, 375), 0))
        ->SetData(CFormButton::eStandardButton, QStringLiteral("Submit"), QStringLiteral("Send"), QString());
    auto* section = new CFormSectionData;
    section->SetRect(100, 200);
    CConditionalValidation whenMore;
    whenMore.SetData(QStringLiteral("more"), eCondChecked, QString());
    section->GetConditions()->Add(&whenMore);
    document.GetPageContainer()->GetPage(0)->AddSection(section);
    {
        CDeskHost host(document);
        CCanvasDesk& desk = host.Desk();
        // Up 60 px, gripped where no element lies.
        DragFromTo(desk, QPoint(450, 130), QPoint(450, 70));
        auto* moved = dynamic_cast<CFormSection*>(desk.GetObjectAt(0));
        ASSERT_NE(moved, nullptr);
        EXPECT_EQ(moved->GetRect(), CRect(0, 40, 500, 140));
        SaveDeskPicture(desk, QStringLiteral("moved-section"));
    }

    CServerInstallSettings install;
    const QString errors = GenerateForm(&document, &install, m_out, 2);
    ASSERT_TRUE(errors.isEmpty()) << errors.toStdString();
    const QString started = m_server->Start();
    ASSERT_TRUE(started.isEmpty()) << started.toStdString();
    const QStringList fields = {QStringLiteral("wide"), QStringLiteral("#pay_radio_0"), QStringLiteral("#pay_radio_1"),
                                QStringLiteral("city")};
    const QJsonObject plan{
        {QStringLiteral("chromium"), QStringLiteral(BVN_E2E_CHROMIUM)},
        {QStringLiteral("pictures"), QStringLiteral(BVN_E2E_PICTURES "/moved-section-")},
        {QStringLiteral("pages"),
         QJsonArray{QJsonObject{{QStringLiteral("name"), QStringLiteral("moved")},
                                {QStringLiteral("mode"), QStringLiteral("fields")},
                                {QStringLiteral("url"), m_server->Url(QStringLiteral("moved.php"))},
                                {QStringLiteral("fields"), QJsonArray::fromStringList(fields)},
                                {QStringLiteral("toggle"), QStringLiteral("[name=\"more\"]")}}}}};
    const QJsonObject result = RunBrowserScript(QStringLiteral(BVN_E2E_SECTIONS_BROWSER_SCRIPT), plan,
                                                m_dir.filePath(QStringLiteral("sections-plan.json")));
    const std::string dump = QJsonDocument(result).toJson().toStdString();
    ASSERT_FALSE(result.contains(QStringLiteral("error"))) << dump << m_server->Log();
    EXPECT_TRUE(result.value(QStringLiteral("pageErrors")).toArray().isEmpty()) << dump;
    const QJsonArray states =
        result.value(QStringLiteral("pages")).toArray().at(0).toObject().value(QStringLiteral("states")).toArray();
    ASSERT_EQ(states.size(), 2) << dump;
    const QStringList carried = {QStringLiteral("wide"), QStringLiteral("#pay_radio_0")};
    for (int state = 0; state < 2; ++state) {
        const bool open = state == 1;
        SCOPED_TRACE(open ? "section shown" : "section hidden");
        const QJsonObject seen = states.at(state).toObject().value(QStringLiteral("fields")).toObject();
        for (const QString& name : fields) {
            const QJsonObject field = seen.value(name).toObject();
            EXPECT_EQ(field.value(QStringLiteral("count")).toInt(), 1) << name.toStdString() << dump;
            EXPECT_EQ(field.value(QStringLiteral("shown")).toBool(), open || !carried.contains(name))
                << name.toStdString() << dump;
        }
    }
}

} // namespace
