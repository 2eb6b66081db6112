/*
 * Keeps one id-to-text map for the process behind a single mutex. Table() does no locking itself,
 * so it must be called with g_mutex held.
 */
#include "StringTable.h"

#include <mutex>

namespace {
std::mutex g_mutex;

QHash<unsigned, QString>& Table()
{
    static QHash<unsigned, QString> s_table;
    return s_table;
}
} // namespace

void BvnRegisterStrings(const QHash<unsigned, QString>& strings)
{
    std::lock_guard lock(g_mutex);
    QHash<unsigned, QString>& table = Table();
    for (auto it = strings.begin(); it != strings.end(); ++it)
        table.insert(it.key(), it.value());
}

QString BvnLoadString(unsigned id)
{
    std::lock_guard lock(g_mutex);
    return Table().value(id);
}
