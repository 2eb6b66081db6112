#pragma once

// What the tests of the form editor share: a host page that records the
// editor's events, the editor made as the host makes it, and elements put
// into a document and onto its pages.
#include <QAbstractButton>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QStringList>
#include <QTest>
#include <QWidget>

#include <memory>

#include <gtest/gtest.h>

#include "CanvasDesk.h"
#include "DiagramTestSupport.h"
#include "ErrorHandler.h"
#include "FormData.h"
#include "FormDataValidator.h"
#include "FormElement.h"
#include "FormElementContainer.h"
#include "FormElementFactory.h"
#include "FormPages.h"
#include "FormTestSupport.h"
#include "PromptService.h"
#include "QletConfigControl.h"
#include "VisualFormElement.h"
#include "testsettings.h"

// The host's receiver: each call as a word ("raw 3", "single Textbox",
// "moving", "selection", "form", "resizing", "before").
class CRecordingDeskEvents : public ICanvasDeskEvents
{
public:
    QStringList calls;

    void OnSingleSelectedObject(CVisualFormObject* object) override
    {
        calls.append(QStringLiteral("single ") + object->GetName());
    }
    void OnSingleObjectMoving(CVisualFormObject*) override { calls.append(QStringLiteral("moving")); }
    void OnSelectionChange() override { calls.append(QStringLiteral("selection")); }
    void OnFormSelected() override { calls.append(QStringLiteral("form")); }
    void OnFormResizing() override { calls.append(QStringLiteral("resizing")); }
    void OnRawEvent(DiagramEditor::EDiagramEvents code) override
    {
        calls.append(QStringLiteral("raw %1").arg(int(code)));
    }
    void BeforeMovingObject(CDiagramEntity*, CRect&) override { calls.append(QStringLiteral("before")); }
    // The calls other than the raw events.
    QStringList Notifications() const
    {
        QStringList found;
        for (const QString& call : calls)
            if (!call.startsWith(QLatin1String("raw")))
                found.append(call);
        return found;
    }
};

// The host page with its form editor, made as the host makes it: a visible
// child of 800 x 600, the error handler, the elements loaded, the form's
// margin applied and the page entered. The document must outlive it.
class CDeskHost
{
public:
    explicit CDeskHost(CFormData& document, IValidationErrorHandler* handler = nullptr)
    {
        m_page.resize(800, 600);
        m_page.show();
        desk = std::make_unique<CCanvasDesk>(&document, &events);
        desk->Create(CDiagramEditor::kStyleVisible, CRect(0, 0, 800, 600), &m_page);
        desk->SetErrorHandler(handler);
        desk->LoadElements();
        desk->OnLoad();
        desk->OnMovingIntoEditor();
        events.calls.clear();
    }
    ~CDeskHost() { desk.reset(); }
    CDeskHost(const CDeskHost&) = delete;
    CDeskHost& operator=(const CDeskHost&) = delete;

    CCanvasDesk& Desk() { return *desk; }
    // The object of the shown page whose name is name.
    CVisualFormObject* Object(const QString& name) const
    {
        for (int i = 0; i < desk->GetObjectCount(); ++i)
            if (auto* object = dynamic_cast<CVisualFormObject*>(desk->GetObjectAt(i));
                object && object->GetName() == name)
                return object;
        return nullptr;
    }

    CRecordingDeskEvents events;
    std::unique_ptr<CCanvasDesk> desk;

private:
    QWidget m_page;
};

// The element, named and placed, in the document and, for pageIndex 0 or
// more, on that page.
inline CFormElement* AddFormElement(CFormData& document, CFormElement* element, const QString& name,
                                    const CRect& rect, int pageIndex = -1)
{
    element->SetName(name);
    element->SetElementRect(rect.left, rect.top, rect.right, rect.bottom);
    element->InitVisualStyle(document.GetFormStyle(), document.GetFormStyle2(), true);
    document.GetElementContainer()->AddElement(element);
    if (pageIndex >= 0)
        document.GetPageContainer()->GetPage(pageIndex)->AddElement(element);
    return element;
}

