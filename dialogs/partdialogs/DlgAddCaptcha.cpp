/*
 * Three tabbed pages edit a captcha's picture settings, instruction texts and error texts. Load
 * copies the captcha into a page's members and controls, and Store copies the controls back; both
 * go through the captcha pointer that InitFormElement can replace for all the pages. A reported
 * text change runs OnChange, which stores the whole page and then has the dialog update the
 * canvas, while OK goes through SaveAllProps. The loading flag keeps a page's own filling from
 * being taken for the user's typing. Controls are found by object name, which is their numeric id
 * as text.
 */
#include "DlgAddCaptcha.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include <climits>

#include "Captcha.h"
#include "CommandEvent.h"
#include "Opener.h"
#include "QletHyperLink.h"
#include "StringUtils.h"
#include "Utils.h"
#include "XPictureCtrl.h"

namespace {
const char* const kWholeNumberText = "Please enter a whole number.";
const char* const kLinesRangeText = "Please enter a whole number from 0 to 10.";
const char* const kAvoidCaptchaHelp = "is_captcha_required_in_your_fo.html";
} // namespace

// --- CCaptchaPage ---

CCaptchaPage::CCaptchaPage(unsigned templateId, const QString& title, CCaptcha* captcha, IParentDlg* parent)
    : CPropertyPage(templateId), m_pCaptcha(captcha), m_pParent(parent)
{
    setWindowTitle(title);
}

CCaptchaPage::~CCaptchaPage() = default;

void CCaptchaPage::OnChange()
{
    // setText emits textChanged just as typing does, so changes made while the page fills itself
    // stop here.
    if (m_bLoading)
        return;
    // The dialog is told only after a successful Store, so a refused value does not update the
    // canvas. The parent may be null.
    if (Store() && m_pParent)
        m_pParent->OnUpdate();
}

// Builds one labelled row. The id becomes the object name, and findChild depends on it: id 1298 is
// later looked up as "1298". With reported false, typing stores nothing by itself; the value waits
// for the next Store of the page.
QLineEdit* CCaptchaPage::AddEdit(QGridLayout* grid, int row, int id, const QString& caption, bool reported)
{
    auto* label = new QLabel(caption, this);
    auto* edit = new QLineEdit(this);
    edit->setObjectName(QString::number(id));
    // The page is laid out only when first shown: the edits keep a width.
    edit->setMinimumWidth(220);
    label->setBuddy(edit);
    grid->addWidget(label, row, 0);
    grid->addWidget(edit, row, 1);
    if (reported)
        connect(edit, &QLineEdit::textChanged, this, [this] { OnChange(); });
    return edit;
}

// --- CCaptchaPageGeneral ---

CCaptchaPageGeneral::CCaptchaPageGeneral(CCaptcha* captcha, IParentDlg* parent)
    : CCaptchaPage(IDD, QStringLiteral("Captcha - General"), captcha, parent)
{
}

CCaptchaPageGeneral::~CCaptchaPageGeneral() = default;

// The number of lines, the font file and the check box are not connected to OnChange. They reach
// the captcha when another field's change or the final save stores the page.
bool CCaptchaPageGeneral::OnInitDialog()
{
    auto* grid = new QGridLayout(this);
    AddEdit(grid, 0, IDC_EDIT_WIDTH, QStringLiteral("Image width:"), true);
    AddEdit(grid, 1, IDC_EDIT_HEIGHT, QStringLiteral("Image height:"), true);
    AddEdit(grid, 2, IDC_EDIT_LETTERS, QStringLiteral("Number of letters:"), true);
    AddEdit(grid, 3, IDC_EDIT_ALLOWED_CHARS, QStringLiteral("Allowed characters:"), true);
    AddEdit(grid, 4, IDC_EDIT_LINES, QStringLiteral("Number of random lines (0 - 10):"), false);
    AddEdit(grid, 5, IDC_EDIT_FONT_FILE, QStringLiteral("Font file (TTF):"), false);
    auto* browse = new QPushButton(QStringLiteral("Browse ..."), this);
    browse->setObjectName(QString::number(IDC_BUTTON_BROWSE));
    grid->addWidget(browse, 5, 2);
    connect(browse, &QPushButton::clicked, this, &CCaptchaPageGeneral::OnBrowse);
    auto* caseless = new QCheckBox(QStringLiteral("Do case insensitive match"), this);
    caseless->setObjectName(QString::number(IDC_CHECK_CASE_INSENSITIVE));
    grid->addWidget(caseless, 6, 0, 1, 3);
    // The empty row below the last control takes the spare height, which keeps the fields together
    // at the top.
    grid->setRowStretch(7, 1);
    ShowValues();
    return true;
}

