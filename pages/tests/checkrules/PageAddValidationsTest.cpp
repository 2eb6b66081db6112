// The "Input Validations" step in a project's wizard: the tree of the form's
// elements and rules, the detail page of the selected item, the context
// menus, the find dialog and the rebuilding on re-entry.
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include <memory>

#include "FormData.h"
#include "FormElement.h"
#include "FormElementContainer.h"
#include "FormElementFactory.h"
#include "FormLocale.h"
#include "PageAddValidations.h"
#include "ProjectTestWizard.h"
#include "RecordingPrompts.h"
#include "ValPage.h"
#include "ValPageEditValidation.h"
#include "ValPageForm.h"
#include "ValPageListBox.h"
#include "ValPageTextbox.h"
#include "Validation.h"
#include "ValidationKinds.h"
#include "ValpageDecimal.h"
#include "WidgetPictures.h"
#include "XTreeCtrl.h"
#include "checkrulesids.h"
#include "testsettings.h"

namespace {
// Position of the rules step in the wizard: Enter() moves to it, and the navigation tests compare
// the current index with it to tell a refused Next from one that went through.
constexpr int kRulesStep = CQuilletPageContainer::kValidationsIndex;
using CRulesPage = CPageAddValidations;

// Fixture for the rules step. A test fills the form through Add() and Rule() first and then calls
// Enter(), which moves the wizard and sets m_page and m_tree. TreeLines(), Selected(), Item(),
// Click(), ContextMenu() and Control() read those two pointers, so they may be called only after
// Enter() has succeeded.
class AddValidationsPage : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The form's name is the text of the tree's root item, so the tests find the root as
        // "contact".
        Data().SetFormName("contact");
        Data().SetVisualEdit(0);
        BvnTestPrompts().Reset();
    }
    void TearDown() override { BvnResetSettings(); }

    CFormData& Data() { return m_wizard.Data(); }

    // Creates an element, names it and puts it at the form's disposal through the element
    // container. A kind that can't be made is recorded as a failure and gives null; callers that
    // go on to use the pointer rely on the kind being known.
    CFormElement* Add(EElementType type, const QString& name)
    {
        CFormElementFactory factory;
        CFormElement* element = factory.CreateFormElement(type);
        if (!element) {
            // When the enum value alone gives no element, the kind's tag is looked up and the
            // factory is asked again by that tag. A type without a kind entry leaves the pointer
            // null.
            const SElementKindInfo* kind = CFormElementFactory::FindKind(type);
            element = kind ? factory.CreateFormElement(QString::fromLatin1(kind->tag)) : nullptr;
        }
        EXPECT_NE(element, nullptr) << type;
        // EXPECT_NE above records the failure but doesn't stop, so this return keeps the null from
        // being dereferenced below.
        if (!element)
            return nullptr;
        element->SetName(name);
        Data().GetElementContainer()->AddElement(element);
        return element;
    }
    // Adds a rule of the given type to the element's own container and overwrites its error text.
    // The tests keep the returned pointer to see what the page changed in the rule; it must not be
    // used once the rule has been removed.
    CValidation* Rule(CFormElement* element, EValidationType type, const QString& error)
    {
        CValidation* rule = element->GetValidationContainer()->IncludeValidation(type);
        rule->SetErrorString(error);
        return rule;
    }

    // Moves the wizard to the rules step and remembers its page and tree. Returns null when the
    // page isn't there, which is why the tests wrap the call in ASSERT_TRUE. The button "send" it
    // may add gets no item in the tree, so the expected lines don't list it.
    CRulesPage* Enter()
    {
        // A submit button keeps the element list step from asking for one.
        if (!Data().GetElementContainer()->IsSubmitButtonPresent())
            Add(eSubmitButton, "send");
        EXPECT_TRUE(m_wizard.MoveTo(kRulesStep));
        m_page = m_wizard.Page<CRulesPage>(kRulesStep);
        EXPECT_NE(m_page, nullptr);
        if (m_page)
            m_tree = m_page->GetTree();
        return m_page;
    }

    // The tree as indented lines: one line per item, two blanks per level.
    QStringList TreeLines() const
    {
        QStringList lines;
        // A std::function, because the lambda has to call itself by name. Depth 0 is the root, 1
        // an element and 2 a rule, so a rule's line starts with four blanks.
        std::function<void(QTreeWidgetItem*, int)> walk = [&](QTreeWidgetItem* item, int depth) {
            lines.append(QString(depth * 2, u' ') + item->text(0));
            for (int i = 0; i < item->childCount(); ++i)
                walk(item->child(i), depth + 1);
        };
        for (int i = 0; i < m_tree->topLevelItemCount(); ++i)
            walk(m_tree->topLevelItem(i), 0);
        return lines;
    }
    // Text of the current item, or an empty string without one. Qt keeps the current item apart
    // from the highlighted ones, so tests about the highlight compare selectedItems() as well.
    QString Selected() const { return m_tree->currentItem() ? m_tree->currentItem()->text(0) : QString(); }
    // Finds an item at any level by its whole text. The text has to be unique in the tree: none or
    // several record a failure, and the result is then null or the first match.
    QTreeWidgetItem* Item(const QString& text) const
    {
        const QList<QTreeWidgetItem*> found = m_tree->findItems(text, Qt::MatchExactly | Qt::MatchRecursive);
        EXPECT_EQ(found.size(), 1) << text.toStdString();
        return found.value(0);
    }
    void Click(QTreeWidgetItem* item)
    {
        // ASSERT leaves this helper only, not the calling test, which goes on after the recorded
        // failure.
        ASSERT_NE(item, nullptr);
        // visualItemRect() is in the viewport's coordinates, so the click goes to the viewport and
        // not to the tree widget itself.
        const QRect rect = m_tree->visualItemRect(item);
        QTest::mouseClick(m_tree->viewport(), Qt::LeftButton, {}, rect.center());
    }
    // A right click on the item with the menu answered by command; then
    // queues the answers of what the command asks.
    void ContextMenu(QTreeWidgetItem* item, int command, const std::function<void()>& thenQueue = {})
    {
        // Answers are queued in the order they will be asked for: the menu's command first, then
        // whatever the command itself opens. All of them must be there before the event is sent,
        // since the menu is handled inside sendEvent().
        BvnTestPrompts().QueueCommand(command);
        if (thenQueue)
            thenQueue();
        const QRect rect = m_tree->visualItemRect(item);
        QContextMenuEvent event(QContextMenuEvent::Mouse, rect.center(),
                                m_tree->viewport()->mapToGlobal(rect.center()));
        // sendEvent() delivers at once and doesn't take ownership, so the event can live on the
        // stack and the results can be checked as soon as this helper returns.
        QApplication::sendEvent(m_tree->viewport(), &event);
    }
    // Looks a control up below the page by its object name, which is the control's id in decimal.
    // T also filters by class, so a control of another type counts as missing; that records a
    // failure and returns null.
    template <class T = QWidget> T* Control(int id) const
    {
        T* control = m_page->findChild<T*>(QString::number(id));
        EXPECT_NE(control, nullptr) << id;
        return control;
    }

    CProjectTestWizard m_wizard;
    // Both pointers lead into widgets of m_wizard and own nothing; they are null until Enter()
    // sets them.
    CRulesPage* m_page = nullptr;
    QTreeWidget* m_tree = nullptr;
};

