/*
 * Draws a button as a colour swatch and lets the user pick another colour from a modal popup. A
 * click runs ChooseColor, which opens the popup and waits for its answer. Meanwhile the popup's
 * event filter reports the swatch under the pointer through a callback, and the button repaints
 * with that colour without storing it. Only an accepted popup changes the stored colour and sends
 * the signals. Colours travel as COLORREF values, and kNoColor stands for the absence of one.
 */
#include "ColorButton.h"

#include <QColorDialog>
#include <QDialog>
#include <QEvent>
#include <QGridLayout>
#include <QPainter>
#include <QToolButton>
#include <QVBoxLayout>

#include "ColorRef.h"
#include "PromptService.h"

namespace {
// The popup of a colour button: the default entry, the palette and "More
// Colors...". It is accepted with the colour chosen and rejected when
// dismissed.
class CColorPopup : public QDialog
{
public:
    CColorPopup(CColorButton* button, std::function<void(bool, quint32)> preview)
        : QDialog(button, Qt::Popup), m_pButton(button), m_preview(std::move(preview))
    {
        setObjectName(QStringLiteral("ColorPopup"));
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(4, 4, 4, 4);
        layout->setSpacing(4);

        auto* byDefault = MakeEntry(CColorButton::kPopupDefaultId, button->GetDefaultText());
        if (button->GetDefaultColor() != CColorButton::kNoColor)
            byDefault->setIcon(Swatch(button->GetDefaultColor()));
        // This entry hands back kNoColor, not the default colour itself, so the button goes on
        // following later calls of SetDefaultColor.
        connect(byDefault, &QToolButton::clicked, this, [this] { Choose(CColorButton::kNoColor); });
        layout->addWidget(byDefault);

        auto* grid = new QGridLayout;
        grid->setSpacing(2);
        const QList<quint32>& palette = CColorButton::PaletteColors();
        for (int i = 0; i < palette.size(); ++i) {
            const quint32 colour = palette[i];
            auto* swatch = new QToolButton(this);
            swatch->setObjectName(QString::number(CColorButton::kPaletteFirstId + i));
            swatch->setAutoRaise(true);
            swatch->setIcon(Swatch(colour));
            swatch->setIconSize(QSize(14, 14));
            swatch->setToolTip(BvnColorFromRef(colour).name(QColor::HexRgb).toUpper());
            swatch->installEventFilter(this);
            // The event filter sees only the watched object, so each swatch carries its colour as
            // a property.
            swatch->setProperty("bvnColour", colour);
            connect(swatch, &QToolButton::clicked, this, [this, colour] { Choose(colour); });
            // Eight swatches to a row: colour 10 goes to row 1, column 2, and has the object name
            // 110.
            grid->addWidget(swatch, i / 8, i % 8);
        }
        layout->addLayout(grid);

        auto* more = MakeEntry(CColorButton::kPopupMoreId, QStringLiteral("More Colors..."));
        connect(more, &QToolButton::clicked, this, &CColorPopup::MoreColors);
        layout->addWidget(more);
    }

    quint32 Chosen() const { return m_crChosen; }

protected:
    // Only the palette swatches are watched, so the two text entries cause no preview.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Enter)
            m_preview(true, watched->property("bvnColour").toUInt());
        else if (event->type() == QEvent::Leave)
            m_preview(false, 0);
        return QDialog::eventFilter(watched, event);
    }

private:
    QToolButton* MakeEntry(int id, const QString& text)
    {
        auto* entry = new QToolButton(this);
        entry->setObjectName(QString::number(id));
        entry->setText(text);
        entry->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        entry->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        return entry;
    }

    static QIcon Swatch(quint32 colour)
    {
        QPixmap pixmap(14, 14);
        pixmap.fill(BvnColorFromRef(colour));
        QPainter painter(&pixmap);
        painter.setPen(QColor(128, 128, 128));
        // A one-pixel pen draws a rectangle one pixel wider and higher than its size, so 13 by 13
        // just fills the 14 by 14 picture.
        painter.drawRect(pixmap.rect().adjusted(0, 0, -1, -1));
        return QIcon(pixmap);
    }

    void Choose(quint32 colour)
    {
        m_crChosen = colour;
        accept();
    }

    // Runs inside the popup's own modal loop. Cancelling the colour dialog rejects the popup as
    // well, so the button keeps its colour.
    void MoreColors()
    {
        const quint32 current = m_pButton->GetColor() != CColorButton::kNoColor
                                    ? m_pButton->GetColor()
                                    : m_pButton->GetDefaultColor();
        // kNoColor is no real colour to start from, so without a colour and a default the dialog
        // opens on black.
        QColorDialog dialog(BvnColorFromRef(current == CColorButton::kNoColor ? 0 : current), m_pButton);
        dialog.setOption(QColorDialog::DontUseNativeDialog);
        if (BvnPrompts().RunModal(&dialog) == QDialog::Accepted && dialog.selectedColor().isValid())
            Choose(BvnColorToRef(dialog.selectedColor()));
        else
            reject();
    }

