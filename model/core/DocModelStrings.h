#pragma once

// The texts the document model reads from the string table, registered by
// the library itself when it loads (DocModelStrings.cpp).
// The alternative texts of submit and reset images.
inline constexpr unsigned kIdsSubmit = 4631;
inline constexpr unsigned kIdsReset = 4632;
// The legend of the field table's box of further information.
inline constexpr unsigned kIdsMoreInfo = 4647;
