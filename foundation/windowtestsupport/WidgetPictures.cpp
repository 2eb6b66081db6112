#include "WidgetPictures.h"

#include <QDir>
#include <QPixmap>
#include <QWidget>
#include <gtest/gtest.h>

QString BvnSaveWidgetPicture(QWidget* widget, const QString& library, const QString& suffix)
{
    if (!widget)
        return QString();
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    QString name = test ? QString::fromUtf8(test->test_suite_name()) + "." + QString::fromUtf8(test->name())
                        : QStringLiteral("picture");
    name.replace('/', '_');
    if (!suffix.isEmpty())
        name += "-" + suffix;
    const QString folder = QStringLiteral(BVN_PICTURES_DIR) + "/" + library;
    QDir().mkpath(folder);
    const QString path = folder + "/" + name + ".png";
    return widget->grab().save(path, "PNG") ? path : QString();
}
