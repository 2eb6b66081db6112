#pragma once

#include <QString>

#include "ElementTypes.h"

class CFormElement;

// One row of the table of element kinds: the kind's number, the prefix new
// elements are named from, the archive tag its Save writes, its object
// version, whether the factory creates it by number and by tag, and the
// creator (null while the kind's class is not part of the library).
struct SElementKindInfo
{
    EElementType type;
    const char* prefix;
    const char* tag;
    int version;
    bool byNumber;
    bool byName;
    CFormElement* (*create)();
};

// Creates elements by kind number or by stored tag; what it returns belongs to
// the caller. Holds no state: create one on the stack for each use.
class CFormElementFactory
{
public:
    virtual ~CFormElementFactory();

    // Null for a number the factory does not create (or whose class is not
    // built into this library yet).
    CFormElement* CreateFormElement(EElementType type);
    // The tag is compared without regard to case.
    CFormElement* CreateFormElement(const QString& tag);
    // Returns the element to keep: the given one, or a new element of the kind
    // it asks to become, in which case the given one has been deleted.
    CFormElement* DoConversions(CFormElement* element);

    // The table of kinds, in number order.
    static const SElementKindInfo* GetKindTable(int& count);
    // The row of a kind, or null for a number that belongs to no kind.
    static const SElementKindInfo* FindKind(EElementType type);
    // The row whose tag equals tag without regard to case, among the kinds
    // created by tag ("seperator" names the separator too); null when none.
    static const SElementKindInfo* FindKindByTag(const QString& tag);
};

// Creates the four component kinds by their tag (case matters); null when the
// tag is not a component's. What it returns belongs to the caller.
class CFormComponentFactory
{
public:
    virtual ~CFormComponentFactory();

    CFormElement* CreateComponent(const QString& tag);
};
