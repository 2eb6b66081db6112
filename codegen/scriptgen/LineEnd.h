#pragma once

#include <QLatin1String>

// Generated pages, scripts and style sheets end their lines as browsers and
// servers of every system accept.
inline constexpr QLatin1String kLineEnd("\r\n");