// A text block and a hidden field take no rules and so get no items. With no element to select,
// the root is selected and its form options page is the one on view.
TEST_F(AddValidationsPage, AFormWithoutCheckableElementsShowsTheRootAloneWithTheFormOptions)
{
    Add(eTextBlock, "intro");
    Add(eHidden, "source");
    ASSERT_TRUE(Enter());
    EXPECT_EQ(TreeLines(), QStringList{"contact"});
    EXPECT_EQ(Selected(), "contact");
    EXPECT_EQ(m_page->GetCurrentPage()->GetTemplateID(), unsigned(CValPageForm::IDD));
    EXPECT_TRUE(m_page->GetCurrentPage()->isVisible());
    EXPECT_EQ(m_page->GetLabel(), "Input Validations");
    EXPECT_EQ(m_page->GetTitle(), "Add Input Validations");
    BvnSaveWidgetPicture(&m_wizard.Host(), "checkrules", "validations-form-options");
}

// Captcha and custom widget are in the form but get no item. The other three are listed in the
// order they were added, each with the detail page of its kind, and the first of them is selected
// on entry.
TEST_F(AddValidationsPage, ElementsGetItemsByKindAndRulesAreListedInContainerOrder)
{
    CFormElement* name = Add(eTextBox, "name");
    Add(eCaptcha, "captcha");
    Add(eCustomFormWidget, "widget");
    Add(eCalcField, "total");
    Add(eDropdownList, "country");
    Rule(name, eValidationReqdField, "Enter your name");
    Rule(name, eValidationMinLen, "Too short");
    ASSERT_TRUE(Enter());
    // The rule texts are taken from the rules themselves, so the test checks order and
    // indentation, not the wording.
    const QStringList expected = {"contact",
                                  "  name",
                                  "    " + name->GetValidationContainer()->GetAt(0)->GetValidationName(),
                                  "    " + name->GetValidationContainer()->GetAt(1)->GetValidationName(),
                                  "  total",
                                  "  country"};
    EXPECT_EQ(TreeLines(), expected);
    EXPECT_EQ(Selected(), "name");
    EXPECT_EQ(m_page->GetCurrentPage()->GetTemplateID(), unsigned(CValPageTextbox::IDD));
    BvnSaveWidgetPicture(&m_wizard.Host(), "checkrules", "validations-textbox");

    Click(Item("total"));
    EXPECT_EQ(m_page->GetCurrentPage()->GetTemplateID(), unsigned(CValpageDecimal::IDD));
    Click(Item("country"));
    EXPECT_EQ(m_page->GetCurrentPage()->GetTemplateID(), unsigned(CValPageListBox::IDD));
    // Only the shown page is visible.
    int visible = 0;
    // Asks every detail page below the step, not just the current one, so a page left visible
    // under another would raise the count above 1.
    for (CValPage* page : m_page->findChildren<CValPage*>())
        visible += page->isVisible() ? 1 : 0;
    EXPECT_EQ(visible, 1);
}