void CCaptchaPageGeneral::showEvent(QShowEvent* event)
{
    // Taken before the base handles the event, so it tells whether the controls were there
    // already. A first show is filled by OnInitDialog; a later one is refilled here from the
    // members.
    const bool created = IsCreated();
    CCaptchaPage::showEvent(event);
    if (created)
        ShowValues();
}

// The members are filled even when the page has no controls yet; OnInitDialog then shows them.
// Without a captcha the old values stay.
void CCaptchaPageGeneral::Load()
{
    if (!GetCaptcha())
        return;
    GetCaptcha()->Get(m_strAllowed, m_nWidth, m_nHeight, m_nLetters, m_nLines, m_bCaseInsensitive);
    m_strFontFile = GetCaptcha()->GetFontFile();
    if (IsCreated())
        ShowValues();
}

// Needs the controls to exist, since the results of findChild are used unchecked.
void CCaptchaPageGeneral::ShowValues()
{
    // Without the flag, setting the width would run Store on a half-filled page, and the old
    // height still in its box would overwrite m_nHeight before it was shown.
    SetLoading(true);
    const auto set = [this](int id, const QString& text) {
        findChild<QLineEdit*>(QString::number(id))->setText(text);
    };
    set(IDC_EDIT_WIDTH, QString::number(m_nWidth));
    set(IDC_EDIT_HEIGHT, QString::number(m_nHeight));
    set(IDC_EDIT_LETTERS, QString::number(m_nLetters));
    set(IDC_EDIT_ALLOWED_CHARS, m_strAllowed);
    set(IDC_EDIT_LINES, QString::number(m_nLines));
    set(IDC_EDIT_FONT_FILE, m_strFontFile);
    findChild<QCheckBox*>(QString::number(IDC_CHECK_CASE_INSENSITIVE))->setChecked(m_bCaseInsensitive);
    SetLoading(false);
}

// Stops at the first field that fails, shows its message and selects its text for retyping. It
// changes no member, so Store and Validate can both call it.
bool CCaptchaPageGeneral::CheckValues()
{
    // The full int range leaves only the question whether the text parses. For the lines, 10
    // passes and 11 is refused.
    const struct
    {
        int id;
        int minimum;
        int maximum;
        const char* message;
    } fields[] = {
        {IDC_EDIT_WIDTH, INT_MIN, INT_MAX, kWholeNumberText},
        {IDC_EDIT_HEIGHT, INT_MIN, INT_MAX, kWholeNumberText},
        {IDC_EDIT_LETTERS, INT_MIN, INT_MAX, kWholeNumberText},
        {IDC_EDIT_LINES, 0, kMaxLines, kLinesRangeText},
    };
    for (const auto& field : fields) {
        auto* edit = findChild<QLineEdit*>(QString::number(field.id));
        bool whole = false;
        // toInt clears the flag for empty text, "12.5" or a number too large for an int, so these
        // are refused as well. Trimming lets " 7 " pass as 7.
        const int value = edit->text().trimmed().toInt(&whole);
        if (!whole || value < field.minimum || value > field.maximum) {
            CUtils::ShowErrorBox(QString::fromLatin1(field.message));
            edit->setFocus();
            edit->selectAll();
            return false;
        }
    }
    return true;
}

