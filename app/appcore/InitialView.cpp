/*
 * Builds the start page and turns what is clicked on it into command ids. The constructor only
 * makes and places the controls; OnInitialUpdate must follow, because it gives them their icons,
 * menus, recent paths and pictures. Clicks come in as button signals, as command events to the
 * view or its block, and as mouse releases on the picture labels, and they meet in OnCommand.
 * Commands that lead to the editor put their changes into the borrowed document first and ask the
 * main window for the editor last, since its answer deletes this view.
 */
#include "InitialView.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

#include "AppcoreStrings.h"
#include "BVNConfigSettings.h"
#include "CommandEvent.h"
#include "DialogUnits.h"
#include "DlgErrors.h"
#include "DlgImportForm.h"
#include "DlgSelectForm.h"
#include "FormData.h"
#include "FormImport.h"
#include "FormMerge.h"
#include "IconTable.h"
#include "Logger.h"
#include "MainFrame.h"
#include "MainWindowRequests.h"
#include "MenuTable.h"
#include "Opener.h"
#include "ParseInfo.h"
#include "PromptService.h"
#include "QletButton.h"
#include "QletHyperLink.h"
#include "QuillworksApp.h"
#include "QuillworksDoc.h"
#include "QuillworksView.h"
#include "StringTable.h"
#include "TemplateDialogs.h"
#include "Utils.h"
#include "WindowText.h"

namespace {
// A lighter copy of a picture, shown while the mouse is over it.
QPixmap HoverCopy(const QPixmap& picture)
{
    QPixmap copy = picture;
    QPainter painter(&copy);
    // Source-atop keeps the picture's own alpha, so the white veil falls on its drawn pixels only.
    // With alpha 90 of 255 a solid black pixel turns into a grey of about 90 and a clear pixel
    // stays clear; the default mode would whiten the whole square.
    painter.setCompositionMode(QPainter::CompositionMode_SourceAtop);
    painter.fillRect(copy.rect(), QColor(255, 255, 255, 90));
    return copy;
}

// The picture links' pages on the maker's site.
const char* PictureLinkPath(int id)
{
    // Every id but the first link's gets the news page, so OnCommand passes on the two link ids
    // alone.
    return id == CInitialView::IDC_PICTURE_LINK_1 ? "/contact/" : "/forms/news/";
}
} // namespace

CInitialView::CInitialView(CQuillworksDoc* document, QWidget* parent) : QWidget(parent), m_pDocument(document)
{
    RegisterAppcoreStrings();
    RegisterShellResources();
    setObjectName(QString::number(IDD));
    SetViewBackgroundWhite(this);
    CreateControls();
}

// The controls are children of the view or of its block, so Qt deletes them with it. The document
// is borrowed and stays.
CInitialView::~CInitialView() = default;