TEST_F(AddValidationsPage, TheRulePageSitsBesideTheTreeAndBothGrowWithTheWindow)
{
    CFormElement* name = Add(eTextBox, "name");
    Rule(name, eValidationReqdField, "Enter your name");
    ASSERT_TRUE(Enter());
    // Brings a widget's rectangle into the step page's coordinates, so that widgets with different
    // parents can be compared.
    const auto inPage = [this](QWidget* widget) {
        return QRect(widget->mapTo(m_page, QPoint(0, 0)), widget->size());
    };
    // The page area of the designer's default window and of a maximised one.
    const QSize sizes[] = {{800, 520}, {1240, 860}};
    // Null during the first size, which switches the growth checks off; at the second size they
    // hold the measures taken at 800 by 520.
    QRect treeBefore, ruleBefore;
    for (const QSize& size : sizes) {
        SCOPED_TRACE(testing::Message() << size.width() << "x" << size.height());
        m_wizard.Host().SetPageSize(size.width(), size.height());
        // Lets pending resize and layout events run before the rectangles are read.
        QApplication::processEvents();
        for (const char* item : {"contact", "name"}) {
            Click(Item(item));
            const QRect tree = inPage(m_tree);
            const QRect rule = inPage(m_page->GetCurrentPage());
            EXPECT_FALSE(tree.intersects(rule)) << item;
            // QRect::right() is left + width - 1, so panes that touch still pass: a tree 200 wide
            // at 0 ends at 199 and the rule page may start at 200.
            EXPECT_LT(tree.right(), rule.left()) << item;
            EXPECT_TRUE(m_page->rect().contains(rule)) << item;
            if (!treeBefore.isNull()) {
                EXPECT_GT(tree.width(), treeBefore.width()) << item;
                EXPECT_GT(rule.width(), ruleBefore.width()) << item;
            }
        }
        // Taken after the inner loop, so the rule page measured here is that of "name", the last
        // item clicked.
        treeBefore = inPage(m_tree);
        ruleBefore = inPage(m_page->GetCurrentPage());
        BvnSaveWidgetPicture(&m_wizard.Host(), "checkrules", QString::number(size.width()));
    }
}

