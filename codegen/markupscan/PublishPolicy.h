#pragma once

#include <QHash>
#include <QSet>
#include <QString>

// What a document may put on the web server, and under which names.
//
// Pages, images, scripts and style sheets that a form document names are
// copied next to the generated files, and from there anyone can fetch them.
// A document that came from elsewhere must not be able to publish local files
// that way: a copy is allowed only when the file's type fits the reference
// (a picture by extension and content, ".js" for a script, ".css" for a style
// sheet, a font for a font), never for server code (".php", ".inc"),
// ".htaccess" or anything hidden or inside a hidden folder below the folder
// it is copied from (the folders above that one, such as a data folder under
// "~/.local", are the user's own business). The installation's own files are
// trusted and copied as they are.
//
// An instance also keeps the copy targets of one generation run, so that two
// different files of the same name copied into one folder get different names
// ("logo.png", "logo-1.png"), while the same file copied twice keeps one name.
class CPublishPolicy
{
public:
    // What the reference asks for.
    enum EFileKind {
        eKindPicture,          // images and backgrounds
        eKindScript,           // script includes
        eKindStyleSheet,       // style sheet includes
        eKindStyleSheetOrFont, // "link" tags of a page
        eKindFont
    };

    // Empty when the file may be published for that kind of reference, else
    // the reason why not. A missing file is refused as well. fromFolder is
    // the folder the copy is made from (a linking page's folder): only the
    // parts below it count for the hidden-file rule. Without one, or for a
    // path outside it, every part counts.
    static QString CheckCopyAllowed(EFileKind kind, const QString& path,
                                    const QString& fromFolder = QString());
    // True when the path has a part (file or folder) starting with "." below
    // fromFolder; every part counts when the path is not inside fromFolder.
    static bool HasHiddenPart(const QString& path, const QString& fromFolder = QString());
    static bool IsStyleOrFontExtension(const QString& path);
    static bool IsFontExtension(const QString& path);
    // Server code and server settings: never published from a document.
    static bool IsServerFile(const QString& path);
    // True for files inside the folders the installation provides (client
    // scripts, calculation scripts, style sheets, processor files, security
    // files, templates, the program's pictures and picture gallery), its
    // single files (calendar icon, spacer, captcha font and script), the
    // program's own generated validation scripts and rendered button pictures.
    static bool IsInstallationFile(const QString& path);
    // The warning text for a refused file.
    static QString MakeRefusalText(const QString& path, const QString& reason);

    // Where the source goes in that folder: its own name, unless another file
    // already went there in this run; then a numbered name ("logo-1.png").
    // The same source in the same folder always gets the same target. Empty
    // when no free name is left. reused tells whether the source had already
    // been given this target.
    QString ChooseCopyTarget(const QString& source, const QString& folder, bool* reused = nullptr);
    // Takes exactly that target for the source (files whose names others
    // depend on, such as the pictures a style sheet names); false when
    // another file already went there.
    bool ClaimCopyTarget(const QString& source, const QString& target);
    // The target this run already gave the source in that folder; empty
    // when it has none yet.
    QString FindCopyTarget(const QString& source, const QString& folder) const;
    // The file a source reaches, as the caller has just found it by stat: a
    // plain file, which is its own name's end.
    void NoteSourceFile(const QString& source, quint64 device, quint64 inode);

private:
    QString SourceKey(const QString& source, const QString& folder) const;

    // folder and source file to target, and every target taken.
    QHash<QString, QString> m_copies;
    QSet<QString> m_targets;
    // Each source as named to the file it finally reaches.
    mutable QHash<QString, QString> m_sourceFiles;
};
