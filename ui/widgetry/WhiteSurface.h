#pragma once

class QObject;
class QWidget;

// The white look of the program's dialogs, pages and sheets. The surface and
// every control on it are white, except edit boxes and the controls that
// IsControlHavingCustomCtlColor names, which keep the system's colours (and
// any colours they set themselves, as links do), and the controls that paint
// their own colours (CCustomCtlColorEvent). The controls are coloured each
// time the surface is shown, and a control added later when it is first
// shown; a white surface inside another colours its own controls.
class CWhiteSurface
{
public:
    virtual ~CWhiteSurface();
    CWhiteSurface(const CWhiteSurface&) = delete;
    CWhiteSurface& operator=(const CWhiteSurface&) = delete;

    // Nonzero when the control with that id keeps the system's colours.
    virtual int IsControlHavingCustomCtlColor(unsigned id);

protected:
    // askControls: whether IsControlHavingCustomCtlColor is asked (a
    // property sheet asks nothing of its controls).
    CWhiteSurface(QWidget* surface, bool askControls);

private:
    friend class CWhiteSurfaceFilter;
    void ColourControls(QWidget* parent);
    void ColourControl(QWidget* control);

    QWidget* m_pSurface;
    bool m_bAskControls;
    QObject* m_pFilter;
};