// The rule page stores the error text; clearing a rule's condition or
// setting another one with the condition dialog changes the rule's item
// where it stands: the rules keep their order and the item stays selected.
TEST_F(AddValidationsPage, TheRulePageStoresTheErrorTextAndAnEditedConditionKeepsTheItemInPlace)
{
    // "age" serves twice: it is the field the condition asks about, and as the first element it is
    // the one selected when the step is entered again.
    CFormElement* age = Add(eTextBox, "age");
    CFormElement* name = Add(eTextBox, "name");
    CValidation* required = Rule(name, eValidationReqdField, "Enter your name");
    required->GetValidationCondition()->SetData("age", eCondEquals, "30");
    CValidation* minimum = Rule(name, eValidationMinLen, "Too short");
    ASSERT_TRUE(Enter());
    // Worked out anew at each call from the rule's present state, so label() and rulesShown()
    // follow each edit and the same comparison fits before and after it.
    const auto label = [required] {
        return required->IsConditionalValidation()
                   ? required->GetValidationName() +
                         " [when: " + required->GetValidationCondition()->ToString() + "]"
                   : required->GetValidationName();
    };
    // Both texts are saved now: the conditional one to find the item by, the bare one to check
    // what the item turns into when the condition is cleared.
    const QString conditional = label();
    const QString bare = required->GetValidationName();
    const auto rulesShown = [&] {
        return QStringList{"contact", "  age", "  name", "    " + label(),
                           "    " + minimum->GetValidationName()};
    };
    EXPECT_EQ(TreeLines(), rulesShown());

    Click(Item(conditional));
    ASSERT_EQ(m_page->GetCurrentPage()->GetTemplateID(), unsigned(CValPageEditValidation::IDD));
    BvnSaveWidgetPicture(&m_wizard.Host(), "checkrules", "validations-rule");
    auto* error = Control<QPlainTextEdit>(IDC_EDIT_ERROR_STRING);
    error->selectAll();
    QTest::keyClicks(error, "Who 'are' \"you\"?");
    auto* box = Control<QCheckBox>(IDC_CHECK_CONDITIONAL);
    // Clicks near the left edge, where the check mark is drawn; the middle of a wide check box can
    // lie outside the part that reacts.
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
    EXPECT_EQ(required->IsConditionalValidation(), 0);
    EXPECT_EQ(TreeLines(), rulesShown());
    EXPECT_EQ(label(), bare);
    EXPECT_EQ(Selected(), bare);
    // The highlight has to follow the current item too, with no second item left highlighted after
    // the text changed.
    EXPECT_EQ(m_tree->selectedItems(), QList<QTreeWidgetItem*>{m_tree->currentItem()});
    EXPECT_EQ(m_page->GetCurrentPage()->GetTemplateID(), unsigned(CValPageEditValidation::IDD));

    // Another condition set with the dialog.
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
    // Queued before the button is clicked, because the dialog is answered while the click is being
    // handled.
    BvnQueueConditionAnswer("age", "40");
    QTest::mouseClick(Control(IDC_BUTTON_CONDITION), Qt::LeftButton);
    EXPECT_EQ(BvnTestPrompts().PendingAnswers(), 0);
    ASSERT_EQ(required->IsConditionalValidation(), 1);
    // Unticking the box didn't wipe the old limit: the dialog still offers 30, and the queued "40"
    // is typed behind it, which makes "3040".
    EXPECT_EQ(required->GetValidationCondition()->GetValue(), "3040") << "typed after the 30 shown";
    EXPECT_EQ(TreeLines(), rulesShown());
    EXPECT_EQ(Selected(), label());
    EXPECT_EQ(m_tree->selectedItems(), QList<QTreeWidgetItem*>{m_tree->currentItem()});
    BvnSaveWidgetPicture(&m_wizard.Host(), "checkrules", "validations-rule-condition-edited");

    // Moves off the rule's page before the stored text is read. The second rule's text must be
    // unchanged, which shows that the edit went to the selected rule alone.
    Click(Item("age"));
    EXPECT_EQ(required->GetErrorString(), "Who 'are' \"you\"?");
    EXPECT_EQ(minimum->GetErrorString(), "Too short");

    // Leaving and re-entering the step rebuilds the tree in container order
    // and selects the first element.
    Click(Item(minimum->GetValidationName()));
    QTest::mouseClick(m_wizard.Host().GetButton(CWizsheetUIInterface::ButtonNext), Qt::LeftButton);
    ASSERT_NE(m_wizard.GetCurrentIndex(), kRulesStep);
    QTest::mouseClick(m_wizard.Host().GetButton(CWizsheetUIInterface::ButtonBack), Qt::LeftButton);
    ASSERT_EQ(m_wizard.GetCurrentIndex(), kRulesStep);
    EXPECT_EQ(TreeLines(), rulesShown());
    EXPECT_EQ(Selected(), age->GetName());
}

