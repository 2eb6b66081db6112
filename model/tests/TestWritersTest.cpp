/*
 * Checks that the recording writer, which other tests compare call lists against, logs its own
 * calls and those of its inline style generator in one list, in the order they happen.
 */
#include <gtest/gtest.h>

#include "FormElement.h"
#include "RecordingElementWriter.h"
#include "StyleCodeGen.h"
#include "qtprinters.h"

TEST(RecordingElementWriterTest, RecordsCallsAndStyleCallsInOneSequence)
{
    CRecordingElementWriter writer;
    writer.SetElementValueString(QStringLiteral("Color"), QStringLiteral("red"), QStringLiteral("checked"));
    writer.StartInputTag(QStringLiteral("radio"), QStringLiteral("Color"), false);
    // The argument is evaluated first, so the lookup is logged before AddAttribute. Red was
    // registered with checked and returns that; blue was not, so its lookup returns the default d.
    // The registering call itself leaves no entry.
    writer.AddAttribute(
        writer.GetElementValueString(QStringLiteral("Color"), QStringLiteral("red"), QString()));
    writer.AddAttribute(writer.GetElementValueString(QStringLiteral("Color"), QStringLiteral("blue"), "d"));
    CElementRect rect(1, 2, 3, 4);
    rect.SetZorder(5);
    writer.PositionElement(QStringLiteral("Color"), rect, false, true, false);
    // The generator's calls carry the prefix Inline. and land between PositionElement and
    // CloseTag.
    writer.GetInlineStyleGen(QStringLiteral("Color"), false)->AddAttribute(QStringLiteral("width"), 3, "px");
    writer.CloseTag();
    EXPECT_EQ(writer.GetCalls(), QStringList({
                                     "StartInputTag(radio,Color,0)",
                                     "GetElementValueString(Color,red,)",
                                     "AddAttribute(checked)",
                                     "GetElementValueString(Color,blue,d)",
                                     "AddAttribute(d)",
                                     "PositionElement(Color,(1,2,3,4,z5),0,1,0)",
                                     "GetInlineStyleGen(Color,0)",
                                     "Inline.AddAttribute(width,3,px)",
                                     "CloseTag()",
                                 }));
}
