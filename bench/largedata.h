#pragma once

// What the benchmarks of large downloaded data share: the process's peak
// memory and a data file of 200 MB.

#include <QFile>
#include <QString>

#include <sys/resource.h>

// The process's peak resident memory so far, in MiB.
inline double BvnPeakMiB()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024.0;
}

// A data file of 200 MB as the form processor writes it (PHP's fputcsv),
// written in pieces so that making it raises no peak of its own; with
// scrambled the visitors' numbers come in no order. Its number of
// submissions, -1 when it cannot be written.
inline qint64 BvnWriteLargeDataFile(const QString& path, bool scrambled)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return -1;
    file.write("Name,Email,Comments,_bvn_visitor_ip_,_bvn_form_submision_time_\n");
    QByteArray chunk;
    qint64 row = 0;
    for (; file.size() + chunk.size() < (200LL << 20); ++row) {
        const QByteArray n = QByteArray::number(scrambled ? (row * 7919) % 1000003 : row);
        chunk += "\"Visitor " + n + "\",visitor" + n + "@example.com,\"A comment, with \"\"quotes\"\" " + n +
                 "\",192.0.2." + QByteArray::number(row % 250) + ",\"2026-12-13 10:00:00\"\n";
        if (chunk.size() > (1 << 20)) {
            file.write(chunk);
            chunk.clear();
        }
    }
    file.write(chunk);
    return file.error() == QFileDevice::NoError ? row : -1;
}
