/*
 * Checks the map that ties form elements to their offsets in a source page, and the parse info
 * that carries such a map next to the form's own offsets and sources. The archive tests build an
 * object, let CTestArchive turn it into text lines and load them into a fresh object; some edit
 * the lines in between to get older files or repeated keys. Record order matters here, since
 * saving follows the map's buckets and a file loaded and saved again must keep its text. Tests
 * share no state.
 */
#include <algorithm>
#include <memory>

#include <QStringList>
#include <gtest/gtest.h>

#include "ModelTestUtils.h"
#include "ParseInfo.h"
#include "TestArchive.h"
#include "qtprinters.h"

namespace {

struct Offsets
{
    quint32 start = 0;
    quint32 end = 0;
    quint32 attrib = 0;
};

// Asks for all three offsets at once. Callers check a hit with ASSERT_TRUE before they read out,
// so a miss cannot lead to comparing values left from an earlier call.
bool Find(const CElementParseInfoMap& map, const QString& name, const QString& item, Offsets& out)
{
    return map.GetElementInfo(name, item, &out.start, &out.end, &out.attrib);
}

// An import as the parser leaves it: form offsets, sources and three records.
void FillImported(CFormParseInfo& info)
{
    // The numbers differ from one another, so a field saved or copied in place of another shows
    // up. Action (110 to 140), method (141 to 149) and enctype (150 to 170) lie inside the tag's
    // 100 to 180.
    info.m_nFormTagStart = 100;
    info.m_nFormTagEnd = 180;
    info.m_nFormStartAttribs = 106;
    info.m_nFormEnd = 4000;
    info.m_nActionAttribStart = 110;
    info.m_nActionAttribEnd = 140;
    info.m_nActionAttribPresent = 1;
    info.m_nEnctypeStart = 150;
    info.m_nEnctypeEnd = 170;
    // The archive leaves these two out while CopyTo carries them over. They must be non-zero here,
    // or the zeros expected after a load would prove nothing.
    info.m_nMethodAttribStart = 141;
    info.m_nMethodAttribEnd = 149;
    info.SetParsedSourcePage(QStringLiteral("C:\\sites\\contact.html"));
    info.SetSourcePageMd5(QStringLiteral("900150983cd24fb0d6963f7d28e17f72"));
    info.SetSourceURL(QStringLiteral("http://example.com/contact.html"));
    CElementParseInfoMap* map = info.GetElementParseInfoMap();
    map->AddElementInfo(QStringLiteral("email"), QString(), 200, 240, 207);
    map->AddElementInfo(QStringLiteral("colour"), QStringLiteral("red"), 300, 330, 306);
    // Offsets past 2^31 survive the signed 32-bit archive numbers.
    map->AddElementInfo(QStringLiteral("big"), QString(), 0xFFFFFFF0u, 0x80000000u, 7);
}

} // namespace

// Lookup takes the finished key, while AddElementInfo and GetElementInfo build it from name and
// item. The dash stays when the item is empty, so the key to look for is "email-", not "email".
TEST(ParseInfoTest, KeysJoinNameAndItem)
{
    CElementParseInfoMap map;
    map.AddElementInfo(QStringLiteral("colour"), QStringLiteral("opt1"), 1, 2, 3);
    map.AddElementInfo(QStringLiteral("email"), QString(), 10, 20, 15);
    EXPECT_NE(map.Lookup(QStringLiteral("email-")), nullptr);
    EXPECT_NE(map.Lookup(QStringLiteral("colour-opt1")), nullptr);

    Offsets found;
    EXPECT_FALSE(Find(map, QStringLiteral("colour"), QString(), found)) << "the item is part of the key";
    EXPECT_FALSE(Find(map, QStringLiteral("email"), QStringLiteral("opt1"), found));
    EXPECT_FALSE(Find(map, QStringLiteral("Email"), QString(), found)) << "keys count case";
    ASSERT_TRUE(Find(map, QStringLiteral("colour"), QStringLiteral("opt1"), found));
    EXPECT_EQ(found.start, 1u);
    EXPECT_EQ(found.end, 2u);
    EXPECT_EQ(found.attrib, 3u);
    EXPECT_TRUE(map.GetElementInfo(QStringLiteral("email"), QString())) << "the out-pointers are optional";
}