void CInitialView::CreateControls()
{
    // The middle block keeps to the view's middle; the logo, the "Keep In
    // Touch" row and the version text keep to the bottom.
    // Dialog units of the view's font, so that the view grows with the
    // user's font and its texts keep fitting.
    const auto du = [this](int x, int y, int width, int height) {
        return BvnDialogRect(this, x, y, width, height);
    };
    auto* block = new QWidget(this);
    // The links there hand their clicks to it as commands: they come here.
    block->installEventFilter(this);
    // The height is only a starting value: LineUpRecentLinks raises it when the moved links reach
    // below it.
    block->setFixedSize(du(0, 0, 428, 150).size());
    // The controls are made without a parent and join the block here, so the rectangles below
    // count from the block's top left corner and not from the view's.
    auto place = [block](QWidget* control, int id, const QRect& rect) {
        control->setParent(block);
        control->setObjectName(QString::number(id));
        control->setGeometry(rect);
    };
    m_pNewTitle = new CXStaticTitle(QStringLiteral("New Brevanto Forms project"));
    place(m_pNewTitle, IDC_NEW_TITLE, du(0, 0, 424, 22));
    m_pCreateBlank = new CToolButton(QStringLiteral("&Create a new blank form"));
    place(m_pCreateBlank, IDC_CREATE_BLANK, du(23, 23, 153, 32));
    m_pMoreOptions = new CToolButton(QStringLiteral("More Options"));
    place(m_pMoreOptions, IDC_MORE_OPTIONS, du(199, 23, 90, 32));
    m_pExistingTitle = new CXStaticTitle(QStringLiteral("Continue working on an existing project"));
    place(m_pExistingTitle, IDC_EXISTING_TITLE, du(0, 74, 413, 19));
    m_pOpenProject = new CToolButton(QStringLiteral("Open Brevanto Forms Project ..."));
    place(m_pOpenProject, IDC_OPEN_PROJECT, du(23, 95, 153, 30));
    const int recentIds[3] = {IDC_RECENT_1, IDC_RECENT_2, IDC_RECENT_3};
    for (int i = 0; i < 3; ++i) {
        m_pRecent[i] = new CQletHyperLink();
        // The rows start at 94, 106 and 118 dialog units and are 8 high, so the last one ends at
        // 126, above the "more" button at 131.
        place(m_pRecent[i], recentIds[i], du(202, 94 + 12 * i, 200, 8));
    }
    m_pRecentMore = new CToolButton(QString());
    place(m_pRecentMore, IDC_MRU_MORE, du(201, 131, 40, 16));
    m_pVideoLink = new CQletHyperLink();
    m_pVideoLink->setText(QStringLiteral("'Getting Started' Video Demo"));
    place(m_pVideoLink, IDC_VIDEO_LINK, du(23, 157, 120, 8));

    m_pLogo = new QLabel(this);
    m_pLogo->setObjectName(QString::number(IDC_LOGO));
    m_pLogo->installEventFilter(this);
    m_pVersion = new QLabel(this);
    m_pVersion->setObjectName(QString::number(IDC_VERSION));
    m_pVersion->setAlignment(Qt::AlignRight | Qt::AlignBottom);
    // Its text before it may be hidden, which takes the text of what it hides.
    m_pKeepInTouch = new QLabel(QStringLiteral("Keep In Touch"), this);
    m_pKeepInTouch->setObjectName(QString::number(IDC_KEEP_IN_TOUCH));
    m_pPictureLink1 = new QLabel(this);
    m_pPictureLink1->setObjectName(QString::number(IDC_PICTURE_LINK_1));
    m_pPictureLink2 = new QLabel(this);
    m_pPictureLink2->setObjectName(QString::number(IDC_PICTURE_LINK_2));
    for (QLabel* link : {m_pPictureLink1, m_pPictureLink2}) {
        // A QLabel has no clicked signal; eventFilter makes the click out of the mouse release.
        link->installEventFilter(this);
        link->setCursor(Qt::PointingHandCursor);
    }
    // The invitation and its links lead to the maker's site.
    for (QWidget* touch : {static_cast<QWidget*>(m_pKeepInTouch), static_cast<QWidget*>(m_pPictureLink1),
                           static_cast<QWidget*>(m_pPictureLink2)})
        COpener::HideWithoutHelpSite(touch);

    auto* touch = new QHBoxLayout;
    touch->addWidget(m_pKeepInTouch);
    touch->addWidget(m_pPictureLink1);
    touch->addWidget(m_pPictureLink2);
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(4, 4, 8, 4);
    // Rows 0 and 2 share the spare height equally, which holds the block in the middle and pushes
    // row 3 to the bottom edge. The block spans all three columns, so the widths of the logo and
    // the version text do not move it sideways.
    grid->setRowStretch(0, 1);
    grid->addWidget(block, 1, 0, 1, 3, Qt::AlignCenter);
    grid->setRowStretch(2, 1);
    grid->addWidget(m_pLogo, 3, 0, Qt::AlignLeft | Qt::AlignBottom);
    grid->addLayout(touch, 3, 1, Qt::AlignHCenter | Qt::AlignBottom);
    grid->addWidget(m_pVersion, 3, 2, Qt::AlignRight | Qt::AlignBottom);
    // Equal stretch on the outer columns takes up the spare width on both sides of the middle row
    // of links.
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(2, 1);

    // The two menu buttons are not connected here: OnInitialUpdate gives them a menu with this
    // view as its target.
    connect(m_pCreateBlank, &QPushButton::clicked, this, [this] { OnCommand(IDC_CREATE_BLANK); });
    connect(m_pOpenProject, &QPushButton::clicked, this, [this] { OnCommand(IDC_OPEN_PROJECT); });
}

