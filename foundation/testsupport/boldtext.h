#pragma once

#include <QRegularExpression>
#include <QString>

// Whether word, at its first place in html, stands inside a <b> or
// <strong>.
inline bool BvnIsBoldAt(const QString& html, const QString& word)
{
    const QString before = html.left(html.indexOf(word));
    static const QRegularExpression open(QStringLiteral("<(b|strong)[\\s>]"),
                                         QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression close(QStringLiteral("</(b|strong)>"),
                                          QRegularExpression::CaseInsensitiveOption);
    return before.count(open) > before.count(close);
}
