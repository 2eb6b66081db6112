// The editing control: the engine's page, the editing commands and their
// state, and the filter of the keys and clicks that reach the page.
#include "HtmlEditCtrl2.h"

#include <QCoreApplication>
#include <QDialog>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPointer>
#include <QUrl>
#include <QVBoxLayout>

#include "DlgAddressPrompt.h"
#include "HtmlEditCommands.h"
#include "HtmlEditEngine.h"
#include "MenuTable.h"
#include "PromptService.h"
#include "RichpadIds.h"
#include "StringArrayEx.h"
#include "StringTable.h"

namespace {
// The private message that shows the context menu, with where the right
// button went down.
class CShowContextMenuEvent : public QEvent
{
public:
    // The position is in the control's own coordinates, since the menu is opened from the control
    // and not from the widget that was clicked.
    explicit CShowContextMenuEvent(const QPoint& pos) : QEvent(kHtmlEditShowContextMenuEvent), m_pos(pos) {}
    QPoint m_pos;
};

// Keys that still reach a read-only document: they move the caret (and
// Ctrl+Z).
bool PassesReadOnly(const QKeyEvent& key)
{
    // The arrows, Home and End pass with any modifier, so Shift+Left still extends a selection.
    // Everything else, such as Page Down or Ctrl+C, is held back.
    switch (key.key()) {
    case Qt::Key_Home:
    case Qt::Key_End:
    case Qt::Key_Left:
    case Qt::Key_Up:
    case Qt::Key_Right:
    case Qt::Key_Down:
        return true;
    case Qt::Key_Z:
        return key.modifiers() & Qt::ControlModifier;
    default:
        return false;
    }
}

// A key that takes the focus on to the next control (or, with back, the
// previous one): Ctrl+Tab and Ctrl+Shift+Tab, as in the source views, where
// Tab types a tab as it does here; in a read-only document, where Tab types
// nothing, Tab and Shift+Tab as well.
bool StepsFocus(const QKeyEvent& key, bool readOnly, bool& back)
{
    // Qt usually reports Shift+Tab as Key_Backtab, so both key codes have to be accepted.
    if (key.key() != Qt::Key_Tab && key.key() != Qt::Key_Backtab)
        return false;
    // Shift only chooses the direction and the keypad flag means nothing here, so both are masked
    // out. Ctrl+Shift+Tab then counts as Ctrl alone, while Ctrl+Alt+Tab matches neither case and
    // is left to the page.
    const Qt::KeyboardModifiers modifiers = key.modifiers() & ~(Qt::KeypadModifier | Qt::ShiftModifier);
    if (modifiers != Qt::ControlModifier && !(readOnly && modifiers == Qt::NoModifier))
        return false;
    back = key.key() == Qt::Key_Backtab || (key.modifiers() & Qt::ShiftModifier);
    return true;
}
// Gives the focus to the next (or the previous) control of the window
// around editor. The browser's inner window is made after the controls
// around the editor and stands last in the focus chain: the step starts from
// the editor's own place and leaves its inner windows out.
void StepFocusPast(QWidget* editor, bool next)
{
    // The focus chain is a ring, so the walk ends when it is back at the editor. If no control
    // qualified by then, the focus stays where it is.
    for (QWidget* candidate = next ? editor->nextInFocusChain() : editor->previousInFocusChain();
         candidate && candidate != editor;
         candidate = next ? candidate->nextInFocusChain() : candidate->previousInFocusChain()) {
        QWidget* target = candidate;
        // A control with a focus proxy hands the focus on, so the checks below look at the widget
        // that would really receive it.
        while (target->focusProxy())
            target = target->focusProxy();
        // Testing target as well as candidate catches a widget outside the editor whose proxy
        // leads back into it. The rest is what a Tab stop needs: same window, visible, enabled and
        // willing to take focus by Tab.
        if (editor->isAncestorOf(candidate) || editor->isAncestorOf(target) ||
            target->window() != editor->window() || !target->isVisible() || !target->isEnabled() ||
            !(target->focusPolicy() & Qt::TabFocus))
            continue;
        target->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
        return;
    }
}
} // namespace