bool CCaptchaPageGeneral::Store()
{
    // A page without controls or captcha has nothing to write. That counts as success, so the
    // other pages can still be stored.
    if (!IsCreated() || !GetCaptcha())
        return true;
    // All four numbers are checked before any member changes, so a refusal leaves both the members
    // and the captcha as they were. It also means that the toInt calls below cannot fail.
    if (!CheckValues())
        return false;
    const auto text = [this](int id) { return findChild<QLineEdit*>(QString::number(id))->text(); };
    m_nWidth = text(IDC_EDIT_WIDTH).trimmed().toInt();
    m_nHeight = text(IDC_EDIT_HEIGHT).trimmed().toInt();
    m_nLetters = text(IDC_EDIT_LETTERS).trimmed().toInt();
    m_nLines = text(IDC_EDIT_LINES).trimmed().toInt();
    // Unlike the numbers, the allowed characters and the font path are taken untrimmed, so spaces
    // in them are kept.
    m_strAllowed = text(IDC_EDIT_ALLOWED_CHARS);
    m_strFontFile = text(IDC_EDIT_FONT_FILE);
    m_bCaseInsensitive = findChild<QCheckBox*>(QString::number(IDC_CHECK_CASE_INSENSITIVE))->isChecked();
    GetCaptcha()->Set(m_strAllowed, m_nWidth, m_nHeight, m_nLetters, m_nLines, m_bCaseInsensitive);
    GetCaptcha()->SetFontFile(m_strFontFile);
    return true;
}

void CCaptchaPageGeneral::OnBrowse()
{
    CUtils::BrowseForFile(this, findChild<QLineEdit*>(QString::number(IDC_EDIT_FONT_FILE)),
                          QStringLiteral("TTF font files (*.ttf)|*.ttf||"), QStringLiteral("LastFontFiles"),
                          QStringLiteral("Select Font File"), nullptr);
}

// --- CCaptchaTextsPage ---

CCaptchaTextsPage::CCaptchaTextsPage(unsigned templateId, const QString& title, const char* group,
                                     SText first, SText second, CCaptcha* captcha, IParentDlg* parent)
    : CCaptchaPage(templateId, title, captcha, parent), m_pGroup(group), m_texts{first, second}
{
}

CCaptchaTextsPage::~CCaptchaTextsPage() = default;

// Builds the two captions and edits, in a titled frame if a group title was given, and fills them
// before connecting their signals.
bool CCaptchaTextsPage::OnInitDialog()
{
    auto* layout = new QVBoxLayout(this);
    QWidget* holder = this;
    if (m_pGroup) {
        holder = new QGroupBox(QString::fromLatin1(m_pGroup), this);
        layout->addWidget(holder);
    }
    // Created without a parent; the frame or the outer layout takes ownership below.
    auto* grid = new QGridLayout;
    if (m_pGroup)
        holder->setLayout(grid);
    else
        layout->addLayout(grid);
    for (int i = 0; i < 2; ++i) {
        auto* label = new QLabel(QString::fromLatin1(m_texts[i].caption), holder);
        m_pEdits[i] = new QLineEdit(holder);
        m_pEdits[i]->setObjectName(QString::number(m_texts[i].id));
        m_pEdits[i]->setMinimumWidth(300);
        label->setBuddy(m_pEdits[i]);
        // Each caption sits above its edit: the first text takes rows 0 and 1, the second rows 2
        // and 3.
        grid->addWidget(label, 2 * i, 0);
        grid->addWidget(m_pEdits[i], 2 * i + 1, 0);
    }
    layout->addStretch(1);
    Load();
    // Connected after Load, so the first filling reports nothing. Later calls of Load rely on the
    // loading flag instead.
    for (QLineEdit* edit : m_pEdits)
        connect(edit, &QLineEdit::textChanged, this, [this] { OnChange(); });
    return true;
}

