#pragma once

#include <QString>

#include "DialogBase.h"

class CGalleryCtrl;
class QLabel;

// A resizable dialog showing the pictures of one sub-folder of the
// application's image gallery as thumbnails; OK or a double-click picks one.
class CDlgImageGallery : public CDialogBase
{
    Q_OBJECT
public:
    static constexpr int IDD = 2653;
    static constexpr const char* kIconSearchURL = "https://www.iconfinder.com/free_icons";

    explicit CDlgImageGallery(const QString& subFolder, QWidget* parent = nullptr);
    ~CDlgImageGallery() override;

    bool IsImageSelected() const { return !m_strSelectedImage.isEmpty(); }
    // Valid once the dialog closed with OK.
    QString GetSelectedImagePath() const { return m_strSelectedImage; }

public slots:
    void accept() override;

protected:
    bool OnInitDialog() override;

private:
    QString m_strSubFolder;
    QString m_strSelectedImage;
    CGalleryCtrl* m_pGallery = nullptr;
    QLabel* m_pLink = nullptr;
};