CHtmlEditCtrl2::CHtmlEditCtrl2(QWidget* parent) : QWidget(parent)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_pEngine = BvnCreateWebEditEngine(this);
    QWidget* view = m_pEngine->GetView();
    layout->addWidget(view);
    // Setting the focus on the control puts it into the browser's view, where the typing goes.
    setFocusProxy(view);
    // From here on the input of the view comes through eventFilter, which decides what the page
    // gets to see.
    m_pEngine->SetInputFilter(this);
    m_pEngine->SetLoadFinishedHandler([this](const QUrl& url) { emit NavigateComplete2(url.toString()); });
}

CHtmlEditCtrl2::~CHtmlEditCtrl2()
{
    // The engine's page goes before the window it lives in.
    m_pEngine.reset();
}

void CHtmlEditCtrl2::Navigate(const QString& address)
{
    // Only an address with "://" is read as a URL. Anything else is a file path, and a relative
    // one is resolved against the current directory.
    const QUrl url = address.contains(QLatin1String("://"))
                         ? QUrl(address)
                         : QUrl::fromLocalFile(QFileInfo(address).absoluteFilePath());
    m_pEngine->Navigate(url);
}

// Must come first in each operation on the document: it tells whether there is one and presets
// m_hrResult to E_FAIL, so that a caller can return E_FAIL at once with both in agreement.
int CHtmlEditCtrl2::PrepareInterfaces()
{
    m_hrResult = E_FAIL;
    return m_pEngine->HasDocument() ? 1 : 0;
}

// The return value tells whether the call got through, and result holds what the function
// answered. m_hrResult is left alone, so setting it is up to the caller.
bool CHtmlEditCtrl2::CallEngine(const QString& function, const QVariantList& args, QVariant& result)
{
    return m_pEngine->Call(function, args, result);
}

// The common path of the text getters. The text is cleared before the first check, so after any
// failure the caller holds an empty string and not an old value.
HRESULT CHtmlEditCtrl2::CallEngineText(const QString& function, const QVariantList& args, QString& text)
{
    text.clear();
    if (!PrepareInterfaces())
        return E_FAIL;
    QVariant answer;
    if (!CallEngine(function, args, answer))
        return m_hrResult = E_FAIL;
    text = answer.toString();
    return m_hrResult = S_OK;
}

void CHtmlEditCtrl2::RequestDocumentTitle(std::function<void(const QString&)> answered)
{
    if (!PrepareInterfaces())
        return;
    // The answer arrives later, when the control may be gone; the guarded pointer is null by then
    // and the answer is dropped. Without a document, answered is not called at all.
    const QPointer<CHtmlEditCtrl2> alive(this);
    m_pEngine->Post(QStringLiteral("title"), {},
                    [alive, answered = std::move(answered)](const QVariant& title) {
                        if (alive)
                            answered(title.toString());
                    });
}

// Takes one of three ways: with out it reads the command's value, for an entry without a browser
// command it inserts an element, and otherwise it runs the command. A request with out therefore
// changes nothing, and in is ignored there.
HRESULT CHtmlEditCtrl2::ExecCommand(const QUuid& group, int command, int option, const QVariant* in,
                                    QVariant* out)
{
    if (!PrepareInterfaces())
        return E_FAIL;
    // Only ids of the CGID_MSHTML group are in the table; any other group fails like an unknown
    // id.
    const SBrowserCommand* entry = group == CGID_MSHTML ? BvnFindBrowserCommand(command) : nullptr;
    if (!entry)
        return m_hrResult = E_FAIL;
    QVariant answer;
    bool done = false;
    if (out) {
        // An element insert has no value to read, so asking for one gives E_FAIL and leaves *out
        // untouched.
        done = entry->command &&
               CallEngine(QStringLiteral("value"), {QString::fromLatin1(entry->command)}, answer);
        if (done)
            *out = BvnCommandValueFromBrowser(*entry, answer);
    } else if (!entry->command) {
        QVariantMap attributes;
        // At most one attribute comes from the table: IDM_CHECKBOX gives an input with type
        // "checkbox", IDM_TEXTAREA gives none.
        if (entry->attribute)
            attributes.insert(QString::fromLatin1(entry->attribute),
                              QString::fromLatin1(entry->attributeValue));
        const QVariant id = in ? BvnCommandValueToBrowser(*entry, *in) : QVariant();
        done = CallEngine(QStringLiteral("insertElement"), {QString::fromLatin1(entry->tag), attributes, id},
                          answer) &&
               answer.toBool();
    } else {
        QVariant value = in ? BvnCommandValueToBrowser(*entry, *in) : QVariant();
        // Only a missing value leads to the question. An empty but valid string goes to the
        // browser as given, and OLECMDEXECOPT_DONTPROMPTUSER suppresses the question altogether.
        if (!value.isValid() && (command == IDM_HYPERLINK || command == IDM_IMAGE) &&
            option != OLECMDEXECOPT_DONTPROMPTUSER) {
            // The browser would ask the user for the address itself.
            QString address;
            // Cancelling is no error: S_FALSE passes a success test, yet differs from the S_OK of
            // a link or image that was made.
            if (!AskForAddress(command, address))
                return m_hrResult = S_FALSE;
            value = address;
        }
        done = CallEngine(QStringLiteral("exec"), {QString::fromLatin1(entry->command), value}, answer) &&
               answer.toBool();
    }
    return m_hrResult = done ? S_OK : E_FAIL;
}

