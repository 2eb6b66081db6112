#pragma once

#include <QString>

#include "ElementCodeGen.h"
#include "FormElement.h"
#include "Validation.h"

class CBoxStyle;
class CEnhArchiver;

// Where a field's caption stands in the table layout. Stored as a plain
// number: a document may hold any value (others write no rows).
enum EPlaceCaption : int {
    ePlaceCaptionAbove = 1, // a row of its own above the field
    ePlaceCaptionLeft = 2,  // a cell to the left of the field
    ePlaceCaptionRight = 3, // a cell to the right of the field
};

// Base of every captioned input field. Holds what all fields share (name,
// caption and its placement, help tip, rectangle, tab index and the field's
// own rules) and writes the markup common to them in both page layouts; a kind
// supplies only its input tag.
class CPrimitiveFormElement : public CFormElement
{
public:
    CPrimitiveFormElement() = default;
    CPrimitiveFormElement(const CPrimitiveFormElement& other) = default;
    CPrimitiveFormElement& operator=(const CPrimitiveFormElement& other) = default;
    ~CPrimitiveFormElement() override;

    int Save(CAbstractArchiver* archiver) override;
    int Load(CAbstractArchiver* archiver) override;
    void Destroy() override;
    QString GetName() override;
    void SetName(const QString& name) override;
    void SetCaption(const QString& caption) override;
    QString GetCaption() override;
    CValidationContainer* GetValidationContainer() override;
    void GenerateCode(IElementCodeGen* writer) override;
    void GenerateValidations(IValidationGen* writer) override;
    int IsValidationsPresent() override;
    // Copies into another field (through the field overload); 0 for a target
    // that is not a field.
    int CopyTo(CFormElement* target) override;
    CElementRect GetElementRect() override;
    CElementRect* GetElementRectPtr() override;
    void SetElementRect(int left, int top, int right, int bottom) override; // the z-order stays
    void GenerateDivBasedCode(IElementCodeGen* writer) override;
    bool SuggestSaving() override;
    bool Compare(CFormElement* other) override;
    int GetTabIndex() override;
    void SetTabIndex(int tabIndex) override;
    bool IsTabIndexSupported() override;
    void AddOnChangeEventHandler(IElementCodeGen* writer, const QString& script) override;

    virtual void GenerateElementTag(IElementCodeGen* writer);
    QString GetCaptionTargetId() override;
    // Name, caption, placement, rules, rectangle and tab index; not the help
    // tip, which belongs to the field it was written for.
    virtual int CopyTo(CPrimitiveFormElement* target);
    virtual IElementCodeGen::EValignment GetPlaceLeftVAlignment();
    virtual void AddErrorPlaceholder(IElementCodeGen* writer);
    virtual void StartElementTag(IElementCodeGen* writer);
    virtual void EndElementTag(IElementCodeGen* writer);
    // The style whose border and padding the positioned width leaves out.
    virtual CBoxStyle* GetBoxStyle();
    virtual bool GetCSSClassName(QString& className);
    virtual bool NeedHeightInCode();

    // Sets caption, placement and flag first, then the name through SetName.
    void SetCommonFormElementData(const QString& name, const QString& caption, EPlaceCaption placement,
                                  int showHelpTip);
    void GetCommonFormElementData(QString& name, QString& caption, EPlaceCaption& placement,
                                  int& showHelpTip);
    CHelpTip* GetHelpTipPtr() { return &m_helpTip; }
    void SetCaptionPlace(EPlaceCaption placement) { m_ePlaceCaption = placement; }

protected:
    void CreateCaptionColumn(IElementCodeGen* writer, int colspan, IElementCodeGen::EAlignment align,
                             IElementCodeGen::EValignment valign);
    void AddLabel(IElementCodeGen* writer, const QString& targetId, const QString& text);
    void AddTabIndex(IElementCodeGen* writer);
    // The auto-hide option's page script for this field; defaultText goes
    // into it as a script string.
    void AddAutoHideDefaultScript(IElementCodeGen* writer, const QString& defaultText);
    // Reads the start and end position of a value or attribute in the page,
    // which are stored as signed numbers.
    static void LoadValueOffsets(CEnhArchiver& ar, const QString& startKey, quint32& start,
                                 const QString& endKey, quint32& end);

private:
    // The column holding the error placeholder and the element's own tag.
    void CreateElementColumn(IElementCodeGen* writer, IElementCodeGen::EAlignment align);

    QString m_strName;
    QString m_strCaption;
    EPlaceCaption m_ePlaceCaption = ePlaceCaptionLeft;
    int m_nShowHelpTip = 0;
    CHelpTip m_helpTip;
    CElementRect m_rect;
    int m_nTabIndex = 0;
    CValidationContainer m_validations;
};
