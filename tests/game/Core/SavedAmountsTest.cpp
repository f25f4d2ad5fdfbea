// Money and black bricks through the store: what a start reads is what the next save writes, digit for digit, and
// a stored text the game cannot use is reported and kept.
#include "DataFixture.h"
#include "support/LogLines.h"

#include <fmt/format.h>

#include <cstdlib>
#include <random>
#include <string>
#include <vector>

namespace
{

// The amount a text names, read in double precision with the magnitude its name gives.
BigNumber Named(double number, int magnitude)
{
    return BigNumber(number, magnitude);
}

// The same pair, or the same double where one side is the other's magnitude-1 amount below 1 written out ("10.00"
// for 0.01K).
bool SameAmount(const BigNumber& a, const BigNumber& b)
{
    if (a.Magnitude() == b.Magnitude())
        return a.Coefficient() == b.Coefficient();
    return a.Magnitude() + b.Magnitude() == 1 && a.Magnitude() * b.Magnitude() == 0 && a.ToDouble() == b.ToDouble();
}

} // namespace

using SavedAmounts = DataFixture;

// Saved and loaded the way the game does it: read at start, written by a purchase (money) and by a boss fight's price
// (black bricks), both of nothing here, and read again at the next start.
class SavedAmountsCycle : public DataFixture
{
protected:
    void SetUp() override
    {
        DataFixture::SetUp();
        StartGame();
        DropListeners();
    }
    void SaveAndRestart()
    {
        ASSERT_TRUE(dm->UseMoney(BigNumber()));
        ASSERT_TRUE(dm->UseBlackBrick(BigNumber()));
        dm->InitPlayerData();
    }
    // Loads text as both amounts and runs three starts; false with a note when a digit changed on the way.
    bool SurvivesThreeStarts(const std::string& text, const BigNumber& expected, std::string& note)
    {
        store.SetString("money", text);
        store.SetString("money2", text);
        dm->InitPlayerData();
        const std::string shown = dm->moneyCount.ToString();
        for (int start = 0; start < 3; ++start)
            SaveAndRestart();
        if (SameAmount(dm->moneyCount, expected) && SameAmount(dm->blackBricksCount, expected) &&
            dm->moneyCount.ToString() == shown && *Stored("money") == *Stored("money2"))
            return true;
        note = fmt::format("'{}' came back as '{}' / '{}' (stored '{}')", text, dm->moneyCount.ToString(),
                           dm->blackBricksCount.ToString(), Stored("money").value_or("?"));
        return false;
    }
};

TEST_F(SavedAmountsCycle, EveryTwoDecimalAmountKeepsItsDigitsOverThreeStarts)
{
    struct Name
    {
        const char* text;
        int magnitude;
    };
    const Name names[] = {{"", 0}, {"K", 1}, {"M", 2}, {"B", 3}, {"T", 4}, {"a", 5}, {"aa", 31}};
    int checked = 0;
    int changed = 0;
    std::string first;
    for (int hundredths = 1; hundredths < 100000; hundredths += 37)
    {
        for (const Name& n : names)
        {
            const std::string number = fmt::format("{}.{:02}", hundredths / 100, hundredths % 100);
            std::string note;
            ++checked;
            if (!SurvivesThreeStarts(number + n.text, Named(std::strtod(number.c_str(), nullptr), n.magnitude), note))
            {
                if (changed++ == 0)
                    first = note;
            }
        }
    }
    EXPECT_EQ(changed, 0) << changed << " of " << checked << " amounts changed, the first: " << first;
}

TEST_F(SavedAmountsCycle, RandomAmountsKeepEveryBitOverThreeStarts)
{
    // Amounts as play makes them, with every bit of the coefficient in use: earned, then saved by a purchase.
    std::mt19937_64 random(20260115);
    std::uniform_real_distribution<double> coefficient(0.01, 1000.0);
    std::uniform_int_distribution<int> magnitude(-40, 800);
    int changed = 0;
    std::string first;
    for (int i = 0; i < 3000; ++i)
    {
        const BigNumber amount(coefficient(random), i % 10 == 0 ? 0 : magnitude(random));
        store.SetString("money", "0");
        dm->InitPlayerData();
        dm->AddMoney(amount);
        for (int start = 0; start < 3; ++start)
            SaveAndRestart();
        if (!SameAmount(dm->moneyCount, amount) && changed++ == 0)
            first =
                fmt::format("{}@{} came back as {}@{} (stored '{}')", amount.Coefficient(), amount.Magnitude(),
                            dm->moneyCount.Coefficient(), dm->moneyCount.Magnitude(), Stored("money").value_or("?"));
    }
    EXPECT_EQ(changed, 0) << "the first: " << first;
}

