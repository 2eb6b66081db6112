#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

#include "Rect.h"

// The window helpers of CUtils (UtilsWindows.h) take these; windowkit defines
// them, and only the libraries that call them link it.
class QFont;
class QWidget;

// Static helpers for files, folders and local paths.
//
// Paths stored in documents may come from Windows ("C:\dir\logo.png",
// "\\server\share\f.txt"): the splitters accept "\" and "/" as separators and
// understand drive and server prefixes. The joiners build "/" paths.
// Results that are several texts come back through references; success is a
// true or nonzero result; file errors reach the caller through the optional
// error text and nothing is shown to the user here.
class CUtils
{
public:
    virtual ~CUtils();

    // --- paths and file names ---
    static void SplitPath(const QString& path, QString& drive, QString& folder, QString& name,
                          QString& extension);
    static QString GetFileExtension(const QString& path);   // ".txt", or empty
    static QString GetFolderOfPath(const QString& path);    // drive + folder, ends with a separator
    static QString GetFileNameOfPath(const QString& path);  // name + extension
    static QString GetFileTitleOfPath(const QString& path); // name without extension
    static bool GetParentFolder(const QString& path, QString& parent);
    static QString CombinePath(QString folder, QString name);
    static QString ConvertToBackslashes(const QString& path);
    static QString GetLongFilePath(const QString& path);
    static QString GetShortFilePath(const QString& path);
    static bool MakeUniqueFilePath(const QString& folder, const QString& name, QString& path);
    // The first of title-0.ext ... title-9999.ext that does not exist; empty
    // when every one of them is taken.
    static QString MakeNumberedFilePath(QString folder, QString title, QString extension);

    // --- folders and the user data folder ---
    static bool GetUserDataPath(const QString& subFolder, QString& path);
    // A path the user typed into a box, as a full, cleaned path: a leading
    // "~" is the home folder and "~name" that user's. A relative path (it
    // would name a place below a working folder the user never sees) or an
    // unknown user is refused with a message for the user in error.
    static bool ResolveTypedPath(const QString& typed, QString& path, QString* error = nullptr);
    static bool FolderExists(const QString& path);
    static bool CreateFoldersForFile(const QString& filePath);
    static bool CreateFolder(const QString& folder);
    static bool DeleteFolder(const QString& folder, bool silent);
    static bool GetTempFolder(QString& path);
    static bool ListFileNamesInFolder(const QString& folder, QStringList& names);
    static bool ListSubFolders(const QString& folder, QStringList& folders);
    static bool IsDriveRoot(const QString& path);
    static bool IsParentFolderOf(const QString& folder, const QString& path);
    static bool MoveCurrentFolderUp(QString& path);

    // --- text files, encodings and temporary files ---
    static bool FileExists(const QString& path);
    static bool RemoveFile(const QString& path);
    static qint64 GetFileLength(const QString& path);
    static bool IsFileModifiedAfter(const QString& path, const QDateTime& time, bool& newer);
    static bool IsUnicodeFile(const QString& path);
    static bool ReadFileToString(const QString& path, QString& text, QString* error = nullptr);
    // sync false: a file deleted or made again soon (a temporary page) is
    // not synced.
    static bool WriteTextFile(const QString& path, const QString& text, QString* error, bool utf8,
                              bool sync = true);
    static bool WriteUtf8TextFile(const QString& path, const QString& text, QString* error = nullptr);
    static bool WriteFileData(const QString& path, const QByteArray& bytes, QString* error = nullptr,
                              bool sync = true);
    static bool FileContentEquals(const QString& path, const QString& text);
    static bool FilesHaveSameText(const QString& path1, const QString& path2);
    // A new, empty file of ours (mode 0600) in the temporary folder.
    static bool MakeTempFilePath(QString& path);
    // Like MakeTempFilePath, with a name that ends in ".html".
    static bool MakeTempHTMLFilePath(QString& path);

    // --- images ---
    // The extension, without its leading dots, is jpg, jpeg, png, gif or bmp
    // in any letter case.
    static bool IsPictureFile(const QString& path);

    // --- web paths (always "/") ---
    static bool StartsWithDot(QString text);
    // Folder before the last "/" ("/" when empty) and the name after it.
    static bool SplitWebPath(const QString& path, QString& folder, QString& name);
    // As SplitWebPath, the name split at its last "." into title and extension
    // (extension left as it was when the name has no ".").
    static bool SplitWebFilePath(const QString& path, QString& folder, QString& title, QString& extension);
    static bool GetWebParentFolder(const QString& path, QString& parent);
    static bool GetWebFileTitle(const QString& path, QString& title);
    static bool GetWebFileName(const QString& path, QString& name);
    static bool ReplaceWebFileName(const QString& path, const QString& name, QString& out);
    // "/a/b/" and "/c.htm" give "/a/b/c.htm" ("a/b/c.htm" with noLeadingSlash).
    static QString CombineWebPath(QString folder, QString name, bool noLeadingSlash);
    static bool MapLocalPathToWebPath(QString localPath, QString localRoot, QString webRoot,
                                      QString& webPath);
    // The link from the folder of the file from to the file to ("../" per
    // folder up; "./" for the same folder when dotSlash is set). false when
    // the drives differ; link untouched when from is empty.
    static bool MakeRelativeURL(const QString& from, const QString& to, QString& link, bool dotSlash);
    static bool MakeRelativeWebURL(QString from, QString to, QString& link, bool dotSlash);
    // An HTML link to the "LocateIPURL" service for a visitor address: the
    // processor's placeholder "%_bvn_visitor_ip_%" or an IP address; empty
    // for anything else or when the setting is missing.
    static QString MakeLocateIPLink(const QString& address, const QString& text);

    // --- small helpers of the string utilities ---
    static void TrimScriptErrorLocation(QString& text);
    static void SortIntArray(QList<int>& values);
    static void SortWordArray(QList<quint16>& values);
    // Colours are 0x00BBGGRR; 0xFF000000 is "no colour".
    static QString ColorToHex(quint32 color);
    static bool HexToColor(const QString& text, quint32& color);

#include "UtilsWindows.h"
};
