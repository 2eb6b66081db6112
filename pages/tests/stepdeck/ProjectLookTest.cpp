// A look changes nothing in a project: a form drawn on the canvas with
// fields of every kind the canvas draws, on two pages with a conditional
// section, with form mail, auto-response, confirmation page, data file and
// thank-you page (and the same fields in a form of the element list), saved
// after a walk through all steps as a user's project is, then opened again.
// Each step entered with Next and Back (its tabs, sections and tree items
// looked through), each property box of the canvas opened with a double
// click and each element's dialog of the element list opened with Modify
// (their tabs looked through) and closed with OK, Esc or Cancel, and each
// dialog a step or a box opens by a button closed untouched leaves the
// saved project byte for byte as it was.
#include <algorithm>
#include <functional>
#include <optional>

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QScrollBar>
#include <QTabBar>
#include <QTest>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <gtest/gtest.h>

#include "Buttons.h"
#include "CalcField.h"
#include "CanvasDesk.h"
#include "ColorButton.h"
#include "Conditions.h"
#include "DiagramPropertyDlg.h"
#include "EditingBars.h"
#include "ElementPageIds.h"
#include "ElementStyleEditor.h"
#include "EmailSettings.h"
#include "EndToEndSupport.h"
#include "FieldLabel.h"
#include "FontStyleBox.h"
#include "FormData.h"
#include "FormElement.h"
#include "FormElementContainer.h"
#include "FormPages.h"
#include "FormStyle2.h"
#include "GenerationFixtures.h"
#include "GroupItems.h"
#include "ListElements.h"
#include "LookStepInput.h"
#include "PageAutoResponse.h"
#include "PageBottomBar.h"
#include "PageConfirmData.h"
#include "PageContainer.h"
#include "PageEditElements.h"
#include "PageElements.h"
#include "PageFormMailSettings.h"
#include "PageLookNFeel2.h"
#include "PageThankYou.h"
#include "PageVisualCanvasDesk2.h"
#include "ProjectTestWizard.h"
#include "PropsDlgFormPage.h"
#include "QletHyperLink.h"
#include "RecordingPrompts.h"
#include "RichpadIds.h"
#include "SectionHeader2.h"
#include "ServerSideData.h"
#include "SingleCheckBox.h"
#include "StyleEditorFacade.h"
#include "TextBlock.h"
#include "TextKindStyles.h"
#include "Validation.h"
#include "VisualFormObject.h"
#include "VisualPage.h"
#include "WidgetPictures.h"
#include "XHTMLEditor.h"
#include "canvasdeskids.h"
#include "lookbenchids.h"
#include "testwaits.h"

