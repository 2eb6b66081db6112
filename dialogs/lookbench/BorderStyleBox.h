#pragma once

#include <array>

#include "SubStyleBox.h"

class CBorderStyle;
class CBorderStyleAttribs;
class CColorButton;
class CSectionSeperator2;

// A border for all sides together, or, with the "Border" section expanded,
// one border per side: width, colour and line style each. A change is
// stored and previewed; the update receiver is not told.
class CBorderStyleBox : public CSubStyleBox
{
    Q_OBJECT
public:
    explicit CBorderStyleBox(CBorderStyle* style);
    ~CBorderStyleBox() override;

    void SetStyle(CBorderStyle* style) { m_pStyle = style; }

    void InitControls() override;
    void SaveStyle() override;
    void LoadStyle() override;
    void OnSectionClick() override;

    // The rows: all sides, left, right, top, bottom.
    static constexpr int kRowCount = 5;
    struct SRow
    {
        CXEdit* width = nullptr;
        CXEdit* colorEdit = nullptr;
        CColorButton* button = nullptr;
        CXComboBox* style = nullptr;
    };
    const SRow& GetRow(int index) const { return m_rows[size_t(index)]; }

private:
    CBorderStyleAttribs* RowBorder(int index) const;
    void OnBorderChange();
    void LayoutSection();

    CBorderStyle* m_pStyle;
    CSectionSeperator2* m_pSection;
    std::array<SRow, kRowCount> m_rows;
    std::array<QLabel*, 3> m_labels{};
    int m_nLabelShift = 0;
    bool m_bBorderLoading = false;
};
