/*
 * Keeps a plain count of nested modal work, for one thread only, and an atomic ending flag for any
 * thread.
 */
#include "ModalWork.h"

#include <atomic>

namespace {
int g_modalDepth = 0;
std::atomic<bool> g_ending{false};
} // namespace

CModalWork::CModalWork()
{
    ++g_modalDepth;
}

CModalWork::~CModalWork()
{
    --g_modalDepth;
}

bool CModalWork::IsRunning()
{
    return g_modalDepth > 0;
}

void BvnRequestProgramEnd()
{
    g_ending = true;
}

bool BvnIsProgramEnding()
{
    return g_ending;
}
