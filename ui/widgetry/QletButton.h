#pragma once

#include <QEvent>
#include <QHash>
#include <QImage>
#include <QPixmap>
#include <QPointer>
#include <QPushButton>

#include <array>

#include "FocusRecord.h"
#include "UIColorHandler.h"

class QMenu;

// Sent to a button's menu owner just before the button's drop-down menu
// opens, so that the owner can change the menu. The type is QEvent::User plus
// the message number the owner chose (SetMenuCallback).
class CMenuCallbackEvent : public QEvent
{
public:
    CMenuCallbackEvent(unsigned message, QMenu* menu, qintptr lParam)
        : QEvent(QEvent::Type(QEvent::User + int(message))), m_pMenu(menu), m_lParam(lParam)
    {
    }
    QMenu* GetMenu() const { return m_pMenu; }
    qintptr GetLParam() const { return m_lParam; }

private:
    QMenu* m_pMenu;
    qintptr m_lParam;
};

// The program's push button: a rounded rectangle (corners 12 per cent of the
// shorter side) in the state's colours with a light gloss over its upper
// half, an optional icon (a greyscale copy while disabled), an optional
// drop-down menu, and a tool tip that can be switched off.
class CQletButton : public QPushButton
{
    Q_OBJECT
public:
    // What SetIconResource answers.
    enum EIconResult : int { kIconOk = 0, kIconInvalidResource = 1 };
    static constexpr int kCornerPercent = 12;
    static constexpr QRgb kGlossTop = 0x33FFFFFF; // ARGB
    // The side of a menu picture; magenta is its transparent colour.
    static constexpr int kMenuPictureSize = 16;
    static constexpr QRgb kMenuPictureMask = 0xFFFF00FF;

    explicit CQletButton(const QString& text = QString(), QWidget* parent = nullptr);
    ~CQletButton() override;

    // The default button colours.
    static const std::array<quint32, CUIColorHandler::kColorCount>& ButtonColors();

    // The icon iconId of the icon table at width by height; when there is
    // one, the disabled look becomes its greyscale copy and the button draws
    // its text itself.
    int SetIconResource(unsigned iconId, int width, int height);
    // Each pixel made its luminance, 0.299 R + 0.587 G + 0.114 B; alpha kept.
    static QImage MakeGreyscale(const QImage& picture);
    const QPixmap& GetDisabledIcon() const { return m_disabledIcon; }

    // A click opens the first sub-menu of menu menuId of the menu table below
    // the button; the chosen command goes to owner as a command event.
    void SetMenu(unsigned menuId, QWidget* owner);
    // Pictures of the menu's commands: picture i of strip (16 by 16 each,
    // left to right) belongs to commandIds[i]; magenta is transparent.
    void SetMenuPictures(const QImage& strip, const QList<int>& commandIds);
    void SetMenuPicture(int commandId, const QImage& picture);
    // Before the menu opens its owner gets a CMenuCallbackEvent of message
    // with lParam; message 0 sends none.
    void SetMenuCallback(unsigned message, qintptr lParam);

    // The tool tip, shown only while active.
    void SetTooltipText(const QString& text, bool activate = true);
    // The text of the string table's stringId.
    void SetTooltipText(unsigned stringId, bool activate = true);
    void ActivateTooltip(bool activate = true);
    QString GetTooltipText() const { return m_strTooltip; }

    // The diameter of the rounded corners at the button's size.
    int GetCornerDiameter() const;

    // The window that had the keyboard focus before the button, while the
    // button has it.
    QWidget* GetPrevFocus() const { return m_focus.GetPrevFocus(); }
    CUIColorHandler& GetColorHandler() { return m_colors; }
    // The caption as drawn, wrapped into the text area.
    QString GetDisplayText() const;
    // Where the caption's lines are drawn, in the button's coordinates.
    QRect GetCaptionRect() const;
    // Room for the caption on one line beside the icon, as the button draws
    // them, at least what the style asks.
    QSize sizeHint() const override;

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    // The steps of painting, in order.
    virtual void DrawBackground(QPainter& painter);
    virtual void DrawBorder(QPainter& painter);
    virtual void DrawIcon(QPainter& painter);
    virtual void DrawText(QPainter& painter);

    // Where the icon goes; the rest of the button is the text's.
    QRect IconRect(const QSize& size) const;
    QRect TextRect() const;
    // The caption's offset while pressed: none for a flat button.
    QPoint PressedOffset() const;
    bool IsHot() const { return m_colors.GetState() == CUIColorHandler::kHover; }

    CUIColorHandler m_colors;
    QPixmap m_disabledIcon;
    int m_bOwnText = 0;

private:
    void ShowMenu();
    void ApplyTooltip();

    CFocusRecord m_focus;
    unsigned m_nMenuId = 0;
    QPointer<QWidget> m_pMenuOwner;
    QHash<int, QPixmap> m_menuPictures;
    unsigned m_nCallbackMessage = 0;
    qintptr m_lCallbackParam = 0;
    QString m_strTooltip;
    bool m_bTooltipActive = true;
};

// A tool-bar style button: white, with the system's 3-D edges (raised while
// the mouse is over a flat one, sunken while pressed).
class CToolButton : public CQletButton
{
    Q_OBJECT
public:
    explicit CToolButton(const QString& text = QString(), QWidget* parent = nullptr);
    ~CToolButton() override;

protected:
    void DrawBackground(QPainter& painter) override;
    void DrawBorder(QPainter& painter) override;
};

// A button that shows a picture of the application's image folder. Only the
// first name given that loads is shown: a later name is kept but not loaded.
class CXImageButton : public CQletButton
{
    Q_OBJECT
public:
    explicit CXImageButton(const QString& imageName = QString(), QWidget* parent = nullptr);
    ~CXImageButton() override;

    void SetImage(const QString& imageName);
    QString GetImageName() const { return m_strImage; }
    // The picture shown; null while none is loaded.
    const QImage& GetLoadedImage() const { return m_image; }

private:
    void LoadImage();

    QString m_strImage;
    QImage m_image;
};
