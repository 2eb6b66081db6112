/*
 * Shows the chosen picture in a small panel and lets the user replace it through a menu. Menu
 * commands arrive in event(), which starts the gallery or the file chooser; both pass the picked
 * path through SendNotifications, where the receiver may change it, and on to SetImage.
 * SetImageFileName goes straight to SetImage, so a change made by the program is not reported. The
 * controls are built once, by Create or by the first SetImage, and a null m_pPreview marks them as
 * not yet built.
 */
#include "DlgImageSelect.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "CommandEvent.h"
#include "DialogUnits.h"
#include "DlgImageGallery.h"
#include "ImagePreviewStatic.h"
#include "PromptService.h"
#include "Utils.h"
#include "WebPictureIds.h"
#include "WindowText.h"

IDlgImageSelectNotifications::~IDlgImageSelectNotifications() = default;

CDlgImageSelect::CDlgImageSelect(const QString& subFolder, QWidget* parent)
    : QWidget(parent), m_strSubFolder(subFolder)
{
    setObjectName(QString::number(IDD));
}

CDlgImageSelect::~CDlgImageSelect() = default;

// May be called again: the panel moves to the new parent, but its controls and layout are built
// the first time only. Qt hides a widget when its parent changes, so a moved panel has to be shown
// again.
bool CDlgImageSelect::Create(QWidget* parent)
{
    if (parent != parentWidget())
        setParent(parent);
    if (!m_pPreview)
        OnInitDialog();
    return true;
}

void CDlgImageSelect::OnInitDialog()
{
    m_pPreview = new CImagePreviewStatic(0, this);
    m_pPreview->setObjectName(QString::number(IDC_IMAGESELECT_PREVIEW));
    m_pPreview->setFixedSize(BvnDialogUnits(this, 53, 44));
    m_pSelectButton = new QPushButton(QStringLiteral("Select >"), this);
    m_pSelectButton->setObjectName(QString::number(IDC_IMAGESELECT_BUTTON));
    connect(m_pSelectButton, &QPushButton::clicked, this, &CDlgImageSelect::OnSelectButton);

    auto* buttonColumn = new QVBoxLayout;
    buttonColumn->addWidget(m_pSelectButton);
    buttonColumn->addStretch(1);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_pPreview);
    layout->addLayout(buttonColumn);
    layout->addStretch(1);
    m_pPreview->InitPreview();
}

// The type test makes the cast valid. Other command ids, like other events, go on to QWidget, so
// layout, painting and input keep working.
bool CDlgImageSelect::event(QEvent* event)
{
    if (event->type() == CCommandEvent::kType) {
        switch (static_cast<CCommandEvent*>(event)->GetCommandId()) {
        case ID_IMAGESELECT_GALLERY:
            OnSelectFromGallery();
            return true;
        case ID_IMAGESELECT_BROWSE:
            OnBrowse();
            return true;
        default:
            break;
        }
    }
    return QWidget::event(event);
}

void CDlgImageSelect::OnSelectButton()
{
    CUtils::ShowPopupMenuAtControl(m_pSelectButton, IDR_MENU_IMAGESELECT, 0, this);
}

// An empty sub-folder falls back to "textures". Cancel, or OK with nothing selected, leaves the
// present picture and does not notify the receiver.
void CDlgImageSelect::OnSelectFromGallery()
{
    CDlgImageGallery gallery(m_strSubFolder.isEmpty() ? QStringLiteral("textures") : m_strSubFolder, nullptr);
    if (BvnPrompts().RunModal(&gallery) != QDialog::Accepted || !gallery.IsImageSelected())
        return;
    SetImage(SendNotifications(gallery.GetSelectedImagePath()));
}

void CDlgImageSelect::OnBrowse()
{
    // The chooser hands its path over through the preview's window text.
    CUtils::BrowseForImageFile(this, m_pPreview);
    const QString path = BvnGetWindowText(m_pPreview);
    if (path.isEmpty())
        return;
    SetImage(SendNotifications(path));
    // Cleared so that a later chooser that is cancelled leaves an empty text. Otherwise the old
    // path would be read again and reported as a new choice.
    BvnSetWindowText(m_pPreview, QString());
}

QString CDlgImageSelect::GetImageFileName() const
{
    return m_pPreview ? m_pPreview->GetImageFileName() : QString();
}

void CDlgImageSelect::SetImageFileName(const QString& fileName)
{
    SetImage(fileName);
}

// Both the user's picks and SetImageFileName end here. The controls are built first if needed,
// because SetImageNone uses m_pPreview without a test of its own.
void CDlgImageSelect::SetImage(const QString& fileName)
{
    if (!m_pPreview)
        OnInitDialog();
    if (fileName.isEmpty()) {
        SetImageNone();
    } else {
        m_pPreview->SetImageFile(fileName);
        QString tip = fileName;
        int width = 0;
        int height = 0;
        // If the size can't be had, the tip is the path alone. For a 64 by 32 picture "logo.png"
        // it reads "logo.png", then "Size: 64px X 32px" on a second line. The three-string arg()
        // fills the places in one pass, so a "%2" within a file name is left as it is.
        if (m_pPreview->GetImageSize(width, height))
            tip = QStringLiteral("%1\nSize: %2px X %3px")
                      .arg(fileName, QString::number(width), QString::number(height));
        m_pPreview->setToolTip(tip);
    }
    repaint();
}

void CDlgImageSelect::SetImageNone()
{
    m_pPreview->ClearImage();
    m_pPreview->setToolTip(QString());
}

// The receiver gets a copy by reference and may rewrite it, for example to the path of a copied
// file; the caller shows what comes back. If the receiver empties it, SetImage clears the preview.
// With no receiver the name returns unchanged.
QString CDlgImageSelect::SendNotifications(const QString& fileName)
{
    QString name = fileName;
    if (m_pNotify)
        m_pNotify->OnImageChanged(name);
    return name;
}
