/*
 * Checks the image element: its fixed facts, the HTML it writes in positioned and table layout,
 * its stored form, and its copy and compare. The fixture writes a real picture file and prepares
 * one element as the common starting point. The archive tests save that element, in some cases
 * with the stored lines edited or with embedding switched on, and load the result into a new
 * element.
 */
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

#include "BVNConfigSettings.h"
#include "BetterTextArchiver.h"
#include "ImageElement.h"
#include "ModelTestUtils.h"
#include "PageElementWriter.h"
#include "TestArchive.h"
#include "qtprinters.h"

namespace {

using ModelTest::RemoveObject;

// Folder, picture and element are made anew for each test. The folder is a member so that the
// picture lasts as long as the test; QTemporaryDir removes it afterwards.
class ImageElementTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp() makes googletest skip the test body, so no test runs without
        // its folder or document type.
        ASSERT_TRUE(m_dir.isValid());
        // The document type is set through a static call and is not tied to the fixture, so it is
        // set again each time to keep an earlier choice out of this test.
        ASSERT_TRUE(CBVNConfigSettings::SaveDocType(DOCTYPE_HTML41_TRANSITIONAL));
        // The picture is far larger than the element shows it.
        m_picture = ModelTest::WritePicture(m_dir, "logo.png", 300, 200);
        m_image.SetName("logo");
        m_image.SetImageFile(m_picture);
        m_image.SetAltText("Our \"logo\"");
        // The order is left, top, right, bottom: 130 - 10 gives the width 120 and 160 - 120 the
        // height 40 that the layout tests expect.
        m_image.SetElementRect(10, 120, 130, 160);
    }

    QTemporaryDir m_dir;
    QString m_picture;
    CImageElement m_image;
};

TEST_F(ImageElementTest, KindFacts)
{
    EXPECT_EQ(m_image.GetElementType(), eImage);
    EXPECT_EQ(m_image.GetElementNamePrefix(), "Image");
    EXPECT_EQ(CImageElement::GetObjectName(), "CImageElement");
    EXPECT_EQ(m_image.IsCloneable(), 1);
    EXPECT_EQ(m_image.IsField(), 0);
    // An image has no caption: the setter can be called, but the getter stays empty and the name
    // is untouched.
    m_image.SetCaption("ignored");
    EXPECT_EQ(m_image.GetCaption(), "");
    EXPECT_EQ(m_image.GetName(), "logo");
}

// The positioned container takes the section offset off its top; the picture
// is shown at the element's size, whatever its own size.
TEST_F(ImageElementTest, PositionedLayoutWritesThePictureAtTheElementSize)
{
    m_image.GetElementRectPtr()->SetZorder(3);
    CPageElementWriter writer("order");
    // The offset of 100 turns the element's top of 120 into 20px; left stays at 10px.
    writer.SetSectionOffset(100);
    m_image.GenerateDivBasedCode(&writer);
    EXPECT_TRUE(writer.GetErrors().isEmpty()) << writer.GetErrors().join('|').toStdString();
    EXPECT_EQ(writer.GetHtml(),
              "<div id='logo_container' "
              "style='position:absolute;left:10px;top:20px;width:120px;height:40px;z-index:3'>\r\n"
              "   <img class='bvn_image_in_form' src='images/logo.png' width='120' height='40' alt='Our "
              "&quot;logo&quot;'>\r\n"
              "</div>\r\n");
}

TEST_F(ImageElementTest, TableLayoutWritesOnlyThePicture)
{
    m_image.SetAltText(QString());
    CPageElementWriter writer("order");
    m_image.GenerateCode(&writer);
    // No row or cell of its own, and an empty "alt" all the same.
    EXPECT_EQ(writer.GetHtml(),
              "<img class='bvn_image_in_form' src='images/logo.png' width='120' height='40' alt=''>\r\n");
}

TEST_F(ImageElementTest, SavesAndLoadsEveryMember)
{
    m_image.SetPageID(7);
    m_image.GetElementRectPtr()->SetZorder(2);
    CTestArchive file;
    file.Save(&m_image);
    const QStringList body = file.BodyLines();
    // The skeleton leaves out the values and so pins the order and nesting of the members. The
    // page sits in an object of its own after the rectangle.
    EXPECT_EQ(ModelTest::Skeleton(body),
              QStringList({"CImageElement.2{", "name", "imagefile", "alttext", "CElementRect.1{", "left",
                           "top", "right", "bottom", "zorder", "}", "FormElement.1{", "PageID", "}", "}"}));

    CImageElement loaded;
    file.Load(&loaded);
    EXPECT_TRUE(loaded.Compare(&m_image));
    EXPECT_EQ(loaded.GetImageFile(), m_picture);
    EXPECT_EQ(loaded.GetAltText(), "Our \"logo\"");
    // The page needs its own check because Compare() does not look at it: in VersionOneHasNoPage
    // two elements with pages 0 and 7 compare equal.
    EXPECT_EQ(loaded.GetPageID(), 7u);
}

