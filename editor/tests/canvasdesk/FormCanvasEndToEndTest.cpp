// A saved form document on the canvas from end to end: opened from its file,
// edited with the mouse and the keys, undone and redone, saved and opened
// again into a fresh canvas, and generated into the web page whose style
// sheet places the edited boxes.
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

#include "BetterTextArchiver.h"
#include "Buttons.h"
#include "CanvasDeskTestSupport.h"
#include "Captcha.h"
#include "CodeGenFacade.h"
#include "CodegenOutput.h"
#include "DiagramHelpers.h"
#include "EnhArchiver.h"
#include "GenerationFixtures.h"
#include "GroupItemObjects.h"
#include "GroupItems.h"
#include "InstallSettings.h"
#include "VisualElementFactory.h"
#include "WinFile.h"
#include "testsettings.h"

namespace {
const QString kSavedForm = QStringLiteral(BVN_EDITOR_TESTDATA "/two-pages.zqt");

bool OpenDocument(CFormData& document, const QString& path)
{
    CWinFile file;
    CBetterTextArchiver archiver(&file, QString());
    CEnhArchiver ar(&archiver);
    ar.OpenFile(path);
    QString sign, version, program;
    ar.ReadHeader(sign, version, program);
    QString error;
    const int loaded = document.LoadDocument(&archiver, 0, &error);
    archiver.Close();
    EXPECT_TRUE(error.isEmpty()) << error.toStdString();
    return loaded == 1;
}

void SaveDocument(CFormData& document, const QString& path)
{
    CWinFile file;
    CBetterTextArchiver archiver(&file, QString());
    CEnhArchiver ar(&archiver);
    ar.CreateFileW(path);
    ar.WriteHeader(QStringLiteral("quillworks"), QStringLiteral("1.31"), QStringLiteral("Brevanto Forms"));
    document.Save(&archiver, 0);
    archiver.Close();
}

// Every object of every page by name (a group item with its caption, a
// section by its kind), with its rectangle.
QMap<QString, CRect> ObjectsOnPages(CCanvasDesk& desk)
{
    QMap<QString, CRect> objects;
    for (int p = 0; p < desk.GetPageCount(); ++p) {
        desk.ShowPage(p, true);
        for (int i = 0; i < desk.GetObjectCount(); ++i) {
            auto* object = static_cast<CVisualFormObject*>(desk.GetObjectAt(i));
            QString name = object->IsSection() ? QStringLiteral("section") : object->GetName();
            if (auto* item = dynamic_cast<CVisualGroupElement*>(object))
                name += QLatin1Char(' ') + item->GetLabel();
            objects.insert(QStringLiteral("%1 %2").arg(p).arg(name), object->GetRect());
        }
    }
    desk.ShowPage(0, true);
    return objects;
}

QString ReadText(const QString& path)
{
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    return QString::fromUtf8(file.readAll());
}

// The lines around the first line where two texts differ; empty when they
// are the same.
QString FirstDifference(const QString& written, const QString& expected)
{
    const QStringList lines = written.split(QLatin1Char('\n'));
    const QStringList wanted = expected.split(QLatin1Char('\n'));
    for (qsizetype i = 0; i < qMax(lines.size(), wanted.size()); ++i)
        if (lines.value(i) != wanted.value(i))
            return QStringLiteral("line %1: \"%2\" for \"%3\" after:\n%4")
                .arg(i + 1)
                .arg(lines.value(i).trimmed(), wanted.value(i).trimmed(),
                     wanted.mid(qMax<qsizetype>(0, i - 12), qMin<qsizetype>(i, 12)).join(QLatin1Char('\n')));
    return QString();
}

// The style sheet's rules of the form, generated into folder.
QString GenerateStyleSheet(CFormData& document, const QString& folder)
{
    CServerInstallSettings install;
    CCodeGenOptions* options = install.GetCodegenOptions();
    options->SetOutputFolder(folder);
    options->SetScriptStyle(2);
    options->InitForm(&document, 0);
    CCodegenOutput output;
    CCodeGenFacade facade(&document);
    EXPECT_TRUE(facade.GenerateCode(&install, &output)) << output.GetErrors().toStdString();
    return ReadText(folder + QStringLiteral("/style/signup.css"));
}

// A pixel value of one declaration in the rule of a selector; -1 when absent.
int CssPixels(const QString& css, const QString& selector, const QString& property)
{
    const QRegularExpression rule(QRegularExpression::escape(selector) + QStringLiteral("\\s*\\{([^}]*)\\}"));
    const QRegularExpressionMatch match = rule.match(css);
    if (!match.hasMatch())
        return -1;
    const QRegularExpression declaration(QStringLiteral("(?:^|[;\\s])") + property +
                                         QStringLiteral("\\s*:\\s*(-?\\d+)px"));
    const QRegularExpressionMatch value = declaration.match(match.captured(1));
    return value.hasMatch() ? value.captured(1).toInt() : -1;
}

class FormCanvasEndToEnd : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        const auto settings = genfixtures::RuntimeSettings();
        ASSERT_FALSE(settings.isEmpty()) << BVN_APP_SETTINGS_FILE;
        for (const auto& [name, value] : settings)
            BvnSetAppSettingValue(name, value);
    }
    void TearDown() override { BvnResetSettings(); }

    // Leaves the editor, saves the document as name in the test folder,
    // closes the host and opens the file again into reopened.
    bool SaveAndReopen(std::unique_ptr<CDeskHost>& host, CFormData& document, const QString& name,
                       CFormData& reopened)
    {
        host->Desk().OnMovingOutFromEditor();
        const QString saved = m_dir.filePath(name);
        SaveDocument(document, saved);
        host.reset();
        return OpenDocument(reopened, saved);
    }

    QTemporaryDir m_dir;
};
} // namespace

