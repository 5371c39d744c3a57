// A key read as another type than it holds reads as what it means: a
// first-run marker stored as 1 or "true" is true, a form stored as "9" is 9.
// Never as the type's default, which would look like an absent key.
#include "engine/storage/KeyValueStore.h"
#include "engine/storage/StoredValueReading.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace {

using engine::StoredValue;

// A table gives, for each stored value, the bool, integer and real it should read as, and the
// parameterized test runs once per row. It checks two routes: the free readAs functions on the
// value itself, and getBool and getFloat on an in-memory store that was given the value. The plain
// tests at the end cover reading as text, and show that a converted read leaves the stored value
// and its presence unchanged.
constexpr std::int64_t kMaxInt = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t kMinInt = std::numeric_limits<std::int64_t>::min();
const double kNaN = std::numeric_limits<double>::quiet_NaN();
const double kInf = std::numeric_limits<double>::infinity();

struct Conversion {
    const char* name;
    StoredValue stored;
    bool asBool;
    std::int64_t asInt;
    double asReal;  // NaN: expected NaN
};

// The rows fix these rules: reals are cut toward zero, so -2.75 gives -2; numbers beyond the
// integer range stop at its ends, so 1e30 gives kMaxInt; NaN is false and 0 but stays NaN as a
// real; a string may have spaces around its number, but "12abc" is no number at all and gives 0.
const Conversion kConversions[] = {
    {"bool true", true, true, 1, 1.0},
    {"bool false", false, false, 0, 0.0},
    {"int 1", std::int64_t{1}, true, 1, 1.0},
    {"int 0", std::int64_t{0}, false, 0, 0.0},
    {"int 9", std::int64_t{9}, true, 9, 9.0},
    {"int -1", std::int64_t{-1}, true, -1, -1.0},
    {"int max", kMaxInt, true, kMaxInt, 9223372036854775807.0},
    {"float 2.75", 2.75, true, 2, 2.75},
    {"float -2.75", -2.75, true, -2, -2.75},
    {"float 0", 0.0, false, 0, 0.0},
    {"float NaN", kNaN, false, 0, kNaN},
    {"float +inf", kInf, true, kMaxInt, kInf},
    {"float -1e308", -1e308, true, kMinInt, -1e308},
    {"string true", std::string("true"), true, 1, 1.0},
    {"string false", std::string("false"), false, 0, 0.0},
    {"string yes", std::string("yes"), true, 1, 1.0},
    {"string 1", std::string("1"), true, 1, 1.0},
    {"string 0", std::string("0"), false, 0, 0.0},
    {"string 9 with spaces", std::string(" 9 "), true, 9, 9.0},
    {"string +12", std::string("+12"), true, 12, 12.0},
    {"string -3.5", std::string("-3.5"), true, -3, -3.5},
    {"string int max exactly", std::string("9223372036854775807"), true, kMaxInt, 9223372036854775807.0},
    {"string beyond int", std::string("1e30"), true, kMaxInt, 1e30},
    {"string beyond double", std::string("1e999"), true, kMaxInt, kInf},
    {"string empty", std::string(""), false, 0, 0.0},
    {"string word", std::string("pomerel"), false, 0, 0.0},
    {"string number and word", std::string("12abc"), false, 0, 0.0},
};

class StoreConversion : public testing::TestWithParam<Conversion> {};

TEST_P(StoreConversion, EveryReaderGivesWhatTheValueMeans) {
    const Conversion& c = GetParam();
    auto store = engine::KeyValueStore::inMemory();
    std::visit([&](const auto& v) {
        using T = std::decay_t<decltype(v)>;
        // The branches must be if constexpr: the lambda is compiled for every alternative, and a
        // string passed to setBool would not compile.
        if constexpr (std::is_same_v<T, bool>) store->setBool("K", v);
        if constexpr (std::is_same_v<T, std::int64_t>) store->setInt("K", v);
        if constexpr (std::is_same_v<T, double>) store->setFloat("K", static_cast<float>(v));
        if constexpr (std::is_same_v<T, std::string>) store->setString("K", v);
    }, c.stored);
    EXPECT_EQ(store->getBool("K"), c.asBool);
    EXPECT_EQ(engine::readAsBool(c.stored), c.asBool);
    // The readers get the row's own double and not the float that went through the store, so
    // -1e308, far beyond a float's range, can be checked in full.
    EXPECT_EQ(engine::readAsInt(c.stored), c.asInt);
    const double real = engine::readAsReal(c.stored);
    // NaN equals nothing, itself included, so it needs its own check.
    if (std::isnan(c.asReal)) {
        EXPECT_TRUE(std::isnan(real));
    } else {
        EXPECT_DOUBLE_EQ(real, c.asReal);
    }
    // The float the store hands out is the same number, rounded to a float.
    const float asFloat = store->getFloat("K");
    // Bool and integer rows are compared only below 1e7, where a float still holds every whole
    // number exactly; the kMaxInt row is left out.
    if (std::isnan(c.asReal)) {
        EXPECT_TRUE(std::isnan(asFloat));
    } else if (std::holds_alternative<double>(c.stored) || std::holds_alternative<std::string>(c.stored) ||
               std::abs(c.asReal) < 1e7) {
        EXPECT_FLOAT_EQ(asFloat, static_cast<float>(c.asReal));
    }
}

// Test names may hold only letters, digits and underscores, and must differ. Replacing characters
// one for one keeps them apart: "int 1" becomes int_1 and "int -1" becomes int__1.
std::string caseName(const testing::TestParamInfo<Conversion>& param) {
    std::string name;
    for (char c : std::string(param.param.name)) name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    return name;
}

INSTANTIATE_TEST_SUITE_P(Values, StoreConversion, testing::ValuesIn(kConversions), caseName);

TEST(StoreConversionText, AStringReaderGetsTheValuesText) {
    EXPECT_EQ(engine::readAsText(StoredValue{true}), "true");
    EXPECT_EQ(engine::readAsText(StoredValue{std::int64_t{-42}}), "-42");
    // The shortest form is expected, with no padding zeros such as "2.500000".
    EXPECT_EQ(engine::readAsText(StoredValue{2.5}), "2.5");
    EXPECT_EQ(engine::readAsText(StoredValue{std::string("進行度")}), "進行度");
}

TEST(StoreConversionText, AWrongTypeNeverReadsAsAbsent) {
    auto store = engine::KeyValueStore::inMemory();
    store->setInt("N789", 1);
    store->setString("O7ES", "9");
    EXPECT_TRUE(store->contains("N789"));
    EXPECT_TRUE(store->getBool("N789"));
    EXPECT_EQ(store->getInt("O7ES"), 9);
    ASSERT_TRUE(store->get("O7ES").has_value());
    // This comes after getInt has read the key as 9, so it also shows that a converted read does
    // not write its result back.
    EXPECT_EQ(std::get<std::string>(*store->get("O7ES")), "9") << "the stored value itself is untouched";
}

}  // namespace
