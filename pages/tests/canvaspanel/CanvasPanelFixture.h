#pragma once

#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>

#include "CanvasDeskTestSupport.h"
#include "FormCanvasSupport.h"
#include "RecordingPrompts.h"
#include "testsettings.h"

// A canvas made as the draw-the-form page makes it (grid hidden), on a
// document of pages pages, in a window that has room for a tool at the right
// or below. Quick sets, picture folders and dialog placements are user
// settings: the settings file is put back after each test.
class CanvasPanelFixture : public ::testing::Test
{
protected:
    explicit CanvasPanelFixture(int pages = 1) : m_pages(pages) {}

    void SetUp() override
    {
        BvnTestPrompts().Reset();
        BvnTestOpener().Reset();
        QFile settings(BvnSettingsFilePath(false));
        m_settingsBefore = settings.open(QIODevice::ReadOnly) ? settings.readAll() : QByteArray("{}");
        MakePages(document, m_pages);
    }
    void TearDown() override
    {
        host.reset();
        BvnWriteSettingsFile(false, m_settingsBefore);
    }

    // The canvas, after the elements the test put into the document.
    void MakeDesk()
    {
        host = std::make_unique<CDeskHost>(document, &names);
        host->desk->ShowGrid(false);
    }
    // tool (created) shown in the canvas's window at (x, y), the window grown to
    // hold both and made active so that focus moves can be checked.
    void PlaceTool(QWidget* tool, int x, int y)
    {
        tool->move(x, y);
        tool->show();
        QWidget* window = host->desk->window();
        window->resize(std::max(800, x + tool->width()), std::max(600, y + tool->height()));
        window->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(window));
    }
    // The kinds of the shown page's objects, in page order.
    QList<int> Kinds() const
    {
        QList<int> kinds;
        for (int i = 0; i < host->desk->GetObjectCount(); ++i)
            if (auto* object = dynamic_cast<CVisualFormElement*>(host->desk->GetObjectAt(i)))
                kinds.append(object->GetFormElement() ? int(object->GetFormElement()->GetElementType()) : -1);
        return kinds;
    }

    CFormData document;
    CRecordingNameChecker names;
    std::unique_ptr<CDeskHost> host;

private:
    int m_pages;
    QByteArray m_settingsBefore;
};
