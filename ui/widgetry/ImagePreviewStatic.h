#pragma once

#include <QImage>
#include <QString>
#include <QWidget>

#include <memory>

// Shows one picture file, scaled down to fit and centred; a picture smaller
// than the control keeps its size. The background colour is 0xAARRGGBB: the
// default 0x00FFFFFF has no alpha and leaves what the parent painted.
class CImagePreviewStatic : public QWidget
{
    Q_OBJECT
public:
    // backgroundColor 0 gives the default 0x00FFFFFF.
    explicit CImagePreviewStatic(quint32 backgroundColor = 0, QWidget* parent = nullptr);
    ~CImagePreviewStatic() override;

    // Loads the picture of the stored file name (an image object is made even
    // when the file is no picture). Always 1: the window exists.
    virtual int InitPreview();
    // Stores the name, loads the picture and repaints.
    void SetImageFile(const QString& fileName);
    // Drops the picture; the parent repaints the area.
    void ClearImage();
    // The stored name while an image object exists, otherwise empty.
    QString GetImageFileName() const;
    // false without an image object; a file that could not be loaded is 0 by 0.
    bool GetImageSize(int& width, int& height) const;

protected:
    void paintEvent(QPaintEvent* event) override;
    // The owner drawing of the control.
    virtual void DrawItem(QPainter& painter);

private:
    void LoadImage();

    // Names are kept whole, however long: Linux paths have no 259-character limit.
    QString m_strFileName;
    std::unique_ptr<QImage> m_pImage;
    quint32 m_dwBackColor;
};