namespace projectlooktest {

using CContainer = CQuilletPageContainer;

// The elements, by page; group items and list items are added below.
const struct
{
    EElementType type;
    const char* name;
    int page;
    int left, top, right, bottom;
} kElements[] = {
    {eHeading, "heading", 0, 20, 10, 280, 40},
    {eFormPageTitle, "pagetitle", 0, 300, 10, 520, 34},
    // Just left of its field, never linked to it: its box guesses the field.
    {eFieldLabel, "nameLabel", 0, 20, 50, 112, 70},
    {eTextBox, "name", 0, 120, 50, 280, 72},
    {eTextBox, "email", 0, 300, 50, 520, 72},
    {eMultilineText, "comments", 0, 20, 84, 280, 140},
    {eDropdownList, "country", 0, 300, 84, 460, 106},
    {eListBox, "colours", 0, 300, 116, 460, 170},
    {eMultiSelectBox, "tags", 0, 20, 150, 180, 200},
    {eSingleCheckBox, "agree", 0, 300, 180, 460, 200},
    {eDecimalField, "quantity", 0, 190, 150, 280, 172},
    {eCheckboxGroup, "extras", 0, 20, 210, 140, 240},
    {eRadioGroup, "size", 0, 300, 210, 420, 240},
    // In the section from 250 to 330.
    {eDatePicker, "when", 0, 20, 260, 180, 282},
    {eCalcField, "total", 0, 300, 260, 400, 282},
    {eHidden, "source", 0, 20, 296, 120, 316},
    {eTextBlock, "note", 0, 300, 296, 520, 320},
    {eFormPageNumber, "pagenumber", 0, 20, 350, 120, 370},
    {ePageProgressBox, "progress", 0, 300, 350, 520, 374},
    {eNextButton, "next1", 0, 420, 420, 520, 446},
    {eFileUpload, "cv", 1, 20, 20, 280, 44},
    {eFileUploadEx, "photos", 1, 300, 20, 520, 50},
    {eImage, "logo", 1, 20, 60, 80, 120},
    {eHyperLink, "help", 1, 100, 60, 260, 80},
    {eHorizLine, "rule", 1, 20, 140, 280, 142},
    {eVertLine, "bar", 1, 300, 60, 302, 160},
    {eBoxElement, "panel", 1, 320, 60, 520, 160},
    {eTextBlockBox, "notes", 1, 20, 170, 280, 240},
    {eCaptcha, "captcha", 1, 300, 170, 520, 260},
    {eCustomFormWidget, "widget", 1, 20, 260, 280, 300},
    {eFieldLabel, "filesLabel", 1, 100, 90, 192, 110},
    {eFormPageTitle, "pagetitle2", 1, 300, 280, 520, 304},
    {ePrevButton, "prev2", 1, 20, 420, 120, 446},
    {eSaveAndCloseButton, "saveclose", 1, 140, 420, 260, 446},
    {eResetButton, "reset", 1, 280, 420, 380, 446},
    {eSubmitButton, "send", 1, 420, 420, 520, 446},
};

const QString kHtmlMail =
    QStringLiteral("<html><head><title>Mail</title></head>\n<body>\n"
                   "<p>From <b>%name%</b> (%email%):</p>\n<p>%comments%</p>\n</body></html>\n");

void MakeProject(CFormData& data, bool drawn)
{
    data.SetFormName(QStringLiteral("everykind"));
    data.SetVisualEdit(drawn ? 1 : 0);
    data.SetLooknFeel(eLookNFeelCustom);
    data.SetSeverSideProcessingReqd(1);
    CFormPageContainer* pages = data.GetPageContainer();
    pages->GetCreatePage(0);
    pages->InsertPage(1, new CFormPage);
    for (int p = 0; p < 2; ++p) {
        pages->GetPage(p)->SetPageSize(560, 480);
        pages->GetPage(p)->SetPageTitle(p ? QStringLiteral("Uploads") : QStringLiteral("Contact"));
    }
    pages->SetLoaded(true);
    data.SetFormSize(560, 480);
    for (const auto& e : kElements)
        genfixtures::AddElement(&data, e.type, QString::fromLatin1(e.name), e.left, e.top, e.right, e.bottom,
                                e.page);
    CFormElementContainer* elements = data.GetElementContainer();
    const auto element = [elements](const char* name) { return elements->GetElementByName(name); };
    static_cast<CFieldLabel*>(element("nameLabel"))->SetText(QStringLiteral("Name"));
    static_cast<CFieldLabel*>(element("filesLabel"))->SetText(QStringLiteral("Files"));
    for (const char* list : {"country", "colours", "tags"}) {
        auto* items = static_cast<CListBoxElement*>(element(list));
        items->AddItem(1, QStringLiteral("First"), QStringLiteral("1"));
        items->AddItem(0, QStringLiteral("Second"), QStringLiteral("2"));
    }
    // A list box of four rows: one of one row is a drop-down list.
    static_cast<CListBoxElement*>(element("colours"))->SetVisibleItemCount(4, true);
    static_cast<CSingleCheckBox*>(element("agree"))->SetCaption(QStringLiteral("I agree"));
    static_cast<CSingleCheckBox*>(element("agree"))->SetCheckBoxData(QStringLiteral("yes"), 0);
    for (const auto& [name, left] : {std::pair{"extras", 20}, std::pair{"size", 300}}) {
        auto* group = static_cast<CGroupElement*>(element(name));
        group->AddItem(0, QStringLiteral("One"), QStringLiteral("one"))
            ->SetElementRect(left, 210, left + 120, 228);
        group->AddItem(0, QStringLiteral("Two"), QStringLiteral("two"))
            ->SetElementRect(left, 230, left + 120, 248);
    }
    // Rules: the e-mail required and checked, the quantity required.
    for (const char* name : {"email", "quantity"}) {
        CFormElement* field = element(name);
        CValidationContainer* rules = field->GetValidationContainer();
        rules->GetAt(rules->AddValidation(eValidationReqdField, field))
            ->SetErrorString(QStringLiteral("Please fill in ") + QString::fromLatin1(name));
    }
    {
        CFormElement* email = element("email");
        CValidationContainer* rules = email->GetValidationContainer();
        auto* type = static_cast<CValidationInputType*>(
            rules->GetAt(rules->AddValidation(eValidationInputType, email)));
        type->SetData(eInputEmail, 0);
        type->SetErrorString(QStringLiteral("Please enter a valid e-mail address"));
    }
    static_cast<CCalcField*>(element("total"))->SetFormula(QStringLiteral("quantity*2"));
    static_cast<CTextBlock*>(element("note"))->SetText(QStringLiteral("Tell us <b>more</b>"));
    for (const char* name : {"next1", "prev2", "saveclose", "reset", "send"})
        static_cast<CFormButton*>(element(name))
            ->SetData(CFormButton::eStandardButton, QString::fromLatin1(name), QString::fromLatin1(name),
                      QString());
    auto* section = new CFormSectionData;
    section->SetRect(250, 330);
    CConditionalValidation agreed;
    agreed.SetData(QStringLiteral("agree"), eCondChecked, QString());
    section->GetConditions()->Add(&agreed);
    pages->GetPage(0)->AddSection(section);
    data.InitVisualStyleForAllElements();

    CServerSideData* server = data.GetServerSideData();
    server->SetFormProcessingOptions(1, 1, 1, 1);
    server->SetMailFormat(eEmailFormatHTML);
    CEmailInfo* owner = server->GetMail2OwnerObject();
    owner->SetEmailInfo(QStringLiteral("%email%"), QStringLiteral("New submission"), kHtmlMail);
    owner->GetEmailAddresses()->LoadFromString(QStringLiteral("Owner <owner@example.org>"));
    CEmailInfo* visitor = server->GetMail2VisitorObject();
    visitor->SetEmailInfo(QString(), QStringLiteral("Thank you"), kHtmlMail);
    visitor->SetSingleEmail(QStringLiteral("name"), QStringLiteral("email"));
    server->SetConfirmPageTemplate(QStringLiteral("<!DOCTYPE html>\n<html><head><title>Check</title></head>\n"
                                                  "<body>\n<p>%name%</p>\n<p>%_bvn_confirm_button_%</p>\n"
                                                  "</body></html>\n"));
    server->SetThankYouPage(eThankYouPageContent,
                            QStringLiteral("<!DOCTYPE html>\n<html><head><title>Thanks</title></head>\n"
                                           "<body>\n<p>Thank you, %name%.</p>\n</body></html>\n"));
}

// The project built, walked through with Next from the first step to the
// last as a user does, and saved.
QString WalkedProject(bool drawn)
{
    CProjectTestWizard wizard;
    MakeProject(wizard.Data(), drawn);
    EXPECT_TRUE(wizard.Start());
    QPushButton* next = wizard.Host().GetButton(CWizsheetUIInterface::ButtonNext);
    for (int guard = 0; guard < CContainer::kPageCount && next->isEnabled(); ++guard) {
        const int before = wizard.GetCurrentIndex();
        // Each step painted before the user moves on, as the screen shows
        // it; on the canvas each page from its top to its bottom.
        wizard.Host().grab();
        if (auto* draw = wizard.Page<CPageVisualCanvasDesk2>(before);
            draw && before == CContainer::kDrawFormIndex) {
            CCanvasDesk* canvas = draw->GetCanvas();
            for (int shown = canvas->GetPageCount() - 1; shown >= 0; --shown) {
                canvas->ShowPage(shown, true);
                QScrollBar* bar = canvas->verticalScrollBar();
                for (int top = bar->minimum(); top <= bar->maximum(); top += std::max(1, bar->pageStep())) {
                    bar->setValue(top);
                    wizard.Host().grab();
                }
                bar->setValue(bar->minimum());
            }
        }
        QTest::mouseClick(next, Qt::LeftButton);
        if (wizard.GetCurrentIndex() == before)
            break;
    }
    EXPECT_EQ(wizard.GetCurrentIndex(), CContainer::kTakeTheCodeIndex) << BvnTestPrompts().Records().size();
    return wizard.SaveProject();
}

// The sections of every section header and the tabs of every tab bar of
// window shown in turn, the tab first shown shown again at the end.
void LookThroughTabs(QWidget* window)
{
    for (CSectionHeader2* header : window->findChildren<CSectionHeader2*>())
        if (header->isVisible())
            header->ExpandEx(true);
    QCoreApplication::processEvents();
    for (QTabBar* bar : window->findChildren<QTabBar*>()) {
        if (!bar->isVisible())
            continue;
        const int shown = bar->currentIndex();
        for (int tab = 0; tab < bar->count(); ++tab)
            QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(tab).center());
        if (shown >= 0)
            QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(shown).center());
    }
}