// A second add with the same key replaces the record: 10/20/15 becomes 30/40/35 and the count
// stays 1. An update then moves the end alone, giving 30/99/35, and returns false when the key is
// not there.
TEST(ParseInfoTest, AddReplacesAndUpdateChangesOnlyTheTagEnd)
{
    CElementParseInfoMap map;
    EXPECT_FALSE(map.UpdateElementInfo(QStringLiteral("email"), QString(), 99));
    map.AddElementInfo(QStringLiteral("email"), QString(), 10, 20, 15);
    map.AddElementInfo(QStringLiteral("email"), QString(), 30, 40, 35);
    EXPECT_EQ(map.GetCount(), 1);
    Offsets found;
    ASSERT_TRUE(Find(map, QStringLiteral("email"), QString(), found));
    EXPECT_EQ(found.start, 30u);

    EXPECT_TRUE(map.UpdateElementInfo(QStringLiteral("email"), QString(), 99));
    ASSERT_TRUE(Find(map, QStringLiteral("email"), QString(), found));
    EXPECT_EQ(found.start, 30u);
    EXPECT_EQ(found.end, 99u);
    EXPECT_EQ(found.attrib, 35u);
}

// The hash XORs the characters, each after the first shifted left by (its position + the character
// before it) mod 24. Shifts stop at 23, so a character below 256 keeps its bits within 32. The
// exact values matter beyond lookup: they pick the bucket and with it the order of records in a
// saved file, so another hash would reorder files.
TEST(ParseInfoTest, HashAndIterationOrder)
{
    EXPECT_EQ(CElementParseInfoMap::HashKey(QString()), 0u);
    EXPECT_EQ(CElementParseInfoMap::HashKey(QStringLiteral("a")), 97u);
    // 'a' (97), then '-' (45) at position 1 shifted by (1 + 97) mod 24 = 2.
    EXPECT_EQ(CElementParseInfoMap::HashKey(QStringLiteral("a-")), 97u ^ (45u << 2));
    // Position 2, previous '-': shift (2 + 45) mod 24 = 23.
    EXPECT_EQ(CElementParseInfoMap::HashKey(QStringLiteral("a-b")), 97u ^ (45u << 2) ^ (98u << 23));

    // Keys iterate bucket by bucket (hash mod 17), the newest first within
    // a bucket: "a-" hashes to 213 (bucket 9), "t-" to 116 ^ (45 << 21)
    // (bucket 9 too) and "b-" to 98 ^ (45 << 3) = 266 (bucket 11).
    ASSERT_EQ(CElementParseInfoMap::HashKey(QStringLiteral("t-")), 116u ^ (45u << 21));
    ASSERT_EQ(CElementParseInfoMap::HashKey(QStringLiteral("t-")) % 17, 9u);
    CElementParseInfoMap map;
    map.AddElementInfo(QStringLiteral("b"), QString(), 1, 1, 1);
    map.AddElementInfo(QStringLiteral("a"), QString(), 2, 2, 2);
    map.AddElementInfo(QStringLiteral("t"), QString(), 3, 3, 3);
    // The adds ran b, a, t. Bucket 9 comes before 11, which puts "b-" last although it was added
    // first, and inside bucket 9 the later "t-" stands before "a-".
    EXPECT_EQ(map.GetKeys(), (QStringList{QStringLiteral("t-"), QStringLiteral("a-"), QStringLiteral("b-")}));
    // Saving follows the same order.
    CTestArchive archive;
    archive.Save(&map);
    QStringList stored;
    const QStringList body = archive.BodyLines();
    // A filled string takes two lines, the field with 1 and then the text, so the key follows
    // ElementName:1. The bound keeps i + 1 in range.
    for (qsizetype i = 0; i + 1 < body.size(); ++i) {
        if (body.at(i) == QStringLiteral("ElementName:1"))
            stored.append(body.at(i + 1));
    }
    EXPECT_EQ(stored, map.GetKeys());
}