TEST_F(SavedAmountsCycle, AmountsThePlayerSeesInFullAreSavedAsShown)
{
    // A saved game stays readable by eye, and by every build, where nothing is cut.
    const std::vector<std::pair<std::string, std::string>> cases{
        {"20", "20.00"}, {"37.5", "37.50"}, {"1.5K", "1.5K"}, {"500", "500.00"}, {"3T", "3T"}, {"1.05M", "1.05M"},
    };
    for (const auto& [text, saved] : cases)
    {
        store.SetString("money", text);
        dm->InitPlayerData();
        SaveAndRestart();
        EXPECT_EQ(*Stored("money"), saved) << text;
    }
}

TEST_F(SavedAmountsCycle, AmountsBelowAThousandthKeepTheirSize)
{
    const std::vector<std::pair<const char*, std::string>> cases{
        {"0.0005", "0.00"},
        {"0.00099", "0.00"},
        {"0.0009999", "0.00"},
        {"0.00005", "0.00"},
        {"0.005", "5K\xE1\xB5\x97\xCA\xB0"}, // five thousandths
        {"0.000001", "1M\xE1\xB5\x97\xCA\xB0"},
    };
    for (const auto& [text, shown] : cases)
    {
        std::string note;
        EXPECT_TRUE(SurvivesThreeStarts(text, Named(std::strtod(text, nullptr), 0), note)) << note;
        EXPECT_DOUBLE_EQ(dm->moneyCount.ToDouble(), std::strtod(text, nullptr)) << text;
        EXPECT_EQ(dm->moneyCount.ToString(), shown) << text;
    }
}

TEST_F(SavedAmounts, AnAmountTheGameCannotReadIsReportedAndKeptAside)
{
    struct Case
    {
        std::string text;
        const char* why;
    };
    const std::vector<Case> cases{
        {"1e6", "an exponent"},
        {"+3K", "a plus sign"},
        {"inf", "no digits"},
        {"1.5e300K", "an exponent before the name"},
        {std::string(1 << 20, '7'), "a megabyte of digits"},
        {"-5K", "a negative amount"},
        {"12..5K", "two points"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.why);
        store.DeleteAll();
        store.SetString("money", c.text);
        store.SetString("money2", c.text);
        {
            LogLines log;
            Restart();
            EXPECT_EQ(log.CountWith({"saved money:", "money.unusable"}), 1);
            EXPECT_EQ(log.CountWith({"saved money2:", "money2.unusable"}), 1);
        }
        EXPECT_TRUE(dm->moneyCount.IsZero());
        EXPECT_TRUE(dm->blackBricksCount.IsZero());
        EXPECT_EQ(store.GetString("money.unusable", ""), c.text);
        EXPECT_EQ(store.GetString("money2.unusable", ""), c.text);

        // The game saves its own amount over the key; the text it could not use stays where it was put.
        dm->AddMoney(BigNumber(5));
        ASSERT_TRUE(dm->UseMoney(BigNumber()));
        ASSERT_TRUE(dm->UseBlackBrick(BigNumber()));
        EXPECT_EQ(*Stored("money"), "5.00");
        EXPECT_EQ(*Stored("money2"), "0.00");
        EXPECT_EQ(store.GetString("money.unusable", ""), c.text);
        EXPECT_EQ(store.GetString("money2.unusable", ""), c.text);
        LogLines log;
        Restart();
        EXPECT_TRUE(log.lines.empty()) << log.lines.front();
    }
}

TEST_F(SavedAmounts, LongNumbersWithinDoublePrecisionRead)
{
    store.SetString("money", "1234567890123456789012345678901234567890");
    LogLines log;
    StartGame();
    EXPECT_TRUE(log.lines.empty());
    EXPECT_EQ(dm->moneyCount.Magnitude(), 13);
    EXPECT_DOUBLE_EQ(dm->moneyCount.Coefficient(), 1.2345678901234568);
}