HRESULT CHtmlEditCtrl2::ExecCommand(int command, int option, const QVariant* in, QVariant* out)
{
    return ExecCommand(CGID_MSHTML, command, option, in, out);
}

// Answers in one number either status bits or, without a document, the negative E_FAIL. E_FAIL is
// 0x80004005, whose low bits look like supported and latched, so a caller that reads single bits
// has to rule it out first.
qint32 CHtmlEditCtrl2::QueryStatus(int command)
{
    if (!PrepareInterfaces())
        return E_FAIL;
    const SBrowserCommand* entry = BvnFindBrowserCommand(command);
    if (!entry)
        return 0;
    // Element inserts are HTML inserts.
    const QString name = QString::fromLatin1(entry->command ? entry->command : "insertHTML");
    QVariant bits;
    if (!CallEngine(QStringLiteral("status"), {name}, bits))
        return 0;
    m_hrResult = S_OK;
    // Other bits in the page's answer are masked off, so a result with a document consists of
    // these three flags alone.
    return bits.toInt() & (OLECMDF_SUPPORTED | OLECMDF_ENABLED | OLECMDF_LATCHED);
}

// Runs a command without a value, but only when all bits of required are set in its status; one
// missing bit is enough for E_FAIL, and the command is not tried.
HRESULT CHtmlEditCtrl2::ExecHelperNN(int command, int required, int option)
{
    if ((QueryStatus(command) & required) != required)
        return E_FAIL;
    return ExecCommand(command, option, nullptr, nullptr);
}

HRESULT CHtmlEditCtrl2::ExecHelperSetVal(int command, bool value, int required, int option)
{
    if ((QueryStatus(command) & required) != required)
        return E_FAIL;
    const QVariant in(value);
    return ExecCommand(command, option, &in, nullptr);
}

HRESULT CHtmlEditCtrl2::ExecHelperSetVal(int command, short value, int required, int option)
{
    if ((QueryStatus(command) & required) != required)
        return E_FAIL;
    // Widened to int, so that the command sees the same type as from the qint32 overload.
    const QVariant in(int{value});
    return ExecCommand(command, option, &in, nullptr);
}

HRESULT CHtmlEditCtrl2::ExecHelperSetVal(int command, qint32 value, int required, int option)
{
    if ((QueryStatus(command) & required) != required)
        return E_FAIL;
    const QVariant in(value);
    return ExecCommand(command, option, &in, nullptr);
}

HRESULT CHtmlEditCtrl2::ExecHelperSetVal(int command, const QString& value, int required, int option)
{
    if ((QueryStatus(command) & required) != required)
        return E_FAIL;
    // A null string means no value at all, which lets ExecCommand ask for an address where the
    // option allows it. An empty string that is not null is sent as a value.
    if (value.isNull())
        return ExecCommand(command, option, nullptr, nullptr);
    const QVariant in(value);
    return ExecCommand(command, option, &in, nullptr);
}

namespace {
// The answer of a getter: S_OK with the cleared value for none, the value
// when the answer is of type T, E_UNEXPECTED for any other type.
template <typename T>
HRESULT TakeCommandValue(const QVariant& out, T& value, std::initializer_list<QMetaType::Type> types)
{
    // No value counts as success: the getters have cleared value beforehand, so the caller sees
    // S_OK with 0, false or an empty string.
    if (!out.isValid() || out.isNull())
        return S_OK;
    for (QMetaType::Type type : types)
        if (out.typeId() == type) {
            // The type was checked first because value<T>() would convert silently, for example a
            // text into the number 0.
            value = out.value<T>();
            return S_OK;
        }
    return E_UNEXPECTED;
}
} // namespace

