/*
 * Checks a proposed element name in stages, first the text by itself, then against the container,
 * the reserved words and the document. ValidateElementName starts with ValidateName and stops at
 * the first failure, so m_nError holds a single reason. The code is written only on failure and
 * means something only after a false result.
 */
#include "FormDataValidator.h"

#include "FormData.h"

#include <iterator>

#include "FormElementContainer.h"

namespace {

// Words that would clash with the generated scripts.
const char* const kReservedWords[] = {
    "abstract",  "final",   "public",    "boolean",  "finally",      "return",    "break",      "float",
    "short",     "byte",    "for",       "static",   "case",         "function",  "super",      "catch",
    "goto",      "switch",  "char",      "if",       "synchronized", "class",     "implements", "this",
    "const",     "import",  "throw",     "continue", "in",           "throws",    "debugger",   "instanceof",
    "transient", "default", "int",       "true",     "delete",       "interface", "try",        "do",
    "long",      "typeof",  "double",    "native",   "var",          "else",      "new",        "void",
    "enum",      "null",    "volatile",  "export",   "package",      "while",     "extends",    "private",
    "with",      "false",   "protected", "form",
};
// Pins the size, so a word lost or added by accident stops the build; change the list and the
// number together.
static_assert(std::size(kReservedWords) == 60);

// Compares ranges because QChar::isLetter would also accept letters outside ASCII, such as é.
bool IsAsciiLetter(QChar c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

bool IsAsciiDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

} // namespace

CFormDataValidator::CFormDataValidator() = default;

CFormDataValidator::CFormDataValidator(CFormElementContainer* container, CFormData* document)
    : m_pContainer(container), m_pDocument(document)
{
}

CFormDataValidator::~CFormDataValidator() = default;

bool CFormDataValidator::ValidateName(const QString& name)
{
    if (name.isEmpty()) {
        m_nError = eEmptyName;
        return false;
    }
    if (!ValidateNameChars(name)) {
        m_nError = eInvalidChars;
        return false;
    }
    return true;
}

bool CFormDataValidator::ValidateElementName(const QString& name, int index, CFormElement* element)
{
    // Without its own index, a listed element that keeps its name would be reported as a clash
    // with itself.
    if (index < 0 && element != nullptr && m_pContainer != nullptr) {
        index = m_pContainer->GetElementIndex(element);
    }
    if (!ValidateName(name)) {
        return false;
    }
    if (m_pContainer != nullptr && !m_pContainer->IsNameUnique(name, index)) {
        m_nError = eNameNotUnique;
        return false;
    }
    if (IsReservedWord(name)) {
        m_nError = eReservedWord;
        return false;
    }
    // With a form named "Order", the element name "order" passes this test.
    if (m_pDocument != nullptr && name == m_pDocument->GetFormName()) {
        m_nError = eFormName;
        return false;
    }
    return true;
}

bool CFormDataValidator::IsReservedWord(const QString& name)
{
    for (const char* word : kReservedWords) {
        if (name == QLatin1String(word)) {
            return true;
        }
    }
    return false;
}

bool CFormDataValidator::ValidateNameChars(const QString& name)
{
    for (QChar c : name) {
        if (!IsAsciiLetter(c) && !IsAsciiDigit(c) && c != u'_') {
            return false;
        }
    }
    // Digits may follow the first character: "a1" passes, "1a" fails. The empty test comes first
    // because front() needs a character.
    return name.isEmpty() || !IsAsciiDigit(name.front());
}
