#pragma once

#include <QString>
#include <QStringList>

// The string of id (hostenrollids.h) with each "%s" in turn replaced by the
// next argument; an argument's own "%s" stays as it is.
QString BvnFormatHostString(unsigned id, const QStringList& arguments);