HRESULT CHtmlEditCtrl2::ExecHelperGetVal(int command, bool& value, int required, int option)
{
    value = false;
    if ((QueryStatus(command) & required) != required)
        return E_FAIL;
    QVariant out;
    const HRESULT result = ExecCommand(command, option, nullptr, &out);
    return result == S_OK ? TakeCommandValue(out, value, {QMetaType::Bool}) : result;
}

HRESULT CHtmlEditCtrl2::ExecHelperGetVal(int command, qint32& value, int required, int option)
{
    // Cleared before the status check, so the caller has 0 after each kind of failure as well.
    value = 0;
    if ((QueryStatus(command) & required) != required)
        return E_FAIL;
    QVariant out;
    const HRESULT result = ExecCommand(command, option, nullptr, &out);
    return result == S_OK ? TakeCommandValue(out, value, {QMetaType::Int, QMetaType::Short}) : result;
}

HRESULT CHtmlEditCtrl2::ExecHelperGetVal(int command, short& value, int required, int option)
{
    // Numbers come as int, so the wide getter does the work and the result is cut to 16 bits. A
    // font size of 3 survives; a colour such as 0xFF0000 would become 0.
    qint32 wide = 0;
    const HRESULT result = ExecHelperGetVal(command, wide, required, option);
    value = short(wide);
    return result;
}

HRESULT CHtmlEditCtrl2::ExecHelperGetVal(int command, QString& value, int required, int option)
{
    value.clear();
    if ((QueryStatus(command) & required) != required)
        return E_FAIL;
    QVariant out;
    const HRESULT result = ExecCommand(command, option, nullptr, &out);
    // Only text is accepted: font sizes and colours have been turned into numbers by then and give
    // E_UNEXPECTED here.
    return result == S_OK ? TakeCommandValue(out, value, {QMetaType::QString}) : result;
}

HRESULT CHtmlEditCtrl2::GetLatched(int command, bool& on)
{
    // The document is checked first because the E_FAIL that QueryStatus gives without one has the
    // latched bit set and would read as on. The result is S_OK in either case; without a document,
    // on is false.
    on = PrepareInterfaces() && (QueryStatus(command) & OLECMDF_LATCHED);
    return S_OK;
}

// Asks the browser whether either kind of list is on at the caret. The Enter handling in
// PreTranslateMessage depends on it.
bool CHtmlEditCtrl2::IsInList()
{
    for (int command : {IDM_ORDERLIST, IDM_UNORDERLIST}) {
        // A failure's result is negative, no set of status bits.
        const qint32 status = QueryStatus(command);
        if (status > 0 && (status & OLECMDF_LATCHED))
            return true;
    }
    return false;
}

HRESULT CHtmlEditCtrl2::ListCommand(int command, const QString& id)
{
    // The result is kept because SetBlockFormat runs commands of its own; the caller and
    // m_hrResult are to report the list command, even when setting the block format ends
    // differently.
    const HRESULT result = ExecHelperSetVal(command, id);
    SetBlockFormat(QStringLiteral("<div>"));
    return m_hrResult = result;
}

HRESULT CHtmlEditCtrl2::OrderList(const QString& id)
{
    return ListCommand(IDM_ORDERLIST, id);
}

HRESULT CHtmlEditCtrl2::UnorderList(const QString& id)
{
    return ListCommand(IDM_UNORDERLIST, id);
}

HRESULT CHtmlEditCtrl2::AddressCommand(int command, const QString& url)
{
    // Asks only for the supported bit, not for enabled, so a command the browser reports as
    // disabled is still tried.
    if ((QueryStatus(command) & OLECMDF_SUPPORTED) == 0)
        return E_FAIL;
    // A null address lets ExecCommand ask the user. Any other, even an empty one, is used without
    // a question.
    if (url.isNull())
        return ExecCommand(command, OLECMDEXECOPT_DODEFAULT, nullptr, nullptr);
    const QVariant in(url);
    return ExecCommand(command, OLECMDEXECOPT_DONTPROMPTUSER, &in, nullptr);
}

HRESULT CHtmlEditCtrl2::HyperLink(const QString& url)
{
    return AddressCommand(IDM_HYPERLINK, url);
}