// CMainFrame calls this after the view has been added to the layout and shown.
void CInitialView::OnInitialUpdate()
{
    m_pOpenProject->SetIconResource(7174, 32, 32);
    m_pCreateBlank->SetIconResource(6838, 32, 32);
    m_pMoreOptions->SetIconResource(2370, 32, 32);
    m_pMoreOptions->SetMenu(IDM_CREATE_FORM, this);
    // Both menu buttons call back with the same message and differ in the parameter.
    // OnRecentFileMenu leaves at once for this one, so the create menu keeps its loaded entries.
    m_pMoreOptions->SetMenuCallback(kRecentMenuMessage, kCreateMenuParam);
    m_pRecentMore->SetIconResource(2379, 16, 16);
    m_pRecentMore->SetMenu(IDM_RECENT_MORE, this);
    m_pRecentMore->SetMenuCallback(kRecentMenuMessage, kRecentMenuParam);
    CQuillworksApp* app = CQuillworksApp::GetApp();
    // Index 3 is the fourth project, the first one without a link of its own on the page.
    m_pRecentMore->setVisible(app && !app->GetRecentFileName(3).isEmpty());

    // The texts and pictures of ours.
    const QStringList version = CBVNConfigSettings::GetProgramVersion().split(u'.');
    // Only the first two parts are shown: 5.2.1 reads as Version 5.2, and a plain 5 takes the
    // fallback for its second part and reads as 5.0.
    m_pVersion->setText(
        QStringLiteral("<b>Brevanto Forms</b><br>Version %1.%2")
            .arg(version.value(0, QStringLiteral("4")), version.value(1, QStringLiteral("0"))));
    SetViewBackgroundWhite(m_pVersion);
    SetViewBackgroundWhite(m_pKeepInTouch);
    m_logo = BvnLoadIcon(CMainFrame::IDR_MAINFRAME).pixmap(64, 64);
    // The hover copies are made once here, so that eventFilter only has to swap stored pictures.
    m_logoHover = HoverCopy(m_logo);
    m_pLogo->setPixmap(m_logo);
    m_pPictureLink1->setPixmap(BvnLoadIcon(IDC_PICTURE_LINK_1).pixmap(24, 24));
    m_link2 = BvnLoadIcon(IDC_PICTURE_LINK_2).pixmap(24, 24);
    m_link2Hover = HoverCopy(m_link2);
    m_pPictureLink2->setPixmap(m_link2);

    for (int i = 0; i < 3; ++i) {
        // Without an application object the path is empty, and the link is hidden like a place
        // that the recent list does not fill.
        const QString path = app ? app->GetRecentFileName(i) : QString();
        m_pRecent[i]->setText(CUtils::GetFileNameOfPath(path));
        m_pRecent[i]->SetURL(QString(), path);
        m_pRecent[i]->SetBackgroundColor(0xFFFFFF);
        // A place without a project is no empty Tab stop.
        m_pRecent[i]->setVisible(!path.isEmpty());
    }
    m_pVideoLink->SetURL(COpener::GetMakerSiteAddress(QStringLiteral("/forms/videos/getting-started.html")));
    m_pVideoLink->SetBackgroundColor(0xFFFFFF);
    LineUpRecentLinks();
    m_pNewTitle->InitTitleStyle();
    m_pExistingTitle->InitTitleStyle();
    m_pCreateBlank->SetTooltipText(IDS_TIP_CREATE_BLANK_FORM);
    m_pOpenProject->SetTooltipText(IDS_TIP_OPEN_PROJECT);
    BvnHideWithItsTexts(m_pVideoLink);
}