TEST_F(FormCanvasEndToEnd, EditsSurviveUndoRedoSavingAndReachTheGeneratedPage)
{
    // 1. The saved form on the canvas.
    CFormData document;
    ASSERT_TRUE(OpenDocument(document, kSavedForm));
    const QString original = GenerateStyleSheet(document, m_dir.filePath("before"));
    auto host = std::make_unique<CDeskHost>(document);
    CCanvasDesk& desk = host->Desk();
    ASSERT_EQ(desk.GetPageCount(), 2);
    const QMap<QString, CRect> loaded = ObjectsOnPages(desk);
    EXPECT_EQ(loaded.keys(), QStringList({"0 email", "0 label_name", "0 name", "1 Submit", "1 subject"}));
    const int elementCount = document.GetElementContainer()->GetElementCount();
    CFormElement* submit = document.GetElementContainer()->GetElementByName("Submit");
    ASSERT_NE(submit, nullptr);
    const CRect submitRect = submit->GetElementRect().GetRect();

    // 2. One box dragged, one widened with its right handle, one added as
    // the palette adds it.
    DragFromTo(desk, QPoint(200, 30), QPoint(230, 130)); // name: 150, 20 -> 180, 120
    ClickAt(desk, QPoint(200, 70));
    DragFromTo(desk, QPoint(354, 71), QPoint(420, 71)); // email: right 350 -> 420
    CVisualElementFactory factory(&document, nullptr, &desk);
    CVisualFormElement* added = factory.CreateBasicElement(eTextBox);
    desk.AddNewObjectCentred(added);
    const QString addedName = added->GetName();
    const CRect addedRect = added->GetRect();
    SaveDeskPicture(desk, "edited");
    const QMap<QString, CRect> edited = ObjectsOnPages(desk);
    EXPECT_EQ(edited.value("0 name"), CRect(180, 120, 380, 142));
    EXPECT_EQ(edited.value("0 email"), CRect(150, 60, 420, 82));
    EXPECT_EQ(edited.value("0 " + addedName), addedRect);
    EXPECT_EQ(document.GetElementContainer()->GetElementCount(), elementCount + 1);

    // 3. All three undone, then redone.
    for (int i = 0; i < 3; ++i)
        Key(desk, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(ObjectsOnPages(desk), loaded);
    EXPECT_EQ(document.GetElementContainer()->GetElementCount(), elementCount);
    for (int i = 0; i < 3; ++i)
        Key(desk, Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(ObjectsOnPages(desk), edited);

    // 4. Left, saved, and opened again in a fresh document and canvas.
    CFormData reopened;
    ASSERT_TRUE(SaveAndReopen(host, document, "edited.zqt", reopened));
    CDeskHost again(reopened);
    EXPECT_EQ(ObjectsOnPages(again.Desk()), edited);
    CFormElement* submitAgain = reopened.GetElementContainer()->GetElementByName("Submit");
    ASSERT_NE(submitAgain, nullptr);
    EXPECT_EQ(submitAgain->GetElementRect().GetRect(), submitRect);
    EXPECT_EQ(reopened.GetPageContainer()->GetPageOfElement(submitAgain), 1);
    EXPECT_TRUE(submitAgain->Compare(submit));
    SaveDeskPicture(again.Desk(), "reopened");

    // 5. The generated pages hold the boxes, and the style sheet places the
    // moved and the added ones and widens the widened one.
    const QString css = GenerateStyleSheet(reopened, m_dir.filePath("after"));
    const QString first = ReadText(m_dir.filePath("after/templ/signup_form_page_0.txt"));
    for (const QString& name : {QStringLiteral("name"), QStringLiteral("email"), addedName})
        EXPECT_TRUE(first.contains(QStringLiteral("<input type='text' name='%1' id='%1'").arg(name)))
            << name.toStdString() << "\n"
            << first.toStdString();
    EXPECT_TRUE(ReadText(m_dir.filePath("after/templ/signup_form_page_1.txt")).contains("value='Send'"));
    EXPECT_EQ(CssPixels(css, "#signup #name_container", "left"), 180) << css.toStdString();
    EXPECT_EQ(CssPixels(css, "#signup #name_container", "top"), 120);
    EXPECT_EQ(CssPixels(css, "#signup #email_container", "left"), 150);
    const int widthBefore = CssPixels(original, "#signup #email", "width");
    ASSERT_GT(widthBefore, 0) << original.toStdString();
    EXPECT_EQ(CssPixels(css, "#signup #email", "width"), widthBefore + 70);
    EXPECT_EQ(CssPixels(css, "#signup #" + addedName + "_container", "left"), addedRect.left);
    EXPECT_EQ(CssPixels(css, "#signup #" + addedName + "_container", "top"), addedRect.top);
    EXPECT_EQ(CssPixels(css, "#signup #Submit_container", "left"), submitRect.left);
}

TEST_F(FormCanvasEndToEnd, AddedFieldsGroupItemsAndSectionsReachTheGeneratedPage)
{
    CFormData document;
    ASSERT_TRUE(OpenDocument(document, kSavedForm));
    auto host = std::make_unique<CDeskHost>(document);
    CCanvasDesk& desk = host->Desk();
    const QMap<QString, CRect> loaded = ObjectsOnPages(desk);
    // A taller first page, scrolled so that each addition lands below the
    // others.
    desk.SetCanvasSize(480, 1400);
    desk.SetupScrollbars();

    // 1. Three typed radio items, a text box with its label, a section below.
    desk.SetVScroll(330);
    desk.AddGroupItems(eRadioGroup, "contact", "By mail,mail\nBy phone,phone,selected\nNot at all,none");
    CFormElementFactory elements;
    CFormElement* phone = elements.CreateFormElement(eTextBox);
    phone->SetName("phone");
    phone->SetCaption("Phone number");
    desk.CreateVisualQSElement(phone);
    desk.SetVScroll(900);
    const CRect view = desk.GetVisibleRect();
    desk.AddSection();
    SaveDeskPicture(desk, "added");
    const QMap<QString, CRect> edited = ObjectsOnPages(desk);
    const CRect field = edited.value("0 phone");
    const CRect section = edited.value("0 section");
    EXPECT_EQ(section.top, view.top + (view.Height() - section.Height()) / 2);
    QString labelName;
    for (auto it = edited.begin(); it != edited.end(); ++it)
        if (it.value().right + 5 == field.left && it.value().top == field.top)
            labelName = it.key().mid(2);
    ASSERT_FALSE(labelName.isEmpty());
    const QStringList captions = {"By mail", "By phone", "Not at all"};
    for (int i = 0; i < captions.size(); ++i)
        EXPECT_EQ(edited.value("0 contact " + captions[i]),
                  DiagramHelpers::Offset(edited.value("0 contact By mail"), 0, 20 * i));

    // 2. The five steps undone, then redone.
    for (int i = 0; i < 5; ++i)
        desk.Undo();
    QMap<QString, CRect> undone = ObjectsOnPages(desk);
    EXPECT_EQ(undone, loaded);
    EXPECT_EQ(document.GetElementContainer()->GetElementByName("contact"), nullptr);
    for (int i = 0; i < 5; ++i)
        desk.Redo();
    EXPECT_EQ(ObjectsOnPages(desk), edited);

    // 3. Left, saved and opened again.
    CFormData reopened;
    ASSERT_TRUE(SaveAndReopen(host, document, "added.zqt", reopened));
    CDeskHost again(reopened);
    EXPECT_EQ(ObjectsOnPages(again.Desk()), edited);
    auto* contact = dynamic_cast<CGroupElement*>(reopened.GetElementContainer()->GetElementByName("contact"));
    ASSERT_NE(contact, nullptr);
    ASSERT_EQ(contact->GetItemCount(), 3);
    EXPECT_EQ(contact->GetGroupItemArray()->GetAt(1)->IsChecked(), 1);
    EXPECT_EQ(contact->GetGroupItemArray()->GetAt(2)->GetValue(), "none");

    // 4. The page shows the label, the box and the items where the canvas
    // had them, and the section from its top to its bottom.
    const QString css = GenerateStyleSheet(reopened, m_dir.filePath("added"));
    const QString page = ReadText(m_dir.filePath("added/templ/signup_form_page_0.txt"));
    EXPECT_TRUE(page.contains("Phone number")) << page.toStdString();
    EXPECT_TRUE(page.contains("<input type='text' name='phone' id='phone'")) << page.toStdString();
    for (const char* value : {"mail", "phone", "none"})
        EXPECT_TRUE(page.contains(QStringLiteral("value='%1'").arg(value))) << value;
    EXPECT_EQ(CssPixels(css, "#signup #phone_container", "left"), field.left) << css.toStdString();
    EXPECT_EQ(CssPixels(css, "#signup #phone_container", "top"), field.top);
    EXPECT_EQ(CssPixels(css, "#signup #" + labelName + "_container", "left"),
              edited.value("0 " + labelName).left);
    for (int i = 0; i < captions.size(); ++i) {
        const QString item = QStringLiteral("#signup #contact_%1_container").arg(i);
        EXPECT_EQ(CssPixels(css, item, "left"), edited.value("0 contact " + captions[i]).left) << i;
        EXPECT_EQ(CssPixels(css, item, "top"), edited.value("0 contact " + captions[i]).top) << i;
    }
    for (int edge : {section.top, section.bottom})
        EXPECT_TRUE(page.contains(QStringLiteral("<div id='formsection_0_%1'>").arg(edge))) << edge;
}

// Reading a form never changes it: a form with an element of every kind the
// canvas draws, groups, a field with its label and sections added before
// and after their fields, saved, is written back the same after it was
// opened in the editor, shown page by page and left, again and again.
TEST_F(FormCanvasEndToEnd, AFormOfEveryKindOpenedShownAndLeftIsWrittenAsItWasRead)
{
    CFormData document;
    ASSERT_TRUE(OpenDocument(document, kSavedForm));
    auto host = std::make_unique<CDeskHost>(document);
    CCanvasDesk& desk = host->Desk();
    desk.SetCanvasSize(900, 2400);
    desk.SetupScrollbars();
    CVisualElementFactory factory(&document, nullptr, &desk);
    const auto place = [&desk](CVisualFormElement* object, int scroll) {
        ASSERT_NE(object, nullptr);
        desk.SetVScroll(scroll);
        desk.AddNewObjectCentred(object);
    };
    // The first page: a section first, then every kind, then the groups, a
    // field with its label and the lists, and a section after them.
    desk.AddSection();
    int scroll = 200;
    for (int type = eTextBox; type <= eCustomFormWidget; ++type) {
        if (CVisualFormElement* object = factory.CreateBasicElement(type)) {
            place(object, scroll);
            scroll += 30;
        }
    }
    place(factory.CreateListbox(false), scroll += 30);
    place(factory.CreateComponent(CCaptcha::GetObjectName()), scroll += 30);
    desk.SetVScroll(scroll += 40);
    desk.AddGroupItems(eRadioGroup, "contact", "By mail,mail\nBy phone,phone,selected");
    desk.SetVScroll(scroll += 60);
    desk.AddGroupItems(eCheckboxGroup, "topics", "News,news\nOffers,offers");
    CFormElement* phone = CFormElementFactory().CreateFormElement(eTextBox);
    phone->SetName("phone");
    phone->SetCaption("Phone number");
    desk.SetVScroll(scroll += 60);
    desk.CreateVisualQSElement(phone);
    desk.SetVScroll(scroll += 60);
    desk.AddSection();
    // The second page: a field, then a section over it.
    desk.ShowPage(1, true);
    place(factory.CreateBasicElement(eTextBox), 0);
    desk.AddSection();
    desk.ShowPage(0, true);
    SaveDeskPicture(desk, "every-kind");

    CFormData reopened;
    ASSERT_TRUE(SaveAndReopen(host, document, "every-kind.zqt", reopened));
    const QString saved = ReadText(m_dir.filePath("every-kind.zqt"));
    ASSERT_TRUE(saved.contains("zorder:")) << saved.toStdString();
    // Opened, both pages shown, left and saved: three times over.
    CFormData* read = &reopened;
    std::unique_ptr<CFormData> kept;
    for (int round = 0; round < 3; ++round) {
        auto again = std::make_unique<CDeskHost>(*read);
        again->Desk().ShowPage(1, true);
        again->Desk().ShowPage(0, true);
        if (round == 0)
            SaveDeskPicture(again->Desk(), "every-kind-reopened");
        const QString name = QStringLiteral("round-%1.zqt").arg(round);
        auto next = std::make_unique<CFormData>();
        ASSERT_TRUE(SaveAndReopen(again, *read, name, *next));
        const QString difference = FirstDifference(ReadText(m_dir.filePath(name)), saved);
        EXPECT_TRUE(difference.isEmpty()) << round << " " << difference.toStdString();
        kept = std::move(next);
        read = kept.get();
    }
}