// With embedding on the picture itself is stored, and recreated where the
// original is gone.
TEST_F(ImageElementTest, PictureTravelsInsideTheDocument)
{
    QFile original(m_picture);
    ASSERT_TRUE(original.open(QIODevice::ReadOnly));
    // The bytes must be read before the picture is removed below, and the file is closed first
    // because an open file cannot be removed on every platform.
    const QByteArray bytes = original.readAll();
    original.close();
    QTemporaryDir recreated;
    ASSERT_TRUE(recreated.isValid());

    CTestArchive file;
    file.Write([&](CAbstractArchiver* ar) {
        // Embedding is switched on through CBetterTextArchiver, hence the cast. It has to be on
        // before Save() reaches the picture.
        dynamic_cast<CBetterTextArchiver*>(ar)->SetIntegrateExternalFiles(1, recreated.path());
        m_image.Save(ar);
    });
    // With the original gone, the loaded picture can come from nowhere but the archive.
    ASSERT_TRUE(QFile::remove(m_picture));

    CImageElement loaded;
    file.Read([&](CAbstractArchiver* ar) {
        dynamic_cast<CBetterTextArchiver*>(ar)->SetIntegrateExternalFiles(1, recreated.path());
        loaded.Load(ar);
    });
    // An unchanged path would point at the removed file; the byte comparison then shows that the
    // recreated file holds the same picture.
    ASSERT_NE(loaded.GetImageFile(), m_picture);
    QFile copy(loaded.GetImageFile());
    ASSERT_TRUE(copy.open(QIODevice::ReadOnly)) << loaded.GetImageFile().toStdString();
    EXPECT_EQ(copy.readAll(), bytes);
    // The image path now differs, so Compare() on the whole element would fail; text and rectangle
    // are checked on their own.
    EXPECT_EQ(loaded.GetAltText(), m_image.GetAltText());
    EXPECT_TRUE(loaded.GetElementRect().Compare(m_image.GetElementRect()));
}

// Version 1 had no element base object; what follows the image in the file
// still loads.
TEST_F(ImageElementTest, VersionOneHasNoPage)
{
    m_image.SetPageID(7);
    CImageElement next;
    next.SetName("after");
    next.SetPageID(9);
    CTestArchive file;
    file.Write([&](CAbstractArchiver* ar) {
        m_image.Save(ar);
        next.Save(ar);
    });
    QStringList body = file.BodyLines();
    // Both edits touch the first image alone. The second keeps version 2 and its base object,
    // which is why its page 9 still loads.
    SetObjectVersion(body, "CImageElement", 1);
    ASSERT_GE(RemoveObject(body, "FormElement"), 0);
    ASSERT_TRUE(file.SetBodyLines(body));

    CImageElement loaded, loadedNext;
    ASSERT_EQ(file.ReadError([&](CAbstractArchiver* ar) {
        loaded.Load(ar);
        loadedNext.Load(ar);
    }),
              0);
    EXPECT_TRUE(loaded.Compare(&m_image));
    // The page stays at a new element's 0, not the 7 set on the saved one.
    EXPECT_EQ(loaded.GetPageID(), 0u);
    EXPECT_EQ(loadedNext.GetName(), "after");
    EXPECT_EQ(loadedNext.GetPageID(), 9u);
}

TEST_F(ImageElementTest, CopyToAndCompareCoverEveryMember)
{
    m_image.GetElementRectPtr()->SetZorder(4);
    CImageElement copy;
    // Shows first that a new element differs, so the match below is the work of CopyTo().
    EXPECT_FALSE(copy.Compare(&m_image));
    EXPECT_EQ(m_image.CopyTo(&copy), 1);
    EXPECT_TRUE(copy.Compare(&m_image));

    // Small changes, one per entry: the case of one letter, one unit on the right edge (130 to
    // 131), z-order 4 to 5. A member that Compare() ignored would make its entry fail.
    const std::function<void(CImageElement&)> changes[] = {
        [](CImageElement& i) { i.SetName("Logo"); },
        [](CImageElement& i) { i.SetImageFile(i.GetImageFile() + "x"); },
        [](CImageElement& i) { i.SetAltText("Our logo"); },
        [](CImageElement& i) { i.SetElementRect(10, 120, 131, 160); },
        [](CImageElement& i) { i.GetElementRectPtr()->SetZorder(5); },
    };
    for (const auto& change : changes) {
        CImageElement other;
        // Each round starts from a fresh copy. If changes piled up, an earlier difference would
        // hide a member that is not compared.
        m_image.CopyTo(&other);
        change(other);
        EXPECT_FALSE(other.Compare(&m_image));
    }
    // An element of another class is refused although it is given the same "logo": CopyTo()
    // returns 0 and Compare() false.
    CNamedTestElement stranger("logo");
    EXPECT_EQ(m_image.CopyTo(&stranger), 0);
    EXPECT_FALSE(m_image.Compare(&stranger));
}

} // namespace
