/*
 * Keeps one small text file per form address that says when an upload to it last began. Writer and
 * reader both derive the file's path from the address alone, so there is no index to maintain.
 * They must agree on the text: the address on the first line, the UTC time with milliseconds on
 * the second. A missing, short or mismatched note reads as an invalid time.
 */
#include "ServerWriteNotes.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "SafeFileWriter.h"
#include "Utils.h"

namespace {
const QString kNotesFolder = QStringLiteral("ServerWrites");
} // namespace

QString CServerWriteNotes::NotePath(const QString& formURL)
{
    QString folder;
    if (!CUtils::GetUserDataPath(kNotesFolder, folder))
        return QString();
    // One file per address: two designers never write the same file for
    // different forms.
    const QByteArray name = QCryptographicHash::hash(formURL.toUtf8(), QCryptographicHash::Sha1).toHex();
    // The name is forty hex digits, so the slashes and colons of an address stay out of it.
    return folder + u'/' + QString::fromLatin1(name);
}

bool CServerWriteNotes::NoteWriting(const QString& formURL, QString* error)
{
    const QString path = NotePath(formURL);
    if (path.isEmpty() || !QDir().mkpath(QFileInfo(path).absolutePath())) {
        if (error)
            *error = QStringLiteral("the folder %1 cannot be made").arg(QFileInfo(path).absolutePath());
        return false;
    }
    const QString time = QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs);
    return CSafeFileWriter::WriteFile(path, (formURL + u'\n' + time + u'\n').toUtf8(), error);
}

QDateTime CServerWriteNotes::LastWriting(const QString& formURL)
{
    QFile file(NotePath(formURL));
    if (!file.open(QIODevice::ReadOnly))
        return QDateTime();
    const QStringList lines = QString::fromUtf8(file.readAll()).split(u'\n');
    // A note of another address under the same name is none of this one.
    if (lines.size() < 2 || lines.at(0) != formURL)
        return QDateTime();
    return QDateTime::fromString(lines.at(1), Qt::ISODateWithMs);
}