HRESULT CHtmlEditCtrl2::Image(const QString& url)
{
    return AddressCommand(IDM_IMAGE, url);
}

// Gives false both when the dialog is cancelled and when only blanks were entered; ExecCommand
// turns either into S_FALSE.
bool CHtmlEditCtrl2::AskForAddress(int command, QString& address)
{
    const bool image = command == IDM_IMAGE;
    CDlgAddressPrompt dialog(image ? QStringLiteral("Image") : QStringLiteral("Hyperlink"),
                             image ? QStringLiteral("Picture source:") : QStringLiteral("URL:"), this);
    if (BvnPrompts().RunModal(&dialog) != QDialog::Accepted)
        return false;
    address = dialog.GetAddress().trimmed();
    return !address.isEmpty();
}

HRESULT CHtmlEditCtrl2::SetDefaultComposeSettings(const QString& fontName, quint16 size, quint32 foreColor,
                                                  quint32 backColor, bool bold, bool italic, bool underline)
{
    HRESULT result = ExecHelperSetVal(IDM_HTMLEDITMODE, true);
    if (!BvnSucceeded(result))
        return result;
    const auto colorText = [](quint32 color) {
        // This one value stands for no colour and leaves its field empty. Others are written as
        // red, green and blue in decimal, so 0x000000FF becomes "255.0.0".
        if (color == 0xFF000000u)
            return QString();
        return QStringLiteral("%1.%2.%3")
            .arg(color & 0xFF)
            .arg((color >> 8) & 0xFF)
            .arg((color >> 16) & 0xFF);
    };
    // Bold, size 2, black text, no background and Arial give "1,0,0,2,0.0.0,,Arial". The last
    // three texts go in with one arg() call, so a percent sign with a digit in the font name is
    // not taken for a placeholder.
    const QString settings = QStringLiteral("%1,%2,%3,%4,%5,%6,%7")
                                 .arg(bold ? 1 : 0)
                                 .arg(italic ? 1 : 0)
                                 .arg(underline ? 1 : 0)
                                 .arg(size)
                                 .arg(colorText(foreColor), colorText(backColor), fontName);
    return ExecHelperSetVal(IDM_COMPOSESETTINGS, settings);
}

HRESULT CHtmlEditCtrl2::AddToGlyphTable(const QString& tag, const QString& imageUrl, quint16 tagType,
                                        quint16 alignment, quint16 position, quint16 direction, quint32 width,
                                        quint32 height)
{
    // Null strings are refused while empty ones pass, and each number has its own upper limit;
    // none can be negative, as they are unsigned.
    if (tag.isNull() || imageUrl.isNull() || tagType > 2 || alignment > 3 || position > 3 || direction > 4)
        return E_INVALIDARG;
    QString entry;
    // Each field is wrapped as "%%value^^", in this fixed order, and "**" closes the entry. Width
    // and height are written twice, so a 16 by 20 image ends in "%%16^^%%20^^%%16^^%%20^^**".
    for (const QString& value :
         {tag, imageUrl, QString::number(tagType), QString::number(alignment), QString::number(position),
          QString::number(direction), QString::number(width), QString::number(height), QString::number(width),
          QString::number(height)})
        entry += QStringLiteral("%%") + value + QStringLiteral("^^");
    entry += QStringLiteral("**");
    const QVariant in(entry);
    return ExecCommand(IDM_ADDTOGLYPHTABLE, OLECMDEXECOPT_DODEFAULT, &in, nullptr);
}

HRESULT CHtmlEditCtrl2::GetBlockFormatNames(CStringArrayEx& names)
{
    // The browser lists no block formats: the status has neither bit.
    if ((QueryStatus(IDM_GETBLOCKFMTS) & (OLECMDF_ENABLED | OLECMDF_LATCHED)) == 0)
        return E_FAIL;
    QVariant out;
    const HRESULT result = ExecCommand(IDM_GETBLOCKFMTS, OLECMDEXECOPT_DODEFAULT, nullptr, &out);
    if (result != S_OK)
        return result;
    if (out.typeId() != QMetaType::QVariantList && out.typeId() != QMetaType::QStringList)
        return E_FAIL;
    // Adds to names without clearing what the caller already had in it.
    names.append(out.toStringList());
    return S_OK;
}

