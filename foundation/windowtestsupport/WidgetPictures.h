#pragma once

#include <QString>

class QImage;
class QWidget;

// Writes what a user sees of widget (QWidget::grab) as a PNG under the build
// folder's pictures/<library>/, named after the running test
// ("Suite.Test.png", or "Suite.Test-<suffix>.png"). Returns the file's path;
// empty when the picture could not be written.
QString BvnSaveWidgetPicture(QWidget* widget, const QString& library, const QString& suffix = QString());

// The same for a picture drawn off screen.
QString BvnSaveImagePicture(const QImage& image, const QString& library, const QString& suffix = QString());
