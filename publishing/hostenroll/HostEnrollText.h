#pragma once

#include <QString>
#include <QStringList>

#include "StringFormat.h"
#include "StringTable.h"

// The string of id (hostenrollids.h) with each "%s" in turn replaced by the
// next argument.
inline QString BvnFormatHostString(unsigned id, const QStringList& arguments)
{
    return BvnFillStringArgs(BvnLoadString(id), arguments);
}