// Switches editing on or off. With wait the result tells whether the call got through; without it
// the request is only queued.
int CHtmlEditCtrl2::SetDesignMode(int on, int wait)
{
    if (!PrepareInterfaces())
        return 0;
    if (!wait) {
        // The answer is not awaited, so the 1 returned here means only that the request was sent.
        // Code that needs the mode to be in force must pass wait.
        m_pEngine->Post(QStringLiteral("setDesignMode"), {on != 0});
        m_hrResult = S_OK;
        return 1;
    }
    QVariant answer;
    const bool done = CallEngine(QStringLiteral("setDesignMode"), {on != 0}, answer);
    m_hrResult = done ? S_OK : E_FAIL;
    return done ? 1 : 0;
}

int CHtmlEditCtrl2::IsDesignMode()
{
    QString mode;
    // Compared without regard to case; a failed call counts as not in design mode.
    return CallEngineText(QStringLiteral("designMode"), {}, mode) == S_OK &&
                   mode.compare(QLatin1String("on"), Qt::CaseInsensitive) == 0
               ? 1
               : 0;
}

int CHtmlEditCtrl2::QueryDocumentState(const QString& command)
{
    if (!PrepareInterfaces())
        return 0;
    QVariant state;
    return CallEngine(QStringLiteral("state"), {command}, state) && state.toBool() ? 1 : 0;
}

int CHtmlEditCtrl2::IsCommandEnabled(const QString& command)
{
    if (!PrepareInterfaces())
        return 0;
    QVariant enabled;
    return CallEngine(QStringLiteral("enabled"), {command}, enabled) && enabled.toBool() ? 1 : 0;
}

void CHtmlEditCtrl2::DisableModifiability()
{
    // The flag blocks nothing by itself: PreTranslateMessage reads it for each key and click that
    // comes in.
    m_bReadOnly = 1;
    // Drops go to the view itself, past the input filter: a drop inserts what
    // is dropped, so the view takes none.
    m_pEngine->GetView()->setAcceptDrops(false);
}

// True keeps the event from the page, false lets it through. The order of the key checks matters:
// the focus step comes before the read-only filter, which would otherwise swallow Tab, and Enter
// is looked at last.
bool CHtmlEditCtrl2::PreTranslateMessage(QWidget* target, QEvent* event)
{
    switch (event->type()) {
    case QEvent::ShortcutOverride:
    case QEvent::KeyPress:
    case QEvent::KeyRelease: {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (bool back = false; StepsFocus(*key, m_bReadOnly != 0, back)) {
            // The document never sees the key, and no shortcut of the
            // window takes it first.
            if (event->type() == QEvent::ShortcutOverride)
                event->accept();
            else if (event->type() == QEvent::KeyPress)
                StepFocusPast(this, !back);
            // The release is held back along with the press, so the page does not get half of a
            // key stroke.
            return true;
        }
        // The override event only asks whether the page wants the key before the window's
        // shortcuts. Letting it through keeps those shortcuts working, in a read-only document
        // too.
        if (event->type() == QEvent::ShortcutOverride)
            return false;
        // Applies to press and release alike.
        if (m_bReadOnly && !PassesReadOnly(*key))
            return true;
        if (event->type() != QEvent::KeyPress ||
            (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter))
            return false;
        // In a list the browser's own Enter starts the next item (and leaves
        // the list from an empty one): a block format there would take the
        // item out of its list.
        if (IsInList())
            return false;
        if (key->modifiers() & Qt::ShiftModifier) {
            // The browser's Shift+Enter breaks the line inside the block:
            // the new paragraph is made here instead.
            SetBlockFormat(QStringLiteral("<p>"));
            // The block format has to be set first, so that the new paragraph is made as a p. The
            // key is then consumed, or the browser would add its line break as well.
            Paragraph();
            return true;
        }
        // Set before the key is passed on: the browser's own Enter then splits a div.
        SetBlockFormat(QStringLiteral("<div>"));
        return false;
    }
    case QEvent::InputMethod:
        // Text typed through an input method is a key like any other.
        return m_bReadOnly != 0;
    case QEvent::MouseButtonRelease:
        // The middle button pastes the selection where it is released.
        return m_bReadOnly && static_cast<QMouseEvent*>(event)->button() == Qt::MiddleButton;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick: {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (m_bReadOnly && mouse->button() == Qt::MiddleButton)
            return true;
        // Other buttons go to the page, which needs them to place the caret and select.
        if (mouse->button() != Qt::RightButton)
            return false;
        // The menu is posted, not opened here, so that it runs after this mouse event has been
        // dealt with. A read-only document gets no menu, but its right click is consumed all the
        // same.
        if (!m_bReadOnly)
            QCoreApplication::postEvent(
                this, new CShowContextMenuEvent(target->mapTo(this, mouse->position().toPoint())));
        return true;
    }
    default:
        return false;
    }
}

