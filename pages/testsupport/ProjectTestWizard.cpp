#include "ProjectTestWizard.h"

#include <QFile>
#include <QPushButton>
#include <QTest>

#include <algorithm>
#include <memory>
#include <vector>

#include "BetterTextArchiver.h"
#include "EnhArchiver.h"
#include "FormElement.h"
#include "FormElementContainer.h"
#include "FormElementFactory.h"
#include "FormPages.h"
#include "ProjectFile.h"
#include "QuilletPage.h"
#include "VisualElementFactory.h"
#include "VisualFormElement.h"
#include "WinFile.h"

#if defined(__SANITIZE_ADDRESS__)
// The mail steps' editors run the editing engine, whose own teardown frees
// objects with a size its allocator did not give them. Weak, so a test
// program that states its own options keeps them.
extern "C" __attribute__((weak, used, visibility("default"))) const char* __asan_default_options()
{
    return "new_delete_type_mismatch=0";
}
#endif

CProjectTestWizard::CProjectTestWizard()
{
    // The engine's sandbox needs privileges that test machines (containers,
    // root) lack; the editors' pages are local.
    if (qEnvironmentVariableIsEmpty("QTWEBENGINE_DISABLE_SANDBOX"))
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    m_container.CreatePages(&m_document.data, &m_installer);
    for (int index = 0; index < m_container.GetPageCount(); ++index)
        m_host.AddPage(m_container.GetPage(index));
    m_host.GetSheetHandler().ResizePages(m_host.GetPageArea());
}

CProjectTestWizard::~CProjectTestWizard() = default;

bool CProjectTestWizard::Start()
{
    if (!m_bStarted)
        m_bStarted = m_host.Start();
    return m_bStarted;
}

int CProjectTestWizard::GetCurrentIndex()
{
    CAbstractPage* current = m_host.GetSheetHandler().GetCurrentPage();
    for (int index = 0; current && index < m_container.GetPageCount(); ++index) {
        if (static_cast<CAbstractPage*>(m_container.GetPage(index)) == current)
            return index;
    }
    return -1;
}

bool CProjectTestWizard::MoveTo(int index)
{
    if (!Start())
        return false;
    while (GetCurrentIndex() != index) {
        const int before = GetCurrentIndex();
        QPushButton* next = m_host.GetButton(CWizsheetUIInterface::ButtonNext);
        if (!next->isEnabled())
            return false;
        QTest::mouseClick(next, Qt::LeftButton);
        if (GetCurrentIndex() == before || GetCurrentIndex() > index)
            return false;
    }
    return true;
}

void CProjectTestWizard::MarkAllStepsSeen()
{
    CFormPageContainer* pages = Data().GetPageContainer();
    CFormPage* first = pages->GetCreatePage(0);
    if (Data().IsVisualEditEnabled()) {
        // As the drawing step's first look stores the form: the page it
        // shows first in the form's size unless it has one; a form whose
        // pages the canvas never stored gets the elements the canvas draws
        // listed on that page, from the back to the front.
        int width = 0, height = 0;
        Data().GetFormSize(&width, &height);
        if (!first->IsPageSizeInitialized())
            first->SetPageSize(width, height);
        if (!pages->IsLoaded()) {
            CFormElementContainer* elements = Data().GetElementContainer();
            std::vector<CFormElement*> drawn;
            CVisualElementFactory factory(&Data(), nullptr, nullptr);
            for (int i = 0; i < elements->GetElementCount(); ++i)
                if (std::unique_ptr<CVisualFormElement>(
                        factory.CreateVisualElement(elements->GetElementAt(i))))
                    drawn.push_back(elements->GetElementAt(i));
            std::stable_sort(drawn.begin(), drawn.end(), [](CFormElement* a, CFormElement* b) {
                return a->GetElementRect().GetZorder() < b->GetElementRect().GetZorder();
            });
            for (CFormElement* element : drawn)
                first->AddElement(element);
        }
        pages->SetLoaded(true);
    }
    for (int i = 0; i < m_container.GetPageCount(); ++i)
        m_container.GetPage(i)->CQuilletPage::Save(static_cast<CAbstractDataStore*>(nullptr));
}

std::string CProjectTestWizard::ChangesSince(const QString& before)
{
    const QString now = SaveProject();
    if (now == before)
        return {};
    QStringList gone = before.split(u'\n');
    QStringList added = now.split(u'\n');
    for (qsizetype i = gone.size() - 1; i >= 0; --i)
        if (added.removeOne(gone[i]))
            gone.removeAt(i);
    QString text;
    for (const QString& line : std::as_const(gone))
        text += QStringLiteral("- ") + line.left(200) + u'\n';
    for (const QString& line : std::as_const(added))
        text += QStringLiteral("+ ") + line.left(200) + u'\n';
    return text.isEmpty() ? std::string("(lines moved)") : text.toStdString();
}

QString CProjectTestWizard::SaveProject()
{
    if (m_bStarted)
        m_host.GetSheetHandler().SaveCurrentPage();
    // Through a file on the disk as the designer writes it: a text in memory
    // keeps neither empty lines nor embedded files.
    const QString path = m_files.filePath(QStringLiteral("project.zqt"));
    CWinFile file;
    CBetterTextArchiver archiver(&file, QString());
    if (!file.CreateFileW(path))
        return QString();
    ProjectFile::WriteParts(archiver, m_document.data, m_container, m_installer, QStringLiteral("4.0.0.1"));
    if (!file.Commit())
        return QString();
    archiver.Close();
    // Its lines as the tests split them.
    QFile saved(path);
    return saved.open(QIODevice::ReadOnly)
               ? QString::fromUtf8(saved.readAll()).replace(QStringLiteral("\r\n"), QStringLiteral("\n"))
               : QString();
}

unsigned CProjectTestWizard::OpenProject(const QString& text)
{
    const QString path = m_files.filePath(QStringLiteral("opened.zqt"));
    {
        QFile opened(path);
        if (!opened.open(QIODevice::WriteOnly | QIODevice::Truncate) || opened.write(text.toUtf8()) < 0)
            return ~0u;
    }
    CWinFile file;
    CBetterTextArchiver archiver(&file, QString());
    CEnhArchiver(&archiver).OpenFile(path);
    const unsigned refusal = ProjectFile::ReadParts(archiver, m_document.data, m_container, m_installer);
    archiver.Close();
    return refusal;
}

CFormElement* CProjectTestWizard::AddElement(EElementType type, const QString& name)
{
    CFormElement* element = CFormElementFactory().CreateFormElement(type);
    if (!element)
        return nullptr;
    element->SetName(name);
    Data().GetElementContainer()->AddElement(element);
    return element;
}