// All four controls move by one amount, so the distances between them stay. Running it again with
// the same fonts and button moves nothing, because the shift is measured from where the first link
// stands now.
void CInitialView::LineUpRecentLinks()
{
    // The first recent project stands on the first line of the open
    // button's caption beside it (a caption wrapped onto two lines left it
    // half a line above); the others and "more" keep their places below it.
    const QRect caption = m_pOpenProject->GetCaptionRect().translated(m_pOpenProject->pos());
    const QFontMetrics captionFont(m_pOpenProject->font());
    const QFontMetrics linkFont(m_pRecent[0]->font());
    // The link's text is taken as centred in its height. A link at y 100, 16 high, with a font 12
    // high and an ascent of 9, has its baseline at 100 + 2 + 9 = 111. A caption starting at 98
    // with an ascent of 11 has it at 109, so the shift is -2, upwards.
    const int linkBaseline =
        m_pRecent[0]->y() + (m_pRecent[0]->height() - linkFont.height()) / 2 + linkFont.ascent();
    const int shift = caption.top() + captionFont.ascent() - linkBaseline;
    for (QWidget* control : {static_cast<QWidget*>(m_pRecent[0]), static_cast<QWidget*>(m_pRecent[1]),
                             static_cast<QWidget*>(m_pRecent[2]), static_cast<QWidget*>(m_pRecentMore)})
        control->move(control->x(), control->y() + shift);
    QWidget* block = m_pRecentMore->parentWidget();
    // QRect::bottom() is the last row inside the rectangle, hence the 1: a button whose bottom is
    // 175 needs a block 176 high. The block never shrinks here, and without the growth it would
    // clip the button.
    block->setFixedHeight(std::max(block->height(), m_pRecentMore->geometry().bottom() + 1));
}

// True means that the id belongs to this view, not that anything was opened: a missing application
// or an empty recent place still gives true. The event handlers pass the result on as the event's
// accepted flag.
bool CInitialView::OnCommand(int commandId)
{
    switch (commandId) {
    case IDC_CREATE_BLANK:
        PostEditorMode();
        return true;
    case ID_CREATE_FROM_TEMPLATE:
        OnCreateFromTemplate();
        return true;
    case ID_IMPORT_FORM:
        // The 1 ends up in the form data as its server-side processing setting, where the custom
        // script command below stores 0.
        OnImportForm(1);
        return true;
    case ID_CUSTOM_SCRIPT_FORM:
        // Set before the editor is asked for, because the editor is built on this document. The
        // blank form command leaves the document's own setting alone.
        if (m_pDocument && m_pDocument->GetFormData())
            m_pDocument->GetFormData()->SetSeverSideProcessingReqd(0);
        PostEditorMode();
        return true;
    case IDC_OPEN_PROJECT:
        if (CQuillworksApp* app = CQuillworksApp::GetApp())
            app->PostFileOpen();
        return true;
    case IDC_RECENT_1:
        OpenRecentFile(0);
        return true;
    case IDC_RECENT_2:
        OpenRecentFile(1);
        return true;
    case IDC_RECENT_3:
        OpenRecentFile(2);
        return true;
    case IDC_PICTURE_LINK_1:
    case IDC_PICTURE_LINK_2:
        OpenPictureLink(commandId);
        return true;
    default:
        // The id carries the index: 4003 opens index 3, the fourth project. The range has room for
        // indexes 0 to 15.
        if (commandId >= ID_RECENT_MORE_FIRST && commandId <= ID_RECENT_MORE_LAST) {
            OpenRecentFile(commandId - ID_RECENT_MORE_FIRST);
            return true;
        }
        return false;
    }
}

void CInitialView::OnCreateFromTemplate()
{
    try {
        CDlgCreateFormFromTemplateEx chooser;
        if (chooser.DoModal() == IDOK) {
            // The editor is asked for only once the template has filled the document; after a
            // failure or a cancel the start view stays.
            if (m_pDocument && m_pDocument->NewFromTemplate(chooser.GetTemplatePath()))
                PostEditorMode();
        } else {
            repaint();
        }
    } catch (...) {
        // The exception ends here, since Qt does not support exceptions that leave an event
        // handler.
        CLogger::Log(QStringLiteral(" Exception caught in QuillworksView::OnButtonCreateByTemplate"));
    }
}

