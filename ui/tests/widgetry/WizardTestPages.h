/*
 * Lets a test drive page sequencing without real dialogs: a host and pages write their calls as
 * text lines into a QStringList that the caller supplies. The public fields of a page are the
 * answers it gives, so a test sets them first and compares the list afterwards. CRecordingHost and
 * CRecordingPage hold the list by reference, so one list given to both shows the order of calls
 * across objects, and it must outlive them. CTestWizardPage runs through CGenericWizardPage and
 * keeps counters and values instead of log lines.
 */
#pragma once

// Pages and a host that stand in for real ones in the wizard tests: each logs
// the calls that change something, in order, into one shared log.
#include <QLabel>
#include <QLineEdit>
#include <QStringList>
#include <QVBoxLayout>

#include "AbstractPage.h"
#include "FormData.h"
#include "GenericWizardPage.h"
#include "qtprinters.h"

// A store the pages are handed; the sequencer only passes it on.
class CTestDataStore : public CAbstractDataStore
{
public:
    // Nothing is stored here, so only the object's address carries meaning: CRecordingPage
    // compares it in Save and Load.
    void GetFormName(QString&) override {}
    int GetFormMethod() override { return 0; }
    void SetFormName(const QString&) override {}
    void SetFormMethod(int) override {}
    void SetFormOptions(int, int) override {}
    void GetFormOptions(int&, int&) override {}
    void SetFormHeading(const QString&) override {}
    QString GetFormHeading() override { return QString(); }
    void SetActionURL(const QString&) override {}
    int Save(CAbstractArchiver*, int) override { return 0; }
    int Load(CAbstractArchiver*, int) override { return 0; }
};

// Holds a QWidget by value, so a QApplication must exist first. Qt deletes windows still parented
// to m_window when the host goes; pages owned elsewhere must be destroyed before it.
class CRecordingHost : public CWizsheetUIInterface
{
public:
    explicit CRecordingHost(QStringList& log) : m_log(log) {}

    QWidget* GetUIHandle() override { return &m_window; }
    // Two different values, so swapped coordinates show in the log: page 0 created at this
    // position logs "p0.Create(host,7,9)".
    void GetTopPosForPages(int* x, int* y) override
    {
        *x = 7;
        *y = 9;
    }
    void DisableNextButton() override { m_log << "host.DisableNext"; }
    void DisableBackButton() override { m_log << "host.DisableBack"; }
    void EnableBackButton() override { m_log << "host.EnableBack"; }
    void EnableNextButton() override { m_log << "host.EnableNext"; }
    QPushButton* GetButton(EButtonType) override { return nullptr; }
    // The title is filled in last, so a % sequence inside it is not taken for a placeholder. Icon
    // 102 and "Title 2" give "host.UpdateTitle(102,Title 2)".
    void UpdateTitle(unsigned icon, const QString& title) override
    {
        m_log << QStringLiteral("host.UpdateTitle(%1,%2)").arg(icon).arg(title);
    }

private:
    QStringList& m_log;
    QWidget m_window;
};

// Plain queries such as IsPageEnabled or GetSize are not logged, so the log does not depend on how
// often they are asked.
class CRecordingPage : public CAbstractPage
{
public:
    CRecordingPage(QStringList& log, int index, CAbstractDataStore* store)
        : m_log(log), m_name(QStringLiteral("p%1").arg(index)), m_index(index), m_store(store),
          m_label(QStringLiteral("Step %1").arg(index))
    {
    }

    // Read afresh at each call, so a test may change the answers midway.
    int enabled = 1;
    int validateAnswer = 1;
    int navigation = 1;
    int width = -1; // -1: no window, GetSize leaves its arguments
    int height = -1;
    QString help;
    CAbstractPageEventSink* sink = nullptr;

    void SetLabel(const QString& label) { m_label = label; }

