#include "WidgetPictures.h"

#include <QDir>
#include <QSet>
#include <QImage>
#include <QPixmap>
#include <QWidget>
#include <gtest/gtest.h>

namespace {
// pictures/<library>/<Suite.Test>[-suffix].png, its folder made. A name that
// this program wrote before gets "-2", "-3" and so on, so a test that shows
// several windows, or one window in several states, never overwrites the
// picture of an earlier one.
QString PicturePath(const QString& library, const QString& suffix)
{
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    QString name = test ? QString::fromUtf8(test->test_suite_name()) + "." + QString::fromUtf8(test->name())
                        : QStringLiteral("picture");
    name.replace('/', '_');
    if (!suffix.isEmpty())
        name += "-" + suffix;
    const QString folder = QStringLiteral(BVN_PICTURES_DIR) + "/" + library;
    QDir().mkpath(folder);
    static QSet<QString> written;
    QString path = folder + "/" + name + ".png";
    for (int n = 2; written.contains(path); ++n)
        path = folder + "/" + name + "-" + QString::number(n) + ".png";
    written.insert(path);
    return path;
}
} // namespace

QString BvnSaveWidgetPicture(QWidget* widget, const QString& library, const QString& suffix)
{
    if (!widget)
        return QString();
    const QString path = PicturePath(library, suffix);
    return widget->grab().save(path, "PNG") ? path : QString();
}

QString BvnSaveImagePicture(const QImage& image, const QString& library, const QString& suffix)
{
    if (image.isNull())
        return QString();
    const QString path = PicturePath(library, suffix);
    return image.save(path, "PNG") ? path : QString();
}
