/*
 * Shows the readable pictures of a folder as thumbnails. LoadFolder collects the paths first and
 * then builds one item per path. Each item carries the index of its path as user data, which
 * GetSelectedFile uses to find the file again, so paths and items must be rebuilt together.
 */
#include "GalleryCtrl.h"

#include <QDir>
#include <QImageReader>
#include <QPixmap>

#include "ImageUtil.h"
#include "WebPictureIds.h"

CGalleryCtrl::CGalleryCtrl(QWidget* parent) : QListWidget(parent)
{
    setViewMode(QListView::IconMode);
    setIconSize(QSize(m_nThumbnailSize, m_nThumbnailSize));
    setResizeMode(QListView::Adjust);
    setMovement(QListView::Static);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setWordWrap(true);
    setSpacing(4);
}

CGalleryCtrl::~CGalleryCtrl() = default;

void CGalleryCtrl::LoadFolder(const QString& folder)
{
    m_strFolder = folder;
    CollectImageFiles(folder);
    FillList();
}

QString CGalleryCtrl::GetSelectedFile() const
{
    const QList<QListWidgetItem*> selected = selectedItems();
    if (selected.isEmpty())
        return QString();
    // value gives an empty string for an index outside the list.
    return m_arrImagePaths.value(selected.first()->data(Qt::UserRole).toInt());
}

void CGalleryCtrl::CollectImageFiles(const QString& folder)
{
    m_arrImagePaths.clear();
    const QStringList names = QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot,
                                                     QDir::Name | QDir::IgnoreCase);
    for (const QString& name : names) {
        // A root such as "C:/" already ends in a slash and must not get a second one.
        const QString path = folder.endsWith(u'/') ? folder + name : folder + u'/' + name;
        QImageReader reader(path);
        // A PNG file named photo.jpg is thus read as PNG. canRead does not decode the whole
        // picture, so a damaged file can still pass.
        reader.setDecideFormatFromContent(true);
        if (reader.canRead())
            m_arrImagePaths.append(path);
    }
}

void CGalleryCtrl::FillList()
{
    clear();
    // One empty image per path, so that slot i exists when the thumbnail for path i is made.
    m_ImageList = QList<QImage>(m_arrImagePaths.size());
    // Holds back repainting while the items, which join the list in their constructor, are added
    // one by one.
    setUpdatesEnabled(false);
    for (int i = 0; i < m_arrImagePaths.size(); ++i) {
        const QString& path = m_arrImagePaths[i];
        QString text = path.mid(path.lastIndexOf(u'/') + 1);
        if (text.isEmpty())
            text = QStringLiteral("noname");
        CImageUtil::CreateThumbnailBitmap(m_ImageList, i, path, m_nThumbnailSize, m_nThumbnailSize);
        auto* item = new QListWidgetItem(QIcon(QPixmap::fromImage(m_ImageList[i])), text, this);
        item->setData(Qt::UserRole, i);
        item->setToolTip(text);
    }
    setUpdatesEnabled(true);
    viewport()->update();
}
