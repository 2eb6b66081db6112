#pragma once

#include <memory>

#include <QString>

#include "DateFormat.h"
#include "FormComponent.h"

class CBoxStyle;
class CFormStyle2;

// A date field: a text input the visitor types into or a calendar pop-up
// fills, a calendar icon at its right edge and a hidden mirror input that the
// calendar script fills with the parsed date.
class CDatePicker : public CFormComponent
{
public:
    CDatePicker() = default;
    CDatePicker(const CDatePicker& other) = default;
    CDatePicker& operator=(const CDatePicker& other) = default;
    ~CDatePicker() override;

    int Save(CAbstractArchiver* archiver) override;
    int Load(CAbstractArchiver* archiver) override;
    EElementType GetElementType() override;
    QString GetElementNamePrefix() override;
    int IsField() override;
    // Caption cell, then input, mirror and icon in the cell beside it, with
    // the same includes and calendar set-up as the positioned layout.
    void GenerateCode(IElementCodeGen* writer) override;
    int CopyTo(CFormElement* target) override;
    int IsCloneable() override;
    QString GetTypeString() override;
    void GenerateDivBasedCode(IElementCodeGen* writer) override;
    bool SuggestSaving() override;
    void GetFieldType(QString& type, int& size) override; // the size stays as given
    bool Compare(CFormElement* other) override;
    void InitVisualStyle(CFormStyle* formStyle, CFormStyle2* formStyle2, bool flag) override;
    QString GetComponentName() override;

    void SetImageSize(int width, int height);
    void GetImageSize(int& width, int& height) const;
    void SetImageFile(const QString& path) { m_strImageFile = path; }
    QString GetImageFile() const { return m_strImageFile; }
    CDateFormat* GetDateFormatW() { return &m_dateFormat; }
    void SetSmartInit(const QString& text) { m_strSmartInit = text; }
    QString GetSmartInit() const { return m_strSmartInit; }
    void SetYearRange(const QString& text) { m_strYearRange = text; }
    QString GetYearRange() const { return m_strYearRange; }
    CBoxStyle* GetBoxStyle() const { return m_pBoxStyle; }

    // Names derived from the element name.
    QString GetDispFieldID();
    QString GetCaptionTargetId() override { return GetDispFieldID(); }
    QString GetMirrorFieldID();
    QString GetImageID();
    QString GetImageContainerID();
    QString GetContainerDivID();

    // The icon's rectangle: at the right edge of the element, centred
    // vertically.
    CElementRect GetImageRect();
    // The element's rectangle less the icon, a gap of 3 and, when asked, the
    // text box border of the per-kind style set.
    CElementRect GetInputRect(CFormStyle2* formStyle2, bool withBorder);
    // 3 for the text box style's default look (or no style set), else
    // 3 x its border width + 2.
    static int GetTextboxBorderExtra(CFormStyle2* formStyle2);
    // Takes the icon named by the application setting "CalendarDefaultIcon"
    // with its size; false and nothing changed when the setting is missing.
    bool LoadDefaultIcon();
    QString GetJSCalendarDateFormat() const { return m_dateFormat.GetJSCalendarFormat(); }
    // The client files of the calendar.
    bool IncludeFiles(IElementCodeGen* writer);

    static QString GetObjectName() { return QStringLiteral("CDatePicker"); }
    static QString _getClassName() { return GetObjectName(); }

    // A picker whose icon file is gone takes the configured default icon.
    void TakeDefaultIconIfMissing();
    // The default icon taken for one generation where the picker's is gone;
    // what the picker held comes back when the result is dropped.
    std::shared_ptr<void> GenerateWithIconAtHand();

private:
    // positioned: float styles for the positioned layout; the table layout
    // leaves the input and icon in the flow of their cell.
    void CreateDispInputField(IElementCodeGen* writer, bool positioned);
    void CreateInputField(IElementCodeGen* writer);
    void CreateImage(IElementCodeGen* writer, bool positioned);
    // The calendar object; trims smart init and year range and keeps them so.
    void AddCalendarCode(IElementCodeGen* writer);

    int m_nImageWidth = 20;
    int m_nImageHeight = 20;
    QString m_strImageFile;
    CDateFormat m_dateFormat;
    CBoxStyle* m_pBoxStyle = nullptr; // not owned, not stored
    QString m_strSmartInit;
    QString m_strYearRange;
};