// The same with an element of type made by the model's factory (the
// components other than the custom widget are made by name: pass them
// made).
inline CFormElement* AddFormElement(CFormData& document, EElementType type, const QString& name,
                                    const CRect& rect, int pageIndex = -1)
{
    return AddFormElement(document, CFormElementFactory().CreateFormElement(type), name, rect, pageIndex);
}

// count pages in the document's list, marked loaded, each size by size.
inline void MakePages(CFormData& document, int count, QSize size = QSize(500, 400))
{
    CFormPageContainer* pages = document.GetPageContainer();
    pages->GetCreatePage(0);
    while (pages->GetPageCount() < count)
        pages->InsertPage(pages->GetPageCount(), new CFormPage);
    for (int i = 0; i < count; ++i)
        pages->GetPage(i)->SetPageSize(size.width(), size.height());
    pages->SetLoaded(true);
}

inline void SaveDeskPicture(CCanvasDesk& desk, const QString& suffix = QString())
{
    EXPECT_FALSE(BvnSaveWidgetPicture(&desk, "canvasdesk", suffix).isEmpty());
}

// A user setting for the length of a test; the settings file is put back.
class CUserSettingForTest
{
public:
    CUserSettingForTest(const QString& name, const QString& value)
    {
        QFile file(BvnSettingsFilePath(false));
        m_before = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("{}");
        EXPECT_TRUE(CQletConfigControl().SaveUserSettingValue(name, value));
    }
    ~CUserSettingForTest() { BvnWriteSettingsFile(false, m_before); }
    CUserSettingForTest(const CUserSettingForTest&) = delete;
    CUserSettingForTest& operator=(const CUserSettingForTest&) = delete;

private:
    QByteArray m_before;
};

// The dialog's control of id (its objectName); a test failure when missing.
template <class TWidget> TWidget* DlgControl(QWidget* dialog, int id)
{
    auto* widget = dialog->findChild<TWidget*>(QString::number(id));
    EXPECT_NE(widget, nullptr) << id;
    return widget;
}

// Closes a property box with its OK (Close) button.
inline void DlgClickOk(QWidget* dialog)
{
    QTest::mouseClick(DlgControl<QPushButton>(dialog, IDOK), Qt::LeftButton);
}

// Replaces the edit's text by typing.
inline void DlgType(QLineEdit* edit, const QString& text)
{
    edit->selectAll();
    QTest::keyClicks(edit, text);
}

// A click on a check or radio button's own box (a wide button takes no
// click far right of its text).
inline void DlgClickBox(QAbstractButton* button)
{
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(6, button->height() / 2));
}

// Counts the paints of the widget it filters.
struct SPaintCounter : QObject
{
    int paints = 0;
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};

// A form of the given number of pages with the document's own name checker,
// and the host page made on it when the test starts: the elements are added
// to the first page before.
struct SDeskDocumentFixture
{
    CFormData document;
    CFormDataValidator validator{document.GetElementContainer(), &document};
    CErrorHandler handler{&validator, -1};
    std::unique_ptr<CDeskHost> host;

    explicit SDeskDocumentFixture(int pages) { MakePages(document, pages); }

    template <class TElement = CFormElement>
    TElement* Add(EElementType type, const QString& name, const CRect& rect)
    {
        return static_cast<TElement*>(AddFormElement(document, type, name, rect, 0));
    }
    // The canvas paints once its window is shown on the screen.
    void Start()
    {
        host = std::make_unique<CDeskHost>(document, &handler);
        QApplication::processEvents();
    }
    CCanvasDesk& Desk() { return host->Desk(); }
    void Undo() { Key(Desk(), Qt::Key_Z, Qt::ControlModifier); }
    template <class TElement> TElement* Element(const QString& name)
    {
        return dynamic_cast<TElement*>(document.GetElementContainer()->GetElementByName(name));
    }
    // Selects the object and double-clicks it at its centre, as a user opens
    // its property box.
    void DoubleClick(CVisualFormObject* object)
    {
        const CRect rect = object->GetRect();
        const QPoint centre((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2);
        ClickAt(Desk(), centre);
        QTest::mouseDClick(Desk().viewport(), Qt::LeftButton, {}, Desk().PageToClient(centre));
        QApplication::processEvents();
    }
};