// A condition's limit is shown as the form writes numbers, in the tree and
// on the rule's page: "1.000,5" in a German form, which keeps 1000.5.
TEST_F(AddValidationsPage, AConditionsLimitIsShownAsTheFormWritesNumbers)
{
    Data().GetLocaleInfoW()->SetLocaleName("de-DE");
    Add(eTextBox, "amount");
    CFormElement* phone = Add(eTextBox, "phone");
    CValidation* required = Rule(phone, eValidationReqdField, "Telefon bitte");
    // The limit is stored with a decimal point whatever the form's locale; only its display
    // changes.
    required->GetValidationCondition()->SetData("amount", eCondGreaterThan, "1000.5");
    ASSERT_TRUE(Enter());
    const QString shown = "amount is greater than 1.000,5";
    EXPECT_TRUE(TreeLines().contains("    " + required->GetValidationName() + " [when: " + shown + "]"))
        << TreeLines().join('|').toStdString();
    Click(Item(required->GetValidationName() + " [when: " + shown + "]"));
    EXPECT_EQ(Control<QLineEdit>(IDC_EDIT_CONDITION)->text(), shown);
    // Showing the limit in German style must not write that style back into the rule.
    EXPECT_EQ(required->GetValidationCondition()->GetValue(), "1000.5");
    BvnSaveWidgetPicture(&m_wizard.Host(), "checkrules", "validations-german-condition");
}

