#pragma once

#include <QString>
#include <QTemporaryDir>

#include <string>

#include "ClassFactoryScope.h"
#include "ElementTypes.h"
#include "PageContainer.h"
#include "PageTestDocument.h"
#include "PageTestHost.h"
#include "RecordingMainWindow.h"
#include "SingleScriptInstaller.h"

class CFormElement;
class CQuilletPage;

// A project's wizard as the main window shows it, for page tests: the form
// document with its installations, the page container's step pages made on
// the document (CreatePages), a recording main window, and the test host
// whose page sequencer drives the container's pages over the document, each
// page sized to the host's page area. Tests set the document up, start the
// wizard and move to a step with Next as a user does. The host goes before
// the container, which deletes the pages.
class CProjectTestWizard
{
public:
    CProjectTestWizard();
    ~CProjectTestWizard();
    CProjectTestWizard(const CProjectTestWizard&) = delete;
    CProjectTestWizard& operator=(const CProjectTestWizard&) = delete;

    CFormData& Data() { return m_document.data; }
    CQuilletPageContainer& Container() { return m_container; }
    CPageTestHost& Host() { return m_host; }
    CRecordingMainWindow& MainWindow() { return m_mainWindow; }
    CSingleScriptInstaller& Installer() { return m_installer; }
    CQuilletPage* Page(int index) const { return m_container.GetPage(index); }
    // The page at index as its class; null for a page of another class.
    template <class TPage> TPage* Page(int index) const { return dynamic_cast<TPage*>(Page(index)); }

    // Shows the host: the pages' windows are made and the first enabled step
    // is shown and loaded. false when there is no page.
    bool Start();
    bool IsStarted() const { return m_bStarted; }
    // Starts the wizard when needed, then clicks Next until the step at
    // index is current. false when Next stops short of it.
    bool MoveTo(int index);
    // The index of the current step; -1 while there is none.
    int GetCurrentIndex();

    // Puts a new element of the type with the name into the document, on no
    // page yet (the drawing step binds it to the first); the element.
    CFormElement* AddElement(EElementType type, const QString& name);

    // Makes the document as a project saved after a walk through all steps
    // holds it, without storing any step's window: every step seen and the
    // form's first page made (a form for the canvas not drawn yet gets it as
    // the drawing step's first look leaves it: in the size of the form,
    // listing the elements the canvas draws; the elements keep their
    // order). A later look at a step then changes nothing in the saved text
    // unless the step changes the document.
    void MarkAllStepsSeen();
    // The lines of the project text as SaveProject gives it now that differ
    // from before ("- " gone, "+ " new), for a message; empty when the text
    // is the same.
    std::string ChangesSince(const QString& before);

    // The project file's text as it would be saved now: the current page is
    // stored first, as the main window does before it saves.
    QString SaveProject();
    // Reads a project file's text into the document, its installations and
    // the pages: 0, or the id of the refusal.
    unsigned OpenProject(const QString& text);

private:
    SClassFactoryScope m_services;
    CRecordingMainWindow m_mainWindow;
    SPageTestDocument m_document;
    CSingleScriptInstaller m_installer{&m_document.data};
    CQuilletPageContainer m_container;
    CPageTestHost m_host{&m_document.data};
    bool m_bStarted = false;
    QTemporaryDir m_files; // the project files written and read
};
