/*
 * Shows the five kinds of integration code as panes of an expander and carries the dialog's state
 * from one opening to the next through the install record. The constructor creates the pages,
 * OnInitDialog hangs them into two sections and then calls LoadState, which can only restore panes
 * that already exist. Whichever way the dialog closes, done calls SaveState before the base class
 * ends the dialog. LoadState and SaveState share one text format and have to be changed together.
 */
#include "DlgCopyCode.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPalette>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include "BetterTextArchiver.h"
#include "ColorRef.h"
#include "CommandEvent.h"
#include "DialogUnits.h"
#include "EnhArchiver.h"
#include "ExpanderControl.h"
#include "InstallRecord.h"
#include "Opener.h"
#include "PageCopyFullFormCode.h"
#include "PageCopyIframe.h"
#include "PageCopyJSEmbed.h"
#include "PageCopyPopup.h"
#include "PageCopyWindowPopup.h"
#include "PromptService.h"
#include "QletHyperLink.h"
#include "Rect.h"
#include "SectionHeader2.h"
#include "StringFile.h"
#include "XPictureCtrl.h"
#include "deploydeskids.h"

namespace {
constexpr const char* kStateObject = "DlgCopyCode";
// The dialog's size before any is stored, in dialog units.
constexpr int kTemplateWidth = 400;
constexpr int kTemplateHeight = 330;
} // namespace

// The order of this list is the page index used by GetPage, by the button captions and by the
// AddPane calls in OnInitDialog; moving an entry means changing those too.
CDlgCopyCode::CDlgCopyCode(CInstallRecordEx* record, CFormData* form, QWidget* parent)
    : CXDialog(IDD, parent), m_pRecord(record), m_pForm(form),
      m_pExpander(std::make_unique<CExpanderControl>(
          BvnColorToRef(QGuiApplication::palette().color(QPalette::Button)))),
      m_pages{std::make_unique<CPageCopyJSEmbed>(record, form),
              std::make_unique<CPageCopyIframe>(record, form),
              std::make_unique<CPageCopyFullFormCode>(record, form),
              std::make_unique<CPageCopyPopup>(record, form),
              std::make_unique<CPageCopyWindowPopup>(record, form)}
{
    setWindowTitle(QStringLiteral("Integrate the form"));
    setSizeGripEnabled(true);
}

// Members go in reverse order of declaration: the pages, then the expander, and last the base
// class with the remaining child widgets. A widget deleted this way leaves its parent's child
// list, so Qt does not delete it a second time. Declaring the pages before the expander would
// break this for pages that are its children.
CDlgCopyCode::~CDlgCopyCode() = default;

QWidget* CDlgCopyCode::CreateCodePicture(QWidget* dialog)
{
    auto* picture = new CXPictureCtrl(dialog);
    picture->setObjectName(QString::number(IDC_PICTURE_CODE));
    picture->setFixedSize(32, 32);
    picture->SetPicture(QString::fromLatin1(kPicture));
    return picture;
}

// The dialog owns the button as its child. The click ends in QDialog::accept, which in
// CDlgCopyCode leads through done and so saves the state.
QPushButton* CDlgCopyCode::CreateCloseButton(QDialog* dialog)
{
    auto* close = new QPushButton(QStringLiteral("Close"), dialog);
    close->setObjectName(QString::number(IDOK));
    close->setDefault(true);
    connect(close, &QPushButton::clicked, dialog, &QDialog::accept);
    return close;
}

bool CDlgCopyCode::OnInitDialog()
{
    QWidget* picture = CreateCodePicture(this);
    auto* link = new CQletHyperLink(QStringLiteral("How to integrate: Dreamweaver, Joomla etc"), this);
    link->setObjectName(QString::number(IDC_LINK_HOW_TO_INTEGRATE));
    link->SetURL(QString()); // the click comes back as a command: the help page
    COpener::HideWithoutHelpSite(link);
    auto* top = new QHBoxLayout;
    top->addWidget(picture);
    top->addStretch(1);
    top->addWidget(link);

    auto* placeholder = new QWidget(this);
    placeholder->setObjectName(QString::number(IDC_PLACEHOLDER_PANES));
    auto* bottom = new QHBoxLayout;
    bottom->addStretch(1);
    bottom->addWidget(CreateCloseButton(this));

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(placeholder, 1);
    layout->addLayout(bottom);
    resize(BvnDialogUnits(this, kTemplateWidth, kTemplateHeight));
    // Runs the layout now; otherwise the placeholder would have no real geometry yet for the
    // expander to be created with.
    layout->activate();

    // The expander takes the placeholder's place and follows the dialog's size.
    m_pExpander->Create(CRect::FromQRect(placeholder->geometry()), this);
    // replaceWidget hands back the layout item of the old widget, which the caller must delete.
    // The placeholder itself is not deleted by that; it remains a child of the dialog and is
    // hidden.
    delete layout->replaceWidget(placeholder, m_pExpander.get());
    placeholder->hide();

    // The sections stand open together, so each page's Copy Code button takes
    // a letter of its own: Alt with it copies that page's code.
    static const char* const kCopyTexts[kPageCount] = {"&Copy Code", "C&opy Code", "Co&py Code", "Cop&y Code",
                                                       "Copy Co&de"};
    for (int page = 0; page < kPageCount; ++page)
        m_pages[size_t(page)]->SetCopyButtonText(QString::fromLatin1(kCopyTexts[page]));
    CAutoSizerControl* embed = m_pExpander->AddAutoSizer(QStringLiteral("Embed the form"));
    embed->AddPane(QStringLiteral("Javascript embed the form code (recommended)"), m_pages[0].get());
    embed->AddPane(QStringLiteral("Embed using Iframe"), m_pages[1].get());
    embed->AddPane(QStringLiteral("Full Form Code"), m_pages[2].get());
    CAutoSizerControl* popup = m_pExpander->AddAutoSizer(QStringLiteral("Popup form"));
    popup->AddPane(QStringLiteral("Lightbox style popup"), m_pages[3].get());
    popup->AddPane(QStringLiteral("Window Popup"), m_pages[4].get());
    m_pExpander->ReArrangeAll();

    // Comes last, so that a stored size replaces the template size set above and the expander has
    // all its panes when it reads its state.
    LoadState();
    return true;
}

