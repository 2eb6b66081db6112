/*
 * Exposes a fixed pool of channels as plain functions that take a channel number. fceAttach builds
 * the pool once and publishes it through an atomic pointer; the other functions look their channel
 * up through OnChannel and return what its method returns. Until a pool is published they return
 * eFceNotAttached, so attaching has to come first. No lock is held here while a channel works, so
 * calls on different channels do not wait for each other in this layer.
 */
#include "fce32.h"

#include <curl/curl.h>

#include <atomic>
#include <memory>
#include <mutex>
#include <vector>

#include "FceChannel.h"

namespace {

constexpr int kMostChannels = 256;

using ChannelList = std::vector<std::unique_ptr<CFceChannel>>;

// Serializes attaching only; lookups rely on the atomic pointer instead.
std::mutex g_attachMutex;
// Made once by fceAttach and never released: a channel may be in use on
// any thread until the process ends.
std::atomic<ChannelList*> g_channels{nullptr};

// Runs call on the numbered channel, or returns an error code without running it. Numbers start at
// 0: after fceAttach(4), 0 to 3 reach a channel and 4 gives eFceBadChannel.
template <typename Call> int OnChannel(int channel, Call call)
{
    // The acquire pairs with the release store in fceAttach, so a thread that sees the pointer
    // also sees the finished list. The list must not change after that, because it is read here
    // without a lock.
    const ChannelList* channels = g_channels.load(std::memory_order_acquire);
    if (!channels)
        return eFceNotAttached;
    if (channel < 0 || channel >= int(channels->size()))
        return eFceBadChannel;
    return call(*(*channels)[size_t(channel)]);
}
} // namespace

int fceAttach(int channels)
{
    const std::lock_guard lock(g_attachMutex);
    // A later attach keeps the first pool whatever count it asks for: fceAttach(4) followed by
    // fceAttach(10) returns 4. Callers must go by the returned count.
    if (const ChannelList* existing = g_channels.load(std::memory_order_acquire))
        return int(existing->size());
    if (channels < 1 || channels > kMostChannels)
        return eFceBadArgument;
    // Comes before the channels are made, as libcurl wants its global setup done before its other
    // functions are used. On failure nothing is published, so a later attach can try again.
    if (curl_global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK)
        return eFceNoHandle;
    auto* list = new ChannelList;
    for (int i = 0; i < channels; ++i)
        list->push_back(std::make_unique<CFceChannel>());
    // Published only once full; storing it earlier would let other threads read the vector while
    // it still grows.
    g_channels.store(list, std::memory_order_release);
    return channels;
}

int fceSetInteger(int channel, int parameter, int value)
{
    return OnChannel(channel, [&](CFceChannel& c) { return c.SetInteger(parameter, value); });
}

int fceConnect(int channel, const char* server, const char* user, const char* password)
{
    return OnChannel(channel, [&](CFceChannel& c) { return c.Connect(server, user, password); });
}

int fceDriver(int channel)
{
    return OnChannel(channel, [](CFceChannel& c) { return c.Driver(); });
}

int fceGetServerDir(int channel, char* buffer, int size)
{
    return OnChannel(channel, [&](CFceChannel& c) { return c.GetServerDir(buffer, size); });
}

int fceSetServerDir(int channel, const char* path)
{
    return OnChannel(channel, [&](CFceChannel& c) { return c.SetServerDir(path); });
}

int fceMakeServerDir(int channel, const char* path)
{
    return OnChannel(channel, [&](CFceChannel& c) { return c.MakeServerDir(path); });
}

int fceDelServerDir(int channel, const char* path)
{
    return OnChannel(channel, [&](CFceChannel& c) { return c.DelServerDir(path); });
}

int fceDelFile(int channel, const char* path)
{
    return OnChannel(channel, [&](CFceChannel& c) { return c.DelFile(path); });
}

int fceSetLocalDir(int channel, const char* folder)
{
    return OnChannel(channel, [&](CFceChannel& c) { return c.SetLocalDir(folder); });
}

int fceSetMode(int channel, int mode)
{
    return OnChannel(channel, [&](CFceChannel& c) { return c.SetMode(mode); });
}

int fcePutFile(int channel, const char* name)
{
    return OnChannel(channel, [&](CFceChannel& c) { return c.PutFile(name); });
}

int fceGetFile(int channel, const char* name)
{
    return OnChannel(channel, [&](CFceChannel& c) { return c.GetFile(name); });
}

int fceGetList(int channel, int flags, char* buffer, int size)
{
    return OnChannel(channel, [&](CFceChannel& c) { return c.GetList(flags, buffer, size); });
}

int fceCommand(int channel, const char* command)
{
    return OnChannel(channel, [&](CFceChannel& c) { return c.Command(command); });
}

int fceIsEncrypted(int channel)
{
    return OnChannel(channel, [](CFceChannel& c) { return c.IsEncrypted(); });
}

int fceIsOldFileLeft(int channel)
{
    return OnChannel(channel, [](CFceChannel& c) { return c.IsOldFileLeft(); });
}

int fceGetOldFileName(int channel, char* buffer, int size)
{
    return OnChannel(channel, [&](CFceChannel& c) { return c.GetOldFileName(buffer, size); });
}

int fceOldFilesTold(int channel)
{
    return OnChannel(channel, [](CFceChannel& c) { return c.OldFilesTold(); });
}

int fceGetPartName(int channel, char* buffer, int size)
{
    return OnChannel(channel, [&](CFceChannel& c) { return c.GetPartName(buffer, size); });
}

int fceGetSettled(int channel, char* buffer, int size)
{
    return OnChannel(channel, [&](CFceChannel& c) { return c.GetSettled(buffer, size); });
}

int fceAbort(int channel)
{
    // Takes no lock on the way, so this layer does not hold an abort back while another thread is
    // inside a call on the same channel.
    return OnChannel(channel, [](CFceChannel& c) { return c.Abort(); });
}

int fceErrorText(int channel, int code, char* buffer, int size)
{
    return OnChannel(channel, [&](CFceChannel& c) { return c.ErrorText(code, buffer, size); });
}

int fceHello(int channel)
{
    return OnChannel(channel, [](CFceChannel& c) { return c.Hello(); });
}

int fceClose(int channel)
{
    // The channel object stays in the pool, so its number remains valid for OnChannel afterwards.
    return OnChannel(channel, [](CFceChannel& c) { return c.Close(); });
}