// The same, and each item of every tree clicked in turn (what it shows
// looked through), the item first current clicked again at the end.
void LookThrough(QWidget* window)
{
    LookThroughTabs(window);
    for (QTreeWidget* tree : window->findChildren<QTreeWidget*>()) {
        if (!tree->isVisible())
            continue;
        tree->expandAll();
        QTreeWidgetItem* first = tree->currentItem();
        QList<QTreeWidgetItem*> items;
        for (QTreeWidgetItemIterator it(tree); *it; ++it)
            items << *it;
        for (QTreeWidgetItem* item : items) {
            tree->scrollToItem(item);
            QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(item).center());
            LookThroughTabs(window);
        }
        if (first) {
            tree->scrollToItem(first);
            QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(first).center());
        }
    }
}

// The property box shown; null when none is.
CDiagramPropertyDlg* ShownBox()
{
    for (QWidget* window : QApplication::topLevelWidgets())
        if (auto* box = qobject_cast<CDiagramPropertyDlg*>(window); box && box->isVisible())
            return box;
    return nullptr;
}

// Scrolls the canvas so that the page point shows well inside its view.
void ScrollToShow(CCanvasDesk& canvas, const QPoint& point)
{
    const QPoint client = canvas.PageToClient(point);
    if (canvas.viewport()->rect().adjusted(10, 10, -10, -10).contains(client))
        return;
    canvas.verticalScrollBar()->setValue(canvas.verticalScrollBar()->value() + client.y() -
                                         canvas.viewport()->height() / 2);
    canvas.horizontalScrollBar()->setValue(canvas.horizontalScrollBar()->value() + client.x() -
                                           canvas.viewport()->width() / 2);
}

// Opens object's property box with a double click where a click selects
// it alone (from the middle of its rectangle outwards); the box shown.
CDiagramPropertyDlg* OpenBoxOf(CCanvasDesk& canvas, CDiagramEntity* object)
{
    const CRect rect = object->GetRect();
    const int width = int(rect.right - rect.left), height = int(rect.bottom - rect.top);
    for (int step = 0; step < 81; ++step) {
        const int x = step % 9, y = step / 9;
        const int dx = (x % 2 ? -1 : 1) * ((x + 1) / 2), dy = (y % 2 ? -1 : 1) * ((y + 1) / 2);
        const QPoint point(rect.left + width / 2 + dx * width / 10, rect.top + height / 2 + dy * height / 10);
        ScrollToShow(canvas, point);
        const QPoint client = canvas.PageToClient(point);
        QTest::mouseClick(canvas.viewport(), Qt::LeftButton, {}, client);
        int selected = 0;
        for (int i = 0; i < canvas.GetObjectCount(); ++i)
            selected += canvas.GetObjectAt(i)->IsSelected() ? 1 : 0;
        if (selected != 1 || !object->IsSelected())
            continue;
        QTest::mouseDClick(canvas.viewport(), Qt::LeftButton, {}, client);
        QCoreApplication::processEvents();
        return ShownBox();
    }
    return nullptr;
}

// Clicks the link id of the drawing step's bottom bar, as a user does;
// false when the bar shows no such link.
bool ClickBarLink(CPageVisualCanvasDesk2* page, int id)
{
    auto* link = page->GetBottomBar()->findChild<CQletHyperLink*>(QString::number(id));
    if (!link)
        return false;
    QTest::mouseClick(link, Qt::LeftButton, {}, link->rect().center());
    return true;
}

// Closes the box with OK, or else with Esc in its focused control.
void CloseBox(CDiagramPropertyDlg* box, bool ok)
{
    if (ok) {
        auto* button = box->findChild<QPushButton*>(QString::number(IDOK));
        ASSERT_NE(button, nullptr) << box->windowTitle().toStdString();
        QTest::mouseClick(button, Qt::LeftButton);
    } else {
        QWidget* focus = QApplication::focusWidget();
        QTest::keyClick(focus && box->isAncestorOf(focus) ? focus : box, Qt::Key_Escape);
    }
    QCoreApplication::processEvents();
    EXPECT_FALSE(box->isVisible()) << box->windowTitle().toStdString();
}

