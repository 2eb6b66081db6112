// The pictures of image buttons in generated output: drawn once from what
// the button is, and taken as they are by a later run while caption, style,
// size and fonts are unchanged.
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>

#include "BoxStyles.h"
#include "Buttons.h"
#include "CodeGenFacade.h"
#include "CodegenOutput.h"
#include "ColorFactoryScope.h"
#include "ColorObjects.h"
#include "FormData.h"
#include "GenerationFixtures.h"
#include "HTMLFont.h"
#include "ImageButtonPainter.h"
#include "InstallSettings.h"
#include "SettledFile.h"
#include "filetestutils.h"
#include "testsettings.h"

namespace {

// One inputs of a picture changed on a button of the same form.
using FChange = void (*)(CFormButton*);

class ButtonPictureReuse : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        BvnResetSettings();
        for (const auto& [name, value] : genfixtures::RuntimeSettings())
            BvnSetAppSettingValue(name, value);
        m_form = genfixtures::NewForm(QStringLiteral("pictures"), true, false);
        m_form->GetPageContainer()->GetCreatePage(0);
        m_button = static_cast<CFormButton*>(
            genfixtures::AddElement(m_form.get(), eResetButton, QStringLiteral("go"), 20, 20, 140, 46, 0));
        m_button->SetData(CFormButton::eImageButton, QStringLiteral("go"), QStringLiteral("Go on"),
                          QString());
        m_form->InitVisualStyleForAllElements();
        CCodeGenOptions* options = m_install.GetCodegenOptions();
        options->SetOutputFolder(m_dir.filePath(QStringLiteral("out")));
        options->SetScriptStyle(2);
        options->InitForm(m_form.get(), 0);
    }
    void TearDown() override { BvnResetSettings(); }

    // Generates the form; the output's files.
    QStringList Generate()
    {
        CCodegenOutput output;
        CCodeGenFacade facade(m_form.get());
        const bool generated_ = facade.GenerateCode(&m_install, &output);
        m_errors = output.GetErrors();
        if (m_expectClean) {
            EXPECT_TRUE(generated_) << m_errors.toStdString();
        }
        QStringList files;
        CGeneratedFileArray* generated = output.GetGeneratedFileArray();
        for (int i = 0; i < generated->GetSize(); ++i)
            files << QDir::cleanPath(generated->GetAt(i)->FilePath);
        return files;
    }
    QString Picture() const
    {
        return QDir::cleanPath(m_dir.filePath(QStringLiteral("out/images/pictures-go.png")));
    }
    // Dates the picture back, so that a rewrite shows in its time.
    void Age()
    {
        QFile file(Picture());
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(
            file.setFileTime(QDateTime(QDate(2001, 2, 3), QTime(4, 5)), QFileDevice::FileModificationTime));
    }
    bool Rewritten() const { return QFileInfo(Picture()).lastModified().date().year() != 2001; }

    CColorFactoryScope m_colors;
    QTemporaryDir m_dir;
    std::unique_ptr<CFormData> m_form;
    CFormButton* m_button = nullptr;
    CServerInstallSettings m_install;
    QString m_errors;          // of the last run
    bool m_expectClean = true; // whether a run must end without errors
};

} // namespace

TEST_F(ButtonPictureReuse, AnUnchangedButtonsPictureIsTakenAsItIsAndStillPublished)
{
    ASSERT_TRUE(Generate().contains(Picture()));
    const QImage first(Picture());
    ASSERT_FALSE(first.isNull());
    EXPECT_FALSE(QImageReader(Picture()).text(QLatin1String(kBvnPictureKeyText)).isEmpty());
    Age();

    const QStringList files = Generate();
    EXPECT_FALSE(Rewritten()) << "drawn again for the same button";
    EXPECT_TRUE(files.contains(Picture()))
        << "no longer among the run's files: " << files.join(' ').toStdString();
    EXPECT_EQ(QImage(Picture()), first);
    const QString page = QString::fromUtf8(ReadBytes(m_dir.filePath(QStringLiteral("out/pictures.html"))));
    EXPECT_TRUE(page.contains(QStringLiteral("images/pictures-go.png"))) << page.toStdString();
}

