/*
 * Lets the user pick a picture file from one folder below the configured gallery path.
 * OnInitDialog builds the thumbnail list and loads the folder into it; accept, reached by a
 * double-click as well, copies the list's selected file into m_strSelectedImage. That string stays
 * empty until then, so IsImageSelected tells a real pick from an OK with nothing selected.
 */
#include "DlgImageGallery.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "BVNConfigSettings.h"
#include "DialogUnits.h"
#include "GalleryCtrl.h"
#include "Opener.h"
#include "PromptService.h"
#include "Utils.h"
#include "WebPictureIds.h"

CDlgImageGallery::CDlgImageGallery(const QString& subFolder, QWidget* parent)
    : CDialogBase(IDD, parent), m_strSubFolder(subFolder)
{
    setWindowTitle(QStringLiteral("Image Gallery"));
    setSizeGripEnabled(true);
}

CDlgImageGallery::~CDlgImageGallery() = default;

bool CDlgImageGallery::OnInitDialog()
{
    m_pGallery = new CGalleryCtrl(this);
    m_pGallery->setObjectName(QString::number(IDC_GALLERY_LIST));
    connect(m_pGallery, &QListWidget::itemDoubleClicked, this, &CDlgImageGallery::accept);

    m_pLink = new QLabel(this);
    m_pLink->setObjectName(QString::number(IDC_GALLERY_LINK));
    m_pLink->setTextFormat(Qt::RichText);
    m_pLink->setText(
        QStringLiteral("Useful: <a href='%1'>Search free icons on the web</a>").arg(kIconSearchURL));
    m_pLink->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    // QLabel emits linkActivated as long as it is not told to open external links itself, which is
    // its default; the click is passed to COpener instead.
    connect(m_pLink, &QLabel::linkActivated, this, [](const QString& link) { COpener::OpenAddress(link); });

    QDialogButtonBox* buttons = BvnCreateOkCancelButtons(this);

    // The list stretches; the link keeps to the bottom left, the buttons to
    // the bottom right.
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(m_pLink);
    bottom->addStretch(1);
    bottom->addWidget(buttons);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_pGallery, 1);
    layout->addLayout(bottom);
    resize(BvnDialogUnits(this, 317, 183));

    // A missing folder is no error: the list stays empty and the dialog still opens.
    const QString folder = CUtils::CombinePath(CBVNConfigSettings::GetImageGalleryPath(), m_strSubFolder);
    if (!folder.isEmpty() && CUtils::FolderExists(folder))
        m_pGallery->LoadFolder(folder);
    return true;
}

// Without the list, before OnInitDialog, the selection is left as it was.
void CDlgImageGallery::accept()
{
    if (m_pGallery)
        m_strSelectedImage = m_pGallery->GetSelectedFile();
    QDialog::accept();
}
