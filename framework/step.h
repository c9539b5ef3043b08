// Step classes: where a value lies between the first and the last value of
// a sort order, as a position 0..100 (a process's progress, a list's
// scroll thumb).
//
// Invariants: GetPercentile always answers 0..100, whatever the value (one
// outside the limits is clamped, never wrapped); limits given in either
// order work (a descending key runs from high to low); equal limits put
// every value at 0.
#pragma once

#include <cstdint>
#include <string>

#include "runtime/values/value.h"

namespace tevo {

// Flags of StepStringClass::Init.
namespace StepFlag {
inline constexpr int Alpha = 1;     // only blanks, digits and letters count
inline constexpr int Numeric = 2;   // only blanks and digits count
inline constexpr int NoCase = 4;    // letters compare as upper case
} // namespace StepFlag

class StepClass {
public:
    virtual ~StepClass() = default;

    // The first and the last value of the order.
    virtual void SetLimit(const Value &low, const Value &high) = 0;
    // The position of `value`, 0..100.
    virtual int GetPercentile(const Value &value) const = 0;
    // The reverse: the lowest value at `percent` (clamped to 0..100) between
    // the limits, so GetPercentile(ValueAt(p)) is p wherever the limits
    // are far enough apart to tell p from p + 1 (a dragged scroll thumb).
    virtual Value ValueAt(int percent) const = 0;
    void Kill() {}
};

// Whole numbers (LONG step fields: dates, account numbers, identifiers).
class StepLongClass : public StepClass {
public:
    void Init(int flags = 0) { flags_ = flags; }
    void SetLimit(const Value &low, const Value &high) override;
    int GetPercentile(const Value &value) const override;
    Value ValueAt(int percent) const override;

private:
    int flags_ = 0;
    std::int64_t low_ = 0, high_ = 0;
};

// Text: the first `characters` characters, read as digits of a number whose
// digit values are the characters' places in the alphabet the flags allow
// (every Latin-1 character without Alpha or Numeric).
class StepStringClass : public StepClass {
public:
    static constexpr int kDefaultCharacters = 3;

    void Init(int flags, int characters = kDefaultCharacters);
    void SetLimit(const Value &low, const Value &high) override;
    int GetPercentile(const Value &value) const override;
    Value ValueAt(int percent) const override;

    // The position a text has on the scale, for tests of the alphabet.
    double Scale(std::string_view text) const;

private:
    int digit(unsigned char c) const;
    // The lowest character of the alphabet whose digit value is `d`.
    char character(int d) const;
    int base() const;

    int flags_ = StepFlag::NoCase;
    int characters_ = kDefaultCharacters;
    double low_ = 0, high_ = 0;
};

// The position of `value` between `low` and `high`, clamped to 0..100.
int percentBetween(double low, double high, double value);

} // namespace tevo