void CDlgCopyCode::LoadState()
{
    const QString state = m_pRecord->GetCopyCodeDlgState();
    if (state.isEmpty())
        return;
    try {
        CStringFile file;
        file.InitContent(state);
        CBetterTextArchiver archiver(&file, QString());
        CEnhArchiver archive(&archiver);
        int version = 1;
        archive.StartLoadingObject(QString::fromLatin1(kStateObject), &version);
        qint32 width = 0;
        qint32 height = 0;
        archive.Load(QStringLiteral("Width"), width);
        archive.Load(QStringLiteral("Height"), height);
        // The object is closed before the expander reads from the same archiver, because SaveState
        // writes the expander's objects after this one, not inside it.
        archive.EndLoadingObject(QString::fromLatin1(kStateObject));
        const QRect screen = QGuiApplication::primaryScreen()->geometry();
        // A size as large as the screen or larger in either direction is ignored and the template
        // size stays. On a 1920 x 1080 screen at the origin, 800 x 600 is accepted: the centre is
        // (959, 539), so the dialog moves to (559, 239).
        if (width > 0 && height > 0 && width < screen.width() && height < screen.height()) {
            resize(width, height);
            move(screen.center() - QPoint(width / 2, height / 2));
        }
        // The size is already applied here, so a failure in the expander's part does not undo it.
        m_pExpander->Load(&archiver);
    } catch (CArchiverExcepion* error) {
        delete error;
    } catch (...) {
        // A state that cannot be read leaves the rest as it is.
    }
    // Also after a failure half-way: the headers show what is arranged.
    m_pExpander->ReArrangeAll();
}

void CDlgCopyCode::SaveState()
{
    // A dialog that was never initialised has no sections to describe; saving it would replace the
    // stored state with an empty arrangement.
    if (!IsInitialised())
        return;
    try {
        CStringFile file;
        CBetterTextArchiver archiver(&file, QString());
        CEnhArchiver archive(&archiver);
        archive.StartSavingObject(QString::fromLatin1(kStateObject), 1);
        archive.Save(QStringLiteral("Width"), qint32(width()));
        archive.Save(QStringLiteral("Height"), qint32(height()));
        archive.EndSavingObject(QString::fromLatin1(kStateObject));
        m_pExpander->Save(&archiver);
        m_pRecord->SetCopyCodeDlgState(file.GetContent());
    } catch (CArchiverExcepion* error) {
        delete error;
        // An empty state makes the next LoadState return at once, so the dialog then opens with
        // its defaults instead of half a record.
        m_pRecord->SetCopyCodeDlgState(QString());
    }
}

void CDlgCopyCode::done(int result)
{
    SaveState();
    CXDialog::done(result);
}

void CDlgCopyCode::customEvent(QEvent* event)
{
    // The type is tested first because the cast is valid only for a CCommandEvent. Other commands
    // and events go on to the base class.
    if (event->type() == CCommandEvent::kType &&
        static_cast<CCommandEvent*>(event)->GetCommandId() == IDC_LINK_HOW_TO_INTEGRATE) {
        COpener::ShowHelpPage(QString::fromLatin1(kHowToHelpPage));
        return;
    }
    CXDialog::customEvent(event);
}

void CDlgCopyCode::keyPressEvent(QKeyEvent* event)
{
    // F1 typed in a page arrives here because the pages leave that key to the dialog. With a
    // modifier held it is treated like any other key.
    if (event->key() == Qt::Key_F1 && event->modifiers() == Qt::NoModifier) {
        COpener::ShowHelpPage(QString::fromLatin1(kHelpPage));
        event->accept();
        return;
    }
    CXDialog::keyPressEvent(event);
}
