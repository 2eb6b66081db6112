/*
 * Supplies the defaults an archiver may keep; SkipObject opens and closes an object without
 * loading its values, and ignores its version.
 */
#include "AbstractArchiver.h"
#include "AbstractFile.h"

qint64 CAbstractArchiver::GetReadLineNumber() const
{
    return 0;
}

QString CAbstractArchiver::GetReadObjectName() const
{
    return QString();
}

int CAbstractArchiver::SkipObject(const QString& name)
{
    int version = 1;
    return StartLoadingObject(name, &version) && EndLoadingObject(name) ? 1 : 0;
}

CAbstractArchiver::~CAbstractArchiver() = default;

CAbstractFile::~CAbstractFile() = default;