// The project drawn on the canvas, or (kDrawn false) the same fields in a
// form of the element list, opened again for each test.
template <bool kDrawn> class ProjectLookOf : public ::testing::Test
{
public:
    static void SetUpTestSuite()
    {
        BvnTestPrompts().Reset();
        s_saved = new QString(WalkedProject(kDrawn));
        BvnTestPrompts().Reset();
    }
    static void TearDownTestSuite()
    {
        delete s_saved;
        s_saved = nullptr;
    }

protected:
    void SetUp() override
    {
        BvnTestPrompts().Reset();
        ASSERT_FALSE(Saved().isEmpty());
        ASSERT_EQ(m_wizard.OpenProject(Saved()), 0u);
    }
    void TearDown() override { BvnTestPrompts().Reset(); }

    static const QString& Saved() { return *s_saved; }
    void Press(CWizsheetUIInterface::EButtonType button)
    {
        QTest::mouseClick(m_wizard.Host().GetButton(button), Qt::LeftButton);
    }
    // What the saved project now holds that it did not hold before the look
    // named what; the next look is compared with the project as it is then.
    void ExpectUnchanged(const QString& what)
    {
        const std::string changes = m_wizard.ChangesSince(m_before);
        EXPECT_EQ(changes, "") << what.toStdString();
        if (!changes.empty())
            m_before = m_wizard.SaveProject();
    }

    // Each step entered with Next and left with Next, then each with Back;
    // expected: the labels of the steps entered.
    void LookAtEveryStep(const QStringList& expected)
    {
        ASSERT_TRUE(m_wizard.Start());
        m_before = Saved();
        ExpectUnchanged("the first step shown");
        QStringList entered;
        for (int guard = 0; guard < CContainer::kPageCount; ++guard) {
            const int step = m_wizard.GetCurrentIndex();
            CQuilletPage* page = m_wizard.Page(step);
            ASSERT_NE(page, nullptr);
            entered << page->GetLabel().simplified();
            LookThrough(page);
            BvnSaveWidgetPicture(&m_wizard.Host(), "stepdeck",
                                 QStringLiteral("project-look-step-%1").arg(step));
            ExpectUnchanged(QStringLiteral("the step \"%1\" looked through").arg(entered.last()));
            if (step == CContainer::kTakeTheCodeIndex)
                break;
            Press(CWizsheetUIInterface::ButtonNext);
            ASSERT_NE(m_wizard.GetCurrentIndex(), step) << entered.last().toStdString();
            ExpectUnchanged(QStringLiteral("the step \"%1\" left with Next").arg(entered.last()));
        }
        EXPECT_EQ(entered.join(" | ").toStdString(), expected.join(" | ").toStdString());
        while (m_wizard.GetCurrentIndex() != CContainer::kCreateFormIndex) {
            const int step = m_wizard.GetCurrentIndex();
            Press(CWizsheetUIInterface::ButtonBack);
            ASSERT_NE(m_wizard.GetCurrentIndex(), step);
            ExpectUnchanged(
                QStringLiteral("the step \"%1\" left with Back").arg(m_wizard.Page(step)->GetLabel()));
        }
        EXPECT_TRUE(BvnTestPrompts().Records().isEmpty());
    }

    // The drawing step entered with Next and its window made active, as
    // for the user's clicks; the looks are compared with the project saved.
    CPageVisualCanvasDesk2* EnterDrawingStep()
    {
        m_before = Saved();
        if (!m_wizard.MoveTo(CContainer::kDrawFormIndex))
            return nullptr;
        m_wizard.Host().activateWindow();
        if (!QTest::qWaitForWindowActive(&m_wizard.Host()))
            return nullptr;
        return m_wizard.Page<CPageVisualCanvasDesk2>(CContainer::kDrawFormIndex);
    }

    CLabelStyle* LabelStyle()
    {
        return dynamic_cast<CLabelStyle*>(
            m_wizard.Data().GetFormStyle2()->GetElementStyle(CFormStyle2::eLabelStyle));
    }

    // Types the labels' font size in the look step shown, in pixels, in a
    // font of their own ("Customize": the labels no longer take the page's).
    void TypeLabelsFontSize(const char* size, CProjectTestWizard& wizard)
    {
        ASSERT_EQ(BvnTypeLabelsFontSize(wizard.Page<CPageLookNFeel2>(CContainer::kStyleEditorLookIndex),
                                        wizard.Data(), size),
                  "");
    }
    void TypeLabelsFontSize(const char* size) { TypeLabelsFontSize(size, m_wizard); }
    // The look step reached (Back from the step after it, else Next), then
    // the font size of that kind of text (the labels') typed there.
    void TypeFontSizeInTheLookStep(const char* size, CFormStyle2::EElement kind = CFormStyle2::eLabelStyle)
    {
        if (m_wizard.GetCurrentIndex() > CContainer::kStyleEditorLookIndex)
            Press(CWizsheetUIInterface::ButtonBack);
        else
            ASSERT_TRUE(m_wizard.MoveTo(CContainer::kStyleEditorLookIndex));
        ASSERT_EQ(m_wizard.GetCurrentIndex(), CContainer::kStyleEditorLookIndex);
        ASSERT_EQ(BvnTypeFontSize(m_wizard.Page<CPageLookNFeel2>(CContainer::kStyleEditorLookIndex),
                                  m_wizard.Data(), kind, size),
                  "");
    }

    CProjectTestWizard m_wizard;
    QString m_before;

private:
    static QString* s_saved;
};

template <bool kDrawn> QString* ProjectLookOf<kDrawn>::s_saved = nullptr;
using ProjectLook = ProjectLookOf<true>;
using ProjectLookListForm = ProjectLookOf<false>;

TEST_F(ProjectLook, TheProjectOpenedAgainIsSavedAsItWas)
{
    EXPECT_EQ(m_wizard.ChangesSince(Saved()), "");
    ASSERT_TRUE(m_wizard.Start());
    EXPECT_EQ(m_wizard.ChangesSince(Saved()), "");
}

TEST_F(ProjectLook, EveryStepEnteredAndLeftChangesNothing)
{
    LookAtEveryStep({"Form: General", "Look and Feel", "Draw the Form", "Input Validations",
                     "Form Processing Options", "Form to Email", "Response Email", "Confirm Data Page",
                     "Form to File", "'Thank you' page", "Take the Code!"});
}

TEST_F(ProjectLookListForm, EveryStepEnteredAndLeftChangesNothing)
{
    LookAtEveryStep({"Form: General", "Input Elements", "Look and Feel", "Input Validations",
                     "Form Processing Options", "Form to Email", "Response Email", "Confirm Data Page",
                     "Form to File", "'Thank you' page", "Take the Code!"});
}

// The box of each object of each page (fields, group items, the section)
// and the page's own box, opened and closed with OK, then with Esc; the
// generated page is the same before and after.
TEST_F(ProjectLook, EveryPropertyBoxOfTheCanvasClosedUntouchedChangesNothing)
{
    CPageVisualCanvasDesk2* page = EnterDrawingStep();
    ASSERT_NE(page, nullptr);
    // Generated as the designer generates, once the canvas is made.
    const QMap<QString, QByteArray> generated = e2e::GeneratedFiles(m_wizard.Data());
    ASSERT_FALSE(generated.contains("errors")) << generated.value("errors").toStdString();
    CCanvasDesk& canvas = *page->GetCanvas();
    ExpectUnchanged("the drawing step entered");
    m_wizard.Host().grab();
    ExpectUnchanged("the drawing step painted");
    QStringList looked;
    for (int shown = 0; shown < canvas.GetPageCount(); ++shown) {
        if (shown > 0) {
            ASSERT_TRUE(ClickBarLink(page, CPageBottomBar::IDC_LINK_NEXT));
        }
        ASSERT_EQ(canvas.GetCurrentPageIndex(), shown);
        ExpectUnchanged(QStringLiteral("page %1 shown").arg(shown + 1));
        QList<CVisualFormObject*> objects;
        for (int i = 0; i < canvas.GetObjectCount(); ++i)
            if (auto* object = dynamic_cast<CVisualFormObject*>(canvas.GetObjectAt(i)))
                objects << object;
        for (CVisualFormObject* object : objects) {
            for (const bool ok : {true, false}) {
                const QString what = QStringLiteral("the box of %1 on page %2, closed with %3")
                                         .arg(object->GetName())
                                         .arg(shown + 1)
                                         .arg(ok ? "OK" : "Esc");
                SCOPED_TRACE(what.toStdString());
                CDiagramPropertyDlg* box = OpenBoxOf(canvas, object);
                EXPECT_NE(box, nullptr);
                if (!box)
                    continue;
                LookThrough(box);
                if (ok) {
                    looked << object->GetName();
                    BvnSaveWidgetPicture(box, "stepdeck",
                                         QStringLiteral("project-look-box-%1").arg(object->GetName()));
                }
                CloseBox(box, ok);
                ExpectUnchanged(what);
            }
        }
        for (const bool ok : {true, false}) {
            const QString what =
                QStringLiteral("the box of page %1, closed with %2").arg(shown + 1).arg(ok ? "OK" : "Esc");
            SCOPED_TRACE(what.toStdString());
            ASSERT_TRUE(ClickBarLink(page, CPageBottomBar::IDC_LINK_PAGE));
            QCoreApplication::processEvents();
            CDiagramPropertyDlg* box = ShownBox();
            ASSERT_NE(box, nullptr);
            LookThrough(box);
            if (ok)
                BvnSaveWidgetPicture(box, "stepdeck", QStringLiteral("project-look-page-%1").arg(shown + 1));
            CloseBox(box, ok);
            ExpectUnchanged(what);
        }
    }
    Press(CWizsheetUIInterface::ButtonNext);
    ASSERT_NE(m_wizard.GetCurrentIndex(), CContainer::kDrawFormIndex);
    ExpectUnchanged("the drawing step left");
    looked.removeDuplicates();
    std::sort(looked.begin(), looked.end());
    QStringList expected{"FormSection"};
    for (const auto& e : kElements)
        if (e.page >= 0)
            expected << QString::fromLatin1(e.name);
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(looked.join(' ').toStdString(), expected.join(' ').toStdString());
    EXPECT_TRUE(BvnTestPrompts().Records().isEmpty());
    EXPECT_EQ(e2e::ChangedFiles(generated, e2e::GeneratedFiles(m_wizard.Data())), "");
}