bool CHtmlEditCtrl2::eventFilter(QObject* watched, QEvent* event)
{
    // The filter may be called for objects that are no widgets; the cast at the end is valid only
    // after this check.
    if (!watched->isWidgetType())
        return QWidget::eventFilter(watched, event);
    // Repeated each time the focus comes in, so that an input widget made since, or a change to
    // read-only, is taken into account.
    if (event->type() == QEvent::FocusIn)
        NameTheInput();
    if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)
        OnEditorFocus(event->type() == QEvent::FocusIn);
    // Focus events are only observed above; PreTranslateMessage lets them through to the view.
    return PreTranslateMessage(static_cast<QWidget*>(watched), event);
}

void CHtmlEditCtrl2::NameTheInput()
{
    // Where Tab types a tab, the reader tells how the keys leave.
    const QString name = accessibleName();
    // A read-only document needs no such hint, because there plain Tab already leaves it.
    const QString description = m_bReadOnly ? QString() : QString::fromLatin1(kLeavingText);
    // Follows the focus proxies from the view down to the widget that really takes the keys,
    // naming each on the way, since a screen reader reads the one with the focus.
    for (QWidget* input = m_pEngine->GetView(); input; input = input->focusProxy()) {
        // Written only when different, so that coming back to the editor does not signal a change
        // of name where there is none.
        if (input->accessibleName() != name)
            input->setAccessibleName(name);
        if (input->accessibleDescription() != description)
            input->setAccessibleDescription(description);
    }
}

// Receives what PreTranslateMessage posted. The cast holds only as long as this event type is
// posted with a CShowContextMenuEvent.
void CHtmlEditCtrl2::customEvent(QEvent* event)
{
    if (event->type() == kHtmlEditShowContextMenuEvent)
        OnShowContextMenu(static_cast<CShowContextMenuEvent*>(event)->m_pos);
    else
        QWidget::customEvent(event);
}

void CHtmlEditCtrl2::OnShowContextMenu(const QPoint& pos)
{
    // Owned by this call and deleted at its end; left to the parent alone, the menus would pile up
    // until the control goes.
    const std::unique_ptr<QMenu> menu(BvnCreatePopupMenu(IDR_MENU_HTMLEDIT, 0, this));
    if (!menu)
        return;
    // Asked once, as it decides both Cut and Delete.
    const bool canCut = CanCut();
    // The states are taken afresh each time the menu opens, since they depend on the selection,
    // the clipboard and the undo history. Entries not named in the switch keep the state the menu
    // was created with.
    for (QAction* action : menu->actions()) {
        const int command = BvnMenuCommandId(action);
        action->setStatusTip(BvnLoadString(unsigned(command)));
        switch (command) {
        case ID_HTMLEDIT_CUT:
        case ID_HTMLEDIT_DELETE:
            action->setEnabled(canCut);
            break;
        case ID_HTMLEDIT_COPY:
            action->setEnabled(CanCopy());
            break;
        case ID_HTMLEDIT_PASTE:
            action->setEnabled(CanPaste());
            break;
        case ID_HTMLEDIT_UNDO:
            action->setEnabled(CanUndo());
            break;
        default:
            break;
        }
    }
    // Waits for the choice and gets its command id back; an id without a case here, as when
    // nothing was chosen, does nothing. The position is turned into screen coordinates for the
    // menu.
    switch (BvnPrompts().TrackPopupMenu({menu.get(), IDR_MENU_HTMLEDIT, mapToGlobal(pos), this})) {
    case ID_HTMLEDIT_UNDO:
        OnUndo();
        break;
    case ID_HTMLEDIT_CUT:
        OnCut();
        break;
    case ID_HTMLEDIT_COPY:
        OnCopy();
        break;
    case ID_HTMLEDIT_PASTE:
        OnPaste();
        break;
    case ID_HTMLEDIT_DELETE:
        OnDelete();
        break;
    default:
        break;
    }
}
