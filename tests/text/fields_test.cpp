/*
 * Checks what dates, list numbers, counters and user fields turn into, first by calling the
 * formatting functions directly and then by laying out small documents. In the document tests a
 * field code is inserted or built by hand, `Shown` lays everything out, and the resulting text is
 * compared. Profile entries outlive a document, so the test that depends on there being no user
 * information clears it before it starts.
 */
#include "text/fields/fields.h"

#include <gtest/gtest.h>

#include <ctime>

#include "document/inline_codes.h"
#include "docwin/field_lists.h"
#include "foundation/intl.h"
#include "foundation/profile.h"
#include "platform/base/text.h"
#include "support/test_document.h"
#include "text/fields/date_pictures.h"
#include "text/fields/numbering.h"
#include "text/format_tables.h"
#include "text/layout.h"
#include "text/text_codes.h"

namespace {

// Lays out again on each call, so that flags, formats and code bytes changed since the last one
// count. Some tests call it for the layout alone.
std::string Shown(TestDocument& test) {
    LayReformatDocument(test.doc, test.view);
    return TestDocument::ShownText(test.Flow());
}

// Formats Tuesday, March 5, 1996, 14:07:09: months count from 1, weekdays from Sunday as 0 and
// years from 1900. The text is cut at its first zero, so `size` includes the terminator.
std::string Expand(std::string_view picture, size_t size = 40) {
    std::string text(size, 0);
    FldFormatDateTime(picture, text, {.month = 3, .day = 5, .year = 96, .weekday = 2}, {14, 7, 9});
    return text.c_str();
}

TEST(DatePictures, Expand) {
    // H follows the twelve-hour clock and h the other, where the AM marker comes out empty: 14
    // hours give "2:07 PM" but "14:07:9 ". A run that is too long is split, so ddddd reads as dddd
    // and d, "Tuesday5". Quotes and backslashes keep letters literal, brackets and braces drop
    // what they hold, and a quote left open runs to the end.
    const std::pair<const char*, const char*> cases[] = {
        {"dddd, mmmm d, yyyy", "Tuesday, March 5, 1996"},
        {"ddd. dd/mm/yy mmm", "Tue 05/03/96 Mar"},
        {"H:MM AM", "2:07 PM"},
        {"hh:MM:S AM", "14:07:9 "},
        {"HH pm a yyy ddddd", "02 pm a 96y Tuesday5"},
        {"'day' \"d\\\"\" \\m[x]{y}'open", "day d\" mopen"},
    };
    for (const auto& [picture, text] : cases)
        EXPECT_EQ(Expand(picture), text);
    // Ten bytes hold nine characters and the terminator, so the second "Tuesday" is cut after its
    // T.
    EXPECT_EQ(Expand("dddd dddd", 10), "Tuesday T");
}

TEST(DatePictures, FollowTheRegionalSettings) {
    StartDocumentsForTests();
    char old[80];
    GetProfileStringA("intl", "sLongDate", "", old, sizeof old);
    // Windows writes months with a capital M, which means minutes in the pictures above, so the
    // expected "March" also shows that the setting is translated.
    WriteProfileStringA("intl", "sLongDate", "d' de 'MMMM' de 'yyyy");
    IntlLoad();
    // Put back before the check, so that a failure cannot leave the changed setting behind.
    WriteProfileStringA("intl", "sLongDate", old);
    EXPECT_EQ(Expand(kLongDatePicture), "5 de March de 1996");
}

TEST(Numbering, Texts) {
    // Letters start over after Z, so 28 gives 28 - 26 = 2, "B". Style 17 has no format and leaves
    // the text empty.
    const struct {
        int style, number;
        const char* text;
    } cases[] = {
        {1, 1994, "MCMXCIV"}, {2, 28, "B"}, {4, 4, "d)"}, {7, 9, "(ix)"}, {8, 4, "4."}, {16, 1, "(a)"}, {17, 1, ""},
    };
    char text[40];
    for (const auto& c : cases) {
        NumFormat(c.style, c.number, text);
        EXPECT_STREQ(text, c.text);
    }
    // The seven letters of MCMXCIV do not fit into five bytes.
    EXPECT_FALSE(NumRoman(1994, std::span(text, 5)));
}

TEST(Numbering, CountsByOutlineLevel) {
    // A level that is skipped counts as 1: going from level 1 to 3 after "2." gives "2.1.1.". A
    // paragraph of level 0 is numbered one level below the last one that has a level, so the 0
    // after a 2 also gives "2.1.1."; before any such paragraph it counts at the first level.
    const struct {
        ListStyle style;
        std::vector<uint8_t> levels;
        const char* shown;
    } cases[] = {
        {ListStyle::Joined, {1, 2, 1, 3}, "1.\n1.1.\n2.\n2.1.1."},
        {ListStyle::Level, {1, 2, 1, 0}, "I\nA\nII\nA"},
        {ListStyle::Joined, {0, 0, 2, 0}, "1.\n2.\n2.1.\n2.1.1."},
    };
    for (const auto& c : cases) {
        const std::string number = ListNumber(c.style);
        TestDocument test(number + "\n" + number + "\n" + number + "\n" + number);
        for (int i = 0; i < 4; ++i)
            test.Para(i).format = FmtInternParaFormat(test.doc, {.level = c.levels[i]}, 0);
        EXPECT_EQ(Shown(test), c.shown);
    }

    // A number that is first tried on the line before still counts once.
    const PageSetup narrow = {{0, 0, 5 * TestDocument::kCharWidth, 5000}, {}};
    // The line holds five characters. "abc " takes four and "1." needs two, so the number moves
    // down; counting both tries would show 2 there.
    TestDocument test("abc " + ListNumber() + "\n" + ListNumber(), &narrow);
    test.UseFixedWidths();
    EXPECT_EQ(Shown(test), "abc \n1.\n2.");
}

TEST(Counters, AdvanceOnceForEachPrintedLabel) {
    // A counter passing its end goes back to its start: 99, 100, then 7. With Restart it ignores
    // the current 1 and, as it counts down, begins at the end value 3. ZeroFill pads to the digits
    // of the end value. In the last case adding the step to INT_MAX would overflow an int, and the
    // counter must go round to 0 instead.
    const struct {
        int current, start, end, step;
        FlagSet<CounterFlag> flags;
        const char* printed;
        const char* after;
    } cases[] = {
        {1, 1, 3, 1, {}, "1 2 3 1 ", "2"},
        {1, 1, 3, -1, CounterFlag::Restart, "3 2 1 3 ", "3"},
        {99, 7, 100, 1, CounterFlag::ZeroFill, "099 100 007 008 ", "009"},
        {INT_MAX, 0, INT_MAX, INT_MAX, {}, "2147483647 0 2147483647 0 ", "2147483647"},
    };
    for (const auto& c : cases) {
        TestDocument test;
        ASSERT_TRUE(FldInsertCounter(test.view, c.current, c.start, c.end, c.step, c.flags));
        Shown(test);
        test.doc.printing = true;
        Shown(test);  // As the check for overflowing text does.
        std::string printed;
        for (int label = 0; label < 4; ++label) {
            const PrintedLabelScope scope(test.doc);
            // A second layout of the same label must repeat its number. The scope, renewed for
            // each label, is what lets the counter move on.
            Shown(test);
            printed += Shown(test) + " ";
        }
        test.doc.printing = false;
        EXPECT_EQ(printed, c.printed);
        EXPECT_EQ(Shown(test), c.after);
    }
}

std::string UserField(int entry) {
    constexpr int kSize = 64;
    // `kSize` is both the room reserved behind the fixed part of the code and the value stored in
    // TextSize, and the two must agree.
    std::string code = Field(FieldKind::UserInfo, user_field::Text + kSize);
    SetCodeValue<int16_t>(code.data() + user_field::TextSize, kSize);
    SetCodeValue<int16_t>(code.data() + user_field::Entry, static_cast<int16_t>(entry));
    SetCodeValue<int16_t>(code.data() + user_field::ShownAs, -1);
    return code;
}

// The samples stand for the user information only while none has been given. Once some is, an entry left blank shows
// nothing, nor the blanks behind it, and a line that holds nothing else closes up.
TEST(Fields, UserInformationLeftBlankShowsNothingOnceSomeIsGiven) {
    constexpr int kTitle = 2;
    StartDocumentsForTests();
    // One entry left over from elsewhere would count as given information and make the samples
    // disappear.
    for (int entry = 0; entry < WpvUserFieldCount(); ++entry)
        PrfSetString("UserInfo", WpvUserFieldKey(entry), nullptr);
    TestDocument test(UserField(kTitle) + " " + UserField(0) + "\n" + UserField(kTitle) + "\nend");
    test.UseFixedWidths();
    EXPECT_EQ(Shown(test), "Your title Your name\nYour title\nend");

    PrfSetString("UserInfo", WpvUserFieldKey(0), "Ada");
    test.doc.flags.Set(DocFlag::RefreshUserInfo);
    EXPECT_EQ(Shown(test), "Ada\n\nend");
    test.doc.flags.Clear(DocFlag::RefreshUserInfo);
    // The second line holds nothing but the blank title, so its pitch must shrink to less than a
    // quarter of a line.
    EXPECT_LT(test.Para(1).lines[0].pitch, TestDocument::kLineHeight / 4);
    PrfSetString("UserInfo", WpvUserFieldKey(0), nullptr);
}

TEST(Fields, ShowTheirValuesOrTheirNames) {
    TestDocument test(Field(FieldKind::PageNumber, page_field::Text + page_field::kTextSize));
    PrfSetString("UserInfo", WpvUserFieldKey(0), "Ada  King Lovelace");
    test.doc.number = 3;
    // The two numbers from the count upwards stand for parts of entry 0: the count itself shows
    // "Ada" and the next one "King Lovelace", without the blanks between.
    ASSERT_TRUE(FldInsertUserInfo(test.view, WpvUserFieldCount() + 1, 64));
    ASSERT_TRUE(FldInsertFileName(test.view, false));
    ASSERT_TRUE(FldInsertUserInfo(test.view, WpvUserFieldCount(), 64));
    ASSERT_TRUE(FldInsertDateTime(test.view, "'today'", DateKind::AutoDate));
    EXPECT_EQ(Shown(test), "King Lovelace[Untitled 3]Adatoday1");

    test.doc.flags.Set(DocFlag::ShowFieldCodes);
    EXPECT_EQ(Shown(test), "{Your name}{File name}{Your name}{Print date}{Page}");
    // Each field makes one piece, so after the layout above piece 3 is the date and piece 4 the
    // page number.
    const std::span<const TextLine> pieces = test.Para(0).Lines();
    FldSelectCode(test.view, test.Para(0), pieces[3]);
    ASSERT_TRUE(FldCodeAtSelection(test.view));
    EXPECT_EQ(FieldKindOf(FldCodeAtSelection(test.view)), FieldKind::DateTime);
    FldSelectCode(test.view, test.Para(0), pieces[4]);
    EXPECT_FALSE(FldCodeAtSelection(test.view)) << "a page number has nothing to edit";
}

// Around noon and midnight the hour of the twelve-hour clock and its marker change at different moments.
TEST(Fields, ATimeShowsTheHalfOfTheDayItFallsIn) {
    const struct {
        int hour, minute;
        const char* shown;
    } cases[] = {
        {0, 0, "12:00 AM"},  {0, 30, "12:30 AM"},  {11, 59, "11:59 AM"},
        {12, 0, "12:00 PM"}, {12, 30, "12:30 PM"}, {23, 59, "11:59 PM"},
    };
    for (const auto& c : cases) {
        TestDocument test;
        // The document is empty, so the code lands at the start of the paragraph's text, where the
        // lines below change it.
        ASSERT_TRUE(FldInsertDateTime(test.view, "H:MM AM", DateKind::Time));
        // The field keeps the moment it was inserted at; this one was inserted at the case's time of a fixed day.
        std::tm moment{
            .tm_min = c.minute, .tm_hour = c.hour, .tm_mday = 14, .tm_mon = 2, .tm_year = 96, .tm_isdst = -1};
        char* code = test.Para(0).text;
        SetCodeValue<uint32_t>(code + date_field::Stamp, static_cast<uint32_t>(std::mktime(&moment)));
        // Empties the text stored on insertion, so that what is shown has to come from the new
        // stamp. The offset counts from behind the field head.
        code[kFieldHeadSize + CodeValue<uint16_t>(code + date_field::TextOffset)] = 0;
        EXPECT_EQ(Shown(test), c.shown);
    }
}

}  // namespace
