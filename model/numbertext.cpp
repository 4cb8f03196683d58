/*
 * Finds a decimal number at the front of a text and converts it, or only tells whether one is
 * there. Scan marks the number's extent without computing its value, and the readers and tests
 * build on that extent, so they agree on what a number looks like. LeadingInteger takes its value
 * from LeadingNumber and therefore shares a double's precision. RoundHalfEven stands apart and
 * works on a finished value.
 */
#include "model/numbertext.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace kalender {

namespace {

bool IsDigit(QChar c) {
    return c >= u'0' && c <= u'9';
}

// Positions count from the start of the scanned text, leading blanks included. Without a number
// `end` stays 0 although `begin` may have moved, so `found` has to be checked first.
struct ScannedNumber {
    qsizetype begin = 0; // first character of the number, sign included
    qsizetype end = 0;   // one past its last character
    bool found = false;
};

// Moves `i` over one part of the number after another and stops at the first character that does
// not fit. For " -3.5e2x" it gives begin 1 and end 7, leaving out the "x".
ScannedNumber Scan(QStringView text) {
    ScannedNumber result;
    qsizetype i = 0;
    const qsizetype size = text.size();
    while (i < size && (text[i] == u' ' || text[i] == u'\t'))
        ++i;
    result.begin = i;
    if (i < size && (text[i] == u'+' || text[i] == u'-'))
        ++i;
    qsizetype digits = 0;
    while (i < size && IsDigit(text[i])) {
        ++i;
        ++digits;
    }
    if (i < size && text[i] == u'.') {
        qsizetype j = i + 1;
        qsizetype fraction = 0;
        while (j < size && IsDigit(text[j])) {
            ++j;
            ++fraction;
        }
        // A digit on one side of the point is enough: "12." and ".5" are numbers, a lone "." is
        // not.
        if (digits + fraction > 0) {
            i = j;
            digits += fraction;
        }
    }
    if (digits == 0)
        return result;
    if (i < size && (text[i] == u'e' || text[i] == u'E')) {
        qsizetype j = i + 1;
        if (j < size && (text[j] == u'+' || text[j] == u'-'))
            ++j;
        qsizetype exponentDigits = 0;
        while (j < size && IsDigit(text[j])) {
            ++j;
            ++exponentDigits;
        }
        // The exponent counts only when it has a digit; "5e+" ends right behind the 5.
        if (exponentDigits > 0)
            i = j;
    }
    result.end = i;
    result.found = true;
    return result;
}

} // namespace

double LeadingNumber(QStringView text) {
    const ScannedNumber number = Scan(text);
    if (!number.found)
        return 0.0;
    // A whole number of up to 15 digits is exact in a double: no need for the general reader,
    // which the special days' offsets would otherwise pass through at every grid build.
    const bool negative = text[number.begin] == u'-';
    qsizetype first = number.begin;
    if (text[first] == u'+' || text[first] == u'-')
        ++first;
    // The length includes a point and an exponent, so `whole` gets at most 15 digits and cannot
    // overflow. "9.30" stops the loop at the point and goes on to the general reader.
    if (number.end - first <= 15) {
        std::int64_t whole = 0;
        qsizetype i = first;
        for (; i < number.end && IsDigit(text[i]); ++i)
            whole = whole * 10 + (text[i].unicode() - u'0');
        if (i == number.end) {
            const double value = static_cast<double>(whole);
            return negative ? -value : value;
        }
    }
    // The scanned characters are all ASCII; copying them one by one needs no conversion.
    std::string ascii(static_cast<std::size_t>(number.end - number.begin), '\0');
    for (qsizetype i = number.begin; i < number.end; ++i)
        ascii[static_cast<std::size_t>(i - number.begin)] = static_cast<char>(text[i].unicode());
    const char* start = ascii.data();
    // std::from_chars rejects a leading "+", so either sign is skipped here and a minus is applied
    // to the result.
    if (!ascii.empty() && (ascii[0] == '+' || ascii[0] == '-'))
        ++start;
    double value = 0.0;
    const auto [ptr, error] = std::from_chars(start, ascii.data() + ascii.size(), value);
    (void)ptr;
    // std::from_chars leaves `value` untouched on a range error, so the result is set here:
    // "1e400" gives infinity, "1e-400" gives 0.
    if (error == std::errc::result_out_of_range) {
        // Either an overflow or an underflow: tell them apart by the exponent's sign.
        const bool underflow =
            ascii.find("e-") != std::string::npos || ascii.find("E-") != std::string::npos;
        value = underflow ? 0.0 : std::numeric_limits<double>::infinity();
    } else if (error != std::errc()) {
        value = 0.0;
    }
    return negative ? -value : value;
}

std::int64_t LeadingInteger(QStringView text) {
    const double value = std::trunc(LeadingNumber(text));
    // Converting a double outside the 64-bit range is undefined, so the limit lies a little below
    // 2^63 (about 9.22e18); an infinity is caught by it too.
    constexpr double limit = 9.0e18;
    if (value >= limit)
        return static_cast<std::int64_t>(limit);
    if (value <= -limit)
        return static_cast<std::int64_t>(-limit);
    return static_cast<std::int64_t>(value);
}

bool BeginsWithNumber(QStringView text) {
    return Scan(text.trimmed()).found;
}

bool IsNumberText(QStringView text) {
    const QStringView trimmed = text.trimmed();
    const ScannedNumber number = Scan(trimmed);
    // A number that stops early fails on its end: "12a" ends at 2, but the text has 3 characters.
    return number.found && number.begin == 0 && number.end == trimmed.size();
}

double RoundHalfEven(double value) {
    if (!std::isfinite(value))
        return value;
    const double floor = std::floor(value);
    const double difference = value - floor;
    if (difference < 0.5)
        return floor;
    if (difference > 0.5)
        return floor + 1.0;
    // Exactly half way, the even neighbour wins: 2.5 gives 2, 3.5 gives 4, and -2.5 has the odd
    // floor -3 and gives -2.
    return std::fmod(floor, 2.0) == 0.0 ? floor : floor + 1.0;
}

} // namespace kalender
