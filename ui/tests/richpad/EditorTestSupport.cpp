#include "EditorTestSupport.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSignalSpy>
#include <QTest>

#include "EditorDll.h"
#include "XHTMLEditor.h"

#if defined(__SANITIZE_ADDRESS__)
// The engine's own teardown frees objects with a size its allocator did not
// give them; the check stays off for the program that runs the engine.
extern "C" __attribute__((used, visibility("default"))) const char* __asan_default_options()
{
    return "new_delete_type_mismatch=0";
}
#endif

namespace {
// The engine's sandbox needs privileges that test machines (containers,
// root) lack; the editor's pages are local and run no scripts of their own.
// The engine starts with the first editor (suites without one do not pay
// for it) and is released after the last test, once every editor is gone.
class CEditorEngineEnvironment : public ::testing::Environment
{
public:
    void SetUp() override
    {
        if (qEnvironmentVariableIsEmpty("QTWEBENGINE_DISABLE_SANDBOX"))
            qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    }
    void TearDown() override { TerminateDll(); }
};

[[maybe_unused]] ::testing::Environment* const s_editorEngineEnvironment =
    ::testing::AddGlobalTestEnvironment(new CEditorEngineEnvironment);

CXHTMLEditor* s_suiteEditor = nullptr;
QTemporaryDir* s_suiteFolder = nullptr;
} // namespace

bool BvnLoadEditorPage(CHtmlEditCtrl2& editor, const QTemporaryDir& folder, const QString& html)
{
    static int s_pageNumber = 0;
    const QString path = folder.filePath(QStringLiteral("brw%1.html").arg(++s_pageNumber));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write("\xFF\xFE", 2);
    for (const QChar c : html) {
        const char16_t unit = c.unicode();
        const char bytes[2] = {char(unit & 0xFF), char(unit >> 8)};
        file.write(bytes, 2);
    }
    file.close();
    QSignalSpy complete(&editor, &CHtmlEditCtrl2::NavigateComplete2);
    editor.Navigate(path);
    return complete.wait(kBvnEngineWaitMs);
}

QString BvnEditorPage(const QString& body, const QString& title)
{
    return QStringLiteral("<!DOCTYPE html><html><head><title>%1</title></head><body>%2</body></html>")
        .arg(title, body);
}

QString BvnEditorBody(CHtmlEditCtrl2& editor)
{
    QString body;
    editor.GetDocumentBody(body, 0);
    const qsizetype start = body.indexOf(u'>') + 1;
    const qsizetype end = body.lastIndexOf(QLatin1String("</body>"));
    // The engine keeps spaces at the edges of inserted and removed text
    // visible as no-break spaces.
    return start > 0 && end >= start
               ? body.mid(start, end - start).replace(QLatin1String("&nbsp;"), QLatin1String(" "))
               : QString();
}

QString BvnEditorText(CHtmlEditCtrl2& editor)
{
    QString text;
    editor.GetDocumentBody(text, 1);
    return text;
}

QWidget* BvnEditorInput(CHtmlEditCtrl2& editor)
{
    QWidget* input = &editor;
    while (input->focusProxy())
        input = input->focusProxy();
    return input;
}

bool BvnWaitUntil(const std::function<bool()>& done, int timeoutMs)
{
    QElapsedTimer timer;
    timer.start();
    while (!done()) {
        if (timer.elapsed() > timeoutMs)
            return done();
        QTest::qWait(20);
    }
    return true;
}

bool BvnPutCaretAtLineEnd(CHtmlEditCtrl2& editor, const QString& word)
{
    if (editor.MoveCursorPosToString(word) != S_OK)
        return false;
    QTest::keyClick(BvnEditorInput(editor), Qt::Key_End);
    return BvnWaitUntil([&editor] { return !editor.IsSelected(); });
}

CTempFolderRedirect::CTempFolderRedirect(const QString& path)
    : m_path(path.isEmpty() ? m_folder.path() : path), m_saved(qgetenv("TMPDIR")),
      m_hadValue(qEnvironmentVariableIsSet("TMPDIR"))
{
    qputenv("TMPDIR", QFile::encodeName(m_path));
}

CTempFolderRedirect::~CTempFolderRedirect()
{
    if (m_hadValue)
        qputenv("TMPDIR", m_saved);
    else
        qunsetenv("TMPDIR");
}

QStringList CTempFolderRedirect::EditorFiles() const
{
    return QDir(m_path).entryList({QStringLiteral("brw*.html")}, QDir::Files, QDir::Name);
}

void CEditorSuite::SetUpTestSuite()
{
    InitEditorDll();
    s_suiteFolder = new QTemporaryDir;
    s_suiteEditor = new CXHTMLEditor;
    s_suiteEditor->resize(480, 320);
    s_suiteEditor->show();
    ASSERT_TRUE(BvnLoadEditorPage(*s_suiteEditor, *s_suiteFolder, BvnEditorPage(QString())));
}

void CEditorSuite::TearDownTestSuite()
{
    delete s_suiteEditor;
    s_suiteEditor = nullptr;
    delete s_suiteFolder;
    s_suiteFolder = nullptr;
}

void CEditorSuite::SetBody(const QString& body)
{
    ASSERT_EQ(S_OK, Editor().SetDocumentHTML(BvnEditorPage(body)));
    ASSERT_EQ(1, Editor().SetDesignMode(1));
}

CHtmlEditCtrl2& CEditorSuite::Editor()
{
    return *s_suiteEditor;
}

QTemporaryDir& CEditorSuite::Folder()
{
    return *s_suiteFolder;
}