// New keys go to the front of their bucket, so adding records in file order would turn the buckets
// around on every load. The loader has to make up for that; comparing both the keys and the full
// text shows that it does.
TEST(ParseInfoTest, LoadKeepsTheOrderSoSavingWhatWasLoadedChangesNothing)
{
    // Forty records in seventeen buckets: several share a bucket.
    CFormParseInfo info;
    FillImported(info);
    CElementParseInfoMap* map = info.GetElementParseInfoMap();
    for (quint32 i = 0; i < 40; ++i)
        map->AddElementInfo(QStringLiteral("field%1").arg(i), i % 3 ? QString() : QStringLiteral("opt"),
                            i * 10, i * 10 + 5, i * 10 + 2);
    QList<int> perBucket(17, 0);
    for (const QString& key : map->GetKeys())
        ++perBucket[int(CElementParseInfoMap::HashKey(key) % 17)];
    // With the three imported records there are 43 keys in 17 buckets, so some bucket must hold at
    // least 3 (17 * 2 is only 34). The assert makes sure there is an order inside a bucket to
    // lose.
    ASSERT_GE(*std::max_element(perBucket.cbegin(), perBucket.cend()), 3);

    CTestArchive archive;
    archive.Save(&info);
    const QString saved = archive.Text();
    ASSERT_FALSE(saved.isEmpty());

    // Each generation loads the file and saves it over itself unchanged.
    for (int generation = 1; generation <= 2; ++generation) {
        CFormParseInfo loaded;
        archive.Load(&loaded);
        EXPECT_EQ(loaded.GetElementParseInfoMap()->GetKeys(), map->GetKeys()) << generation;
        archive.Save(&loaded);
        EXPECT_EQ(archive.Text(), saved) << generation;
    }
}

// The full listing fixes field order as well as values: the map sits between sourcepagesig and
// SourceURL. An empty string is saved as 0 with no text line after it.
TEST(ParseInfoTest, NewParseInfoSavesZerosAndAnEmptyMap)
{
    CFormParseInfo info;
    EXPECT_FALSE(info.IsParsedFromURL());
    CTestArchive archive;
    archive.Save(&info);
    EXPECT_EQ(archive.BodyLines(),
              (QStringList{QStringLiteral("formparseinfo.2{"), QStringLiteral("sourcepage:0"),
                           QStringLiteral("formtagstart:0"), QStringLiteral("formtagend:0"),
                           QStringLiteral("formstartattribs:0"), QStringLiteral("formend:0"),
                           QStringLiteral("actionattribstart:0"), QStringLiteral("actionattribend:0"),
                           QStringLiteral("actionattribpresent:0"), QStringLiteral("enctypestart:0"),
                           QStringLiteral("enctypeend:0"), QStringLiteral("sourcepagesig:0"),
                           QStringLiteral("CElementParseInfoMap.1{"), QStringLiteral("N_ElementInfoCount:0"),
                           QStringLiteral("}"), QStringLiteral("SourceURL:0"), QStringLiteral("}")}));
}

TEST(ParseInfoTest, SavesAndLoadsEverythingButTheMethodOffsets)
{
    CFormParseInfo info;
    FillImported(info);
    CTestArchive archive;
    archive.Save(&info);
    const QStringList body = archive.BodyLines();
    const qsizetype record = body.indexOf(QStringLiteral("colour-red"));
    ASSERT_GE(record, 1);
    EXPECT_EQ(
        body.mid(record - 1, 7),
        (QStringList{QStringLiteral("ElementName:1"), QStringLiteral("colour-red"),
                     QStringLiteral("CPageGenerateCodeEx.2{"), QStringLiteral("TagStart:300"),
                     QStringLiteral("TagEnd:330"), QStringLiteral("AttribStart:306"), QStringLiteral("}")}));

    CFormParseInfo loaded;
    archive.Load(&loaded);
    EXPECT_EQ(loaded.m_nFormTagStart, 100u);
    EXPECT_EQ(loaded.m_nFormTagEnd, 180u);
    EXPECT_EQ(loaded.m_nFormStartAttribs, 106u);
    EXPECT_EQ(loaded.m_nFormEnd, 4000u);
    EXPECT_EQ(loaded.m_nActionAttribStart, 110u);
    EXPECT_EQ(loaded.m_nActionAttribEnd, 140u);
    EXPECT_EQ(loaded.m_nActionAttribPresent, 1u);
    EXPECT_EQ(loaded.m_nEnctypeStart, 150u);
    EXPECT_EQ(loaded.m_nEnctypeEnd, 170u);
    EXPECT_EQ(loaded.m_nMethodAttribStart, 0u) << "not saved";
    EXPECT_EQ(loaded.m_nMethodAttribEnd, 0u);
    EXPECT_EQ(loaded.GetParsedSourcePagePath(), QStringLiteral("C:\\sites\\contact.html"));
    EXPECT_EQ(loaded.GetSourcepageMd5(), info.GetSourcepageMd5());
    EXPECT_EQ(loaded.GetSourceURL(), info.GetSourceURL());
    EXPECT_TRUE(loaded.IsParsedFromURL());

    const CElementParseInfoMap& map = *loaded.GetElementParseInfoMap();
    EXPECT_EQ(map.GetCount(), 3);
    Offsets found;
    ASSERT_TRUE(Find(map, QStringLiteral("big"), QString(), found));
    // Read as signed 32-bit numbers the pair is -16 and -2147483648; loading has to bring back the
    // unsigned values.
    EXPECT_EQ(found.start, 0xFFFFFFF0u);
    EXPECT_EQ(found.end, 0x80000000u);
    ASSERT_TRUE(Find(map, QStringLiteral("colour"), QStringLiteral("red"), found));
    EXPECT_EQ(found.attrib, 306u);
}