TEST_F(ButtonPictureReuse, APictureIsDrawnAgainWhenAnythingItIsDrawnFromChanged)
{
    const struct
    {
        const char* what;
        FChange change;
    } changes[] = {
        {"caption", [](CFormButton* b) { b->SetCaption(QStringLiteral("Send it")); }},
        {"width", [](CFormButton* b) { b->SetElementRect(20, 20, 160, 46); }},
        {"height", [](CFormButton* b) { b->SetElementRect(20, 20, 160, 56); }},
        {"border width",
         [](CFormButton* b) { b->GetImageButton()->SetBorder(b->GetImageButton()->GetBorder() + 2); }},
        {"border colour", [](CFormButton* b) { b->GetImageButton()->GetBorderColor()->SetColor(0x123456); }},
        {"corners",
         [](CFormButton* b) {
             b->GetImageButton()->SetCurvyCorners(!b->GetImageButton()->IsCurvyCorners());
         }},
        {"text colour",
         [](CFormButton* b) {
             b->GetImageButton()->GetTextStyle()->GetModifiableTextColor()->SetColor(0x00AA00);
         }},
        {"background",
         [](CFormButton* b) {
             b->GetImageButton()->GetTextStyle()->GetModifiableBgColor()->SetColor(0xEEDDCC);
         }},
        {"font size",
         [](CFormButton* b) {
             b->GetImageButton()->GetTextStyle()->GetFontRef()->SetFontSize(QStringLiteral("19"),
                                                                            QStringLiteral("px"));
         }},
        {"bold",
         [](CFormButton* b) {
             auto* f = b->GetImageButton()->GetTextStyle()->GetFontRef();
             f->SetBold(!f->IsBold());
         }},
        {"font face",
         [](CFormButton* b) {
             b->GetImageButton()->GetTextStyle()->GetFontRef()->SetFontFace(QStringLiteral("DejaVu Serif"));
         }},
    };
    Generate();
    for (const auto& c : changes) {
        SCOPED_TRACE(c.what);
        const QString key = QImageReader(Picture()).text(QLatin1String(kBvnPictureKeyText));
        const QImage before(Picture());
        Age();
        c.change(m_button);
        Generate();
        EXPECT_TRUE(Rewritten());
        EXPECT_NE(QImageReader(Picture()).text(QLatin1String(kBvnPictureKeyText)), key);
        EXPECT_NE(QImage(Picture()), before);
    }

    // A picture in the output that another hand changed (its key no longer
    // its own) is drawn again too.
    QImage tampered(Picture());
    tampered.setText(QLatin1String(kBvnPictureKeyText), QStringLiteral("0000"));
    ASSERT_TRUE(tampered.save(Picture(), "PNG"));
    Age();
    Generate();
    EXPECT_TRUE(Rewritten());
}

// Letters no font of this machine has come out as boxes in the picture: the
// run tells it, as it tells a picture it cannot draw.
TEST_F(ButtonPictureReuse, ACaptionWithLettersNoFontHasIsTold)
{
    const struct
    {
        QString caption;
        bool told;
    } cases[] = {
        {QStringLiteral("Go on"), false},
        {QStringLiteral("Caf\u00e9 \u00fcber"), false},
        {QStringLiteral("Go ") + QString::fromUcs4(U"\U0010FFFD\U0010FFFC"), true},
    };
    m_expectClean = false;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.caption.toStdString());
        m_button->SetCaption(c.caption);
        Generate();
        EXPECT_EQ(m_errors.contains(QStringLiteral("image button go has letters no font")), c.told)
            << m_errors.toStdString();
        EXPECT_TRUE(QFileInfo::exists(Picture()));
    }
}

// A run that took a picture as it is and a later change of its file in
// place (its length kept, as an editor that saves over it): the next run
// reads what the file holds now, finds it is not its key, and draws it
// again.
TEST_F(ButtonPictureReuse, APictureChangedInPlaceAfterARunTookItIsDrawnAgain)
{
    Generate();
    const QString key = QImageReader(Picture()).text(QLatin1String(kBvnPictureKeyText));
    const QByteArray drawn = ReadBytes(Picture());
    ASSERT_FALSE(key.isEmpty());
    Age();
    WaitUntilSettled(Picture());
    Generate();
    ASSERT_FALSE(Rewritten()) << "drawn again for the same button";

    // The last byte of the key's text chunk (its length, then its type,
    // then the data, which begins with the entry's name).
    QByteArray changed = drawn;
    const qsizetype name = changed.indexOf(QByteArray(kBvnPictureKeyText) + '\0');
    ASSERT_GE(name, 8);
    const uchar* length = reinterpret_cast<const uchar*>(changed.constData() + name - 8);
    const qsizetype last =
        name + ((qsizetype(length[0]) << 24) | (length[1] << 16) | (length[2] << 8) | length[3]) - 1;
    ASSERT_LT(last, changed.size());
    changed[last] = char(changed.at(last) ^ 0x01);
    {
        QFile file(Picture());
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_EQ(file.write(changed), changed.size());
    }
    Generate();
    EXPECT_EQ(QImageReader(Picture()).text(QLatin1String(kBvnPictureKeyText)), key);
    EXPECT_EQ(ReadBytes(Picture()), drawn);
}