    // Makes no window; the result depends on ui alone, and a null ui gives 0.
    int Create(QWidget* host, int x, int y, CWizsheetUIInterface* ui) override
    {
        Log(QStringLiteral("Create(%1,%2,%3)").arg(host ? "host" : "null").arg(x).arg(y));
        return ui ? 1 : 0;
    }
    // Show and Hide do not look at the flag first, so a repeated call appears as a second log
    // line.
    void Show() override
    {
        m_shown = 1;
        Log("Show");
    }
    void Hide() override
    {
        m_shown = 0;
        Log("Hide");
    }
    // Logged before the answer is given, so a refused move leaves its line too.
    int Validate(int goingBack) override
    {
        Log(QStringLiteral("Validate(%1)").arg(goingBack));
        return validateAnswer;
    }
    // A store other than the constructor's changes the logged text, so a plain comparison of the
    // list catches it.
    void Save(CAbstractDataStore* store) override { Log(store == m_store ? "Save" : "Save(other store)"); }
    void Load(CAbstractDataStore* store) override { Log(store == m_store ? "Load" : "Load(other store)"); }
    void OnDeactivate() override { Log("OnDeactivate"); }
    int IsPageEnabled() override { return enabled; }
    QString GetLabel() override { return m_label; }
    int IsCurrentlyShown() override { return m_shown; }
    void SetPageEventSink(CAbstractPageEventSink* s) override { sink = s; }
    int IsNavigationEnabled() override { return navigation; }
    unsigned GetIconBitmapID() override { return 100 + unsigned(m_index); }
    QString GetTitle() override { return QStringLiteral("Title %1").arg(m_index); }
    QString GetHelpFileName() override { return help; }
    void GrabFocus() override { Log("GrabFocus"); }
    // Logs the four edges, not a width and height.
    void ReSize(const CRect& r) override
    {
        Log(QStringLiteral("ReSize(%1,%2,%3,%4)").arg(r.left).arg(r.top).arg(r.right).arg(r.bottom));
    }
    // Only width is tested, so a test that sets width must set height too, or h becomes -1.
    void GetSize(int& w, int& h) override
    {
        if (width < 0)
            return;
        w = width;
        h = height;
    }

private:
    void Log(const QString& call) { m_log << m_name + "." + call; }

    QStringList& m_log;
    QString m_name;
    int m_index;
    CAbstractDataStore* m_store;
    QString m_label;
    int m_shown = 0;
};

// A generic wizard page with a caption and one edit box; it remembers what
// it was asked and what it saved.
class CTestWizardPage : public CGenericWizardPage
{
public:
    CTestWizardPage(unsigned id, const QString& label, const QString& title, const QString& text = QString())
        : CGenericWizardPage(id), m_label(label), m_title(title), m_text(text)
    {
    }

    int enabled = 1;
    int validateAnswer = 1;
    QString help;
    QSize fixedSize; // invalid: the layout's size
    QList<int> validations;
    int saves = 0;
    int loads = 0;
    QString savedText;

    // Null until OnInitDialog has run; Save reads the box and so needs that to have happened.
    QLineEdit* Edit() const { return m_edit; }

    int Validate(int goingBack) override
    {
        validations << goingBack;
        return validateAnswer;
    }
    void Save(CAbstractDataStore*) override
    {
        ++saves;
        savedText = m_edit->text();
    }
    void Load(CAbstractDataStore* store) override
    {
        ++loads;
        CGenericWizardPage::Load(store);
    }
    int IsPageEnabled() override { return enabled; }
    // A null label falls back to the base class, while an empty but non-null one is returned as it
    // is.
    QString GetLabel() override { return m_label.isNull() ? CGenericWizardPage::GetLabel() : m_label; }
    QString GetTitle() override { return m_title; }
    QString GetHelpFileName() override { return help; }

protected:
    bool OnInitDialog() override
    {
        auto* layout = new QVBoxLayout(this);
        auto* caption = new QLabel(m_text.isEmpty() ? m_title : m_text, this);
        caption->setWordWrap(true);
        layout->addWidget(caption);
        m_edit = new QLineEdit(this);
        m_edit->setObjectName("edit");
        layout->addWidget(m_edit);
        layout->addStretch(1);
        // Read only here, so fixedSize must be set before the dialog is initialised.
        if (fixedSize.isValid())
            resize(fixedSize);
        return true;
    }

private:
    QString m_label;
    QString m_title;
    QString m_text;
    QLineEdit* m_edit = nullptr;
};
