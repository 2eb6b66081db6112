#pragma once

#include <QString>
#include <QStringView>
#include <QVarLengthArray>

#include <functional>

#include <vector>

#include "AbstractArchiver.h"
#include "AbstractFile.h"

// The line-oriented text archive every saved file of the system is written in:
// nested objects "name.version{" ... "}", values "key:value", texts as a line
// count followed by the lines (and an end line from two lines on), long lines
// wrapped at 2048 characters, and referenced files optionally embedded in
// Base64. Reads the current layout (header version 2 or more) and the older
// one (header version 1, texts as a character count followed by the raw
// text); writes only the current one.
class CBetterTextArchiver : public CAbstractArchiver
{
public:
    // file is borrowed and never deleted here.
    CBetterTextArchiver(CAbstractFile* file, const QString& recreateFolder);
    CBetterTextArchiver(const CBetterTextArchiver& other) = default;
    CBetterTextArchiver& operator=(const CBetterTextArchiver& other) = default;
    ~CBetterTextArchiver() override;

    // Embedding of referenced files, and the folder that files recreated from
    // embedded data go to (empty: the user data folder "Recreated").
    void SetIntegrateExternalFiles(int on, QString recreateFolder);

    int CreateFileW(const QString& path) override;
    int WriteHeader(const QString& sign, const QString& version, const QString& progname) override;
    int StartSavingObject(const QString& name, int version) override;
    int Save(const QString& name, CStringArrayEx* items) override;
    int Save(const QString& name, qint32 value) override;
    int Save(const QString& name, const QString& text) override;
    int SaveDouble(const QString& name, double value) override;
    int EndSavingObject(const QString& name) override;
    int SaveFile(const QString& name, const QString& path) override;
    int OpenFile(const QString& path) override;
    int StartLoadingObject(const QString& name, int* version) override;
    int Load(const QString& name, CStringArrayEx* items) override;
    int Load(const QString& name, qint32& value) override;
    int Load(const QString& name, QString& text) override;
    int LoadDouble(const QString& name, double& value) override;
    int LoadFile(const QString& name, QString& path) override;
    int EndLoadingObject(const QString& name) override;
    // Counts nested objects down to the object's end. Values are not typed
    // in this format, so a value is taken for a text (or embedded file) and
    // its lines are passed over when they are followed by the end line
    // exactly where a text or file of that count ends; a single line after
    // a count of 1 is a text unless it looks like a value, an object tag or
    // an object's end. The older layout's raw texts are not recognised.
    int SkipObject(const QString& name) override;
    int ReadNextClassName(QString& name) override;
    int ReadHeader(QString& sign, QString& version, QString& progname) override;
    void Close() override;
    QString GetFileVersion() override;
    QString GetFileSign() override;
    // Lines are counted as read, from OpenFile on; a look ahead at the next
    // object's name counts as the last line read.
    qint64 GetReadLineNumber() const override { return m_nLastLine; }
    QString GetReadObjectName() const override;

    // Lines longer than this many UTF-16 units are cut into pieces.
    static constexpr qsizetype kWrapLength = 2048;
    static constexpr char16_t kEndLine[] = u"---|||StringEnd|||---";
    static constexpr char16_t kEscapedEndLine[] = u"{---|||StringEnd|||---}";
    static constexpr char16_t kWrapMarker[] = u"|_{{STR_WRAP}}_|";

protected:
    // Reads lines until one holds more than white space; line is a view of it,
    // trimmed, valid until the next read.
    int ReadNextValidLine(QStringView& line);
    // name is a view of the line read, valid until the next read.
    int ReadClassTag(QStringView& name, int& version);
    int ReadValuePart(QStringView key, QStringView& value);
    int ReadTag(QStringView key, qint32& count);
    // Length of the first piece of a line: at most kWrapLength units, never
    // splitting a surrogate pair.
    static qsizetype SplitLongLine(QStringView rest);
    // The written lines of a text: cut at every line feed, long lines cut
    // into pieces.
    static void WrapLongLines(QStringView text, QVarLengthArray<QStringView, 16>& pieces);
    int SaveFileData(const QString& name, const QString& path);
    int SkipFile(const QString& name);
    // Reads the data value; unless skipping, writes it to a new file and sets
    // path to it.
    int ReCreateFile(const QString& name, QString& path, bool skip);
    // The first free "<folder>/<title>-N<.ext>" for N = 0 .. 9999; empty when
    // every one is taken.
    QString GetNewFilePath(const QString& path);

private:
    // The next line of the file, counted.
    int ReadFileLine(QString& line);
    void ResetReadPosition();
    // Writes the parts and a line feed as one line, put together in a buffer
    // that keeps its size, so writing does not allocate per line.
    template <class... Parts> int WriteParts(const Parts&... parts);
    int WriteKeyAndNumber(const QString& key, qint64 value);
    int LoadCurrentText(qint32 count, QString& text);
    // Passes over the text or file data of a value of that count when the
    // lines that follow are one; otherwise reading stays where it was.
    void SkipValueData(qint32 count);
    QString GetRecreateFolder() const;

    CAbstractFile* m_pFile;
    QString m_strFileVersion;
    QString m_strFileSign;
    int m_nIntegrateExternalFiles = 0;
    bool m_bOlderLayout = false;
    QString m_strRecreateFolder;
    // The folder of the file being read: a stored path without a folder of
    // its own names a file beside it, never one in the working folder.
    QString m_strReadFolder;
    // Reused line buffers, so reading and writing do not allocate per line.
    QString m_strLine;
    QString m_strOut;
    // Where reading stands: lines read so far, the number of the last line
    // read (a look ahead included) and the objects entered and not yet left.
    qint64 m_nLinesRead = 0;
    qint64 m_nLastLine = 0;
    std::vector<QString> m_openObjects;
};

// The text of an archive in memory that save wrote into; empty when the
// write threw an archive error. For comparing objects by what they store.
QString BvnArchiveText(const std::function<void(CAbstractArchiver*)>& save);
