#include "AbstractArchiver.h"
#include "AbstractFile.h"

CAbstractArchiver::~CAbstractArchiver() = default;

CAbstractFile::~CAbstractFile() = default;
