#pragma once

#include <QObject>

class CMainFrame;

// Start-up measurement and smoke runs: when the environment variable
// BREVANTO_STARTUP_REPORT is set, the first paint of the main window's view
// (in the editor: of the wizard view's current page) prints
// "first-paint-epoch-us: N" (the wall clock in microseconds) on the standard
// output; once the wizard has made its other steps, "steps-made-epoch-us: N"
// follows and the event loop ends with status 0. Before that line come the
// ends of the start-up's phases marked so far, one "phase-epoch-us: NAME N"
// each, so that a measurement can tell where the time went. When the
// variable is "drawing-step", the view moves on to the form's drawing step
// first, as a click on its step does, and prints
// "drawing-step-entry-epoch-us: N" as it starts and
// "drawing-step-painted-epoch-us: N" once the step's first repaint is done.
class CStartupReport : public QObject
{
    Q_OBJECT
public:
    static constexpr const char* kVariable = "BREVANTO_STARTUP_REPORT";
    static constexpr const char* kDrawingStepValue = "drawing-step";

    // Notes the wall clock as the end of the phase name (a literal) when
    // the report is asked for; nothing otherwise.
    static void MarkPhase(const char* name);

    // Null when the variable is not set.
    static CStartupReport* StartIfAsked(CMainFrame* frame);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit CStartupReport(CMainFrame* frame);
    // The wizard's current page; null in another view.
    QWidget* CurrentPage() const;
    // Moves to the drawing step; false when the view has no such step.
    bool EnterDrawingStep();

    CMainFrame* m_pFrame;
    bool m_bReported = false;
    // The drawing step is asked for, entered, its repaint seen.
    bool m_bDrawingStepAsked = false;
    bool m_bDrawingStepEntered = false;
    bool m_bDrawingStepPainted = false;
};