// A German owner types the range of a number field: "1,5" is 1.5 at once in
// the tree and the rule (and its message, to the last digit typed), "1.000"
// is a thousand; while "1.5"
// or "2 kg" is typed the rule keeps the last number its text read ("1", "2"),
// and leaving the tab is refused with a message.
TEST_F(AddValidationsPage, TheRangeIsReadShownAndStoredAsTheFormWritesNumbers)
{
    Data().GetLocaleInfoW()->SetLocaleName("de-DE");
    CFormElement* rate = Add(eDecimalField, "rate");
    ASSERT_TRUE(Enter());
    Click(Item("rate"));
    ASSERT_EQ(m_page->GetCurrentPage()->GetTemplateID(), unsigned(CValpageDecimal::IDD));
    auto* box = Control<QCheckBox>(IDC_CHECK_GREATER_THAN);
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
    auto* edit = Control<QLineEdit>(IDC_EDIT_GREATER_THAN);
    EXPECT_EQ(edit->selectedText(), "0");

    // Asks the container at each call instead of keeping a pointer, so the checks also hold if
    // typing replaces the rule object. Null means the element has no such rule.
    const auto greater = [rate] {
        return static_cast<CValidationGreaterThan*>(
            rate->GetValidationContainer()->GetValidation(eValidationGreaterThan));
    };
    // "shown" is the number as it appears in the tree and in the message. In the last two cases
    // the full text is no German number, so the value is that of the last prefix that was: "1"
    // before ".5" and "2" before " kg". "2 kg" has to stay last, as the refusals below start from
    // it.
    const struct
    {
        const char* typed;
        double value;
        const char* shown;
    } cases[] = {{"1,5", 1.5, "1,5"},       {"1.000", 1000, "1.000"},
                 {"-0,25", -0.25, "-0,25"}, {"-0,2505", -0.2505, "-0,2505"},
                 {"1.5", 1, "1"},           {"2 kg", 2, "2"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        edit->selectAll();
        // Keys arrive one by one, so the rule is updated along the way: "1.000" starts as 1 and
        // becomes 1000 only with its last zero.
        QTest::keyClicks(edit, QString::fromLatin1(c.typed));
        ASSERT_NE(greater(), nullptr);
        EXPECT_DOUBLE_EQ(greater()->GetCompareValue(), c.value);
        EXPECT_EQ(greater()->GetErrorString(),
                  QString("The value of rate should be greater than ") + QString::fromLatin1(c.shown));
        EXPECT_TRUE(TreeLines().contains("    greater than " + QString::fromLatin1(c.shown)))
            << TreeLines().join('|').toStdString();
    }

    // Leaving the tab with "2 kg" is refused with the form's example.
    QTabWidget* tabs = m_page->GetCurrentPage()->findChild<QTabWidget*>();
    ASSERT_NE(tabs, nullptr);
    BvnTestPrompts().QueueButton(IDOK);
    tabs->setCurrentIndex(1);
    EXPECT_EQ(tabs->currentIndex(), 0);
    EXPECT_EQ(BvnTestPrompts().Last().messageBox.text,
              "Enter a number for the range as this form writes numbers (for example 1.234,5).");
    // After the refusal the whole text is selected again, ready to be typed over.
    EXPECT_EQ(edit->selectedText(), "2 kg");
    // So are another item of the tree and the next step.
    BvnTestPrompts().QueueButton(IDOK);
    // The click is answered by the message alone: item and page stay those of "rate".
    Click(Item("contact"));
    EXPECT_EQ(Selected(), "rate");
    EXPECT_EQ(m_page->GetCurrentPage()->GetTemplateID(), unsigned(CValpageDecimal::IDD));
    BvnTestPrompts().QueueButton(IDOK);
    QTest::mouseClick(m_wizard.Host().GetButton(CWizsheetUIInterface::ButtonNext), Qt::LeftButton);
    EXPECT_EQ(m_wizard.GetCurrentIndex(), kRulesStep);
    EXPECT_EQ(BvnTestPrompts().Last().messageBox.text,
              "Enter a number for the range as this form writes numbers (for example 1.234,5).");
    edit->selectAll();
    QTest::keyClicks(edit, "1,5");
    tabs->setCurrentIndex(1);
    EXPECT_EQ(tabs->currentIndex(), 1);
    EXPECT_DOUBLE_EQ(greater()->GetCompareValue(), 1.5);

    // Shown again as the form writes it.
    Click(Item("contact"));
    Click(Item("rate"));
    tabs->setCurrentIndex(0);
    EXPECT_EQ(Control<QLineEdit>(IDC_EDIT_GREATER_THAN)->text(), "1,5");
    BvnSaveWidgetPicture(&m_wizard.Host(), "checkrules", "validations-german-range");
}

// An American owner types "1,5" as the range of one number field and then
// asks for another item of the tree, by a click or by the arrow key: the
// move is refused with a message, and the tree highlights the field whose
// boxes are still shown, never the item asked for.
TEST_F(AddValidationsPage, ARefusedRangeKeepsTheHighlightOnTheItemWhoseBoxesAreShown)
{
    Add(eDecimalField, "rate");
    CFormElement* total = Add(eDecimalField, "total");
    Rule(total, eValidationReqdField, "Enter the total");
    ASSERT_TRUE(Enter());
    const QString totalRule = total->GetValidationContainer()->GetAt(0)->GetValidationName();
    // Ways to leave the item, by mouse to an element, by mouse to a rule and by keyboard; each
    // must be refused alike, and each starts from the state the one before left.
    const struct
    {
        const char* gesture;
        std::function<void()> move;
    } cases[] = {
        {"click on the next element", [&] { Click(Item("total")); }},
        {"click on the next rule", [&] { Click(Item(totalRule)); }},
        {"arrow down", [&] { QTest::keyClick(m_tree, Qt::Key_Down); }},
    };
    Click(Item("rate"));
    ASSERT_EQ(m_page->GetCurrentPage()->GetTemplateID(), unsigned(CValpageDecimal::IDD));
    auto* box = Control<QCheckBox>(IDC_CHECK_GREATER_THAN);
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
    auto* edit = Control<QLineEdit>(IDC_EDIT_GREATER_THAN);
    edit->selectAll();
    // Without a German locale the comma isn't the decimal sign, so "1,5" can't be read as a number
    // here; the message gives 1,234.5 as its example.
    QTest::keyClicks(edit, "1,5");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.gesture);
        m_tree->setFocus();
        BvnTestPrompts().QueueButton(IDOK);
        c.move();
        // An empty queue shows that the message really came up and took the answer; a move let
        // through in silence would leave it waiting.
        EXPECT_EQ(BvnTestPrompts().PendingAnswers(), 0);
        EXPECT_EQ(BvnTestPrompts().Last().messageBox.text,
                  "Enter a number for the range as this form writes numbers (for example 1,234.5).");
        EXPECT_EQ(Selected(), "rate");
        QStringList highlighted;
        // Collects the highlighted items apart from the current one checked above, since a refusal
        // could put one back and miss the other.
        for (QTreeWidgetItem* item : m_tree->selectedItems())
            highlighted << item->text(0);
        EXPECT_EQ(highlighted, QStringList{"rate"});
        EXPECT_EQ(m_page->GetCurrentPage()->GetTemplateID(), unsigned(CValpageDecimal::IDD));
        EXPECT_EQ(Control<QLineEdit>(IDC_EDIT_GREATER_THAN)->text(), "1,5");
    }
    BvnSaveWidgetPicture(&m_wizard.Host(), "checkrules", "validations-refused-range-highlight");

    // Put right, the next click moves.
    edit->selectAll();
    QTest::keyClicks(edit, "1.5");
    Click(Item("total"));
    EXPECT_EQ(Selected(), "total");
    EXPECT_EQ(m_tree->selectedItems(), QList<QTreeWidgetItem*>{Item("total")});
}

