#pragma once

#include <QtGlobal>

// The published initial state of Blowfish (digits of pi); internal to the
// cipher.
extern const quint32 kBlowfishInitP[18];
extern const quint32 kBlowfishInitS[4][256];
