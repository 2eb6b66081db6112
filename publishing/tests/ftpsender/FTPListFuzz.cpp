// Fuzz entry point of the FTP listing parser: any bytes, as one line and as
// the lines of a listing, must parse without a read outside the line (the
// input is exactly as long as its data, so the sanitizers catch one), and a
// name or id always lies inside its line.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "FTPListParser.h"

namespace {
void Check(bool condition, const char* what)
{
    if (!condition) {
        std::fprintf(stderr, "ftplist_fuzz: %s\n", what);
        std::abort();
    }
}

bool Inside(const char* part, int length, const char* line, int lineLength)
{
    return part >= line && length >= 0 && part + length <= line + lineLength;
}

void ParseOne(const char* data, int length)
{
    // A copy of exactly the line's bytes, without a terminating zero.
    std::unique_ptr<char[]> line(new char[size_t(length > 0 ? length : 1)]);
    if (length > 0)
        std::memcpy(line.get(), data, size_t(length));
    SFTPListEntry entry;
    const int result = CFTPListParser::Parse(&entry, line.get(), length);
    Check(result == 0 || result == 1, "a result other than 0 or 1");
    if (entry.m_pName)
        Check(Inside(entry.m_pName, entry.m_nNameLen, line.get(), length), "a name outside its line");
    if (entry.m_pId)
        Check(Inside(entry.m_pId, entry.m_nIdLen, line.get(), length), "an id outside its line");
    Check(result == 1 || entry.m_pName == nullptr || line[0] != '+', "an EPLF name without success");
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const auto* text = reinterpret_cast<const char*>(data);
    const int length = int(size > 1000000 ? 1000000 : size);
    ParseOne(text, length);
    int start = 0;
    for (int i = 0; i <= length; ++i) {
        if (i == length || text[i] == '\n') {
            int end = i;
            if (end > start && text[end - 1] == '\r')
                --end;
            ParseOne(text + start, end - start);
            start = i + 1;
        }
    }
    return 0;
}