// Text places measured where the project was made (another machine's fonts
// put them a pixel or two apart): painting the drawing step on every page
// keeps them, so the project and its page stay as they were. A text changed
// in its box is measured again.
TEST_F(ProjectLook, TextPlacesMeasuredElsewhereAreKeptByALookAndMeasuredAgainOnAChange)
{
    CFormElementContainer* elements = m_wizard.Data().GetElementContainer();
    const auto shifted = [](const CElementRect& r) {
        return CElementRect(r.GetLeft() + 1, r.GetTop() + 2, r.GetRight() + 3, r.GetBottom() + 1);
    };
    for (const char* name : {"heading", "nameLabel", "note"}) {
        auto* block = dynamic_cast<CTextBlock*>(elements->GetElementByName(name));
        ASSERT_NE(block, nullptr) << name;
        const CElementRect r = shifted(block->GetTextBoundingRect());
        block->SetTextBoundingRect(r.GetLeft(), r.GetTop(), r.GetRight(), r.GetBottom());
    }
    auto* progress = dynamic_cast<CPageProgressBox*>(elements->GetElementByName("progress"));
    ASSERT_NE(progress, nullptr);
    const CElementRect p = shifted(progress->GetTextRect());
    progress->SetTextRect(p.GetLeft(), p.GetTop(), p.GetRight(), p.GetBottom());
    const QString elsewhere = m_wizard.SaveProject();

    CPageVisualCanvasDesk2* page = EnterDrawingStep();
    ASSERT_NE(page, nullptr);
    m_before = elsewhere;
    CCanvasDesk& canvas = *page->GetCanvas();
    for (int shown = 0; shown < canvas.GetPageCount(); ++shown) {
        if (shown > 0) {
            ASSERT_TRUE(ClickBarLink(page, CPageBottomBar::IDC_LINK_NEXT));
        }
        m_wizard.Host().grab();
        ExpectUnchanged(QStringLiteral("page %1 painted").arg(shown + 1));
    }
    while (canvas.GetCurrentPageIndex() > 0)
        ASSERT_TRUE(ClickBarLink(page, CPageBottomBar::IDC_LINK_PREV));
    m_wizard.Host().grab();
    ExpectUnchanged("page 1 painted again");

    // The heading's text changed in its box: its place is measured anew.
    auto* heading = dynamic_cast<CTextBlock*>(elements->GetElementByName("heading"));
    CDiagramEntity* object = nullptr;
    for (int i = 0; i < canvas.GetObjectCount() && !object; ++i)
        if (auto* each = dynamic_cast<CVisualFormObject*>(canvas.GetObjectAt(i));
            each && each->GetName() == "heading")
            object = each;
    ASSERT_NE(object, nullptr);
    const CElementRect kept = heading->GetTextBoundingRect();
    CDiagramPropertyDlg* box = OpenBoxOf(canvas, object);
    ASSERT_NE(box, nullptr);
    auto* text = box->findChild<QLineEdit*>(QString::number(IDC_TEXT_EDIT));
    ASSERT_NE(text, nullptr);
    text->selectAll();
    QTest::keyClicks(text, "Tell us who you are");
    CloseBox(box, true);
    m_wizard.Host().grab();
    // A change in the box gives the canvas a new element.
    heading = dynamic_cast<CTextBlock*>(elements->GetElementByName("heading"));
    ASSERT_NE(heading, nullptr);
    EXPECT_FALSE(heading->GetTextBoundingRect().Compare(kept));
    EXPECT_TRUE(BvnTestPrompts().Records().isEmpty());
}

// A label's font changed in the look-and-feel step before the drawing step
// was shown: the drawing step measures the label's text place again, so the
// project and the generated page put the text where the canvas draws it;
// both ways, larger and smaller.
TEST_F(ProjectLook, ATextPlaceIsMeasuredAgainForAFontChangedInTheLookStepBeforeTheCanvasShows)
{
    CFormData& data = m_wizard.Data();
    auto* label = dynamic_cast<CTextBlock*>(data.GetElementContainer()->GetElementByName("nameLabel"));
    ASSERT_NE(label, nullptr);
    CLabelStyle* labels = LabelStyle();
    ASSERT_NE(labels, nullptr);
    const CElementRect opened = label->GetTextBoundingRect();
    ASSERT_FALSE(opened.IsNullRect());

    // The labels' font size typed in the look step, in pixels.
    ASSERT_TRUE(m_wizard.MoveTo(CContainer::kStyleEditorLookIndex));
    TypeLabelsFontSize("30");
    ASSERT_EQ(labels->GetFont()->GetFontSize(), "30");
    ASSERT_EQ(label->GetTextBoundingRect().Compare(opened), true) << "no step measures before the canvas";

    CPageVisualCanvasDesk2* page = EnterDrawingStep();
    ASSERT_NE(page, nullptr);
    m_wizard.Host().grab();
    const CElementRect larger = label->GetTextBoundingRect();
    EXPECT_GT(larger.GetHeight(), opened.GetHeight() + 8) << "measured for 30 px";
    BvnSaveWidgetPicture(&m_wizard.Host(), "stepdeck", "project-look-label-font-30");

    // Back in the look step, smaller than it was opened with: measured
    // again the next time the canvas shows.
    while (m_wizard.GetCurrentIndex() > CContainer::kStyleEditorLookIndex)
        Press(CWizsheetUIInterface::ButtonBack);
    ASSERT_EQ(m_wizard.GetCurrentIndex(), CContainer::kStyleEditorLookIndex);
    TypeLabelsFontSize("6");
    Press(CWizsheetUIInterface::ButtonNext);
    ASSERT_EQ(m_wizard.GetCurrentIndex(), CContainer::kDrawFormIndex);
    m_wizard.Host().grab();
    EXPECT_LT(label->GetTextBoundingRect().GetHeight(), opened.GetHeight());
    EXPECT_TRUE(BvnTestPrompts().Records().isEmpty());
}

