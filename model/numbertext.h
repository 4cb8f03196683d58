#pragma once

#include <QStringView>

#include <cstdint>

namespace kalender {

// The decimal number at the start of a text ("." as decimal point, leading blanks skipped,
// reading stops at the first character that cannot continue the number); 0 when there is none.
// An exponent is read as part of the number; an overflowing one gives an infinity.
double LeadingNumber(QStringView text);

// The leading number cut to its whole part and clamped to the 64-bit range; 0 when there is none.
std::int64_t LeadingInteger(QStringView text);

// Whether the text, blanks at both ends removed, begins with a number.
bool BeginsWithNumber(QStringView text);

// Whether the whole text, blanks at both ends removed, is a number such as -002 or +049.
bool IsNumberText(QStringView text);

// Rounds half to the even neighbour, as the settings and the direct input do.
double RoundHalfEven(double value);

} // namespace kalender
