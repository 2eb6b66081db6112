// A saved form document on the canvas from end to end: opened from its file,
// edited with the mouse and the keys, undone and redone, saved and opened
// again into a fresh canvas, and generated into the web page whose style
// sheet places the edited boxes.
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "BetterTextArchiver.h"
#include "Buttons.h"
#include "CanvasDeskTestSupport.h"
#include "CodeGenFacade.h"
#include "CodegenOutput.h"
#include "EnhArchiver.h"
#include "GenerationFixtures.h"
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

// Every object of every page by name, with its rectangle.
QMap<QString, CRect> ObjectsOnPages(CCanvasDesk& desk)
{
    QMap<QString, CRect> objects;
    for (int p = 0; p < desk.GetPageCount(); ++p) {
        desk.ShowPage(p, true);
        for (int i = 0; i < desk.GetObjectCount(); ++i) {
            CDiagramEntity* object = desk.GetObjectAt(i);
            objects.insert(
                QStringLiteral("%1 %2").arg(p).arg(static_cast<CVisualFormObject*>(object)->GetName()),
                object->GetRect());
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
    desk.OnMovingOutFromEditor();
    const QString saved = m_dir.filePath("edited.zqt");
    SaveDocument(document, saved);
    host.reset();
    CFormData reopened;
    ASSERT_TRUE(OpenDocument(reopened, saved));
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