// The labels' font, and the page titles', changed in the look step while
// the canvas shows the first page: entering the drawing step measures again
// the label of the second page too, and its title as that page shows it
// (its own title, not the first page's), so the form generated before that
// page is shown puts each where the canvas draws it once it is shown; both
// ways, larger and smaller.
TEST_F(ProjectLook, EveryPageTextIsMeasuredAgainWhenTheDrawingStepIsEnteredAfterALookChange)
{
    CFormData& data = m_wizard.Data();
    const struct
    {
        const char* name;
        CFormStyle2::EElement kind;
    } texts[] = {{"filesLabel", CFormStyle2::eLabelStyle}, {"pagetitle2", CFormStyle2::ePageHeadingStyle}};
    for (const auto& [name, kind] : texts) {
        SCOPED_TRACE(name);
        auto* text = dynamic_cast<CTextBlock*>(data.GetElementContainer()->GetElementByName(name));
        ASSERT_NE(text, nullptr);
        ASSERT_EQ(data.GetPageContainer()->GetPageOfElement(text), 1);
        const CElementRect opened = text->GetTextBoundingRect();
        ASSERT_FALSE(opened.IsNullRect());

        for (const char* size : {"30", "6"}) {
            SCOPED_TRACE(size);
            ASSERT_NO_FATAL_FAILURE(TypeFontSizeInTheLookStep(size, kind));
            Press(CWizsheetUIInterface::ButtonNext);
            ASSERT_EQ(m_wizard.GetCurrentIndex(), CContainer::kDrawFormIndex);
            auto* page = m_wizard.Page<CPageVisualCanvasDesk2>(CContainer::kDrawFormIndex);
            ASSERT_NE(page, nullptr);
            ASSERT_EQ(page->GetCanvas()->GetCurrentPageIndex(), 0);
            m_wizard.Host().grab();
            const CElementRect measured = text->GetTextBoundingRect();
            if (std::string(size) == "30")
                EXPECT_GT(measured.GetHeight(), opened.GetHeight() + 8) << "measured for 30 px";
            else
                EXPECT_LT(measured.GetHeight(), opened.GetHeight()) << "measured for 6 px";
            // Generated as the designer generates, the second page not shown.
            const QMap<QString, QByteArray> generated = e2e::GeneratedFiles(data);
            ASSERT_FALSE(generated.contains("errors")) << generated.value("errors").toStdString();

            ASSERT_TRUE(ClickBarLink(page, CPageBottomBar::IDC_LINK_NEXT));
            ASSERT_EQ(page->GetCanvas()->GetCurrentPageIndex(), 1);
            m_wizard.Host().grab();
            BvnSaveWidgetPicture(&m_wizard.Host(), "stepdeck",
                                 QStringLiteral("project-look-second-page-%1-%2").arg(name, size));
            EXPECT_TRUE(text->GetTextBoundingRect().Compare(measured)) << "drawn where it was measured";
            EXPECT_EQ(e2e::ChangedFiles(generated, e2e::GeneratedFiles(data)), "");
            ASSERT_TRUE(ClickBarLink(page, CPageBottomBar::IDC_LINK_PREV));
            ASSERT_EQ(page->GetCanvas()->GetCurrentPageIndex(), 0);
        }
    }
    EXPECT_TRUE(BvnTestPrompts().Records().isEmpty());
}

// The labels' font changed in the look step and the project saved from
// that step, as Ctrl+S there saves it, the drawing step not entered: the
// project saved and the form generated from it put each label, on either
// page, where the drawing step puts it once entered; both ways, larger and
// smaller.
TEST_F(ProjectLook, ALookSavedFromTheLookStepHoldsTheTextPlacesTheCanvasDraws)
{
    CFormData& data = m_wizard.Data();
    std::vector<std::pair<CTextBlock*, CElementRect>> labels;
    for (const char* name : {"nameLabel", "filesLabel"}) {
        auto* label = dynamic_cast<CTextBlock*>(data.GetElementContainer()->GetElementByName(name));
        ASSERT_NE(label, nullptr) << name;
        ASSERT_FALSE(label->GetTextBoundingRect().IsNullRect()) << name;
        labels.emplace_back(label, label->GetTextBoundingRect());
    }
    for (const char* size : {"30", "6"}) {
        SCOPED_TRACE(size);
        ASSERT_NO_FATAL_FAILURE(TypeFontSizeInTheLookStep(size));
        const QString saved = m_wizard.SaveProject();
        ASSERT_FALSE(saved.isEmpty());
        const QMap<QString, QByteArray> generated = e2e::GeneratedFiles(data);
        ASSERT_FALSE(generated.contains("errors")) << generated.value("errors").toStdString();

        Press(CWizsheetUIInterface::ButtonNext);
        ASSERT_EQ(m_wizard.GetCurrentIndex(), CContainer::kDrawFormIndex);
        m_wizard.Host().grab();
        for (const auto& [label, opened] : labels) {
            const CElementRect drawn = label->GetTextBoundingRect();
            if (std::string(size) == "30")
                EXPECT_GT(drawn.GetHeight(), opened.GetHeight() + 8) << "measured for 30 px";
            else
                EXPECT_LT(drawn.GetHeight(), opened.GetHeight()) << "measured for 6 px";
        }
        EXPECT_EQ(m_wizard.ChangesSince(saved), "") << "the drawing step measured what the save had not";
        EXPECT_EQ(e2e::ChangedFiles(generated, e2e::GeneratedFiles(data)), "");
    }
    EXPECT_TRUE(BvnTestPrompts().Records().isEmpty());
}

// The machine's temporary folder full: the thank-you and confirmation steps
// cannot give their pages to the HTML editor. Each says so once, and leaving
// it keeps the project's page as it was. Run by the CTest entry
// stepdeck_tests_full_temp, which gives the program a small temporary folder
// of its own (cmake/run-on-small-temp.sh); elsewhere filling it would fill
// the machine's, so the test is skipped.
using ProjectLookFullTemp = ProjectLookOf<true>;

