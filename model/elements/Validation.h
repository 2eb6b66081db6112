#pragma once

#include <memory>
#include <vector>

#include <QString>

#include "Conditions.h"

class CAbstractArchiver;
class CFormElement;
class CLocaleInfo;
class IValidationGen;

// Kind of a validation rule; 0 is the abstract base and never names a stored
// rule.
enum EValidationType : int {
    eValidationNone = 0,
    eValidationReqdField = 1,
    eValidationInputType = 2,
    eValidationSelMinChk = 3,
    eValidationDontSelChk = 4,
    eValidationShouldSelChk = 5,
    eValidationMaxLen = 6,
    eValidationMinLen = 7,
    eValidationGreaterThan = 8,
    eValidationLessThan = 9,
    eValidationComparison = 10,
    eValidationShouldSelectRadio = 11,
    eValidationShouldNotSelectRadio = 12,
    eValidationReqdRadio = 13,
    eValidationDontSelectItem = 14,
    eValidationReqdFile = 15,
    eValidationFileExtension = 16,
    eValidationFileSize = 17,
    eValidationRegExp = 18,
    eValidationSelMaxChk = 19,
    eValidationDateBefore = 20,
    eValidationDateAfter = 21,
    eValidationMaxNumFiles = 22,
    eValidationUniqueField = 23,
};

// A validation rule: its failure message, the condition under which it
// applies, and (in the kinds) its parameters. A rule never writes script text:
// it hands a short descriptor ("maxlen=30") with its message and rendered
// condition to the validation writer.
class CValidation
{
public:
    CValidation() = default;
    CValidation(const CValidation& other) = default;
    CValidation& operator=(const CValidation& other) = default;

    virtual ~CValidation();
    virtual EValidationType GetValidationType();
    virtual int Save(CAbstractArchiver* archiver);
    virtual int Load(CAbstractArchiver* archiver);
    virtual QString GetValidationName() = 0;
    // The name as the owner reads it, with numbers as the form's culture
    // writes them.
    virtual QString GetValidationNameAsFormWrites(const CLocaleInfo* /*locale*/)
    {
        return GetValidationName();
    }
    virtual void CreateDefaultErrorString(CFormElement* element);
    virtual void EmptyErrorString();
    virtual int GenerateErrorStringIfEmpty(CFormElement* element);
    virtual QString GetValidatorString();
    virtual void GenerateValidation(IValidationGen* writer);
    virtual CValidation* Clone(); // caller owns the result; null on failure
    virtual int CopyTo(CValidation* target);
    virtual QString GenerateDefaultErrorString(CFormElement* element) = 0;

    QString GetClassNameW() const { return QStringLiteral("validation"); }
    QString GetErrorString() const { return m_strErrorString; }
    void SetErrorString(const QString& text) { m_strErrorString = text; }
    CConditionalValidation* GetValidationCondition() { return &m_condition; }
    int IsConditionalValidation() const { return m_condition.GetConditionType() != eNoCondition ? 1 : 0; }
    void UnSetConditionalValidation() { m_condition.SetConditionType(eNoCondition); }
    void Destroy() {}

protected:
    // Renders the condition for the writer (always, so a condition on a
    // missing element is reported) and adds the rule unless the descriptor is
    // empty.
    void AddValidation(const QString& descriptor, IValidationGen* writer);

private:
    CConditionalValidation m_condition;
    QString m_strErrorString;
};

// A new rule of the given kind in its initial state, or null for a type
// outside 1..23. The caller owns the result.
CValidation* CreateValidation(int type);

// The rules of a container, in the order they were added; the container owns
// them.
using CValidationArray = std::vector<std::unique_ptr<CValidation>>;

// The rules of one element. The operations keyed by kind see only the first
// rule of that kind; AddValidation appends without looking (comparison rules
// may occur several times). Pointers handed out are borrowed.
// Index-taking operations throw CInvalidArgException for an index outside
// 0..GetCount()-1.
class CValidationContainer
{
public:
    CValidationContainer() = default;
    CValidationContainer(const CValidationContainer& other);            // clones every rule
    CValidationContainer& operator=(const CValidationContainer& other); // clones every rule
    virtual ~CValidationContainer();
    virtual int Save(CAbstractArchiver* archiver);
    // Empties the container first. A stored type outside 1..23 fails the load
    // with CArchiverExcepion code 8 (eArchiverLoad); the rules read before it
    // stay.
    virtual int Load(CAbstractArchiver* archiver);

    int GetCount() const { return static_cast<int>(m_arrValidations.size()); }
    CValidation* GetAt(int index) const; // throws CInvalidArgException
    // Appends a new rule of the kind (with its default message when an element
    // is given) and returns its index; -1 and nothing added for a type outside
    // 1..23.
    int AddValidation(EValidationType type, CFormElement* element);
    int IsPresent(EValidationType type) const;
    CValidation* GetValidation(EValidationType type) const; // first of the kind, or null
    // Index of the first rule of the kind, adding one when there is none.
    int SetValidationOn(EValidationType type, CFormElement* element);
    // The first rule of the kind, adding one without a message when there is
    // none (null for a type outside 1..23).
    CValidation* IncludeValidation(EValidationType type);
    void UnsetValidation(EValidationType type);
    void RemoveAt(int index); // throws CInvalidArgException
    // 0 when the rule was found and freed, 1 when it is not in the container.
    int RemoveValidation(CValidation* validation);
    void RemoveAll();
    void Destroy();

    int IsMandatoryType(EValidationType type) const;
    int IsMandatoryField() const;
    void GenerateValidations(IValidationGen* writer);
    // Empties the target, then appends a clone of each rule; returns 1.
    int CopyTo(CValidationContainer* target) const;

    QString GetClassNameW() const { return QStringLiteral("validationcontainer"); }

private:
    int FindFirst(EValidationType type) const;

    CValidationArray m_arrValidations;
};
