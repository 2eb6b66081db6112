#pragma once

#include <QString>
#include <QWidget>

class CImagePreviewStatic;
class QPushButton;

// What the owner of a CDlgImageSelect learns of the user's changes.
class IDlgImageSelectNotifications
{
public:
    virtual ~IDlgImageSelectNotifications();
    virtual void OnImageChanged(QString& fileName) = 0;
};

// A child panel for a dialog: a preview of the chosen picture, with its path
// and size as tool tip, and a "Select >" button whose menu picks a picture
// from the gallery or from a file.
class CDlgImageSelect : public QWidget
{
    Q_OBJECT
public:
    static constexpr int IDD = 2654;

    // subFolder: the gallery's sub-folder; empty opens "textures".
    CDlgImageSelect(const QString& subFolder, QWidget* parent);
    ~CDlgImageSelect() override;

    // Builds the panel's controls as a child of parent.
    bool Create(QWidget* parent);
    // The receiver told of the user's changes (borrowed; null for none).
    void SetNotification(IDlgImageSelectNotifications* receiver) { m_pNotify = receiver; }
    // The shown picture's file; empty when none is shown.
    QString GetImageFileName() const;
    // Shows the picture without telling the receiver; an empty name clears it.
    void SetImageFileName(const QString& fileName);

protected:
    bool event(QEvent* event) override;

private:
    void OnInitDialog();
    void OnSelectButton();
    void OnSelectFromGallery();
    void OnBrowse();
    void SetImage(const QString& fileName);
    void SetImageNone();
    // The file name as the receiver left it.
    QString SendNotifications(const QString& fileName);

    QString m_strSubFolder;
    CImagePreviewStatic* m_pPreview = nullptr;
    QPushButton* m_pSelectButton = nullptr;
    IDlgImageSelectNotifications* m_pNotify = nullptr;
};