TEST_F(ProjectLookFullTemp, AStepWhoseEditorCannotBeMadeKeepsTheProjectsPageAndSaysSo)
{
    const QString temp = QDir::tempPath();
    if (!QFile::exists(temp + QStringLiteral("/.bvn-small-temp")))
        GTEST_SKIP() << "needs a temporary folder of its own (CTest entry stepdeck_tests_full_temp)";
    ASSERT_TRUE(m_wizard.Start());
    const QString before = m_wizard.SaveProject();
    CServerSideData* server = m_wizard.Data().GetServerSideData();
    EThankYouPageType type = eThankYouPageContent;
    QString thanks;
    server->GetThankYouPage(type, thanks);
    ASSERT_EQ(type, eThankYouPageContent);
    ASSERT_FALSE(thanks.trimmed().isEmpty());
    ASSERT_FALSE(server->GetConfirmPageTemplate().trimmed().isEmpty());

    // Filled to its last byte, as a machine's disk fills up; emptied again
    // once the step is left.
    QFile filler(temp + QStringLiteral("/filler"));
    const auto emptied = qScopeGuard([&] { filler.remove(); });
    const auto fill = [&] {
        ASSERT_TRUE(filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
        const QByteArray block(64 * 1024, 'x');
        for (qsizetype chunk = block.size(); chunk > 0;)
            if (filler.write(block.constData(), chunk) < chunk)
                chunk /= 2;
        filler.close();
        QFile probe(temp + QStringLiteral("/probe"));
        ASSERT_TRUE(probe.open(QIODevice::WriteOnly));
        const bool wrote = probe.write("x", 1) == 1 && probe.flush();
        probe.remove();
        ASSERT_FALSE(wrote) << "the temporary folder is full";
    };

    for (const int step : {CContainer::kConfirmDataIndex, CContainer::kThankYouIndex}) {
        SCOPED_TRACE(step);
        // From the step before it, whose own page is shown already.
        int previous = step - 1;
        while (previous > 0 && !m_wizard.Page(previous)->IsPageEnabled())
            --previous;
        ASSERT_TRUE(m_wizard.MoveTo(previous));
        BvnTestPrompts().Reset();
        BvnTestPrompts().QueueButton(IDOK);
        fill();
        Press(CWizsheetUIInterface::ButtonNext);
        ASSERT_EQ(m_wizard.GetCurrentIndex(), step);
        QCoreApplication::processEvents();
        ASSERT_EQ(BvnTestPrompts().Records().size(), 1);
        const QString told = BvnTestPrompts().Records().first().messageBox.text;
        EXPECT_FALSE(told.section(u'\n', 0, 0).trimmed().isEmpty()) << told.toStdString();
        EXPECT_TRUE(told.contains(QLatin1String("No space left on device"))) << told.toStdString();
        EXPECT_TRUE(told.contains(QLatin1String("The page is kept as it was"))) << told.toStdString();
        BvnSaveWidgetPicture(&m_wizard.Host(), "stepdeck",
                             QStringLiteral("project-look-full-temp-%1").arg(step));
        Press(CWizsheetUIInterface::ButtonNext);
        ASSERT_NE(m_wizard.GetCurrentIndex(), step);
        filler.remove();
        EXPECT_EQ(m_wizard.ChangesSince(before), "");
    }
}

// A dialog's own way out: OK (its IDOK button) or Cancel (rejected, as its
// close box and Esc do); a dialog without an OK button is closed.
void CloseDialog(QDialog* dialog, bool ok)
{
    auto* button = dialog->findChild<QPushButton*>(QString::number(IDOK));
    if (ok && button && button->isVisible())
        QTest::mouseClick(button, Qt::LeftButton);
    else if (ok)
        dialog->close();
    else
        dialog->reject();
    if (dialog->isVisible())
        dialog->close();
}

// Clicks button; the dialog it opens is looked through (its picture written
// as picture when it is closed with OK) and closed untouched with OK or
// Cancel. Whether a dialog showed.
bool LookAtDialogOf(QAbstractButton* button, bool ok, const QString& picture)
{
    BvnTestPrompts().Reset();
    bool shown = false;
    BvnTestPrompts().QueueDialog([&](QDialog* dialog) {
        shown = true;
        LookThrough(dialog);
        if (ok)
            BvnSaveWidgetPicture(dialog, "stepdeck", picture);
        CloseDialog(dialog, ok);
    });
    QTest::mouseClick(button, Qt::LeftButton);
    return shown;
}

// Each dialog a step opens by a button, reached with Next, looked through
// and closed untouched with OK and with Cancel (the HTML editors, which
// have no OK, by their close box).
TEST_F(ProjectLook, EveryDialogAStepOpensByAButtonClosedUntouchedChangesNothing)
{
    const struct
    {
        int step;
        unsigned button;
        const char* name;
        bool editor; // an HTML editor: shown once its page loaded, closed by its close box
    } dialogs[] = {
        {CContainer::kStyleEditorLookIndex, CPageLookNFeel2::IDC_BUTTON_CUSTOM_CSS, "custom-css", false},
        {CContainer::kDrawFormIndex, CPageTopStdBar::IDC_BUTTON_TABINDEX, "tab-order", false},
        {CContainer::kDrawFormIndex, CPageTopStdBar::IDC_BUTTON_CUSTOM_CODE, "custom-code", false},
        {CContainer::kFormMailIndex, CPageFormMailSettings::IDC_BUTTON_EDITOR, "form-mail-editor", true},
        {CContainer::kFormMailIndex, CPageFormMailSettings::IDC_BUTTON_ADD_TO, "form-mail-recipients", false},
        {CContainer::kFormMailIndex, CPageFormMailSettings::IDC_BUTTON_FROM, "form-mail-sender", false},
        {CContainer::kAutoResponseIndex, CPageAutoResponse::IDC_BUTTON_EDITOR, "response-editor", true},
        {CContainer::kConfirmDataIndex, CPageConfirmData::IDC_BUTTON_EDITOR, "confirm-editor", true},
        {CContainer::kThankYouIndex, CPageThankYou::IDC_BUTTON_EDIT, "thank-you-editor", true},
    };
    ASSERT_TRUE(m_wizard.Start());
    m_before = Saved();
    for (const auto& entry : dialogs) {
        ASSERT_TRUE(m_wizard.MoveTo(entry.step)) << entry.name;
        QWidget* page = m_wizard.Page(entry.step);
        ExpectUnchanged(QStringLiteral("the step of %1 entered").arg(entry.name));
        for (int close = 0; close < (entry.editor ? 1 : 2); ++close) {
            const bool ok = close == 0;
            const QString what =
                QStringLiteral("%1 closed with %2").arg(entry.name).arg(ok ? "OK" : "Cancel");
            SCOPED_TRACE(what.toStdString());
            BvnTestPrompts().Reset();
            bool shown = false;
            BvnTestPrompts().QueueDialog([&](QDialog* dialog) {
                shown = true;
                if (entry.editor) {
                    auto* html = dialog->findChild<CXHTMLEditor*>(QString::number(IDC_HTMLEDIT_EDITOR));
                    shown = html &&
                            QTest::qWaitFor([html] { return html->IsDesignMode() == 1; }, kBvnEngineWaitMs);
                } else {
                    LookThrough(dialog);
                }
                if (ok)
                    BvnSaveWidgetPicture(dialog, "stepdeck", QStringLiteral("project-look-") + entry.name);
                CloseDialog(dialog, ok && !entry.editor);
            });
            auto* button = page->findChild<QAbstractButton*>(QString::number(entry.button));
            ASSERT_NE(button, nullptr);
            ASSERT_TRUE(button->isVisible() && button->isEnabled());
            QTest::mouseClick(button, Qt::LeftButton);
            EXPECT_TRUE(shown);
            EXPECT_EQ(BvnTestPrompts().PendingAnswers(), 0);
            EXPECT_EQ(BvnTestPrompts().Records().size(), 1) << "only the dialog, no question";
            ExpectUnchanged(what);
        }
        if (&entry != &dialogs[std::size(dialogs) - 1] && (&entry)[1].step == entry.step)
            continue;
        Press(CWizsheetUIInterface::ButtonNext);
        ExpectUnchanged(QStringLiteral("the step of %1 left").arg(entry.name));
    }
}

// The dialogs property boxes open by a button (the formula editor, the
// font boxes, the field finder, each colour pop-up), looked through and
// closed untouched with OK and with Cancel; then the box closed with OK.
TEST_F(ProjectLook, EveryDialogAPropertyBoxOpensClosedUntouchedChangesNothing)
{
    const struct
    {
        const char* object;
        int button; // 0: each colour button of the box, its pop-up dismissed
        const char* name;
    } dialogs[] = {
        {"total", IDC_CALC_EDIT_FORMULA, "formula-editor"},
        {"note", IDC_TEXT_FONT_BUTTON, "label-font"},
        {"note", 0, "label-colours"},
        {"notes", IDC_TEXT_FONT_BUTTON, "text-block-font"},
        {"notes", 0, "text-block-colours"},
        {"nameLabel", IDC_LABEL_FIND, "field-finder"},
    };
    CPageVisualCanvasDesk2* page = EnterDrawingStep();
    ASSERT_NE(page, nullptr);
    CCanvasDesk& canvas = *page->GetCanvas();
    for (const auto& entry : dialogs) {
        CVisualFormObject* object = nullptr;
        for (int shown = 0; !object && shown < canvas.GetPageCount(); ++shown) {
            if (canvas.GetCurrentPageIndex() != shown)
                canvas.ShowPage(shown, true);
            for (int i = 0; !object && i < canvas.GetObjectCount(); ++i)
                if (auto* each = dynamic_cast<CVisualFormObject*>(canvas.GetObjectAt(i));
                    each && each->GetName() == entry.object)
                    object = each;
        }
        ASSERT_NE(object, nullptr) << entry.object;
        for (const bool ok : {true, false}) {
            if (!entry.button && ok)
                continue;
            const QString what =
                QStringLiteral("%1 of %2 closed with %3").arg(entry.name, entry.object, ok ? "OK" : "Cancel");
            SCOPED_TRACE(what.toStdString());
            CDiagramPropertyDlg* box = OpenBoxOf(canvas, object);
            ASSERT_NE(box, nullptr);
            QList<QAbstractButton*> buttons;
            if (entry.button)
                buttons << box->findChild<QAbstractButton*>(QString::number(entry.button));
            else
                for (CColorButton* colour : box->findChildren<CColorButton*>())
                    if (colour->isVisible())
                        buttons << colour;
            ASSERT_FALSE(buttons.isEmpty());
            for (QAbstractButton* button : buttons) {
                ASSERT_NE(button, nullptr);
                ASSERT_TRUE(button->isVisible());
                EXPECT_TRUE(LookAtDialogOf(button, ok, QStringLiteral("project-look-") + entry.name));
                EXPECT_EQ(BvnTestPrompts().PendingAnswers(), 0);
            }
            CloseBox(box, true);
            ExpectUnchanged(what);
        }
    }
}

// Each element of the list form modified on the element list step (its row
// selected, Modify clicked), its dialog looked through and closed untouched
// with OK and with Cancel.
TEST_F(ProjectLookListForm, EveryElementDialogOfTheElementListClosedUntouchedChangesNothing)
{
    ASSERT_TRUE(m_wizard.MoveTo(CContainer::kEditElementsIndex));
    QWidget* page = m_wizard.Page(CContainer::kEditElementsIndex);
    ASSERT_NE(page, nullptr);
    m_before = Saved();
    ExpectUnchanged("the element list entered");
    auto* list = page->findChild<QTreeWidget*>(QString::number(CPageEditElements::IDC_LIST_ELEMENTS));
    auto* modify = page->findChild<QAbstractButton*>(QString::number(CPageEditElements::IDC_BUTTON_MODIFY));
    ASSERT_TRUE(list && modify);
    QStringList opened;
    for (int row = 0; row < list->topLevelItemCount(); ++row) {
        const QString name = list->topLevelItem(row)->text(0);
        for (const bool ok : {true, false}) {
            const QString what =
                QStringLiteral("the dialog of %1 closed with %2").arg(name, ok ? "OK" : "Cancel");
            SCOPED_TRACE(what.toStdString());
            list->clearSelection();
            list->scrollToItem(list->topLevelItem(row));
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                              list->visualItemRect(list->topLevelItem(row)).center());
            ASSERT_TRUE(list->topLevelItem(row)->isSelected());
            if (!LookAtDialogOf(modify, ok, QStringLiteral("project-look-list-") + name)) {
                BvnTestPrompts().Reset();
                break;
            }
            if (ok)
                opened << name;
            EXPECT_EQ(BvnTestPrompts().Records().size(), 1) << "only the dialog, no question";
            ExpectUnchanged(what);
        }
    }
    Press(CWizsheetUIInterface::ButtonNext);
    ASSERT_NE(m_wizard.GetCurrentIndex(), CContainer::kEditElementsIndex);
    ExpectUnchanged("the element list left");
    // The kinds the element list has a dialog for; the others are drawn on
    // the canvas only.
    EXPECT_EQ(opened.join(' ').toStdString(),
              "name email comments country colours agree extras size source note cv captcha reset send");
}

} // namespace projectlooktest
