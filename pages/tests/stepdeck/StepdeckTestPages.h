#pragma once

// Pages derived from the page base as the wizard's pages are: one with the
// kinds of controls the pages carry, one with a state object of its own.
#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include <initializer_list>

#include "ClassFactoryScope.h"
#include "EnhArchiver.h"
#include "MainWindowRequests.h"
#include "PageTestDocument.h"
#include "PageTestHost.h"
#include "QletHyperLink.h"
#include "QuilletPage.h"
#include "UIColorHandler.h"
#include "XEdit.h"

// A control of a page or dialog by its id.
template <class T = QWidget> T* StepControl(const QWidget* window, unsigned id)
{
    T* control = window->findChild<T*>(QString::number(id));
    EXPECT_NE(control, nullptr) << id;
    return control;
}

// A click where a user clicks, on the window as laid out after the last
// change: a check box or radio button on its box and the start of its text,
// where a click counts however wide it is laid out; other controls in their
// middle.
inline void StepClick(const QWidget* window, unsigned id)
{
    QApplication::processEvents();
    QWidget* control = StepControl(window, id);
    ASSERT_NE(control, nullptr);
    const bool box = qobject_cast<QAbstractButton*>(control) && !qobject_cast<QPushButton*>(control);
    QTest::mouseClick(control, Qt::LeftButton, Qt::NoModifier,
                      box ? QPoint(6, control->height() / 2) : control->rect().center());
}

// The controls of CSamplePage, and the colours it gives its own controls.
enum ESamplePageIds : unsigned {
    IDC_SAMPLE_TEXT = 7801,
    IDC_SAMPLE_CHECK = 7802,
    IDC_SAMPLE_GROUP = 7803,
    IDC_SAMPLE_EDIT = 7804,
    IDC_SAMPLE_XEDIT = 7805,
    IDC_SAMPLE_LINK = 7806,
    IDC_SAMPLE_SAVE = 7807,
    IDC_SAMPLE_PREVIEW = 7808,
};
constexpr quint32 kSampleXEditBackground = 0xF0D8C0; // COLORREF: light blue
constexpr quint32 kSampleLinkBackground = 0xC0F0F0;  // COLORREF: light yellow

// A page of the controls the wizard's pages carry. Its link keeps its own
// colours, as the page says. Its save button asks the main window to save
// (the answer kept), its preview button posts the preview request.
class CSamplePage : public CQuilletPage
{
public:
    static constexpr int IDD = 7800;
    static constexpr int kWidth = 520;
    static constexpr int kHeight = 280;

    explicit CSamplePage(const QString& title = "Name your form") : CQuilletPage(IDD), m_strTitle(title) {}

    int enabled = 1;
    qintptr saveAnswer = -1;

    int IsPageEnabled() override { return enabled; }
    QString GetTitle() override { return m_strTitle; }
    unsigned GetIconBitmapID() override { return 1700; }
    int IsControlHavingCustomCtlColor(unsigned id) override { return id == IDC_SAMPLE_LINK; }

