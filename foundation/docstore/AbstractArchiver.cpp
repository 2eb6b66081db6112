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

CAbstractArchiver::~CAbstractArchiver() = default;

CAbstractFile::~CAbstractFile() = default;