// The parse info object, the file and the record object each have a version of their own. The
// older cases cut the lines that such a version lacks and expect defaults for them, while the rest
// still loads.
TEST(ParseInfoTest, OlderObjectsAndFilesKeepTheDefaults)
{
    CFormParseInfo info;
    FillImported(info);
    CTestArchive archive;

    // Version 1 of the parse info has no source URL.
    archive.Save(&info);
    {
        QStringList lines = archive.BodyLines();
        SetObjectVersion(lines, QStringLiteral("formparseinfo"), 1);
        const qsizetype url = lines.indexOf(QStringLiteral("SourceURL:1"));
        ASSERT_GE(url, 0);
        lines.remove(url, 2);
        ASSERT_TRUE(archive.SetBodyLines(lines));
        CFormParseInfo loaded;
        archive.Load(&loaded);
        EXPECT_TRUE(loaded.GetSourceURL().isEmpty());
        EXPECT_EQ(loaded.GetElementParseInfoMap()->GetCount(), 3);
    }

    // Files before 1.2 hold no records; "1.10" is newer than "1.2".
    for (const char* version : {"1.1", "1.10"}) {
        SCOPED_TRACE(version);
        CTestArchive old;
        old.SetFileVersion(QString::fromLatin1(version));
        old.Write([&](CAbstractArchiver* ar) { info.Save(ar); });
        // Compared as text or as a decimal number, 1.10 would come before 1.2 and the map would be
        // skipped. The 3 records expected for it rule that out.
        const bool withRecords = QLatin1String(version) == QLatin1String("1.10");
        if (!withRecords) {
            // Saving writes the map object even under file version 1.1, so it is cut here. The
            // loader then has to go straight on to SourceURL.
            QStringList lines = old.BodyLines();
            const qsizetype from = lines.indexOf(QStringLiteral("CElementParseInfoMap.1{"));
            const qsizetype to = lines.indexOf(QStringLiteral("SourceURL:1")); // right after the map
            ASSERT_GE(from, 0);
            ASSERT_GT(to, from);
            lines.remove(from, to - from);
            ASSERT_TRUE(old.SetBodyLines(lines));
        }
        CFormParseInfo loaded;
        old.Load(&loaded);
        EXPECT_EQ(loaded.GetElementParseInfoMap()->GetCount(), withRecords ? 3 : 0);
        EXPECT_EQ(loaded.GetSourceURL(), info.GetSourceURL());
        EXPECT_EQ(loaded.m_nEnctypeEnd, 170u);
    }

    // A record of version 1 has no attribute start.
    archive.Save(&info);
    {
        QStringList lines = archive.BodyLines();
        for (QString& line : lines) {
            if (line == QStringLiteral("CPageGenerateCodeEx.2{"))
                line = QStringLiteral("CPageGenerateCodeEx.1{");
        }
        lines.removeIf([](const QString& line) { return line.startsWith(QStringLiteral("AttribStart:")); });
        ASSERT_TRUE(archive.SetBodyLines(lines));
        CFormParseInfo loaded;
        archive.Load(&loaded);
        Offsets found;
        ASSERT_TRUE(Find(*loaded.GetElementParseInfoMap(), QStringLiteral("email"), QString(), found));
        EXPECT_EQ(found.start, 200u);
        EXPECT_EQ(found.end, 240u);
        EXPECT_EQ(found.attrib, 0u);
    }
}