TEST_F(AddValidationsPage, TheConditionCommandTicksTheBoxAndOpensTheConditionDialog)
{
    Add(eTextBox, "age");
    CFormElement* name = Add(eTextBox, "name");
    CValidation* required = Rule(name, eValidationReqdField, "Enter your name");
    ASSERT_TRUE(Enter());
    // Number of prompts so far, which is also the index the next one will get: the context menu's
    // record.
    const qsizetype menu = BvnTestPrompts().Records().size();
    ContextMenu(Item(required->GetValidationName()), CRulesPage::ID_CONDITIONAL_VALIDATION,
                [] { BvnQueueConditionAnswer("age", "5"); });
    EXPECT_EQ(BvnTestPrompts().Records()[menu].kind, EPromptKind::PopupMenu);
    EXPECT_EQ(BvnTestPrompts().Records()[menu].menuItems.size(), 2);
    EXPECT_EQ(BvnTestPrompts().Records()[menu].menuItems.value(1).text, "Conditional Validation...");
    EXPECT_EQ(required->IsConditionalValidation(), 1);
    // The rule started without a condition, so the tick comes from the command and not from the
    // test's set-up.
    EXPECT_TRUE(Control<QCheckBox>(IDC_CHECK_CONDITIONAL)->isChecked());
    const QString label =
        required->GetValidationName() + " [when: " + required->GetValidationCondition()->ToString() + "]";
    EXPECT_EQ(Selected(), label);
}