// The derived page's ReadTexts picks which two texts are fetched. They are kept in the members, so
// Load also works before the edits exist.
void CCaptchaTextsPage::Load()
{
    if (GetCaptcha())
        ReadTexts(m_strTexts[0], m_strTexts[1]);
    if (!m_pEdits[0])
        return;
    SetLoading(true);
    for (int i = 0; i < 2; ++i)
        m_pEdits[i]->setText(m_strTexts[i]);
    SetLoading(false);
}

// Any text is accepted, empty included, so this never returns false.
bool CCaptchaTextsPage::Store()
{
    if (!IsCreated() || !m_pEdits[0] || !GetCaptcha())
        return true;
    for (int i = 0; i < 2; ++i)
        m_strTexts[i] = m_pEdits[i]->text();
    WriteTexts(m_strTexts[0], m_strTexts[1]);
    return true;
}

// --- CCaptchaPageInstructions, CCaptchaPageErrors ---

CCaptchaPageInstructions::CCaptchaPageInstructions(CCaptcha* captcha, IParentDlg* parent)
    : CCaptchaTextsPage(IDD, QStringLiteral("Instructions"), nullptr,
                        {IDC_EDIT_INSTRUCTION, "Instruction to enter the Captcha code "},
                        {IDC_EDIT_REFRESH, "Instruction to refresh the Captcha"}, captcha, parent)
{
}

CCaptchaPageInstructions::~CCaptchaPageInstructions() = default;

void CCaptchaPageInstructions::ReadTexts(QString& first, QString& second)
{
    GetCaptcha()->GetInstrn(first, second);
}

void CCaptchaPageInstructions::WriteTexts(const QString& first, const QString& second)
{
    GetCaptcha()->SetInstrn(first, second);
}

CCaptchaPageErrors::CCaptchaPageErrors(CCaptcha* captcha, IParentDlg* parent)
    : CCaptchaTextsPage(IDD, QStringLiteral("Error Strings"), "Error to be displayed ...",
                        {IDC_EDIT_NO_CODE, "when no captcha code is entered"},
                        {IDC_EDIT_MISMATCH, "when the captcha code does not match"}, captcha, parent)
{
}

CCaptchaPageErrors::~CCaptchaPageErrors() = default;

void CCaptchaPageErrors::ReadTexts(QString& first, QString& second)
{
    GetCaptcha()->GetErrorStrings(first, second);
}

void CCaptchaPageErrors::WriteTexts(const QString& first, const QString& second)
{
    GetCaptcha()->SetErrorStrings(first, second);
}

// --- CDlgAddCaptcha ---

CDlgAddCaptcha::CDlgAddCaptcha(CCaptcha* captcha, IVisualElementInterface* visual, QWidget* parent)
    : CSharedElementDlg(IDD, visual, parent), m_pGeneral(new CCaptchaPageGeneral(captcha, this)),
      m_pInstructions(new CCaptchaPageInstructions(captcha, this)),
      m_pErrors(new CCaptchaPageErrors(captcha, this))
{
    setWindowTitle(QStringLiteral("Insert Captcha"));
    // The dialog owns the pages as their Qt parent from here on, and they stay hidden until the
    // sheet takes them over.
    for (CCaptchaPage* page :
         {static_cast<CCaptchaPage*>(m_pGeneral), static_cast<CCaptchaPage*>(m_pInstructions),
          static_cast<CCaptchaPage*>(m_pErrors)}) {
        page->setParent(this);
        page->hide();
    }
    SetModalElement(captcha);
}

CDlgAddCaptcha::~CDlgAddCaptcha() = default;

