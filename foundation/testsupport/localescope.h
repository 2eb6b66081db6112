#pragma once

#include <QLocale>

#include <clocale>
#include <string>

// Runs a scope under a German locale (a decimal comma), both for the C library
// and for Qt, so tests prove that stored and generated numbers ignore it.
class CGermanLocaleScope
{
public:
    CGermanLocaleScope()
    {
        const char* old = std::setlocale(LC_ALL, nullptr);
        m_oldCLocale = old ? old : "C";
        std::setlocale(LC_ALL, "de_DE.UTF-8");
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    }
    ~CGermanLocaleScope()
    {
        std::setlocale(LC_ALL, m_oldCLocale.c_str());
        QLocale::setDefault(m_oldLocale);
    }
    CGermanLocaleScope(const CGermanLocaleScope&) = delete;
    CGermanLocaleScope& operator=(const CGermanLocaleScope&) = delete;

private:
    std::string m_oldCLocale;
    QLocale m_oldLocale;
};