    template <class T> T* Control(unsigned id) const { return findChild<T*>(QString::number(id)); }

protected:
    bool OnInitDialog() override
    {
        resize(kWidth, kHeight);
        auto* grid = new QGridLayout(this);
        auto* text = new QLabel("The name of the form, used for its files:", this);
        text->setObjectName(QString::number(IDC_SAMPLE_TEXT));
        grid->addWidget(text, 0, 0, 1, 2);
        auto* name = new QLineEdit(this);
        name->setObjectName(QString::number(IDC_SAMPLE_EDIT));
        grid->addWidget(name, 1, 0, 1, 2);
        auto* check = new QCheckBox("Save the submissions in a data file", this);
        check->setObjectName(QString::number(IDC_SAMPLE_CHECK));
        grid->addWidget(check, 2, 0, 1, 2);
        auto* group = new QGroupBox("Data file", this);
        group->setObjectName(QString::number(IDC_SAMPLE_GROUP));
        auto* inGroup = new QVBoxLayout(group);
        auto* file = new CXEdit(group);
        file->setObjectName(QString::number(IDC_SAMPLE_XEDIT));
        file->GetColorHandler().SetColor(CUIColorHandler::kBackground + int(CUIColorHandler::kNormal),
                                         kSampleXEditBackground);
        file->GetColorHandler().SetColor(CUIColorHandler::kBackground + int(CUIColorHandler::kFocus),
                                         kSampleXEditBackground);
        inGroup->addWidget(file);
        grid->addWidget(group, 3, 0, 1, 2);
        auto* link = new CQletHyperLink("Help on form names", this);
        link->setObjectName(QString::number(IDC_SAMPLE_LINK));
        link->SetURL(QString());
        link->SetBackgroundColor(kSampleLinkBackground);
        grid->addWidget(link, 4, 0, 1, 2);
        auto* save = new QPushButton("Save the project", this);
        save->setObjectName(QString::number(IDC_SAMPLE_SAVE));
        connect(save, &QPushButton::clicked, this,
                [this] { saveAnswer = SendMainWindowRequest(WM_ASKSAVEDOCUMENT, 2300); });
        grid->addWidget(save, 5, 0);
        auto* preview = new QPushButton("Preview", this);
        preview->setObjectName(QString::number(IDC_SAMPLE_PREVIEW));
        connect(preview, &QPushButton::clicked, this, [] { PostMainWindowRequest(WM_SHOWPREVIEW); });
        grid->addWidget(preview, 5, 1);
        grid->setRowStretch(6, 1);
        return true;
    }

private:
    QString m_strTitle;
};

// A page with a state object of its own, written before the page object.
class CStatefulPage : public CQuilletPage
{
public:
    static constexpr int IDD = 7810;

    CStatefulPage() : CQuilletPage(IDD) {}

    qint32 columns = 3;

    using CQuilletPage::Load;
    using CQuilletPage::Save;
    int Save(CAbstractArchiver* archiver) override
    {
        CEnhArchiver ar(archiver);
        ar.StartSavingObject("CStatefulPage", 2);
        ar.Save("columns", columns);
        ar.EndSavingObject("CStatefulPage");
        return CQuilletPage::Save(archiver);
    }
    int Load(CAbstractArchiver* archiver) override
    {
        CEnhArchiver ar(archiver);
        ar.StartLoadingObject("CStatefulPage", nullptr);
        ar.Load("columns", columns);
        ar.EndLoadingObject("CStatefulPage");
        return CQuilletPage::Load(archiver);
    }
};

// A page whose controls cannot be made: it never gets a window.
class CBrokenPage : public CQuilletPage
{
public:
    CBrokenPage() : CQuilletPage(7820) {}

protected:
    bool OnInitDialog() override { return false; }
};

// Pages shown on the test host over a document, the first enabled one
// current. The pages are the test's: declare them first.
struct SHostedPages
{
    SPageTestDocument document;
    CPageTestHost host{&document.data};

    explicit SHostedPages(std::initializer_list<CQuilletPage*> pages)
    {
        for (CQuilletPage* page : pages)
            host.AddPage(page);
        host.Start();
    }
};

// A page of the program over a document of its own on the test host, between
// two sample pages, as the sequencer drives it: the first sample page is
// shown until Enter moves on to the page, which then loads the document as
// it stands. The class factory's services exist before the page.
template <class TPage> struct SPageBetweenSamples
{
    SClassFactoryScope services;
    SPageTestDocument document;
    CSamplePage before{"Before"};
    TPage page{&document.data};
    CSamplePage after{"After"};
    CPageTestHost host{&document.data};

    SPageBetweenSamples()
    {
        for (CQuilletPage* each : std::initializer_list<CQuilletPage*>{&before, &page, &after})
            host.AddPage(each);
        host.Start();
    }
    void Press(CWizsheetUIInterface::EButtonType button)
    {
        QTest::mouseClick(host.GetButton(button), Qt::LeftButton);
    }
    void Enter() { Press(CWizsheetUIInterface::ButtonNext); }
    bool IsCurrent() { return host.GetSheetHandler().GetCurrentPage() == &page; }
    template <class T = QWidget> T* Control(unsigned id) const { return StepControl<T>(&page, id); }
    void Click(unsigned id) { StepClick(&page, id); }
};