    CColorButton* m_pButton;
    std::function<void(bool, quint32)> m_preview;
    quint32 m_crChosen = CColorButton::kNoColor;
};
} // namespace

CColorButton::CColorButton(QWidget* parent)
    : QPushButton(parent), m_strDefaultText(QStringLiteral("Automatic"))
{
    connect(this, &QPushButton::clicked, this, &CColorButton::ChooseColor);
}

CColorButton::~CColorButton() = default;

// The list is built on the first call and then shared, so the returned reference stays valid. A
// colour's position also sets its object name in the popup, so inserting one shifts the ids after
// it.
const QList<quint32>& CColorButton::PaletteColors()
{
    // Eight hues in five rows from dark to light, written as RGB.
    static const QList<quint32> kPalette = [] {
        const quint32 rgb[] = {
            0x000000, 0x993300, 0x333300, 0x003300, 0x003366, 0x000080, 0x333399, 0x333333,
            0x800000, 0xFF6600, 0x808000, 0x008000, 0x008080, 0x0000FF, 0x666699, 0x808080,
            0xFF0000, 0xFF9900, 0x99CC00, 0x339966, 0x33CCCC, 0x3366FF, 0x800080, 0x999999,
            0xFF00FF, 0xFFCC00, 0xFFFF00, 0x00FF00, 0x00FFFF, 0x00CCFF, 0x993366, 0xC0C0C0,
            0xFF99CC, 0xFFCC99, 0xFFFF99, 0xCCFFCC, 0xCCFFFF, 0x99CCFF, 0xCC99FF, 0xFFFFFF,
        };
        QList<quint32> colours;
        for (const quint32 c : rgb)
            colours << BvnColorToRef(QColor::fromRgb(c));
        return colours;
    }();
    return kPalette;
}

// Sends no signal; only a choice made in the popup is announced.
void CColorButton::SetColor(quint32 color)
{
    m_crColor = color;
    update();
}

void CColorButton::SetDefaultColor(quint32 color)
{
    m_crDefault = color;
    update();
}

void CColorButton::SetDefaultText(const QString& text)
{
    m_strDefaultText = text;
    update();
}

QRect CColorButton::GetSwatchRect() const
{
    // A button of 75 by 23 pixels leaves a swatch of 65 by 13.
    return rect().adjusted(5, 5, -5, -5);
}

void CColorButton::Preview(bool on, quint32 color)
{
    if (!m_bHoverPreview)
        return;
    m_bPreviewing = on;
    m_crPreview = color;
    update();
}

void CColorButton::ChooseColor()
{
    // The callback holds this button, which outlives the popup because the popup is local to this
    // call.
    CColorPopup popup(this, [this](bool on, quint32 color) { Preview(on, color); });
    popup.move(mapToGlobal(QPoint(0, height())));
    const int answer = BvnPrompts().RunModal(&popup);
    // The popup can close with the pointer still on a swatch, so the preview is ended here, also
    // after a dismissal.
    Preview(false, 0);
    if (answer != QDialog::Accepted)
        return;
    const quint32 before = m_crColor;
    SetColor(popup.Chosen());
    // An object name that is not a number gives the id 0.
    const int id = objectName().toInt();
    emit ColorPopupClosed(m_crColor, id);
    emit ColorChosen(m_crColor, id);
    AfterColorChosen();
    // The member is read afresh for each signal, so a slot or AfterColorChosen that calls SetColor
    // changes what is compared and reported here. Choosing the same colour again sends only the
    // first two signals.
    if (m_crColor != before)
        emit ColorChanged(m_crColor, id);
}

void CColorButton::paintEvent(QPaintEvent* event)
{
    QPushButton::paintEvent(event);
    QPainter painter(this);
    const QRect swatch = GetSwatchRect();
    // The preview wins over the button's own colour, and that over the default. Both stored
    // colours start as 0, so a new button shows black; the text appears only once both are
    // kNoColor.
    const quint32 shown = m_bPreviewing ? m_crPreview : m_crColor != kNoColor ? m_crColor : m_crDefault;
    if (shown == kNoColor) {
        painter.setPen(palette().color(isEnabled() ? QPalette::ButtonText : QPalette::Dark));
        painter.drawText(swatch, Qt::AlignCenter, m_strDefaultText);
        return;
    }
    painter.fillRect(swatch, BvnColorFromRef(shown));
    painter.setPen(palette().color(isEnabled() ? QPalette::ButtonText : QPalette::Dark));
    painter.drawRect(swatch.adjusted(0, 0, -1, -1));
}
