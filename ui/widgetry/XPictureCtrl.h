#pragma once

#include <QImage>
#include <QWidget>

// Shows a picture of the application's image folder, scaled down to fit
// and centred.
class CXPictureCtrl : public QWidget
{
    Q_OBJECT
public:
    explicit CXPictureCtrl(QWidget* parent = nullptr);
    ~CXPictureCtrl() override;

    // A name other than the current one (letter case counts) is loaded; an
    // empty name, or a missing image folder, loads nothing.
    void SetPicture(const QString& fileName);
    QString GetPicture() const { return m_strPicture; }
    // The picture shown; null while none is loaded.
    const QImage& GetImage() const { return m_image; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void LoadPicture();

    QString m_strPicture;
    QImage m_image;
};
