#pragma once

class QPainter;
class QRect;
class QWidget;

// The binding to the system's visual-style library. There is no such
// library on this platform, so each operation gives its fallback, as where
// the library or one of its functions is missing: not themed, no theme data,
// and E_FAIL for closing and drawing. Drawing code keeps its own fallback
// for that case.
class CThemeLibrary
{
public:
    using HTHEME = void*;
    static constexpr long kE_FAIL = long(0x80004005);

    // The one binding of the process.
    static CThemeLibrary& Instance();

    bool IsLoaded() const { return false; }
    int IsAppThemed() const;
    HTHEME OpenThemeData(QWidget* window, const wchar_t* classList) const;
    long CloseThemeData(HTHEME theme) const;
    long DrawThemeBackground(HTHEME theme, QPainter* painter, int partId, int stateId, const QRect& rect,
                             const QRect* clipRect) const;

private:
    CThemeLibrary() = default;
};