TEST(ParseInfoTest, StoredDuplicateKeysKeepTheLastRecord)
{
    CElementParseInfoMap map;
    map.AddElementInfo(QStringLiteral("email"), QString(), 1, 2, 3);
    CTestArchive archive;
    archive.Save(&map);
    QStringList lines = archive.BodyLines();
    // Two records of one key, as the file format allows.
    ASSERT_EQ(lines.size(), 10);
    // The ten lines are the map header, the count, seven for the record and the closing brace. A
    // second record therefore needs the count raised to 2 by hand and the brace put back from
    // index 9.
    const QStringList record = lines.mid(2, 7); // the key and the record object
    QStringList twice = lines.mid(0, 2);
    twice[1] = QStringLiteral("N_ElementInfoCount:2");
    twice << record << record << lines.mid(9);
    ASSERT_EQ(twice.at(2 + 7 + 3), QStringLiteral("TagStart:1"));
    twice[2 + 7 + 3] = QStringLiteral("TagStart:77");
    ASSERT_TRUE(archive.SetBodyLines(twice));

    CElementParseInfoMap loaded;
    archive.Load(&loaded);
    EXPECT_EQ(loaded.GetCount(), 1);
    Offsets found;
    ASSERT_TRUE(Find(loaded, QStringLiteral("email"), QString(), found));
    // The first record holds 1 and the second 77. A loader that added the records backwards to
    // rebuild the bucket order would end up with 1.
    EXPECT_EQ(found.start, 77u);
}

TEST(ParseInfoTest, CopyToTakesSourcesOnlyWhenAsked)
{
    CFormParseInfo info;
    FillImported(info);
    info.GetElementParseInfoMap()->SetAt(QString(), new CElementParseInfo(5, 6, 7));

    CFormParseInfo target;
    target.SetParsedSourcePage(QStringLiteral("old.html"));
    target.SetSourcePageMd5(QStringLiteral("oldsig"));
    target.SetSourceURL(QStringLiteral("http://old/"));
    target.GetElementParseInfoMap()->AddElementInfo(QStringLiteral("keep"), QString(), 1, 1, 1);
    // With 0 the offsets and records are copied, but the target keeps its page, signature and URL.
    // The copy adds to the target's map without clearing it: email, colour and big join keep,
    // which makes 4.
    info.CopyTo(&target, 0);
    EXPECT_EQ(target.GetParsedSourcePagePath(), QStringLiteral("old.html"));
    EXPECT_EQ(target.GetSourcepageMd5(), QStringLiteral("oldsig"));
    EXPECT_EQ(target.GetSourceURL(), QStringLiteral("http://old/"));
    EXPECT_EQ(target.m_nFormEnd, 4000u);
    EXPECT_EQ(target.m_nMethodAttribEnd, 149u);
    EXPECT_EQ(target.GetElementParseInfoMap()->GetCount(), 4)
        << "three copied, the empty key left out, one kept";
    EXPECT_EQ(target.GetElementParseInfoMap()->Lookup(QString()), nullptr);

    // The copies are the target's own.
    info.GetElementParseInfoMap()->UpdateElementInfo(QStringLiteral("email"), QString(), 999);
    Offsets found;
    ASSERT_TRUE(Find(*target.GetElementParseInfoMap(), QStringLiteral("email"), QString(), found));
    EXPECT_EQ(found.end, 240u);

    CFormParseInfo withSource;
    info.CopyTo(&withSource, 1);
    EXPECT_EQ(withSource.GetParsedSourcePagePath(), info.GetParsedSourcePagePath());
    EXPECT_EQ(withSource.GetSourcepageMd5(), info.GetSourcepageMd5());
    EXPECT_TRUE(withSource.GetSourceURL().isEmpty()) << "the URL is never copied";
}

// After Destroy the keys must be gone along with the records, or a later lookup would return a
// freed record. The map can still be used: lookup and update answer false, and it saves as an
// empty one.
TEST(ParseInfoTest, DestroyFreesTheRecords)
{
    CElementParseInfoMap map;
    map.AddElementInfo(QStringLiteral("email"), QString(), 1, 2, 3);
    map.AddElementInfo(QStringLiteral("name"), QString(), 4, 5, 6);
    map.Destroy();
    Offsets found;
    EXPECT_FALSE(Find(map, QStringLiteral("email"), QString(), found));
    EXPECT_FALSE(map.UpdateElementInfo(QStringLiteral("name"), QString(), 9));
    CTestArchive archive;
    archive.Save(&map);
    EXPECT_TRUE(archive.BodyLines().contains(QStringLiteral("N_ElementInfoCount:0")));
}
