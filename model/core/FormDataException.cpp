/*
 * Stores the error code that a handler later reads through GetError.
 */
#include "FormDataException.h"

CFormDataException::CFormDataException(EError code) : m_eError(code) {}

CFormDataException::~CFormDataException() = default;
