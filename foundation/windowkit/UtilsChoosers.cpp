// File and folder choosers of CUtils.
#include <QApplication>
#include <QRegularExpression>
#include <QWidget>

#include "PromptService.h"
#include "QletConfigControl.h"
#include "Utils.h"
#include "WindowText.h"

namespace {
// Descriptions and pattern lists alternate, parted by "|". The closing "||" splits into an empty
// pair, which is where FilterToNameFilters stops.
const char* const kHTMLFilter = "HTML Files(*.htm;*.html)|*.htm;*.html|All Files(*.*)|*.*||";
const char* const kImageFilter =
    "Image files(*.jpg,*.jpeg,*.gif,*.png,*.bmp)|*.jpg;*.jpeg;*.gif;*.png;*.bmp|All Files(*.*)|*.*||";
} // namespace

// Qt takes the patterns from the last parentheses, and "*.*" would miss
// names without a dot here.
QStringList CUtils::FilterToNameFilters(const QString& filter)
{
    QStringList filters;
    const QStringList parts = filter.split('|');
    // Takes the parts two at a time; a last description with no pattern list after it is dropped.
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        if (parts[i].isEmpty() && parts[i + 1].isEmpty())
            break;
        QStringList patterns = parts[i + 1].split(';', Qt::SkipEmptyParts);
        for (QString& pattern : patterns) {
            pattern = pattern.trimmed();
            if (pattern == "*.*")
                pattern = "*";
        }
        // A description that shows its patterns already ("Files (*.zqt)")
        // gets them once, as the chooser reads them.
        static const QRegularExpression shownPatterns(QStringLiteral("\\s*\\([^()]*\\*[^()]*\\)\\s*$"));
        // "HTML Files(*.htm;*.html)" is cut to "HTML Files" and becomes "HTML Files (*.htm
        // *.html)" below; "All Files(*.*)" becomes "All Files (*)". Parentheses without an
        // asterisk stay part of the description.
        const QString description = QString(parts[i]).remove(shownPatterns);
        filters.append(description + " (" + patterns.join(' ') + ")");
    }
    return filters;
}

// Either of edit and path may be null: the choice goes to whichever is given. Cancelling returns
// false and leaves the edit, path and the remembered folder as they were.
bool CUtils::BrowseForFile(QWidget* parent, QWidget* edit, const QString& filter, const QString& key,
                           const QString& title, QString* path)
{
    SFileChooser chooser;
    chooser.parent = parent;
    chooser.title = title;
    chooser.filters = FilterToNameFilters(filter);
    if (edit) {
        const QString text = BvnGetWindowText(edit);
        if (!text.isEmpty())
            chooser.startFolder = GetFolderOfPath(text);
    }
    CQletConfigControl config;
    // The folder of the text already in the edit wins; the one remembered under key is read only
    // when that gives none.
    if (chooser.startFolder.isEmpty())
        config.GetUserSettingValue(key, chooser.startFolder);

    QString chosen;
    if (!BvnPrompts().ChooseOpenFile(chooser, chosen))
        return false;
    if (edit)
        BvnSetWindowText(edit, chosen);
    if (path)
        *path = chosen;
    config.SaveUserSettingValue(key, GetFolderOfPath(chosen));
    return true;
}

bool CUtils::BrowseForHTMLFile(QWidget* parent, QWidget* edit, const QString& title)
{
    return BrowseForFile(parent, edit, kHTMLFilter, "LastHtmlFolder", title, nullptr);
}

bool CUtils::BrowseForHTMLFile(QWidget* parent, QString& path)
{
    // Shares its key with the overload above, so a folder chosen through one is where the other
    // starts when it has no text to go by.
    return BrowseForFile(parent, nullptr, kHTMLFilter, "LastHtmlFolder", QString(), &path);
}

bool CUtils::BrowseForImageFile(QWidget* parent, QWidget* edit)
{
    return BrowseForFile(parent, edit, kImageFilter, "LastImageFolder", QString(), nullptr);
}

// An empty or blank edit counts as success with an empty path, so a caller that needs a path must
// test for that itself.
bool CUtils::TakeTypedPath(QWidget* edit, QString& path)
{
    const QString text = BvnGetWindowText(edit).trimmed();
    path.clear();
    if (text.isEmpty())
        return true;
    QString error;
    if (!ResolveTypedPath(text, path, &error)) {
        ShowErrorBox(error);
        edit->setFocus(Qt::OtherFocusReason);
        return false;
    }
    // Compared with the untrimmed text, so blanks around a typed path are also replaced in the
    // edit, while a text that already matches is not set again.
    if (path != BvnGetWindowText(edit))
        BvnSetWindowText(edit, path);
    return true;
}

bool CUtils::BrowseFolderIntoEdit(QWidget* edit, const QString& title, bool prepare)
{
    const QString text = BvnGetWindowText(edit);
    if (prepare) {
        // A default folder below the forms folder is made before the chooser
        // shows it. Without a forms folder every text counts as below it.
        QString forms;
        if (!GetUserDataPath("MyForms", forms))
            forms.clear();
        // The file name only serves to make text itself count as a folder to create. Folders made
        // here remain when the chooser is then cancelled.
        if (text.contains(forms))
            CreateFoldersForFile(CombinePath(text, "t.txt"));
    }
    SFolderChooser chooser;
    chooser.parent = QApplication::activeWindow();
    chooser.title = title;
    chooser.startSelection = text;
    QString folder;
    if (!BvnPrompts().ChooseFolder(chooser, folder))
        return false;
    BvnSetWindowText(edit, folder);
    return true;
}
