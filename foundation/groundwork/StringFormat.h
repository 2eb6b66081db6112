#pragma once

#include <QString>
#include <QStringList>

// text with each "%s" in turn replaced by the next argument, as the string
// table's texts are filled; an argument's own "%s" stays as it is, and
// "%s" left without an argument stays too.
QString BvnFillStringArgs(const QString& text, const QStringList& arguments);
