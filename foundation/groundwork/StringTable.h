#pragma once

#include <QHash>
#include <QString>

// The process-wide string table (id -> text). The library that owns the
// program's strings registers its table at start-up; everyone else reads it.
// A later registration replaces the text of an id registered before.
void BvnRegisterStrings(const QHash<unsigned, QString>& strings);

// The text of id; empty when the table has none.
QString BvnLoadString(unsigned id);