void CInitialView::OpenRecentFile(int index)
{
    CQuillworksApp* app = CQuillworksApp::GetApp();
    // A path that is not empty can only have come from app, so the test on the path below also
    // guards the use of app.
    const QString path = app ? app->GetRecentFileName(index) : QString();
    // The open replaces this view: it runs once the click that asked for it
    // has returned.
    if (!path.isEmpty())
        app->PostOpenDocumentFile(path);
}

void CInitialView::PostEditorMode()
{
    // CMainFrame answers with ShowEditorView, which deletes this view, so callers do this last and
    // touch no member afterwards.
    BvnPostMainWindowRequest(WM_SWITCHVIEWMODE, CMainFrame::ModeEditor);
}

void CInitialView::OnRecentFileMenu(QMenu* menu, qintptr lParam)
{
    if (lParam != kRecentMenuParam || !menu)
        return;
    // The list is a copy, so its indexes hold while the menu loses its actions.
    const QList<QAction*> actions = menu->actions();
    for (qsizetype i = actions.size() - 1; i >= 0; --i) {
        menu->removeAction(actions[i]);
        delete actions[i];
    }
    CQuillworksApp* app = CQuillworksApp::GetApp();
    const int count = app ? app->GetRecentFileCount() : 0;
    // The first three projects have links on the page, so the menu begins with the fourth, whose
    // id is 4003.
    for (int index = 3; index < count; ++index) {
        const QString path = app->GetRecentFileName(index);
        if (!path.isEmpty())
            BvnAddMenuCommand(menu, path, ID_RECENT_MORE_FIRST + index);
    }
}

void CInitialView::OnImportForm(int serverSide)
{
    if (!m_pDocument || !m_pDocument->GetFormData())
        return;
    CDlgImportForm dialog(this);
    if (BvnPrompts().RunModal(&dialog) != QDialog::Accepted)
        return;
    const QString path = dialog.GetSource();
    QString formName;
    // A 0 from the choice skips the parse. Both methods have already shown their own messages, so
    // nothing is reported here.
    if (!ChooseFormInPage(path, formName) || !ParseImportedForm(path, formName))
        return;
    // These values are set only after a parse without errors, because ParseImportedForm
    // reinitialises the form data after a failed one.
    CFormData* data = m_pDocument->GetFormData();
    data->SetSeverSideProcessingReqd(serverSide);
    if (dialog.IsFromURL() && data->GetParseInfo())
        data->GetParseInfo()->SetSourceURL(dialog.GetSourceURL());
    PostEditorMode();
}

int CInitialView::ChooseFormInPage(const QString& path, QString& formName)
{
    // Returns 0, so that a caller can report and leave in one statement. A null argument selects
    // the text without a placeholder.
    auto error = [](unsigned id, const QString& arg) {
        BvnMessageBox(arg.isNull() ? BvnLoadString(id) : FormatAppcoreString(id, {arg}), EMessageButtons::OK,
                      EMessageIcon::Error);
        return 0;
    };
    // This first pass does not touch the document, so a page refused here leaves the form data as
    // it was.
    CFormCounter counter;
    if (!counter.ParseFile(path)) {
        BvnMessageBox(BvnWithReason(FormatAppcoreString(IDS_FAILED_PARSING_FILE, {path}), counter.GetReadError()),
                      EMessageButtons::OK, EMessageIcon::Error);
        return 0;
    }
    if (counter.GetFormCount() == 0)
        return error(IDS_NO_FORMS_IN_FILE, path);
    CStringArrayEx* names = nullptr;
    counter.GetFormNames(&names);
    // The chooser offers names only, so a page with three forms and two names is refused. A single
    // form may go without a name.
    if (counter.GetFormCount() >= 2 && names->size() != counter.GetFormCount())
        return error(IDS_UNNAMED_FORMS, QString());
    for (qsizetype i = 0; i < names->size(); ++i) {
        for (qsizetype j = i + 1; j < names->size(); ++j) {
            // The choice is handed on as a name alone, so names that differ only in case, such as
            // Login and login, count as the same.
            if (names->at(i).compare(names->at(j), Qt::CaseInsensitive) == 0)
                return error(IDS_FORM_NAMES_NOT_UNIQUE, names->at(i));
        }
    }
    formName.clear();
    // A page with several forms has a name for each by now and gets the chooser. A single form
    // goes on with an empty name.
    if (names->size() > 1) {
        CDlgSelectForm chooser(names, this);
        if (BvnPrompts().RunModal(&chooser) != QDialog::Accepted)
            return 0;
        formName = chooser.GetSelectedForm();
    }
    return 1;
}

