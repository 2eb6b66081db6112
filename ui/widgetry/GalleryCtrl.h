#pragma once

#include <QImage>
#include <QList>
#include <QListWidget>
#include <QString>
#include <QStringList>

// The picture files of one folder as thumbnails in a list (icon view), one
// item per file, named after the file.
class CGalleryCtrl : public QListWidget
{
    Q_OBJECT
public:
    static constexpr int kThumbnailSize = 90;

    explicit CGalleryCtrl(QWidget* parent = nullptr);
    ~CGalleryCtrl() override;

    void LoadFolder(const QString& folder);
    // The path of the first selected item; empty when none is selected.
    QString GetSelectedFile() const;

protected:
    // Every file of the folder that Qt can read as a picture, by its
    // content whatever its extension.
    void CollectImageFiles(const QString& folder);
    void FillList();

private:
    QList<QImage> m_ImageList;
    QString m_strFolder;
    int m_nThumbnailSize = kThumbnailSize;
    QStringList m_arrImagePaths;
};
