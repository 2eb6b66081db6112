/*
 * Carries a style box through two paths that share the m_bLoading flag. Create takes the box into
 * its host, colours the controls that exist by then and fills them, with the flag set.
 * NotifyChange later carries a user's change to the style, the preview and the update receiver,
 * and returns at once while the flag is set, so filling the controls cannot write back into the
 * style. The Add functions make the controls as children of the box, which therefore owns them.
 */
#include "SubStyleBox.h"

#include <QAbstractButton>
#include <QBrush>
#include <QButtonGroup>
#include <QLabel>
#include <QPainter>
#include <QRadioButton>
#include <QRegularExpressionValidator>

#include "ColorButtonEx.h"
#include "ColorRef.h"
#include "DialogUnits.h"
#include "Rect.h"
#include "StringUtils.h"
#include "StyleHelper.h"
#include "XCheckBox.h"
#include "XComboBox.h"
#include "XEdit.h"

IStyleUpdateReceiver::~IStyleUpdateReceiver() = default;
IPreviewRefresh::~IPreviewRefresh() = default;
CStyleHelper::~CStyleHelper() = default;

QString BvnBoxIntText(int value)
{
    return CStringUtils::IntToString(value);
}

int BvnBoxTextInt(const QWidget* edit)
{
    // The cast gives null for a null pointer and for a widget that is not a line edit, and both
    // read as 0.
    const auto* line = qobject_cast<const QLineEdit*>(edit);
    return line ? CStringUtils::StringToInt(line->text()) : 0;
}

void BvnCheckRadioIndex(QButtonGroup* group, int index)
{
    // An exclusive group keeps one button checked; none is checked only
    // with the exclusion off.
    group->setExclusive(false);
    // With ids 0, 1, 2 and index 1, the loop clears 0, checks 1 and clears 2. Index -1 clears them
    // all, as the ids QButtonGroup hands out itself start at -2.
    for (QAbstractButton* button : group->buttons())
        button->setChecked(group->id(button) == index);
    group->setExclusive(true);
}

// A colour of 0 counts as none given, so black cannot be asked for: the box turns white and
// m_bOwnBackground stays false.
CSubStyleBox::CSubStyleBox(int templateId, int cx, int cy, quint32 backgroundColor)
    : m_nTemplateID(templateId), m_crBackground(backgroundColor ? backgroundColor : 0xFFFFFF),
      m_bOwnBackground(backgroundColor != 0)
{
    setObjectName(QString::number(templateId));
    // The box paints all of itself; Qt's backing store is the memory canvas.
    setAttribute(Qt::WA_OpaquePaintEvent);
    resize(BvnDialogUnits(this, cx, cy));
}

CSubStyleBox::~CSubStyleBox() = default;

bool CSubStyleBox::Create(QWidget* parent)
{
    setParent(parent);
    ApplyControlColours();
    // What the box writes into its own controls while it is made is no
    // change of the user's: it must not reach the style.
    const bool loading = m_bLoading;
    // The earlier value is put back afterwards instead of false, so a caller that had already set
    // loading keeps it.
    m_bLoading = true;
    DoDataExchange(false);
    for (CColorButtonEx* button : findChildren<CColorButtonEx*>())
        button->UpdateEdit();
    InitControls();
    m_bLoading = loading;
    // QWidget::setParent hides a widget that it moves to a new parent, so the box has to be shown
    // again.
    show();
    return true;
}

void CSubStyleBox::ApplyControlColours()
{
    // Only direct children are visited, and only once from Create; a control that InitControls
    // adds later does not get this treatment.
    for (QWidget* control : findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        QBrush brush;
        if (GetCtlBrush(brush, control)) {
            QPalette palette = control->palette();
            palette.setBrush(QPalette::Window, brush);
            control->setPalette(palette);
            control->setAutoFillBackground(true);
        } else if (qobject_cast<QLabel*>(control) || qobject_cast<QRadioButton*>(control) ||
                   qobject_cast<CXCheckBox*>(control)) {
            // Without a fill of their own, these controls let the box's painted background show
            // through. Other kinds of control keep their setting.
            control->setAutoFillBackground(false);
        }
    }
}

void CSubStyleBox::DoDataExchange(bool) {}

bool CSubStyleBox::GetCtlBrush(QBrush&, QWidget*)
{
    return false;
}

void CSubStyleBox::GetRect(CRect& rect)
{
    rect = CRect::FromQRect(QRect(mapToGlobal(QPoint(0, 0)), size()));
}

void CSubStyleBox::OnSectionClick()
{
    if (m_pEventReceiver)
        m_pEventReceiver->OnSizeChange();
}

void CSubStyleBox::NotifyChange()
{
    if (m_bLoading)
        return;
    // The style is stored first, so that the preview and the receiver find the new values in it.
    SaveStyle();
    if (m_pPreviewLink)
        m_pPreviewLink->RefreshPreview();
    // The flag is read again because the calls above may have changed it through SetLoading.
    if (m_pHelper && m_pHelper->m_pUpdateReceiver && !m_bLoading)
        m_pHelper->m_pUpdateReceiver->OnStyleUpdate();
}

void CSubStyleBox::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), BvnColorFromRef(m_crBackground));
}

QRect CSubStyleBox::DlgRect(int x, int y, int cx, int cy) const
{
    return BvnDialogRect(this, x, y, cx, cy);
}

void CSubStyleBox::Place(QWidget* control, int id, const QRect& rect)
{
    if (id)
        control->setObjectName(QString::number(id));
    control->setGeometry(rect);
}

QLabel* CSubStyleBox::AddStatic(int id, const QString& text, const QRect& rect)
{
    auto* label = new QLabel(text, this);
    // Plain text keeps QLabel from taking a caption that contains tags for rich text.
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    Place(label, id, rect);
    return label;
}

CXEdit* CSubStyleBox::AddEdit(int id, const QRect& rect)
{
    auto* edit = new CXEdit(this);
    Place(edit, id, rect);
    return edit;
}

CXEdit* CSubStyleBox::AddNumberEdit(int id, const QRect& rect)
{
    CXEdit* edit = AddEdit(id, rect);
    // Zero to five digits pass, so the box may be empty or hold up to 99999, but takes no sign.
    // The edit is the validator's parent and deletes it.
    edit->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,5}")), edit));
    return edit;
}

CXComboBox* CSubStyleBox::AddCombo(int id, const QRect& rect)
{
    auto* combo = new CXComboBox(this);
    Place(combo, id, rect);
    return combo;
}

CXCheckBox* CSubStyleBox::AddCheck(int id, const QString& text, const QRect& rect)
{
    auto* check = new CXCheckBox(text, this);
    if (m_bOwnBackground)
        check->SetBackgroundColor(m_crBackground);
    Place(check, id, rect);
    return check;
}

QRadioButton* CSubStyleBox::AddRadio(int id, const QString& text, const QRect& rect)
{
    auto* radio = new QRadioButton(text, this);
    Place(radio, id, rect);
    return radio;
}

CColorButtonEx* CSubStyleBox::AddColorButton(int id, const QString& text, CXEdit* edit, const QRect& rect)
{
    auto* button = new CColorButtonEx(edit, this);
    // The button shows its swatch; the template's text only names it.
    button->setAccessibleName(text);
    Place(button, id, rect);
    return button;
}