TEST_F(AddValidationsPage, RemovingRulesAsksFirst)
{
    CFormElement* name = Add(eTextBox, "name");
    CValidation* required = Rule(name, eValidationReqdField, "Enter your name");
    Rule(name, eValidationMinLen, "Too short");
    Rule(name, eValidationMaxLen, "Too long");
    ASSERT_TRUE(Enter());
    // Copied before the removal, because the question's text is compared after the rule has gone.
    const QString requiredName = required->GetValidationName();

    ContextMenu(Item("name"), CRulesPage::ID_REMOVE_ALL_VALIDATIONS,
                [] { BvnTestPrompts().QueueButton(IDNO); });
    EXPECT_EQ(BvnTestPrompts().Last().messageBox.text,
              "Do you want to remove all the validations of the 'name' form element?");
    EXPECT_EQ(name->GetValidationContainer()->GetCount(), 3);

    ContextMenu(Item(requiredName), CRulesPage::ID_REMOVE_VALIDATION,
                [] { BvnTestPrompts().QueueButton(IDYES); });
    EXPECT_EQ(BvnTestPrompts().Last().messageBox.text,
              "Do you want to remove the '" + requiredName + "' validation of the 'name' element?");
    ASSERT_EQ(name->GetValidationContainer()->GetCount(), 2);
    // With the rule's item gone, the selection moves up to its element and the element's page is
    // shown.
    EXPECT_EQ(Selected(), "name");
    EXPECT_EQ(m_page->GetCurrentPage()->GetTemplateID(), unsigned(CValPageTextbox::IDD));
    EXPECT_EQ(TreeLines(),
              (QStringList{"contact", "  name",
                           "    " + name->GetValidationContainer()->GetAt(0)->GetValidationName(),
                           "    " + name->GetValidationContainer()->GetAt(1)->GetValidationName()}));

    ContextMenu(Item("name"), CRulesPage::ID_REMOVE_ALL_VALIDATIONS,
                [] { BvnTestPrompts().QueueButton(IDYES); });
    EXPECT_EQ(name->GetValidationContainer()->GetCount(), 0);
    EXPECT_EQ(TreeLines(), (QStringList{"contact", "  name"}));

    // The last two records are the menu and the question it led to, so the menu is the one before
    // the last.
    const qsizetype menu = BvnTestPrompts().Records().size() - 2;
    EXPECT_EQ(BvnTestPrompts().Records()[menu].menuItems.value(0).text, "Remove All Validations");

    // The root has no menu.
    const qsizetype prompts = BvnTestPrompts().Records().size();
    // Sends the event by hand instead of through ContextMenu(), which would queue a command that
    // no menu takes.
    const QPoint root = m_tree->visualItemRect(Item("contact")).center();
    QContextMenuEvent event(QContextMenuEvent::Mouse, root, m_tree->viewport()->mapToGlobal(root));
    QApplication::sendEvent(m_tree->viewport(), &event);
    EXPECT_EQ(BvnTestPrompts().Records().size(), prompts);
}

TEST_F(AddValidationsPage, CtrlFFindsAnElementWithAnItem)
{
    Add(eTextBox, "name");
    Add(eHidden, "source");
    Add(eTextBox, "email");
    ASSERT_TRUE(Enter());
    auto choose = [](const QString& element) {
        // The answer runs later, when the dialog opens, so it holds its own copy of the name;
        // choose() has returned by then.
        BvnTestPrompts().QueueDialog([element](QDialog* dialog) {
            QTest::keyClicks(dialog->findChild<QLineEdit*>(), element);
            QTest::mouseClick(dialog->findChild<QPushButton*>(QString::number(IDOK)), Qt::LeftButton);
            // If OK didn't close the dialog it is rejected, so that the test doesn't hang in it.
            if (dialog->isVisible())
                dialog->reject();
        });
    };
    choose("source");
    QTest::keyClick(m_tree, Qt::Key_F, Qt::ControlModifier);
    EXPECT_EQ(BvnTestPrompts().Last().dialogName, "2646");
    // "source" is hidden and has no item, so the search leaves the selection on "name", the first
    // element.
    EXPECT_EQ(Selected(), "name");
    choose("email");
    QTest::mouseClick(Control(CRulesPage::IDC_BUTTON_FIND), Qt::LeftButton);
    EXPECT_EQ(Selected(), "email");
    EXPECT_EQ(m_page->GetCurrentPage()->GetTemplateID(), unsigned(CValPageTextbox::IDD));
    QTest::mouseClick(Control(CRulesPage::IDC_BUTTON_OPTIONS), Qt::LeftButton);
    EXPECT_EQ(Selected(), "contact");
}
} // namespace