void CDlgAddCaptcha::OnInitDialog()
{
    CSharedElementDlg::OnInitDialog();
    m_pSheet = new QTabWidget(this);
    m_pSheet->setObjectName(QString::number(IDC_PLACEHOLDER_SHEET));
    // addTab uses the window title that each page set in its constructor as the tab's label.
    for (CCaptchaPage* page :
         {static_cast<CCaptchaPage*>(m_pGeneral), static_cast<CCaptchaPage*>(m_pInstructions),
          static_cast<CCaptchaPage*>(m_pErrors)})
        m_pSheet->addTab(page, page->windowTitle());
    GetBody()->addWidget(m_pSheet);

    auto* row = new QHBoxLayout;
    auto* picture = new CXPictureCtrl(this);
    picture->setObjectName(QString::number(IDC_PIC_ICON));
    picture->setFixedSize(32, 32);
    picture->SetPicture(QString::fromLatin1(kWarningPicture));
    picture->setCursor(Qt::PointingHandCursor);
    // Mouse events go to the picture itself; the filter lets the dialog's eventFilter see the
    // click first.
    picture->installEventFilter(this);
    auto* link = new CQletHyperLink(QStringLiteral("Is Captcha Really Required?"), this);
    link->setObjectName(QString::number(IDC_LINK_AVOID_CAPTCHA));
    // Without an address the link's clicks come to the dialog.
    link->SetURL(QString());
    // Both lead to the help page.
    COpener::HideWithoutHelpSite(picture);
    COpener::HideWithoutHelpSite(link);
    row->addWidget(picture);
    row->addWidget(link);
    row->addStretch(1);
    GetBody()->addLayout(row);
}

// An element of another type casts to null. The pages then keep their present values, and their
// Store writes nothing.
void CDlgAddCaptcha::InitFormElement(CFormElement* element)
{
    auto* captcha = dynamic_cast<CCaptcha*>(element);
    for (CCaptchaPage* page :
         {static_cast<CCaptchaPage*>(m_pGeneral), static_cast<CCaptchaPage*>(m_pInstructions),
          static_cast<CCaptchaPage*>(m_pErrors)}) {
        page->SetCaptcha(captcha);
        page->Load();
    }
}

bool CDlgAddCaptcha::SaveAllProps()
{
    // The general page goes first because it alone can refuse. When it does, the && stops the
    // chain and the two text pages are not written by this call.
    return m_pGeneral->Store() && m_pInstructions->Store() && m_pErrors->Store();
}

// The element passed in is not used: the pages write to the captcha they already hold.
bool CDlgAddCaptcha::Save(CFormElement*)
{
    return SaveAllProps();
}

bool CDlgAddCaptcha::Validate()
{
    // CheckValues reads the edits, which do not exist until the page is created. A page never
    // opened has no typed values to check.
    return !m_pGeneral->IsCreated() || m_pGeneral->CheckValues();
}

QString CDlgAddCaptcha::GetHelpFileName()
{
    return QStringLiteral("propsdlg-captcha.html");
}

void CDlgAddCaptcha::OnUpdate()
{
    UpdateCanvas();
}

void CDlgAddCaptcha::OnStnClickedLinkAvoidCaptcha()
{
    COpener::ShowHelpPage(QString::fromLatin1(kAvoidCaptchaHelp));
}

bool CDlgAddCaptcha::event(QEvent* event)
{
    // The type is tested before the cast, because only events of kType are CCommandEvent objects.
    // The link's id marks its click; other events go on to the base.
    if (event->type() == CCommandEvent::kType &&
        static_cast<CCommandEvent*>(event)->GetCommandId() == IDC_LINK_AVOID_CAPTCHA) {
        OnStnClickedLinkAvoidCaptcha();
        return true;
    }
    return CSharedElementDlg::event(event);
}

bool CDlgAddCaptcha::eventFilter(QObject* watched, QEvent* event)
{
    // The button is read only after the event type is known to be a mouse release. A left release
    // on the picture is consumed here; everything else goes to the base filter.
    if (event->type() == QEvent::MouseButtonRelease &&
        watched->objectName() == QString::number(IDC_PIC_ICON) &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        OnStnClickedLinkAvoidCaptcha();
        return true;
    }
    return CSharedElementDlg::eventFilter(watched, event);
}