// The document must exist; OnImportForm has checked it. The parser writes straight into the
// document's form data, so only a parse without any errors may return early.
bool CInitialView::ParseImportedForm(const QString& path, const QString& formName)
{
    CFormData* data = m_pDocument->GetFormData();
    CFormParser parser;
    if (!parser.ParseFile(path, formName, data)) {
        BvnMessageBox(BvnWithReason(FormatAppcoreString(IDS_FAILED_PARSING_FILE, {path}), parser.GetReadError()),
                      EMessageButtons::OK, EMessageIcon::Error);
    } else if (parser.GetErrorCount() > 0) {
        CDlgErrors errors(false, this);
        errors.SetTitle(IDS_PARSE_ERRORS_TITLE);
        errors.SetErrors(BvnLoadString(IDS_FORM_ERRORS_CORRECT), parser.GetErrors());
        BvnPrompts().RunModal(&errors);
    } else {
        return true;
    }
    // Reached after a failed read and after reported form errors alike: what the parser has
    // already put into the document is dropped.
    data->ReInitialize();
    data->DeleteParseInfo();
    return false;
}

void CInitialView::ShowHelp()
{
    if (CQuillworksApp* app = CQuillworksApp::GetApp())
        app->WinHelp(QString::fromLatin1(kHelpPage), 1);
}

void CInitialView::OpenPictureLink(int id)
{
    COpener::OpenMakerPage(QString::fromLatin1(PictureLinkPath(id)));
}

bool CInitialView::event(QEvent* event)
{
    if (event->type() == CCommandEvent::kType) {
        // The event counts as dealt with even for an unknown id; the accepted flag tells the
        // sender whether a command ran.
        event->setAccepted(OnCommand(static_cast<CCommandEvent*>(event)->GetCommandId()));
        return true;
    }
    // The message number is an offset from QEvent::User: 0x485 is 1157, which makes event type
    // 2157. The cast guards against another event class using the same number.
    if (event->type() == QEvent::Type(QEvent::User + int(kRecentMenuMessage))) {
        if (auto* callback = dynamic_cast<CMenuCallbackEvent*>(event)) {
            OnRecentFileMenu(callback->GetMenu(), callback->GetLParam());
            return true;
        }
    }
    return QWidget::event(event);
}

bool CInitialView::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == CCommandEvent::kType) {
        // Whatever the filter is installed on, a command event stops here and does not reach the
        // watched widget.
        event->setAccepted(OnCommand(static_cast<CCommandEvent*>(event)->GetCommandId()));
        return true;
    }
    // The hover pictures of the logo and the second picture link.
    const bool enter = event->type() == QEvent::Enter;
    const bool leave = event->type() == QEvent::Leave;
    // The block can send events here while CreateControls is still running. The label members are
    // null until then and match no watched object.
    if (watched == m_pLogo && (enter || leave)) {
        m_pLogo->setPixmap(enter ? m_logoHover : m_logo);
        m_pLogo->setCursor(enter ? Qt::PointingHandCursor : Qt::ArrowCursor);
    } else if (watched == m_pPictureLink2 && (enter || leave)) {
        m_pPictureLink2->setPixmap(enter ? m_link2Hover : m_link2);
    } else if ((watched == m_pPictureLink1 || watched == m_pPictureLink2) &&
               event->type() == QEvent::MouseButtonRelease &&
               static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        // Only the release of the left button counts as a click, and the label itself does not get
        // to see it.
        OnCommand(watched == m_pPictureLink1 ? IDC_PICTURE_LINK_1 : IDC_PICTURE_LINK_2);
        return true;
    }
    return QWidget::eventFilter(watched, event);
}
